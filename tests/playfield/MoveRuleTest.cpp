/*
 * Plays the same random swipes through three implementations of the move and demands the same
 * board from each. Rulebook::Slide on a RoadGrid is the reference, PlaySwipe moves the cells of
 * the running game, and LevelSolver::Replay repeats the accepted moves from the starting grid.
 * After every accepted swipe the gap, the tile types and the extras are compared cell by cell. The
 * generator has a fixed seed, so a failing board comes back on the next run.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "grid/LevelPicture.h"
#include "grid/LevelSolver.h"
#include "grid/RoadSearch.h"
#include "grid/Rulebook.h"
#include "playfield/CellBehaviour.h"
#include "support/GameFixture.h"

using namespace railslide;
using namespace railslide::testing;

namespace {

struct MoveRule : GameFixture {};

// A random arrangement the game can play: one gap, gold on road, none or two mines.
Level RandomBoard(std::mt19937& random) {
    // Gives 0 to n - 1, so the sides below come out as 3 to 6 cells.
    const auto roll = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int width = 3 + roll(4);
    const int height = 3 + roll(4);
    const int cells = width * height;
    const int gap = roll(cells);
    const bool mines = roll(2) == 0;
    int firstMine = roll(cells);
    int secondMine = roll(cells);
    std::string picture;
    for (int i = 0; i < cells; ++i) {
        const int r = roll(100);
        // The thresholds are cumulative: 40 in 100 cells are '=', 8 are 'G', 10 are '#' and the
        // other 42 are 'o'.
        char c = r < 40 ? '=' : r < 48 ? 'G' : r < 58 ? '#' : 'o';
        // Two equal rolls leave the board without mines. A mine that falls on the gap is dropped,
        // which leaves a single one, and such a board is for the caller to sort out.
        if (mines && (i == firstMine || i == secondMine) && firstMine != secondMine && i != gap) {
            c = c == '=' || c == 'G' ? 'M' : 'm';
        }
        picture += i == gap ? '.' : c;
        if (i % width == width - 1) picture += '\n';
    }
    PictureParseResult parsed = LevelPicture::Parse(picture);
    EXPECT_TRUE(parsed) << parsed.error;
    Level level = std::move(*parsed.level);
    // The picture has no entrance or exit letters, so both are set here: the entrance in the
    // bottom row, the exit in the top one.
    level.start = Index2(roll(width), 0);
    level.finish = Index2(roll(width), height - 1);
    return level;
}

}  // namespace

// The cells the player sees move exactly as the rulebook moves the tiles, on boards of every
// kind: refused swipes, marks, fixed tiles and the tunnel's ends included; and so does the
// solver's packed move.
TEST_F(MoveRule, TheGamesMoveIsTheRulebooksSlideOnRandomBoards) {
    std::mt19937 random(23);
    int slid = 0;
    int refused = 0;
    for (int board = 0; board < 16; ++board) {
        const Level level = RandomBoard(random);
        if (!Rulebook::IsPlayable(level)) {
            // Takes the count back so that 16 playable boards are tested; the generator has moved
            // on, so the next try draws another board.
            --board;
            continue;
        }
        SCOPED_TRACE(::testing::Message() << "board " << board << "\n"
                                          << ::testing::PrintToString(LevelPicture::Draw(level, level.itemsShuffled)));
        Restart();
        AddLevel(level);
        StartGame();
        Settle();
        RoadGrid rulebook = RoadGrid::FromLevel(level);
        // Copied before the first slide, because Replay starts from the untouched grid each time.
        const RoadGrid start = rulebook;
        std::vector<Index2> made;
        for (int swipe = 0; swipe < 40 && !Playfield().LevelCompleteStarted(); ++swipe) {
            static constexpr Index2 Ways[] = {Index2::left, Index2::right, Index2::up, Index2::down};
            const Index2 way = Ways[random() % 4];
            // Slide changes the grid as well as answering, so it runs exactly once per swipe.
            const bool expected = Rulebook::Slide(rulebook, way);
            ASSERT_EQ(Playfield().PlaySwipe(way), expected) << "swipe " << swipe;
            (expected ? slid : refused) += 1;
            // A refused swipe stays out of the list given to Replay, and there is no movement to
            // wait for.
            if (!expected) continue;
            made.push_back(way);
            Settle();

            // The solver's packed move agrees too.
            const std::optional<RoadGrid> packed = LevelSolver::Replay(start, made);
            ASSERT_TRUE(packed) << "swipe " << swipe;
            ASSERT_EQ(packed->gap, rulebook.gap) << "swipe " << swipe;
            for (int x = 0; x < level.size.x; ++x) {
                for (int y = 0; y < level.size.y; ++y) {
                    ASSERT_EQ(packed->types[x][y], rulebook.types[x][y]) << Index2(x, y).ToString();
                    ASSERT_EQ(packed->extras[x][y], rulebook.extras[x][y]) << Index2(x, y).ToString();
                }
            }

            RoadGrid played;
            Playfield().FillBoard(played);
            ASSERT_EQ(played.gap, rulebook.gap) << "swipe " << swipe;
            for (int x = 0; x < level.size.x; ++x) {
                for (int y = 0; y < level.size.y; ++y) {
                    ASSERT_EQ(played.types[x][y], rulebook.types[x][y]) << Index2(x, y).ToString();
                    ASSERT_EQ(played.extras[x][y], rulebook.extras[x][y]) << Index2(x, y).ToString();
                    ASSERT_EQ(CellAt(x, y).IndexPosition(), Index2(x, y)) << "the cell stands where the grid has it";
                }
            }
        }
    }
    // These floors keep the test from passing on boards that hardly exercise one of the two
    // outcomes.
    EXPECT_GT(slid, 100);
    EXPECT_GT(refused, 50);
}
