#pragma once

#include "player/SkinProduct.h"

namespace railslide {

// A look for the playfield's surroundings; free to pick like the carts.
class EnvironmentSkinProduct : public SkinProduct {
public:
    EnvironmentSkinProduct() {
        kind = ProductKind::EnvironmentSkin;
        behaviourType = ProductBehaviour::Default;
    }
    bool IsUnlocked() const override { return true; }
    void Init() override {}
};

}  // namespace railslide
