#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "content/EditorScene.h"
#include "content/GameServices.h"
#include "content/Palette.h"
#include "content/SceneRegistry.h"
#include "flow/EditorController.h"
#include "flow/SceneNames.h"
#include "grid/LevelDraft.h"
#include "grid/LevelsDatabase.h"
#include "platform/HeadlessRuntime.h"
#include "platform/audio/AudioService.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/LevelPicture.h"

using namespace railslide;
using namespace railslide::platform;

namespace {

// What the scenes build, not a table beside them: every caption and icon drawn on a button of
// the Menu, Game and Editor scenes keeps 3:1 against the button's face.
TEST(SceneColours, EveryCaptionAndIconOnABuiltButtonReadsAgainstItsFace) {
    auto loaded = LevelsDatabase::Load(std::filesystem::path(RAILSLIDE_ASSETS_DIR) / "levels" / "database.json");
    ASSERT_TRUE(loaded) << loaded.error;
    RecordingAudio audio;
    content::GameServices services(content::GameServices::Setup{.levels = loaded.database.get(), .audio = &audio});
    HeadlessRuntime rt;
    content::RegisterScenes(rt.scenes, *loaded.database);
    EditorSession session(LevelDraft(railslide::testing::LevelFromPicture({"oFo", "o=o", ".So"})), "colours.json");

    int pairs = 0;
    std::ostringstream faults;
    const auto walk = [&](const std::string& scene) {
        for (int i = 0; i < rt.scenes.ObjectCount(); ++i) {
            const GameObject& object = rt.scenes.ObjectAt(i);
            const Image* face = object.GetComponent<Button>() ? object.GetComponent<Image>() : nullptr;
            if (!face) continue;
            // What a caption is read against: the face, or the plate laid on it before the caption.
            Color under = face->colour;
            for (int c = 0; c < object.transform.ChildCount(); ++c) {
                const GameObject& child = object.transform.GetChild(c).GetGameObject();
                if (!child.ActiveSelf()) continue;
                const Text* caption = child.GetComponent<Text>();
                const Image* icon = child.GetComponent<Image>();
                // Icons are the sprites drawn as signs ("IconMenu", "Lock"); a plate, a rim or a
                // second face under them is part of the button's look, not something to read.
                if (icon && !icon->sprite.starts_with("Icon") && icon->sprite != "Lock") {
                    if (icon->sprite == "Circle" || icon->sprite == "RoundedRect") under = icon->colour;
                    icon = nullptr;
                }
                if (!caption && !icon) continue;
                const Color drawn = caption ? caption->colour : icon->colour;
                ++pairs;
                const float ratio = content::ContrastRatio(under, drawn);
                if (ratio < 3.0f) {
                    faults << scene << ": " << object.name << "/" << (child.name.empty() ? "(unnamed)" : child.name)
                           << " at " << ratio << ":1\n";
                }
            }
        }
    };
    for (const char* scene : {SceneNames::Menu, SceneNames::Game}) {
        ASSERT_TRUE(rt.scenes.LoadNow(scene));
        rt.RunFor(1.0f);
        walk(scene);
    }
    content::RegisterEditorScene(rt.scenes, session);
    ASSERT_TRUE(rt.scenes.LoadNow(SceneNames::Editor));
    rt.RunFor(1.0f);
    walk(SceneNames::Editor);
    EXPECT_GT(pairs, 20) << "the walk found the scenes' buttons";
    EXPECT_EQ(faults.str(), "");
}

}  // namespace
