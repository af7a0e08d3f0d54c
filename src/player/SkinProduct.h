#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/scene/DataAsset.h"
#include "platform/scene/IInitialisable.h"
#include "platform/scene/Template.h"

namespace railslide {

// The zero value is the character skin, so a product that never sets its kind counts as one.
enum class ProductKind { CharacterSkin = 0, EnvironmentSkin = 1 };

// Placeholders fill a page's slot for a skin still to come; the catalogue never picks one.
enum class ProductBehaviour { Default = 0, Placeholder = 1 };

// An interface sprite with the colour that tints it.
struct ProductIcon {
    std::string sprite;
    Color colour{1.0f, 1.0f, 1.0f, 1.0f};
};

// One thing the store offers. The skin template's name is what identifies the skin on the
// cart and in the menu's preview.
class SkinProduct : public platform::DataAsset, public platform::IInitialisable {
public:
    std::string id;
    std::string displayName;
    ProductIcon unlockedIcon;
    ProductIcon lockedIcon;
    platform::Template skinPrefab;
    int page = 0;
    ProductKind kind = ProductKind::CharacterSkin;
    ProductBehaviour behaviourType = ProductBehaviour::Default;

    virtual bool IsUnlocked() const { return true; }
    void Init() override {}

    bool IsPlaceholder() const { return behaviourType == ProductBehaviour::Placeholder; }
};

}  // namespace railslide
