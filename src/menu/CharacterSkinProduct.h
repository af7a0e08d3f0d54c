#pragma once

#include "platform/SkinProduct.h"

namespace railslide {

// A cart the player can drive; every one is free to pick.
class CharacterSkinProduct : public platform::SkinProduct {
public:
    CharacterSkinProduct() {
        kind = platform::ProductKind::CharacterSkin;
        behaviourType = platform::ProductBehaviour::Default;
    }
    bool IsUnlocked() const override { return true; }
    void Init() override {}
};

}  // namespace railslide
