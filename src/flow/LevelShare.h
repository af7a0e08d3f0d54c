#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace railslide {

class Level;

// What the share button hands on. The pack's own levels share the configured message, as
// every player has them; a level nobody else has (one from a link, a designer's pack, a
// play-test) shares the link that opens it, with the player's result once the road is done.
class LevelShare {
public:
    // The address links start with: the game's own address unless the host knows better (the
    // page it is on).
    static void SetLinkBase(std::string base);
    static const std::string& LinkBase();
    // Whether the levels of the pack played share links: not the shipped pack's.
    static void SetPackSharesLinks(bool shares);
    static bool PackSharesLinks();

    // "12 swipes, fewest 12: LINK" once complete ("12 swipes: LINK" without a known fewest),
    // the bare link before; nothing when the level has no code.
    static std::optional<std::string> Text(const Level& level, std::string_view base, int swipes,
                                           std::optional<int> fewest, bool complete);
};

}  // namespace railslide
