/*
 * Keeps one local user and signs it in or out, with ServiceSettings deciding whether a new sign-in
 * may succeed.
 */
#include "platform/services/SocialPlatform.h"

#include "platform/core/StandIn.h"
#include "platform/services/ServiceSettings.h"

namespace railslide::platform {

namespace {
SocialPlatform*& InstalledSocialPlatform() {
    static SocialPlatform* installed = nullptr;
    return installed;
}
}  // namespace

SocialPlatform& SocialPlatform::Instance() {
    return InstalledSocialPlatform() ? *InstalledSocialPlatform() : StandIn<SocialPlatform>("The social platform");
}

void SocialPlatform::SetInstance(SocialPlatform* installed) { InstalledSocialPlatform() = installed; }

void SocialPlatform::Authenticate(AuthenticateHandler handler) {
    // The setting matters only for a user not yet signed in; one already authenticated gets
    // success again, unchanged.
    if (!localUser.authenticated && ServiceSettings::Instance().socialPlatform == "offline") {
        localUser = {"local", "Player", true};
    }
    const bool success = localUser.authenticated;
    // Called last, so a handler that reads the local user finds the new state.
    if (handler) handler(success);
}

void SocialPlatform::SignOut() { localUser = {}; }

}  // namespace railslide::platform
