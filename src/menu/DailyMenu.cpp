/*
 * Drives the menu's entries into daily and endless levels. A button asks SpecialLevels to begin a
 * level, and the answer goes through Opened, as do the answers Update polls for on later frames,
 * so a level that is ready at once and one that takes a while follow the same path. Refresh writes
 * every caption and tick from the stored results, and ShowMaking then overwrites the one button
 * that is waiting, so Refresh has to run first wherever both are used.
 */
#include "menu/DailyMenu.h"

#include "flow/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/services/SceneLoader.h"
#include "platform/storage/SettingsStore.h"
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
    // Weekday() serves as an index with 0 for Monday, while month counts from 1: Monday 4 January
    // reads Weekdays[0] and Months[0].
    return std::string(Weekdays[date.Weekday()]) + " " + std::to_string(date.day) + " " + Months[date.month - 1];
}

void DailyMenu::Awake() {
    instance.Set(*this);
    SpecialLevels::StartPack();
}

void DailyMenu::Start() {
    if (dailyCaption) dailyCaption->shrinkToFit = true;
    // Refresh comes first because it resets the captions, which would wipe out the notice
    // ShowMaking puts up.
    Refresh();
    // The endless level after the last one finished, being made since the game scene asked.
    ShowMaking();
}

void DailyMenu::Update() {
    if (!SpecialLevels::MakingBusy()) return;
    Opened(SpecialLevels::PollMaking());
}

void DailyMenu::OnDestroy() {
    SpecialLevels::StopMaking();
    instance.ClearIf(*this);
}

bool DailyMenu::Making() const { return SpecialLevels::MakingBusy(); }

void DailyMenu::StopMaking() {
    if (!SpecialLevels::MakingBusy()) return;
    SpecialLevels::StopMaking();
    Log::Info("Stopped making the level");
    // Puts back the caption and tick that ShowMaking had replaced.
    Refresh();
}

void DailyMenu::Opened(SpecialLevels::Making making) {
    if (making == SpecialLevels::Making::Ready) {
        SceneLoader::Instance().LoadScene(SceneNames::Game);
    } else if (making == SpecialLevels::Making::Failed) {
        Refresh();
    } else {
        ShowMaking();
    }
}

void DailyMenu::ShowMaking() {
    if (!SpecialLevels::MakingBusy()) return;
    if (SpecialLevels::MakingMode() == PlayMode::Endless) {
        // This branch returns before makingRow is read, since EndlessButton leaves that field at
        // whatever the last daily request set.
        if (endlessCaption) endlessCaption->text = "MAKING E" + std::to_string(SpecialLevels::MakingNumber()) + "...";
        return;
    }
    const bool today = SpecialLevels::MakingDate() == SpecialLevels::Today();
    const std::string caption = today ? "MAKING TODAY'S LEVEL..." : "MAKING THE LEVEL...";
    if (makingRow < 0) {
        if (dailyCaption) dailyCaption->text = caption;
        if (dailyTick) dailyTick->gameObject.SetActive(false);
    } else if (DayRow& row = days[static_cast<std::size_t>(makingRow)]; row.caption) {
        row.caption->text = caption;
        if (row.tick) row.tick->gameObject.SetActive(false);
    }
}

void DailyMenu::Refresh() {
    const SettingsStore& store = SettingsStore::Instance();
    const CalendarDate today = SpecialLevels::Today();
    // The weekday and its space take four characters, so "MON 4 JAN" is cut to "4 JAN".
    if (dailyCaption) dailyCaption->text = "DAILY " + DayName(today).substr(4);
    if (endlessCaption) endlessCaption->text = "ENDLESS";
    if (dailyTick) dailyTick->gameObject.SetActive(SpecialLevels::DailyBest(store, today).has_value());
    const Streak streak = SpecialLevels::ReadStreak(store, today);
    if (streakText) {
        streakText->text = "STREAK " + std::to_string(streak.current) + " \u00B7 LONGEST " + std::to_string(streak.longest);
    }
    for (int i = 0; i < SpecialLevels::DailyPageDays; ++i) {
        const DayRow& row = days[i];
        // Row 0 is today and row 6 is six days back.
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

void DailyMenu::Play(const CalendarDate& date, int row) {
    Click();
    const bool same = SpecialLevels::MakingBusy() && SpecialLevels::MakingMode() == PlayMode::Daily &&
                      SpecialLevels::MakingDate() == date;
    // Asking again for the day already being made leaves it running, with the notice still on the
    // button that asked first.
    if (same) return;
    Refresh();
    // Set before Opened, because ShowMaking reads it to choose the button that shows the notice.
    makingRow = row;
    Opened(SpecialLevels::BeginDaily(date));
}

void DailyMenu::DailyButton() { Play(SpecialLevels::Today(), -1); }

void DailyMenu::DailyDaysButton() {
    Click();
    Refresh();
    if (dailyPanel) dailyPanel->SetActive(true);
}

void DailyMenu::CloseDailyButton() {
    Click();
    StopMaking();
    if (dailyPanel) dailyPanel->SetActive(false);
}

bool DailyMenu::PanelOpen() const { return dailyPanel && dailyPanel->ActiveSelf(); }

void DailyMenu::DayButton(int index) {
    if (index < 0 || index >= SpecialLevels::DailyPageDays) return;
    Play(SpecialLevels::Today().AddDays(-index), index);
}

void DailyMenu::EndlessButton() {
    Click();
    // The number is not compared: whichever endless level is being made is left to finish.
    if (SpecialLevels::MakingBusy() && SpecialLevels::MakingMode() == PlayMode::Endless) return;
    Refresh();
    Opened(SpecialLevels::BeginEndless(SpecialLevels::EndlessReached(SettingsStore::Instance())));
}

}  // namespace railslide
