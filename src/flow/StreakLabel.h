#pragma once

#include "platform/scene/Component.h"

namespace railslide {

namespace platform {
class GameObject;
class Text;
}  // namespace platform

// On the level-complete panel of a daily level: the streak as the finish left it. Hidden for
// every other level.
class StreakLabel : public platform::Component {
public:
    platform::Text* text = nullptr;
    // What is shown or hidden with it (its backing), else the text alone.
    platform::GameObject* shown = nullptr;

protected:
    void OnEnable() override;
};

}  // namespace railslide
