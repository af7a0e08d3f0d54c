#include "platform/services/ShareService.h"

#include <string>

#include "platform/Log.h"
#include "platform/Notices.h"
#include "platform/services/ServiceSettings.h"

namespace railslide::platform {

namespace {
ShareService*& InstalledShareService() {
    static ShareService* installed = nullptr;
    return installed;
}
}  // namespace

ShareService& ShareService::Instance() {
    static ShareService standIn;
    return InstalledShareService() ? *InstalledShareService() : standIn;
}

void ShareService::SetInstance(ShareService* installed) { InstalledShareService() = installed; }

bool ShareService::IsEnabled() const { return ServiceSettings::Instance().shareEnabled; }

void ShareService::Share() { ShareMessage(ServiceSettings::Instance().shareMessage); }

void ShareService::ShareMessage(std::string_view message) {
    if (!IsEnabled()) return;
    Log::Info("Share: " + std::string(message));
    if (clipboard && clipboard(message)) Notices::Instance().Show("Copied", CopiedSeconds);
}

}  // namespace railslide::platform
