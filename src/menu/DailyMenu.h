#pragma once

#include <array>
#include <string>

#include "flow/SpecialLevels.h"
#include "platform/audio/AudioService.h"
#include "platform/scene/Component.h"
#include "platform/scene/InstanceSlot.h"

namespace railslide {

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace platform

// The menu's ways into the levels made from a date or a number: DAILY opens today's level at
// once, the calendar button the daily page with the last seven days and the streak, ENDLESS
// the endless level reached. Entering the menu ends whatever special level was in play, so
// the pack's buttons play the pack.
class DailyMenu : public platform::Component {
public:
    static platform::InstanceSlot<DailyMenu> instance;

    struct DayRow {
        platform::Button* button = nullptr;
        platform::Text* caption = nullptr;
        // Finished on the day (counted for the streak) or late (kept, not counted).
        platform::Image* tick = nullptr;
    };

    platform::Text* dailyCaption = nullptr;
    platform::Text* endlessCaption = nullptr;
    platform::Image* dailyTick = nullptr;
    platform::GameObject* dailyPanel = nullptr;
    platform::Text* streakText = nullptr;
    std::array<DayRow, SpecialLevels::DailyPageDays> days{};
    platform::AudioClip clickSound;

    void DailyButton();
    void DailyDaysButton();
    void CloseDailyButton();
    void DayButton(int index);
    void EndlessButton();
    bool PanelOpen() const;
    // A level past the shipped ones is being made; its button says so until it opens.
    bool Making() const;
    // Back, closing the page or leaving the menu gives up the level being made.
    void StopMaking();
    // "MON 4 JAN", the way the buttons name a day.
    static std::string DayName(const CalendarDate& date);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();
    void Click();
    void Play(const CalendarDate& date, int row);
    void Opened(SpecialLevels::Making making);
    void ShowMaking();

    // Which button asked for the level being made: the page's row, or -1 for DAILY.
    int makingRow = -1;
};

}  // namespace railslide
