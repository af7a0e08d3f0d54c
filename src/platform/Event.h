#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace railslide::platform {

// A list of handlers keyed by their owner, called in subscription order. A raise calls exactly
// the handlers that were subscribed when it began, whatever they subscribe or unsubscribe
// meanwhile; removing a handler that is not there does nothing.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // One handler per owner: subscribing again replaces nothing and adds nothing, as adding
    // the same delegate twice would call it twice, which no subscriber here wants.
    void Add(const void* owner, Handler handler) {
        if (Contains(owner)) return;
        handlers.push_back({owner, std::move(handler)});
    }

    void Remove(const void* owner) {
        auto it = std::find_if(handlers.begin(), handlers.end(),
                               [owner](const Entry& e) { return e.owner == owner; });
        if (it != handlers.end()) handlers.erase(it);
    }

    bool Contains(const void* owner) const {
        return std::any_of(handlers.begin(), handlers.end(),
                           [owner](const Entry& e) { return e.owner == owner; });
    }

    std::size_t Count() const { return handlers.size(); }
    void Clear() { handlers.clear(); }

    void Raise(Args... args) {
        if (handlers.empty()) return;
        const std::vector<Entry> snapshot = handlers;
        for (const Entry& e : snapshot) e.handler(args...);
    }

private:
    struct Entry {
        const void* owner;
        Handler handler;
    };
    std::vector<Entry> handlers;
};

}  // namespace railslide::platform
