/*
 * Gathers what the running game's singletons hold into one JSON object. The level, the cart and
 * the editor may each be absent, and their keys are then still written, as null, so a script can
 * read a key without first asking whether it exists. The settings, the mode and the interface
 * lists follow for whichever scene is up. HeadlessHost::State hands the resulting line to scripts.
 */
#include "app/GameState.h"

#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/EditorController.h"
#include "flow/GameController.h"
#include "flow/SpecialLevels.h"
#include "flow/UIController.h"
#include "grid/LevelPicture.h"
#include "platform/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "playfield/CellBehaviour.h"
#include "playfield/ILevelFlow.h"
#include "playfield/LevelController.h"

namespace railslide::app {

std::string DescribeGameState() {
    nlohmann::ordered_json state;
    state["scene"] = platform::SceneManager::GetActiveSceneName();
    if (const platform::Runtime* runtime = platform::Runtime::CurrentOrNull())
        state["screen"] = {runtime->screen.width, runtime->screen.height};
    else
        state["screen"] = nullptr;

    LevelController* field = LevelController::instance.Get();
    // The controller can be there with no level in it, so both are tested before the grid is read.
    if (field && field->level) {
        const Index2 size = field->Size();
        const ILevelFlow* game = LevelController::flow.Get();
        // Without a level flow there is no number to ask for, and 0 stands in for it.
        state["level"] = game ? game->PlayedLevelNumber() : 0;
        state["size"] = {size.x, size.y};
        nlohmann::json cells = nlohmann::json::array();
        for (const auto& column : field->playgroud) {
            nlohmann::json codes = nlohmann::json::array();
            // The outer list goes by x and the inner one by y, so cells[2][0] is the third
            // column's cell at y 0. A missing cell is written as -1 to keep the places of the
            // others.
            for (const CellBehaviour* cell : column) codes.push_back(cell ? static_cast<int>(cell->Type()) : -1);
            cells.push_back(std::move(codes));
        }
        state["cells"] = std::move(cells);
        const Index2 gap = CellBehaviour::EmptyCellPosition();
        state["gap"] = {gap.x, gap.y};
        state["input"] = field->isTouchActive;
        state["complete"] = field->LevelCompleteStarted();
        state["gold"] = {field->goldBarsPicked, field->goldBarsAmount};
        state["moves"] = field->Moves();
        const std::optional<int> fewest = UIController::FewestSwipes();
        // Both sides of the ?: are wrapped in ordered_json because a number and nullptr have no
        // common type that would do here.
        state["fewest"] = fewest ? nlohmann::ordered_json(*fewest) : nlohmann::ordered_json(nullptr);
        const UIController* ui = UIController::instance.Get();
        const std::string_view hint = ui ? ui->ShownHint() : std::string_view();
        state["hint"] = hint.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(std::string(hint));
        state["guide"] = ui && ui->GuideShown();
    } else {
        // These are the same keys the branch above fills. A key added there has to be added here
        // too, or it would vanish whenever no level is loaded.
        for (const char* key :
             {"level", "size", "cells", "gap", "input", "complete", "gold", "moves", "fewest", "hint", "guide"}) {
            state[key] = nullptr;
        }
    }

    if (PlayerController* cart = PlayerController::instance.Get()) {
        const Vec3 p = cart->transform.Position();
        state["cart"] = {p.x, p.y, p.z};
    } else {
        state["cart"] = nullptr;
    }

    // The editor's drawing as a picture, top row first, with what it says of it.
    if (const EditorController* editor = EditorController::instance.Get(); editor && editor->session) {
        const EditorSession& session = *editor->session;
        const LevelDraft& draft = session.draft;
        // Indexed by the brush's numeric value, so the order must follow the Brush enum, and a new
        // brush needs its name here or the lookup runs past the end.
        static constexpr const char* brushNames[] = {"gap", "plain", "road", "fixed", "gold", "mine"};
        nlohmann::ordered_json e;
        e["file"] = session.file.string();
        e["brush"] = brushNames[static_cast<int>(session.brush)];
        e["size"] = {draft.Size().x, draft.Size().y};
        // Both pictures show the same level and differ only in the arrangement: items here,
        // itemsShuffled for the start.
        e["picture"] = LevelPicture::Draw(draft.Current(), draft.Current().items);
        e["start"] = LevelPicture::Draw(draft.Current(), draft.Current().itemsShuffled);
        e["correct"] = draft.IsCorrect();
        e["message"] = draft.Message();
        e["playable"] = draft.IsPlayable();
        e["verdict"] = draft.Verdict();
        e["shuffled"] = draft.IsShuffled();
        e["seed"] = draft.Seed();
        // A solver result counts only for the draft version it was found for. Solved at version 7
        // with the draft now at 8, fewest and answer are null, and solve says "none" unless a new
        // search is running.
        const bool current = session.solved && session.solvedVersion == draft.Version();
        if (current && session.solved->outcome == SolveResult::Outcome::Solved) {
            e["fewest"] = session.solved->swipes.size();
            nlohmann::json answer = nlohmann::json::array();
            // The swipes are written as direction names in playing order, so the list's length
            // equals fewest.
            for (const Index2 swipe : session.solved->swipes) answer.push_back(std::string(LevelSolver::DirectionName(swipe)));
            e["answer"] = std::move(answer);
        } else {
            e["fewest"] = nullptr;
            e["answer"] = nullptr;
        }
        // A running search is reported before an earlier result. The test of current must come
        // ahead of the outcome tests, since it is what makes sure session.solved holds a value.
        // "gave up" covers an outcome that is neither solved nor unsolvable.
        e["solve"] = editor->Solving() ? "searching"
                     : !current       ? "none"
                     : session.solved->outcome == SolveResult::Outcome::Solved     ? "solved"
                     : session.solved->outcome == SolveResult::Outcome::Unsolvable ? "unsolvable"
                                                                                   : "gave up";
        e["playingAnswer"] = editor->PlayingAnswer();
        e["showingStart"] = editor->ShowingStart();
        e["undo"] = draft.CanUndo();
        e["redo"] = draft.CanRedo();
        e["modified"] = draft.Modified();
        e["status"] = session.status;
        // The question about unsaved changes as it reads, while it is up.
        if (editor->CloseQuestionOpen() && editor->closeText) e["question"] = editor->closeText->text;
        else e["question"] = nullptr;
        state["editor"] = std::move(e);
    } else {
        state["editor"] = nullptr;
    }

    // Made an object at once, so that a store with no entries gives {} and not null.
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    for (const auto& entry : platform::SettingsStore::Instance().Entries()) {
        // The visitor takes the value in its stored type, so a number stays a number in the JSON
        // and a string stays a string.
        std::visit([&](auto value) { settings[entry.key] = value; }, entry.value);
    }
    state["settings"] = std::move(settings);

    const ILevelFlow* flow = LevelController::flow.Get();
    // Designing means that the editor exists, or that the level flow does not store progress.
    // PlayingSpecial is then not asked and the mode stays Pack, which leaves date and endless null
    // below.
    const bool designing = EditorController::instance.Get() || (flow && !flow->StoresProgress());
    const bool special = !designing && GameController::PlayingSpecial();
    const PlayMode mode = special ? SpecialLevels::Mode() : PlayMode::Pack;
    state["mode"] = designing ? "designer" : mode == PlayMode::Daily ? "daily" : mode == PlayMode::Endless ? "endless" : "pack";
    state["date"] = mode == PlayMode::Daily ? nlohmann::ordered_json(SpecialLevels::DailyDate().ToString())
                                            : nlohmann::ordered_json(nullptr);
    // The streak is worked out against today's date whatever the mode is, so it is there in a pack
    // level or the menu too.
    const Streak streak = SpecialLevels::ReadStreak(platform::SettingsStore::Instance(), SpecialLevels::Today());
    state["streak"] = {streak.current, streak.longest};
    state["endless"] = mode == PlayMode::Endless ? nlohmann::ordered_json(SpecialLevels::EndlessNumber())
                                                 : nlohmann::ordered_json(nullptr);
    // The level past the shipped ones being made while the menu goes on: "2037-01-05", "E161".
    if (!SpecialLevels::MakingBusy()) {
        state["making"] = nullptr;
    } else if (SpecialLevels::MakingMode() == PlayMode::Daily) {
        state["making"] = SpecialLevels::MakingDate().ToString();
    } else {
        state["making"] = "E" + std::to_string(SpecialLevels::MakingNumber());
    }

    // Every shown element by label, those a tap would reach now, and those switched off (a
    // locked level, for one).
    std::vector<platform::InterfaceSystem::ElementState> elements;
    // Without a runtime there is no interface to ask. The vectors stay empty and the three keys
    // become empty lists, not null.
    if (platform::Runtime::CurrentOrNull()) platform::InterfaceSystem::Current().ElementStates(elements);
    std::vector<std::string> active, tappable, disabled;
    for (const auto& element : elements) {
        // The lists overlap: active takes each label, and the same label may be repeated in
        // tappable or disabled.
        active.push_back(element.label);
        if (element.tappable) tappable.push_back(element.label);
        if (element.disabled) disabled.push_back(element.label);
    }
    state["active"] = active;
    state["tappable"] = tappable;
    state["disabled"] = disabled;
    // With no indent given, dump writes no line breaks, and it escapes those inside strings, so
    // the answer stays on one line.
    return state.dump();
}

}  // namespace railslide::app
