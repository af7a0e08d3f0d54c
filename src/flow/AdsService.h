#pragma once

#include <functional>

namespace railslide {

class RewardedVideoNetwork;

// Rewarded videos on the network that ServiceSettings names ("none" or "demo"), or on one the
// window runtime or a test installs. Whatever a network reports, one video calls its handler
// at most once: a network that reports twice must never grant (or skip) twice.
class AdsService {
public:
    using RewardHandler = std::function<void(bool hasReward)>;

    // The one the services scope installed, else a stand-in of the same kind.
    static AdsService& Instance();
    // Installs one (not owned); null puts the stand-in back.
    static void SetInstance(AdsService* installed);

    // With no network, or no video ready, nothing is shown and `handler` is never called.
    void ShowRewardedVideo(RewardHandler handler);

    // The network videos go to now, or null.
    RewardedVideoNetwork* Network() const;
    // Not owned; null goes back to the configured network.
    void SetNetwork(RewardedVideoNetwork* network) { installed = network; }

private:
    RewardedVideoNetwork* installed = nullptr;
};

}  // namespace railslide
