#pragma once

namespace railslide::platform {

enum class Ease { Linear, CircOut, CircInOut, CubicInOut };

// Maps linear progress t in [0, 1] onto eased progress, with Evaluate(e, 0) = 0 and
// Evaluate(e, 1) = 1 for every easing.
float EvaluateEase(Ease ease, float t);

}  // namespace railslide::platform
