// Steady play must not allocate: this program counts every operator new and runs an interface
// with presses, a grid layout, fades and a draw list every frame after a warm-up.
#include <gtest/gtest.h>

#include "support/AllocationCounter.h"

#include <string>

#include "platform/HeadlessRuntime.h"
#include "platform/motion/Tweens.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"


using namespace railslide;
using namespace railslide::platform;

namespace {

// The order of work matters: build the interface, run frames until buffers have grown, read the
// allocation counter, then run the same frames again. The widgets and names built before the loops
// may allocate, because the counter is read after them.
TEST(InterfaceSteadyFrame, DispatchAndDrawListAllocateNothing) {
    HeadlessRuntime runtime;
    Canvas& canvas = Widgets::CreateCanvas("interface");
    GameObject& page = Widgets::CreatePanel(canvas.transform, "levelsPanel", Color(0, 0, 0, 0.5f)).gameObject;
    CanvasGroup& group = page.AddComponent<CanvasGroup>();
    GameObject& container = GameObject::Create("levelsContainer", &page.transform);
    RectTransform::Of(container).SetAnchor({0.5f, 1.0f}).SetSize({800, 1600});
    GridLayoutGroup& grid = container.AddComponent<GridLayoutGroup>();
    grid.cellSize = {180, 180};
    grid.spacing = {20, 20};
    for (int i = 0; i < 40; ++i) {
        Widgets::CreateButton(container.transform, "level " + std::to_string(i + 1), "RoundedRect",
                              Color(1, 1, 1, 1), {180, 180}, std::to_string(i + 1));
    }
    const Vec2 onButton = RectTransform::Of(container.transform.GetChild(5).GetGameObject()).ScreenRect().Center();
    const Vec2 offButton(10.0f, 10.0f);

    long drawn = 0;
    // One frame of play. Over eight frames the mouse is pressed on a button and released off it,
    // then a touch begins and ends, while odd frames move the mouse by 0 to 2 pixels.
    auto frame = [&](int i) {
        switch (i % 8) {
            case 0: runtime.input.PressMouse(onButton); break;
            case 2: runtime.input.ReleaseMouse(offButton); break;
            case 4: runtime.input.BeginTouch(1, offButton); break;
            case 6: runtime.input.EndTouch(1, offButton); break;
            default: runtime.input.MoveMouse(onButton + Vec2(static_cast<float>(i % 3), 0.0f)); break;
        }
        // A fade starts every 30 frames and alternates its target, 0.5 at frame 0, 1.0 at frame
        // 30, so starting a tween is measured as well as running one.
        if (i % 30 == 0) Tweens::Alpha(group, i % 60 == 0 ? 0.5f : 1.0f, 0.2f);
        runtime.Step();
        drawn += static_cast<long>(InterfaceSystem::Current().BuildDrawList().size());
    };
    // 120 is a multiple of both 8 and 60, so the measured loop, which starts again at 0, carries
    // on the same pattern.
    for (int i = 0; i < 120; ++i) frame(i);
    const long before = railslide::testing::Allocations();
    for (int i = 0; i < 240; ++i) frame(i);
    EXPECT_EQ(railslide::testing::Allocations() - before, 0);
    // Guards against an empty pass: with nothing drawn, the zero above would prove little.
    EXPECT_GT(drawn, 0);
}

}  // namespace
