#include <cstdio>

int main() {
    std::puts("Railslide: the headless runtime is all there is so far; nothing to play yet.");
    return 0;
}
