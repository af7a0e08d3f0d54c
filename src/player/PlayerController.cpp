/*
 * Drives the cart through lists of world points, one tween per segment, with a looping sound and a
 * second routine that turns the cart along its actual movement. The static calls forward to the
 * registered instance and do nothing without one. Initialize places the cart and starts the
 * entrance walk; later walks wait for that to end. A WalkScope brackets each walk, so sound,
 * turning and tween are wound up even when the routine is stopped midway.
 */
#include "player/PlayerController.h"

#include <glm/geometric.hpp>

#include "platform/core/Log.h"
#include "platform/core/Rotation.h"
#include "platform/core/Time.h"
#include "platform/motion/Tweens.h"
#include "platform/scene/GameObject.h"
#include "player/GoldItemBehaviour.h"
#include "player/PathHighlight.h"
#include "player/SkinCatalogue.h"

namespace railslide {

using namespace platform;

InstanceSlot<PlayerController> PlayerController::instance;

// Lives in the walk coroutine's frame, so its destructor runs both when the walk returns and when
// its routine is destroyed halfway.
class PlayerController::WalkScope {
public:
    explicit WalkScope(PlayerController& player) : player(player) { player.BeginWalk(); }
    ~WalkScope() {
        // Stopped from outside: the segment's tween must not keep pulling the cart along.
        if (!finished) player.movementCase.Kill();
        player.EndWalk();
    }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

    // The last tween reaches its point later in this same frame, so it is left to finish.
    void Finish() { finished = true; }

private:
    PlayerController& player;
    bool finished = false;
};

void PlayerController::Awake() {
    instance.Set(*this);
    transformRef = &transform;
    animator = GetComponent<Animator>();
    enterMineParameter = Animator::StringToHash("EnterMine");
    exitMineParameter = Animator::StringToHash("ExitMine");
}

void PlayerController::OnDestroy() {
    movementCase.Kill();
    StopAllRoutines();
    instance.ClearIf(*this);
}

void PlayerController::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag("PathHighlight")) return;
    if (PathHighlight* marker = other.GetComponent<PathHighlight>()) {
        marker->Disable();
    } else {
        other.SetActive(false);
    }
}

void PlayerController::Initialize(std::vector<Vec3>& startMovementPath) {
    PlayerController* p = instance.Get();
    if (!p) return;
    if (startMovementPath.empty()) {
        Log::Error("The cart has no start path");
        return;
    }
    // Switching the cart off ends whatever it was doing: a walk, its tween's pull, a mine clip.
    p->entranceWalk.Stop();
    p->movementCase.Kill();
    p->gameObject.SetActive(false);
    // A mine clip cut short can leave the model off its place or size, so both are reset.
    if (p->graphicsHolderTransform) {
        p->graphicsHolderTransform->SetLocalPosition(Vec3(0.0f));
        p->graphicsHolderTransform->SetLocalScale(Vec3(1.0f));
    }

    // Placed before the walk starts, because MovementCoroutine puts the cart's current position at
    // the front: a path A, B becomes A, A, B, and the empty first segment is skipped.
    p->transform.SetPosition(startMovementPath[0]);
    p->gameObject.SetActive(true);
    p->entranceWalk = p->StartRoutine(p->MovementCoroutine(startMovementPath));
    p->InitSkin();
}

// The coroutine keeps a reference to the list and inserts a point at its front, so the caller's
// vector must outlive the walk and comes back changed.
Routine PlayerController::MoveCoroutine(std::vector<Vec3>& positions) {
    PlayerController* p = instance.Get();
    if (!p) return Routine();
    return p->MovementCoroutine(positions);
}

Routine PlayerController::MoveWithMinesCoroutine(std::vector<Vec3>& beforeMinePath, std::vector<Vec3>& afterMinePath) {
    PlayerController* p = instance.Get();
    if (!p) return Routine();
    return p->MovementWithMinesCoroutine(beforeMinePath, afterMinePath);
}

// Silences the loop only; a walk in progress drives on.
void PlayerController::StopSound() {
    PlayerController* p = instance.Get();
    if (p && p->audioCase != 0) AudioService::Instance().Stop(p->audioCase);
}

void PlayerController::BeginWalk() {
    AudioService& audio = AudioService::Instance();
    audioCase = audio.Play(audio.cartMovementClip, 1.0f, 1.0f);
    audio.SetLoop(audioCase, true);
    // Runs beside the walk, which is itself suspended for the length of each segment.
    lookForward = StartRoutine(LookForwardCoroutine());
}

void PlayerController::EndWalk() {
    lookingForward = false;
    // A walk stopped inside a mine leaves this set, and the next walk would then not turn the
    // cart.
    pauseLookingForward = false;
    lookForward.Stop();
    if (audioCase != 0) AudioService::Instance().Stop(audioCase);
}

// Takes the first point as where the cart already stands and drives to each later one. A list of
// one point or none ends at once.
Routine PlayerController::WalkSegments(std::vector<Vec3>& positions, bool enterMineAtLast) {
    for (std::size_t i = 1; i < positions.size(); ++i) {
        // Fired as the last segment begins, so the clip plays while the cart drives in; with three
        // points that is at i = 2. It comes before the length check, so a last segment of no
        // length still triggers it.
        if (enterMineAtLast && i + 1 == positions.size() && animator) animator->SetTrigger(enterMineParameter);
        const float d = glm::distance(positions[i], positions[i - 1]);
        if (d == 0.0f) continue;
        // Constant speed: 3 units at a speed of 1.5 take 2 seconds.
        const float duration = d / movementSpeed;
        movementCase = Tweens::Move(transform, positions[i], duration);
        co_await Seconds(duration);
    }
}

Routine PlayerController::MovementCoroutine(std::vector<Vec3>& positions) {
    // A road solved before the cart has arrived is driven once it has: the road begins where
    // the entrance drive ends.
    co_await WaitUntil([this] { return !entranceWalk.IsRunning(); });
    // Made only after the wait, so a walk stopped while still waiting starts no sound and leaves
    // the entrance drive's tween alone.
    WalkScope scope(*this);
    positions.insert(positions.begin(), transform.Position());
    co_await WalkSegments(positions, false);
    scope.Finish();
}

Routine PlayerController::MovementWithMinesCoroutine(std::vector<Vec3>& beforeMinePath, std::vector<Vec3>& afterMinePath) {
    co_await WaitUntil([this] { return !entranceWalk.IsRunning(); });
    WalkScope scope(*this);
    beforeMinePath.insert(beforeMinePath.begin(), transform.Position());
    co_await WalkSegments(beforeMinePath, true);

    pauseLookingForward = true;
    co_await Seconds(0.4f);

    // The jump to the exit puts the cart on the list's first point, so unlike the path before the
    // mine this one needs no position inserted. An empty list leaves the cart where it went in.
    if (!afterMinePath.empty()) transform.SetPosition(afterMinePath[0]);
    pauseLookingForward = false;
    if (animator) animator->SetTrigger(exitMineParameter);
    // The exit clip gets a short head start before the cart drives on.
    co_await Seconds(0.3f);

    co_await WalkSegments(afterMinePath, false);
    scope.Finish();
}

Routine PlayerController::LookForwardCoroutine() {
    lookingForward = true;
    Vec3 remembered = transform.Position();
    for (;;) {
        co_await NextFrame();
        if (!lookingForward) co_return;
        if (pauseLookingForward) continue;
        const Vec3 now = transform.Position();
        const Vec3 movement = now - remembered;
        const float length = glm::length(movement);
        // A cart standing still gives no direction, and dividing by its near-zero length would
        // break the rotation.
        if (length > 0.00001f) {
            const Quat target = LookRotation(movement / length, Vec3(0.0f, 1.0f, 0.0f));
            // Turns by a share of the remaining angle: a frame of 0.02 s blends 0.4 of the way to
            // the target.
            transform.SetRotation(Nlerp(transform.Rotation(), target, Time::DeltaTime() * 20.0f));
        }
        remembered = now;
    }
}

// Keeps a child that already is the selected skin, destroys other skins, and spawns a copy only
// when no skin is left. With one bar and one old skin, children drops to 1 and removed reaches 1,
// so the new skin is spawned; had that skin matched, removed would stay 0.
void PlayerController::InitSkin() {
    const SkinProduct* product = SkinCatalogue::Instance().GetSelectedProduct(ProductKind::CharacterSkin);
    if (!product || product->skinPrefab.IsEmpty() || !graphicsHolderTransform) return;
    const std::string& skin = product->skinPrefab.Name();
    int children = graphicsHolderTransform->ChildCount();
    int removed = 0;
    for (int i = 0; i < graphicsHolderTransform->ChildCount(); ++i) {
        GameObject& child = graphicsHolderTransform->GetChild(i).GetGameObject();
        // Gold riding in the cart is pooled cargo, not a skin: never destroyed here.
        if (child.GetComponent<GoldItemBehaviour>()) {
            --children;
            continue;
        }
        // Already on its way out from an earlier call but still listed, so it counts as gone.
        if (child.IsDestroying()) {
            ++removed;
            continue;
        }
        // Matched as a part of the name, so a copy whose name adds to the prefab's still counts.
        if (child.name.find(skin) != std::string::npos) continue;
        Log::Info("Destroy " + child.name);
        Destroy(child);
        ++removed;
    }
    if (removed != children) return;
    Log::Info("spawn: " + skin);
    GameObject& copy = product->skinPrefab.Instantiate(graphicsHolderTransform);
    copy.transform.SetLocalPosition(Vec3(0.0f));
    copy.transform.SetLocalEulerAngles(Vec3(0.0f));
}

}  // namespace railslide
