/*
 * Checks the store page, its pooled entries and the skin catalogue behind them. Tapping an entry
 * selects a product in the catalogue, which raises an event; the entries' captions and colours and
 * the menu's cart previews then have to agree with the new choice. The choice is saved in the
 * player's preferences and must survive reopening them. Store and cloud manager are also followed
 * across scene loads, where one instance has to remain. The last test uses a bare catalogue with
 * no menu around it.
 */
#include <gtest/gtest.h>

#include "content/Skins.h"
#include "menu/CharacterSkinProduct.h"
#include "menu/CommingSoonProduct.h"
#include "menu/EnvironmentSkinProduct.h"
#include "menu/MenuFixture.h"
#include "platform/scene/ObjectPool.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace railslide;
using namespace railslide::platform;
using railslide::testing::MenuFixture;

namespace {

const Color White(1.0f, 1.0f, 1.0f, 1.0f);

class StoreTest : public MenuFixture {
protected:
    // Goes in through the button as a player would, so the tests that use it also depend on the
    // main page being up and the store button being reachable.
    void OpenStore() {
        OpenMenu();
        ASSERT_TRUE(Tap("storeButton"));
        ASSERT_TRUE(IsShown("storePanel"));
    }
    // Numbers count from 1 like the object names, so Item(3) is "store item 3" at index 2. A
    // number outside the list makes at() throw.
    StoreItemUI& Item(int number) const { return *Store().storeItemsList.at(static_cast<std::size_t>(number - 1)); }
    // Needs a selected character skin, as the result is used without a null check.
    std::string SelectedId() const { return catalogue->GetSelectedProduct(ProductKind::CharacterSkin)->id; }
    // Null when no preview has that name, so callers that use the result directly must ask for a
    // skin the scene has.
    GameObject* Preview(const std::string& skin) const {
        for (GameObject* p : Menu().skinPreviews) {
            if (p->name == "preview " + skin) return p;
        }
        return nullptr;
    }
};

TEST_F(StoreTest, EntriesShowTheSelectionAndThePlaceholder) {
    OpenStore();
    ASSERT_EQ(Store().storeItemsList.size(), 5u) << "four carts and one still to come";
    for (int n = 1; n <= 4; ++n) {
        const StoreItemUI& item = Item(n);
        SCOPED_TRACE(n);
        EXPECT_EQ(item.gameObject.name, "store item " + std::to_string(n));
        EXPECT_EQ(item.iconImage->sprite, item.GetProduct()->unlockedIcon.sprite);
        // With nothing stored, the first cart is the selected one and the other three are owned
        // but idle.
        if (n == 1) {
            EXPECT_EQ(item.buttonText->text, "Active");
            EXPECT_EQ(item.buttonText->colour, item.activeCaptionColor);
            EXPECT_EQ(item.buttonImage->colour, item.selectedButtonColor);
        } else {
            EXPECT_EQ(item.buttonText->text, "Select");
            EXPECT_EQ(item.buttonText->colour, item.captionColor);
            EXPECT_EQ(item.buttonImage->colour, item.purchasedButtonColor);
        }
    }
    const StoreItemUI& soon = Item(5);
    // The placeholder comes after the carts and counts as locked, which gives it the lock icon and
    // the colour of something not purchased.
    EXPECT_FALSE(soon.GetProduct()->IsUnlocked());
    EXPECT_EQ(soon.iconImage->sprite, "Lock");
    EXPECT_EQ(soon.buttonImage->colour, soon.notPurchasedButtonColor);
    EXPECT_EQ(soon.buttonText->colour, soon.captionColor);
}

TEST_F(StoreTest, TappingAnEntrySwitchesTheSkinOnce) {
    OpenStore();
    int raised = 0;
    // The handler is registered under the fixture's address, which is also the key for removing
    // it. It counts into a local, so it has to be gone before the test returns.
    catalogue->OnProductSelected.Add(this, [&raised](const SkinProduct&) { ++raised; });

    ASSERT_TRUE(Tap("store item 3"));
    // Skins count from 0 and entries from 1: the third entry is Cart2.
    EXPECT_EQ(SelectedId(), "Cart2");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Item(3).buttonText->text, "Active");
    EXPECT_EQ(Item(1).buttonText->text, "Select");
    EXPECT_EQ(Item(1).buttonImage->colour, Item(1).purchasedButtonColor);
    EXPECT_TRUE(Preview("Cart2")->ActiveSelf());
    EXPECT_FALSE(Preview("Cart0")->ActiveSelf());

    ASSERT_TRUE(Tap("store item 3"));
    EXPECT_EQ(raised, 1) << "the active entry changes nothing";
    ASSERT_TRUE(Tap("store item 5"));
    EXPECT_EQ(raised, 1) << "the placeholder ignores the tap";
    EXPECT_EQ(SelectedId(), "Cart2");
    EXPECT_EQ(Item(5).buttonImage->colour, Item(5).notPurchasedButtonColor);
    catalogue->OnProductSelected.Remove(this);
}

TEST_F(StoreTest, PanelsAndTheMakersPage) {
    ServiceSettings::Instance().makersPageUrl = "https://railslide.example/makers";
    OpenStore();
    EXPECT_FALSE(IsShown("hintPanel"));
    ASSERT_TRUE(Tap("hintButton"));
    EXPECT_TRUE(IsShown("hintPanel"));
    ASSERT_TRUE(Tap("closeHintPanelButton"));
    EXPECT_FALSE(IsShown("hintPanel"));

    ASSERT_TRUE(Tap("openLinkButton"));
    EXPECT_TRUE(log.Contains("Open URL: https://railslide.example/makers"));
    // The settings are one shared instance, so the address is emptied again for the tests that
    // follow.
    ServiceSettings::Instance().makersPageUrl.clear();

    ASSERT_TRUE(Tap("closeStoreButton"));
    EXPECT_FALSE(IsShown("storePanel"));
    EXPECT_TRUE(IsShown("playButton"));
}

TEST_F(StoreTest, ManyProductsGrowThePool) {
    // Four carts, these seven and the placeholder make 12 entries. They go into the catalogue
    // before the menu opens, because the store builds its list from it.
    for (int i = 0; i < 7; ++i) {
        auto product = std::make_unique<CharacterSkinProduct>();
        product->id = "Extra" + std::to_string(i);
        catalogue->Add(std::move(product));
    }
    auto other = std::make_unique<CharacterSkinProduct>();
    other->id = "SecondPage";
    // A product on another page must not be listed; with it the count would be 13.
    other->page = 1;
    catalogue->Add(std::move(other));
    OpenMenu();
    ASSERT_EQ(Store().storeItemsList.size(), 12u);
    EXPECT_GE(Store().storeItemsPool->Size(), 12);
    EXPECT_EQ(Item(12).gameObject.name, "store item 12");
    EXPECT_EQ(Item(12).GetProduct()->id, "ComingSoon");

    // Building the list a second time must hand the old entries back to the pool first: otherwise
    // 24 would be listed or active instead of 12.
    Store().Init();
    EXPECT_EQ(Store().storeItemsList.size(), 12u) << "a rebuild reuses the entries";
    EXPECT_EQ(Store().storeItemsPool->ActiveCount(), 12);
}

TEST_F(StoreTest, StoreAndCloudManagerOutliveSceneLoads) {
    settings->SetInt(SettingsKeys::LastLevel, 2);
    OpenMenu();
    // Plain addresses, kept to be compared after the loads: the same objects must still be there,
    // not equal replacements.
    StoreUIController* store = &Store();
    PlayCloudDataManager* cloud = &Cloud();
    rt->scenes.Load("Game");
    rt->Step(2);
    ASSERT_EQ(rt->scenes.ActiveName(), "Game");
    rt->scenes.Load("Menu");
    rt->Step(2);
    EXPECT_EQ(StoreUIController::instance.Get(), store);
    EXPECT_EQ(PlayCloudDataManager::Instance.Get(), cloud);
    int canvases = 0;
    for (int i = 0; i < rt->scenes.ObjectCount(); ++i) {
        const GameObject& o = rt->scenes.ObjectAt(i);
        // An object being destroyed can still be in the scene's list, so it is left out of the
        // count. One live canvas means that the second visit to the menu added no lasting copy.
        canvases += o.name == "storeCanvas" && !o.IsDestroying() ? 1 : 0;
    }
    EXPECT_EQ(canvases, 1);
    EXPECT_EQ(Store().storeItemsList.size(), 5u);
    // Has no check of its own; it has to run through after the menu was loaded a second time.
    MenuController::UpdateSkinPreview();
}

// The catalogue on its own: the stored choice, the default and placeholders.
TEST_F(StoreTest, SelectionIsThePlayersData) {
    OpenMenu();
    catalogue->SelectProduct("Cart3");
    EXPECT_EQ(preferences->GetString(SkinCatalogue::CharacterPreference), "Cart3");

    // Opens the stored data anew, so that the selection can come only from the preference and not
    // from the catalogue in memory.
    OpenPlayerData();
    OpenMenu();
    EXPECT_EQ(SelectedId(), "Cart3");
    EXPECT_TRUE(Preview("Cart3")->ActiveSelf());
    EXPECT_EQ(Item(4).buttonText->text, "Active");

    for (const char* stored : {"NoSuchCart", "ComingSoon", ""}) {
        SCOPED_TRACE(stored);
        preferences->SetString(SkinCatalogue::CharacterPreference, stored);
        OpenPlayerData();
        // This loop opens no menu, so the skins are added by hand. A stored id that is unknown or
        // belongs to the placeholder falls back to the default skin.
        content::AddDefaultSkins(*catalogue);
        EXPECT_EQ(SelectedId(), content::DefaultSkin);
    }
}

TEST(SkinCatalogueTest, PlaceholdersAreNeverPickedAndKindsKeepTheirOwnSelection) {
    SkinCatalogue catalogue;
    auto soon = std::make_unique<CommingSoonProduct>();
    soon->id = "soon";
    catalogue.Add(std::move(soon));
    // The placeholder has the character kind, yet it doesn't become the selection even when it is
    // the only product.
    EXPECT_EQ(catalogue.GetSelectedProduct(ProductKind::CharacterSkin), nullptr);
    EXPECT_EQ(catalogue.Find("soon")->kind, ProductKind::CharacterSkin);

    auto cart = std::make_unique<CharacterSkinProduct>();
    cart->id = "cart";
    catalogue.Add(std::move(cart));
    auto meadow = std::make_unique<EnvironmentSkinProduct>();
    meadow->id = "meadow";
    catalogue.Add(std::move(meadow));
    auto desert = std::make_unique<EnvironmentSkinProduct>();
    desert->id = "desert";
    catalogue.Add(std::move(desert));
    EXPECT_EQ(catalogue.GetSelectedProduct(ProductKind::CharacterSkin)->id, "cart");
    // Without a stored choice, the first selectable product added of a kind wins: meadow came
    // before desert.
    EXPECT_EQ(catalogue.GetSelectedProduct(ProductKind::EnvironmentSkin)->id, "meadow");

    int raised = 0;
    catalogue.OnProductSelected.Add(&raised, [&raised](const SkinProduct&) { ++raised; });
    LogCapture log;
    // Neither call may raise the event: the first names a placeholder, the second the skin that is
    // already selected.
    catalogue.SelectProduct("soon");
    catalogue.SelectProduct("cart");
    EXPECT_EQ(raised, 0);
    // A real change raises the event once and leaves the selection of the other kind alone.
    catalogue.SelectProduct("desert");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(catalogue.GetSelectedProduct(ProductKind::EnvironmentSkin)->id, "desert");
    EXPECT_EQ(catalogue.GetSelectedProduct(ProductKind::CharacterSkin)->id, "cart");
}

}  // namespace
