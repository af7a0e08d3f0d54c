#include "app/Soak.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/GameController.h"
#include "flow/SettingsKeys.h"
#include "grid/LevelsDatabase.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/ui/InterfaceSystem.h"
#include "playfield/CellBehaviour.h"
#include "playfield/LevelController.h"

namespace railslide::app {

namespace {

using platform::InterfaceSystem;

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

Vec2 ScreenCentre() {
    return {static_cast<float>(platform::Screen::Width()) * 0.5f, static_cast<float>(platform::Screen::Height()) * 0.5f};
}

}  // namespace

bool Soak::TapIfTappable(const std::string& name) {
    const InterfaceSystem::TapCheck check = InterfaceSystem::Of(runtime).CheckTap(name);
    if (check.verdict != InterfaceSystem::TapVerdict::Reaches) return false;
    runtime.Tap(check.point);
    ++taps;
    if (name == "reloadButton") ++reloads;
    if (name == "skipButton") ++skips;
    if (name == "menuButton") ++menuTrips;
    if (name == "nextLevelButton") ++finished;
    return true;
}

void Soak::TapRandomElement() {
    std::vector<InterfaceSystem::ElementState> elements;
    InterfaceSystem::Of(runtime).ElementStates(elements);
    std::vector<const std::string*> tappable;
    for (const auto& e : elements) {
        // The page that links out has nothing more to play.
        if (e.tappable && e.label != "openLinkButton") tappable.push_back(&e.label);
    }
    if (tappable.empty()) return Idle(1 + Chance(20));
    TapIfTappable(*tappable[static_cast<std::size_t>(Chance(static_cast<int>(tappable.size())))]);
}

void Soak::Idle(int frames) { runtime.Step(frames); }

void Soak::MenuStep() {
    // Mostly on the way to the target level, now and then a look round the menu.
    if (Chance(5) == 0) return TapRandomElement();
    if (TapIfTappable("closeStoreButton") || TapIfTappable("closeSettingsButton") || TapIfTappable("closeHintPanelButton"))
        return;
    const std::string level = "level " + std::to_string(target);
    if (TapIfTappable(level)) {
        tripWanted = false;
        return;
    }
    const InterfaceSystem::TapCheck check = InterfaceSystem::Of(runtime).CheckTap(level);
    if (check.verdict == InterfaceSystem::TapVerdict::Hidden) {
        if (!TapIfTappable("playButton")) Idle(5);
        return;
    }
    if (check.verdict == InterfaceSystem::TapVerdict::OffScreen || check.verdict == InterfaceSystem::TapVerdict::Clipped) {
        // Scroll the page towards it: a drag up brings later rows in, a drag down earlier ones.
        const InterfaceSystem::TapCheck viewport = InterfaceSystem::Of(runtime).CheckTap("levelsViewport");
        const Vec2 from = viewport.point;
        const float way = check.point.y < from.y ? 1.0f : -1.0f;
        runtime.Drag(from, from + Vec2(0.0f, way * 250.0f), 6);
        ++swipes;
        return;
    }
    Idle(3);
}

void Soak::GameStep() {
    LevelController* field = LevelController::instance.Get();
    if (tripWanted && Chance(3) == 0) {
        if (field && field->level == LevelsDatabase::GetLevel(target)) {
            tripWanted = false;
        } else if (TapIfTappable("menuButton")) {
            return;
        }
    }
    if (TapIfTappable("nextLevelButton") || TapIfTappable("cancelButton")) return;
    const int roll = Chance(100);
    if (roll < 70) {
        static constexpr Vec2 Ways[] = {{120.0f, 0.0f}, {-120.0f, 0.0f}, {0.0f, 120.0f}, {0.0f, -120.0f}};
        const Vec2 from = ScreenCentre() + Vec2(static_cast<float>(Chance(201) - 100), static_cast<float>(Chance(201) - 100));
        runtime.Drag(from, from + Ways[Chance(4)], 4 + Chance(4),
                     Chance(2) ? platform::HeadlessRuntime::Pointer::Touch : platform::HeadlessRuntime::Pointer::Mouse);
        ++swipes;
    } else if (roll < 80) {
        TapRandomElement();
    } else if (roll < 84) {
        if (!TapIfTappable("reloadButton")) Idle(2);
    } else if (roll < 86) {
        if (!TapIfTappable("skipButton")) Idle(2);
    } else {
        Idle(1 + Chance(40));
    }
}

void Soak::PlayStep() {
    const std::string& scene = platform::SceneManager::GetActiveSceneName();
    if (scene == "Menu") MenuStep();
    else GameStep();
}

bool Soak::Check(std::string& error) {
    const auto broken = [&](const std::string& rule) {
        error = "soak step " + std::to_string(steps) + " (frame " + std::to_string(platform::Time::FrameCount()) +
                ", level " + std::to_string(GameController::CurrentLevelNumber()) + "): " + rule;
        return false;
    };
    const int objects = runtime.scenes.ObjectCount();
    maxObjects = std::max(maxObjects, objects);
    // Pools grow to the largest level once; after every level was seen they must stay put.
    if (warmObjects >= 0 && objects > warmObjects + warmObjects / 10 + 64) {
        return broken(std::to_string(objects) + " scene objects, after " + std::to_string(warmObjects) +
                      " once every level had been played");
    }

    LevelController* field = LevelController::instance.Get();
    if (platform::SceneManager::GetActiveSceneName() != "Game" || !field || !field->level) {
        lockedSince = -1;
        return true;
    }
    if (GameController::CurrentLevelNumber() != lastLevelSeen) {
        lastLevelSeen = GameController::CurrentLevelNumber();
        ++visits;
    }
    std::vector<int> codes, expected;
    int gaps = 0;
    for (const auto& column : field->playgroud) {
        for (const CellBehaviour* cell : column) {
            if (!cell) return broken("a grid position without a tile");
            codes.push_back(static_cast<int>(cell->Type()));
            if (cell->Type() == CellType::Empty) ++gaps;
        }
    }
    if (gaps != 1) return broken(std::to_string(gaps) + " gaps");
    for (const auto& column : field->level->itemsShuffled) expected.insert(expected.end(), column.ints.begin(), column.ints.end());
    std::sort(codes.begin(), codes.end());
    std::sort(expected.begin(), expected.end());
    if (codes != expected) return broken("the tiles are not the level's");

    const int frame = platform::Time::FrameCount();
    if (field->isTouchActive || field->LevelCompleteStarted()) {
        lockedSince = -1;
    } else if (lockedSince < 0) {
        lockedSince = frame;
    } else if (static_cast<float>(frame - lockedSince) * platform::HeadlessRuntime::FrameSeconds > MaxLockedSeconds) {
        return broken("input locked for " + std::to_string(frame - lockedSince) + " frames on a level that is not finished");
    }
    return true;
}

bool Soak::Run(long stepCount, std::string& error) {
    const int count = LevelsDatabase::LevelsCount();
    if (count < 1) {
        error = "soak: there are no levels";
        return false;
    }
    // Every level open, so the menu can take the soak anywhere.
    platform::SettingsStore::Instance().SetInt(SettingsKeys::LastLevel, count);
    runtime.Step(2);
    // The first pass visits each level in order; then the targets are random.
    const long perLevel = std::max<long>(8, stepCount / (2L * count));
    rssStartKb = ResidentKb();
    for (steps = 0; steps < stepCount; ++steps) {
        if (steps % perLevel == 0) {
            const long pass = steps / perLevel;
            if (pass == count) {
                warmObjects = maxObjects;
                rssStartKb = ResidentKb();
            }
            target = pass < count ? static_cast<int>(pass) + 1 : 1 + Chance(count);
            tripWanted = true;
        }
        PlayStep();
        if (!Check(error)) return false;
    }
    rssEndKb = ResidentKb();
    return true;
}

std::string Soak::Report() const {
    nlohmann::ordered_json report;
    report["steps"] = steps;
    report["frames"] = platform::Time::FrameCount();
    report["swipes"] = swipes;
    report["taps"] = taps;
    report["reloads"] = reloads;
    report["skips"] = skips;
    report["menuTrips"] = menuTrips;
    report["levelsFinished"] = finished;
    report["levelVisits"] = visits;
    report["objects"] = {warmObjects, maxObjects};
    report["rssKb"] = {rssStartKb, rssEndKb};
    return report.dump();
}

}  // namespace railslide::app
