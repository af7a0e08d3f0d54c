#pragma once

#include "player/SkinProduct.h"

namespace railslide {

// Holds a page's place for a skin still to come. It keeps the zero kind and is shown locked;
// the catalogue never selects it.
class CommingSoonProduct : public SkinProduct {
public:
    CommingSoonProduct() { behaviourType = ProductBehaviour::Placeholder; }
    bool IsUnlocked() const override { return false; }
    void Init() override {}
};

}  // namespace railslide
