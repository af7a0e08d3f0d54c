#include "playfield/CameraController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/motion/Tweens.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace railslide {

using namespace platform;

InstanceSlot<CameraController> CameraController::instance;

namespace {

constexpr float DegToRad = 0.017453292f;
// The tiles' sides below the ground line and the rails and cart above it.
constexpr float GridBottom = -0.5f;
constexpr float GridTop = 0.3f;
// Far enough back for any grid on any screen that leaves the grid some room.
constexpr float MaxStepBack = 16.0f;
// The row below the grid where the cart waits at the end of its road in: framed with the grid,
// so that it never waits half off the screen.
constexpr float CartRow = 1.0f;

}  // namespace

void CameraController::Awake() {
    instance.Set(*this);
    cameraRef = GetComponent<Camera>();
    Measure();
}

void CameraController::Measure() {
    measuredWidth = Screen::Width();
    measuredHeight = Screen::Height();
    if (!cameraRef) return;
    const float h = transform.Position().y;
    const Vec3 p0 = cameraRef->ScreenToWorldPoint(Vec3(0.0f, 0.0f, h));
    const Vec3 p1 = cameraRef->ScreenToWorldPoint(
        Vec3(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()), h));
    // A camera standing on the ground, or a zero-width screen, leaves the last measurement.
    if (p1.x - p0.x > 0.0f && h > 0.0f) heightToWidthRelation = h / (p1.x - p0.x);
}

void CameraController::Update() {
    if (Screen::Width() == measuredWidth && Screen::Height() == measuredHeight) return;
    Measure();
    Reframe();
}

void CameraController::Reframe() {
    if (!framed) return;
    glide.Kill();
    transform.SetPosition(TargetFor(framedCenter, framedSize));
}

void CameraController::OnDestroy() { instance.ClearIf(*this); }

bool CameraController::GridFits(Vec3 position, Vec3 levelCenter, Index2 levelSize) const {
    if (!cameraRef) return true;
    const float w = static_cast<float>(std::max(1, Screen::Width()));
    const float h = static_cast<float>(std::max(1, Screen::Height()));
    const float scale = interfaceCanvas ? interfaceCanvas->ScaleFactor() : 0.0f;
    const float left = sideClearance * scale;
    const float right = w - (sideClearance + rightClearance) * scale;
    const float bottom = bottomClearance * scale;
    const float top = h - topClearance * scale;
    if (right <= left || top <= bottom) return false;

    const Quat toView = glm::inverse(transform.Rotation());
    const float tanHalf = std::tan(cameraRef->fieldOfView * 0.5f * DegToRad);
    const float aspect = cameraRef->Aspect();
    const Vec3 half(0.5f * static_cast<float>(levelSize.x), 0.0f, 0.5f * static_cast<float>(levelSize.y));
    for (const float y : {GridBottom, GridTop}) {
        for (const float sx : {-1.0f, 1.0f}) {
            for (const float sz : {-1.0f, 1.0f}) {
                const float z = sz > 0.0f ? levelCenter.z + half.z : levelCenter.z - half.z - CartRow;
                const Vec3 corner(levelCenter.x + sx * half.x, y, z);
                const Vec3 local = toView * (corner - position);
                if (local.z <= cameraRef->nearClipPlane) return false;
                const float halfHeight = local.z * tanHalf;
                const float sx01 = (local.x / (halfHeight * aspect) + 1.0f) * 0.5f * w;
                const float sy01 = (local.y / halfHeight + 1.0f) * 0.5f * h;
                if (sx01 < left || sx01 > right || sy01 < bottom || sy01 > top) return false;
            }
        }
    }
    return true;
}

Vec3 CameraController::TargetFor(Vec3 levelCenter, Index2 levelSize) const {
    const int m = std::max(levelSize.x, levelSize.y);
    const float pitch = transform.EulerAngles().x;
    const float t = std::tan((90.0f - pitch) * DegToRad);
    // With more kept on the right, the camera stands right of the grid by half of it, so the
    // grid sits in the middle of what is left; the world width the screen spans grows with
    // the height.
    const float w = static_cast<float>(std::max(1, Screen::Width()));
    const float scale = interfaceCanvas ? interfaceCanvas->ScaleFactor() : 0.0f;
    const float rightShare = std::clamp(rightClearance * scale / w, 0.0f, 0.9f);
    const auto at = [&](float height) {
        const float offset = heightToWidthRelation > 0.0f ? 0.5f * rightShare * height / heightToWidthRelation : 0.0f;
        return Vec3(levelCenter.x + offset, height, levelCenter.z - height * t);
    };
    const float height = (static_cast<float>(m) + 1.5f) * heightToWidthRelation;
    if (GridFits(at(height), levelCenter, levelSize)) return at(height);
    // The width rule leaves part of the grid off the screen or under the interface: the
    // lowest height that shows it all, found by halving.
    float low = height;
    float high = height * MaxStepBack;
    if (!GridFits(at(high), levelCenter, levelSize)) return at(high);
    for (int i = 0; i < 24; ++i) {
        const float mid = 0.5f * (low + high);
        (GridFits(at(mid), levelCenter, levelSize) ? high : low) = mid;
    }
    return at(high);
}

float CameraController::TopEdgeGroundZ(Vec3 levelCenter, Index2 levelSize) const {
    const Vec3 target = TargetFor(levelCenter, levelSize);
    const float fieldOfView = cameraRef ? cameraRef->fieldOfView : 60.0f;
    // Degrees below the horizon of the ray through the top of the screen; a view that looks
    // up to the horizon is taken as one that sees a long way, not as one that sees forever.
    const float below = std::max(transform.EulerAngles().x - 0.5f * fieldOfView, 10.0f);
    return target.z + target.y / std::tan(below * DegToRad);
}

float CameraController::BottomEdgeGroundZ(Vec3 levelCenter, Index2 levelSize) const {
    const Vec3 target = TargetFor(levelCenter, levelSize);
    const float fieldOfView = cameraRef ? cameraRef->fieldOfView : 60.0f;
    // The ray through the bottom of the screen may look straight down or back under the
    // camera; a view that looks back up to the horizon is taken as one that sees a long way.
    const float below = std::min(transform.EulerAngles().x + 0.5f * fieldOfView, 170.0f) * DegToRad;
    return target.z + target.y * std::cos(below) / std::sin(below);
}

void CameraController::Init(Vec3 levelCenter, Index2 levelSize, bool smothTransition) {
    CameraController* c = instance.Get();
    if (!c) return;
    c->framed = true;
    c->framedCenter = levelCenter;
    c->framedSize = levelSize;
    const Vec3 target = c->TargetFor(levelCenter, levelSize);
    const float d = glm::distance(c->transform.Position(), target);
    if (d == 0.0f) return;
    c->glide.Kill();
    if (smothTransition) {
        c->glide = Tweens::Move(c->transform, target, d * c->oneUnitMoveTime);
    } else {
        c->transform.SetPosition(target);
    }
}

}  // namespace railslide
