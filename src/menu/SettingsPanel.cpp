/*
 * Shows and changes the sound and vibration settings, with the settings store as the only place
 * the choices are kept. Each button writes the opposite of the stored value, and Refresh then
 * reads the store again to draw both switches, so the panel has no copy that could drift.
 */
#include "menu/SettingsPanel.h"

#include "flow/SettingsKeys.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace railslide {

using namespace platform;

void SettingsPanel::Awake() {
    if (soundToggle.button) soundToggle.button->onClick.Add(this, [this] { SoundButton(); });
    if (vibrationToggle.button) vibrationToggle.button->onClick.Add(this, [this] { VibrationButton(); });
    Refresh();
}

bool SettingsPanel::SoundOn() {
    // Any volume above zero counts as on. A stored 0.4 shows ON; the next press writes 0 and the
    // one after writes 1, not 0.4.
    return SettingsStore::Instance().GetFloat(SettingsKeys::Volume) > 0.0f;
}

bool SettingsPanel::VibrationOn() {
    return SettingsStore::Instance().GetBool(SettingsKeys::Vibration);
}

void SettingsPanel::Open() {
    // Done before the panel appears, so it never shows positions from its last opening.
    Refresh();
    gameObject.SetActive(true);
}

void SettingsPanel::CloseButton() {
    if (clickSound) AudioService::Instance().Play(clickSound, 1.0f, 1.0f);
    gameObject.SetActive(false);
}

void SettingsPanel::SoundButton() {
    SettingsStore::Instance().SetFloat(SettingsKeys::Volume, SoundOn() ? 0.0f : 1.0f);
    // Heard only when the sound has just come on, which is the point.
    if (clickSound && SoundOn()) AudioService::Instance().Play(clickSound, 1.0f, 1.0f);
    Refresh();
}

void SettingsPanel::VibrationButton() {
    SettingsStore::Instance().SetBool(SettingsKeys::Vibration, !VibrationOn());
    if (clickSound) AudioService::Instance().Play(clickSound, 1.0f, 1.0f);
    // Read again after the write, so the device buzzes as a sample only when vibration was just
    // turned on.
    if (VibrationOn()) AudioService::Instance().Vibrate();
    Refresh();
}

void SettingsPanel::Refresh() {
    Show(soundToggle, SoundOn());
    Show(vibrationToggle, VibrationOn());
}

void SettingsPanel::Show(Toggle& toggle, bool on) const {
    if (toggle.track) toggle.track->colour = on ? onColor : offColor;
    // The default travel puts the knob at 50 or -50, a slide of 100 in all.
    if (toggle.knob) toggle.knob->anchoredPosition = Vec2(on ? knobTravel : -knobTravel, 0.0f);
    if (toggle.stateText) toggle.stateText->text = on ? "ON" : "OFF";
}

}  // namespace railslide
