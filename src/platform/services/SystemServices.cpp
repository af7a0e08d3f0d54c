/*
 * Passes requests to open an address or quit on to hooks, logging them first, so that they leave a
 * trace even where no hook is set.
 */
#include "platform/services/SystemServices.h"

#include "platform/core/Log.h"
#include "platform/core/Notices.h"
#include "platform/services/ServiceSettings.h"

namespace railslide::platform {

SystemServices& SystemServices::Instance() {
    static SystemServices services;
    return services;
}

bool SystemServices::OpenUrl(std::string_view address) {
    if (address.empty()) {
        Log::Warning("No address to open");
        return false;
    }
    for (const char c : address) {
        // Unsigned, so that bytes of 0x80 and above are not taken for negative values and refused.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) {
            Log::Warning("Refused to open an address with spaces or control characters");
            return false;
        }
    }
    Log::Info("Open URL: " + std::string(address));
    // Without a hook the logged address counts as opened and the answer is true.
    if (openUrl && !openUrl(address)) {
        Notices::Instance().Show("Cannot open " + std::string(address));
        return false;
    }
    return true;
}

const std::string& SystemServices::ApplicationIdentifier() const { return ServiceSettings::Instance().packageIdentifier; }

void SystemServices::Quit() {
    Log::Info("Quit");
    if (quit) quit();
}

}  // namespace railslide::platform
