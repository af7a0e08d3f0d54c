/*
 * Fills a skin catalogue from a small table: each row becomes a product, and a placeholder follows
 * them. Products are moved into the catalogue, so nothing may be set on them after Add.
 */
#include "content/Skins.h"

#include <memory>

#include "content/GameTemplates.h"
#include "menu/CharacterSkinProduct.h"
#include "menu/CommingSoonProduct.h"

namespace railslide::content {



namespace {

// `mesh` is both the product's id and the name passed to CartSkin, so renaming a row changes both.
struct CartLook {
    const char* mesh;
    const char* displayName;
    Color colour;
};

// The icon tints follow each cart's main paint.
constexpr CartLook Carts[] = {
    {"Cart0", "ORE CART", {0.90f, 0.32f, 0.26f, 1.0f}},
    {"Cart1", "LITTLE ENGINE", {0.28f, 0.52f, 0.92f, 1.0f}},
    {"Cart2", "HANDCAR", {0.36f, 0.72f, 0.40f, 1.0f}},
    {"Cart3", "COACH", {0.66f, 0.40f, 0.82f, 1.0f}},
};

constexpr Color LockedGrey{0.62f, 0.64f, 0.70f, 1.0f};

}  // namespace

void AddDefaultSkins(SkinCatalogue& catalogue) {
    // The default skin stands for the whole set: without a row of that id, a second call would add
    // everything again.
    if (catalogue.Find(DefaultSkin)) return;
    for (const CartLook& look : Carts) {
        auto product = std::make_unique<CharacterSkinProduct>();
        product->id = look.mesh;
        product->displayName = look.displayName;
        product->unlockedIcon = {"IconCart", look.colour};
        product->lockedIcon = {"Lock", LockedGrey};
        product->skinPrefab = GameTemplates::CartSkin(look.mesh);
        product->page = 0;
        catalogue.Add(std::move(product));
    }
    auto soon = std::make_unique<CommingSoonProduct>();
    soon->id = "ComingSoon";
    soon->displayName = "MORE CARTS";
    soon->unlockedIcon = {"IconCart", LockedGrey};
    soon->lockedIcon = {"Lock", LockedGrey};
    soon->page = 0;
    catalogue.Add(std::move(soon));
}

}  // namespace railslide::content
