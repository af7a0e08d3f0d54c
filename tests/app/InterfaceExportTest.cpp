/*
 * Checks the JSON that describes the interface to a page. The fixture plays a small level inside
 * the test process, turns the described view into parsed JSON and looks elements up by name. The
 * test describes the same level twice, before and after the menu overlay is tapped away, because
 * the overlay decides which elements are listed.
 */
#include "app/InterfaceExport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "flow/FlowFixture.h"

using namespace railslide;
using namespace railslide::testing;

namespace {

struct InterfaceExport : FlowFixture {
    nlohmann::json Describe(float cssPerPixel, Vec2 origin = Vec2(0.0f)) {
        app::InterfaceView view;
        view.cssPerPixel = cssPerPixel;
        view.origin = origin;
        return nlohmann::json::parse(app::DescribeInterface(*rt, view));
    }
    // Returns a pointer into the given view, so that JSON must outlive the result; null means no
    // element carries the name.
    static const nlohmann::json* Element(const nlohmann::json& view, std::string_view name) {
        for (const auto& e : view["elements"])
            if (e["name"] == name) return &e;
        return nullptr;
    }
};

// What a page mirrors: the elements a finger can press with their captions and boxes in the
// page's pixels, the board as picture rows from the top, the counts; nothing hidden.
TEST_F(InterfaceExport, GivesTheTappableElementsTheirCaptionsBoxesAndTheBoard) {
    AddLevel(LevelFromPicture({"MFG", "o.o", "MSo"}));
    StartGame();
    const nlohmann::json waiting = Describe(0.5f, Vec2(10.0f, 20.0f));
    EXPECT_EQ(waiting["scene"], "Game");
    EXPECT_EQ(waiting["level"], 1);
    EXPECT_EQ(waiting["moves"], 0);
    EXPECT_EQ(waiting["complete"], false);
    const nlohmann::json* overlay = Element(waiting, "menuPanel");
    ASSERT_NE(overlay, nullptr) << waiting.dump();
    EXPECT_EQ(Element(waiting, "undoButton"), nullptr) << "hidden until the overlay goes";
    EXPECT_EQ(Element(waiting, "gameInterface"), nullptr) << "the canvas is not a button";

    ASSERT_TRUE(Tap("menuPanel"));
    rt->Step(30);
    const nlohmann::json playing = Describe(0.5f, Vec2(10.0f, 20.0f));
    const nlohmann::json* undo = Element(playing, "undoButton");
    ASSERT_NE(undo, nullptr) << playing.dump();
    platform::Rect rect;
    ASSERT_TRUE(platform::InterfaceSystem::Of(*rt).FindElementRect("undoButton", rect));
    EXPECT_NEAR((*undo)["w"].get<double>(), rect.width * 0.5, 0.1);
    EXPECT_NEAR((*undo)["x"].get<double>(), 10.0 + rect.x * 0.5, 0.1);
    // The game measures y upwards and the page downwards, so the box's top edge is flipped before
    // scaling. On a screen 800 high, a rect with y 100 and height 60 gives 20 + (800 - 100 - 60) *
    // 0.5 = 340.
    EXPECT_NEAR((*undo)["y"].get<double>(), 20.0 + (rt->screen.height - rect.y - rect.height) * 0.5, 0.1);
    const nlohmann::json* skip = Element(playing, "skipButton");
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ((*skip)["caption"], "SKIP");
    EXPECT_EQ((*skip)["tappable"], true);
    // The picture's own characters, the road's ends drawn as road.
    EXPECT_EQ(playing["board"], nlohmann::json::array({"M=G", "o.o", "M=o"}));
    bool levelText = false;
    for (const auto& t : playing["texts"]) levelText = levelText || t["text"] == "LEVEL 1";
    EXPECT_TRUE(levelText) << playing["texts"].dump();
}

}  // namespace
