// The artifact, signature weapon and chest screens played by taps against the sandbox: an
// artifact raised and a hero blessed, a weapon activated and tempered, a choice chest spread over
// two purses, a random chest opened, fragments sold, and the refusals of each that have one.

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "campaign/home/idle_scene.h"
#include "campaign/tabs/base_scene.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas.h"
#include "equipment/inventory/using_choose_equipment_scene.h"
#include "services/power/combat_power.h"
#include "widgets/select/select_slots_scene.h"

#include <string>

#include <fmt/format.h>
#include <boost/json.hpp>

#include "app/game.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/scene/scene.h"
#include "equipment/artifacts/artifact_info_scene.h"
#include "equipment/artifacts/artifact_upgrade_scene.h"
#include "equipment/artifacts/artifact_views.h"
#include "equipment/artifacts/change_artifact_scene.h"
#include "equipment/inventory/popup_modify_stat.h"
#include "equipment/item_use/item_use.h"
#include "equipment/item_use/using_choice_reward_scene.h"
#include "equipment/item_use/using_random_reward_scene.h"
#include "equipment/screens/gear_lines.h"
#include "equipment/signature/signature_effects.h"
#include "equipment/signature/signature_screens.h"
#include "heroes/detail/level_up_scene.h"
#include "heroes/lodge/spirit_lodge_retire.h"
#include "heroes/lodge/spirit_lodge_scene.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_save.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/scene_manager.h"
#include "services/roster/owned_heroes.h"
#include "shop/offers/flash_sale_scene.h"
#include "tests/equipment/item_fixture.h"
#include "tests/support/analytics_log.h"
#include "widgets/controls/button_long_press.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/all_item_view.h"
#include "widgets/prices/price_item.h"

namespace Velkar::Testing {
namespace {

// The tests open a screen with a data object that names the hero, artifact or chest, tap its
// nodes, and poll until the change has gone through. The outcome is then read on both sides, from
// the client's save and from the sandbox server's, because a screen may look right while the two
// disagree. Heroes are held as shared references into the save, so a test sees a screen's change
// on the object it already has. The expected amounts, levels and row counts come from the sample
// save and must change with it. The last test needs no fixture, as it checks a plain function on
// lists of stats.
class ItemScreens : public ItemFixture {
protected:
    // The weapon screen of a hero's signature weapon, open.
    SignatureEquipmentUpgradeScene* OpenWeapon(const Engine::Ref<InventoryCharacterCard>& hero) {
        // The data object carries the hero, and the screen finds the weapon through it. The
        // returned pointer is not owned, and it is null if the scene is missing or of another
        // type.
        auto open =
            std::make_shared<SignatureEquipmentUpgradeScene::SignatureEquipmentUpgradeSceneData>();
        open->inventoryCharacterCard = hero;
        Open(SignatureEquipmentUpgradeScene::kScene, open);
        return dynamic_cast<SignatureEquipmentUpgradeScene*>(
            SceneManager::Instance().Find(SignatureEquipmentUpgradeScene::kScene));
    }
};

TEST_F(ItemScreens, RaisingAnArtifactShowsTheStepAndBothSavesAgree) {
    auto open = std::make_shared<Artifact::ArtifactUpgradeScene::ArtifactUpgradeSceneData>();
    // The artifact is passed by reference to the save's own entry, not looked up by the screen.
    open->artifact = GameData::Save().artifacts.At("a0000001");
    Open(Artifact::ArtifactUpgradeScene::kScene, open);
    // This button covers the real one when the cost cannot be paid, so its absence means the
    // artifact can be raised.
    EXPECT_FALSE(Shown("deactiveButton"));
    Tap("enhanceButton");
    ASSERT_TRUE(RunUntil([this] { return Shown("popupArtifactEnhance"); }));
    // The result popup stays until its shield is tapped. The test closes it before reading the
    // slots behind it.
    Tap("shieldButton");
    ASSERT_TRUE(RunUntil([this] { return !Shown("popupArtifactEnhance"); }));
    // Looked up in the save again, so the check holds for what the client now stores and not for
    // the object handed to the screen.
    const auto& raised = GameData::Save().artifacts.At("a0000001");
    EXPECT_EQ(raised->level, 3);
    EXPECT_EQ(raised->totalSlot, 3);
    const auto& server = ServerSave().at("artifacts").at("a0000001").as_object();
    EXPECT_EQ(server.at("level").as_int64(), 3);
    // The third slot opened: two heroes, one empty slot, two locked.
    auto* screen = dynamic_cast<Artifact::ArtifactUpgradeScene*>(
        SceneManager::Instance().Find(Artifact::ArtifactUpgradeScene::kScene));
    // The screen has five slots whatever the level, and the level only decides how many are
    // unlocked. With three unlocked, index 2 is the open, empty one and index 3 the first locked
    // one.
    const auto& slots = screen->Slots();
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_FALSE(slots[2]->Current().isLock);
    EXPECT_TRUE(slots[2]->Current().genIdCharacter.empty());
    EXPECT_TRUE(slots[3]->Current().isLock);
}

TEST_F(ItemScreens, AnArtifactThePlayerCannotPayForCoversTheButton) {
    // Level 1 of the third artifact takes 20 fragments; the player holds 8.
    auto open = std::make_shared<Artifact::ArtifactUpgradeScene::ArtifactUpgradeSceneData>();
    open->artifact = GameData::Save().artifacts.At("a0000003");
    Open(Artifact::ArtifactUpgradeScene::kScene, open);
    EXPECT_TRUE(Shown("deactiveButton"));
    Tap("deactiveButton");
    // Nothing is expected to happen, so there is no condition to poll; time passes and then the
    // level and the fragments must be unchanged.
    RunFor(500);
    EXPECT_EQ(GameData::Save().artifacts.At("a0000003")->level, 0);
    EXPECT_EQ(Owned("MAT_ART3"), 8);
    // A locked slot names the level that opens it: slot 3 opens at level 3.
    EXPECT_EQ(Artifact::ArtifactUpgradeScene::RequiredLevelForSlot(3), 3);
    // A slot number that no level opens gives 0, so 0 means no such level and not that the slot is
    // open from the start.
    EXPECT_EQ(Artifact::ArtifactUpgradeScene::RequiredLevelForSlot(9), 0);
}

TEST_F(ItemScreens, TheChoicePopupBlessesAHeroWithAnArtifactThatHasRoom) {
    const auto hero =
        FindHero([](const InventoryCharacterCard& h) { return h.artifactId.empty(); });
    ASSERT_TRUE(hero);
    auto open = std::make_shared<Artifact::ChangeArtifactScene::ChangeArtifactSceneData>();
    open->inventoryCharacterCard = hero;
    Open(Artifact::ChangeArtifactScene::kScene, open);
    auto* popup = dynamic_cast<Artifact::ChangeArtifactScene*>(
        SceneManager::Instance().Find(Artifact::ChangeArtifactScene::kScene));
    // Owned title, three owned, the other title, four not owned.
    ASSERT_EQ(popup->Rows().size(), 9u);
    // One title and three owned artifacts fill the indices 0 to 3, which puts the second title at
    // 4.
    EXPECT_TRUE(popup->Rows()[4].isTitle);
    // a0000001 is full (swap), a0000002 and a0000003 have room (bless).
    EXPECT_EQ(
        Client().Scenes().FindDeep("[Owned] 1")->FindDeep("changeButton")->ActiveInHierarchy(),
        true);
    // A full artifact offers the swap button in place of the equip button, so the two must not be
    // visible together.
    EXPECT_FALSE(
        Client().Scenes().FindDeep("[Owned] 1")->FindDeep("equipButton")->ActiveInHierarchy());
    // Index 1 reaches a0000003, the second of the two artifacts with room.
    Tap("equipButton[1]");
    // The held reference points at the save's hero, so it shows the blessing as soon as the client
    // has applied it.
    ASSERT_TRUE(RunUntil([&hero] { return !hero->artifactId.empty(); }));
    EXPECT_EQ(hero->artifactId, "a0000003");
    EXPECT_EQ(ServerHero(hero->genId).at("artifactId").as_string(), "a0000003");
}

// A hero given back in the spirit lodge takes its blessing with it: the artifact's slot is free
// again, its screens open, and the server agrees after a restart.
TEST_F(ItemScreens, ARetiredHeroLeavesItsArtifactSlotFree) {
    // The loop has no break; the test for an empty reference keeps the first match. The hero must
    // be retirable, unlocked and without an artifact, so that the blessing below is its first.
    HeroRef hero;
    for (const auto& candidate : RetirePanel::GetAvailableCharacterCard())
        if (!hero && candidate->artifactId.empty() && !candidate->locked) hero = candidate;
    ASSERT_TRUE(hero);
    // Copied now, because after the retirement the id is still needed to check that the hero is
    // gone.
    const std::string genId = hero->genId;
    auto change = std::make_shared<Artifact::ChangeArtifactScene::ChangeArtifactSceneData>();
    change->inventoryCharacterCard = hero;
    Open(Artifact::ChangeArtifactScene::kScene, change);
    Tap("equipButton[1]");
    ASSERT_TRUE(RunUntil([&hero] { return hero->artifactId == "a0000003"; }));
    RunUntil([] { return !SceneManager::Instance().Find(Artifact::ChangeArtifactScene::kScene); });
    // Proves that the slot was really taken. Without this, the later check for an empty list could
    // pass without anything having been freed.
    ASSERT_EQ(GameData::Save().artifacts.At("a0000003")->heroes, std::vector<std::string>{genId});

    (void)SceneManager::Instance().AsyncView(std::string(SpiritLodgeScene::kScene), true,
                                             std::make_shared<Data>());
    Wait(SpiritLodgeScene::kScene);
    RunFor(300);
    auto retire = Client().Scenes().FindDeep("panelRetire")->Get<RetirePanel>();
    // The hero is picked by calling the panel's handler directly, which does not depend on where
    // its card stands in the list. The button after it is a real tap.
    retire->OnTapCharacter(hero);
    RunFor(100);
    Tap("buttonRetire");
    ASSERT_TRUE(RunUntil([this] { return RewardShown(); }));
    RunFor(500);
    // Closes the reward popup so that the lodge can finish; the hero must then no longer be found
    // among the owned ones.
    Back();
    ASSERT_TRUE(RunUntil([&genId] { return !OwnedHeroes::Find(genId); }));

    // Looks up both saves on each call and holds no reference into them, so the same check can run
    // again on the save loaded after the restart.
    const auto unblessed = [this] {
        EXPECT_TRUE(GameData::Save().artifacts.At("a0000003")->heroes.empty());
        EXPECT_TRUE(ServerSave().at("artifacts").at("a0000003").at("heroes").as_array().empty());
    };
    unblessed();
    auto open = std::make_shared<Artifact::ArtifactUpgradeScene::ArtifactUpgradeSceneData>();
    open->artifact = GameData::Save().artifacts.At("a0000003");
    Open(Artifact::ArtifactUpgradeScene::kScene, open);
    auto* screen = dynamic_cast<Artifact::ArtifactUpgradeScene*>(
        SceneManager::Instance().Find(Artifact::ArtifactUpgradeScene::kScene));
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->Slots().empty());
    // The artifact is at level 0 yet its first slot is open, so the slot must be shown as free and
    // not as locked.
    EXPECT_FALSE(screen->Slots()[0]->Current().isLock);
    EXPECT_TRUE(screen->Slots()[0]->Current().genIdCharacter.empty()) << "the slot is free";

    // The restart brings a new save and scene manager. Pointers taken before it, such as the hero
    // and the screen, must not be used from here on.
    Restart();
    ASSERT_TRUE(RunUntil([] { return GameData::TrySave() && SceneManager::TryInstance(); }));
    unblessed();
}

TEST_F(ItemScreens, ARefusedBlessingDoesNotAnswerYes) {
    const auto hero =
        FindHero([](const InventoryCharacterCard& h) { return h.artifactId.empty(); });
    auto open = std::make_shared<Artifact::ChangeArtifactScene::ChangeArtifactSceneData>();
    open->inventoryCharacterCard = hero;
    // The task itself is kept here, so that IsDone can tell whether the popup has answered and
    // Result can be read afterwards.
    auto answer = SceneManager::Instance().PopupWithReturnedData(
        std::string(Artifact::ChangeArtifactScene::kScene), open);
    Wait(Artifact::ChangeArtifactScene::kScene);
    Answer("/api/v{version}/marketplace/game/artifact/change", 401,
           R"({"errorMessage":"NOT_ALLOWED","errorCode":0})");
    Tap("equipButton[1]");
    // The refusal is shown in a box of its own, which has to be confirmed before the popup below
    // can be used again.
    ASSERT_TRUE(RunUntil([this] { return Shown("confirmButton"); }));
    Tap("confirmButton");
    TakeErrors();
    RunFor(500);
    EXPECT_TRUE(hero->artifactId.empty());
    // The popup stays open after a refusal, so it is left with Back. Its answer may be anything
    // but YES, since the opener would take YES as a blessing that was made.
    Back();
    ASSERT_TRUE(RunUntil([&answer] { return answer.IsDone(); }));
    EXPECT_NE(answer.Result()->Result, ReturnedData::YES);
}

// The hero screen's weapon slot reports the weapon system as opened, then shows the weapon.
TEST_F(ItemScreens, TheWeaponSlotReportsItsOpeningAndShowsAnActiveWeapon) {
    // A trial hero is left out, and the weapon has to be active because an inactive one is not
    // what this test expects the info screen for.
    const auto hero = FindHero([](const InventoryCharacterCard& h) {
        return h.signature && h.signature->active && !h.isTrialHero;
    });
    ASSERT_TRUE(hero);
    auto open = std::make_shared<LevelUpSceneData>();
    open->characterInventoryCard = hero;
    Open(LevelUpScene::kScene, open);
    Tap("signatureSlot/slotButton");
    // Waits for the info screen to be on top and not merely present. Top can be null during a
    // change of scene, so it is checked first.
    ASSERT_TRUE(RunUntil([] {
        const Controller* top = SceneManager::Instance().Top();
        return top && top->SceneName() == SignatureInfoScene::kScene;
    }));
    const auto reported = LoggedAnalytics(Client(), "select_content");
    // Other events may have been logged under the same name, so it is enough that one row carries
    // both values.
    EXPECT_TRUE(std::any_of(reported.begin(), reported.end(), [](const auto& row) {
        return row.at("content_type") == "signatureSystem" &&
               row.at("item_id") == "signatureSystem";
    }));
}

TEST_F(ItemScreens, AWeaponIsActivatedThenTemperedByTaps) {
    const auto hero = FindHero(
        [](const InventoryCharacterCard& h) { return h.signature && !h.signature->active; });
    ASSERT_TRUE(hero);
    auto* screen = OpenWeapon(hero);
    // The stone's id ends with the second character of the hero's characterId: a hero LH11 would
    // use MAT_SIG_H. The count is taken before the tap, as the base for both costs below.
    const float stones = Owned("MAT_SIG_" + hero->characterId.substr(1, 1));
    Tap("mainButton");
    // The reveal first: the white shape, then the weapon, the light and the sparkle.
    const SignatureTierUpVFXView& reveal = screen->TierUpEffect();
    // The reference stays valid through the whole reveal, so the steps are followed by polling the
    // same view. The weapon must still be hidden at this first moment.
    ASSERT_TRUE(RunUntil([&reveal] { return reveal.IsShown(); }));
    EXPECT_FALSE(reveal.WeaponShown());
    EXPECT_TRUE(reveal.CostShown());  // the price of level 1
    ASSERT_TRUE(RunUntil([&reveal] { return reveal.SparkleShown(); }));
    EXPECT_TRUE(reveal.ShowsWeaponIcon());
    EXPECT_TRUE(reveal.LightShown());
    // The success panel belongs after the reveal; if both were up together, the panel would cover
    // the sparkle that was just checked.
    EXPECT_FALSE(screen->ActivateSuccess().IsShown());
    ASSERT_TRUE(RunUntil([this] { return Shown("activateSuccessPopup"); }));
    EXPECT_FALSE(reveal.IsShown());
    EXPECT_TRUE(hero->signature->active);
    EXPECT_TRUE(ServerHero(hero->genId).at("signature").at("active").as_bool());
    // Level 0 is one step of the default bonus: 0.4% attack and hit points.
    const auto lines = screen->ActivateSuccess().StatLines();
    ASSERT_EQ(lines.size(), 2u);
    // The leading space is part of the search, so that a value such as 10.4% does not pass for
    // 0.4%.
    EXPECT_NE(lines[0].find(" 0.4%"), std::string::npos) << lines[0];
    Tap("activateSuccessShield");
    ASSERT_TRUE(RunUntil([this] { return !Shown("activateSuccessPopup"); }));
    // The activation costs 5 stones, the first level 1 more.
    EXPECT_EQ(Owned("MAT_SIG_" + hero->characterId.substr(1, 1)), stones - 5);
    // A sale pushed meanwhile waits for the tempering and then opens.
    Push("FlashSale",
         fmt::format(R"({{"newFlashSales":[{0}],"allFlashSales":[{0}]}})",
                     fmt::format(R"({{"id":"flash_power_m","timePurchased":0,"limitPurchased":1,)"
                                 R"("endTime":{},"selectedItems":{{}},"bundleType":1,)"
                                 R"("localizeKey":"STRING_BOOSTER_BUNDLE_NORMAL_TEXT"}})",
                                 GameData::ServerUnixMsNow() + 3 * 3600 * 1000)));
    // Leaves time for the sale to open if the push alone could do it, which the next check rules
    // out.
    RunFor(300);
    EXPECT_EQ(SceneManager::Instance().Top()->SceneName(), SignatureEquipmentUpgradeScene::kScene)
        << "a push alone shows nothing";
    // The same button now tempers, because the weapon is active.
    Tap("mainButton");
    ASSERT_TRUE(RunUntil([&hero] { return hero->signature->level == 1; }));
    EXPECT_EQ(screen->LevelUpAnimationShown(), "Lvup_Elite") << "levels 0 to 9";
    EXPECT_EQ(ServerHero(hero->genId).at("signature").at("level").as_int64(), 1);
    // Five stones for the activation and one for level 1 make six in all, counted from the balance
    // before the first tap.
    EXPECT_EQ(Owned("MAT_SIG_" + hero->characterId.substr(1, 1)), stones - 6);
    // The waiting sale is opened only once the step is done, so it is polled for and not expected
    // at once.
    EXPECT_TRUE(RunUntil(
        [] { return SceneManager::Instance().Top()->SceneName() == FlashSaleScene::kScene; }));
    // A plain step: no reveal and no panel.
    EXPECT_FALSE(screen->EnhanceSuccess().IsShown());
}

TEST_F(ItemScreens, ATierStepRevealsTheWeaponAndAPlainStepDoesNot) {
    // The sample weapons open passive stages at 10, 20 and 30; this one stands at 9.
    const auto hero = FindHero([](const InventoryCharacterCard& h) {
        // The level must be exactly 9, so that a single tap crosses into the next stage at 10 and
        // a second one is a plain step to 11.
        return h.signature && h.signature->active && h.signature->level == 9;
    });
    ASSERT_TRUE(hero);
    auto* screen = OpenWeapon(hero);
    Tap("mainButton");
    ASSERT_TRUE(RunUntil([screen] { return screen->TierUpEffect().IsShown(); }));
    ASSERT_TRUE(RunUntil([this] { return Shown("enhanceSuccessPopup"); }));
    EXPECT_EQ(hero->signature->level, 10);
    const PopupSignatureEnhanceSuccess& panel = screen->EnhanceSuccess();
    EXPECT_EQ(panel.CurrentLevelText(), "9");
    EXPECT_EQ(panel.NextLevelText(), "10");
    // Attack and hit points grow by a step; the critical bonus starts at 10.
    const auto lines = panel.StatLines();
    // The third line is there only because the critical bonus changes; at level 9 the same weapon
    // has just two.
    ASSERT_EQ(lines.size(), 3u);
    // Level n counts n + 1 steps of 0.4%. Level 9 gives 10 steps or 4%, and level 10 gives 11
    // steps or 4.4%.
    EXPECT_NE(lines[0].find("4% > 4.4%"), std::string::npos) << lines[0];
    EXPECT_NE(lines[2].find("0% > 1%"), std::string::npos) << lines[2];
    // The panel waits for a tap; the screen already shows the next step.
    EXPECT_EQ(screen->CurrentView(), SignatureEquipmentUpgradeScene::ViewType::Enhance);
    // The panel has to be dismissed first, as its shield lies over the main button.
    Tap("enhanceSuccessShield");
    ASSERT_TRUE(RunUntil([this] { return !Shown("enhanceSuccessPopup"); }));
    Tap("mainButton");
    ASSERT_TRUE(RunUntil([&hero] { return hero->signature->level == 11; }));
    // Levels 10 to 19 are the Legendary tier: its level-up animation plays, and only it.
    EXPECT_EQ(screen->LevelUpAnimationShown(), "Lvup_Legendary");
    // Lets the animation run out. An empty name afterwards means that none is playing, and neither
    // the panel nor the reveal may have opened for the plain step.
    RunFor(2500);
    EXPECT_EQ(screen->LevelUpAnimationShown(), "");
    EXPECT_FALSE(screen->EnhanceSuccess().IsShown());
    EXPECT_FALSE(screen->TierUpEffect().IsShown());
    EXPECT_EQ(ServerHero(hero->genId).at("signature").at("level").as_int64(), 11);
}

TEST_F(ItemScreens, TheInfoScreenShowsTheWeaponsBonusesAndGains) {
    const auto hero = FindHero(
        [](const InventoryCharacterCard& h) { return h.signature && h.signature->active; });
    // The finder asks only for an active weapon, so the numbers below rely on the sample's
    // matching hero standing at level 9.
    ASSERT_TRUE(hero);
    auto open = std::make_shared<SignatureInfoScene::SignatureInfoSceneData>();
    open->inventoryCharacterCard = hero;
    Open(SignatureInfoScene::kScene, open);
    auto* info = dynamic_cast<SignatureInfoScene*>(
        SceneManager::Instance().Find(SignatureInfoScene::kScene));
    // Level 9: ten steps of 0.4% attack and hit points; no special bonus below level 10.
    const auto lines = info->AttributeLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("4%"), std::string::npos) << lines[0];
}

TEST_F(ItemScreens, AChoiceChestSpreadOverTwoPursesPaysBoth) {
    const float gold = Owned("CUR1");
    const float gems = Owned("CUR2");
    auto open = std::make_shared<UsingChoiceRewardScene::UsingChoiceRewardSceneData>();
    open->ItemId = "CHEST_CHOICE_GOLD";
    // The screen takes the number of chests that may be spent from here, not from the purse, so it
    // is set to all that are held.
    open->MaxValue = Owned("CHEST_CHOICE_GOLD");
    Open(UsingChoiceRewardScene::kScene, open);
    // Two picks go to the first reward and one to the second, which uses up all three chests.
    Tap("plusBtn[0]");
    Tap("plusBtn[0]");
    Tap("plusBtn[1]");
    // Three chests: a fourth pick is refused.
    Tap("plusBtn[2]");
    auto* chest = dynamic_cast<UsingChoiceRewardScene*>(
        SceneManager::Instance().Find(UsingChoiceRewardScene::kScene));
    EXPECT_EQ(chest->CurrentValue(), 3);
    Tap("useBtn");
    ASSERT_TRUE(RunUntil([] { return ConfirmationShown(); }));
    // The whole-run confirmation lists what the spread yields, one cell per chosen reward.
    std::vector<std::string> listed;
    // The panel keeps its cells for reuse, so inactive ones left from other contents are skipped.
    // The third reward has no picks and must not be listed.
    for (const auto& cell : OverlayPopup::Instance().PanelWithScroll().Cells())
        if (cell->GetNode()->ActiveSelf()) listed.push_back(cell->ItemId());
    EXPECT_EQ(listed, (std::vector<std::string>{"CUR1", "CUR2"}));
    AnswerConfirmation(true);
    ASSERT_TRUE(RunUntil([this] { return RewardShown(); }));
    EXPECT_EQ(Owned("CHEST_CHOICE_GOLD"), 0);
    // Two picks of the first reward bring 100,000, which is 50,000 for each chest; the single pick
    // of the second brings 100.
    EXPECT_EQ(Owned("CUR1"), gold + 100000);
    EXPECT_EQ(Owned("CUR2"), gems + 100);
    EXPECT_EQ(ServerOwned("CUR1"), Owned("CUR1"));
}

// While a chosen hero is revealed, neither tab screen shows through; both are back afterwards.
TEST_F(ItemScreens, AHeroChestsRevealHidesBothTabScreens) {
    // A tab counts as visible when its node is active and neither of its two canvas groups is
    // fully transparent. A group that does not exist hides nothing, so it is treated as opaque.
    const auto visible = [](Controller* tab) {
        const auto group = tab->GetNode()->Get<Engine::CanvasGroup>();
        const auto inner = tab->GetNode()->FindDeep("rootCanvasGroup");
        const auto innerGroup = inner ? inner->Get<Engine::CanvasGroup>() : nullptr;
        return tab->GetNode()->ActiveInHierarchy() && (!group || group->alpha > 0) &&
               (!innerGroup || innerGroup->alpha > 0);
    };
    // Only a hero met for the first time is revealed.
    for (const char* hero : {"LH11", "LB05", "LM05"})
        GameData::Save().library->unlockedCharacters.Erase(hero);
    auto open = std::make_shared<UsingChoiceRewardScene::UsingChoiceRewardSceneData>();
    open->ItemId = "CHEST_CHOICE_HERO";
    // One chest puts the screen in its single mode, where a tap on a reward asks for confirmation
    // directly and no use button is needed.
    open->MaxValue = 1;
    Open(UsingChoiceRewardScene::kScene, open);
    Tap("chooseBtn[0]");
    ASSERT_TRUE(RunUntil([] { return ConfirmationShown(); }));
    AnswerConfirmation(true);
    ASSERT_TRUE(RunUntil([] {
        auto* reveal = SceneManager::Instance().Find("s_gacha_cinematic");
        return reveal && reveal->GetNode()->ActiveInHierarchy();
    }));
    // Either instance may be null when its tab has not been built, and it is then passed over here
    // and in the loop at the end.
    for (Controller* tab : {static_cast<Controller*>(IdleScene::Instance()),
                            static_cast<Controller*>(BaseScene::Instance())})
        if (tab) EXPECT_FALSE(visible(tab)) << tab->SceneName();
    // The condition also acts: on each poll it closes a reveal that is showing, until the reward
    // popup is up. Without that, the reveal would keep the reward waiting.
    ASSERT_TRUE(RunUntil([this] {
        auto* reveal = SceneManager::Instance().Find("s_gacha_cinematic");
        if (reveal && reveal->GetNode()->ActiveInHierarchy())
            SceneManager::Instance().Close("s_gacha_cinematic");
        return RewardShown();
    }));
    for (Controller* tab : {static_cast<Controller*>(IdleScene::Instance()),
                            static_cast<Controller*>(BaseScene::Instance())})
        if (tab) EXPECT_TRUE(visible(tab)) << tab->SceneName();
}

TEST_F(ItemScreens, DecliningASingleChestsConfirmationClearsItsPick) {
    auto open = std::make_shared<UsingChoiceRewardScene::UsingChoiceRewardSceneData>();
    open->ItemId = "CHEST_CHOICE_GEAR";
    open->MaxValue = 1;
    Open(UsingChoiceRewardScene::kScene, open);
    Tap("chooseBtn[1]");
    ASSERT_TRUE(RunUntil([] { return ConfirmationShown(); }));
    AnswerConfirmation(false);
    RunFor(300);
    auto* chest = dynamic_cast<UsingChoiceRewardScene*>(
        SceneManager::Instance().Find(UsingChoiceRewardScene::kScene));
    // The pick was entered before the question was asked, so declining has to take it back.
    // Otherwise the next choice would start with one chest already spent.
    for (const Item& entry : chest->Choice()) EXPECT_EQ(entry.number, 0) << entry.itemId;
    // The chest is spent only after a yes, so it is still in the purse.
    EXPECT_EQ(Owned("CHEST_CHOICE_GEAR"), 1);
}

// The relic chest's hero list: every owned hero, by star, level, combat power and characterId,
// each highest first; a cancelled list leaves no hero chosen.
TEST_F(ItemScreens, TheRelicChestOffersEveryHeroBestFirstAndACancelClearsTheHero) {
    auto open = std::make_shared<UsingChooseEquipmentScene::UsingChooseEquipmentSceneData>();
    open->ItemId = "CHEST_RELIC";
    Open(UsingChooseEquipmentScene::kScene, open);
    auto* chest = dynamic_cast<UsingChooseEquipmentScene*>(
        SceneManager::Instance().Find(UsingChooseEquipmentScene::kScene));
    ASSERT_NE(chest, nullptr);
    // Opens the hero list and returns it. ASSERT macros work only in functions returning void, so
    // the lambda uses EXPECT and each caller repeats the null check with ASSERT.
    const auto pick = [&] {
        Tap("chooseHeroButton");
        Wait(SelectItemScene::kScene);
        auto* list = dynamic_cast<SelectItemScene*>(SceneManager::Instance().Top());
        EXPECT_NE(list, nullptr);
        return list;
    };
    SelectItemScene* list = pick();
    ASSERT_NE(list, nullptr);
    std::vector<Engine::Ref<InventoryCharacterCard>> offered;
    // Cells without data are empty places in the grid and stand for no hero. The others carry the
    // hero's id as their item id.
    for (AllItemView* cell : list->CandidateCells())
        if (cell->Data()) offered.push_back(Hero(cell->Data()->item->itemId));
    // The count must match the whole inventory, so that a hero missing from the list is noticed;
    // the order check alone would not show it.
    ASSERT_EQ(offered.size(), GameData::Save().inventory->characterCards.Size());
    // Comparing each hero with the one before it is enough to prove the order of the whole list.
    for (std::size_t i = 1; i < offered.size(); ++i) {
        const auto& a = *offered[i - 1];
        const auto& b = *offered[i];
        // Tuples compare field by field, so a later field matters only when all earlier ones are
        // equal: star 5 at level 1 comes before star 4 at level 100.
        const auto key = [](const InventoryCharacterCard& hero) {
            return std::make_tuple(
                hero.star, hero.level,
                CalculatorCombatPower::CalculatorCombatPowerFollowerInventory(hero.genId),
                hero.characterId);
        };
        EXPECT_GE(key(a), key(b)) << a.genId << " before " << b.genId;
    }
    // The third hero of the list becomes the chest's hero, with its pieces and none chosen.
    ASSERT_GE(offered.size(), 3U);
    // The index counts from zero, so 2 is the third hero. The choice is made through the list's
    // handlers, and it takes effect only on the confirm.
    list->OnTabItem(2);
    list->OnTapConfirm();
    ASSERT_TRUE(RunUntil([&] { return SceneManager::Instance().Top() == chest; }));
    RunFor(200);
    // The request names the hero by characterId and not by genId, although the list is built from
    // single heroes.
    ASSERT_EQ(chest->GetRequest().followerId, offered[2]->characterId);
    EXPECT_TRUE(Shown("itemsParent"));
    EXPECT_EQ(chest->Selected(), -1);
    // Cancelling the list clears the hero again.
    list = pick();
    ASSERT_NE(list, nullptr);
    // A cancel is not the same as leaving the earlier choice alone: the hero confirmed before is
    // removed, the pieces are hidden and the cover returns.
    list->OnTapCancel();
    ASSERT_TRUE(RunUntil([&] { return SceneManager::Instance().Top() == chest; }));
    RunFor(200);
    EXPECT_EQ(chest->GetRequest().followerId, "");
    EXPECT_FALSE(Shown("itemsParent"));
    EXPECT_TRUE(Shown("coverImage"));
}

TEST_F(ItemScreens, ARandomChestGivesOneOfItsHeroes) {
    const std::size_t heroes = GameData::Save().inventory->characterCards.Size();
    auto open = std::make_shared<UsingRandomRewardScene::UsingRandomRewardSceneData>();
    open->ItemId = "CHEST_RANDOM_HERO";
    Open(UsingRandomRewardScene::kScene, open);
    {
        // The possible rewards scroll only when there are more than six.
        Engine::Node& screen =
            *SceneManager::Instance().Find(UsingRandomRewardScene::kScene)->GetNode();
        // Counts only cells that are active and are not the template from which the others are
        // made.
        int shown = 0;
        for (const auto& cell : screen.FindDeep("rewardList")->Children())
            shown += cell->ActiveSelf() && !cell->IsTemplate();
        ASSERT_GT(shown, 0);
        EXPECT_EQ(screen.FindDeep("rewardScroll")->Get<Engine::ScrollView>()->vertical, shown > 6)
            << shown;
    }
    Tap("useBtn");
    // A hero met for the first time is revealed before the reward is listed, so either scene
    // proves that the chest was opened. Which one comes depends on the random draw.
    ASSERT_TRUE(RunUntil([this] {
        auto* reveal = SceneManager::Instance().Find("s_gacha_cinematic");
        return RewardShown() || (reveal && reveal->GetNode()->ActiveInHierarchy());
    }));
    EXPECT_EQ(GameData::Save().inventory->characterCards.Size(), heroes + 1);
    // One of the two chests held was used, and the client and the server must agree on the one
    // that is left.
    EXPECT_EQ(Owned("CHEST_RANDOM_HERO"), 1);
    EXPECT_EQ(ServerOwned("CHEST_RANDOM_HERO"), 1);
}

TEST_F(ItemScreens, FragmentsOfAToppedArtifactSellForGems) {
    const float gems = Owned("CUR2");
    auto open = std::make_shared<PopupSellItemScene::PopupSellItemSceneData>();
    open->itemId = "MAT_ART2";
    Open(PopupSellItemScene::kScene, open);
    // Raises the amount before selling, so the sale covers more than the popup's starting amount.
    Tap("addButton");
    Tap("sellButton");
    ASSERT_TRUE(RunUntil([this] { return RewardShown(); }));
    EXPECT_EQ(Owned("MAT_ART2"), 138);
    EXPECT_EQ(Owned("CUR2"), gems + 40);
    // The fragments must have left the server's purse too, down to the same 138.
    EXPECT_EQ(ServerOwned("MAT_ART2"), 138);
}

// The hero screen's artifact slot opens the artifact popup; taking the artifact off there frees
// the slot, and the slot then leads to the choice popup.
TEST_F(ItemScreens, TheHeroScreensArtifactSlotLeadsToTheArtifactPopups) {
    // Takes the first hero blessed by this artifact, so the slot on the hero screen is known to be
    // filled.
    const std::string genId = GameData::Save().artifacts.At("a0000001")->heroes.front();
    auto data = std::make_shared<LevelUpSceneData>();
    data->characterInventoryCard = Hero(genId);
    (void)SceneManager::Instance().AsyncView(std::string(LevelUpScene::kScene), true, data);
    Wait(LevelUpScene::kScene);
    Tap("artifactSlot/slotButton");
    Wait(ArtifactInfoScene::kScene);
    Tap("removeButton");
    // Waits for both effects, the hero's cleared artifact id and the popup's disappearance. If
    // only the first were awaited, the next tap could still meet the popup over the slot.
    ASSERT_TRUE(RunUntil([this, &genId] {
        return Hero(genId)->artifactId.empty() && !SceneManager::Instance()
                                                       .Find(ArtifactInfoScene::kScene)
                                                       ->GetNode()
                                                       ->ActiveInHierarchy();
    }));
    // The server keeps the field with an empty string and does not drop it, so it can be read
    // without a check for its presence.
    EXPECT_EQ(ServerHero(genId).at("artifactId").as_string(), "");
    // The same path as before, but the slot is now empty and must lead to the choice of an
    // artifact.
    Tap("artifactSlot/slotButton");
    Wait(Artifact::ChangeArtifactScene::kScene);
}

TEST(ModifiedStats, OnlyChangedStatsInTheirOrderAMissingOneCountsAsZero) {
    using S = StatType;
    // The two lists differ in order as well as in content, so stats have to be matched by type and
    // not by position.
    const std::vector<BonusStat> before{{S::Defence, 10}, {S::Attack, 5}, {S::Critical, 0.1f}};
    const std::vector<BonusStat> after{{S::Attack, 5}, {S::Defence, 12}, {S::MaxHp, 40}};
    const auto changes = PopupModifyStat::Changes(before, after);
    // Attack stays at 5 and is dropped. What remains is MaxHp from 0 to 40, Defence from 10 to 12
    // and Critical from 0.1 to 0.
    ASSERT_EQ(changes.size(), 3u);
    // MaxHp comes first although the second list names it last, so the result follows an order of
    // its own and not that of either input.
    EXPECT_EQ(changes[0].type, S::MaxHp);
    EXPECT_EQ(changes[0].before, 0);
    EXPECT_EQ(changes[1].type, S::Defence);
    EXPECT_EQ(changes[2].type, S::Critical);
    EXPECT_EQ(changes[2].after, 0);
    // Equal lists give no changes at all.
    EXPECT_TRUE(PopupModifyStat::Changes(before, before).empty());
}

}  // namespace
}  // namespace Velkar::Testing
