#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "player/SkinProduct.h"

namespace railslide {

namespace platform {
class Preferences;
}  // namespace platform

// The products of the store, page by page, and the one selected of each kind. The game reads
// it through Instance(); the program installs its own catalogue there, and until then a plain
// catalogue stands in that holds whatever the content adds.
//
// The selection is the player's data: with preferences attached, each kind's choice is kept
// under its own preference ("skins_character", "skins_environment") and read back on the next
// start. A stored id that names no product of that kind, or a placeholder, falls back to the
// kind's default, the first real product added.
class SkinCatalogue {
public:
    static constexpr std::string_view CharacterPreference = "skins_character";
    static constexpr std::string_view EnvironmentPreference = "skins_environment";

    // Without preferences the selection lives for the run only.
    explicit SkinCatalogue(platform::Preferences* preferences = nullptr);
    virtual ~SkinCatalogue() = default;
    SkinCatalogue(const SkinCatalogue&) = delete;
    SkinCatalogue& operator=(const SkinCatalogue&) = delete;

    static SkinCatalogue& Instance();
    // Takes the choices from the preferences again, after values from elsewhere merged in.
    void ReadStoredSelection();
    // Installs a catalogue (not owned); null puts the stand-in back.
    static void SetInstance(SkinCatalogue* catalogue);

    // Runs the product's Init. A second product with an id already present is refused.
    void Add(std::unique_ptr<SkinProduct> product);
    const SkinProduct* Find(std::string_view id) const;
    int ProductCount() const { return static_cast<int>(products.size()); }
    // In the order added. Clears `out` first, so a caller can keep one buffer.
    void GetProducts(int page, std::vector<const SkinProduct*>& out) const;

    // Never a placeholder; null only while the kind has no real product.
    const SkinProduct* GetSelectedProduct(ProductKind kind) const;
    // Makes the product the selection of its kind, stores it and raises OnProductSelected.
    // Selecting the product already selected changes nothing and raises nothing; an unknown
    // id or a placeholder is refused with a log line.
    void SelectProduct(std::string_view id);

    platform::Event<const SkinProduct&> OnProductSelected;

private:
    static std::size_t Slot(ProductKind kind);
    static std::string_view PreferenceOf(ProductKind kind);

    platform::Preferences* preferences;
    std::vector<std::unique_ptr<SkinProduct>> products;
    // Ids as chosen or stored; resolved against the products when read, so a stored choice
    // holds whichever order the products arrive in.
    std::array<std::string, 2> selected;
};

}  // namespace railslide
