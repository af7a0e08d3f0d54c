#pragma once

#include <cstdint>
#include <string>

#include "platform/AudioService.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace railslide {

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

// One cell of the menu's level grid. Only an open level reacts; a locked one has its button
// switched off and shows no number.
class UILevelButton : public platform::Component {
public:
    platform::Image* backgroundImage = nullptr;
    platform::Text* numberText = nullptr;
    std::string unlockedSprite;
    std::string lockedSprite;
    // The sprites are white shapes; these tint the face of each state.
    Color unlockedColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color lockedColor{1.0f, 1.0f, 1.0f, 1.0f};
    platform::AudioClip openedClickSound;
    std::int32_t id = 0;
    bool isOpened = false;
    platform::Button* button = nullptr;

    void Init(std::int32_t id, bool isOpened);
    void ButtonClick();
};

}  // namespace railslide
