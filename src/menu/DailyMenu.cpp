#include "menu/DailyMenu.h"

#include "flow/SceneNames.h"
#include "platform/scene/GameObject.h"
#include "platform/services/SceneLoader.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace railslide {

using namespace platform;

InstanceSlot<DailyMenu> DailyMenu::instance;

namespace {

constexpr Color OnTheDay{0.30f, 0.78f, 0.42f, 1.0f};
constexpr Color Late{0.62f, 0.66f, 0.74f, 1.0f};

}  // namespace

std::string DailyMenu::DayName(const CalendarDate& date) {
    static constexpr const char* Weekdays[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
    static constexpr const char* Months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                             "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    return std::string(Weekdays[date.Weekday()]) + " " + std::to_string(date.day) + " " + Months[date.month - 1];
}

void DailyMenu::Awake() {
    instance.Set(*this);
    SpecialLevels::StartPack();
}

void DailyMenu::Start() { Refresh(); }

void DailyMenu::OnDestroy() { instance.ClearIf(*this); }

void DailyMenu::Refresh() {
    const SettingsStore& store = SettingsStore::Instance();
    const CalendarDate today = SpecialLevels::Today();
    if (dailyCaption) dailyCaption->text = "DAILY " + DayName(today).substr(4);
    if (dailyTick) dailyTick->gameObject.SetActive(SpecialLevels::DailyBest(store, today).has_value());
    const Streak streak = SpecialLevels::ReadStreak(store, today);
    if (streakText) {
        streakText->text = "STREAK " + std::to_string(streak.current) + " \u00B7 LONGEST " + std::to_string(streak.longest);
    }
    for (int i = 0; i < SpecialLevels::DailyPageDays; ++i) {
        const DayRow& row = days[i];
        const CalendarDate date = today.AddDays(-i);
        const auto best = SpecialLevels::DailyBest(store, date);
        if (row.caption) {
            row.caption->text = (i == 0 ? std::string("TODAY") : DayName(date)) +
                                (best ? "  \u00B7  " + std::to_string(*best) + (*best == 1 ? " SWIPE" : " SWIPES") : std::string());
        }
        if (row.tick) {
            row.tick->gameObject.SetActive(best.has_value());
            row.tick->colour = SpecialLevels::DailyFirst(store, date) ? OnTheDay : Late;
        }
    }
}

void DailyMenu::Click() {
    if (clickSound) AudioService::Instance().Play(clickSound, 1.0f, 1.0f);
}

void DailyMenu::Play(const CalendarDate& date) {
    Click();
    if (!SpecialLevels::StartDaily(date)) return;
    SceneLoader::Instance().LoadScene(SceneNames::Game);
}

void DailyMenu::DailyButton() { Play(SpecialLevels::Today()); }

void DailyMenu::DailyDaysButton() {
    Click();
    Refresh();
    if (dailyPanel) dailyPanel->SetActive(true);
}

void DailyMenu::CloseDailyButton() {
    Click();
    if (dailyPanel) dailyPanel->SetActive(false);
}

bool DailyMenu::PanelOpen() const { return dailyPanel && dailyPanel->ActiveSelf(); }

void DailyMenu::DayButton(int index) {
    if (index < 0 || index >= SpecialLevels::DailyPageDays) return;
    Play(SpecialLevels::Today().AddDays(-index));
}

void DailyMenu::EndlessButton() {
    Click();
    if (!SpecialLevels::StartEndless(SpecialLevels::EndlessReached(SettingsStore::Instance()))) return;
    SceneLoader::Instance().LoadScene(SceneNames::Game);
}

}  // namespace railslide
