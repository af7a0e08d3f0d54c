#include "content/Skins.h"

#include "content/GameTemplates.h"

namespace railslide::content {

void AddDefaultSkins(platform::SkinCatalogue& catalogue) {
    if (catalogue.Find(DefaultSkin)) return;
    platform::SkinProduct product;
    product.id = DefaultSkin;
    product.kind = platform::ProductKind::CharacterSkin;
    product.page = 0;
    product.skinPrefab = GameTemplates::CartSkin(DefaultSkin);
    catalogue.Add(std::move(product));
}

}  // namespace railslide::content
