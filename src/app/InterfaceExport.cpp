/*
 * Describes the interface as one line of JSON in CSS units, scaled and shifted by the given view.
 * The draw list is built once and read twice: for the texts, and again for each element's caption,
 * which is put together from the texts lying over it. The level's figures and its board follow, or
 * nulls under the same keys when no level is loaded.
 */
#include "app/InterfaceExport.h"

#include <cmath>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/GameController.h"
#include "flow/UIController.h"
#include "grid/Index2.h"
#include "platform/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InterfaceSystem.h"
#include "playfield/CellBehaviour.h"
#include "playfield/LevelController.h"

namespace railslide::app {

namespace {

// Keeps one decimal: 12.34 becomes 123.4, then 123, then 12.3. The step to double comes first,
// because a rounded float would be printed with its long binary tail.
double Round(float v) { return std::round(static_cast<double>(v) * 10.0) / 10.0; }

// Turns a rectangle measured up from the bottom of the screen into one measured down from the top.
// On a screen 800 high, with a scale of 0.5 and an origin y of 10, a rect at y 700 with height 50
// has its top at 800 - 700 - 50 = 50 pixels, which gives 50 * 0.5 + 10 = 35.
nlohmann::ordered_json Box(const platform::Rect& rect, float screenHeight, const InterfaceView& view) {
    const float s = view.cssPerPixel;
    return {{"x", Round(view.origin.x + rect.x * s)},
            {"y", Round(view.origin.y + (screenHeight - rect.y - rect.height) * s)},
            {"w", Round(rect.width * s)},
            {"h", Round(rect.height * s)}};
}

// Only the centre of the inner rectangle is tested, edges included, so a caption wider than its
// button still belongs to it. A text from 90 to 190 has its centre at 140 and counts as inside a
// button from 100 to 180.
bool Inside(const platform::Rect& inner, const platform::Rect& outer) {
    const float cx = inner.x + inner.width * 0.5f;
    const float cy = inner.y + inner.height * 0.5f;
    return cx >= outer.x && cx <= outer.x + outer.width && cy >= outer.y && cy <= outer.y + outer.height;
}

// The picture's own characters, as the level tool draws them.
char PictureCell(const CellBehaviour* cell) {
    if (!cell) return '?';
    const bool gold = cell->HasGoldBar();
    const bool mine = cell->IsMine();
    switch (cell->Type()) {
    case CellType::Empty: return mine ? '@' : '.';
    // Gold is tested before the mine, so a cell with both is drawn as gold.
    case CellType::Movable: return gold ? 'g' : mine ? 'm' : 'o';
    case CellType::Rails: return gold ? 'G' : mine ? 'M' : '=';
    case CellType::Static: return '#';
    }
    // Reached only by a type value outside the four cases. With no default in the switch, a
    // compiler can warn when a new cell type is not handled.
    return '?';
}

}  // namespace

std::string DescribeInterface(platform::Runtime& runtime, const InterfaceView& view) {
    nlohmann::ordered_json out;
    const float screenHeight = static_cast<float>(runtime.screen.height);
    out["scene"] = platform::SceneManager::GetActiveSceneName();
    out["screen"] = {Round(static_cast<float>(runtime.screen.width) * view.cssPerPixel),
                     Round(screenHeight * view.cssPerPixel)};

    platform::InterfaceSystem& ui = platform::InterfaceSystem::Of(runtime);
    const std::vector<platform::InterfaceDrawItem>& items = ui.BuildDrawList();
    nlohmann::ordered_json texts = nlohmann::ordered_json::array();
    for (const platform::InterfaceDrawItem& item : items) {
        // Empty and almost wholly faded texts are left out. The caption loop below uses the same
        // test, so a caption holds no words that are missing from the texts.
        if (item.kind != platform::InterfaceDrawItem::Kind::Text || item.text.empty() || item.colour.a <= 0.01f) continue;
        // The view may bring its own way to measure a text's height. Without one, the item's
        // pixelHeight is used.
        const float height = view.textHeight ? view.textHeight(item) : item.pixelHeight;
        nlohmann::ordered_json text = Box(item.screenRect, screenHeight, view);
        text["text"] = std::string(item.text);
        text["size"] = Round(height * view.cssPerPixel);
        texts.push_back(std::move(text));
    }

    std::vector<platform::InterfaceSystem::ElementState> states;
    ui.ElementStates(states);
    nlohmann::ordered_json elements = nlohmann::ordered_json::array();
    for (const auto& state : states) {
        // A repeated name is a part of something named; canvases hold everything.
        if (!state.tappable && !state.disabled) continue;
        // Switched off, it is shown only where a finger could reach it if it were on.
        if (!state.tappable && ui.CheckTap(state.label).verdict != platform::InterfaceSystem::TapVerdict::Disabled)
            continue;
        if (state.label.find('/') != std::string::npos) continue;
        platform::GameObject* object = ui.FindElement(state.label);
        if (!object || object->GetComponent<platform::Canvas>()) continue;
        platform::Rect rect;
        // An element whose object or rectangle cannot be found is dropped, as it would have no box
        // to report.
        if (!ui.FindElementRect(state.label, rect)) continue;
        nlohmann::ordered_json element;
        element["name"] = state.label;
        std::string caption;
        // Pieces are joined in draw order with a space between them: "Level" and "12" over one
        // button give "Level 12". Where elements overlap, the same text can go into the caption of
        // more than one.
        for (const platform::InterfaceDrawItem& item : items) {
            if (item.kind != platform::InterfaceDrawItem::Kind::Text || item.text.empty() || item.colour.a <= 0.01f) continue;
            if (!Inside(item.screenRect, rect)) continue;
            if (!caption.empty()) caption += ' ';
            caption += item.text;
        }
        element["caption"] = caption;
        // Adds x, y, w and h to the element beside its name and caption.
        element.update(Box(rect, screenHeight, view));
        element["tappable"] = state.tappable;
        element["disabled"] = state.disabled;
        elements.push_back(std::move(element));
    }
    out["elements"] = std::move(elements);
    out["texts"] = std::move(texts);

    LevelController* field = LevelController::instance.Get();
    if (field && field->level) {
        out["level"] = GameController::CurrentLevelNumber();
        out["moves"] = field->Moves();
        const std::optional<int> fewest = UIController::FewestSwipes();
        out["fewest"] = fewest ? nlohmann::ordered_json(*fewest) : nlohmann::ordered_json(nullptr);
        out["complete"] = field->LevelCompleteStarted();
        const UIController* game = UIController::instance.Get();
        const std::string_view hint = game ? game->ShownHint() : std::string_view();
        out["hint"] = hint.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(std::string(hint));
        const Index2 size = field->Size();
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        // Runs from the highest y down, so the top row of the field comes first, as in a picture.
        for (int y = size.y - 1; y >= 0; --y) {
            // The grid must have at least size.x columns before it is indexed. If it has fewer,
            // the loop ends on its first pass and the board is an empty list.
            if (static_cast<std::size_t>(size.x) > field->playgroud.size()) break;
            std::string row;
            // The grid is stored by columns, so a row is put together by taking the same y from
            // one column after another.
            for (int x = 0; x < size.x; ++x) row += PictureCell(field->playgroud[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]);
            rows.push_back(row);
        }
        out["board"] = std::move(rows);
    } else {
        for (const char* key : {"level", "moves", "fewest", "complete", "hint", "board"}) out[key] = nullptr;
    }
    return out.dump();
}

}  // namespace railslide::app
