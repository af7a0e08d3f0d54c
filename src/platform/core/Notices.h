#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace railslide::platform {

// Short messages for the player that the game shows on screen for a few seconds: progress
// that cannot be saved, an address the system cannot open, a share put on the clipboard.
// The engine raises them; the interface's banner shows the newest one.
class Notices {
public:
    static constexpr float DefaultSeconds = 3.0f;

    static Notices& Instance();

    // Replaces whatever is shown.
    void Show(std::string_view text, float seconds = DefaultSeconds);
    // Shows the text unless something on the same topic was shown before in this run: a
    // problem that lasts is said once, not at every attempt.
    void ShowOnce(std::string_view topic, std::string_view text, float seconds = DefaultSeconds);
    // Counts down the time shown; the text is gone when it runs out.
    void Advance(float seconds);
    void Clear();
    // Clears and forgets the topics already shown, as at the start of a run.
    void Reset();

    bool Visible() const { return remaining > 0.0f; }
    const std::string& Text() const { return text; }
    float Remaining() const { return remaining; }
    // Changes with every Show, so a banner can tell a new message from the old.
    std::uint32_t Serial() const { return serial; }

private:
    std::string text;
    float remaining = 0.0f;
    std::uint32_t serial = 0;
    std::vector<std::string> topicsShown;
};

}  // namespace railslide::platform
