/*
 * Maps clamped linear progress onto an eased curve by closed-form formulas, keeping no state
 * between calls.
 */
#include "platform/motion/Ease.h"

#include <algorithm>
#include <cmath>

namespace railslide::platform {

float EvaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::CircOut: {
            const float u = t - 1.0f;
            // The max keeps the argument of sqrt from going below zero.
            return std::sqrt(std::max(0.0f, 1.0f - u * u));
        }
        case Ease::CircInOut: {
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * (1.0f - std::sqrt(std::max(0.0f, 1.0f - u * u)));
            }
            // In the second half u runs from -1 to 0: t = 0.75 gives u = -0.5 and a result of
            // about 0.933.
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(std::max(0.0f, 1.0f - u * u)) + 1.0f);
        }
        case Ease::CubicInOut: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = -2.0f * t + 2.0f;
            // t = 0.75 gives u = 0.5 and a result of 0.9375.
            return 1.0f - 0.5f * u * u * u;
        }
    }
    return t;
}

}  // namespace railslide::platform
