/*
 * Keeps a single cloud progress object alive across scene loads, and turns progress text into a
 * number of finished levels. The first copy to wake registers itself as Instance, and later copies
 * destroy themselves. ParseProgress uses none of the object's state, so the menu can call it on
 * the text it receives before storing anything.
 */
#include "menu/PlayCloudDataManager.h"

#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/motion/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/SocialPlatform.h"

namespace railslide {

using namespace platform;

InstanceSlot<PlayCloudDataManager> PlayCloudDataManager::Instance;

void PlayCloudDataManager::Awake() {
    if (Instance && Instance.Get() != this) {
        Destroy(gameObject);
        // Returns before Set, so the copy being destroyed never replaces the registered one.
        return;
    }
    Instance.Set(*this);
    DontDestroyOnLoad(gameObject);
}

void PlayCloudDataManager::OnDestroy() { Instance.ClearIf(*this); }

bool PlayCloudDataManager::isAuthenticated() const { return SocialPlatform::Instance().IsAuthenticated(); }

void PlayCloudDataManager::LoadFromCloud(AfterLoadAction afterLoadAction) {
    if (!isAuthenticated() || isProcessing) {
        Log::Info("Not logged in");
        return;
    }
    StartRoutine(LoadRoutine(std::move(afterLoadAction)));
}

// The action is taken by value so that the coroutine's frame owns it; a reference could dangle
// once the caller has returned.
Routine PlayCloudDataManager::LoadRoutine(AfterLoadAction afterLoadAction) {
    isProcessing = true;
    Log::Info("Loading game progress from the cloud.");
    while (isProcessing) co_await NextFrame();
    if (afterLoadAction) afterLoadAction(loadedData);
}

void PlayCloudDataManager::SaveToCloud(std::string dataToSave) {
    if (!isAuthenticated()) {
        Log::Info("Not logged in");
        return;
    }
    loadedData = std::move(dataToSave);
    isProcessing = true;
}

void PlayCloudDataManager::ProcessCloudData(const std::optional<std::string>& cloudData) {
    if (!cloudData) Log::Info("No Data saved to the cloud");
}

void PlayCloudDataManager::Login() {
    SocialPlatform::Instance().Authenticate([](bool success) {
        if (!success) Log::Info("Fail Login");
    });
}

// Accepts outer white space and one sign: " 12 " and "+12" give 12 and "-0" gives 0, while "-3"
// and "2147483647" give nothing.
std::optional<std::int32_t> PlayCloudDataManager::ParseProgress(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::optional<std::uint64_t> value = platform::ParseWhole(text);
    // A negative count of finished levels would lock every level, and the largest value
    // leaves no next level to open.
    const auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    if (!value || (negative && *value != 0) || *value >= largest) return std::nullopt;
    // The value was compared as 64 bits above, so narrowing it here loses nothing.
    return static_cast<std::int32_t>(*value);
}

}  // namespace railslide
