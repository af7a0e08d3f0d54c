/*
 * Converts the band from reference pixels to screen pixels, finds the distance at which the ball
 * fits it, then offsets the camera at that distance. Update compares screen sizes only, so a
 * change to the band, the subject or the field of view needs a call to Frame.
 */
#include "content/PreviewFraming.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace railslide::content {

using namespace platform;

namespace {
constexpr float DegToRad = 0.017453292f;
// Of the screen's width the preview may take.
constexpr float WidthShare = 0.8f;
}  // namespace

void PreviewFraming::Start() { Frame(); }

void PreviewFraming::Update() {
    if (Screen::Width() != framedWidth || Screen::Height() != framedHeight) Frame();
}

void PreviewFraming::Frame() {
    framedWidth = Screen::Width();
    framedHeight = Screen::Height();
    if (!cameraRef || !canvas || framedWidth <= 0 || framedHeight <= 0) return;
    const float h = static_cast<float>(framedHeight);
    const float scale = canvas->ScaleFactor();
    const float top = h - bandTop * scale;
    const float bottom = bandBottom * scale;
    // This floor and the one on the width keep k above zero; a band squeezed to nothing would
    // otherwise divide by zero below.
    const float band = std::max(top - bottom, h * 0.05f);
    const float w = static_cast<float>(framedWidth);
    const float right = std::max(w - bandRight * scale, w * 0.2f);

    // A ball of radius r at distance d spans r / sqrt(d^2 - r^2) of the half view's tangent.
    const float tanHalf = std::tan(cameraRef->fieldOfView * 0.5f * DegToRad);
    const float byHeight = (band / h) * tanHalf;
    const float byWidth = WidthShare * (right / w) * tanHalf * cameraRef->Aspect();
    const float k = std::min(byHeight, byWidth);
    const float r = subjectRadius;
    // The span solved for d: r = 1 and k = 0.5 give sqrt(5), about 2.24.
    const float distance = r * std::sqrt(1.0f + 1.0f / (k * k));

    const float middle = 0.5f * (top + bottom);
    // A band from 400 to 800 on a screen 1000 high gives 0.2; the camera moves down by that share,
    // so the ball appears higher.
    const float ndc = 2.0f * middle / h - 1.0f;
    const float ndcX = right / w - 1.0f;
    const Vec3 forward = transform.Forward();
    const Vec3 up = transform.Up();
    const Vec3 side = transform.Right();
    transform.SetPosition(subjectCentre - forward * distance - up * (ndc * distance * tanHalf) -
                          side * (ndcX * distance * tanHalf * cameraRef->Aspect()));
}

}  // namespace railslide::content
