#pragma once

#include "flow/RewardedVideoNetwork.h"

namespace railslide {

// The "demo" network: a full-screen stand-in video on an overlay canvas ("rewardedVideo")
// with a countdown ("videoCountdown") and a close button ("closeVideoButton"). It runs for
// ServiceSettings' demoVideoSeconds of real time, not game time, and rewards only a video
// that ran to its end; closing it early reports no reward. The overlay survives scene loads.
class DemoRewardedVideo : public RewardedVideoNetwork {
public:
    static constexpr const char* OverlayName = "rewardedVideo";

    bool Show(Report report) override;
    // A video is on screen in the current runtime.
    bool IsShowing() const;
};

}  // namespace railslide
