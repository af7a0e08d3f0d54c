/*
 * Picks where an editor session's draft comes from: a picture in a text file, the level of a link,
 * or a level file. The file's extension is tested first, then whether the file is there. A refusal
 * leaves its reason in the caller's error and returns null. The second function drops the link
 * from the options, so that GameSession::Create does not open it as a pack of its own.
 */
#include "app/EditorStart.h"

#include <filesystem>
#include <system_error>

#include "grid/LevelCode.h"
#include "grid/LevelPicture.h"
#include "platform/storage/BoundedFile.h"

namespace railslide::app {

namespace fs = std::filesystem;

namespace {

// A picture is a few hundred bytes; anything much longer is not one.
constexpr std::uintmax_t MaxPictureBytes = 64 * 1024;

}  // namespace

std::unique_ptr<EditorSession> OpenEditorSession(const Options& options, std::string& error) {
    fs::path file = options.edit;
    std::error_code ec;
    // A picture wins over a link: with a .txt file, options.open is not looked at. The match is
    // exact, so "a.TXT" is not taken for a picture.
    if (file.extension() == ".txt") {
        std::string text;
        const platform::BoundedRead read = platform::ReadBoundedFile(file, MaxPictureBytes, text);
        if (!read.Ok()) {
            error = file.string() + ": cannot read the picture: it " + read.problem;
            return nullptr;
        }
        PictureParseResult parsed = LevelPicture::Parse(text);
        if (!parsed) {
            error = file.string() + ": " + parsed.error;
            return nullptr;
        }
        parsed.level->CheckLevel();
        // Drawing from "maps/a.txt" gives a session on "maps/a.json", so the session's file is not
        // the picture.
        return std::make_unique<EditorSession>(LevelDraft(std::move(*parsed.level)), fs::path(file).replace_extension(".json"));
    }
    // symlink_status does not follow a link on disk, so even a dangling one counts as a file
    // already there and goes to LevelDraft::Open.
    if (!options.open.empty() && !fs::exists(fs::symlink_status(file, ec))) {
        LevelCodeResult parsed = LevelCode::Parse(options.open);
        if (!parsed) {
            error = parsed.error;
            return nullptr;
        }
        return std::make_unique<EditorSession>(LevelDraft(std::move(*parsed.level)), file);
    }
    std::optional<LevelDraft> draft = LevelDraft::Open(file, error);
    if (!draft) return nullptr;
    return std::make_unique<EditorSession>(std::move(*draft), file);
}

Options GameOptionsWhileEditing(const Options& options) {
    Options game = options;
    if (!game.edit.empty()) game.open.clear();
    return game;
}

}  // namespace railslide::app
