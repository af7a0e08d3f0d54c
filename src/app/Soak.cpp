/*
 * Plays the game at random for a set number of steps and stops at the first broken rule. Run picks
 * a target level, PlayStep makes one move in the menu or on the board, and Check then inspects the
 * result. The first pass over the levels sets the baseline for scene objects, and CheckMemory
 * samples begin after it. The swipe code and Check share beforeSwipe and swipedLevel, so Check has
 * to follow each step. All randomness comes from Chance, and Report reads the counters and memory
 * figures that the run leaves behind.
 */
#include "app/Soak.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/GameController.h"
#include "flow/HintSearch.h"
#include "flow/SettingsKeys.h"
#include "grid/LevelsDatabase.h"
#include "grid/Rulebook.h"
#include "platform/core/MemoryUse.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/InterfaceSystem.h"
#include "playfield/CellBehaviour.h"
#include "playfield/LevelController.h"

namespace railslide::app {

namespace {

using platform::InterfaceSystem;

// A negative figure means "not measured" and stays -1 instead of being divided. Other values round
// down: 1536 bytes give 1.
long long Kb(long long bytes) { return bytes < 0 ? -1 : bytes / 1024; }

// One sample: the last, the highest so far and the lowest of the stretch.
void Sample(long long bytes, long long& floor, long long& high, long long& last) {
    last = bytes;
    high = std::max(high, bytes);
    // A negative floor marks a stretch with no sample yet, so the first sample replaces it; min
    // would otherwise keep the -1.
    floor = floor < 0 ? bytes : std::min(floor, bytes);
}

bool SameBoard(const RoadGrid& a, const RoadGrid& b) {
    // Sizes are compared first because the loops index both boards by a's size.
    if (a.size != b.size || a.gap != b.gap) return false;
    for (int x = 0; x < a.size.x; ++x) {
        for (int y = 0; y < a.size.y; ++y) {
            if (a.types[x][y] != b.types[x][y] || a.extras[x][y] != b.extras[x][y]) return false;
        }
    }
    return true;
}

// The board now is the one before the swipe, or that board after one slide of the rulebook.
bool SwipedByTheRulebook(const LevelController& field, const RoadGrid& before) {
    RoadGrid now;
    field.FillBoard(now);
    // An unchanged board is accepted, as a swipe need not move anything.
    if (SameBoard(now, before)) return true;
    for (const Index2 way : {Index2::left, Index2::right, Index2::up, Index2::down}) {
        // Each direction starts from a fresh copy, since Slide changes the board it is given.
        RoadGrid slid = before;
        if (Rulebook::Slide(slid, way) && SameBoard(now, slid)) return true;
    }
    return false;
}

Vec2 ScreenCentre() {
    return {static_cast<float>(platform::Screen::Width()) * 0.5f, static_cast<float>(platform::Screen::Height()) * 0.5f};
}

}  // namespace

// Taps only if the interface says the press would reach the element, and returns whether it did.
// The named counters therefore count taps made, not their effect; random taps come through here
// too and are counted alike.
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
    // These pointers refer to labels inside `elements`, which must stay unchanged until the tap
    // below is done.
    std::vector<const std::string*> tappable;
    for (const auto& e : elements) {
        // The page that links out has nothing more to play.
        if (e.tappable && e.label != "openLinkButton") tappable.push_back(&e.label);
    }
    // With nothing to tap, 1 to 20 frames pass so that an animation or load can move on. This also
    // keeps Chance from being called with 0, which would be a remainder by zero.
    if (tappable.empty()) return Idle(1 + Chance(20));
    TapIfTappable(*tappable[static_cast<std::size_t>(Chance(static_cast<int>(tappable.size())))]);
}

void Soak::Idle(int frames) { runtime.Step(frames); }

void Soak::MenuStep() {
    // Mostly on the way to the target level, now and then a look round the menu.
    if (Chance(5) == 0) return TapRandomElement();
    // The chain stops at the first button that takes a tap, so a step closes one panel at most and
    // the next step looks again.
    if (TapIfTappable("closeStoreButton") || TapIfTappable("closeSettingsButton") || TapIfTappable("closeHintPanelButton"))
        return;
    const std::string level = "level " + std::to_string(target);
    if (TapIfTappable(level)) {
        tripWanted = false;
        return;
    }
    // TapIfTappable only says yes or no, so the verdict is fetched again to choose between opening
    // the level page, scrolling and waiting.
    const InterfaceSystem::TapCheck check = InterfaceSystem::Of(runtime).CheckTap(level);
    if (check.verdict == InterfaceSystem::TapVerdict::Hidden) {
        if (!TapIfTappable("playButton")) Idle(5);
        return;
    }
    if (check.verdict == InterfaceSystem::TapVerdict::OffScreen || check.verdict == InterfaceSystem::TapVerdict::Clipped) {
        // Scroll the page towards it: a drag up brings later rows in, a drag down earlier ones.
        const InterfaceSystem::TapCheck viewport = InterfaceSystem::Of(runtime).CheckTap("levelsViewport");
        const Vec2 from = viewport.point;
        // Screen y grows upwards, so a level below the viewport's centre has the smaller y and
        // needs an upward drag. With the level at y 100 and the centre at 300, the drag runs from
        // 300 to 550.
        const float way = check.point.y < from.y ? 1.0f : -1.0f;
        runtime.Drag(from, from + Vec2(0.0f, way * 250.0f), 6);
        ++swipes;
        return;
    }
    // Any other verdict, such as a level button that does not exist yet, is waited out for a few
    // frames.
    Idle(3);
}

void Soak::GameStep() {
    LevelController* field = LevelController::instance.Get();
    // A wanted trip starts with a chance of one in three per step, so the soak leaves a level at
    // varying moments. If the target is already in play the trip is dropped, and if the menu
    // button cannot be tapped the step goes on as normal play.
    if (tripWanted && Chance(3) == 0) {
        if (field && field->level == LevelsDatabase::GetLevel(target)) {
            tripWanted = false;
        } else if (TapIfTappable("menuButton")) {
            return;
        }
    }
    if (TapIfTappable("nextLevelButton") || TapIfTappable("cancelButton")) return;
    // The roll gives 70% swipes, 10% random taps, 4% reloads, 2% skips and 14% idling.
    const int roll = Chance(100);
    if (roll < 70) {
        // Null tells Check that there is no swipe to judge. The board is recorded only while the
        // level accepts input and is not completing, and it must be copied before Drag, which runs
        // frames.
        swipedLevel = nullptr;
        if (field && field->level && field->isTouchActive && !field->LevelCompleteStarted()) {
            field->FillBoard(beforeSwipe);
            swipedLevel = field->level;
        }
        static constexpr Vec2 Ways[] = {{120.0f, 0.0f}, {-120.0f, 0.0f}, {0.0f, 120.0f}, {0.0f, -120.0f}};
        // The start point lies up to 100 pixels from the centre on either axis, as Chance(201)
        // gives 0 to 200.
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
    // Any scene other than the menu is handled as the game, so GameStep has to cope with there
    // being no level controller.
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
    // The highest count is kept from the first step on, because Run takes it as the baseline when
    // the first pass ends.
    maxObjects = std::max(maxObjects, objects);
    // Pools grow to the largest level once; after every level was seen they must stay put.
    if (warmObjects >= 0 && objects > warmObjects + warmObjects / 10 + 64) {
        // The allowance is a tenth plus 64: from a baseline of 200, 284 objects pass and 285 fail.
        // Until the baseline is set it is -1 and this test is skipped.
        return broken(std::to_string(objects) + " scene objects, after " + std::to_string(warmObjects) +
                      " once every level had been played");
    }

    LevelController* field = LevelController::instance.Get();
    if (platform::SceneManager::GetActiveSceneName() != "Game" || !field || !field->level) {
        // Leaving play restarts the lock timer, so time in the menu or between scenes is not
        // counted as locked input.
        lockedSince = -1;
        return true;
    }
    // Only a change of level number counts as a visit, so a reload, or a return to the same level
    // by way of the menu, adds none.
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
    // Slides move tiles about, so both lists are sorted and compared as collections: tiles 2, 0,
    // 1, 1 match a level listing 1, 2, 1, 0.
    std::sort(codes.begin(), codes.end());
    std::sort(expected.begin(), expected.end());
    if (codes != expected) return broken("the tiles are not the level's");
    // The comparison applies only if the level that was swiped is still in play; a step that moved
    // on to another level leaves nothing to compare. A null swipedLevel never matches, as
    // field->level was found to be set above.
    if (swipedLevel == field->level && !SwipedByTheRulebook(*field, beforeSwipe)) {
        return broken("a swipe left a board that is not one slide of the rulebook from the one before");
    }
    // Cleared so that later steps without a swipe are not measured against an old board.
    swipedLevel = nullptr;

    const int frame = platform::Time::FrameCount();
    // The timer runs from the first check that finds input locked, and one check that finds it
    // open, or the level completing, resets it. Locks that come and go between two checks are not
    // seen.
    if (field->isTouchActive || field->LevelCompleteStarted()) {
        lockedSince = -1;
    } else if (lockedSince < 0) {
        lockedSince = frame;
    } else if (static_cast<float>(frame - lockedSince) * platform::HeadlessRuntime::FrameSeconds > MaxLockedSeconds) {
        return broken("input locked for " + std::to_string(frame - lockedSince) + " frames on a level that is not finished");
    }
    return true;
}

bool Soak::CheckMemory(std::string& error) {
    // Like is weighed with like: on a level, which holds more than the menu, and never while a
    // hint's search runs (in real time beside the frames), as it holds its tables only that long.
    if (platform::SceneManager::GetActiveSceneName() != "Game" || HintSearch::Running() > 0) return true;
    const platform::MemoryUse now = platform::MemoryUse::Now();
    peakResident = now.peakResidentBytes;
    // The resident size is judged only when it was measured and the platform reports no caveat
    // about it; the peak above is kept for the report either way.
    const bool residentCounts = now.residentBytes >= 0 && !platform::MemoryUse::ResidentCaveat();
    if (now.heapBytes >= 0) Sample(now.heapBytes, heap.floor, heap.high, heap.last);
    if (residentCounts) Sample(now.residentBytes, resident.floor, resident.high, resident.last);
    // Nothing is judged until the stretch has all its samples. The lowest of them is used, so a
    // brief peak does not count as growth.
    if (++samplesInStretch < StretchSamples) return true;
    samplesInStretch = 0;
    ++stretches;
    std::string grown;
    // The first stretch with samples sets the level and later floors are held against it, so slow
    // growth cannot shift the baseline. For the heap, a level of 16 MB allows 16 + 1 + 2 = 19 MB.
    // Both figures are judged before returning, so the error can name both.
    const auto judge = [&](Figure& figure, long long slack, const char* what) {
        if (figure.floor < 0) return;
        if (figure.level < 0) {
            figure.level = figure.floor;
        } else if (figure.floor > figure.level + slack + figure.level / SlackShare) {
            if (!grown.empty()) grown += ", ";
            grown += std::string(what) + " grew from " + std::to_string(Kb(figure.level)) + " KB to " +
                     std::to_string(Kb(figure.floor)) + " KB";
        }
        // Emptied for the next stretch, whose first sample then sets a new floor.
        figure.floor = -1;
    };
    judge(heap, HeapSlackBytes, "the heap in use");
    judge(resident, ResidentSlackBytes, "the resident size");
    if (grown.empty()) return true;
    error = "soak step " + std::to_string(steps) + ": memory does not stay level: " + grown +
            " (the lowest of " + std::to_string(StretchSamples) + " samples " + std::to_string(sampleEvery) + " or more" +
            " steps apart, against the first such stretch after every level was played)";
    return false;
}

bool Soak::Run(long stepCount, std::string& error) {
    const int count = LevelsDatabase::LevelsCount();
    // Without levels the divisions by count below and Chance(count) would have a zero divisor.
    if (count < 1) {
        error = "soak: there are no levels";
        return false;
    }
    // Every level open, so the menu can take the soak anywhere.
    platform::SettingsStore::Instance().SetInt(SettingsKeys::LastLevel, count);
    runtime.Step(2);
    // The first pass visits each level in order; then the targets are random.
    const long perLevel = std::max<long>(8, stepCount / (2L * count));
    const long warm = perLevel * count;
    // A short run samples more often, so that it too has stretches to weigh.
    sampleEvery = std::clamp<long>((stepCount - warm) / (8L * StretchSamples), 1, SampleSteps);
    // The counter is the member, not a local, because Check, CheckMemory and Report read it.
    for (steps = 0; steps < stepCount; ++steps) {
        if (steps % perLevel == 0) {
            const long pass = steps / perLevel;
            // This happens once, at step `warm` before it is played, so the baseline covers
            // exactly the first pass.
            if (pass == count) warmObjects = maxObjects;
            target = pass < count ? static_cast<int>(pass) + 1 : 1 + Chance(count);
            tripWanted = true;
        }
        PlayStep();
        if (!Check(error)) return false;
        if (steps >= warm && (steps - warm) % sampleEvery == 0 && !CheckMemory(error)) return false;
    }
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
    // Each as the first stretch's floor, the last sample and the highest (for the resident
    // size, the highest the system saw at any time); -1 where this build cannot tell.
    report["heapKb"] = {Kb(heap.level), Kb(heap.last), Kb(heap.high)};
    const char* caveat = platform::MemoryUse::ResidentCaveat();
    report["rssKb"] = {Kb(resident.level), Kb(resident.last), Kb(std::max(peakResident, resident.high))};
    // The first stretch only sets the level, so a comparison needs at least two.
    std::string checked = stretches < 2 ? "not checked: too few steps after every level was played" : "";
    if (checked.empty()) {
        // A level of 0 or more shows that the figure was really sampled. The parts join into text
        // such as "heap in use and resident size", with any caveat added after a semicolon.
        checked = heap.level >= 0 ? "heap in use" : "";
        if (resident.level >= 0) checked += checked.empty() ? "resident size" : " and resident size";
        if (caveat) checked += std::string(checked.empty() ? "" : "; ") + "resident size not checked: " + caveat;
        if (checked.empty()) checked = "not checked: this build cannot measure its memory";
    }
    report["memoryChecked"] = checked;
    // Counts full stretches only; samples of an unfinished one were never judged.
    report["memorySamples"] = stretches * StretchSamples;
    return report.dump();
}

}  // namespace railslide::app
