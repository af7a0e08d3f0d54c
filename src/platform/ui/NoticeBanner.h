#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

namespace railslide::platform {

class GameObject;
class Text;

// Shows the newest of the Notices in a small bar along the bottom of the screen, above every
// scene and the scene fade, for as long as the notice lasts. It takes no presses: what it
// covers stays in play. Made once, it outlives scene changes.
class NoticeBanner : public Component {
public:
    static constexpr const char* ObjectName = "noticeBanner";
    static constexpr int SortOrder = 2000;

    // The banner of the current runtime, made on first use.
    static NoticeBanner& Ensure();

    GameObject* bar = nullptr;
    Text* text = nullptr;

protected:
    void Update() override;

private:
    std::uint32_t shownSerial = 0;
};

}  // namespace railslide::platform
