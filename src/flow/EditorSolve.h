#pragma once

#include <cstdint>

#include "flow/HintSearch.h"

namespace railslide {

struct EditorSession;

// The editor's SOLVE, off the frame: the search runs on a worker of its own for the drawing as
// it was pressed, and its answer is kept in the session once it ends, if the drawing is still
// that version. On frames that wait (scripts) the answer comes in the frame that asks.
class EditorSolve {
public:
    void Start(EditorSession& session);
    // True in the call that sees the search end.
    bool Poll(EditorSession& session);
    bool Running() const { return solving; }

private:
    HintSearch search;
    bool solving = false;
    std::uint64_t searched = 0;
};

}  // namespace railslide
