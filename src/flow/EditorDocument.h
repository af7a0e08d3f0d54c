#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "grid/Level.h"
#include "grid/LevelDraft.h"
#include "grid/LevelSolver.h"
#include "platform/core/Random.h"

namespace railslide {

// What the editor works on, kept beyond its scene: the drawing with its undo, the file it
// saves to, the brush in hand, and the level handed to a play-test. The program owns it for
// the run; the editor scene is built anew over it after every play-test.
struct EditorSession {
    EditorSession(LevelDraft draft, std::filesystem::path file) : draft(std::move(draft)), file(std::move(file)) {}

    LevelDraft draft;
    std::filesystem::path file;
    Brush brush = Brush::Road;
    // The last thing the editor said: saved, why a shuffle failed, ...
    std::string status;
    // The fewest swipes found for the draft's version `solvedVersion`.
    std::optional<SolveResult> solved;
    std::uint64_t solvedVersion = 0;
    // What the game scene plays during a play-test, with the fewest swipes the solver found
    // for it.
    Level playTestLevel;
    std::optional<int> playTestFewest;
    // The question about unsaved changes is up (or comes up when the editor shows again).
    bool closeAsked = false;
};

// What the editor's buttons do to the drawing, apart from the screen: undo and redo, the size,
// the seed and the shuffle, saving, the picture in and out, the link and the level a play-test
// plays. Each says what the editor last did in the session's status. Those that return a flag
// return true where the board may look different, so the view shows the drawing again, and
// false where only its lines and buttons change.
class EditorDocument {
public:
    // The seeds of NEW SEED come from `seeds`, the editor's own draws.
    EditorDocument(EditorSession& session, platform::Random& seeds) : session(session), seeds(seeds) {}

    EditorSession& Session() const { return session; }

    bool Undo() { return session.draft.Undo(); }
    bool Redo() { return session.draft.Redo(); }
    bool Resize(int dx, int dy);
    // One seed up or down, a new one drawn, or a typed one (a whole number; anything else
    // changes nothing): a drawing that is a level shuffles again from it.
    bool SeedStep(int step);
    bool NewSeed();
    bool SeedTyped(const std::string& text);
    bool Shuffle();
    struct Readiness {
        bool ready = false;
        bool changed = false;
    };
    // A playable, shuffled level of the drawing, shuffling it first; not ready after saying why.
    Readiness ReadyToPlay();
    // The drawing becomes the level a play-test plays, with the fewest swipes the solver
    // proved for it as it is, if it has.
    void HandToPlayTest();
    bool Save();
    // The link of the level as SAVE would write it, when the game would open it; otherwise
    // the status says why not.
    std::optional<std::string> ShareLink();
    // The drawing as a picture, one row a line, as `railslide-levels show` draws it.
    std::string Picture() const;
    // A pasted text (nothing: the paste was cancelled) in place of the drawing, as one edit,
    // when it is a picture.
    bool TakePicture(const std::optional<std::string>& text);

private:
    bool ShuffleIfLevel();

    EditorSession& session;
    platform::Random& seeds;
};

}  // namespace railslide
