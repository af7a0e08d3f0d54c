#pragma once

#include "player/SkinProduct.h"

namespace railslide {

// A cart the player can drive; every one is free to pick.
class CharacterSkinProduct : public SkinProduct {
public:
    CharacterSkinProduct() {
        kind = ProductKind::CharacterSkin;
        behaviourType = ProductBehaviour::Default;
    }
    bool IsUnlocked() const override { return true; }
    void Init() override {}
};

}  // namespace railslide
