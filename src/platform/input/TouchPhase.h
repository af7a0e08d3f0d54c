/*
 * Names the stages a touch can report in a frame.
 */
#pragma once

namespace railslide::platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

}  // namespace railslide::platform
