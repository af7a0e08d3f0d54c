/*
 * Plays small levels in the headless game and checks the cart and the things it meets: its walk
 * along a path, the skin it wears, the path markers and a gold bar. Each test starts a level with
 * Play, changes one thing and steps the runtime by whole frames. Where the cart's place matters,
 * WaitForCart comes first, so that the start position is read from a cart that has arrived.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "content/GameTemplates.h"
#include "content/Skins.h"
#include "platform/core/Time.h"
#include "platform/scene/Collider.h"
#include "platform/scene/Pools.h"
#include "player/GoldItemBehaviour.h"
#include "player/PathHighlight.h"
#include "player/SkinCatalogue.h"
#include "support/GameFixture.h"

using namespace railslide;
using namespace railslide::testing;
using namespace railslide::platform;

namespace {

struct Player : GameFixture {};

const GameFixture::Picture Small = {"oFo", "o.o", "oSo"};

// Frames needed for one stretch, rounded up because a step is a whole frame. The small subtraction
// absorbs float noise: a quotient of 12.0001 still gives 12, where a bare ceil would give 13.
int SegmentFrames(float distance, float speed) {
    return static_cast<int>(std::ceil(distance / speed / HeadlessRuntime::FrameSeconds - 1e-3f));
}

}  // namespace

TEST_F(Player, WalksAtConstantSpeedWithoutWaitingAtRepeatedPoints) {
    Play(Small);
    WaitForCart();
    PlayerController& cart = Cart();
    const Vec3 from = cart.transform.Position();
    const Vec3 a = from + Vec3(0, 0, 1);
    const Vec3 b = a + Vec3(2, 0, 0);
    std::vector<Vec3> path{a, a, b};
    const Quat facing = cart.transform.Rotation();
    // The routine puts the cart's own point into this very vector before StartRoutine returns, so
    // the vector has to outlive the walk.
    cart.StartRoutine(cart.MovementCoroutine(path));
    EXPECT_EQ(path, (std::vector<Vec3>{from, a, a, b})) << "the cart's own point goes in front";
    // The stretches are 1, 0 and 2 units long. Each real stretch is rounded up by itself, and the
    // repeated point adds no frame at all.
    const int expected = SegmentFrames(1.0f, cart.movementSpeed) + SegmentFrames(2.0f, cart.movementSpeed);
    rt->Step(expected - 1);
    EXPECT_NE(cart.transform.Position(), b);
    rt->Step();
    EXPECT_EQ(cart.transform.Position(), b);
    EXPECT_NE(cart.transform.Rotation(), facing) << "it turned toward the right";
    const Quat arrived = cart.transform.Rotation();
    rt->Step(10);
    EXPECT_EQ(cart.transform.Rotation(), arrived) << "no turning while it stands";
    EXPECT_EQ(audio.Playing("cartMovement"), 0);
    EXPECT_FALSE(cart.lookingForward);
}

TEST_F(Player, WearsTheSelectedSkinAndChangesItOnlyWhenAnotherIsChosen) {
    SkinCatalogue& catalogue = services.Skins();
    content::AddDefaultSkins(catalogue);
    Play(Small);
    EXPECT_EQ(log.Count("spawn: Cart0"), 1);
    const Transform& holder = *Cart().graphicsHolderTransform;
    ASSERT_EQ(holder.ChildCount(), 1);
    EXPECT_EQ(holder.GetChild(0).GetGameObject().name, "Cart0");

    log.Clear();
    LevelController::Load(*LevelsDatabase::GetLevel(1));
    // Neither a spawn nor a destroy line may appear when the chosen skin is the one already worn.
    EXPECT_TRUE(log.lines.empty()) << "already wearing it";

    catalogue.SelectProduct("Cart1");
    LevelController::Load(*LevelsDatabase::GetLevel(1));
    EXPECT_TRUE(log.Contains("Destroy Cart0"));
    EXPECT_TRUE(log.Contains("spawn: Cart1"));
    rt->Step();
    ASSERT_EQ(holder.ChildCount(), 1);
    EXPECT_EQ(holder.GetChild(0).GetGameObject().name, "Cart1");
}

TEST_F(Player, PathMarkersColourOnceAndVanishWhenTheCartTouchesThem) {
    Play(Small);
    WaitForCart();
    GameObject& marker = Instantiate(content::GameTemplates::PathMarker(content::PlayfieldMaterials::Get()));
    PathHighlight& highlight = *marker.GetComponent<PathHighlight>();
    MeshRenderer& renderer = *highlight.renderers.front();
    EXPECT_EQ(renderer.OverrideRevision(), 1u);
    EXPECT_EQ(renderer.EffectiveColor(Material::EmissionColorId), Color(0.57f, 0.57f, 0.57f, 1.0f));
    highlight.Highlight(true);
    highlight.Highlight(true);
    // Creation accounts for revision 1 and the first Highlight for revision 2. The second call
    // with the same value must not write the override again.
    EXPECT_EQ(renderer.OverrideRevision(), 2u);
    EXPECT_EQ(renderer.EffectiveColor(Material::EmissionColorId), Color(0.8f, 0.8f, 0.8f, 1.0f));

    marker.transform.SetPosition(Cart().transform.Position() + Vec3(0.1f, 0, 0));
    EXPECT_EQ(highlight.IndexPosition(), Index2(Cart().transform.Position().x + 0.1f, Cart().transform.Position().z));
    rt->Step();
    EXPECT_FALSE(marker.ActiveSelf());
}

TEST_F(Player, GoldIgnoresAnythingButTheCart) {
    Play({"oFo", "oGo", "o.o", "oSo"});
    GoldItemBehaviour& bar = *CellAt(1, 2).goldItemRef;
    GameObject& stranger = GameObject::Create("stranger");
    stranger.AddComponent<Collider>(0.3f, true);
    // Standing exactly on the bar makes the overlap certain, so only the identity of the visitor
    // can keep the bar from reacting.
    stranger.transform.SetPosition(bar.transform.Position());
    rt->Step(3);
    EXPECT_EQ(bar.animator->PlayingTrigger(), 0);
    EXPECT_EQ(bar.transform.Parent(), Pools::Get("GoldItem")->Container());
}
