#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/scene/Template.h"

namespace railslide {

class SkinCatalogue;
class SkinProduct;
class StoreItemUI;

namespace platform {
class GameObject;
class ObjectPool;
class Transform;
}  // namespace platform

// The skin store screen: one entry per product of the catalogue's first page, every entry
// kept in step with the selection. Made once, it survives scene changes and stays hidden
// until opened.
class StoreUIController : public platform::Component {
public:
    static constexpr const char* PoolName = "StoreItem";
    static constexpr int PoolStartSize = 8;

    static platform::InstanceSlot<StoreUIController> instance;

    platform::GameObject* storePanel = nullptr;
    platform::Template storeItemPrefab;
    platform::Transform* contentHolderTransform = nullptr;
    platform::GameObject* hintPanel = nullptr;
    std::vector<StoreItemUI*> storeItemsList;
    platform::ObjectPool* storeItemsPool = nullptr;

    static void OpenStore();
    void CloseStoreButton();
    void HintButton();
    void CloseHintPanelButton();
    void OpenLinkButton();
    void Init();

protected:
    void Awake() override;
    void OnEnable() override;
    // The store is a modal canvas over the menu: while it shows, Escape and Back close its
    // hint or the store itself, and Enter and Space close the hint.
    void Update() override;
    void OnDestroy() override;

private:
    void OnProductSelected(const SkinProduct& product);

    std::vector<const SkinProduct*> products;
    // The catalogue heard from, so the same one is left again.
    SkinCatalogue* subscribed = nullptr;
};

}  // namespace railslide
