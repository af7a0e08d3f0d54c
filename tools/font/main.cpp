/*
 * Passes argc and argv through untouched; RunFontTool's result becomes the exit status.
 */
#include "font/FontBaker.h"

int main(int argc, char** argv) { return railslide::tools::RunFontTool(argc, argv); }
