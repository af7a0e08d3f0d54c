/*
 * Chooses the network for a rewarded video and passes its first report on to the caller's handler.
 */
#include "flow/AdsService.h"

#include <memory>
#include <utility>

#include "flow/DemoRewardedVideo.h"
#include "platform/core/StandIn.h"
#include "platform/services/ServiceSettings.h"

namespace railslide {

using namespace platform;

namespace {
AdsService*& InstalledAdsService() {
    static AdsService* installed = nullptr;
    return installed;
}
}  // namespace

AdsService& AdsService::Instance() {
    return InstalledAdsService() ? *InstalledAdsService() : StandIn<AdsService>("The ads service");
}

void AdsService::SetInstance(AdsService* installed) { InstalledAdsService() = installed; }

RewardedVideoNetwork* AdsService::Network() const {
    // An installed network comes before the setting, and a setting other than "demo" gives null.
    static DemoRewardedVideo demo;
    if (installed) return installed;
    return ServiceSettings::Instance().rewardedVideoNetwork == "demo" ? &demo : nullptr;
}

void AdsService::ShowRewardedVideo(RewardHandler handler) {
    RewardedVideoNetwork* network = Network();
    if (!network) return;
    // Copies of the callback must share one flag, so it lives on the heap and lasts as long as
    // they do.
    auto reported = std::make_shared<bool>(false);
    network->Show([reported, handler = std::move(handler)](bool hasReward) {
        // The flag is set before the handler runs, so a report made from inside the handler is
        // dropped too.
        if (*reported) return;
        *reported = true;
        if (handler) handler(hasReward);
    });
}

}  // namespace railslide
