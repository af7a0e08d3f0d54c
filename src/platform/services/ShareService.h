#pragma once

#include <functional>
#include <string_view>

namespace railslide::platform {

// Shares the message of ServiceSettings: onto the clipboard where the window runtime has put a
// clipboard hook (headless there is none), with a short "Copied" notice so the player knows
// where it went, and into the log as "Share: " and the message.
class ShareService {
public:
    // False when the clipboard refused the text.
    using ClipboardHook = std::function<bool(std::string_view text)>;

    static constexpr float CopiedSeconds = 1.5f;

    // The one the services scope installed, else a stand-in of the same kind.
    static ShareService& Instance();
    // Installs one (not owned); null puts the stand-in back.
    static void SetInstance(ShareService* installed);

    bool IsEnabled() const;
    // Does nothing while sharing is off.
    void Share();
    // The same with a message of the game's own instead of the settings' one.
    void ShareMessage(std::string_view message);

    void SetClipboardHook(ClipboardHook hook) { clipboard = std::move(hook); }
    // Puts `text` on the clipboard; false where there is none, or it refused, or (a page) the
    // game cannot know.
    bool CopyText(std::string_view text) const { return clipboard && clipboard(text); }

private:
    ClipboardHook clipboard;
};

}  // namespace railslide::platform
