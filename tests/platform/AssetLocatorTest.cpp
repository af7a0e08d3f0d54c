/*
 * Checks how the asset folder is chosen from five candidate places, and how file paths are built
 * once a folder is set. The fixture makes a real folder for each place, and each case takes places
 * away from a full set before calling Resolve. A success carries both the folder and the source it
 * came from, while a failure returns nothing and fills the error text. The last test leaves
 * resolving aside and works on the folder shared through Set, Current and Path.
 */
#include "platform/storage/AssetLocator.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace railslide::platform {
namespace {

namespace fs = std::filesystem;
using Source = AssetLocator::Source;

class AssetLocatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // "program/assets" creates the program folder as well. All() offers "program" itself, and
        // Resolve is expected to answer with the "assets" folder inside it.
        for (const char* name : {"option", "environment", "program/assets", "installed", "source"})
            fs::create_directories(folder.path / name);
    }

    // Every place offered and present; a case takes some away.
    AssetLocator::Places All() const {
        return {folder.path / "option", folder.path / "environment", folder.path / "program", folder.path / "installed",
                folder.path / "source"};
    }

    railslide::testing::TempFolder folder;
};

TEST_F(AssetLocatorTest, TakesTheFirstPlaceOfTheRule) {
    struct Case {
        const char* name;
        void (*change)(AssetLocator::Places&);
        Source source;
        const char* folder;
    };
    const Case cases[] = {
        {"everything offered", [](AssetLocator::Places&) {}, Source::Option, "option"},
        {"no option", [](AssetLocator::Places& p) { p.option.clear(); }, Source::Environment, "environment"},
        {"no option, no variable",
         [](AssetLocator::Places& p) {
             p.option.clear();
             p.environment.clear();
         },
         Source::BesideProgram, "program/assets"},
        {"nothing beside the program",
         [](AssetLocator::Places& p) {
             p.option.clear();
             p.environment.clear();
             // The path is not empty but has no assets folder below it. Unlike a bad option or
             // variable, that is passed over without an error.
             p.programFolder = p.programFolder / "elsewhere";
         },
         Source::Installed, "installed"},
        {"not installed either",
         [](AssetLocator::Places& p) {
             p.option.clear();
             p.environment.clear();
             p.programFolder.clear();
             p.installed = p.installed / "missing";
         },
         Source::SourceTree, "source"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssetLocator::Places places = All();
        // The change works on a fresh copy from All(), so no case inherits what another one
        // removed.
        c.change(places);
        std::string error;
        const auto root = AssetLocator::Resolve(places, error);
        ASSERT_TRUE(root) << error;
        EXPECT_EQ(root->source, c.source);
        EXPECT_EQ(root->folder, folder.path / c.folder);
    }
}

TEST_F(AssetLocatorTest, AFolderThePlayerNamesIsTakenOrRefusedNeverPassedOver) {
    AssetLocator::Places places = All();
    places.option = folder.path / "typo";
    std::string error;
    EXPECT_FALSE(AssetLocator::Resolve(places, error));
    EXPECT_EQ(error, "--assets names " + (folder.path / "typo").string() + ", which is not a folder");

    places.option.clear();
    // This path exists but is a file, so a mere existence check would wrongly accept it.
    places.environment = folder.Write("file.txt", "not a folder");
    EXPECT_FALSE(AssetLocator::Resolve(places, error));
    EXPECT_EQ(error, "RAILSLIDE_ASSETS names " + places.environment.string() + ", which is not a folder");
}

TEST_F(AssetLocatorTest, NothingFoundSaysHowToNameAFolder) {
    const AssetLocator::Places places{{}, {}, folder.path / "nowhere", folder.path / "nowhere", {}};
    std::string error;
    EXPECT_FALSE(AssetLocator::Resolve(places, error));
    EXPECT_NE(error.find("--assets DIR"), std::string::npos) << error;
}

TEST_F(AssetLocatorTest, FilesComeFromTheFolderSet) {
    // The folder set is shared through static calls, so the previous root is put back for tests
    // that run later in the same process.
    const AssetLocator::Root before = AssetLocator::Current();
    AssetLocator::Set({folder.path / "option", Source::Option});
    EXPECT_EQ(AssetLocator::Path("levels/database.json"), folder.path / "option" / "levels" / "database.json");
    AssetLocator::Set(before);
}

}  // namespace
}  // namespace railslide::platform
