#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Event.h"
#include "platform/Template.h"

namespace railslide::platform {

enum class ProductKind { CharacterSkin };

// One thing the store offers. A character skin carries the template the cart wears; the
// template's name is what identifies the skin on the cart.
struct SkinProduct {
    std::string id;
    ProductKind kind = ProductKind::CharacterSkin;
    int page = 0;
    Template skinPrefab;
};

// The products of the store, page by page, and the one selected of each kind. The game reads
// it through Instance(); the store installs its own catalogue there, and until then a plain
// catalogue stands in that holds whatever the content adds.
class SkinCatalogue {
public:
    virtual ~SkinCatalogue() = default;

    static SkinCatalogue& Instance();
    // Installs a catalogue (not owned); null puts the stand-in back.
    static void SetInstance(SkinCatalogue* catalogue);

    // The first product added of a kind becomes its selection.
    virtual void Add(SkinProduct product);
    virtual const SkinProduct* Find(std::string_view id) const;
    virtual int PageCount() const;
    // Clears `out` first, so a caller can keep one buffer.
    virtual void GetProducts(int page, std::vector<const SkinProduct*>& out) const;

    virtual const SkinProduct* GetSelectedProduct(ProductKind kind) const;
    // Selecting an unknown id logs one line and changes nothing.
    virtual void SelectProduct(std::string_view id);

    // Raised after the selection of a kind has changed.
    Event<const SkinProduct&> OnProductSelected;

private:
    std::vector<SkinProduct> products;
    std::string selectedSkin;
};

}  // namespace railslide::platform
