#pragma once

#include "platform/SkinProduct.h"

namespace railslide {

// A look for the playfield's surroundings; free to pick like the carts.
class EnvironmentSkinProduct : public platform::SkinProduct {
public:
    EnvironmentSkinProduct() {
        kind = platform::ProductKind::EnvironmentSkin;
        behaviourType = platform::ProductBehaviour::Default;
    }
    bool IsUnlocked() const override { return true; }
    void Init() override {}
};

}  // namespace railslide
