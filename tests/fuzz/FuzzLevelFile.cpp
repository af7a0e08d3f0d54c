// A level file as the game and the tools read it; what is accepted must write and read back
// unchanged, and the validator and the shuffle must hold on it.
#include <algorithm>
#include <cstdint>

#include "FuzzSupport.h"
#include "grid/CellType.h"
#include "grid/ExtraProperty.h"
#include "grid/LevelFile.h"
#include "grid/RoadSearch.h"
#include "platform/core/Random.h"

using namespace railslide;

namespace {

// Lists the codes column by column, so {1, 2} and {3, 4} become 1, 2, 3, 4. Callers sort the
// result, which drops the positions and keeps how often each code occurs.
std::vector<std::int32_t> Codes(const std::vector<Level::IntArray>& columns) {
    std::vector<std::int32_t> codes;
    for (const Level::IntArray& column : columns) codes.insert(codes.end(), column.ints.begin(), column.ints.end());
    return codes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzz::QuietLog();
    const LevelLoadResult read = LevelFile::Parse(fuzz::Text(data, size), "fuzz.json");
    if (!read) {
        fuzz::ExpectOneLine(read.error);
        fuzz::Expect(read.error.starts_with("fuzz.json: "), "a refusal names the file", read.error);
        return 0;
    }
    const Level& level = *read.level;
    // The second read has its own file name, so its error cannot be mistaken for one about the
    // input.
    const LevelLoadResult again = LevelFile::Parse(LevelFile::ToJson(level), "again.json");
    fuzz::Expect(again && *again.level == level, "a level writes and reads back unchanged", again.error);

    // The check writes its verdict into the level, so it works on a copy and the level read stays
    // the reference.
    Level checked = level;
    checked.CheckLevel();
    fuzz::Expect(checked.isLevelCorrect == checked.errorString.empty(), "the verdict and its message agree");
    fuzz::Expect(checked.items == level.items && checked.itemsShuffled == level.itemsShuffled,
                 "the check leaves the layouts alone");

    // Seeding from the input's size makes the same input replay the same shuffle.
    platform::Random random(size);
    Level shuffled = level;
    if (shuffled.ShuffleItems(random)) {
        // Sorted lists are equal only if each code occurs equally often: {3, 1, 1} and {1, 3, 1}
        // both sort to 1, 1, 3, while a lost or doubled tile would differ.
        std::vector<std::int32_t> before = Codes(level.items), after = Codes(shuffled.itemsShuffled);
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        fuzz::Expect(before == after, "the shuffle only moves tiles");
        for (int x = 0; x < level.size.x; ++x) {
            for (int y = 0; y < level.size.y; ++y) {
                // Only normal cells may take another tile, so they are skipped.
                if (level.extraProps[x].ints[y] == static_cast<int>(ExtraProperty::Normal)) continue;
                fuzz::Expect(shuffled.itemsShuffled[x].ints[y] == level.items[x].ints[y],
                             "gold and mine cells stay where they are");
            }
        }
        const LevelLoadResult written = LevelFile::Parse(LevelFile::ToJson(shuffled), "shuffled.json");
        fuzz::Expect(static_cast<bool>(written), "a shuffled level still reads", written.error);
    }

    RoadSearch search;
    const RoadGrid grid = RoadGrid::FromLevel(level);
    // The answer is not checked; the search only has to come to an end on whatever grid was
    // accepted.
    search.IsComplete(grid, grid.GoldCount());
    return 0;
}
