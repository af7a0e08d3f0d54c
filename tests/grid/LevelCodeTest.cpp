/*
 * Sends levels through text codes and back, by direct calls to LevelCode and by running the
 * command line tool, and checks that what comes back equals what went in. Drawn and CodeOf build
 * the inputs: two pictures become a level, and the level becomes a code. The last test starts from
 * one good code, damages it in different ways and adds levels that cannot sensibly be played,
 * expecting the library and the tool to give the same reason. Files the tool writes go into a
 * temporary folder.
 */
#include "grid/LevelCode.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "grid/CellType.h"
#include "grid/ExtraProperty.h"
#include "grid/LevelFile.h"
#include "grid/LevelsDatabase.h"
#include "grid/Rulebook.h"
#include "support/LevelPicture.h"
#include "support/LevelsToolRun.h"
#include "support/TempFolder.h"

using railslide::Index2;
using railslide::Level;
using railslide::LevelCode;
using railslide::LevelCodeResult;
using railslide::LevelFile;
using railslide::testing::LevelFromPicture;
using railslide::testing::RunTool;
using railslide::testing::TempFolder;

namespace {

namespace fs = std::filesystem;

// A level drawn solved and then as it starts, its ends where the road has them.
Level Drawn(std::initializer_list<std::string_view> solved, std::initializer_list<std::string_view> start) {
    Level level = LevelFromPicture(solved);
    // Only the tile layout comes from the second picture. Its gold and mines are dropped, so the
    // marks stay where the solved picture has them.
    level.itemsShuffled = LevelFromPicture(start).items;
    level.CheckLevel();
    return level;
}

// The letter after `c` in the codes' alphabet: the number one more.
char NextLetter(char c) {
    const std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    // Letters count from zero in this order, so 'Z' (25) gives 'a' (26).
    return alphabet[alphabet.find(c) + 1];
}

std::string CodeOf(const Level& level) {
    std::string why;
    const std::optional<std::string> code = LevelCode::Encode(level, &why);
    // EXPECT, because ASSERT cannot be used in a function that returns a value. On failure the
    // caller gets an empty code and fails on that in turn.
    EXPECT_TRUE(code) << why;
    return code.value_or("");
}

TEST(LevelCode, EveryShippedLevelTravelsWholeThroughLinkAndNewLink) {
    const TempFolder folder;
    const auto loaded = railslide::LevelsDatabase::Load(fs::path(RAILSLIDE_ASSETS_DIR) / "levels" / "database.json");
    ASSERT_TRUE(loaded) << loaded.error;
    int tallest = 0;
    for (const auto& item : loaded.database->Levels()) {
        SCOPED_TRACE("level " + std::to_string(item.Number()));
        const Level& stored = *item.level;
        const fs::path file = folder.Write("stored.json", LevelFile::ToJson(stored));
        // The base already carries a fragment, which the link must replace with #level= and not
        // append to.
        const auto link = RunTool({"link", file.string(), "--base", "https://example.org/play/#old"});
        ASSERT_EQ(link.code, 0) << link.out << link.err;
        ASSERT_TRUE(link.out.starts_with("https://example.org/play/#level=")) << link.out;
        // The code lies between the first '=' and the closing newline, and the 2 takes off both.
        // With '=' at index 31 and 50 characters of output, the code is the 17 characters from 32
        // to 48.
        const std::string code = link.out.substr(link.out.find('=') + 1, link.out.size() - link.out.find('=') - 2);
        if (stored.size == Index2(6, 7)) {
            EXPECT_LE(code.size(), 64u);
            // Stays 0 if no level has this size, which the check after the loop turns into a
            // failure. Without it the length limit could go untested unnoticed.
            tallest = std::max(tallest, static_cast<int>(code.size()));
        }

        const fs::path made = folder.path / "made.json";
        // The folder outlives the loop, so made.json is still there from the level before; hence
        // --force. The link is passed without its newline.
        const auto back = RunTool({"new", "--link", link.out.substr(0, link.out.size() - 1), "--force", made.string()});
        ASSERT_EQ(back.code, 0) << back.out << back.err;
        const auto reread = LevelFile::Load(made);
        ASSERT_TRUE(reread) << reread.error;
        EXPECT_EQ(*reread.level, stored);
    }
    EXPECT_GT(tallest, 0) << "the pack has 6 x 7 levels";
}

TEST(LevelCode, LinkDefaultsToTheGamesAddress) {
    const TempFolder folder;
    const fs::path file = fs::path(RAILSLIDE_ASSETS_DIR) / "levels" / "level_001.json";
    const auto link = RunTool({"link", file.string()});
    ASSERT_EQ(link.code, 0) << link.err;
    EXPECT_TRUE(link.out.starts_with(std::string(RAILSLIDE_HOMEPAGE) + "#level=")) << link.out;
}

// Levels the pack does not have: the largest, a tunnel on plain tiles, a mine on the gap,
// a single column. Each comes back field for field.
TEST(LevelCode, OddButPlayableLevelsComeBackFieldForField) {
    // The picture gives 16 columns of three rows, with the gap at [15, 0]. The lines below stretch
    // each column to 16 cells, leaving 255 road tiles that all carry gold.
    Level largest = LevelFromPicture({std::string(16, 'G'), std::string(16, 'G'), std::string(15, 'G') + "."});
    largest.size = Index2(16, 16);
    for (auto& column : largest.items) column.ints.resize(16, static_cast<std::int32_t>(railslide::CellType::Rails));
    for (auto& column : largest.extraProps) column.ints.resize(16, static_cast<std::int32_t>(railslide::ExtraProperty::Gold));
    largest.itemsShuffled = largest.items;
    // Set by hand: each road cell here has at least two road neighbours, so CheckLevel would find
    // no ends to store.
    largest.start = Index2(3, 0);
    largest.finish = Index2(9, 15);
    // An empty refusal means the rules accept the level, so a failure further down is the code's
    // and not the level's.
    ASSERT_EQ(railslide::Rulebook::Refusal(largest), "");

    const Level levels[] = {
        largest,
        Drawn({"o=o#", "m=oo", "oGmo", ".=oo"}, {"o=o#", "m=o.", "oGmo", "o=oo"}),
        Drawn({"o=o", "m=o", "@=o"}, {"o=o", "m=o", "@=o"}),
        Drawn({"=o", "=o", "=."}, {"=o", "=.", "=o"}),
    };
    for (const Level& level : levels) {
        const std::string code = CodeOf(level);
        EXPECT_LE(code.size(), LevelCode::MaxCodeLength);
        // Parse and not Read, since some of these levels start in their solved layout, and Read
        // turns down a level that is won before any swipe.
        const LevelCodeResult back = LevelCode::Parse(code);
        ASSERT_TRUE(back) << back.error;
        // The code must also come back unchanged: a level has one accepted spelling.
        EXPECT_EQ(back.code, code);
        EXPECT_EQ(back.level->items, level.items);
        EXPECT_EQ(back.level->itemsShuffled, level.itemsShuffled);
        EXPECT_EQ(back.level->extraProps, level.extraProps);
        EXPECT_EQ(back.level->start, level.start);
        EXPECT_EQ(back.level->finish, level.finish);
    }
}

TEST(LevelCode, FindsTheCodeInEveryFormOfLink) {
    EXPECT_EQ(LevelCode::Find("https://example.org/play/#level=AbC-_9"), "AbC-_9");
    // The word edit in the query must not be taken for the fragment that holds the code.
    EXPECT_EQ(LevelCode::Find("https://example.org/play/?edit#edit=AbC"), "AbC");
    EXPECT_EQ(LevelCode::Find("railslide:AbC"), "AbC");
    EXPECT_EQ(LevelCode::Find("railslide://AbC"), "AbC");
    EXPECT_EQ(LevelCode::Find("  AbC\r\n"), "AbC");
    EXPECT_EQ(LevelCode::Link("https://example.org/#level=old", "AbC"), "https://example.org/#level=AbC");
}

TEST(LevelCode, RefusesEveryDamagedOrUnwinnableCodeInOneLine) {
    const Level level = Drawn({"o=o", "o=o", ".=o"}, {"o=o", "o.o", "o=="});
    const std::string code = CodeOf(level);
    // The undamaged code has to pass first, or the refusals below would prove nothing.
    ASSERT_TRUE(LevelCode::Read(code)) << LevelCode::Read(code).error;
    // Drops the four closing letters, the check, which Sealed adds anew. Sealing an altered body
    // gets it past the check, so the rule behind it is the one that refuses.
    const std::string letters = code.substr(0, code.size() - 4);
    std::string wrongCheck = code;
    // Picks a letter that differs from the present one whatever that is, so the code is sure to
    // change.
    wrongCheck.back() = wrongCheck.back() == 'A' ? 'B' : 'A';
    std::string mistyped = code;
    mistyped[1] = mistyped[1] == 'x' ? 'y' : 'x';
    // Gold on the entrance: the road search ends there without counting it.
    const Level unwinnable = Drawn({"o=o", "o=o", ".Go"}, {"o=o", ".=o", "oGo"});
    // Both pictures are the same, so the road is already whole when play begins.
    const Level wonAtStart = Drawn({"o=o", "o=o", ".=o"}, {"o=o", "o=o", ".=o"});

    // The error is only a fragment to look for, as the full wording may hold more around it.
    const struct {
        const char* name;
        std::string text;
        std::string error;
    } cases[] = {
        {"truncated", code.substr(0, code.size() - 3), "damaged"},
        {"padded", code + "==", "not a level code"},
        {"padded with letters", code + "AA", "damaged"},
        {"re-encoded with a leading zero", LevelCode::Sealed("A" + letters), "not written the way the game writes it"},
        {"re-encoded in another alphabet", "https://x/#level=" + code + "+/", "not a level code"},
        {"oversized", std::string(1 << 20, 'A'), "far too long"},
        {"wrong check", wrongCheck, "damaged"},
        {"mistyped", mistyped, "damaged"},
        {"empty", "https://x/#level=", "no level code"},
        {"from another version", LevelCode::Sealed(letters.substr(0, letters.size() - 1) + NextLetter(letters.back())),
         "another version"},
        {"unwinnable", CodeOf(unwinnable), "cannot be won: gold on the entrance"},
        {"won at the start", CodeOf(wonAtStart), "won before any swipe"},
    };
    const TempFolder folder;
    const fs::path out = folder.path / "out.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelCodeResult read = LevelCode::Read(c.text);
        ASSERT_FALSE(read);
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
        EXPECT_EQ(read.error.find('\n'), std::string::npos);
        if (c.text.size() > 100'000) continue;  // more than one word of a command line takes
        const auto tool = RunTool({"new", "--link", c.text, out.string()});
        // The tool must repeat the library's reason word for word after its own prefix, and leave
        // no output file behind. One out.json serves all cases because none may create it.
        EXPECT_EQ(tool.code, 2);
        EXPECT_EQ(tool.err, "railslide-levels new: " + read.error + "\n");
        EXPECT_FALSE(fs::exists(out));
    }
}

}  // namespace
