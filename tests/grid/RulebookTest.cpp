/*
 * Pins down which levels are playable, which tiles may slide and what a slide does to the grid.
 * Levels start as text pictures; the refusal test spoils the level's raw columns, while the slide
 * tests turn the picture into a RoadGrid and swipe it. Columns are indexed by x first and y counts
 * up from the bottom row, so ints[3] in column 0 is the top left cell of a picture four rows high.
 * Tile codes and marks are kept apart: a tile can slide while a mine's mark follows the gap.
 */
#include "grid/Rulebook.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "grid/RoadSearch.h"
#include "support/LevelPicture.h"

namespace railslide {
namespace {

using testing::LevelFromPicture;

TEST(Rulebook, SaysWhyALevelCannotBePlayed) {
    // In this level the gap is at (2, 0), gold at (0, 2), the entrance at (1, 0) and the exit at
    // (1, 3). It has five plain tiles, which is the count quoted when one of them is turned into
    // road.
    const auto picture = [] { return LevelFromPicture({"oFo", "G=o", "==o", "oS."}); };
    // Several cases break more than one rule, and the expected text then fixes which is reported
    // first. A width of 17 also disagrees with the three columns, but the size is named; filling
    // the gap also changes the number of plain tiles, but the gap is named.
    const struct {
        const char* name;
        std::function<void(Level&)> spoil;
        std::string why;  // empty: playable
    } cases[] = {
        {"as drawn", [](Level&) {}, ""},
        {"no cells", [](Level& l) { l = Level(); }, "its size (0, 0) is outside 1 to 16"},
        {"too wide", [](Level& l) { l.size.x = 17; }, "its size (17, 4) is outside 1 to 16"},
        {"a column short", [](Level& l) { l.items.pop_back(); }, "items must hold 3 columns"},
        {"a cell short", [](Level& l) { l.itemsShuffled[1].ints.pop_back(); }, "itemsShuffled column 1 must hold 4 cells"},
        {"marks short", [](Level& l) { l.extraProps[2].ints.push_back(0); }, "extraProps column 2 must hold 4 cells"},
        {"unknown tile", [](Level& l) { l.itemsShuffled[0].ints[3] = 4; }, "unknown code 4 in itemsShuffled at (0, 3)"},
        {"unknown mark", [](Level& l) { l.extraProps[2].ints[1] = -1; }, "unknown code -1 in extraProps at (2, 1)"},
        {"no gap to start from", [](Level& l) { l.itemsShuffled[2].ints[0] = 1; }, "it needs exactly one gap, found 0"},
        {"two gaps to start from", [](Level& l) { l.itemsShuffled[0].ints[0] = 0; }, "it needs exactly one gap, found 2"},
        {"two gaps when solved", [](Level& l) { l.items[0].ints[0] = 0; }, "its solved layout needs exactly one gap, found 2"},
        {"a plain tile turned to road", [](Level& l) { l.itemsShuffled[2].ints[1] = 2; },
         "its starting layout has 4 plain tiles, its solved layout 5"},
        {"a fixed tile moved",
         [](Level& l) {
             // One plain tile becomes fixed in each layout, at (0, 0) in the solved one and at (2,
             // 1) in the starting one. The tile counts still agree, so only the comparison cell by
             // cell can find the difference.
             l.items[0].ints[0] = 3;
             l.itemsShuffled[2].ints[1] = 3;
         },
         "the tile at (0, 0) never moves but differs between its layouts"},
        {"gold that moved", [](Level& l) { std::swap(l.itemsShuffled[0].ints[2], l.itemsShuffled[2].ints[2]); },
         "the tile at (0, 2) never moves but differs between its layouts"},
        {"one mine", [](Level& l) { l.extraProps[1].ints[1] = 2; }, "it needs no mines or two, found 1"},
        {"three mines", [](Level& l) { l.extraProps[1].ints[1] = l.extraProps[0].ints[1] = l.extraProps[2].ints[0] = 2; },
         "it needs no mines or two, found 3"},
        {"two mines, one under the gap", [](Level& l) { l.extraProps[1].ints[1] = l.extraProps[2].ints[0] = 2; }, ""},
        {"gold on a plain tile", [](Level& l) { l.extraProps[2].ints[3] = 1; }, "gold without road at (2, 3)"},
        {"gold under the gap", [](Level& l) { l.extraProps[2].ints[0] = 1; }, "gold without road at (2, 0)"},
        {"entrance off the grid", [](Level& l) { l.start = Index2(1, -1); }, "its entrance (1, -1) is off the grid"},
        {"exit off the grid", [](Level& l) { l.finish = Index2(3, 3); }, "its exit (3, 3) is off the grid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case spoils its own fresh copy, so damage from one cannot leak into the next.
        Level level = picture();
        c.spoil(level);
        EXPECT_EQ(Rulebook::Refusal(level), c.why);
        EXPECT_EQ(Rulebook::IsPlayable(level), c.why.empty());
    }
}

TEST(Rulebook, OnlyPlainAndRoadTilesWithoutAMarkSlide) {
    for (const CellType type : {CellType::Empty, CellType::Movable, CellType::Rails, CellType::Static}) {
        for (const ExtraProperty mark : {ExtraProperty::Normal, ExtraProperty::Gold, ExtraProperty::Mine}) {
            // Of the twelve pairs of tile and mark only two may slide: a plain tile and a road
            // tile, both without a mark. The overload that takes raw codes must agree for each
            // pair.
            const bool slides = (type == CellType::Movable || type == CellType::Rails) && mark == ExtraProperty::Normal;
            EXPECT_EQ(Rulebook::MaySlide(type, mark), slides) << static_cast<int>(type) << " " << static_cast<int>(mark);
            EXPECT_EQ(Rulebook::MaySlide(static_cast<std::int32_t>(type), static_cast<std::int32_t>(mark)), slides);
        }
    }
    // Unknown codes never slide, even when the other half of the pair would allow it.
    EXPECT_FALSE(Rulebook::MaySlide(4, 0));
    EXPECT_FALSE(Rulebook::MaySlide(1, 3));
}

// The tile comes from the cell at gap minus direction: with the gap at (1, 1), a swipe right (1,
// 0) pulls in the tile from (0, 1).
TEST(Rulebook, ASlideMovesTheTileOppositeTheSwipeIntoTheGap) {
    const struct {
        Index2 direction;
        Index2 from;
    } cases[] = {
        {Index2::right, {0, 1}},
        {Index2::left, {2, 1}},
        {Index2::up, {1, 0}},
        {Index2::down, {1, 2}},
    };
    for (const auto& c : cases) {
        RoadGrid grid = RoadGrid::FromLevel(LevelFromPicture({"o=o", "=.o", "o=o"}));
        // The tile has to be read before the slide, which empties this cell.
        const CellType tile = grid.TypeAt(c.from);
        ASSERT_TRUE(Rulebook::Slide(grid, c.direction));
        EXPECT_EQ(grid.TypeAt(Index2(1, 1)), tile);
        EXPECT_EQ(grid.TypeAt(c.from), CellType::Empty);
        // The stored gap position must move together with the tiles, since the next slide depends
        // on it.
        EXPECT_EQ(grid.gap, c.from);
    }

    // Fixed tiles, gold, mines and the grid's edge stop a swipe, as does anything but the four
    // directions.
    RoadGrid boxed = RoadGrid::FromLevel(LevelFromPicture({"oGo", "#.M", "o#="}));
    const RoadGrid before = boxed;
    // The diagonal (1, 1) would pull from (0, 0), where a plain tile stands, so only the rule
    // about directions can refuse it. The zero direction would point the gap at itself.
    for (const Index2 direction : {Index2::right, Index2::left, Index2::up, Index2::down, Index2(1, 1), Index2::zero}) {
        EXPECT_FALSE(Rulebook::Slide(boxed, direction)) << direction.ToString();
    }
    EXPECT_EQ(boxed.types, before.types);
    // With the gap in the corner (0, 0), a swipe right would need a tile from x = -1 and a swipe
    // up one from y = -1.
    RoadGrid edge = RoadGrid::FromLevel(LevelFromPicture({"o=", ".="}));
    EXPECT_FALSE(Rulebook::Slide(edge, Index2::right));
    EXPECT_FALSE(Rulebook::Slide(edge, Index2::up));
}

TEST(Rulebook, TheGapCarriesItsMarkButTheTunnelStaysWhereTheMinesStood) {
    // The @ is a mine under the gap at (2, 1), paired with the one at (0, 1). Swiping right moves
    // the road tile from (1, 1) onto that cell, and the mine's mark goes back to (1, 1) with the
    // gap.
    RoadGrid grid = RoadGrid::FromLevel(LevelFromPicture({"Foo", "M=@", "ooS"}));
    ASSERT_TRUE(grid.hasMines);
    ASSERT_TRUE(Rulebook::Slide(grid, Index2::right));
    EXPECT_EQ(grid.extras[1][1], ExtraProperty::Mine) << "the mark went with the gap";
    EXPECT_EQ(grid.extras[2][1], ExtraProperty::Normal) << "the road tile that slid in carries nothing";
    // The tunnel's ends are kept apart from the marks, so after this slide the second end is still
    // (2, 1) although the mark is now at (1, 1).
    EXPECT_EQ(grid.firstMine, Index2(0, 1));
    EXPECT_EQ(grid.secondMine, Index2(2, 1));
}

// A grid can be built from a level with one or three mines, which the rules refuse to play, but it
// then has no tunnel.
TEST(Rulebook, OnlyAPairOfMinesMakesATunnel) {
    EXPECT_FALSE(RoadGrid::FromLevel(LevelFromPicture({"oMo", "o=o", ".So"})).hasMines);
    EXPECT_TRUE(RoadGrid::FromLevel(LevelFromPicture({"oMo", "o=o", ".Mo"})).hasMines);
    EXPECT_FALSE(RoadGrid::FromLevel(LevelFromPicture({"oMo", "oMo", ".Mo"})).hasMines);
}

}  // namespace
}  // namespace railslide
