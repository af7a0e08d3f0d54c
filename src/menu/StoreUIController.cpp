/*
 * Fills the store panel from a pool of entries and repaints them when the catalogue reports a new
 * selection. Awake builds the pool before it calls Init, which takes the entries from it. OnEnable
 * subscribes to the catalogue and OnDestroy leaves it; in between, each selection event updates
 * the whole list and the menu's skin preview.
 */
#include "menu/StoreUIController.h"

#include <string>

#include "flow/KeyActions.h"
#include "menu/MenuController.h"
#include "menu/StoreItemUI.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Pools.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/SystemServices.h"
#include "player/SkinCatalogue.h"

namespace railslide {

using namespace platform;

InstanceSlot<StoreUIController> StoreUIController::instance;

void StoreUIController::Awake() {
    instance.Set(*this);
    DontDestroyOnLoad(gameObject);
    if (storePanel) storePanel->SetActive(false);
    if (hintPanel) hintPanel->SetActive(false);
    if (!storeItemPrefab.IsEmpty()) {
        storeItemsPool = &Pools::CreatePool(PoolName, storeItemPrefab, PoolStartSize, 1, contentHolderTransform);
    }
    Init();
}

void StoreUIController::OnEnable() {
    // Being enabled again must not subscribe twice: the handler stays in place while the store is
    // disabled, as only OnDestroy removes it.
    if (subscribed) return;
    subscribed = &SkinCatalogue::Instance();
    subscribed->OnProductSelected.Add(this, [this](const SkinProduct& p) { OnProductSelected(p); });
}

void StoreUIController::OnDestroy() {
    if (subscribed) subscribed->OnProductSelected.Remove(this);
    instance.ClearIf(*this);
}

void StoreUIController::Init() {
    storeItemsList.clear();
    if (!storeItemsPool) return;
    // Every entry goes back before any is taken, so calling Init again reuses them instead of
    // adding a second set.
    storeItemsPool->ReturnAll();
    SkinCatalogue::Instance().GetProducts(0, products);
    for (const SkinProduct* product : products) {
        GameObject* entry = storeItemsPool->Take(contentHolderTransform ? contentHolderTransform->Position() : Vec3());
        if (!entry) continue;
        StoreItemUI* item = entry->GetComponent<StoreItemUI>();
        if (!item) continue;
        // Numbering follows the list, not the products: if the second product gets no entry, the
        // third becomes "store item 2".
        entry->name = "store item " + std::to_string(storeItemsList.size() + 1);
        item->Init(*product);
        storeItemsList.push_back(item);
        item->UpdateButton();
    }
}

void StoreUIController::OnProductSelected(const SkinProduct&) {
    // All entries repaint, because the one that was active must also drop back to "Select".
    for (StoreItemUI* item : storeItemsList) item->UpdateButton();
    MenuController::UpdateSkinPreview();
}

void StoreUIController::OpenStore() {
    StoreUIController* store = instance.Get();
    if (store && store->storePanel) store->storePanel->SetActive(true);
}

void StoreUIController::Update() {
    if (!storePanel || !storePanel->ActiveInHierarchy() || !KeyActions::Heard(gameObject)) return;
    const bool hint = hintPanel && hintPanel->ActiveInHierarchy();
    // With the hint open, the first Back closes just the hint and the next one closes the store.
    if (KeyActions::Back()) {
        hint ? CloseHintPanelButton() : CloseStoreButton();
    } else if (KeyActions::Press() && hint) {
        CloseHintPanelButton();
    }
}

void StoreUIController::CloseStoreButton() {
    if (storePanel) storePanel->SetActive(false);
}

void StoreUIController::HintButton() {
    if (hintPanel) hintPanel->SetActive(true);
}

void StoreUIController::CloseHintPanelButton() {
    if (hintPanel) hintPanel->SetActive(false);
}

void StoreUIController::OpenLinkButton() {
    const std::string& address = ServiceSettings::Instance().makersPageUrl;
    if (address.empty()) return;
    SystemServices::Instance().OpenUrl(address);
}

}  // namespace railslide
