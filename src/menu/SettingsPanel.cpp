/*
 * Turns clicks on the settings panel into stored settings and repaints the two switches from the
 * store. The panel keeps no on/off state of its own: a toggle writes to the settings store and
 * Refresh reads it back, so what shows is what was stored. Copying encodes the progress taken from
 * the same store, and pasting runs through decode, merge, notice and menu update.
 */
#include "menu/SettingsPanel.h"

#include "flow/ProgressCode.h"
#include "flow/SettingsKeys.h"
#include "menu/MenuController.h"
#include "platform/core/Log.h"
#include "platform/core/Notices.h"
#include "platform/scene/GameObject.h"
#include "platform/services/ShareService.h"
#include "platform/services/SystemServices.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/SkinCatalogue.h"

namespace railslide {

using namespace platform;

void SettingsPanel::Awake() {
    if (soundToggle.button) soundToggle.button->onClick.Add(this, [this] { SoundButton(); });
    if (vibrationToggle.button) vibrationToggle.button->onClick.Add(this, [this] { VibrationButton(); });
    if (copyProgressButton) copyProgressButton->onClick.Add(this, [this] { CopyProgressButton(); });
    if (pasteProgressButton) pasteProgressButton->onClick.Add(this, [this] { PasteProgressButton(); });
    Refresh();
}

// Any volume above zero counts as on, though the switch itself stores just 1 or 0.
bool SettingsPanel::SoundOn() {
    return SettingsStore::Instance().GetFloat(SettingsKeys::Volume) > 0.0f;
}

bool SettingsPanel::VibrationOn() {
    return SettingsStore::Instance().GetBool(SettingsKeys::Vibration);
}

void SettingsPanel::Open() {
    // Refreshing first lets the panel appear with the current values, even if the store changed
    // while it was hidden.
    Refresh();
    gameObject.SetActive(true);
}

void SettingsPanel::CloseButton() {
    if (clickSound) AudioService::Instance().Play(clickSound, 1.0f, 1.0f);
    gameObject.SetActive(false);
}

void SettingsPanel::CopyProgressButton() {
    if (clickSound) AudioService::Instance().Play(clickSound, 1.0f, 1.0f);
    const std::string code = ProgressCode::Encode(ProgressCode::Take(SettingsStore::Instance()));
    // Where the game cannot know the copy happened (a page's share sheet), the code is shown
    // as well, to be written down if need be.
    if (ShareService::Instance().CopyText(code)) Notices::Instance().Show("Progress code copied", CodeNoticeSeconds);
    else Notices::Instance().Show("Progress code: " + code, CodeNoticeSeconds);
}

void SettingsPanel::PasteProgressButton() {
    if (clickSound) AudioService::Instance().Play(clickSound, 1.0f, 1.0f);
    // The callback is a static method, so the request holds no pointer to this panel.
    if (!SystemServices::Instance().AskForPaste(&SettingsPanel::TakeProgressCode))
        Notices::Instance().Show("There is no clipboard to paste a progress code from", CodeNoticeSeconds);
}

void SettingsPanel::TakeProgressCode(const std::optional<std::string>& text) {
    if (!text) return;
    std::string error;
    const std::optional<ProgressRecord> record = ProgressCode::Decode(*text, error);
    // A refused code leaves the stored progress untouched, since the merge comes after this check.
    if (!record) {
        Notices::Instance().Show(error, CodeNoticeSeconds);
        return;
    }
    const ProgressCode::Imported imported = ProgressCode::Merge(SettingsStore::Instance(), *record, &SkinCatalogue::Instance());
    Log::Info(imported.summary);
    Notices::Instance().Show(imported.summary, CodeNoticeSeconds);
    // The slot can be empty, and then the merge stands without a menu to update.
    if (MenuController* menu = MenuController::instance.Get()) menu->ShowStoredProgress();
}

void SettingsPanel::SoundButton() {
    // SoundOn is read before the write, so a volume of 0.4 becomes 0, and a second press gives 1,
    // not 0.4.
    SettingsStore::Instance().SetFloat(SettingsKeys::Volume, SoundOn() ? 0.0f : 1.0f);
    // Heard only when the sound has just come on, which is the point.
    if (clickSound && SoundOn()) AudioService::Instance().Play(clickSound, 1.0f, 1.0f);
    Refresh();
}

void SettingsPanel::VibrationButton() {
    SettingsStore::Instance().SetBool(SettingsKeys::Vibration, !VibrationOn());
    if (clickSound) AudioService::Instance().Play(clickSound, 1.0f, 1.0f);
    // VibrationOn now reads the value just stored, so the buzz comes only on switching on.
    if (VibrationOn()) AudioService::Instance().Vibrate();
    Refresh();
}

void SettingsPanel::Refresh() {
    Show(soundToggle, SoundOn());
    Show(vibrationToggle, VibrationOn());
}

void SettingsPanel::Show(Toggle& toggle, bool on) const {
    if (toggle.track) toggle.track->colour = on ? onColor : offColor;
    // With the default travel of 50 the knob sits at x = 50 when on and x = -50 when off.
    if (toggle.knob) toggle.knob->anchoredPosition = Vec2(on ? knobTravel : -knobTravel, 0.0f);
    if (toggle.stateText) toggle.stateText->text = on ? "ON" : "OFF";
}

}  // namespace railslide
