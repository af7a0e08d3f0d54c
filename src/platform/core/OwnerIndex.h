#pragma once

#include <cstdint>
#include <vector>

namespace railslide::platform {

// Owner pointer to slot number, found, set and erased in constant time. Open addressing over
// one array, so a table that has reached its size allocates nothing more: a level load
// subscribes and unsubscribes every cell without touching the heap.
class OwnerIndex {
public:
    static constexpr std::uint32_t Absent = 0xffffffffu;

    std::uint32_t Find(const void* owner) const;
    // Inserts the owner or moves it to another slot number.
    void Set(const void* owner, std::uint32_t slot);
    void Erase(const void* owner);
    // Forgets every owner and keeps the table.
    void Clear();
    std::size_t Size() const { return count; }

private:
    struct Bucket {
        const void* owner = nullptr;
        std::uint32_t slot = Absent;
    };
    std::size_t Home(const void* owner) const;
    void Rehash(std::size_t capacity);

    std::vector<Bucket> buckets;
    std::size_t count = 0;
};

}  // namespace railslide::platform
