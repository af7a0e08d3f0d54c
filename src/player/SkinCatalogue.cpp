/*
 * Owns the store's products and resolves which one of each kind is selected. Choices are held as
 * plain ids, loaded from the preferences at construction, and matched against the products only
 * when asked for. Selecting a product updates the id, writes it to the preferences if there are
 * any, then tells the listeners.
 */
#include "player/SkinCatalogue.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/StandIn.h"
#include "platform/storage/Preferences.h"

namespace railslide {

using namespace platform;

namespace {
SkinCatalogue* installed = nullptr;
}  // namespace

SkinCatalogue::SkinCatalogue(Preferences* preferences) : preferences(preferences) { ReadStoredSelection(); }

void SkinCatalogue::ReadStoredSelection() {
    if (!preferences) return;
    // A kind with nothing stored keeps its present choice. Ids are not checked here, since the
    // products may not have been added yet.
    for (ProductKind kind : {ProductKind::CharacterSkin, ProductKind::EnvironmentSkin}) {
        if (auto stored = preferences->GetString(PreferenceOf(kind))) selected[Slot(kind)] = *stored;
    }
}

SkinCatalogue& SkinCatalogue::Instance() {
    return installed ? *installed : StandIn<SkinCatalogue>("The skin catalogue");
}

void SkinCatalogue::SetInstance(SkinCatalogue* catalogue) { installed = catalogue; }

std::size_t SkinCatalogue::Slot(ProductKind kind) { return kind == ProductKind::EnvironmentSkin ? 1 : 0; }

std::string_view SkinCatalogue::PreferenceOf(ProductKind kind) {
    return kind == ProductKind::EnvironmentSkin ? EnvironmentPreference : CharacterPreference;
}

void SkinCatalogue::Add(std::unique_ptr<SkinProduct> product) {
    // A refused duplicate is destroyed on return, as the catalogue took ownership of it.
    if (!product || Find(product->id)) return;
    product->Init();
    products.push_back(std::move(product));
}

const SkinProduct* SkinCatalogue::Find(std::string_view id) const {
    for (const auto& p : products) {
        if (p->id == id) return p.get();
    }
    return nullptr;
}

void SkinCatalogue::GetProducts(int page, std::vector<const SkinProduct*>& out) const {
    out.clear();
    for (const auto& p : products) {
        if (p->page == page) out.push_back(p.get());
    }
}

// One pass does both jobs: the chosen id returns at once, while the first real product of the kind
// is remembered in case no id matches.
const SkinProduct* SkinCatalogue::GetSelectedProduct(ProductKind kind) const {
    const SkinProduct* fallback = nullptr;
    for (const auto& p : products) {
        if (p->kind != kind || p->IsPlaceholder()) continue;
        if (p->id == selected[Slot(kind)]) return p.get();
        if (!fallback) fallback = p.get();
    }
    return fallback;
}

void SkinCatalogue::SelectProduct(std::string_view id) {
    const SkinProduct* product = Find(id);
    if (!product || product->IsPlaceholder()) {
        Log::Warning("Unknown product: " + std::string(id));
        return;
    }
    // Compares with the resolved selection, not the stored id, so picking the default while
    // nothing is stored returns here without writing it.
    if (GetSelectedProduct(product->kind) == product) return;
    selected[Slot(product->kind)] = product->id;
    if (preferences) preferences->SetString(PreferenceOf(product->kind), product->id);
    // Raised last, so a listener that asks for the selection already gets the new product.
    OnProductSelected.Raise(*product);
}

}  // namespace railslide
