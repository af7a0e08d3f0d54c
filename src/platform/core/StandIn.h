#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace railslide::platform {

// What a service hands out while none is installed: right for a test that needs none, and a
// wiring mistake in a program (a settings store that keeps nothing loses the progress), so it
// is said once a run, the first time it is handed out.
template <typename T>
T& StandIn(std::string_view service) {
    static T standIn;
    static std::atomic<bool> said{false};
    if (!said.exchange(true)) {
        Log::Warning(std::string(service) + " is not installed: a stand-in takes its place");
    }
    return standIn;
}

}  // namespace railslide::platform
