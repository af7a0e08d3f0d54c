#include "platform/core/OwnerIndex.h"

#include <utility>

namespace railslide::platform {

std::size_t OwnerIndex::Home(const void* owner) const {
    // Fibonacci hashing: owners are objects a few dozen bytes apart, so their low bits alone
    // would crowd a handful of buckets.
    const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(owner));
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (buckets.size() - 1);
}

std::uint32_t OwnerIndex::Find(const void* owner) const {
    if (count == 0) return Absent;
    const std::size_t mask = buckets.size() - 1;
    for (std::size_t i = Home(owner);; i = (i + 1) & mask) {
        const Bucket& b = buckets[i];
        if (b.slot == Absent) return Absent;
        if (b.owner == owner) return b.slot;
    }
}

void OwnerIndex::Set(const void* owner, std::uint32_t slot) {
    if (!buckets.empty()) {
        const std::size_t mask = buckets.size() - 1;
        for (std::size_t i = Home(owner);; i = (i + 1) & mask) {
            Bucket& b = buckets[i];
            if (b.slot == Absent) break;
            if (b.owner == owner) {
                b.slot = slot;
                return;
            }
        }
    }
    // At most half full, so a probe ends soon and always finds a free bucket.
    if ((count + 1) * 2 > buckets.size()) Rehash(buckets.empty() ? 16 : buckets.size() * 2);
    const std::size_t mask = buckets.size() - 1;
    std::size_t i = Home(owner);
    while (buckets[i].slot != Absent) i = (i + 1) & mask;
    buckets[i] = {owner, slot};
    ++count;
}

void OwnerIndex::Erase(const void* owner) {
    if (count == 0) return;
    const std::size_t mask = buckets.size() - 1;
    std::size_t hole = Home(owner);
    for (;; hole = (hole + 1) & mask) {
        if (buckets[hole].slot == Absent) return;
        if (buckets[hole].owner == owner) break;
    }
    // Shift later members of the run back over the hole, so no probe ever stops early and
    // the table needs no markers for erased owners.
    for (std::size_t next = (hole + 1) & mask;; next = (next + 1) & mask) {
        Bucket& b = buckets[next];
        if (b.slot == Absent) break;
        const std::size_t home = Home(b.owner);
        const bool movable = hole <= next ? (home <= hole || home > next) : (home <= hole && home > next);
        if (movable) {
            buckets[hole] = b;
            hole = next;
        }
    }
    buckets[hole] = Bucket{};
    --count;
}

void OwnerIndex::Clear() {
    if (count == 0) return;
    for (Bucket& b : buckets) b = Bucket{};
    count = 0;
}

void OwnerIndex::Rehash(std::size_t capacity) {
    std::vector<Bucket> old(capacity);
    std::swap(old, buckets);
    count = 0;
    for (const Bucket& b : old) {
        if (b.slot != Absent) Set(b.owner, b.slot);
    }
}

}  // namespace railslide::platform
