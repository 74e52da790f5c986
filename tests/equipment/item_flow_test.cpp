// Items, batches and artifacts played by taps against the sandbox: a use from the bag with its
// reward popup, a refused use, a batch of two items sent as one request, and an artifact taken
// off a hero; each ends with the client's save and the sandbox's in agreement.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "app/game.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/ui_system.h"
#include "equipment/artifacts/artifact_info_scene.h"
#include "equipment/artifacts/artifact_server_handler.h"
#include "equipment/inventory/batch_select.h"
#include "equipment/inventory/scene_inventory.h"
#include "equipment/inventory/using_choose_equipment_scene.h"
#include "equipment/item_use/item_use.h"
#include "equipment/item_use/using_choice_reward_scene.h"
#include "equipment/item_use/using_consumable_scene.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_save.h"
#include "records/equipment/item_config.h"
#include "records/equipment/signature_artifact_config.h"
#include "records/heroes/hero_save.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/scene_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "services/reddot/reddot_open_hero.h"
#include "tests/equipment/item_fixture.h"
#include "tests/support/flow_fixture.h"
#include "widgets/items/all_item_view.h"
#include "widgets/rewards/popup_reward.h"
#include "widgets/select/select_slots_scene.h"

namespace Velkar::Testing {
namespace {

class ItemFlow : public ItemFixture {};

TEST_F(ItemFlow, TheBagListsItemsThenArtifactsThenSpareGearGrouped) {
    OpenBag();
    const auto& shown = Bag().Shown();
    ASSERT_FALSE(shown.empty());
    std::size_t firstArtifact = shown.size(), firstGear = shown.size(), lastItem = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (Engine::RefCast<ArtifactItem>(shown[i]))
            firstArtifact = std::min(firstArtifact, i);
        else if (Engine::RefCast<EquipmentItem>(shown[i]))
            firstGear = std::min(firstGear, i);
        else
            lastItem = i;
    }
    EXPECT_LT(lastItem, firstArtifact);
    EXPECT_LT(firstArtifact, firstGear);
    // The faction chest (the highest item type) comes first; the account experience is hidden.
    EXPECT_EQ(shown.front()->itemId, "CHEST_FACTION");
    for (const auto& item : shown) EXPECT_NE(item->itemId, "CUR3");
    Tap("filterTabs/Tab[2]");
    for (const auto& item : Bag().Shown()) EXPECT_FALSE(Engine::RefCast<ArtifactItem>(item));
}

// The bag answers taps at once on its first opening and on later ones: nothing (a slide-in, a
// cell built per frame) holds the shield up across frames. The menu opens it as a popup.
TEST_F(ItemFlow, TheBagTakesTapsWithinTwoFramesOfEveryOpening) {
    for (int opening = 0; opening < 2; ++opening) {
        (void)SceneManager::Instance().Popup(std::string(SceneInventory::kScene));
        const auto takesTaps = [] {
            const auto& screens = SceneManager::Instance();
            const Controller* top = screens.Top();
            return top && top->SceneName() == SceneInventory::kScene && top->IsAsyncComplete &&
                   !screens.ActiveShield();
        };
        int frames = 0;
        for (; frames < 60 && !takesTaps(); ++frames) Driver().Frame();
        EXPECT_LE(frames, 2) << "opening " << opening;
        Tap("btnClose");
        ASSERT_TRUE(RunUntil([] {
            const Controller* top = SceneManager::Instance().Top();
            return (!top || top->SceneName() != SceneInventory::kScene) &&
                   !SceneManager::Instance().ActiveShield();
        }));
    }
}

// A tab's list reaches the grid one frame after it is asked for. A list asked for within that
// frame takes its place: turning batch mode on leaves only batch-usable items to tick.
TEST_F(ItemFlow, ATabsListReachesTheGridAFrameLaterAndALaterListTakesItsPlace) {
    using Type = SceneInventory::FilterBar::Type;
    OpenBag();
    RunFor(100);
    const auto everything = Bag().Shown();
    auto filter = Bag().OnFilter(Type::Equipment);
    EXPECT_EQ(Bag().Shown(), everything) << "the grid took the list before a frame had passed";
    Driver().Frame();
    ASSERT_TRUE(filter.IsDone());
    ASSERT_FALSE(Bag().Shown().empty());
    for (const auto& entry : Bag().Shown())
        EXPECT_TRUE(Engine::RefCast<ArtifactItem>(entry) || Engine::RefCast<EquipmentItem>(entry))
            << entry->itemId;

    (void)Bag().OnFilter(Type::All);
    Bag().OnBatchSelectToggleButtonClicked();
    RunFor(200);
    ASSERT_TRUE(Bag().IsOnBatchSelectMode());
    ASSERT_FALSE(Bag().Shown().empty());
    const auto& kinds = BatchSelectManager::BATCH_SELECT_TYPES();
    for (const auto& entry : Bag().Shown()) {
        const ConsumableItemConfig* use = ItemUse::FindConsumable(entry->itemId);
        EXPECT_TRUE(use &&
                    std::find(kinds.begin(), kinds.end(), use->typeConsumableItem) != kinds.end())
            << entry->itemId << " cannot be used in a batch";
    }
}

// The filter bar turns a tab on as a tap would, and the tab's list follows; a type without a
// tab is an error and changes nothing.
TEST_F(ItemFlow, TheFilterBarTurnsItsTabOnAndRefusesATypeWithoutOne) {
    using Type = SceneInventory::FilterBar::Type;
    OpenBag();
    RunFor(100);
    Bag().GetFilterBar().Filter(Type::Item);
    RunFor(100);
    EXPECT_EQ(Bag().CurrentFilter(), Type::Item);
    ASSERT_FALSE(Bag().Shown().empty());
    for (const auto& entry : Bag().Shown())
        EXPECT_FALSE(Engine::RefCast<ArtifactItem>(entry) || Engine::RefCast<EquipmentItem>(entry))
            << entry->itemId;
    const auto items = Bag().Shown();
    Bag().GetFilterBar().Filter(static_cast<Type>(7));
    RunFor(100);
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors[0].find("7"), std::string::npos) << errors[0];
    EXPECT_EQ(Bag().CurrentFilter(), Type::Item);
    EXPECT_EQ(Bag().Shown(), items);
}

TEST_F(ItemFlow, TheBagTakesTheSideColumnsAwayFromItsGridAndHomeBringsThemBack) {
    const auto questButtonReachable = [this] {
        const auto quest = Client().Scenes().FindDeep("questButton");
        return quest && Client().Ui().IsReachable(*quest);
    };
    ASSERT_TRUE(RunUntil(questButtonReachable));
    Tap("inventoryButton");
    Wait(SceneInventory::kScene);
    Driver().RunFor(600);
    EXPECT_FALSE(questButtonReachable()) << "the right column lies over the bag's grid";
    Tap("btnClose");
    EXPECT_TRUE(RunUntil(questButtonReachable)) << "home shows the columns again";
}

// Each list the bag shows starts at its top, and back on top the bag shows the whole menu.
TEST_F(ItemFlow, TheBagStartsEachListAtItsTopAndShowsTheWholeMenuWhenBackOnTop) {
    OpenBag();
    auto grid = Client().Scenes().FindDeep("scroll")->Get<Engine::ScrollView>();
    ASSERT_TRUE(grid);
    RunFor(100);
    grid->SetVerticalNormalizedPosition(0);
    Tap("filterTabs/Tab[2]");
    RunFor(100);
    EXPECT_NEAR(grid->NormalizedPosition().y, 1, 1e-3) << "the item list starts at its top";

    IOverlayMenu::TryInstance()->ChangeShowSetting(OverlayShowSetting::Top |
                                                   OverlayShowSetting::Bot);
    const auto column = Client().Scenes().FindDeep("popupRightRoot");
    ASSERT_TRUE(column);
    ASSERT_FALSE(column->ActiveSelf());
    TapCell("CHEST_GOLD2H");
    Wait(UsingConsumableScene::kScene);
    Back();
    ASSERT_TRUE(RunUntil([this] { return Shown(std::string("filterTabs")); }));
    RunFor(300);
    EXPECT_TRUE(column->ActiveSelf()) << "the side columns are shown again";
}

// A restart takes the screens down one a frame, the bag before the popup over it. The popup
// closed in between brings back nothing of the bag, and the game comes back whole.
TEST_F(ItemFlow, TheUsePopupClosedWhileARestartTookTheBagLeavesTheBagDown) {
    OpenBag();
    TapCell("CHEST_GOLD2H");
    Wait(UsingConsumableScene::kScene);
    const auto bag = Bag().Self<SceneInventory>();
    const auto popup =
        SceneManager::Instance().Find(UsingConsumableScene::kScene)->Self<Controller>();
    (void)ServerManager::Instance().RestartSequence();
    ASSERT_TRUE(RunUntil([&] { return bag->IsDestroyed(); }));
    ASSERT_FALSE(popup->IsDestroyed());
    popup->OnKeyBack();
    ASSERT_TRUE(RunUntil([this] {
        auto* manager = SceneManager::TryInstance();
        return manager && manager->Find("s_overlay_menu") && manager->Find("s_idle_menu") &&
               !Client().Scenes().IsLoaded("s_start") && !Client().Scenes().IsLoaded("s_loading");
    }));
    RunFor(1'000);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
    OpenBag();
    EXPECT_FALSE(Bag().Shown().empty()) << "the next session's bag is whole";
}

TEST_F(ItemFlow, UsingGoldPouchesFromTheBagPaysThemOutAndShowsTheReward) {
    const float gold = Owned("CUR1");
    OpenBag();
    TapCell("CHEST_GOLD2H");
    Wait(UsingConsumableScene::kScene);
    // Every pouch is offered at first.
    Expect("textCount", "7/7");
    Tap("buttonMinus");
    Expect("textCount", "6/7");
    // The gold the use screen promises is the gold the server pays.
    const auto promised = Drive::Driver::TextOf(Driver().FindVisible("rewardValueText"));
    Tap("buttonConfirm");
    ASSERT_TRUE(RunUntil([this] { return RewardShown(); }));
    EXPECT_EQ(Owned("CHEST_GOLD2H"), 1);
    EXPECT_EQ(ServerOwned("CHEST_GOLD2H"), 1);
    EXPECT_GT(Owned("CUR1"), gold);
    EXPECT_EQ(promised, NumberFormatUtil::FormatMoney2(Owned("CUR1") - gold));
    EXPECT_EQ(Owned("CUR1"), ServerOwned("CUR1"));
    EXPECT_FALSE(SceneManager::Instance()
                     .Find(UsingConsumableScene::kScene)
                     ->GetNode()
                     ->ActiveInHierarchy());
}

TEST_F(ItemFlow, APieceChosenFromACacheIsShownInTheRewardAndJoinsTheBag) {
    const auto pieces = GameData::Save().inventory->equipmentCards.Size();
    const float caches = Owned("CHEST_CHOICE_GEAR");
    ASSERT_GT(caches, 0);
    OpenBag();
    TapCell("CHEST_CHOICE_GEAR");
    Wait(UsingChoiceRewardScene::kScene);
    Tap("chooseBtn[0]");
    ASSERT_TRUE(RunUntil([] { return ConfirmationShown(); }));
    RunFor(300);
    AnswerConfirmation(true);
    ASSERT_TRUE(RunUntil([this] { return RewardShown(); }));
    const auto* popup =
        dynamic_cast<PopupReward*>(SceneManager::Instance().Find(PopupReward::kScene));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Rows().size(), 1U) << "the reward shows the piece, not an empty panel";
    ASSERT_EQ(popup->Rows()[0].rewardItem.size(), 1U);
    EXPECT_EQ(popup->Rows()[0].rewardItem[0]->itemId, "EQW5");
    EXPECT_EQ(GameData::Save().inventory->equipmentCards.Size(), pieces + 1);
    EXPECT_EQ(Owned("CHEST_CHOICE_GEAR"), caches - 1);
    EXPECT_EQ(ServerOwned("CHEST_CHOICE_GEAR"), caches - 1);
}

// The relic chest's greyed use button says what is still to choose: first a hero, then one of
// the pieces made for that hero; once a piece is chosen the real use button takes its place.
TEST_F(ItemFlow, TheRelicChestsGreyedUseSaysWhatIsStillToChoose) {
    PutAwayGreetingOffer(Driver());
    Tap("inventoryButton");
    Wait(SceneInventory::kScene);
    TapCell("CHEST_RELIC");
    Wait(UsingChooseEquipmentScene::kScene);
    RunFor(300);
    Tap("useDeactiveBtn");
    RunFor(300);
    EXPECT_EQ(ShownToast(), "Choose a hero first.");

    Tap("chooseHeroButton");
    Wait(SelectItemScene::kScene);
    RunFor(300);
    auto* list = dynamic_cast<SelectItemScene*>(SceneManager::Instance().Top());
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->CandidateCells().empty());
    const glm::vec2 point = Client().Ui().ScreenPointOf(
        *list->CandidateCells().front()->GetNode()->Get<Engine::RectTransform>());
    Client().PointerDown(point);
    RunFor(50);
    Client().PointerUp(point);
    RunFor(300);
    Tap("buttonConfirm");
    ASSERT_TRUE(RunUntil([] {
        const Controller* top = SceneManager::Instance().Top();
        return top && top->SceneName() == UsingChooseEquipmentScene::kScene;
    }));
    RunFor(300);
    // A toast lasts a while: the second one is told by its words.
    Tap("useDeactiveBtn");
    RunFor(300);
    EXPECT_EQ(ShownToast(), "Choose a piece first.");

    Tap("piece0");
    RunFor(300);
    EXPECT_FALSE(Shown("useDeactiveBtn"));
    EXPECT_TRUE(Shown("useBtn"));
}

// A reward of a choice chest answers a tap with what it is, gold with its tooltip; a faction of
// the faction chest is all in its emblem, and its cell takes no tap.
TEST_F(ItemFlow, AChoiceChestsRewardAnswersATapUnlessItIsAFaction) {
    PutAwayGreetingOffer(Driver());
    Tap("inventoryButton");
    Wait(SceneInventory::kScene);
    TapCell("CHEST_FACTION");
    Wait(UsingChoiceRewardScene::kScene);
    RunFor(300);
    int factions = 0;
    SceneManager::Instance().Top()->GetNode()->Visit(false, [&](const Engine::Node& cell) {
        if (cell.Name() != "choiceItem") return true;
        const auto button = cell.FindDeep("cellButton")->Get<Engine::Button>();
        EXPECT_TRUE(Client().Ui().IsReachable(*button->GetNode()));
        EXPECT_FALSE(button->IsInteractable()) << "a faction's cell takes taps";
        ++factions;
        return true;
    });
    EXPECT_EQ(factions, 3) << "the faction chest offers three factions";
    Back();
    Wait(SceneInventory::kScene);
    RunFor(300);

    TapCell("CHEST_CHOICE_GOLD");
    Wait(UsingChoiceRewardScene::kScene);
    RunFor(300);
    Tap("choiceItem[0]");
    EXPECT_TRUE(RunUntil([] {
        const Controller* top = SceneManager::Instance().Top();
        return top && top->SceneName() == "s_popupItemTooltip";
    })) << "gold shows its tooltip";
}

TEST_F(ItemFlow, ARefusedUseKeepsTheItemsAndResynchronises) {
    OpenBag();
    TapCell("CHEST_GOLD2H");
    Wait(UsingConsumableScene::kScene);
    // A code without a box of its own shows nothing: the record is fetched again.
    Answer("/api/v{version}/marketplace/game/item/consume", 400,
           R"({"errorMessage":"ITEM_NOT_USABLE","errorCode":3101})");
    Tap("buttonConfirm");
    RunFor(3'000);
    TakeErrors();
    EXPECT_EQ(ConfirmMessageBox(), "");
    EXPECT_EQ(Owned("CHEST_GOLD2H"), 7);
    EXPECT_EQ(ServerOwned("CHEST_GOLD2H"), 7);
}

TEST_F(ItemFlow, ABatchOfTwoItemsIsSentAsOneRequest) {
    OpenBag(true);
    TapCell("HS_LB06");
    TapCell("CHEST_GOLD2H");
    const std::size_t heroes = GameData::Save().inventory->characterCards.Size();
    Tap("confirmButton");
    Wait(UsingConsumableScene::kScene);
    Expect("nextText", "Next (1/2)");
    EXPECT_TRUE(Shown("rightButton"));
    EXPECT_FALSE(Shown("leftButton"));
    Tap("nextButton");
    ASSERT_TRUE(RunUntil([] {
        return BatchSelectManager::CurrentIndex() == 1 && BatchSelectManager::CurBatchSelectPopup();
    }));
    Expect("nextText", "Next (2/2)");
    // Going back restores the first page's count from the cache without a new entry.
    Tap("leftButton");
    ASSERT_TRUE(RunUntil([] {
        return BatchSelectManager::CurrentIndex() == 0 && BatchSelectManager::CurBatchSelectPopup();
    }));
    EXPECT_EQ(BatchSelectManager::CachedRequests().size(), 2u);
    Tap("nextButton");
    ASSERT_TRUE(RunUntil([] {
        return BatchSelectManager::CurrentIndex() == 1 && BatchSelectManager::CurBatchSelectPopup();
    }));
    Tap("nextButton");
    ASSERT_TRUE(RunUntil([this] { return RewardShown(); }));
    EXPECT_FALSE(BatchSelectManager::IsProgessing());
    // 75 shards at 60 a hero: one hero; seven pouches.
    EXPECT_EQ(Owned("HS_LB06"), 15);
    EXPECT_EQ(ServerOwned("HS_LB06"), 15);
    EXPECT_EQ(Owned("CHEST_GOLD2H"), 0);
    EXPECT_EQ(ServerOwned("CHEST_GOLD2H"), 0);
    EXPECT_EQ(GameData::Save().inventory->characterCards.Size(), heroes + 1);
}

TEST_F(ItemFlow, TheBackKeyOnABatchPageEndsTheBatch) {
    const float pouches = Owned("CHEST_GOLD2H");
    OpenBag(true);
    TapCell("HS_LB06");
    TapCell("CHEST_GOLD2H");
    Tap("confirmButton");
    Wait(UsingConsumableScene::kScene);
    ASSERT_TRUE(BatchSelectManager::IsProgessing());
    Back();
    ASSERT_TRUE(RunUntil([] { return !BatchSelectManager::IsProgessing(); }));
    RunFor(500);
    EXPECT_EQ(BatchSelectManager::CurBatchSelectPopup(), nullptr);
    auto* page = SceneManager::Instance().Find(UsingConsumableScene::kScene);
    EXPECT_TRUE(!page || !page->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(Owned("CHEST_GOLD2H"), pouches);
}

TEST_F(ItemFlow, RemovingAnArtifactFromItsPopupFreesTheHeroOnBothSides) {
    User& save = GameData::Save();
    const auto old = save.artifacts.At("a0000001");
    const std::string hero = old->heroes.front();
    auto open = std::make_shared<ArtifactInfoScene::ArtifactInfoSceneData>();
    open->inventoryCharacterCard = save.inventory->characterCards.At(hero);
    SetReddotOpenHero(open->inventoryCharacterCard);
    open->view = ArtifactInfoScene::ArtifactInfoView::LevelUpSceneView;
    (void)SceneManager::Instance().PopupAndClose(std::string(ArtifactInfoScene::kScene), open);
    Wait(ArtifactInfoScene::kScene);
    Tap("removeButton");
    ASSERT_TRUE(
        RunUntil([&] { return save.inventory->characterCards.At(hero)->artifactId.empty(); }));
    EXPECT_EQ(ServerArtifactOf(hero), "");
    // The record is replaced: the one held before still names the hero.
    EXPECT_NE(save.artifacts.At("a0000001"), old);
    EXPECT_EQ(save.artifacts.At("a0000001")->heroes.size(), 1u);
    EXPECT_EQ(old->heroes.size(), 2u);
}

// The enhance mark judges the hero last shown on the hero screen, whichever way the popup was
// opened: here from the bag, with the hero's artifact affordable.
TEST_F(ItemFlow, TheEnhanceMarkLightsWhicheverWayTheArtifactPopupOpens) {
    User& save = GameData::Save();
    const auto artifact = save.artifacts.At("a0000001");
    const auto hero = save.inventory->characterCards.At(artifact->heroes.front());
    const auto& config = GameData::Config();
    const auto& row = config.ArtifactConfigRef.At(artifact->artifactId);
    ASSERT_LT(artifact->level, row->maxLevel);
    for (const Item& item : config.ArtifactLevelUpConfigRef.At(artifact->level + 1)->resource)
        save.inventory->items.Set(item.itemId == "FRAGMENT" ? row->fragmentId : item.itemId, 1e6f);
    SetReddotOpenHero(hero);
    auto open = std::make_shared<ArtifactInfoScene::ArtifactInfoSceneData>();
    open->artifact = artifact;
    open->view = ArtifactInfoScene::ArtifactInfoView::InventorySceneView;
    (void)SceneManager::Instance().PopupAndClose(std::string(ArtifactInfoScene::kScene), open);
    Wait(ArtifactInfoScene::kScene);
    const auto mark = Client().Scenes().FindDeep("enhanceReddot");
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->ActiveSelf());
}

// Blessings moved by the handler, each answered by the sandbox.
TEST_F(ItemFlow, BlessingAHeroMovesItFromItsFormerArtifact) {
    User& save = GameData::Save();
    const std::string hero = save.artifacts.At("a0000001")->heroes.front();
    auto target = save.artifacts.At("a0000003");
    auto task = ArtifactServerHandler::EquipArtifact(target, {hero}, hero);
    ASSERT_TRUE(RunUntil([&task] { return task.IsDone(); }));
    const auto& former = save.artifacts.At("a0000001")->heroes;
    EXPECT_EQ(std::find(former.begin(), former.end(), hero), former.end());
    EXPECT_EQ(save.inventory->characterCards.At(hero)->artifactId, "a0000003");
    EXPECT_EQ(ServerArtifactOf(hero), "a0000003");
}

TEST_F(ItemFlow, SwappingExchangesTheTwoHeroesBlessings) {
    User& save = GameData::Save();
    // a0000001 is full with two heroes; a0000002 blesses a third.
    const auto full = save.artifacts.At("a0000001");
    const std::string swapped = full->heroes[1];
    const std::string current = save.artifacts.At("a0000002")->heroes.front();
    auto list = full->heroes;
    list[1] = current;
    auto task = ArtifactServerHandler::SwapArtifact(full, list, current, swapped);
    ASSERT_TRUE(RunUntil([&task] { return task.IsDone(); }));
    EXPECT_EQ(save.inventory->characterCards.At(current)->artifactId, "a0000001");
    EXPECT_EQ(save.inventory->characterCards.At(swapped)->artifactId, "a0000002");
    EXPECT_EQ(save.artifacts.At("a0000002")->heroes, std::vector<std::string>{swapped});
    EXPECT_EQ(save.artifacts.At("a0000001")->heroes[1], current);
}

TEST_F(ItemFlow, ARefusedLevelUpLeavesTheArtifactAndAnswersFalse) {
    User& save = GameData::Save();
    const auto before = save.artifacts.At("a0000001");
    Answer("/api/v{version}/marketplace/game/artifact/level-up", 401,
           R"({"errorMessage":"NOT_ALLOWED","errorCode":0})");
    auto task = ArtifactServerHandler::LevelUpArtifact(before);
    ASSERT_TRUE(RunUntil([this] { return Shown("confirmButton"); }));
    Tap("confirmButton");
    ASSERT_TRUE(RunUntil([&task] { return task.IsDone(); }));
    TakeErrors();
    EXPECT_FALSE(task.Result());
    EXPECT_EQ(save.artifacts.At("a0000001"), before);
    EXPECT_EQ(before->level, 2);
}

TEST_F(ItemFlow, AnAcceptedLevelUpStoresANewRecordAndPaysTheFragments) {
    User& save = GameData::Save();
    const auto before = save.artifacts.At("a0000001");
    const float fragments = Owned("MAT_ART1");
    auto task = ArtifactServerHandler::LevelUpArtifact(before);
    ASSERT_TRUE(RunUntil([&task] { return task.IsDone(); }));
    EXPECT_TRUE(task.Result());
    EXPECT_EQ(before->level, 2) << "the caller's record keeps the old level";
    EXPECT_EQ(save.artifacts.At("a0000001")->level, 3);
    EXPECT_EQ(save.artifacts.At("a0000001")->totalSlot, 3);
    // Level 3 costs 40 fragments and 80000 gold.
    EXPECT_EQ(Owned("MAT_ART1"), fragments - 40);
    EXPECT_EQ(ServerOwned("MAT_ART1"), Owned("MAT_ART1"));
}

// A tooltip's own cell is a reward cell and opens the tooltip once more; it is still the one
// tooltip, and one back key closes it: the next goes to the chest under it.
TEST_F(ItemFlow, OneBackKeyClosesATooltipItsOwnCellOpenedAgain) {
    PutAwayGreetingOffer(Driver());
    Tap("inventoryButton");
    Wait(SceneInventory::kScene);
    TapCell("CHEST_CHOICE_GOLD");
    Wait(UsingChoiceRewardScene::kScene);
    RunFor(300);
    Tap("choiceItem[0]");
    Wait("s_popupItemTooltip");
    RunFor(300);
    for (int again = 0; again < 2; ++again) {
        Tap("rewardItem/button");
        RunFor(500);
    }
    Expect("nameText", "Gold");
    const auto top = [] { return SceneManager::Instance().Top()->SceneName(); };

    Back();
    RunFor(800);
    EXPECT_FALSE(Shown("nameText")) << "the tooltip is still drawn";
    EXPECT_EQ(top(), UsingChoiceRewardScene::kScene);
    Back();
    RunFor(800);
    EXPECT_EQ(top(), SceneInventory::kScene);
}

}  // namespace
}  // namespace Velkar::Testing
