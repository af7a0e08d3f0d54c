#include "platform/services/SocialPlatform.h"

#include "platform/services/ServiceSettings.h"

namespace railslide::platform {

SocialPlatform& SocialPlatform::Instance() {
    static SocialPlatform platform;
    return platform;
}

void SocialPlatform::Authenticate(AuthenticateHandler handler) {
    if (!localUser.authenticated && ServiceSettings::Instance().socialPlatform == "offline") {
        localUser = {"local", "Player", true};
    }
    const bool success = localUser.authenticated;
    if (handler) handler(success);
}

void SocialPlatform::SignOut() { localUser = {}; }

}  // namespace railslide::platform
