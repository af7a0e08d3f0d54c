/*
 * Judges frame intervals in windows of 24 and moves to a coarser step when their trimmed mean lies
 * too far above the shortest interval seen. Forced values take precedence over the step's own.
 */
#include "platform/render/WorldQuality.h"

#include <algorithm>
#include <cmath>

namespace railslide::platform {

void WorldQuality::Force(int samples, float scale) {
    forcedSamples = samples >= 0 ? std::min(samples, 16) : -1;
    // Zero stands for not forced, so NaN, infinity and negative scales all hand the choice back to
    // the steps.
    forcedScale = std::isfinite(scale) && scale > 0.0f ? std::min(scale, 1.0f) : 0.0f;
}

bool WorldQuality::Frame(double intervalMs) {
    // A stall (a load, a hidden tab) says nothing about drawing.
    if (!std::isfinite(intervalMs) || intervalMs <= 0.0 || intervalMs > 250.0) return false;
    // Judging stops only when both parts are forced; with one forced, the steps still decide the
    // other.
    if (forcedSamples >= 0 && forcedScale > 0.0f) return false;
    // Kept across windows and steps, so later windows are measured against the best interval so
    // far.
    if (shortest <= 0.0 || intervalMs < shortest) shortest = intervalMs;
    intervals[static_cast<std::size_t>(count++)] = intervalMs;
    if (count < Window) return false;
    count = 0;
    // Sorting puts the longest intervals last, where the sum below leaves out two. Losing the
    // arrival order is harmless, as the next window overwrites every entry.
    std::sort(intervals.begin(), intervals.end());
    double sum = 0.0;
    for (int i = 0; i < Window - Outliers; ++i) sum += intervals[static_cast<std::size_t>(i)];
    const double mean = sum / (Window - Outliers);
    const int last = static_cast<int>(Steps.size()) - 1;
    if (mean <= shortest * SlowRatio || step >= last) return false;
    // With a shortest interval of 16.7 ms, a mean above about 18.7 moves one step and one above
    // 33.4 moves two, stopping at the last.
    step = std::min(last, step + (mean > shortest * FarBehindRatio ? 2 : 1));
    return true;
}

int WorldQuality::Samples() const {
    return forcedSamples >= 0 ? forcedSamples : Steps[static_cast<std::size_t>(step)].samples;
}

float WorldQuality::DrawableRatio(float devicePixelRatio) const {
    const float ratio = std::isfinite(devicePixelRatio) ? std::max(devicePixelRatio, 1.0f) : 1.0f;
    // A setting's world keeps the interface as sharp as the device is.
    const float most = forcedScale > 0.0f && forcedSamples >= 0 ? Steps[0].drawableRatio
                                                                : Steps[static_cast<std::size_t>(step)].drawableRatio;
    return std::min(ratio, most);
}

float WorldQuality::Scale(float devicePixelRatio) const {
    if (forcedScale > 0.0f) return forcedScale;
    const float ratio = std::isfinite(devicePixelRatio) && devicePixelRatio > 0.0f ? devicePixelRatio : 1.0f;
    // On the first step a ratio of 3 gives 2 / 3, about 0.67, while a ratio of 1 gives 2, clamped
    // to 1.
    return std::clamp(Steps[static_cast<std::size_t>(step)].pixelsPerCss / ratio, 0.1f, 1.0f);
}

}  // namespace railslide::platform
