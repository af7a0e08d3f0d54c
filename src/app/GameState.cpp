#include "app/GameState.h"

#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/GameController.h"
#include "flow/UIController.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/Transform.h"
#include "platform/ui/InterfaceSystem.h"
#include "player/PlayerController.h"
#include "playfield/CellBehaviour.h"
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
    if (field && field->level) {
        const Index2 size = field->Size();
        state["level"] = GameController::CurrentLevelNumber();
        state["size"] = {size.x, size.y};
        nlohmann::json cells = nlohmann::json::array();
        for (const auto& column : field->playgroud) {
            nlohmann::json codes = nlohmann::json::array();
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
        state["fewest"] = fewest ? nlohmann::ordered_json(*fewest) : nlohmann::ordered_json(nullptr);
        const UIController* ui = UIController::instance.Get();
        const std::string_view hint = ui ? ui->ShownHint() : std::string_view();
        state["hint"] = hint.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(std::string(hint));
        state["guide"] = ui && ui->GuideShown();
    } else {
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

    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    for (const auto& entry : platform::SettingsStore::Instance().Entries()) {
        std::visit([&](auto value) { settings[entry.key] = value; }, entry.value);
    }
    state["settings"] = std::move(settings);

    // Every shown element by label, those a tap would reach now, and those switched off (a
    // locked level, for one).
    std::vector<platform::InterfaceSystem::ElementState> elements;
    if (platform::Runtime::CurrentOrNull()) platform::InterfaceSystem::Current().ElementStates(elements);
    std::vector<std::string> active, tappable, disabled;
    for (const auto& element : elements) {
        active.push_back(element.label);
        if (element.tappable) tappable.push_back(element.label);
        if (element.disabled) disabled.push_back(element.label);
    }
    state["active"] = active;
    state["tappable"] = tappable;
    state["disabled"] = disabled;
    return state.dump();
}

}  // namespace railslide::app
