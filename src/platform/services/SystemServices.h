#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace railslide::platform {

// What the game asks of the device beyond the scene: opening an address in the system (the
// browser, the application store) and the application's own package identifier. The window
// runtime installs the hook that really opens addresses; headless the address only goes to
// the log, which it always does, as "Open URL: " and the address.
class SystemServices {
public:
    // False where the system has nothing that opens the address.
    using OpenUrlHook = std::function<bool(std::string_view address)>;

    static SystemServices& Instance();

    // Refuses, with a log line, an empty address or one with spaces or control characters,
    // which no setting or game text should ever produce. An address the system cannot open
    // is said on screen, in a notice, since the player pressed something and saw nothing.
    bool OpenUrl(std::string_view address);
    void SetOpenUrlHook(OpenUrlHook hook) { openUrl = std::move(hook); }

    // Ends the game, where the runtime lets the game end itself (a desktop window, a script);
    // a page or a phone's app is left by the system's own ways, and CanQuit is false there.
    using QuitHook = std::function<void()>;
    bool CanQuit() const { return static_cast<bool>(quit); }
    void Quit();
    void SetQuitHook(QuitHook hook) { quit = std::move(hook); }

    // The system asks the game to close (a window's close button). The hook answers whether
    // it may close now; one that says not now keeps the window open, asks the player itself
    // and ends the game later through Quit. Without a hook the game closes at once. A page's
    // close cannot be held, so the browser never asks.
    using CloseRequestHook = std::function<bool()>;
    bool MayClose() const { return !closeRequest || closeRequest(); }
    void SetCloseRequestHook(CloseRequestHook hook) { closeRequest = std::move(hook); }

    // Asks the system for a text to paste: the clipboard's, or (a page) one the player pastes
    // into a question. The answer may come later, or never; nothing when the player gave
    // none. False, and no answer, where the runtime has no way to paste.
    using PasteAnswer = std::function<void(std::optional<std::string> text)>;
    using PasteHook = std::function<void(PasteAnswer answer)>;
    bool AskForPaste(PasteAnswer answer) {
        if (!paste) return false;
        paste(std::move(answer));
        return true;
    }
    void SetPasteHook(PasteHook hook) { paste = std::move(hook); }

    // From ServiceSettings, e.g. "com.railslide.game".
    const std::string& ApplicationIdentifier() const;

private:
    OpenUrlHook openUrl;
    QuitHook quit;
    CloseRequestHook closeRequest;
    PasteHook paste;
};

}  // namespace railslide::platform
