#pragma once

#include <functional>
#include <string>

namespace railslide::platform {

// The platform's social service as far as the game needs it: its local user and signing that
// user in. There is no online service yet; ServiceSettings' socialPlatform decides how the
// sign-in goes: "offline" signs in a local user (so the cloud path runs on every machine and
// in tests), "none" refuses every sign-in. The answer comes at once, on the calling thread;
// callers must not rely on that, a real service answers frames later.
class SocialPlatform {
public:
    using AuthenticateHandler = std::function<void(bool success)>;

    struct LocalUser {
        std::string id;
        std::string userName;
        bool authenticated = false;
    };

    // The one the services scope installed, else a stand-in of the same kind.
    static SocialPlatform& Instance();
    // Installs one (not owned); null puts the stand-in back.
    static void SetInstance(SocialPlatform* installed);

    const LocalUser& GetLocalUser() const { return localUser; }
    bool IsAuthenticated() const { return localUser.authenticated; }
    void Authenticate(AuthenticateHandler handler);
    void SignOut();

private:
    LocalUser localUser;
};

}  // namespace railslide::platform
