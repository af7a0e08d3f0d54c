/*
 * Paints one store entry from its product and passes a click on to the skin catalogue as a
 * selection. Init keeps a pointer to the product, not a copy, so the product must outlive the
 * entry's use of it. Until Init has run, the other methods do nothing.
 */
#include "menu/StoreItemUI.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/SkinCatalogue.h"

namespace railslide {

using namespace platform;

void StoreItemUI::Init(const SkinProduct& product) {
    Product = &product;
    if (nameText) nameText->text = product.displayName;
    ShowIcon();
    UpdateButton();
}

void StoreItemUI::ShowIcon() {
    if (!iconImage || !Product) return;
    const ProductIcon& icon = Product->IsUnlocked() ? Product->unlockedIcon : Product->lockedIcon;
    iconImage->sprite = icon.sprite;
    iconImage->colour = icon.colour;
}

void StoreItemUI::UpdateButton() {
    if (!Product) return;
    if (Product->IsUnlocked()) {
        const SkinProduct* selected = SkinCatalogue::Instance().GetSelectedProduct(ProductKind::CharacterSkin);
        // The match is by id, and with no selection at all an unlocked entry reads "Select".
        const bool active = selected && selected->id == Product->id;
        if (buttonText) {
            buttonText->text = active ? "Active" : "Select";
            buttonText->colour = active ? activeCaptionColor : captionColor;
        }
        if (buttonImage) buttonImage->colour = active ? selectedButtonColor : purchasedButtonColor;
    } else {
        if (buttonText) {
            buttonText->text = lockedCaption;
            buttonText->colour = captionColor;
        }
        if (buttonImage) buttonImage->colour = notPurchasedButtonColor;
    }
    ShowIcon();
}

void StoreItemUI::OnClick() {
    // Locked entries ignore the click, so a locked product cannot be selected from here.
    if (!Product || !Product->IsUnlocked()) return;
    SkinCatalogue::Instance().SelectProduct(Product->id);
    UpdateButton();
}

}  // namespace railslide
