#include "flow/ProgressCode.h"

#include <gtest/gtest.h>

#include "flow/SettingsKeys.h"
#include "platform/storage/SettingsStore.h"

namespace railslide {
namespace {

namespace keys = SettingsKeys;

ProgressRecord WholeGame() {
    ProgressRecord record;
    record.lastLevel = 23;
    record.currentLevel = 21;
    for (int level = 1; level <= 22; ++level) record.bestSwipes[level] = 3 + level % 7;
    record.bestSwipes[40] = 12;  // a gap, as a development button leaves
    record.character = "Cart2";
    record.environment = "Env_1";
    return record;
}

void ExpectSame(const ProgressRecord& a, const ProgressRecord& b) {
    EXPECT_EQ(a.lastLevel, b.lastLevel);
    EXPECT_EQ(a.currentLevel, b.currentLevel);
    EXPECT_EQ(a.bestSwipes, b.bestSwipes);
    EXPECT_EQ(a.character, b.character);
    EXPECT_EQ(a.environment, b.environment);
}

TEST(ProgressCode, ReadsBackWhatItWroteAsShortLettersAndDigits) {
    for (const ProgressRecord& record : {ProgressRecord{}, WholeGame()}) {
        const std::string code = ProgressCode::Encode(record);
        EXPECT_LT(code.size(), 80u) << code;
        for (const char c : code) EXPECT_TRUE(std::isdigit(c) || std::isupper(c)) << code;
        std::string error;
        const auto back = ProgressCode::Decode(code, error);
        ASSERT_TRUE(back) << error;
        ExpectSame(*back, record);
    }
    // As a person types it again: small letters, spaces and hyphens, O for 0 and l for 1.
    std::string typed;
    const std::string code = ProgressCode::Encode(WholeGame());
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (i > 0 && i % 5 == 0) typed += i % 10 == 0 ? ' ' : '-';
        const char c = code[i];
        typed += c == '0' ? 'O' : c == '1' ? 'l' : static_cast<char>(std::tolower(c));
    }
    std::string error;
    const auto back = ProgressCode::Decode(typed, error);
    ASSERT_TRUE(back) << error;
    ExpectSame(*back, WholeGame());
}

TEST(ProgressCode, EveryChangedMissingOrExtraLetterIsRefused) {
    const std::string code = ProgressCode::Encode(WholeGame());
    std::string error;
    for (std::size_t i = 0; i < code.size(); ++i) {
        for (const char other : {'0', '7', 'M', 'Z'}) {
            if (other == code[i]) continue;
            std::string changed = code;
            changed[i] = other;
            EXPECT_FALSE(ProgressCode::Decode(changed, error)) << "letter " << i << " as " << other;
        }
        EXPECT_FALSE(ProgressCode::Decode(code.substr(0, i) + code.substr(i + 1), error)) << "letter " << i << " gone";
    }
    EXPECT_FALSE(ProgressCode::Decode(code + "0", error));
    EXPECT_EQ(error, "The code is damaged: a letter is wrong or missing");

    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"", "There is no progress code to read"},
        {"  - ", "There is no progress code to read"},
        {"HELLO", "That is not a progress code of this game"},
        {"MW0G2080000EXBZ0A4!", "That is not a progress code: only letters and digits"},
        {"MW0G", "The code is damaged: a letter is wrong or missing"},
        {std::string(ProgressCode::MaxLength + 1, '0'), "That is far too long for a progress code"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ProgressCode::Decode(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text.substr(0, 40);
    }
}

TEST(ProgressCode, MergingNeverTakesProgressAwayAndSaysWhatItAdded) {
    platform::SettingsStore store;
    keys::Register(store);
    store.SetInt(keys::LastLevel, 10);
    store.SetInt(keys::CurrentLevel, 10);
    keys::RecordSwipes(store, 3, 2);
    keys::RecordSwipes(store, 4, 9);

    ProgressRecord behind;
    behind.lastLevel = 5;
    behind.currentLevel = 2;
    behind.bestSwipes = {{3, 6}};
    const auto nothing = ProgressCode::Merge(store, behind, nullptr);
    EXPECT_FALSE(nothing.addedAnything);
    EXPECT_EQ(nothing.summary, "The code adds nothing new");
    EXPECT_EQ(store.GetInt(keys::LastLevel), 10);
    EXPECT_EQ(store.GetInt(keys::CurrentLevel), 10) << "the level to play next stays with the further progress";
    EXPECT_EQ(keys::ReadBestSwipes(store, 3), 2);

    ProgressRecord ahead;
    ahead.lastLevel = 14;
    ahead.currentLevel = 13;
    ahead.bestSwipes = {{3, 5}, {4, 4}, {12, 7}};
    ahead.character = "Cart1";
    const auto added = ProgressCode::Merge(store, ahead, nullptr);
    EXPECT_TRUE(added.addedAnything);
    EXPECT_EQ(added.summary, "Added levels up to 14, 2 best counts and the skins");
    EXPECT_EQ(store.GetInt(keys::LastLevel), 14);
    EXPECT_EQ(store.GetInt(keys::CurrentLevel), 13);
    EXPECT_EQ(keys::ReadBestSwipes(store, 3), 2);
    EXPECT_EQ(keys::ReadBestSwipes(store, 4), 4);
    EXPECT_EQ(keys::ReadBestSwipes(store, 12), 7);
    ExpectSame(ProgressCode::Take(store), [&] {
        ProgressRecord now = ahead;
        now.bestSwipes[3] = 2;
        return now;
    }());
}

}  // namespace
}  // namespace railslide
