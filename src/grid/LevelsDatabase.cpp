/*
 * Keeps the play-order list of levels and answers lookups through one shared pointer, which stays
 * null until Init runs. Lookups clamp the number they are given, while edits reject one out of
 * range and log it. Both find entries by position, not by the number stored in them.
 */
#include "grid/LevelsDatabase.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace railslide {

LevelsDatabase* LevelsDatabase::instance = nullptr;

LevelsDatabase::~LevelsDatabase() {
    // Destroying a database that is not the current one leaves the game's pointer alone.
    if (instance == this) instance = nullptr;
}

void LevelsDatabase::Init() { instance = this; }

int LevelsDatabase::LevelsCount() { return instance ? instance->LevelsAmount() : 0; }

const Level* LevelsDatabase::GetLevel(int index) {
    if (!instance) return nullptr;
    const LevelDBItem* item = instance->GetLevelDBItem(index);
    return item ? item->level.get() : nullptr;
}

std::size_t LevelsDatabase::Position(int levelNumber) const {
    const std::int64_t last = static_cast<std::int64_t>(database.size()) - 1;
    // Widening before the subtraction keeps the lowest int from overflowing. With 5 levels, 0
    // gives position 0 and 9 gives 4. An empty list would make the upper bound -1, so callers
    // check for that first.
    return static_cast<std::size_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(levelNumber) - 1, 0, last));
}

LevelDBItem* LevelsDatabase::GetLevelDBItem(int levelNumber) {
    if (database.empty()) return nullptr;
    return &database[Position(levelNumber)];
}

void LevelsDatabase::Add(LevelDBItem item) {
    const std::int64_t number = item.Number();
    if (number < 1 || number > LevelsAmount() + 1) {
        platform::Log::Error("Level number is incorrect");
        return;
    }
    // Insertion can move the entries in memory, so pointers from GetLevelDBItem do not outlast it.
    database.insert(database.begin() + (number - 1), std::move(item));
}

bool LevelsDatabase::MoveUp(int levelNumber) {
    if (levelNumber < 1 || levelNumber > LevelsAmount()) {
        platform::Log::Error("Level number is incorrect");
        return false;
    }
    if (levelNumber == 1) return false;
    const std::size_t position = static_cast<std::size_t>(levelNumber - 1);
    std::swap(database[position - 1], database[position]);
    // The swap carries the stored numbers along, so both are rewritten: moving level 3 up leaves
    // positions 1 and 2 numbered 2 and 3.
    database[position - 1].SetNumber(levelNumber - 1);
    database[position].SetNumber(levelNumber);
    return true;
}

bool LevelsDatabase::MoveDown(int levelNumber) {
    if (levelNumber < 1 || levelNumber > LevelsAmount()) {
        platform::Log::Error("Level number is incorrect");
        return false;
    }
    if (levelNumber == LevelsAmount()) return false;
    const std::size_t position = static_cast<std::size_t>(levelNumber - 1);
    std::swap(database[position], database[position + 1]);
    database[position + 1].SetNumber(levelNumber + 1);
    database[position].SetNumber(levelNumber);
    return true;
}

void LevelsDatabase::RemoveLevel(int levelNumber) {
    if (levelNumber < 1 || levelNumber > LevelsAmount()) {
        platform::Log::Error("Level number is incorrect");
        return;
    }
    // Erasing also destroys the level the entry owns, ending any pointer GetLevel gave for it.
    database.erase(database.begin() + (levelNumber - 1));
}

}  // namespace railslide
