#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/audio/SoundClip.h"

namespace railslide::content {

using platform::SoundClip;

// The game's sounds, synthesized, the same samples on every run: "swipe" (a short whoosh),
// "cartMovement" (the cart's rumble and rail clack, made to loop), "button" (a click) and
// "star" (a bright chime).
class Sounds {
public:
    static constexpr int SampleRate = 44100;

    static std::span<const std::string_view> Names();
    static std::optional<SoundClip> Build(std::string_view name);
};

}  // namespace railslide::content
