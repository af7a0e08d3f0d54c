/*
 * Applies the editor's actions to the session's draft and leaves the outcome as a line in
 * session.status. A returned bool tells the caller whether the drawing may need showing again, not
 * whether the action worked: Shuffle and Save return true even on failure. Seed changes go through
 * ShuffleIfLevel, while ReadyToPlay brings a draft to a playable state before it is solved,
 * play-tested or shared.
 */
#include "flow/EditorDocument.h"

#include <limits>

#include "flow/LevelShare.h"
#include "grid/LevelCode.h"
#include "grid/LevelPicture.h"

namespace railslide {

namespace {

// A picture of the largest level is a few hundred bytes.
constexpr std::size_t MaxPastedPicture = 64 * 1024;

}  // namespace

bool EditorDocument::Resize(int dx, int dy) {
    const Index2 size = session.draft.Size();
    return session.draft.Resize(Index2(size.x + dx, size.y + dy));
}

// A drawing that is not yet a level keeps its new seed but is not shuffled.
bool EditorDocument::ShuffleIfLevel() { return session.draft.IsCorrect() && Shuffle(); }

bool EditorDocument::SeedStep(int step) {
    LevelDraft& draft = session.draft;
    const std::uint64_t seed = draft.Seed();
    // The seed is unsigned, so stepping down from 0 would wrap to the largest value. Only the sign
    // of step counts: from 7, a step of -5 gives 6.
    if (step < 0 && seed == 0) return false;
    draft.SetSeed(step < 0 ? seed - 1 : seed + 1);
    return ShuffleIfLevel();
}

bool EditorDocument::NewSeed() {
    // The remainder is 0 to 999998, so the seed lies in 1 to 999999 and is never 0.
    session.draft.SetSeed(1 + seeds.NextUInt() % 999999u);
    return ShuffleIfLevel();
}

bool EditorDocument::SeedTyped(const std::string& text) {
    if (text.empty()) return false;
    std::uint64_t seed = 0;
    for (const char c : text) {
        // Tested before multiplying, so that seed * 10 + 9 still fits in 64 bits. One bad
        // character or too many digits refuses the whole text and leaves the old seed; "007" gives
        // 7.
        if (c < '0' || c > '9' || seed > (std::numeric_limits<std::uint64_t>::max() - 9) / 10) return false;
        seed = seed * 10 + static_cast<std::uint64_t>(c - '0');
    }
    session.draft.SetSeed(seed);
    return ShuffleIfLevel();
}

bool EditorDocument::Shuffle() {
    std::string reason;
    session.status = session.draft.Shuffle(reason) ? "shuffled, seed " + std::to_string(session.draft.Seed())
                                                   : "cannot shuffle: " + reason;
    return true;
}

EditorDocument::Readiness EditorDocument::ReadyToPlay() {
    LevelDraft& draft = session.draft;
    Readiness answer;
    if (!draft.IsCorrect()) {
        session.status = "not yet a level: " + draft.Message();
        return answer;
    }
    if (!draft.IsShuffled()) {
        // Set before the attempt, so the caller looks at the drawing again even if the shuffle
        // fails.
        answer.changed = true;
        std::string reason;
        if (!draft.Shuffle(reason)) {
            session.status = "cannot shuffle: " + reason;
            return answer;
        }
    }
    if (!draft.IsPlayable()) {
        session.status = draft.Verdict();
        return answer;
    }
    answer.ready = true;
    return answer;
}

void EditorDocument::HandToPlayTest() {
    session.playTestLevel = session.draft.Current();
    std::optional<int> fewest;
    if (session.solved && session.solvedVersion == session.draft.Version() &&
        session.solved->outcome == SolveResult::Outcome::Solved && session.solved->proven) {
        fewest = static_cast<int>(session.solved->swipes.size());
    }
    // Assigned even when empty, so a number from an earlier play-test cannot stay. Only a proven
    // answer for this very version gives one.
    session.playTestFewest = fewest;
}

bool EditorDocument::Save() {
    std::string said;
    const bool saved = session.draft.Save(session.file, said);
    session.status = saved ? said : "not saved: " + said;
    return true;
}

std::optional<std::string> EditorDocument::ShareLink() {
    // The link carries the level as SAVE would write it, and only one the game would open.
    std::string why;
    const std::optional<std::string> code = LevelCode::Encode(session.draft.Current(), &why);
    // The code is read back before it is shared. If encoding failed, the default result counts as
    // unread and the reason comes from why instead of read.error.
    const LevelCodeResult read = code ? LevelCode::Read(*code) : LevelCodeResult{};
    if (!read) {
        session.status = "not shared: " + (code ? read.error : why);
        return std::nullopt;
    }
    session.status = "shared its link";
    return LevelCode::Link(LevelShare::LinkBase(), read.code);
}

std::string EditorDocument::Picture() const {
    std::string text;
    // Draws the solved items, not the shuffled start. Each row ends in a newline, so TakePicture
    // takes even a one-row picture as rows.
    for (const std::string& row : LevelPicture::Draw(session.draft.Current(), session.draft.Current().items)) {
        text += row + '\n';
    }
    return text;
}

bool EditorDocument::TakePicture(const std::optional<std::string>& text) {
    if (!text) return false;
    if (text->size() > MaxPastedPicture) {
        session.status = "not pasted: far too long for a picture";
        return false;
    }
    // A one-line question (a page's) takes the rows apart with spaces or slashes.
    std::string picture;
    if (text->find('\n') == std::string::npos) {
        bool apart = false;
        for (const char c : *text) {
            if (c == ' ' || c == '/') {
                // A separator only marks a pending break, written when the next character arrives.
                // Runs thus make one break, and leading or trailing ones make none: "/ab/ cd/"
                // becomes "ab", newline, "cd".
                apart = !picture.empty();
            } else {
                if (apart) picture += '\n';
                apart = false;
                picture += c;
            }
        }
    } else {
        picture = *text;
    }
    const PictureParseResult parsed = LevelPicture::Parse(picture);
    if (!parsed) {
        session.status = "not pasted: " + parsed.error;
        return false;
    }
    // Replace refuses a picture equal to the drawing, which then needs only a new status line.
    if (session.draft.Replace(*parsed.level)) {
        session.status = "pasted a picture";
        return true;
    }
    session.status = "the picture is the drawing already";
    return false;
}

}  // namespace railslide
