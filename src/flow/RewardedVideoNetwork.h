#pragma once

#include <functional>

namespace railslide {

// An advertising network that plays rewarded videos.
class RewardedVideoNetwork {
public:
    using Report = std::function<void(bool hasReward)>;

    virtual ~RewardedVideoNetwork() = default;
    // Starts a video and later calls `report` on the main thread with whether it earned the
    // reward. False when no video could be shown: then `report` is never called.
    virtual bool Show(Report report) = 0;
};

}  // namespace railslide
