#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace railslide::platform {

// What the game asks of the device beyond the scene: opening an address in the system (the
// browser, the application store) and the application's own package identifier. The window
// runtime installs the hook that really opens addresses; headless the address only goes to
// the log, which it always does, as "Open URL: " and the address.
class SystemServices {
public:
    using OpenUrlHook = std::function<void(std::string_view address)>;

    static SystemServices& Instance();

    // Refuses, with a log line, an empty address or one with spaces or control characters,
    // which no setting or game text should ever produce.
    bool OpenUrl(std::string_view address);
    void SetOpenUrlHook(OpenUrlHook hook) { openUrl = std::move(hook); }

    // From ServiceSettings, e.g. "com.railslide.game".
    const std::string& ApplicationIdentifier() const;

private:
    OpenUrlHook openUrl;
};

}  // namespace railslide::platform
