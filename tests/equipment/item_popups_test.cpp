// The chest tooltip, the ask-to-use and find-item popups, and the item and artifact cells that
// lead to them, played against the sandbox.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/event_bus.h"
#include "core/events/events.h"
#include "equipment/artifacts/artifact_info_scene.h"
#include "equipment/items/choice_reward_tooltip_scene.h"
#include "equipment/items/item_popups.h"
#include "equipment/items/using_random_reward_scene.h"
#include "equipment/model/equipment_utils.h"
#include "records/equipment/item_config.h"
#include "screens/popups/popup_message.h"
#include "tests/equipment/item_fixture.h"
#include "widgets/items/item_views.h"
#include "widgets/popups/item_tooltip_scene.h"

namespace Velkar::Testing {
namespace {

std::vector<std::string> Ids(const std::vector<Item>& items) {
    std::vector<std::string> ids;
    for (const Item& item : items) ids.push_back(item.itemId + "-" + std::to_string(item.number));
    return ids;
}

class ItemPopups : public ItemFixture {
protected:
    ChoiceRewardTooltipScene& Tooltip(std::string_view scene = ChoiceRewardTooltipScene::kScene) {
        return *dynamic_cast<ChoiceRewardTooltipScene*>(SceneManager::Instance().Find(scene));
    }
    bool Open(std::string_view scene) {
        auto* found = SceneManager::Instance().Find(scene);
        return found && found->GetNode()->ActiveInHierarchy();
    }
    // Opens the question; its answer lands in answers.back().
    void Ask(Engine::OrderedMap<std::string, float> cost, std::string message) {
        auto open = std::make_shared<PopupAskToUseItem::ViewData>();
        open->cost = std::move(cost);
        open->messageText = std::move(message);
        auto answer = std::make_shared<std::shared_ptr<ReturnedData>>();
        [](auto open, auto answer) -> Engine::Task<> {
            *answer = co_await SceneManager::Instance().PopupWithReturnedData(
                std::string(PopupAskToUseItem::kScene), open);
        }(open, answer);
        Wait(PopupAskToUseItem::kScene);
        answers.push_back(answer);
    }
    std::vector<std::shared_ptr<std::shared_ptr<ReturnedData>>> answers;
};

TEST_F(ItemPopups, AFactionChestListsEachOfferedFactionOnce) {
    ChoiceRewardTooltipScene::Show("CHEST_FACTION");
    Wait(ChoiceRewardTooltipScene::kScene);
    const auto& entries = Tooltip().Entries();
    ASSERT_FALSE(entries.empty());
    for (const Item& entry : entries) EXPECT_EQ(entry.number, 1) << entry.itemId;
    EXPECT_FALSE(Shown("purchaseGroup"));
    EXPECT_EQ(Ids(Tooltip().Entries()), Ids(ChoiceRewardTooltipScene::RewardsOf("CHEST_FACTION")));
}

TEST_F(ItemPopups, ARelicChestListsFiveFactionsOfEveryRelicWeaponsAndCloseRangeFirst) {
    const auto entries = ChoiceRewardTooltipScene::GetChooseHeroEquipmentChestListReward();
    // Eight relic pieces in the sample: four slots, two ranges.
    ASSERT_EQ(entries.size(), 40u);
    const std::vector<std::string> expected = {"WCR_H", "WCR_B", "WCR_M",
                                               "WCR_I", "WCR_T", "WFR_H"};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(entries[i].itemId, expected[i]);
    EXPECT_EQ(entries[10].itemId, "HCR_H");
    EXPECT_EQ(entries[35].itemId, "JFR_H");
    EXPECT_EQ(ChoiceRewardTooltipScene::RewardsOf("CHEST_RELIC").size(), 40u);
}

TEST_F(ItemPopups, AChestTappedInsideAChestTooltipOpensTheSecondTooltipAboveIt) {
    ChoiceRewardTooltipScene::Show("CHEST_CHOICE_GOLD");
    Wait(ChoiceRewardTooltipScene::kScene);
    ChoiceRewardTooltipScene::Show("CHEST_FACTION");
    Wait(ChoiceRewardTooltipScene2::kScene);
    EXPECT_TRUE(Open(ChoiceRewardTooltipScene::kScene));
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
    purchase->IsEnoughResource = false;
    (void)ChoiceRewardTooltipScene::ShowPurchase(purchase, {});
    Wait(ChoiceRewardTooltipScene::kScene);
    EXPECT_TRUE(Shown("purchaseGroup"));
    EXPECT_EQ(Tooltip().PriceText(), "9M");
    EXPECT_FALSE(Tooltip().PriceAffordable());
    TakeSent();
    Tap("purchaseButton");
    RunFor(300);
    EXPECT_EQ(LastToast(), EquipmentText("NOT_ENOUGH_CUR1"));
    EXPECT_TRUE(TakeSent().empty());
    // Another currency changing leaves the price alone; the price's own turns it affordable.
    EventObsever::Instance().BroadcastEvent(EventItemChange("CUR2", 1e9f, 1));
    EXPECT_FALSE(Tooltip().PriceAffordable());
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
    const float gems = Owned("HG");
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
        ASSERT_TRUE(RunUntil([this] { return *answers.back() != nullptr; }));
        EXPECT_EQ((*answers.back())->Result, c.answer);
        EXPECT_EQ(Open(PopupMessage::kScene), c.asksForTheShop);
        if (c.asksForTheShop) {
            Tap("noButton0");
            ASSERT_TRUE(RunUntil([this] { return !Open(PopupMessage::kScene); }));
        }
        EXPECT_EQ(Owned("HG"), gems);
    }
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
    Tap("rowTemplate/rowButton[0]");
    Wait("s_fastRewards");
    EXPECT_FALSE(Open(PopupFindItem::kScene));
}

TEST_F(ItemPopups, FindItemWithoutSourcesClosesAtOnce) {
    (void)PopupFindItem::Open("MAT_ART3");
    RunFor(500);
    EXPECT_FALSE(Open(PopupFindItem::kScene));
}

TEST_F(ItemPopups, ATopArtifactsFragmentsLeadToTheSaleOthersOnlyExplain) {
    ItemTooltipScene::Show("MAT_ART1", true);
    Wait(ItemTooltipScene::kScene);
    Tap("content/Row/sellButton");
    RunFor(300);
    EXPECT_FALSE(Open("s_popupSellItem"));
    EXPECT_EQ(LastToast(), "Fragments of " + EquipmentText("STRING_EQUIPMENT_NAME_ART1") +
                               " can be sold once the artifact is complete.");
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
    auto* info =
        dynamic_cast<ArtifactInfoScene*>(SceneManager::Instance().Find(ArtifactInfoScene::kScene));
    EXPECT_EQ(info->Shown()->id, "a0000002");
    Back();
    ASSERT_TRUE(RunUntil([this] { return !Open(ArtifactInfoScene::kScene); }));
    ArtifactEquipmentView::OpenArtifact("ART6", 0);
    Wait(ArtifactInfoScene::kScene);
    EXPECT_TRUE(info->Shown()->id.empty());
    EXPECT_EQ(info->Shown()->artifactId, "ART6");
    EXPECT_EQ(info->Shown()->level, 0);
}

}  // namespace
}  // namespace Velkar::Testing
