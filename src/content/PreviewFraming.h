#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace railslide::platform {
class Camera;
class Canvas;
}  // namespace railslide::platform

namespace railslide::content {

// Keeps the menu's turning cart inside the band the page leaves free for it, between the
// tagline above and the play button below, on any shape of screen: the camera keeps its
// pitch and steps back until a ball round the preview fits the band's height and width, then
// moves along its own up and right axes until that ball sits in the band's middle.
class PreviewFraming : public platform::Component {
public:
    platform::Camera* cameraRef = nullptr;
    const platform::Canvas* canvas = nullptr;
    // The band's edges, in the canvas's reference pixels from its top and from its bottom.
    float bandTop = 0.0f;
    float bandBottom = 0.0f;
    // What the band leaves out along the right edge (a column of buttons beside it).
    float bandRight = 0.0f;
    // The ball round the preview and every skin on it, in world units.
    Vec3 subjectCentre{0.0f, 0.0f, 0.0f};
    float subjectRadius = 1.0f;

    // Places the camera for the current screen.
    void Frame();

protected:
    void Start() override;
    void Update() override;

private:
    int framedWidth = 0;
    int framedHeight = 0;
};

}  // namespace railslide::content
