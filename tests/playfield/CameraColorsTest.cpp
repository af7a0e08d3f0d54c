/*
 * Checks where the camera stands and how it glides there, and how the level's colours fade in and
 * out. Both controllers are reached through their static instances, which the tests use only after
 * Play. The fades work on materials shared by the cells, so the tests read the materials rather
 * than single tiles. Play returns while the fade-in is still under way, so end colours are read
 * only after the clock has been run on.
 */
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "playfield/CameraController.h"
#include "playfield/ColorsController.h"
#include "support/GameFixture.h"

using namespace railslide;
using namespace railslide::testing;
using namespace railslide::platform;

namespace {

struct CameraColors : GameFixture {
    CameraController& Camera() const { return *CameraController::instance.Get(); }
    ColorsController& Colors() const { return *ColorsController::instance.Get(); }
};

// Compares with the few-step tolerance of EXPECT_FLOAT_EQ, channel by channel, so that a failure
// names the channel.
void ExpectColor(Color actual, Color expected) {
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(actual[i], expected[i]) << "channel " << i;
}

}  // namespace

TEST_F(CameraColors, FramesALevelAndGlidesATenthOfASecondPerUnit) {
    Play({"oFo", "o.o", "oSo"});
    CameraController& camera = Camera();
    const float measured = camera.heightToWidthRelation;
    // A fixed ratio makes the expected numbers independent of the screen; the measured one is put
    // back before the last check.
    camera.heightToWidthRelation = 1.25f;
    ASSERT_NEAR(camera.transform.EulerAngles().x, 60.0f, 1e-3f);
    const Vec3 target = camera.TargetFor(Vec3(2, 0, 3), Index2(5, 7));
    EXPECT_NEAR(target.x, 2.0f, 1e-4f);
    EXPECT_NEAR(target.y, 10.625f, 1e-4f);
    // The camera looks down at 60 degrees, so it stands back from the centre by height / tan(60):
    // 10.625 / 1.732 = 6.134, and 3 - 6.134 = -3.134.
    EXPECT_NEAR(target.z, -3.134f, 1e-3f);

    camera.transform.SetPosition(target + Vec3(3, 0, 0));
    CameraController::Init(Vec3(2, 0, 3), Index2(5, 7), true);
    // At a tenth of a second per unit, 3 units take 0.3 s, which is 18 frames: 17 leave the camera
    // short and the next one lands it.
    rt->Step(17);
    EXPECT_GT(glm::distance(camera.transform.Position(), target), 1e-3f);
    rt->Step();
    EXPECT_EQ(camera.transform.Position(), target) << "0.3 s for 3 units";

    CameraController::Init(Vec3(2, 0, 3), Index2(5, 7), true);
    EXPECT_FALSE(camera.Glide().IsActive()) << "already there: not even an empty tween";
    // On the screen's own measure the width rule leaves room beside any grid of a portrait
    // phone, so the larger side alone decides.
    camera.heightToWidthRelation = measured;
    EXPECT_EQ(camera.TargetFor(Vec3(0), Index2(7, 7)).y, camera.TargetFor(Vec3(0), Index2(3, 7)).y);
}

TEST_F(CameraColors, TheFadeInEndsOnTheLevelColoursAndOnlyThenHidesTheGap) {
    Play({"oFo", "o.o", "oSo"});
    ColorsController& colors = Colors();
    // The routine began in the first frame, with the plain ground colour and an opaque gap.
    ExpectColor(colors.pathCellMaterial->GetColor(), colors.groundColor);
    EXPECT_FLOAT_EQ(colors.invisibleCellMaterial->Alpha(), 1.0f);
    rt->RunFor(0.2f);
    EXPECT_TRUE(CellAt(1, 1).meshRenderer->IsVisible()) << "the fade is not over yet";
    rt->Step(2);
    ExpectColor(colors.pathCellMaterial->GetColor(), colors.pathColor);
    ExpectColor(colors.staticCellMaterial->GetColor(), colors.bottomColor);
    // The gap fades to the ground colour with zero alpha, so only its opacity differs from the
    // ground at the end.
    Color invisible = colors.groundColor;
    invisible.a = 0.0f;
    ExpectColor(colors.invisibleCellMaterial->GetColor(), invisible);
    EXPECT_FALSE(CellAt(1, 1).meshRenderer->IsVisible());
    EXPECT_EQ(CellAt(0, 0).meshRenderer->material, colors.pathCellMaterial) << "one shared material";

    ColorsController::HideAnimation(0.3f);
    rt->RunFor(0.4f);
    ExpectColor(colors.pathCellMaterial->GetColor(), colors.groundColor);
    ExpectColor(colors.staticCellMaterial->GetColor(), colors.groundColor);
    ExpectColor(colors.invisibleCellMaterial->GetColor(), colors.groundColor);
}

TEST_F(CameraColors, BothFadesLandExactlyOnTheirColoursWhateverTheRounding) {
    Play({"oFo", "o.o", "oSo"});
    ColorsController& colors = Colors();
    // Lets the fade started by the load finish first, otherwise it could still write to the
    // materials while the new colours are tested.
    rt->RunFor(0.5f);
    // 1/255 toward 3/255 is one of the pairs where from + (to - from) * 1 misses by a step.
    colors.groundColor = Color(1.0f / 255, 1.0f / 255, 1.0f / 255, 1.0f);
    colors.pathColor = Color(3.0f / 255, 3.0f / 255, 3.0f / 255, 1.0f);
    colors.bottomColor = Color(3.0f / 255, 1.0f / 255, 3.0f / 255, 1.0f);
    ColorsController::AppearingAnimation(0.3f, nullptr);
    rt->RunFor(0.4f);
    // Exact equality is needed here: the tolerance in ExpectColor would let a miss by one float
    // step pass.
    EXPECT_EQ(colors.pathCellMaterial->GetColor(), colors.pathColor);
    EXPECT_EQ(colors.staticCellMaterial->GetColor(), colors.bottomColor);
    ColorsController::HideAnimation(0.3f);
    rt->RunFor(0.4f);
    EXPECT_EQ(colors.pathCellMaterial->GetColor(), colors.groundColor);
    EXPECT_EQ(colors.staticCellMaterial->GetColor(), colors.groundColor);
}
