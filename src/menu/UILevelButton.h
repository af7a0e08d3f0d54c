#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/audio/AudioService.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace railslide {

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

// One cell of the menu's level grid. Only an open level reacts; a locked one has its button
// switched off and shows no number. A finished level shows its best count of swipes under the
// number, and a badge when that count is the fewest the level needs.
class UILevelButton : public platform::Component {
public:
    platform::Image* backgroundImage = nullptr;
    platform::Text* numberText = nullptr;
    // "3 SWIPES" (or "1 SWIPE") once the level has been finished; hidden before.
    platform::Text* bestText = nullptr;
    platform::GameObject* perfectBadge = nullptr;
    std::string unlockedSprite;
    std::string lockedSprite;
    // The sprites are white shapes; these tint the face of each state.
    Color unlockedColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color lockedColor{1.0f, 1.0f, 1.0f, 1.0f};
    platform::AudioClip openedClickSound;
    std::int32_t id = 0;
    bool isOpened = false;
    std::optional<std::int32_t> bestSwipes;
    bool perfect = false;
    platform::Button* button = nullptr;

    // `best` is the stored best count, `fewest` what the level needs, each when known.
    void Init(std::int32_t id, bool isOpened, std::optional<std::int32_t> best = std::nullopt,
              std::optional<std::int32_t> fewest = std::nullopt);
    void ButtonClick();
};

}  // namespace railslide
