#pragma once

#include <memory>
#include <string>

#include "app/Options.h"
#include "flow/EditorController.h"

namespace railslide::app {

// What --edit opens: the level file (or a new draft when there is none yet); a picture file
// (.txt), drawn into a draft saved beside it as a level file of the same name; or, with
// --open, the level of a link, to change it, when the file is not there yet. Nothing, with a
// one-line reason, for a file or link that cannot be read.
std::unique_ptr<EditorSession> OpenEditorSession(const Options& options, std::string& error);

// The options the game's own session takes while editing: the link, if any, is the draft's.
Options GameOptionsWhileEditing(const Options& options);

}  // namespace railslide::app
