#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace railslide {

class SkinProduct;

namespace platform {
class Image;
class Text;
}  // namespace platform

// One entry of the skin store: the product's icon and a button reading "Select" or "Active".
class StoreItemUI : public platform::Component {
public:
    Color notPurchasedButtonColor{0.55f, 0.57f, 0.62f, 1.0f};
    Color purchasedButtonColor{0.20f, 0.62f, 0.95f, 1.0f};
    Color selectedButtonColor{1.0f, 0.80f, 0.22f, 1.0f};
    // The caption's colour on the buttons, and on the active cart's.
    Color captionColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color activeCaptionColor{0.15f, 0.19f, 0.29f, 1.0f};
    platform::Image* iconImage = nullptr;
    platform::Image* buttonImage = nullptr;
    platform::Text* buttonText = nullptr;
    platform::Text* nameText = nullptr;
    // The placeholder's caption; the other entries read "Select" or "Active".
    const char* lockedCaption = "Soon";

    void Init(const SkinProduct& product);
    void UpdateButton();
    void OnClick();

    const SkinProduct* GetProduct() const { return Product; }

private:
    void ShowIcon();

    const SkinProduct* Product = nullptr;
};

}  // namespace railslide
