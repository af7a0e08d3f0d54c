/*
 * Sends a message to the log and, where a hook is set, to the clipboard, reading the on/off switch
 * and the default text from ServiceSettings at each call, so changed settings count at once.
 */
#include "platform/services/ShareService.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Notices.h"
#include "platform/core/StandIn.h"
#include "platform/services/ServiceSettings.h"

namespace railslide::platform {

namespace {
ShareService*& InstalledShareService() {
    static ShareService* installed = nullptr;
    return installed;
}
}  // namespace

ShareService& ShareService::Instance() {
    return InstalledShareService() ? *InstalledShareService() : StandIn<ShareService>("The share service");
}

void ShareService::SetInstance(ShareService* installed) { InstalledShareService() = installed; }

bool ShareService::IsEnabled() const { return ServiceSettings::Instance().shareEnabled; }

void ShareService::Share() { Share(ServiceSettings::Instance().shareMessage); }

void ShareService::Share(std::string_view message) {
    if (!IsEnabled()) return;
    Log::Info("Share: " + std::string(message));
    // "Copied" appears only after the hook has accepted the text; with no hook, or a refusal, the
    // log line is the only trace.
    if (clipboard && clipboard(message)) Notices::Instance().Show("Copied", CopiedSeconds);
}

}  // namespace railslide::platform
