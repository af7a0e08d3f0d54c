#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/OwnerIndex.h"

namespace railslide::platform {

// A list of handlers keyed by their owner, called in subscription order. A raise calls exactly
// the handlers that were subscribed when it began, whatever they subscribe or unsubscribe
// meanwhile; removing a handler that is not there does nothing.
//
// Adding and removing take constant time, as a level load unsubscribes every pooled cell:
// a removal only marks its entry, and the list is packed once the marks outnumber the live
// entries and no raise runs. A raise walks the list in place instead of copying it; an entry
// removed after the raise began still has its handler, so it is called all the same.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // One handler per owner: subscribing again replaces nothing and adds nothing, as adding
    // the same delegate twice would call it twice, which no subscriber here wants.
    void Add(const void* owner, Handler handler) {
        if (index.Find(owner) != OwnerIndex::Absent) return;
        // A raise may be running one of these handlers: they must not move under it.
        if (raising > 0 && entries.size() == entries.capacity()) GrowDuringRaise();
        index.Set(owner, static_cast<std::uint32_t>(entries.size()));
        entries.push_back(Entry{owner, std::move(handler), Live});
        ++live;
    }

    void Remove(const void* owner) {
        const std::uint32_t at = index.Find(owner);
        if (at == OwnerIndex::Absent) return;
        index.Erase(owner);
        entries[at].removedAt = raises;
        --live;
        if (raising == 0) Pack();
    }

    bool Contains(const void* owner) const { return index.Find(owner) != OwnerIndex::Absent; }

    std::size_t Count() const { return live; }

    void Clear() {
        for (Entry& e : entries) {
            if (e.removedAt == Live) e.removedAt = raises;
        }
        index.Clear();
        live = 0;
        if (raising == 0) entries.clear();
    }

    void Raise(Args... args) {
        if (entries.empty()) return;
        const std::uint64_t began = ++raises;
        const std::size_t count = entries.size();
        const RaiseScope scope(*this);
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = entries[i];
            if (e.removedAt >= began) e.handler(args...);
        }
    }

private:
    // The serial of the raise that was last to begin when the entry was removed; a raise calls
    // the entries removed at or after its own serial, and the live ones.
    static constexpr std::uint64_t Live = ~std::uint64_t{0};

    struct Entry {
        const void* owner;
        Handler handler;
        std::uint64_t removedAt;
    };

    struct RaiseScope {
        explicit RaiseScope(Event& e) : event(e) { ++event.raising; }
        ~RaiseScope() {
            if (--event.raising > 0) return;
            event.retired.clear();
            event.Pack();
        }
        Event& event;
    };

    void GrowDuringRaise() {
        std::vector<Entry> grown;
        grown.reserve(std::max<std::size_t>(8, entries.capacity() * 2));
        for (const Entry& e : entries) grown.push_back(e);
        retired.push_back(std::move(entries));
        entries = std::move(grown);
    }

    void Pack() {
        while (!entries.empty() && entries.back().removedAt != Live) entries.pop_back();
        if (entries.size() - live <= live) return;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].removedAt != Live) continue;
            if (kept != i) {
                entries[kept] = std::move(entries[i]);
                index.Set(entries[kept].owner, static_cast<std::uint32_t>(kept));
            }
            ++kept;
        }
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
    }

    std::vector<Entry> entries;
    OwnerIndex index;
    std::size_t live = 0;
    std::uint64_t raises = 0;
    int raising = 0;
    // Lists replaced while a raise ran: a handler still running lives in one of them.
    std::vector<std::vector<Entry>> retired;
};

}  // namespace railslide::platform
