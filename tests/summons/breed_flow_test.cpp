// Breeding played by taps against the sandbox: two heroes bred into eggs, a failed breeding that
// keeps the slots, an egg unlocked into a box, and boxes of a stack opened into heroes.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game.h"
#include "campaign/home/idle_scene.h"
#include "campaign/menu/overlay_menu.h"
#include "core/save/user_save_utilities.h"
#include "engine/render/rect.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "heroes/picker/choosing_hero_scene.h"
#include "net/request/server_manager.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "records/summons/summon_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/toast_message.h"
#include "services/roster/owned_heroes.h"
#include "summons/breed/breed_box_scene.h"
#include "summons/breed/breed_storage_boxes.h"
#include "summons/breed/breed_storage_eggs.h"
#include "summons/breed/breed_storage_result.h"
#include "summons/breed/breed_storage_scene.h"
#include "summons/breed/popup_open_box.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

class BreedFlow : public FlowFixture {
protected:
    void ReachBreeding() {
        ReachHome();
        Tap("breedBoxButton");
        ASSERT_TRUE(RunUntil([] { return Shown(BreedBoxScene::kScene); })) << Tree();
        TakeSent();
    }

    // Taps a slot and picks the first hero the picker offers; its id.
    std::string PickInto(std::string_view slot) {
        Tap(std::string(slot) + "/slotButton");
        EXPECT_TRUE(RunUntil([] { return Shown(ChoosingHeroScene::kScene); }));
        auto* picker = dynamic_cast<ChoosingHeroScene*>(SceneManager::Instance().Top());
        if (picker == nullptr || picker->Sorted().empty()) return {};
        const auto hero = picker->Sorted().front();
        picker->OnChoosingButtonClicked(hero);
        Tap("button_confrim");
        EXPECT_TRUE(RunUntil([] { return Shown(BreedBoxScene::kScene); }));
        RunFor(200);
        return hero->genId;
    }
};

// With no hero that may breed, a slot's "+" says so, in a notice that stands whole on the screen.
TEST_F(BreedFlow, WithNoHeroToBreedASlotSaysSoInANoticeThatFitsTheScreen) {
    ReachBreeding();
    for (const auto& [id, hero] : Save().inventory->characterCards)
        if (hero) hero->level = 1;
    Tap("slot0/slotButton");
    RunFor(200);
    EXPECT_FALSE(Shown(ChoosingHeroScene::kScene));
    const ToastMessageController& toast = ToastMessageController::Instance();
    ASSERT_TRUE(toast.IsShowing());
    EXPECT_EQ(toast.Text(), ScreenTexts::Tr("STRING_BOX_FACTORY_NO_HERO"));
    Engine::UiSystem& ui = Client().Ui();
    ui.UpdateLayout();
    const Engine::Rect frame =
        ui.ScreenRectOf(*toast.GetNode()->FindDeep("borderFrame")->Get<Engine::RectTransform>());
    EXPECT_GE(frame.x, 0) << "the notice's left edge is off the screen";
    EXPECT_LE(frame.Right(), static_cast<float>(ui.ScreenSize().x));
}

TEST_F(BreedFlow, TwoHeroesBreedIntoEggsForTheGroupsCost) {
    ReachBreeding();
    BreedBoxScene& scene = *BreedBoxScene::Instance();
    EXPECT_FALSE(scene.BreedEnabled());
    const std::string first = PickInto("slot0");
    ASSERT_FALSE(first.empty());
    EXPECT_FALSE(scene.BreedEnabled());
    const std::string second = PickInto("slot1");
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(scene.BreedEnabled());
    EXPECT_EQ(scene.Slot(0).Title(), "0/5");
    // The veteran's heroes are of star 4 or more: group 1 or above costs 20 VELK and 150 CUR2 at
    // least; the cells show the cost out of the amount held.
    const auto costs = scene.CostTexts();
    ASSERT_EQ(costs.size(), 2u);
    const float velk = Amount("VELK");
    const std::size_t eggs = Save().inventory->eggBoxes.size();

    Tap("btnBreed");
    ASSERT_TRUE(RunUntil([] { return Shown("s_popupConfirmLevelUpHero"); }));
    Tap("confirmButton");
    ASSERT_TRUE(RunUntil([&scene] { return scene.ResultShown(); }));
    EXPECT_EQ(SentWithin("/turning-nft/breed-box"), 1u);
    EXPECT_LT(Amount("VELK"), velk);
    const std::size_t laid = Save().inventory->eggBoxes.size() - eggs;
    EXPECT_TRUE(laid == 1 || laid == 2) << laid;
    EXPECT_EQ(OwnedHeroes::Find(first)->breedTimes, 1);
    EXPECT_EQ(OwnedHeroes::Find(second)->breedTimes, 1);
    EXPECT_TRUE(scene.NewEggMarked());
    EXPECT_EQ(scene.Slot(0).Hero(), nullptr);
    EXPECT_EQ(scene.ChanceText(0), "Common box: 0%");
    // The cost cells stay, each reading 0.
    EXPECT_EQ(scene.CostTexts(), (std::vector<std::string>{"0", "0"}));

    // The reveal takes its time, and the back key waits for it.
    EXPECT_TRUE(scene.ShowingResultFx());
    Back();
    RunFor(300);
    EXPECT_TRUE(scene.ResultShown());
    EXPECT_TRUE(Shown(BreedBoxScene::kScene));
    RunFor(BreedBoxScene::kRevealMs);
    EXPECT_EQ(scene.BoxesShown(), static_cast<int>(laid));
    Back();
    RunFor(300);
    EXPECT_FALSE(scene.ResultShown());
    Tap("btnStorage");
    ASSERT_TRUE(RunUntil([] { return Shown(BreedBoxStorageScene::kScene); }));
    EXPECT_FALSE(scene.NewEggMarked());
}

TEST_F(BreedFlow, TooLittleVelkIsRefusedBeforeAnyRequestAndARefusalLaysNoEgg) {
    ReachBreeding();
    BreedBoxScene& scene = *BreedBoxScene::Instance();
    const std::string first = PickInto("slot0");
    PickInto("slot1");
    const float velk = Amount("VELK");
    ServerManager::Instance().UpdateInventoryItem("VELK", 1);
    Tap("btnBreed");
    ASSERT_TRUE(RunUntil([] { return Shown("s_popupConfirmLevelUpHero"); }));
    Tap("confirmButton");
    RunFor(300);
    EXPECT_TRUE(Shown("s_popupConfirmLevelUpHero"));
    EXPECT_EQ(SentWithin("/turning-nft/breed-box"), 0u);
    Tap("cancelButton");
    ASSERT_TRUE(RunUntil([] { return Shown(BreedBoxScene::kScene); }));
    ASSERT_NE(scene.Slot(0).Hero(), nullptr);
    EXPECT_EQ(scene.Slot(0).Hero()->genId, first);
    EXPECT_TRUE(scene.BreedEnabled());

    // A tap on a filled slot empties it and the chances fall back to 0.
    Tap("slot0/slotButton");
    RunFor(200);
    EXPECT_EQ(scene.Slot(0).Hero(), nullptr);
    EXPECT_FALSE(scene.BreedEnabled());
    EXPECT_EQ(scene.ChanceText(3), "Second egg: 0%");

    // The server's refusal goes to the common error box; no egg is laid, nobody was bred.
    ServerManager::Instance().UpdateInventoryItem("VELK", velk);
    PickInto("slot0");
    const std::size_t eggs = Save().inventory->eggBoxes.size();
    ASSERT_EQ(Control("answer /api/v{version}/marketplace/turning-nft/breed-box 400 "
                      "{\"errorMessage\":\"STRING_NOT_ENOUGH_RESOURCES\",\"errorCode\":1001,"
                      "\"httpCode\":400}"),
              "ok");
    Tap("btnBreed");
    ASSERT_TRUE(RunUntil([] { return Shown("s_popupConfirmLevelUpHero"); }));
    Tap("confirmButton");
    ASSERT_TRUE(RunUntil([] { return OverlayMessageBox::Instance().IsShowingBox(); }));
    EXPECT_FALSE(scene.ResultShown());
    EXPECT_EQ(Save().inventory->eggBoxes.size(), eggs);
    EXPECT_EQ(OwnedHeroes::Find(first)->breedTimes, 0);
}

TEST_F(BreedFlow, AReadyEggUnlocksFreeAndBoxesOfAStackOpenIntoHeroes) {
    ReachBreeding();
    Tap("btnStorage");
    ASSERT_TRUE(RunUntil([] { return Shown(BreedBoxStorageScene::kScene); }));
    RunFor(300);
    BreedBoxStorageScene& storage = *BreedBoxStorageScene::Instance();
    EXPECT_EQ(storage.TabIndex(), BreedBoxStorageScene::kEggTab);
    const float velk = Amount("VELK");
    const std::size_t stacks = Save().inventory->itemBoxResponseDtos.size();

    // A locked egg counts down; the egg whose time is up shows no time at all.
    bool ready = false;
    bool locked = false;
    for (const auto& cell : storage.EggPanel().Cells()) {
        ASSERT_TRUE(cell->Egg());
        SCOPED_TRACE(cell->IdText());
        const bool due = cell->Egg()->eggBoxId == 9001;
        EXPECT_EQ(cell->TimeShown(), !due);
        if (due) {
            ready = true;
            EXPECT_EQ(cell->TimeText(), "");
        } else {
            locked = true;
            EXPECT_NE(cell->TimeText().find("d:"), std::string::npos) << cell->TimeText();
        }
    }
    EXPECT_TRUE(ready && locked);

    // A locked egg asks for its fee; cancelling sends nothing.
    Tap("ID Box-9002/cell/button");
    ASSERT_TRUE(RunUntil([] { return Shown("s_popupConfirmLevelUpHero"); }));
    EXPECT_GT(storage.EggPanel().caculate(), 0);
    Tap("cancelButton");
    ASSERT_TRUE(RunUntil([] { return Shown(BreedBoxStorageScene::kScene); }));
    EXPECT_EQ(SentWithin("/turning-nft/unlock"), 0u);

    // The egg whose time has come opens for nothing and becomes a box of some grade.
    Tap("ID Box-9001/cell/button");
    ASSERT_TRUE(RunUntil([] { return Shown("s_popupConfirmLevelUpHero"); }));
    EXPECT_FLOAT_EQ(storage.EggPanel().caculate(), 0);
    Tap("confirmButton");
    ASSERT_TRUE(RunUntil([&storage] { return storage.Result().Popup().ActiveSelf(); }));
    EXPECT_EQ(SentWithin("/turning-nft/unlock"), 1u);
    EXPECT_FLOAT_EQ(Amount("VELK"), velk);
    const auto& eggs = Save().inventory->eggBoxes;
    EXPECT_TRUE(std::none_of(eggs.begin(), eggs.end(),
                             [](const auto& egg) { return egg->eggBoxId == 9001; }));
    std::int64_t boxes = 0;
    for (const auto& stack : Save().inventory->itemBoxResponseDtos) boxes += stack->numberBox;
    EXPECT_EQ(boxes, 3 + 2 + 1 + 1);
    EXPECT_EQ(Save().inventory->itemBoxResponseDtos.size(), stacks);
    // Once the pop has played the window stands at its own size, whole on the screen.
    RunFor(3500 + 1000);
    const Engine::Rect window =
        storage.Result().Content().Get<Engine::RectTransform>()->WorldRect();
    EXPECT_FLOAT_EQ(window.width, 920);
    EXPECT_FLOAT_EQ(window.height, 920);
    Back();
    RunFor(300);
    EXPECT_FALSE(storage.Result().Popup().ActiveSelf());

    // Two of the first stack's boxes opened: two heroes join the roster, the grid shows them.
    storage.SelectTab(BreedBoxStorageScene::kBoxTab);
    RunFor(300);
    const auto stack = Save().inventory->itemBoxResponseDtos.front();
    const int before = stack->numberBox;
    ASSERT_GE(before, 3);
    const std::size_t heroes = OwnedHeroes::GetAllCharacterCards().size();
    Tap("ID Box-" + std::to_string(stack->id) + "/cell/button");
    ASSERT_TRUE(RunUntil([] { return Shown(PopupOpenBox::kScene); }));
    auto* popup = dynamic_cast<PopupOpenBox*>(SceneManager::Instance().Top());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CountText(), std::to_string(before) + "/" + std::to_string(before));
    for (int i = 0; i < before - 2; ++i) Tap("btnMinus");
    EXPECT_EQ(popup->Count(), 2);
    Tap("btnYes");
    ASSERT_TRUE(RunUntil([&storage] { return storage.BoxPanel().ManyShown(); }));
    EXPECT_EQ(SentWithin("/gacha/open-box-game"), 1u);
    EXPECT_EQ(stack->numberBox, before - 2);
    EXPECT_EQ(OwnedHeroes::GetAllCharacterCards().size(), heroes + 2);
    RunFor(300);
    EXPECT_EQ(storage.BoxPanel().ManyHeroes(), 2u);
    EXPECT_FLOAT_EQ(Client()
                        .Scenes()
                        .FindDeep("resetScrollRect")
                        ->Get<Engine::RectTransform>()
                        ->WorldRect()
                        .height,
                    RewardHeroData::ListHeight(2))
        << "the window is as tall as its one row of heroes";

    // Confirming with the slider at 0 sends nothing.
    Tap("btnCloseMany");
    Tap("ID Box-" + std::to_string(stack->id) + "/cell/button");
    ASSERT_TRUE(RunUntil([] { return Shown(PopupOpenBox::kScene); }));
    for (int i = 0; i < before; ++i) Tap("btnMinus");
    Tap("btnYes");
    ASSERT_TRUE(RunUntil([] { return Shown(BreedBoxStorageScene::kScene); }));
    RunFor(300);
    EXPECT_EQ(SentWithin("/gacha/open-box-game"), 0u);

    // One box: the result shows the one hero under the box's own lines.
    const int left = stack->numberBox;
    ASSERT_GE(left, 1);
    Tap("ID Box-" + std::to_string(stack->id) + "/cell/button");
    ASSERT_TRUE(RunUntil([] { return Shown(PopupOpenBox::kScene); }));
    for (int i = 0; i < left - 1; ++i) Tap("btnMinus");
    Tap("btnYes");
    ASSERT_TRUE(RunUntil([&storage] { return storage.Result().Popup().ActiveSelf(); }));
    EXPECT_EQ(storage.Result().TitleResult().Text(),
              ScreenTexts::Tr("STRING_STAR_FACTORY_RESULT_TILE_OPEN_BOX"));
    EXPECT_EQ(storage.Result().TitleContent().Text(),
              ScreenTexts::Tr("STRING_STAR_FACTORY_RESULT_CONTENT_OPEN_BOX"));
    RunFor(3700);
    Back();
    RunFor(300);

    // Left on the box tab, the storage opens on the egg tab again.
    EXPECT_EQ(storage.TabIndex(), BreedBoxStorageScene::kBoxTab);
    Back();
    ASSERT_TRUE(RunUntil([] { return Shown(BreedBoxScene::kScene); }));
    Tap("btnStorage");
    ASSERT_TRUE(RunUntil([] { return Shown(BreedBoxStorageScene::kScene); }));
    EXPECT_EQ(BreedBoxStorageScene::Instance()->TabIndex(), BreedBoxStorageScene::kEggTab);
}

}  // namespace
}  // namespace Velkar::Testing
