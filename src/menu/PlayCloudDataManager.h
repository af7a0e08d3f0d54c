#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/InstanceSlot.h"

namespace railslide {

// Cloud progress: the sign-in state, the busy flag of a cloud operation and the last progress
// text. The game only ever asks for a load; a cloud backend answers by storing the text in
// loadedData and then clearing isProcessing, on the main thread. Without a backend a load
// waits for as long as the manager lives, and the menu plays on with the local progress.
//
// The first manager made stays for the whole run; a later copy removes its own object.
class PlayCloudDataManager : public platform::Component {
public:
    // The text is absent when the cloud holds no progress.
    using AfterLoadAction = std::function<void(const std::optional<std::string>& data)>;

    static platform::InstanceSlot<PlayCloudDataManager> Instance;

    static constexpr const char* m_saveFileName = "game_data_progress";

    bool isProcessing = false;
    std::optional<std::string> loadedData;

    bool isAuthenticated() const;

    void LoadFromCloud(AfterLoadAction afterLoadAction);
    void SaveToCloud(std::string dataToSave);
    // For a backend, with the bytes of the save as it read them; absent when there is none.
    void ProcessCloudData(const std::optional<std::string>& cloudData);
    void Login();

    // The progress text is the highest finished level in decimal, optionally signed, with
    // spaces around it allowed. Anything else, a negative number, or a number whose next
    // level would not fit 32 bits, is refused: the text comes from outside the game.
    static std::optional<std::int32_t> ParseProgress(std::string_view text);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Routine LoadRoutine(AfterLoadAction afterLoadAction);
};

}  // namespace railslide
