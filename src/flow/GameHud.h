#pragma once

#include <optional>

namespace railslide {

class UIController;

// What a level in play shows around the board: its caption, the swipes made beside the fewest
// it needs, and the buttons of a level being played (undo and redo on only while they have
// something to do). Its objects are the interface's.
class GameHud {
public:
    explicit GameHud(UIController& ui) : ui(ui) {}
    GameHud(const GameHud&) = delete;
    GameHud& operator=(const GameHud&) = delete;

    void UpdateLevelText(int levelNumber);
    // Undo, redo, hint, reload, skip and the menu; skip only where the flow offers it.
    void ShowPlayButtons(bool visible);
    // Every frame: the counts and the undo and redo buttons, rebuilt only when they change.
    void Update();

private:
    UIController& ui;
    int shownMoves = -1;
    int shownUndo = -1;
    int shownRedo = -1;
    std::optional<int> shownFewest;
    bool fewestShown = false;
};

}  // namespace railslide
