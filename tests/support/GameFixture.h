#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameScene.h"
#include "content/GameServices.h"
#include "flow/GameController.h"
#include "flow/SceneNames.h"
#include "flow/SettingsKeys.h"
#include "flow/UIController.h"
#include "grid/LevelsDatabase.h"
#include "platform/HeadlessRuntime.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SettingsStore.h"
#include "player/PlayerController.h"
#include "playfield/CellBehaviour.h"
#include "playfield/LevelController.h"
#include "support/LevelPicture.h"

namespace railslide::testing {

// The real Game scene on a headless runtime, playing levels drawn as pictures. The pictures
// become the levels database, so the game controller loads them as it loads shipped levels.
class GameFixture : public ::testing::Test {
public:
    using Picture = std::initializer_list<std::string_view>;

protected:

    platform::LogCapture log;
    platform::RecordingAudio audio;
    std::unique_ptr<LevelsDatabase> database = std::make_unique<LevelsDatabase>();
    content::GameServices services{{.levels = database.get(), .audio = &audio}};
    platform::SettingsStore& settings = services.Settings();
    std::unique_ptr<platform::HeadlessRuntime> rt;

    static constexpr float FrameSeconds = platform::HeadlessRuntime::FrameSeconds;

    ~GameFixture() override { rt.reset(); }

    // Appends a level to the database; returns its number.
    int AddLevel(Level level) {
        const int number = database->LevelsAmount() + 1;
        database->Add(LevelDBItem(number, std::make_unique<Level>(std::move(level))));
        return number;
    }
    int AddLevel(Picture picture) { return AddLevel(LevelFromPicture(picture)); }

    // Builds the Game scene and runs its first frame, in which the current level loads.
    void StartGame(std::uint64_t seed = 7) {
        rt.reset();
        services.Seed(seed);
        rt = std::make_unique<platform::HeadlessRuntime>();
        content::RegisterGameScene(rt->scenes);
        rt->scenes.LoadNow(SceneNames::Game);
        rt->Step();
    }
    // Forgets the game, its levels and the progress, for a fresh start.
    void Restart() {
        rt.reset();
        settings.SetInt(SettingsKeys::CurrentLevel, 1);
        settings.SetInt(SettingsKeys::LastLevel, 1);
        database = std::make_unique<LevelsDatabase>();
        database->Init();
    }
    void Play(Picture picture, std::uint64_t seed = 7) {
        AddLevel(picture);
        StartGame(seed);
    }

    LevelController& Playfield() const { return *LevelController::instance.Get(); }
    PlayerController& Cart() const { return *PlayerController::instance.Get(); }
    UIController& Ui() const { return *UIController::instance.Get(); }
    CellBehaviour& CellAt(int x, int y) const { return *Playfield().CellAt(Index2(x, y)); }
    Index2 Gap() const { return CellBehaviour::EmptyCellPosition(); }

    // A drag from the middle of the screen, long enough to count.
    void Swipe(Index2 direction, float pixels = 100.0f,
               platform::HeadlessRuntime::Pointer pointer = platform::HeadlessRuntime::Pointer::Mouse) {
        const Vec2 from(270.0f, 480.0f);
        rt->Drag(from, from + Vec2(static_cast<float>(direction.x), static_cast<float>(direction.y)) * pixels, 4,
                 pointer);
    }
    // Steps until the slide in progress has ended and its cell has snapped into place.
    void Settle() {
        rt->RunUntil([this] { return Playfield().isTouchActive; }, 120);
        rt->Step(2);
    }
    void SwipeAndSettle(Index2 direction) {
        Swipe(direction);
        Settle();
    }
    // Steps until the cart has driven the entrance road.
    void WaitForCart() {
        const Vec3 end = Playfield().playerStartPath.back();
        rt->RunUntil([this, end] { return Cart().transform.Position() == end; }, 600);
    }

    // The arrangement as a picture, top row first, in the glyphs of LevelFromPicture (without
    // S and F: the entrance and exit are road like any other).
    std::vector<std::string> Arrangement() const {
        const Index2 size = Playfield().Size();
        std::vector<std::string> rows;
        for (int y = size.y - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < size.x; ++x) row += Glyph(CellAt(x, y));
            rows.push_back(row);
        }
        return rows;
    }
    static char Glyph(const CellBehaviour& cell) {
        const bool gold = cell.HasGoldBar();
        const bool mine = cell.IsMine();
        switch (cell.Type()) {
            case CellType::Empty: return mine ? '@' : '.';
            case CellType::Movable: return gold ? 'g' : mine ? 'm' : 'o';
            case CellType::Rails: return gold ? 'G' : mine ? 'M' : '=';
            case CellType::Static: return '#';
        }
        return '?';
    }
    static std::vector<std::string> Rows(Picture picture) { return {picture.begin(), picture.end()}; }
};

}  // namespace railslide::testing
