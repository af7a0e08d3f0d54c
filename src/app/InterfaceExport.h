#pragma once

#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/InterfaceDrawItem.h"

namespace railslide::platform {
class Runtime;
}

namespace railslide::app {

// What a page needs to mirror the interface for those who cannot see it: the elements a
// finger can press (or that are switched off, a locked level), each with its caption and its
// box, the texts on show with the height of their letters, and where the play stands (the
// scene, the level, the swipes against the fewest, whether the road is complete, the hint's
// direction, the board as picture rows from the top). One line of JSON; boxes from the top
// left in the page's CSS pixels.
struct InterfaceView {
    // CSS pixels per screen pixel, and the canvas's top left in the page.
    float cssPerPixel = 1.0f;
    Vec2 origin{0.0f};
    // The height a text is drawn at, in screen pixels, when the renderer shrinks it to fit.
    std::function<float(const platform::InterfaceDrawItem&)> textHeight;
};

std::string DescribeInterface(platform::Runtime& runtime, const InterfaceView& view);

}  // namespace railslide::app
