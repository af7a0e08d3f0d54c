/*
 * Writes the current and longest daily streak into the label whenever the component is enabled,
 * and hides the label for other levels.
 */
#include "flow/StreakLabel.h"

#include <string>

#include "flow/GameController.h"
#include "flow/SpecialLevels.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Text.h"

namespace railslide {

void StreakLabel::OnEnable() {
    if (!text) return;
    const bool daily = GameController::PlayingSpecial() && SpecialLevels::Mode() == PlayMode::Daily;
    (shown ? *shown : text->gameObject).SetActive(daily);
    if (!daily) return;
    // Read once per enabling, so a finish must be recorded before that to be counted.
    const Streak streak = SpecialLevels::ReadStreak(platform::SettingsStore::Instance(), SpecialLevels::Today());
    text->text = "STREAK " + std::to_string(streak.current) + " \u00B7 LONGEST " + std::to_string(streak.longest);
}

}  // namespace railslide
