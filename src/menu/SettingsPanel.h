#pragma once

#include <optional>
#include <string>

#include "platform/audio/AudioService.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace railslide {

namespace platform {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace platform

// The menu's settings: sound and vibration, each on or off. The choices go to the settings
// store ("volume" 1 or 0, "vibration"), where the audio service picks them up. COPY PROGRESS
// puts the progress code on the clipboard; PASTE PROGRESS merges one in (see ProgressCode).
class SettingsPanel : public platform::Component {
public:
    // One on/off switch: a track that changes colour and a knob that slides across it.
    struct Toggle {
        platform::Button* button = nullptr;
        platform::Image* track = nullptr;
        platform::RectTransform* knob = nullptr;
        platform::Text* stateText = nullptr;
    };

    Toggle soundToggle;
    Toggle vibrationToggle;
    platform::Button* copyProgressButton = nullptr;
    platform::Button* pasteProgressButton = nullptr;
    Color onColor{0.30f, 0.78f, 0.42f, 1.0f};
    Color offColor{0.45f, 0.47f, 0.53f, 1.0f};
    // How far the knob sits from the track's centre.
    float knobTravel = 50.0f;
    platform::AudioClip clickSound;

    void Open();
    void CloseButton();
    void SoundButton();
    void VibrationButton();
    void CopyProgressButton();
    void PasteProgressButton();
    // Merges a pasted code in and says on screen what it added, or why it was refused; the
    // level page shows the levels it opened. Nothing pasted does nothing.
    static void TakeProgressCode(const std::optional<std::string>& text);

    static constexpr float CodeNoticeSeconds = 6.0f;

    static bool SoundOn();
    static bool VibrationOn();

protected:
    void Awake() override;

private:
    void Refresh();
    void Show(Toggle& toggle, bool on) const;
};

}  // namespace railslide
