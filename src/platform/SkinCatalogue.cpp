/*
 * Holds the products in the order they were added, with the selected skin remembered by id and
 * looked up again on each request. Pointers handed out aim into the products vector, so a later
 * Add can invalidate them.
 */
#include "platform/SkinCatalogue.h"

#include <algorithm>

#include "platform/Log.h"

namespace railslide::platform {

namespace {
SkinCatalogue* installed = nullptr;
}  // namespace

SkinCatalogue& SkinCatalogue::Instance() {
    static SkinCatalogue standIn;
    return installed ? *installed : standIn;
}

void SkinCatalogue::SetInstance(SkinCatalogue* catalogue) { installed = catalogue; }

void SkinCatalogue::Add(SkinProduct product) {
    if (Find(product.id)) return;
    // The id has to be copied before the move below takes the product's contents. This first
    // choice raises no event.
    if (product.kind == ProductKind::CharacterSkin && selectedSkin.empty()) selectedSkin = product.id;
    products.push_back(std::move(product));
}

const SkinProduct* SkinCatalogue::Find(std::string_view id) const {
    for (const SkinProduct& p : products) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

int SkinCatalogue::PageCount() const {
    int pages = 0;
    // Pages count from 0: products on pages 0 and 2 alone give 3, with page 1 empty.
    for (const SkinProduct& p : products) pages = std::max(pages, p.page + 1);
    return pages;
}

void SkinCatalogue::GetProducts(int page, std::vector<const SkinProduct*>& out) const {
    out.clear();
    for (const SkinProduct& p : products) {
        if (p.page == page) out.push_back(&p);
    }
}

const SkinProduct* SkinCatalogue::GetSelectedProduct(ProductKind kind) const {
    if (kind != ProductKind::CharacterSkin) return nullptr;
    return Find(selectedSkin);
}

void SkinCatalogue::SelectProduct(std::string_view id) {
    const SkinProduct* product = Find(id);
    if (!product) {
        Log::Warning("Unknown product: " + std::string(id));
        return;
    }
    // Choosing the current skin again raises no event.
    if (product->id == selectedSkin) return;
    selectedSkin = product->id;
    OnProductSelected.Raise(*product);
}

}  // namespace railslide::platform
