/*
 * Gives static access to the screen values held by the current runtime; setting the frame rate
 * here only stores the number.
 */
#include "platform/render/Screen.h"

#include "platform/Runtime.h"

namespace railslide::platform {

int Screen::Width() { return Runtime::Current().screen.width; }
int Screen::Height() { return Runtime::Current().screen.height; }
int Screen::TargetFrameRate() { return Runtime::Current().screen.targetFrameRate; }
void Screen::SetTargetFrameRate(int framesPerSecond) { Runtime::Current().screen.targetFrameRate = framesPerSecond; }

}  // namespace railslide::platform
