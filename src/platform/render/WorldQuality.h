#pragma once

#include <array>

namespace railslide::platform {

// How finely a device draws the world, chosen by what it affords: the finest step first, one
// step coarser each time the frames that draw the world come too slowly, never back up (a
// device that just kept up would go back and forth). The interface is drawn at the drawable's
// own size whatever the step.
class WorldQuality {
public:
    struct Step {
        int samples;
        // World pixels per CSS pixel; the drawable's own ratio at most.
        float pixelsPerCss;
        // Drawable pixels per CSS pixel at most: the interface's sharpness goes last.
        float drawableRatio;
    };
    static constexpr std::array<Step, 5> Steps{
        {{4, 2.0f, 3.0f}, {2, 1.5f, 3.0f}, {0, 1.5f, 3.0f}, {0, 1.0f, 3.0f}, {0, 1.0f, 2.0f}}};
    // Frames looked at before a step is judged.
    static constexpr int Window = 24;
    // A step is too fine when its frames take this much longer on average than the display's
    // own period (the shortest interval seen), leaving out the window's longest few (a scene
    // loading, a tab coming back).
    static constexpr double SlowRatio = 1.12;
    // Frames this much slower than the display's period skip a step: a device far behind gets
    // to a step it affords in half the frames.
    static constexpr double FarBehindRatio = 2.0;
    static constexpr int Outliers = 2;

    // A setting's choice: kept whatever the frames do. `samples` below 0 or `scale` at 0 leaves
    // that part to the steps.
    void Force(int samples, float scale);
    // An animation frame that drew the world `intervalMs` after one that drew it too. True
    // when that moved to a coarser step.
    bool Frame(double intervalMs);

    int StepIndex() const { return step; }
    // The drawable's pixels per CSS pixel for a device with this many.
    float DrawableRatio(float devicePixelRatio) const;
    int Samples() const;
    // The world's share of the drawable at this many drawable pixels per CSS pixel (the
    // DrawableRatio).
    float Scale(float devicePixelRatio) const;

private:
    int step = 0;
    int forcedSamples = -1;
    float forcedScale = 0.0f;
    std::array<double, Window> intervals{};
    int count = 0;
    double shortest = 0.0;
};

}  // namespace railslide::platform
