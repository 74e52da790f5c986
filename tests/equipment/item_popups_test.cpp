// The chest tooltip, the ask-to-use and find-item popups, and the item and artifact cells that
// lead to them, played against the sandbox.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/event_bus.h"
#include "core/events/events.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "equipment/artifacts/artifact_info_scene.h"
#include "equipment/artifacts/artifact_tooltip.h"
#include "equipment/artifacts/swap_artifact_scene.h"
#include "equipment/inventory/item_popups.h"
#include "equipment/item_use/choice_reward_tooltip_scene.h"
#include "equipment/item_use/using_choice_reward_scene.h"
#include "equipment/item_use/using_random_reward_scene.h"
#include "equipment/screens/equipment_info_scene.h"
#include "records/core/config_all.h"
#include "records/equipment/item_config.h"
#include "records/equipment/signature_artifact_config.h"
#include "records/shop/shop_save.h"
#include "records/shop/store_save.h"
#include "records/summons/summon_config.h"
#include "screens/common/screen_texts.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/tool_tip.h"
#include "screens/popups/popup_message.h"
#include "services/gear/artifact_utils.h"
#include "services/gear/equipment_utils.h"
#include "tests/equipment/item_fixture.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/item_views.h"
#include "widgets/popups/item_tooltip_scene.h"

namespace Velkar::Testing {
namespace {

// Each test opens a scene through a static Show call or a data object, waits for it, taps nodes by
// path, and then reads the outcome from the scene, the client's save, the server's purse or the
// requests sent. Popups that give an answer are awaited by a small coroutine which writes into a
// shared slot, so the test can go on tapping and look at the slot later. Requests are drained
// before a tap whose traffic matters, so that later checks see only what the tap caused. Lists are
// compared as id-number strings, which agree only when order, ids and amounts all match.
std::vector<std::string> Ids(const std::vector<Item>& items) {
    std::vector<std::string> ids;
    for (const Item& item : items) ids.push_back(item.itemId + "-" + std::to_string(item.number));
    return ids;
}

class ItemPopups : public ItemFixture {
protected:
    // Dereferences the lookup directly, so the named scene must already exist; the tests wait for
    // it first. Without an argument it means the first tooltip, not the one stacked above it.
    ChoiceRewardTooltipScene& Tooltip(std::string_view scene = ChoiceRewardTooltipScene::kScene) {
        return *dynamic_cast<ChoiceRewardTooltipScene*>(SceneManager::Instance().Find(scene));
    }
    // A scene that is found but inactive counts as closed, because a closed scene may still be
    // registered with the manager. This overload also hides the base fixture's Open, which is why
    // tests that open a scene with data write ItemFixture::Open.
    bool Open(std::string_view scene) {
        auto* found = SceneManager::Instance().Find(scene);
        return found && found->GetNode()->ActiveInHierarchy();
    }
    // Opens the question; its answer lands in answers.back().
    void Ask(Engine::OrderedMap<std::string, float> cost, std::string message) {
        // The popup gets its costs and message through this object, and both arguments are moved
        // into it.
        auto open = std::make_shared<PopupAskToUseItem::ViewData>();
        open->cost = std::move(cost);
        open->messageText = std::move(message);
        // The outer pointer is the slot shared by the test and the coroutine; the inner one stays
        // null until the popup has answered. Testing the inner pointer is therefore how a test
        // learns that an answer has come.
        auto answer = std::make_shared<std::shared_ptr<ReturnedData>>();
        // The lambda takes both pointers as parameters and captures nothing. Parameters are copied
        // into the coroutine's frame, whereas captures would live in the temporary lambda object
        // and be gone by the time the popup answers.
        [](auto open, auto answer) -> Engine::Task<> {
            *answer = co_await SceneManager::Instance().PopupWithReturnedData(
                std::string(PopupAskToUseItem::kScene), open);
        }(open, answer);
        Wait(PopupAskToUseItem::kScene);
        answers.push_back(answer);
    }
    // One slot for each awaited popup, in the order of opening, so back() belongs to the latest.
    // Shared ownership keeps a slot valid for a coroutine that finishes after the test has moved
    // on.
    std::vector<std::shared_ptr<std::shared_ptr<ReturnedData>>> answers;

    // The dungeon store's first shelf, which asks 5 CUR7.
    std::shared_ptr<PurchaseItemPopupData> DungeonShelf(std::string shownId) {
        auto purchase = std::make_shared<PurchaseItemPopupData>();
        // Index 1 is the second entry of the save's listShops, the same one that BoughtMark reads
        // and LoadStores makes sure exists.
        purchase->ShopIndex = 1;
        purchase->SlotId = 0;
        purchase->storeSetConfigType = "Normal";
        // The id decides what the popup displays. The purchase request itself names only the shop
        // index, the slot and the type, as the chest purchase test checks.
        purchase->ItemId = std::move(shownId);
        purchase->ItemCount = 1;
        purchase->ItemCostId = "CUR7";
        purchase->ItemCostCount = 5;
        purchase->IsEnoughResource = true;
        return purchase;
    }
    // A piece a store offers: a display piece without an owner.
    void OfferPiece(std::shared_ptr<PurchaseItemPopupData> purchase, std::string pieceId) {
        // Only the piece's id is set on the card. The buyable flag, the price and the purchase
        // data are what turn the detail screen into an offer.
        auto open = std::make_shared<EquipmentInfoV2Scene::EquipmentInfoV2SceneData>();
        open->inventoryEquipmentCard = Engine::MakeRef<InventoryEquipmentCard>();
        open->inventoryEquipmentCard->equipmentId = std::move(pieceId);
        open->buyable = true;
        // The price has to be read before the next statement moves the purchase away; after the
        // move the pointer is null and its cost could not be read.
        open->price = Item(purchase->ItemCostId, static_cast<float>(purchase->ItemCostCount));
        open->purchaseData = std::move(purchase);
        // The slot is added before the coroutine starts, so answers.back() handed to it below is
        // this popup's own slot and not that of an earlier one.
        answers.push_back(std::make_shared<std::shared_ptr<ReturnedData>>());
        [](auto open, auto answer) -> Engine::Task<> {
            *answer = co_await SceneManager::Instance().PopupWithReturnedData(
                std::string(EquipmentInfoV2Scene::kScene), open);
        }(open, answers.back());
        Wait(EquipmentInfoV2Scene::kScene);
    }
    // Takes the pending requests through TakeSent and keeps the bodies of store purchases. Because
    // the requests are taken out, a test should call this once and keep the result if it needs the
    // bodies twice.
    std::vector<std::string> StorePosts() {
        std::vector<std::string> bodies;
        for (const auto& sent : TakeSent())
            if (sent.url.ends_with("/store/purchase")) bodies.push_back(sent.body);
        return bodies;
    }
    // Gives the client's save the two stores the shelves belong to, as the store screen loads
    // them, so that a purchase can mark its slot.
    void LoadStores() {
        // Works on a reference to the save's own pointer, so a store created here is the one the
        // purchase code finds later. Stores that are already present are kept, and the list is
        // only padded until index 1 is valid.
        auto& store = GameData::Save().store;
        if (!store) store = Engine::MakeRef<StoreData>();
        while (store->listShops.size() < 2) store->listShops.push_back(Engine::MakeRef<Shop>());
    }
    // The client's bought marks of the dungeon store.
    int BoughtMark(int slotId) {
        // Returns 0 when the store, the shop or the mark is missing, so 0 does not tell an
        // unbought slot from a store that was not loaded. Call LoadStores before relying on it.
        const auto& store = GameData::Save().store;
        if (!store || store->listShops.size() < 2 || !store->listShops[1]) return 0;
        const auto* mark = store->listShops[1]->purchasedData.Find(slotId);
        return mark ? *mark : 0;
    }
};

TEST_F(ItemPopups, AFactionChestListsEachOfferedFactionOnce) {
    ChoiceRewardTooltipScene::Show("CHEST_FACTION");
    Wait(ChoiceRewardTooltipScene::kScene);
    const auto& entries = Tooltip().Entries();
    // Stops here on an empty list, since the loop below would otherwise pass without checking
    // anything.
    ASSERT_FALSE(entries.empty());
    for (const Item& entry : entries) EXPECT_EQ(entry.number, 1) << entry.itemId;
    // Show opens the chest without a purchase, so the price and buy button stay hidden.
    EXPECT_FALSE(Shown("purchaseGroup"));
    EXPECT_EQ(Ids(Tooltip().Entries()), Ids(ChoiceRewardTooltipScene::RewardsOf("CHEST_FACTION")));
}

// The factions are named as the game names them, whether the group lists them by name or by
// number, and an empty piece is skipped.
TEST_F(ItemPopups, AFactionChestNamesItsFactionsHoweverTheGroupListsThem) {
    // The record belongs to the shared configuration and is edited through a reference, so
    // OfferedRewards sees each new value at once.
    auto& group =
        *const_cast<ConfigAll&>(GameData::Config()).ChooseHeroFactionGroupConfigRef.At("FG_TRIO");
    // Kept so that the end of the test can put it back. The checks in the loop are EXPECTs, which
    // do not leave the test early, so the restoring line is still reached when one of them fails.
    const std::string kept = group.race;
    // The first two rows must give the same result: 2, 1 and 0 stand for Human, Beast and Machine
    // in that order. The third mixes a name, an empty piece and the number 3, and yields two
    // factions, not three.
    for (const auto& [race, names] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"Human;Beast;Machine", {"Human", "Beast", "Machine"}},
             {"2;1;0", {"Human", "Beast", "Machine"}},
             {"Immortal;;3", {"Immortal", "Transcended"}}}) {
        group.race = race;
        std::vector<std::string> offered;
        for (const Item& entry : UsingChoiceRewardScene::OfferedRewards("CHEST_FACTION")) {
            offered.push_back(entry.itemId);
            EXPECT_EQ(entry.number, 1) << race;
        }
        EXPECT_EQ(offered, names) << race;
    }
    group.race = kept;
}

TEST_F(ItemPopups, ARelicChestListsFiveFactionsOfEveryRelicWeaponsAndCloseRangeFirst) {
    // The list is computed without opening a scene. Eight pieces times five factions give forty
    // entries, in blocks of five that share a piece and differ in the faction suffix.
    const auto entries = ChoiceRewardTooltipScene::GetChooseHeroEquipmentChestListReward();
    // Eight relic pieces in the sample: four slots, two ranges.
    ASSERT_EQ(entries.size(), 40u);
    const std::vector<std::string> expected = {"WCR_H", "WCR_B", "WCR_M",
                                               "WCR_I", "WCR_T", "WFR_H"};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(entries[i].itemId, expected[i]);
    // Index 10 starts the third block, after the two weapon blocks at 0 to 4 and 5 to 9. Index 35
    // starts the eighth and last block, so these two checks pin the order of slots without listing
    // all forty.
    EXPECT_EQ(entries[10].itemId, "HCR_H");
    EXPECT_EQ(entries[35].itemId, "JFR_H");
    EXPECT_EQ(ChoiceRewardTooltipScene::RewardsOf("CHEST_RELIC").size(), 40u);
}

TEST_F(ItemPopups, AChestTappedInsideAChestTooltipOpensTheSecondTooltipAboveIt) {
    ChoiceRewardTooltipScene::Show("CHEST_CHOICE_GOLD");
    Wait(ChoiceRewardTooltipScene::kScene);
    // While the first tooltip is open, a second Show goes to another scene. Reusing the first
    // would replace the contents the player has to come back to.
    ChoiceRewardTooltipScene::Show("CHEST_FACTION");
    Wait(ChoiceRewardTooltipScene2::kScene);
    EXPECT_TRUE(Open(ChoiceRewardTooltipScene::kScene));
    // One Back must close only the upper tooltip. The closing is polled because it need not finish
    // within the same frame.
    Back();
    ASSERT_TRUE(RunUntil([this] { return !Open(ChoiceRewardTooltipScene2::kScene); }));
    EXPECT_TRUE(Open(ChoiceRewardTooltipScene::kScene));
}

TEST_F(ItemPopups, AChestCellWithoutAnActionOpensTheChestTooltip) {
    auto open = std::make_shared<UsingRandomRewardScene::UsingRandomRewardSceneData>();
    open->ItemId = "CHEST_RANDOM_HERO";
    ItemFixture::Open(UsingRandomRewardScene::kScene, open);
    Tap("itemDetail/targetScale/itemView/button");
    Wait(ChoiceRewardTooltipScene::kScene);
    // The tap passes the cell's own item on, so the tooltip has to list the rewards of exactly the
    // chest shown in the random chest screen.
    EXPECT_EQ(Ids(Tooltip().Entries()),
              Ids(ChoiceRewardTooltipScene::RewardsOf("CHEST_RANDOM_HERO")));
}

TEST_F(ItemPopups, InPurchaseModeThePriceFollowsThePurseAndAShortCurrencyOnlyToasts) {
    auto purchase = std::make_shared<PurchaseItemPopupData>();
    purchase->ShopIndex = 2;
    purchase->SlotId = 4;
    purchase->ItemId = "CHEST_CHOICE_HERO";
    purchase->ItemCostId = "CUR1";
    purchase->ItemCostCount = 9'000'000;
    // The flag gives the popup its starting state: the price is shown as not affordable before any
    // purse event arrives.
    purchase->IsEnoughResource = false;
    (void)ChoiceRewardTooltipScene::ShowPurchase(purchase, {});
    Wait(ChoiceRewardTooltipScene::kScene);
    EXPECT_TRUE(Shown("purchaseGroup"));
    EXPECT_EQ(Tooltip().PriceText(), "9M");
    EXPECT_FALSE(Tooltip().PriceAffordable());
    // Drops the requests made while opening, so the empty check after the tap speaks for the tap
    // alone.
    TakeSent();
    Tap("purchaseButton");
    RunFor(300);
    EXPECT_EQ(LastToast(), ScreenTexts::Tr("NOT_ENOUGH_CUR1"));
    EXPECT_TRUE(TakeSent().empty());
    // Another currency changing leaves the price alone; the price's own turns it affordable.
    EventObsever::Instance().BroadcastEvent(EventItemChange("CUR2", 1e9f, 1));
    EXPECT_FALSE(Tooltip().PriceAffordable());
    // The second argument acts as the amount now owned. Owning exactly the price of 9,000,000 is
    // enough, while 8,999,999 below is not, so the comparison includes equality. Both numbers are
    // under 2^24 and so exact even as floats.
    EventObsever::Instance().BroadcastEvent(EventItemChange("CUR1", 9'000'000, 1));
    EXPECT_TRUE(Tooltip().PriceAffordable());
    EventObsever::Instance().BroadcastEvent(EventItemChange("CUR1", 8'999'999, -1));
    EXPECT_FALSE(Tooltip().PriceAffordable());
}

TEST_F(ItemPopups, AskToUseAnswersByTheButtonAndTheGemsAlone) {
    struct Case {
        const char* name;
        Engine::OrderedMap<std::string, float> cost;
        const char* tap;
        int answer;
        bool asksForTheShop;
    };
    // Read once for all cases, because the popup only asks. Whatever the answer, the balance
    // checked at the end of each round must still be this one.
    const float gems = Owned("HG");
    // The cases sit on both sides of the limit: a cost equal to the gems held is accepted, and one
    // gem more turns the same button into a NO with the offer of the shop.
    const std::vector<Case> cases = {
        // Items other than gems are left to the opener's request, even when short.
        {"gold only", {{"CUR1", 1e12f}}, "acceptButton", ReturnedData::YES, false},
        {"gems held", {{"HG", gems}}, "acceptButton", ReturnedData::YES, false},
        {"gems short", {{"CUR1", 1}, {"HG", gems + 1}}, "acceptButton", ReturnedData::NO, true},
        {"cancel", {{"HG", 1}}, "cancelButton", ReturnedData::NO, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ask(c.cost, "STRING_ASK_USE_ITEMS");
        Tap(c.tap);
        // Ask has just added this round's slot, so back() cannot pick up the answer of an earlier
        // case.
        ASSERT_TRUE(RunUntil([this] { return *answers.back() != nullptr; }));
        EXPECT_EQ((*answers.back())->Result, c.answer);
        EXPECT_EQ(Open(PopupMessage::kScene), c.asksForTheShop);
        if (c.asksForTheShop) {
            // Declines the shop and waits for the message to go, so that the next case does not
            // start beneath it.
            Tap("noButton0");
            ASSERT_TRUE(RunUntil([this] { return !Open(PopupMessage::kScene); }));
        }
        EXPECT_EQ(Owned("HG"), gems);
    }
    // Text that is not a known key comes back unchanged, while a key is translated, so openers may
    // pass either.
    EXPECT_EQ(PopupAskToUseItem::TextOf("Rename for 500 gems?"), "Rename for 500 gems?");
    EXPECT_EQ(PopupAskToUseItem::TextOf("STRING_ASK_USE_ITEMS"), "Spend these items to go on?");
}

TEST_F(ItemPopups, FindItemListsTheSourcesAndOpensTheChosenOne) {
    (void)PopupFindItem::Open("CUR1");
    Wait(PopupFindItem::kScene);
    auto& popup =
        *dynamic_cast<PopupFindItem*>(SceneManager::Instance().Find(PopupFindItem::kScene));
    ASSERT_EQ(popup.Rows().size(), 3u);
    EXPECT_EQ(popup.PanelHeight(), 320);
    // The index picks the first row. Going to a source also closes the list, which is checked once
    // the target scene is up.
    Tap("rowTemplate/rowButton[0]");
    Wait("s_fastRewards");
    EXPECT_FALSE(Open(PopupFindItem::kScene));
}

// A guild source whose data the game does not hold yet fetches it under the loading overlay.
TEST_F(ItemPopups, FindItemFetchesMissingGuildDataUnderTheLoadingOverlay) {
    // Emptying the morale data makes it count as missing, which is what forces the fetch.
    GameData::Save().moraleData = {};
    (void)PopupFindItem::Open("CUR1");
    Wait(PopupFindItem::kScene);
    auto& popup =
        *dynamic_cast<PopupFindItem*>(SceneManager::Instance().Find(PopupFindItem::kScene));
    auto& loading = OverlayMessageBox::Instance();
    // The overlay is a counter, so the test compares with the value found here and does not assume
    // zero.
    const std::size_t before = loading.LoadingCount();
    // No frame runs between this call and the next check, so Go has to raise the overlay before it
    // first suspends. Once the task is done the count must be back at its start, or the overlay
    // would stay up.
    auto go = popup.Go("s_guildMorale", "Popup");
    EXPECT_GT(loading.LoadingCount(), before) << "the morale is fetched under the overlay";
    ASSERT_TRUE(RunUntil([&] { return go.IsDone(); }));
    EXPECT_EQ(loading.LoadingCount(), before);
}

TEST_F(ItemPopups, FindItemWithoutSourcesClosesAtOnce) {
    (void)PopupFindItem::Open("MAT_ART3");
    // There is no event to wait for when a popup is expected to be gone, so the test lets time
    // pass and then looks.
    RunFor(500);
    EXPECT_FALSE(Open(PopupFindItem::kScene));
}

TEST_F(ItemPopups, ATopArtifactsFragmentsLeadToTheSaleOthersOnlyExplain) {
    ItemTooltipScene::Show("MAT_ART1", true);
    Wait(ItemTooltipScene::kScene);
    Tap("content/Row/sellButton");
    // Gives a sale popup time to appear before its absence is checked; the toast is then the only
    // reaction.
    RunFor(300);
    EXPECT_FALSE(Open("s_popupSellItem"));
    EXPECT_EQ(LastToast(), "Fragments of " + ScreenTexts::Tr("STRING_EQUIPMENT_NAME_ART1") +
                               " can be sold once the artifact is complete.");
    // The first tooltip has to be gone before the same scene is opened for the other material.
    Back();
    ASSERT_TRUE(RunUntil([this] { return !Open(ItemTooltipScene::kScene); }));
    ItemTooltipScene::Show("MAT_ART2", true);
    Wait(ItemTooltipScene::kScene);
    Tap("content/Row/sellButton");
    Wait("s_popupSellItem");
    EXPECT_FALSE(Open(ItemTooltipScene::kScene));
}

TEST_F(ItemPopups, AnArtifactCellOpensTheOwnedArtifactOrAPreview) {
    ArtifactEquipmentView::OpenArtifact("ART2", 5);
    Wait(ArtifactInfoScene::kScene);
    // The pointer is used again after the second opening below, which relies on the scene keeping
    // the same controller when it is closed and reopened.
    auto* info =
        dynamic_cast<ArtifactInfoScene*>(SceneManager::Instance().Find(ArtifactInfoScene::kScene));
    // A non-empty id shows that the saved artifact was opened. The preview of ART6 has an empty id
    // and carries just the artifact's id and the level passed in.
    EXPECT_EQ(info->Shown()->id, "a0000002");
    Back();
    ASSERT_TRUE(RunUntil([this] { return !Open(ArtifactInfoScene::kScene); }));
    ArtifactEquipmentView::OpenArtifact("ART6", 0);
    Wait(ArtifactInfoScene::kScene);
    EXPECT_TRUE(info->Shown()->id.empty());
    EXPECT_EQ(info->Shown()->artifactId, "ART6");
    EXPECT_EQ(info->Shown()->level, 0);
}

TEST_F(ItemPopups, AChestBoughtFromItsTooltipPaysTheStoreAndShowsWhatCame) {
    const double gems = ServerOwned("CUR7");
    // Has to come before the purchase, since the bought mark can only be set on a shop that is
    // present in the client's save.
    LoadStores();
    (void)ChoiceRewardTooltipScene::ShowPurchase(DungeonShelf("CHEST_CHOICE_HERO"), {});
    Wait(ChoiceRewardTooltipScene::kScene);
    TakeSent();
    Tap("purchaseButton");
    Wait("s_popupReward");
    const auto posts = StorePosts();
    ASSERT_EQ(posts.size(), 1u);
    // Both sides are parsed, so the order of keys and the spacing do not matter, but an extra or
    // missing field still fails.
    EXPECT_EQ(boost::json::parse(posts.front()),
              boost::json::parse(R"({"shopIndex":1,"slotId":0,"type":"Normal"})"));
    EXPECT_EQ(ServerOwned("CUR7"), gems - 5);
    // The price of 5 must have left the client's purse as well as the server's, without a reload
    // in between.
    EXPECT_EQ(Owned("CUR7"), static_cast<float>(gems - 5));
    EXPECT_EQ(BoughtMark(0), 1);
    EXPECT_FALSE(Open(ChoiceRewardTooltipScene::kScene));
}

TEST_F(ItemPopups, AStorePieceIsBoughtFromItsDetailScreenWhichAnswersChange) {
    const double gems = ServerOwned("CUR7");
    LoadStores();
    OfferPiece(DungeonShelf("WFT1"), "WFT1");
    // In an offer the purchase button replaces both groups of buttons used for pieces the player
    // can manage.
    EXPECT_TRUE(Shown("otherGroup"));
    EXPECT_TRUE(Shown("btnPurchase"));
    EXPECT_FALSE(Shown("groupButton1"));
    EXPECT_FALSE(Shown("groupButton2"));
    TakeSent();
    Tap("btnPurchase");
    Wait("s_popupReward");
    EXPECT_EQ(StorePosts().size(), 1u);
    EXPECT_EQ(ServerOwned("CUR7"), gems - 5);
    EXPECT_EQ(BoughtMark(0), 1);
    // The popup has answered by the time the reward is shown, so the slot is read without further
    // waiting. CHANGE tells the opener that its shelf is out of date.
    ASSERT_TRUE(*answers.back());
    EXPECT_EQ((*answers.back())->Result, ReturnedData::CHANGE);
}

TEST_F(ItemPopups, ARefusedStorePurchaseLeavesTheDetailScreenOpenAndUsable) {
    const double gems = ServerOwned("CUR7");
    OfferPiece(DungeonShelf("WFT1"), "WFT1");
    LoadStores();
    // A refusal that only explains itself: the code box, and no resynchronisation.
    Answer("/api/v{version}/marketplace/game/store/purchase", 401,
           R"({"errorMessage":"STRING_SOLD_OUT","errorCode":0})");
    Tap("btnPurchase");
    ASSERT_TRUE(RunUntil([this] { return Shown("confirmButton"); }));
    Tap("confirmButton");
    RunFor(300);
    // A refusal must leave the server's purse and the client's bought mark untouched, and must not
    // close the screen.
    EXPECT_EQ(ServerOwned("CUR7"), gems);
    EXPECT_EQ(BoughtMark(0), 0);
    EXPECT_TRUE(Open(EquipmentInfoV2Scene::kScene));
    // Input is back: a second press buys.
    Tap("btnPurchase");
    // The prepared refusal served only the first request; this one reaches the sandbox and costs
    // the usual 5.
    Wait("s_popupReward");
    EXPECT_EQ(ServerOwned("CUR7"), gems - 5);
}

TEST_F(ItemPopups, ShortCurrencyForAStorePieceToastsAndShortGemsOfferTheShop) {
    auto purchase = DungeonShelf("WFT1");
    // The shortage comes from this flag alone; the purse itself is not changed.
    purchase->IsEnoughResource = false;
    OfferPiece(purchase, "WFT1");
    TakeSent();
    Tap("btnPurchase");
    RunFor(300);
    EXPECT_EQ(LastToast(), ScreenTexts::Tr("NOT_ENOUGH_CUR7"));
    Back();
    ASSERT_TRUE(RunUntil([this] { return !Open(EquipmentInfoV2Scene::kScene); }));
    // A fresh purchase, because the earlier one belongs to the popup that was just closed. With HG
    // as the currency a shortage leads to a message box where the other currency gave a toast.
    purchase = DungeonShelf("WFT1");
    purchase->ItemCostId = "HG";
    purchase->IsEnoughResource = false;
    OfferPiece(purchase, "WFT1");
    Tap("btnPurchase");
    Wait(PopupMessage::kScene);
    Tap("noButton0");
    RunFor(300);
    EXPECT_TRUE(Open(EquipmentInfoV2Scene::kScene));
    // The requests were last drained before the first tap, so this covers both attempts.
    EXPECT_TRUE(StorePosts().empty());
}

TEST_F(ItemPopups, AnAffordableMerchantPieceAnswersChangeWithoutARequest) {
    auto open = std::make_shared<EquipmentInfoV2Scene::EquipmentInfoV2SceneData>();
    open->inventoryEquipmentCard = Engine::MakeRef<InventoryEquipmentCard>();
    open->inventoryEquipmentCard->equipmentId = "HFR";
    open->buyable = true;
    // With customBuy the screen only reports the decision and the opener does the buying. That is
    // why no purchase data is set and no request may be sent.
    open->customBuy = true;
    open->price = Item("CUR1", 1000);
    auto answer = std::make_shared<std::shared_ptr<ReturnedData>>();
    [](auto open, auto answer) -> Engine::Task<> {
        *answer = co_await SceneManager::Instance().PopupWithReturnedData(
            std::string(EquipmentInfoV2Scene::kScene), open);
    }(open, answer);
    Wait(EquipmentInfoV2Scene::kScene);
    TakeSent();
    Tap("btnPurchase");
    ASSERT_TRUE(RunUntil([answer] { return static_cast<bool>(*answer); }));
    EXPECT_EQ((*answer)->Result, ReturnedData::CHANGE);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(ItemPopups, AnArtifactCellInTheSwapPopupShowsItsTooltipAtItsLevel) {
    const auto& artifacts = GameData::Save().artifacts;
    Engine::Ref<ArtifactModel> blessed;
    // Looks for a blessed artifact at level 3 or higher, so that at least two of its skills are
    // unlocked when the tooltip is checked.
    for (auto it = artifacts.begin(); it != artifacts.end(); ++it)
        if (it->second && !it->second->heroes.empty() && it->second->level >= 3) {
            blessed = it->second;
            break;
        }
    ASSERT_TRUE(blessed);
    const auto free =
        FindHero([](const InventoryCharacterCard& hero) { return hero.artifactId.empty(); });
    ASSERT_TRUE(free);
    auto open = std::make_shared<Artifact::SwapArtifactScene::SwapArtifactSceneData>();
    open->artifact = blessed;
    open->inventoryCharacterCard = free;
    ItemFixture::Open(Artifact::SwapArtifactScene::kScene, open);
    Tap("artifactView/button");
    ToolTipController& tips = ToolTipController::Instance();
    ASSERT_TRUE(tips.IsShowing());
    ASSERT_TRUE(tips.ArtifactPanel());
    const auto tooltip = tips.ArtifactPanel()->Get<ArtifactEquipmentTooltip>();
    EXPECT_EQ(tooltip->Shown()->artifactId, blessed->artifactId);
    EXPECT_EQ(tooltip->Shown()->level, blessed->level);
    EXPECT_EQ(tooltip->Attributes().Lines().size(),
              ArtifactEquipmentUtils::GetArtifactStatsAtLevel(blessed->artifactId, blessed->level)
                  .size());
    // The skills unlock at 1, 3 and 5.
    const auto& lines = tooltip->Powers().Views();
    ASSERT_EQ(tooltip->Powers().ShownCount(), 3);
    // The expression 1 + 2 * i gives the thresholds 1, 3 and 5. At level 3 the first two lines are
    // active and the third is not; at level 5 all three are.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lines[static_cast<std::size_t>(i)]->Active(), blessed->level >= 1 + 2 * i) << i;
    // The height is measured a frame after filling, so it is read only after some time. The ceil
    // check states that it is rounded up to a whole number.
    RunFor(100);
    EXPECT_GT(tooltip->MinimumHeight(), 0);
    EXPECT_EQ(tooltip->MinimumHeight(), std::ceil(tooltip->MinimumHeight()));
    // Back has to close the tooltip alone and leave the popup beneath it open.
    Back();
    EXPECT_FALSE(tips.IsShowing());
    EXPECT_TRUE(Open(Artifact::SwapArtifactScene::kScene));
}

TEST_F(ItemPopups, TheTooltipIsSizedOnlyAFrameAfterItWasFilled) {
    ToolTipController& tips = ToolTipController::Instance();
    tips.ShowToolTipArtifact("ART1", 5);
    const auto tooltip = tips.ArtifactPanel()->Get<ArtifactEquipmentTooltip>();
    // Read in the same frame as the filling, before any layout has run, so the height is still
    // zero.
    EXPECT_EQ(tooltip->MinimumHeight(), 0);
    RunFor(100);
    const float five = tooltip->MinimumHeight();
    EXPECT_GT(five, 0);
}

TEST_F(ItemPopups, AShortRewardListTakesOnlyItsRowsAndALongOneScrollsInTheFullWell) {
    // Returns the height of the well and whether it scrolls. Both depend on the layout, so the
    // callers let 100 pass after the scene is up.
    const auto well = [this] {
        const auto node = Tooltip().GetNode()->FindDeep("scrollRect");
        return std::make_pair(node->Get<Engine::RectTransform>()->Size().y,
                              node->Get<Engine::ScrollView>()->vertical);
    };
    ChoiceRewardTooltipScene::Show("CHEST_CHOICE_GOLD");
    Wait(ChoiceRewardTooltipScene::kScene);
    RunFor(100);
    const auto [shortHeight, shortScrolls] = well();
    EXPECT_FLOAT_EQ(shortHeight, 150) << "three rewards fill one row of 150";
    EXPECT_FALSE(shortScrolls);
    SceneManager::Instance().Close(std::string(ChoiceRewardTooltipScene::kScene));
    // Waits for the closing to finish. If the first tooltip were still open, the next Show would
    // go to the second scene and the helper would measure the wrong one.
    RunFor(500);

    ChoiceRewardTooltipScene::Show("CHEST_RELIC");
    Wait(ChoiceRewardTooltipScene::kScene);
    RunFor(100);
    const auto [longHeight, longScrolls] = well();
    // Three rows of 150 and two gaps of 14 make 478, the limit above which the list scrolls.
    EXPECT_FLOAT_EQ(longHeight, 3 * 150 + 2 * 14)
        << "forty rewards stop at the tallest well, three whole rows";
    EXPECT_TRUE(longScrolls);
}

}  // namespace
}  // namespace Velkar::Testing
