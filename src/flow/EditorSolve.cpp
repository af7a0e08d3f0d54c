/*
 * Start stamps a request with the draft's version, and Poll asks for the answer under that same
 * number until the search has ended.
 */
#include "flow/EditorSolve.h"

#include "flow/EditorController.h"
#include "platform/Runtime.h"

namespace railslide {

void EditorSolve::Start(EditorSession& session) {
    searched = session.draft.Version();
    search.Request(RoadGrid::FromLevel(session.draft.Current()), searched);
    solving = true;
}

bool EditorSolve::Poll(EditorSession& session) {
    if (!solving) return false;
    SolveResult result;
    if (!search.Result(searched, platform::Runtime::Current().answersWait, result)) return false;
    solving = false;
    if (searched == session.draft.Version()) {
        session.solved = std::move(result);
        session.solvedVersion = searched;
    }
    // True even when the answer was dropped as outdated, so the caller learns that the solve is
    // over.
    return true;
}

}  // namespace railslide
