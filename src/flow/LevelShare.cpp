/*
 * Builds the text that shares a level out of its code and a link base, and holds two process-wide
 * settings: the link base and whether the pack shares links. Text reads neither setting, as its
 * base comes in as an argument.
 */
#include "flow/LevelShare.h"

#include "grid/LevelCode.h"

namespace railslide {

namespace {

// Constructed at the first call, so it is ready even for a caller that runs during static
// initialization.
std::string& Base() {
    static std::string base = RAILSLIDE_HOMEPAGE;
    return base;
}

bool& PackShares() {
    static bool shares = false;
    return shares;
}

}  // namespace

void LevelShare::SetLinkBase(std::string base) { Base() = std::move(base); }

const std::string& LevelShare::LinkBase() { return Base(); }

void LevelShare::SetPackSharesLinks(bool shares) { PackShares() = shares; }

bool LevelShare::PackSharesLinks() { return PackShares(); }

std::optional<std::string> LevelShare::Text(const Level& level, std::string_view base, int swipes,
                                            std::optional<int> fewest, bool complete) {
    const std::optional<std::string> code = LevelCode::Encode(level);
    if (!code) return std::nullopt;
    const std::string link = LevelCode::Link(base, *code);
    if (!complete) return link;
    std::string result = std::to_string(swipes) + (swipes == 1 ? " swipe" : " swipes");
    if (fewest) result += ", fewest " + std::to_string(*fewest);
    return result + ": " + link;
}

}  // namespace railslide
