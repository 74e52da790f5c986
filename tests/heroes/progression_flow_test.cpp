// The elder tree, the spirit lodge and the totem played by taps against the sandbox; a restart
// shows what the server kept.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "campaign/menu/overlay_menu.h"
#include "core/progress/progress_utils.h"
#include "engine/render/rect.h"
#include "engine/text/rich_text.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "engine/ui/layout/layout_group.h"
#include "hero_flow_fixture.h"
#include "heroes/detail/level_up_scene.h"
#include "heroes/eldertree/elder_tree_manager.h"
#include "heroes/eldertree/elder_tree_scene.h"
#include "heroes/eldertree/elder_tree_util.h"
#include "heroes/levelup/level_up_rules.h"
#include "heroes/levelup/level_up_sync.h"
#include "heroes/lodge/spirit_lodge_reset.h"
#include "heroes/lodge/spirit_lodge_retire.h"
#include "heroes/lodge/spirit_lodge_revert.h"
#include "heroes/lodge/spirit_lodge_scene.h"
#include "heroes/picker/choosing_hero_scene.h"
#include "heroes/stand/hero_stand.h"
#include "heroes/totem/totem_scene.h"
#include "heroes/union/union_manager.h"
#include "heroes/union/union_scenes.h"
#include "modes/tokens/tokens_hunter_manager.h"
#include "records/battle/team_records.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_enums.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/union_config.h"
#include "records/maze/maze_wire.h"
#include "records/modes/modes_wire.h"
#include "records/social/friend_records.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_manager.h"
#include "services/battle_model/area_manager.h"
#include "services/battle_model/character_info.h"
#include "services/locale/localization_manager.h"
#include "services/maze/maze_run.h"
#include "services/navigator/feature_navigator.h"
#include "services/power/combat_power.h"
#include "services/roster/owned_heroes.h"
#include "services/tutorial/tutorial_manager.h"
#include "shop/purchase/popup_confirm_purchase.h"
#include "social/friends/friend_manager.h"
#include "widgets/controls/status_button.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/rewards/popup_reward.h"
#include "widgets/rewards/reward_animation.h"

namespace Velkar::Testing {
namespace {

class ProgressionFlow : public HeroFlow {
protected:
    bool Shown(std::string_view scene) {
        auto* manager = SceneManager::TryInstance();
        return manager && !manager->ActiveShield() && manager->Top() &&
               manager->Top()->SceneName() == scene;
    }
    void Open(std::string_view scene, std::string tab = {}) {
        auto data = std::make_shared<Data>();
        data->URLTapIndex = std::move(tab);
        SceneManager::Instance().AsyncView(std::string(scene), true, data);
        ASSERT_TRUE(RunUntil([&] { return Shown(scene); }));
        RunFor(300);
    }
    void DismissReward() {
        ASSERT_TRUE(RunUntil([this] { return Shown(PopupReward::kScene); }));
        RunFor(500);
        Back();
        RunUntil([this] { return !Shown(PopupReward::kScene); });
    }
    // Taps a lodge panel's action and confirms its price when one is asked.
    void TapActionAndConfirm() {
        Tap("buttonAction");
        if (RunUntil([this] { return Shown(PopupConfirmPurchase::kScene); }, 2000))
            Tap("btnConfirm");
    }
    // The action taken with the menu's secondary loading up and its idle team as it was: the
    // reward shows, the idle team is left to the menu's next tab switch, the loading is gone.
    void ActUnderTheMenusLoading() {
        OverlayMenu& menu = OverlayMenu::Instance();
        menu.IsFormationChanged = false;
        menu.SetSubLoadingState(true);
        TapActionAndConfirm();
        ASSERT_TRUE(RunUntil([this] { return Shown(PopupReward::kScene); }));
        EXPECT_TRUE(menu.IsFormationChanged);
        EXPECT_FALSE(menu.GetNode()->FindDeep("subLoadingCanvas")->ActiveSelf());
    }
    static bool ActionEnabled(const std::shared_ptr<ResetPanel>& panel) {
        auto button = panel->GetNode()->FindDeep("buttonAction")->Get<Engine::Button>();
        return button && button->IsInteractable();
    }
    static int TreeLevel(std::string_view id) {
        for (const auto& entry : GameData::Save().progress->elderTrees)
            if (entry->id == id) return entry->level;
        return -1;
    }
};

TEST_F(ProgressionFlow, AnotherPlayersTeamCountsItsOwnTreeNotThePlayers) {
    StartVeteran();
    ASSERT_GT(TreeLevel("ELDER_POOL"), 0) << "the player's own tree must not count";
    const auto hero = OwnedHeroes::GetAllCharacterCards().front();
    TeamDataResponse team;
    team.formation = {Engine::MakeRef<HeroDataResponse>()};
    team.formation[0]->followerId = hero->characterId;
    team.formation[0]->level = hero->level;
    team.formation[0]->star = hero->star;
    const std::int64_t bare = CalculatorCombatPower::CalculatorCombatPowerTeam(&team);
    ASSERT_GT(bare, 0);
    // The opponent's pool raises every hero of the team.
    auto pool = Engine::MakeRef<ElderTreeResponse>();
    pool->id = "ELDER_POOL";
    pool->level = 5;
    team.elderTrees = {pool};
    const std::int64_t grown = CalculatorCombatPower::CalculatorCombatPowerTeam(&team);
    EXPECT_GT(grown, bare);
    pool->level = 10;
    EXPECT_GT(CalculatorCombatPower::CalculatorCombatPowerTeam(&team), grown);
}

TEST_F(ProgressionFlow, TheTreeGrowsByTapsSyncsOneRequestPerRunAndARestartKeepsIt) {
    StartVeteran();
    Open(ElderTreeScene::kScene);
    // The spirits the veteran earned come up first; claiming them all closes the popup.
    ASSERT_TRUE(RunUntil([this] { return Shown(PopupClaimElderTree::kScene); }));
    const float gems = Held("CUR2");
    Tap("claimButton");
    DismissReward();
    EXPECT_GT(Held("CUR2"), gems);
    EXPECT_TRUE(GameData::Save().progress->notClaimedElderTreeSpirits.empty());
    ASSERT_TRUE(RunUntil([this] { return Shown(ElderTreeScene::kScene); }));

    const int pool = TreeLevel("ELDER_POOL");
    const int human = TreeLevel("ELDER_HUMAN");
    TakeSent();
    Tap("levelUpButton");
    Tap("levelUpButton");
    EXPECT_EQ(TreeLevel("ELDER_POOL"), pool + 2) << "applied at once";
    EXPECT_TRUE(SentTo("/elder-tree/level-up").empty()) << "sent only on switching";
    Tap("elderTreeHuman");
    RunFor(1000);
    auto sent = SentTo("/elder-tree/level-up");
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_NE(sent[0].body.find(R"("id":"ELDER_POOL","levelAmount":2)"), std::string::npos)
        << sent[0].body;
    auto* tree = dynamic_cast<ElderTreeScene*>(SceneManager::Instance().Top());
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->SelectedRace(), RaceCharacterType::Human);
    Tap("levelUpButton");
    Back();
    ASSERT_TRUE(RunUntil([this] { return !Shown(ElderTreeScene::kScene); }));
    RunFor(1000);
    sent = SentTo("/elder-tree/level-up");
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_NE(sent[0].body.find(R"("id":"ELDER_HUMAN","levelAmount":1)"), std::string::npos);

    Restart();
    ReachHome();
    EXPECT_EQ(TreeLevel("ELDER_POOL"), pool + 2);
    EXPECT_EQ(TreeLevel("ELDER_HUMAN"), human + 1);
    EXPECT_TRUE(GameData::Save().progress->notClaimedElderTreeSpirits.empty());
}

TEST_F(ProgressionFlow, TheTreeBurstsOnALevelAndOffersResetOnlyForABranchAboveZero) {
    StartVeteran();
    GameData::Save().progress->notClaimedElderTreeSpirits.clear();
    Open(ElderTreeScene::kScene);
    auto* tree = dynamic_cast<ElderTreeScene*>(SceneManager::Instance().Top());
    ASSERT_NE(tree, nullptr);
    const auto shown = [tree](std::string_view node) {
        return tree->GetNode()->FindDeep(node)->ActiveInHierarchy();
    };
    // The heart's panel heads its table with the step a level-up takes.
    const auto step = [tree] {
        std::string plain;
        for (const auto& span : Engine::ParseRichText(
                 tree->GetNode()->FindDeep("poolLevelText")->Get<Engine::Label>()->Text()))
            plain += span.text;
        return plain;
    };
    ASSERT_EQ(TreeLevel("ELDER_POOL"), 4);
    EXPECT_EQ(step(), "Lv.4 ➜ Lv.5");
    // The pool's panel never offers a reset; a new pool level bursts on the tree's heart.
    EXPECT_FALSE(shown("resetButton"));
    EXPECT_FALSE(shown("levelUpFx"));
    Tap("levelUpButton");
    EXPECT_TRUE(shown("levelUpFx"));
    EXPECT_EQ(step(), "Lv.5 ➜ Lv.6");

    // A branch at level 0 has nothing to reset; one above it does.
    ASSERT_EQ(TreeLevel("ELDER_TRANSCENDED"), 0);
    Tap("elderTreeTransceded");
    RunFor(300);
    ASSERT_EQ(tree->SelectedRace(), RaceCharacterType::Transcended);
    EXPECT_FALSE(shown("resetButton"));
    Tap("elderTreeHuman");
    RunFor(300);
    ASSERT_GT(TreeLevel("ELDER_HUMAN"), 0);
    EXPECT_TRUE(shown("resetButton"));
    // Tapping the chosen branch again changes nothing and sends nothing.
    TakeSent();
    Tap("elderTreeHuman");
    RunFor(300);
    EXPECT_TRUE(SentTo("/elder-tree/level-up").empty());
    EXPECT_EQ(tree->SelectedRace(), RaceCharacterType::Human);

    // Without the fee the price on the button is red, and confirming only says so.
    GameData::Save().inventory->items.Set("CUR2", 0);
    Tap("resetButton");
    ASSERT_TRUE(RunUntil([this] { return Shown(PopupElderTreeResetSkill::kScene); }));
    auto* popup = SceneManager::Instance().Top();
    const auto fee = popup->GetNode()->FindDeep("textConfirmButton")->Get<Engine::Label>();
    EXPECT_EQ(fee->Text(), "200");
    EXPECT_GT(fee->Style().colour.r, fee->Style().colour.g);
    const int human = TreeLevel("ELDER_HUMAN");
    Tap("confirmButton");
    ASSERT_TRUE(RunUntil(
        [this] { return Tree().find("You do not have enough to pay") != std::string::npos; }));
    TakeSent();
    Tap("noButton0");
    RunFor(500);
    EXPECT_TRUE(Shown(PopupElderTreeResetSkill::kScene)) << "the reset still asks";
    EXPECT_TRUE(SentTo("/elder-tree/reset-branch").empty());
    EXPECT_EQ(TreeLevel("ELDER_HUMAN"), human);
}

TEST_F(ProgressionFlow, ARefusedSyncClosesTheTreeAndSendsNothingTwice) {
    StartVeteran();
    GameData::Save().progress->notClaimedElderTreeSpirits.clear();
    Open(ElderTreeScene::kScene);
    const int pool = TreeLevel("ELDER_POOL");
    const int human = TreeLevel("ELDER_HUMAN");
    Tap("levelUpButton");
    Tap("elderTreeHuman");
    RunFor(300);
    Tap("levelUpButton");
    TakeSent();
    // The server refuses the branch's run: the queue is emptied before sending, so nothing is
    // sent again, and the resync brings the server's levels back.
    Answer("/api/v{version}/marketplace/game/elder-tree/level-up", 400,
           R"({"errorMessage":"STRING_NOT_ENOUGH_RESOURCES","errorCode":3001})");
    Tap("elderTreeBeast");
    RunFor(5000);
    if (BoxShown()) Tap("confirmButton");
    RunFor(2000);
    TakeErrors();
    EXPECT_EQ(SentTo("/elder-tree/level-up").size(), 1U);
    EXPECT_TRUE(ElderTreeManager::Instance().Pending().empty());
    // The pool's run was accepted before the refusal; the branch's was not.
    EXPECT_EQ(TreeLevel("ELDER_POOL"), pool + 1);
    EXPECT_EQ(TreeLevel("ELDER_HUMAN"), human);
}

TEST_F(ProgressionFlow, TheLodgeRetiresByTapsAndRefusesALockedHero) {
    StartVeteran();
    Open(SpiritLodgeScene::kScene);
    auto* lodge = dynamic_cast<SpiritLodgeScene*>(SceneManager::Instance().Top());
    ASSERT_NE(lodge, nullptr);
    EXPECT_EQ(lodge->TabIndex(), SpiritLodgeScene::kTabRetire);
    auto retire = lodge->GetNode()->FindDeep("panelRetire")->Get<RetirePanel>();
    ASSERT_FALSE(retire->Listed().empty());
    // The candidates show in Rarity order: star, then level, highest first.
    const auto& candidates = retire->Candidates();
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        const auto& a = *candidates[i - 1];
        const auto& b = *candidates[i];
        EXPECT_TRUE(a.star > b.star || (a.star == b.star && a.level >= b.level))
            << a.genId << " before " << b.genId;
    }
    std::vector<std::string> chosen;
    Tap("buttonAutoSelect");
    for (const auto& id : retire->Selected())
        if (!id.empty()) chosen.push_back(id);
    ASSERT_FALSE(chosen.empty());
    const float gold = Held("CUR1");
    const auto reward = RetirePanel::RetireReward(chosen);
    OverlayMenu::Instance().IsFormationChanged = false;
    Tap("buttonRetire");
    DismissReward();
    for (const auto& id : chosen) EXPECT_FALSE(OwnedHeroes::Find(id)) << id;
    EXPECT_TRUE(OverlayMenu::Instance().IsFormationChanged) << "the idle team waits for a tab";
    float paid = 0;
    for (const Item& item : reward)
        if (item.itemId == "CUR1") paid += item.number;
    EXPECT_FLOAT_EQ(Held("CUR1"), gold + paid);

    // The reset tab lists a locked hero but refuses it.
    Tap("toggleList/Tab[0]");
    RunFor(300);
    auto reset = lodge->GetNode()->FindDeep("panelReset")->Get<ResetPanel>();
    Engine::Ref<InventoryCharacterCard> locked;
    for (const auto& hero : reset->Listed())
        if (hero->locked) locked = hero;
    ASSERT_TRUE(locked);
    reset->OnTapCharacter(locked);
    RunFor(100);
    EXPECT_TRUE(reset->SelectedGenId().empty()) << locked->genId;
    EXPECT_FALSE(ActionEnabled(reset)) << "nothing chosen, nothing to send";

    Restart();
    ReachHome();
    for (const auto& id : chosen) EXPECT_FALSE(OwnedHeroes::Find(id)) << id;
}

// A hero in the friendly battle's, the maze run's or the tokens hunter's team stands in a
// formation, so the retire panel does not offer it.
TEST_F(ProgressionFlow, TheRetirePanelKeepsHeroesOfTheFeaturesTeams) {
    StartVeteran();
    Await(FriendManager::Instance().InitData());
    Await(MazeRun::Load());
    Await(TokensHunterManager::Instance()->InitData());
    ASSERT_TRUE(FriendManager::Instance().TempData());
    ASSERT_NE(MazeRun::Get(), nullptr);
    auto tokens = TokensHunterManager::Instance()->Data();
    ASSERT_TRUE(tokens && tokens->tokensHunterData);
    const auto before = RetirePanel::GetAvailableCharacterCard();
    ASSERT_GE(before.size(), 3u);
    FriendManager::Instance().GetAttackFormation()[1] = before[0]->genId;
    MazeRun::Get()->formation = {before[1]->genId};
    tokens->tokensHunterData->attackFormation = {"", before[2]->genId};
    const auto after = RetirePanel::GetAvailableCharacterCard();
    EXPECT_EQ(after.size(), before.size() - 3);
    for (const auto& hero : after)
        for (int i = 0; i < 3; ++i) EXPECT_NE(hero->genId, before[i]->genId);
}

TEST(LodgeGrid, EmptyFramesFillTheRowsInViewOrElseTheLastRow) {
    struct Case {
        int cards, columns, rows, frames;
    };
    for (const Case& c : {Case{0, 5, 4, 0}, Case{3, 5, 4, 17}, Case{20, 5, 4, 0}, Case{33, 5, 4, 2},
                          Case{35, 5, 4, 0}, Case{7, 5, 1, 3}, Case{3, 0, 4, 0}})
        EXPECT_EQ(LodgePanel::EmptySlotsFor(c.cards, c.columns, c.rows), c.frames)
            << c.cards << " cards, " << c.columns << " columns, " << c.rows << " rows";
}

// A short list of heroes stands in a tray of empty frames instead of a bare panel; the frames
// follow the cards and make whole rows.
TEST_F(ProgressionFlow, TheLodgesShortListsFillTheirGridWithEmptyFrames) {
    StartVeteran();
    Open(SpiritLodgeScene::kScene);
    auto* lodge = dynamic_cast<SpiritLodgeScene*>(SceneManager::Instance().Top());
    ASSERT_NE(lodge, nullptr);
    RunFor(300);
    const auto check = [lodge](const char* panelName) {
        SCOPED_TRACE(panelName);
        const auto panel = lodge->GetNode()->FindDeep(panelName);
        const auto list = panel->Get<LodgePanel>();
        const auto content = panel->FindDeep("heroScroll")->FindDeep("content");
        std::vector<std::string> order;
        for (const auto& child : content->Children())
            if (child->ActiveSelf() && !child->IsTemplate()) order.push_back(child->Name());
        const size_t cards = list->Listed().size();
        EXPECT_GT(cards, 0U);
        EXPECT_EQ(order.size(), cards + list->EmptySlotsShown());
        for (size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(order[i] == "emptySlotTemplate", i >= cards) << i << " " << order[i];
        const auto grid = content->Get<Engine::GridLayout>();
        const auto columns =
            static_cast<size_t>(grid->ColumnCount(content->Get<Engine::RectTransform>()->Size().x));
        EXPECT_EQ(order.size() % columns, 0U) << "whole rows";
        return list->EmptySlotsShown();
    };
    // Retire and revert list a few heroes: the frames fill rows below them.
    EXPECT_GE(check("panelRetire"), 10);
    Tap("toggleList/Tab[2]");
    RunFor(300);
    EXPECT_GE(check("panelRevert"), 10);
    // The reset tab lists most of the roster: its frames only close the last row.
    Tap("toggleList/Tab[0]");
    RunFor(300);
    EXPECT_LT(check("panelReset"), 5);
}

TEST_F(ProgressionFlow, TheTotemBlessesAHeroInAFreeSlotAndARestartKeepsIt) {
    StartVeteran();
    Open(TotemScene::kScene);
    // On a 16:9 screen the slot panel is 1070 tall and the heroes are seen at 75 degrees.
    auto* totem = dynamic_cast<TotemScene*>(SceneManager::Instance().Top());
    ASSERT_NE(totem, nullptr);
    RunFor(100);
    EXPECT_FLOAT_EQ(
        totem->GetNode()->FindDeep("bottomPanel")->Get<Engine::LayoutItem>()->preferredSize.y,
        1070);
    for (const auto& stand : totem->GetNode()->FindDeep("stand")->GetAllInChildren<HeroStand>(true))
        EXPECT_EQ(stand->FieldOfView(), 75.0f);
    TakeSent();
    Tap("slot1");
    ASSERT_TRUE(RunUntil([this] { return Shown(ChoosingHeroScene::kScene); }));
    auto* picker = dynamic_cast<ChoosingHeroScene*>(SceneManager::Instance().Top());
    ASSERT_NE(picker, nullptr);
    ASSERT_FALSE(picker->Sorted().empty());
    const auto hero = picker->Sorted().front();
    picker->OnChoosingButtonClicked(hero);
    Tap("button_confrim");
    ASSERT_TRUE(RunUntil([this] { return Shown(TotemScene::kScene); }));
    RunFor(1000);
    EXPECT_EQ(GameData::Save().totem->totemSlotList.at(1)->characterCardId, hero->genId);
    EXPECT_EQ(SentTo("/totem/slot/add-hero").size(), 1U);

    Restart();
    ReachHome();
    EXPECT_EQ(GameData::Save().totem->totemSlotList.at(1)->characterCardId, hero->genId);
}

// When the weakest of the five best heroes grows, the blessed heroes grow with it, and the
// account's power counts them at their new level.
TEST_F(ProgressionFlow, ABlessedHeroGrowsWithTheFiveBestAndTheAccountsPowerCountsIt) {
    StartVeteran();
    const auto main = GameData::Save().totem->mainHeroList;
    ASSERT_EQ(main.size(), 5U);
    const int lent = OwnedHeroes::Find(main.back())->level;
    Open(TotemScene::kScene);
    Tap("slot1");
    ASSERT_TRUE(RunUntil([this] { return Shown(ChoosingHeroScene::kScene); }));
    auto* picker = dynamic_cast<ChoosingHeroScene*>(SceneManager::Instance().Top());
    ASSERT_NE(picker, nullptr);
    // A hero whose star lets it past the level the totem lends.
    Engine::Ref<InventoryCharacterCard> blessed;
    for (const auto& hero : picker->Sorted())
        if (!blessed && Utilities::GetLevelLimitByStar(hero->star) > lent + 1) blessed = hero;
    ASSERT_TRUE(blessed);
    picker->OnChoosingButtonClicked(blessed);
    Tap("button_confrim");
    ASSERT_TRUE(RunUntil([this] { return Shown(TotemScene::kScene); }));
    ASSERT_EQ(blessed->level, lent);
    // The player shows the account's power somewhere before the five best grow.
    (void)CalculatorCombatPower::CalculatorCombatPowerAllTeamInventory();

    for (const std::string& genId : main) {
        const auto card = OwnedHeroes::Find(genId);
        LevelUpSync sync;
        sync.Show(card);
        const LevelUpCheck check = LevelUpRules::CheckCanLevelUp(*card, sync.ShownLevel());
        ASSERT_TRUE(check.canLevelUp) << genId << " " << check.errorKey;
        sync.ApplyLevel(check.cost);
        Await(sync.SyncData(card->locked));
    }
    EXPECT_EQ(blessed->level, lent + 1);
    const BonusAdderList adders = CalculatorCombatPower::GetAllBonusAdder();
    std::int64_t sum = 0;
    for (const auto& card : OwnedHeroes::GetAllCharacterCards())
        sum += CalculatorCombatPower::CalculatorCombatPowerFollower(CharacterInfo(*card), &adders);
    EXPECT_EQ(GameData::Save().combatPower, sum);
}

TEST_F(ProgressionFlow, TheTotemTreeAndUnionOpenByTapsFromTheBase) {
    StartVeteran();
    Tap("tabBase");
    RunFor(800);
    Tap("btnTotem");
    ASSERT_TRUE(RunUntil([this] { return Shown(TotemScene::kScene); }));
    Tap("btnBack");
    ASSERT_TRUE(RunUntil([this] { return !Shown(TotemScene::kScene); }));
    RunFor(500);
    // The community house is the base's last card.
    Drag("btnHallOfFame", "btnGacha");
    RunFor(500);
    Tap("btnCommunityHouse");
    ASSERT_TRUE(RunUntil([this] { return Shown("s_communityHouse"); }));
    Tap("btnUnion");
    ASSERT_TRUE(RunUntil([this] { return Shown(UnionScene::kScene); }));
    Back();
    ASSERT_TRUE(RunUntil([this] { return Shown("s_communityHouse"); }));
    Tap("btnElderTree");
    EXPECT_TRUE(RunUntil(
        [this] { return Shown(ElderTreeScene::kScene) || Shown(PopupClaimElderTree::kScene); }));
}

// A hero card of the tree opens that hero's library page, as a hero shown anywhere else does:
// a spirit's card in the claim popup, and an owned hero's card of a branch. The spirits come by
// star, highest first, so the first card is Aldric's for his 12-star spirit; Kestrel, whom the
// veteran owns, is one of the Human branch's heroes.
TEST_F(ProgressionFlow, TheTreesHeroCardsOpenTheirHeroesPages) {
    StartVeteran();
    Tap("tabBase");
    RunFor(800);
    Drag("btnHallOfFame", "btnGacha");
    RunFor(500);
    Tap("btnCommunityHouse");
    ASSERT_TRUE(RunUntil([this] { return Shown("s_communityHouse"); }));
    Tap("btnElderTree");
    ASSERT_TRUE(RunUntil([this] { return Shown(PopupClaimElderTree::kScene); }));
    RunFor(300);
    auto pageName = [this]() -> std::string {
        if (!RunUntil([this] { return Shown(LevelUpScene::kScene); })) return "no page: " + Top();
        RunFor(500);
        const auto name = SceneManager::Instance().Top()->GetNode()->FindDeep("nameText");
        return name ? name->Get<Engine::Label>()->Text() : "no name";
    };

    Tap("cardBox[0]");
    EXPECT_EQ(pageName(), "Aldric");
    Back();
    ASSERT_TRUE(RunUntil([this] { return Shown(PopupClaimElderTree::kScene); }));
    RunFor(300);
    Tap("claimButton");
    DismissReward();
    ASSERT_TRUE(RunUntil([this] { return Shown(ElderTreeScene::kScene); }));
    RunFor(300);

    Tap("elderTreeHuman");
    RunFor(1000);
    Engine::Node* kestrel = nullptr;
    Client().Scenes().FindDeep("factionUpgradePanel")->Visit(false, [&](const Engine::Node& node) {
        const auto card = node.Get<CharacterCardViewItem>();
        if (card && node.ActiveInHierarchy() && card->CurrentCharacterId == "EH03")
            kestrel = const_cast<Engine::Node*>(&node);
        return kestrel == nullptr;
    });
    ASSERT_NE(kestrel, nullptr) << "the Human branch lists Kestrel";
    const glm::vec2 point = Client().Ui().ScreenPointOf(*kestrel->Get<Engine::RectTransform>());
    Client().PointerDown(point);
    RunFor(50);
    Client().PointerUp(point);
    EXPECT_EQ(pageName(), "Kestrel");
    Back();
    EXPECT_TRUE(RunUntil([this] { return Shown(ElderTreeScene::kScene); }));
}

TEST_F(ProgressionFlow, TheLodgesShopShortcutWaitsForTheStageThatOpensTheHeroStore) {
    StartVeteran();
    Open(SpiritLodgeScene::kScene, "2");
    const int reached = AreaManager::Instance().NextAreaStage();
    // Before the hero store's stage the shortcut only says when the store opens.
    AreaManager::Instance().SetNextAreaStage(1003);
    Tap("panelRevert/headerMain/btnShop");
    RunFor(100);
    auto* toast = ToastMessageController::TryInstance();
    ASSERT_NE(toast, nullptr);
    // The store opens at stage 1-5, so the stage to clear is 1-4, told in full.
    EXPECT_EQ(toast->Text(), "Clear stage 1-4 to unlock");
    // Past it, no notice: the store opens.
    AreaManager::Instance().SetNextAreaStage(reached);
    toast->PopupToastMessage("");
    Tap("panelRevert/headerMain/btnShop");
    RunFor(100);
    EXPECT_EQ(toast->Text(), "");
    EXPECT_TRUE(RunUntil([this] { return Shown("s_store"); }));
}

// A player who never opened the lodge is shown each tab's short tutorial once; the revert tab's
// points at its own tab, which is already chosen, and still lets the player go on.
TEST_F(ProgressionFlow, EachLodgeTabsFirstVisitShowsItsTutorialOnce) {
    StartVeteran();
    const auto lodgeParts = [this] {
        std::map<std::string, std::int64_t> parts;
        for (auto* account : Server().GetState().Accounts())
            for (const auto& entry : account->save["tutorial"].as_array()) {
                const std::string feature(entry.at("feature").as_string());
                if (feature.starts_with("firstGacha"))
                    parts[feature] = entry.at("part").to_number<std::int64_t>();
            }
        return parts;
    };
    for (auto* account : Server().GetState().Accounts()) {
        boost::json::array kept;
        for (const auto& entry : account->save["tutorial"].as_array())
            if (!entry.at("feature").as_string().starts_with("firstGacha")) kept.push_back(entry);
        account->save["tutorial"] = std::move(kept);
    }
    Restart();
    ReachHome();
    TutorialManager* tutorial = TutorialManager::Instance();
    ASSERT_NE(tutorial, nullptr);
    Open(SpiritLodgeScene::kScene, "0");
    auto* lodge = SceneManager::Instance().Top();
    const auto tab = [lodge](int index) -> Engine::Node* {
        return lodge->GetNode()
            ->FindDeep("toggleList")
            ->Get<Engine::Tabs>()
            ->TabList()[index]
            ->GetNode();
    };
    const struct Step {
        int tab;
        const char* message;
        int raised;
        const char* feature;
    } steps[] = {{0, "NEW_TUTORIAL_LODGE_RESET", 1, "firstGachaReset"},
                 {1, "NEW_TUTORIAL_LODGE_RETIRE", 0, "firstGachaRetire"},
                 {2, "NEW_TUTORIAL_LODGE_REVERT", 2, "firstGachaRevert"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.feature);
        if (step.tab == 2) Tap("toggleList/Tab[2]");
        ASSERT_TRUE(RunUntil([&] { return tutorial->RaisedControl() == tab(step.raised); }, 5000));
        EXPECT_EQ(tutorial->ShownMessageKey(), step.message);
        Tap(fmt::format("toggleList/Tab[{}]", step.raised));
        RunFor(500);
        EXPECT_NE(tutorial->RaisedControl(), tab(step.raised));
        EXPECT_EQ(lodgeParts()[step.feature], TutorialManager::kFinished);
    }
    EXPECT_FALSE(tutorial->IsActive()) << "the last step lets the player go";
    // A tab whose tutorial was seen shows nothing again.
    Tap("toggleList/Tab[0]");
    RunFor(500);
    EXPECT_EQ(tutorial->RaisedControl(), nullptr);
}

TEST_F(ProgressionFlow, LeavingTheLodgeAgainAndAgainLeavesOneMusicListenerThatGoesOnceUsed) {
    StartVeteran();
    auto& navigated = FeatureNavigator::Instance().onGotoFeature;
    const size_t before = navigated.Size();
    for (int visit = 0; visit < 3; ++visit) {
        Open(SpiritLodgeScene::kScene);
        Back();
        ASSERT_TRUE(RunUntil([this] { return !Shown(SpiritLodgeScene::kScene); }));
        RunFor(300);
    }
    EXPECT_EQ(navigated.Size(), before + 1) << "one listener, however often the lodge is left";
    // The next navigation home sets the camp's music and drops the listener.
    navigated.Emit("s_base_menu");
    EXPECT_EQ(SoundManager::Instance().CurrentBgMusic(), BgmId::ENV_Camp);
    EXPECT_EQ(navigated.Size(), before);
}

TEST_F(ProgressionFlow, SpiritsEarnedInTheRetirePanelFlyToItsSpiritCell) {
    StartVeteran();
    Open(SpiritLodgeScene::kScene, "1");
    glm::vec3 landing{0};
    ASSERT_TRUE(RewardAnimationSingletonIngameHandle::Instance().TryGetPosition("CUR8", landing));
    // The spirit cell is the retire panel header's second, right of the middle.
    auto* lodge = SceneManager::Instance().Top();
    const auto header = lodge->GetNode()->FindDeep("panelRetire")->FindDeep("headerMain");
    const Engine::Rect& row = header->Get<Engine::RectTransform>()->WorldRect();
    EXPECT_GT(landing.x, row.x + row.width / 2);
    EXPECT_LT(landing.x, row.x + row.width);
}

TEST_F(ProgressionFlow, AUnionBannerSpreadsItsHeroesAsItsCombosPlaceThem) {
    StartVeteran();
    UnionScene::Open();
    ASSERT_TRUE(RunUntil([this] { return Shown(UnionScene::kScene); }));
    RunFor(500);
    // The first banner's pictures, named after their heroes, left to right: the sample places
    // four heroes apart.
    const std::string prefix = "unionItemTemplate/pictures/";
    std::vector<int> lefts;
    std::istringstream tree(Tree());
    for (std::string line; std::getline(tree, line) && lefts.size() < 4;) {
        const size_t at = line.find(prefix);
        const size_t box = line.find(" [");
        if (at == std::string::npos || box == std::string::npos) continue;
        if (line.substr(at + prefix.size(), box - at - prefix.size()).find('/') !=
            std::string::npos)
            continue;
        lefts.push_back(std::stoi(line.substr(box + 2)));
    }
    ASSERT_EQ(lefts.size(), 4U);
    for (size_t i = 1; i < lefts.size(); ++i)
        EXPECT_GT(lefts[i], lefts[i - 1] + 100) << "picture " << i << " stands clear of the last";

    // The placement line of that banner gives each picture's anchored position as the table
    // writes it, a minus as "*": the sample places four heroes 240 and 80 either side of the
    // middle, 10 below it, the right two mirrored.
    auto* list = dynamic_cast<UnionScene*>(SceneManager::Instance().Top());
    ASSERT_NE(list, nullptr);
    const auto content = list->GetNode()->FindDeep("scroller")->FindDeep("content");
    std::shared_ptr<Engine::Node> first;
    for (const auto& cell : content->Children())
        if (cell->ActiveSelf() && !first) first = cell;
    ASSERT_TRUE(first);
    const std::string line = UnionScene::ShowPosition(*first);
    const auto parts = [&line] {
        std::vector<std::string> out;
        for (size_t from = 0, bar; (bar = line.find('|', from)) != std::string::npos;
             from = bar + 1)
            out.push_back(line.substr(from, bar - from));
        return out;
    }();
    ASSERT_EQ(parts.size(), 4U) << line;
    EXPECT_TRUE(parts[0].ends_with(";positionX-*240;positionY-*10;scale-1")) << parts[0];
    EXPECT_TRUE(parts[1].ends_with(";positionX-*80;positionY-*10;scale-1")) << parts[1];
    EXPECT_TRUE(parts[2].ends_with(";positionX-80;positionY-*10;scale-1;flip=TRUE")) << parts[2];
    EXPECT_TRUE(parts[3].ends_with(";positionX-240;positionY-*10;scale-1;flip=TRUE")) << parts[3];
    EXPECT_TRUE(parts[0].starts_with("heroId-"));
}

// On a tall screen the combo's banner of heroes is scaled: each hero grows and stands farther
// from the middle alike, all of them still apart and inside the banner; back to the usual shape,
// back to the usual size.
TEST_F(ProgressionFlow, AUnionCombosBannerHeroesGrowOnATallScreenAndStandApart) {
    StartVeteran();
    UnionScene::Open();
    ASSERT_TRUE(RunUntil([this] { return Shown(UnionScene::kScene); }));
    // The sample's first combo has four heroes, its third three.
    for (const int cell : {0, 2}) {
        SCOPED_TRACE(cell);
        Client().Ui().SetScreenSize({1080, 1920});
        RunFor(100);
        Tap(fmt::format("unionItemTemplate[{}]", cell));
        ASSERT_TRUE(RunUntil([this] { return Shown(UnionHeroComboScene::kScene); }));
        auto* combo = dynamic_cast<UnionHeroComboScene*>(SceneManager::Instance().Top());
        ASSERT_NE(combo, nullptr);
        const auto root = combo->GetNode()->FindDeep("rootCharactor");
        const auto banner = combo->GetNode()->FindDeep("bannerImage");
        struct Span {
            float left, right, height;
        };
        // The shown pictures left to right, each clear of the last and inside the banner.
        const auto spans = [&root, &banner] {
            const Engine::Rect frame = banner->Get<Engine::RectTransform>()->WorldRect();
            std::vector<Span> shown;
            for (const auto& picture : root->Children()) {
                if (!picture->ActiveSelf()) continue;
                const Engine::Rect r = picture->Get<Engine::RectTransform>()->WorldRect();
                shown.push_back({r.x, r.x + r.width, r.height});
            }
            std::sort(shown.begin(), shown.end(),
                      [](const Span& a, const Span& b) { return a.left < b.left; });
            EXPECT_GE(shown.size(), 3U);
            for (size_t i = 0; i < shown.size(); ++i) {
                EXPECT_GE(shown[i].left, frame.x - 0.5F) << "picture " << i;
                EXPECT_LE(shown[i].right, frame.x + frame.width + 0.5F) << "picture " << i;
                if (i > 0) EXPECT_GT(shown[i].left, shown[i - 1].right) << "picture " << i;
            }
            return shown;
        };
        const float middle = [&root] {
            const Engine::Rect r = root->Get<Engine::RectTransform>()->WorldRect();
            return r.x + r.width / 2;
        }();
        EXPECT_FLOAT_EQ(combo->BannerScale(), 1);
        const std::vector<Span> usual = spans();

        // 1080 x 2400 is an aspect of 0.45: the banner is scaled by 1.5.
        Client().Ui().SetScreenSize({1080, 2400});
        RunFor(100);
        EXPECT_FLOAT_EQ(combo->BannerScale(), 1.5F);
        const std::vector<Span> tall = spans();
        ASSERT_EQ(tall.size(), usual.size());
        for (std::size_t i = 0; i < tall.size(); ++i) {
            EXPECT_NEAR(tall[i].right - tall[i].left, 1.5F * (usual[i].right - usual[i].left), 0.5F)
                << i;
            EXPECT_NEAR(tall[i].height, 1.5F * usual[i].height, 0.5F) << i;
            EXPECT_NEAR((tall[i].left + tall[i].right) / 2 - middle,
                        1.5F * ((usual[i].left + usual[i].right) / 2 - middle), 0.5F)
                << i;
        }

        Client().Ui().SetScreenSize({1080, 1920});
        RunFor(100);
        EXPECT_FLOAT_EQ(combo->BannerScale(), 1);
        const std::vector<Span> again = spans();
        ASSERT_EQ(again.size(), usual.size());
        for (std::size_t i = 0; i < again.size(); ++i)
            EXPECT_NEAR(again[i].left, usual[i].left, 0.5F) << i;
        combo->OnKeyBack();
        ASSERT_TRUE(RunUntil([this] { return Shown(UnionScene::kScene); }));
    }
}

// The combo screen places its heroes by the combo's own placement list; a hero it does not
// place stands at the anchored position (0.5, 0.5), full size and unmirrored, whatever the list
// cell's placement.
TEST_F(ProgressionFlow, AUnionCombosScreenPlacesItsHeroesByItsOwnList) {
    StartVeteran();
    UnionScene::Open();
    ASSERT_TRUE(RunUntil([this] { return Shown(UnionScene::kScene); }));
    RunFor(300);
    const auto pictures = [] {
        auto* combo = dynamic_cast<UnionHeroComboScene*>(SceneManager::Instance().Top());
        std::vector<std::shared_ptr<Engine::Node>> shown;
        if (!combo) return shown;
        for (const auto& picture : combo->GetNode()->FindDeep("rootCharactor")->Children())
            if (picture->ActiveSelf()) shown.push_back(picture);
        return shown;
    };
    Tap("unionItemTemplate[0]");
    ASSERT_TRUE(RunUntil([this] { return Shown(UnionHeroComboScene::kScene); }));
    const auto placed = pictures();
    ASSERT_GE(placed.size(), 3U);
    // The sample's combo screen places the first of four heroes 240 left of the middle and 10
    // below it, at 0.85 of its size; the last 240 right of it, mirrored.
    EXPECT_EQ(placed.front()->Get<Engine::RectTransform>()->AnchoredPosition(),
              glm::vec2(-240, -10));
    EXPECT_FLOAT_EQ(placed.front()->LocalScale().x, 0.85F);
    EXPECT_EQ(placed.back()->Get<Engine::RectTransform>()->AnchoredPosition(), glm::vec2(240, -10));
    EXPECT_FLOAT_EQ(placed.back()->LocalScale().x, -0.85F);
    EXPECT_FLOAT_EQ(placed.back()->LocalScale().y, 0.85F);
    Back();
    ASSERT_TRUE(RunUntil([this] { return Shown(UnionScene::kScene); }));

    // Without a placement list of its own the heroes all stand in the middle.
    for (const auto& row : GameData::Config().UnionCombo)
        if (row) const_cast<UnionCombo&>(*row).heroesComboDetail.Clear();
    Tap("unionItemTemplate[0]");
    ASSERT_TRUE(RunUntil([this] { return Shown(UnionHeroComboScene::kScene); }));
    const auto middle = pictures();
    ASSERT_EQ(middle.size(), placed.size());
    for (const auto& picture : middle) {
        SCOPED_TRACE(picture->Name());
        EXPECT_EQ(picture->Get<Engine::RectTransform>()->AnchoredPosition(), glm::vec2(0.5F, 0.5F));
        EXPECT_EQ(picture->LocalScale(), glm::vec3(1, 1, 1)) << "full size, not mirrored";
    }
}

// Each banner shows one star a hero of its combo along its progress bar, the k-th of n at k/n of
// the bar (the last at its end), with the collected sprite for each hero collected and the open
// one for the rest; a combo of more heroes shows more stars.
TEST_F(ProgressionFlow, AUnionBannersStarsCountItsHeroes) {
    StartVeteran();
    UnionScene::Open();
    ASSERT_TRUE(RunUntil([this] { return Shown(UnionScene::kScene); }));
    RunFor(500);
    auto* list = dynamic_cast<UnionScene*>(SceneManager::Instance().Top());
    ASSERT_NE(list, nullptr);
    const auto content = list->GetNode()->FindDeep("scroller")->FindDeep("content");
    const auto& combos = list->Combos();
    size_t index = 0;
    for (const auto& cell : content->Children()) {
        if (!cell->ActiveSelf()) continue;
        ASSERT_LT(index, combos.size());
        const auto& combo = *combos[index++];
        const auto row = cell->FindDeep("stars");
        const Engine::Rect box = row->Get<Engine::RectTransform>()->WorldRect();
        std::vector<float> centres;
        int filled = 0;
        for (const auto& star : row->Children()) {
            // The row's start and end marks are not stars.
            if (!star->ActiveSelf() || !star->Get<Engine::UiImage>()) continue;
            const Engine::Rect shown = star->Get<Engine::RectTransform>()->WorldRect();
            centres.push_back(shown.x + shown.width / 2);
            EXPECT_NEAR(shown.y + shown.height / 2, box.y + box.height / 2, 1) << "on the bar";
            const std::string& sprite = star->Get<Engine::UiImage>()->SpriteName();
            EXPECT_TRUE(sprite == "union_star_complete" || sprite == "union_star_open") << sprite;
            EXPECT_NE(star->Get<Engine::UiImage>()->GetSprite(), nullptr) << sprite;
            EXPECT_GT(shown.width, 0);
            filled += sprite == "union_star_complete" ? 1 : 0;
            // The stars before the last collected one are collected too.
            if (sprite == "union_star_complete") EXPECT_EQ(filled, int(centres.size()));
        }
        const size_t heroes = combo.heroes.size();
        ASSERT_EQ(centres.size(), heroes) << combo.comboId;
        EXPECT_EQ(filled, UnionUtil::UnlockedCount(combo)) << combo.comboId;
        for (size_t k = 0; k < heroes; ++k)
            EXPECT_NEAR(centres[k], box.x + box.width * float(k + 1) / float(heroes), 1)
                << combo.comboId << " star " << k;
    }
    EXPECT_GT(index, 0U);
}

TEST_F(ProgressionFlow, AUnionStepActivatedByTapsTradesItsNumberForATick) {
    StartVeteran();
    UnionScene::Open();
    ASSERT_TRUE(RunUntil([this] { return Shown(UnionScene::kScene); }));
    Tap("unionItemTemplate[0]");
    ASSERT_TRUE(RunUntil([this] { return Shown(UnionHeroComboScene::kScene); })) << Tree();
    Tap("toggles/Tab[1]");
    ASSERT_TRUE(RunUntil([this] { return Settled(); }));
    auto* combo = dynamic_cast<UnionHeroComboScene*>(SceneManager::Instance().Top());
    ASSERT_NE(combo, nullptr);
    const auto steps = [combo] {
        std::vector<std::shared_ptr<Engine::Node>> shown;
        for (const auto& cell :
             combo->GetNode()->FindDeep("stepScroller")->FindDeep("content")->Children())
            if (cell->ActiveSelf()) shown.push_back(cell);
        return shown;
    };
    ASSERT_GE(steps().size(), 2U) << Tree();
    // Before: every step shows its number of heroes in the mark's place, none the tick.
    for (std::size_t i = 0; i < steps().size(); ++i) {
        const auto& cell = *steps()[i];
        EXPECT_FALSE(cell.FindDeep("activeObject")->ActiveSelf());
        EXPECT_EQ(cell.FindDeep("stepNumber")->Get<Engine::Label>()->Text(), std::to_string(i + 1));
    }
    TakeSent();
    Tap("statusButton[0]");
    ASSERT_TRUE(RunUntil([this] { return Settled(); }));
    EXPECT_EQ(Sent("/union-hero/active-progress"), 1U);
    EXPECT_TRUE(steps()[0]->FindDeep("activeObject")->ActiveSelf());
    EXPECT_FALSE(steps()[0]->FindDeep("stepNumber")->ActiveSelf());
    EXPECT_FALSE(steps()[1]->FindDeep("activeObject")->ActiveSelf()) << "only the step tapped";
    EXPECT_TRUE(steps()[1]->FindDeep("stepNumber")->ActiveSelf());
    // Each step's button is in one of its three states: done, to activate (with its dot) or
    // locked until more heroes are collected.
    const auto status = [&](std::size_t i) {
        return steps()[i]->FindDeep("statusButton")->Get<StatusButton>()->Current();
    };
    EXPECT_EQ(status(0), StatusButton::Activated);
    EXPECT_FALSE(steps()[0]->FindDeep("statusButton")->Get<Engine::Button>()->IsInteractable());
    EXPECT_EQ(status(1), StatusButton::CanActive);
    EXPECT_TRUE(steps()[1]->FindDeep("redot")->ActiveSelf());
}

// A step may be activated before the ones below it; back on the list, the overview sums what is
// active: the sample's second step of a combo is Attack 40, Hp 400 and Defence 20, shown as max
// HP, attack and defence, each name with its colon, top to bottom.
TEST_F(ProgressionFlow, AUnionStepActivatedOutOfOrderShowsInTheOverview) {
    StartVeteran();
    UnionScene::Open();
    ASSERT_TRUE(RunUntil([this] { return Shown(UnionScene::kScene); }));
    Tap("unionItemTemplate[0]");
    ASSERT_TRUE(RunUntil([this] { return Shown(UnionHeroComboScene::kScene); }));
    Tap("toggles/Tab[1]");
    ASSERT_TRUE(RunUntil([this] { return Settled(); }));
    Tap("statusButton[1]");
    ASSERT_TRUE(RunUntil([this] { return Settled(); }));
    auto* combo = dynamic_cast<UnionHeroComboScene*>(SceneManager::Instance().Top());
    ASSERT_NE(combo, nullptr);
    ASSERT_GE(combo->Current().activeBonus.size(), 2U);
    EXPECT_FALSE(combo->Current().activeBonus[0]);
    EXPECT_TRUE(combo->Current().activeBonus[1]);
    Back();
    ASSERT_TRUE(RunUntil([this] { return Shown(UnionScene::kScene); }));
    Tap("overviewButton");
    ASSERT_TRUE(RunUntil([this] { return Shown(UnionOverview::kScene) && Settled(); }));
    const auto popup = SceneManager::Instance().Top()->GetNode();
    struct Row {
        const char *name, *value, *nameText, *valueText;
    };
    float above = std::numeric_limits<float>::max();
    for (const Row& row : {Row{"hpName", "hpValue", "Health:", "+400"},
                           Row{"attackName", "attackValue", "Attack:", "+40"},
                           Row{"defenceName", "defenceValue", "Defence:", "+20"}}) {
        SCOPED_TRACE(row.name);
        const auto name = popup->FindDeep(row.name);
        ASSERT_TRUE(name && name->ActiveInHierarchy());
        EXPECT_EQ(name->Get<Engine::Label>()->Text(), row.nameText);
        EXPECT_EQ(popup->FindDeep(row.value)->Get<Engine::Label>()->Text(), row.valueText);
        const Engine::Rect at = name->Get<Engine::RectTransform>()->WorldRect();
        EXPECT_GT(at.width, 0);
        EXPECT_LT(at.y, above) << "below the row before";
        above = at.y;
    }
}

TEST_F(ProgressionFlow, ARefusedSpiritClaimIsShownAndThePopupCanBeLeft) {
    StartVeteran();
    const auto spirits = GameData::Save().progress->notClaimedElderTreeSpirits.size();
    ASSERT_GT(spirits, 0U);
    Answer("/api/v{version}/marketplace/game/elder-tree/spirit/claim", 400,
           R"({"errorMessage":"STRING_API_ERROR","errorCode":3001})");
    const float gems = Held("CUR2");
    Open(ElderTreeScene::kScene);
    ASSERT_TRUE(RunUntil([this] { return Shown(PopupClaimElderTree::kScene); }));
    Tap("claimButton");
    // The refusal is told, and the player confirms it.
    ASSERT_TRUE(RunUntil(
        [this] { return Tree().find("The spirits could not be claimed") != std::string::npos; }));
    Tap("yesButton0");
    for (int box = 0; box < 3 && RunUntil([this] { return BoxShown(); }, 2000); ++box)
        Tap("confirmButton");
    TakeErrors();
    ASSERT_TRUE(RunUntil([this] { return Shown(PopupClaimElderTree::kScene); }));
    // Back now leaves without claiming again.
    TakeSent();
    Back();
    EXPECT_TRUE(RunUntil([this] { return Shown(ElderTreeScene::kScene); }));
    EXPECT_TRUE(SentTo("/elder-tree/spirit/claim").empty());
    EXPECT_FLOAT_EQ(Held("CUR2"), gems);
}

TEST_F(ProgressionFlow, ResettingABlessedHeroLowersTheLevelItsSlotGivesBack) {
    StartVeteran();
    const auto& slots = GameData::Save().totem->totemSlotList;
    Engine::Ref<TotemSlot> blessed;
    for (const auto& slot : slots)
        if (slot && !slot->characterCardId.empty() && slot->characterCardId != "0") blessed = slot;
    ASSERT_TRUE(blessed);
    ASSERT_GT(blessed->originalLevel, 1);
    Open(SpiritLodgeScene::kScene, "0");
    auto* lodge = dynamic_cast<SpiritLodgeScene*>(SceneManager::Instance().Top());
    ASSERT_NE(lodge, nullptr);
    auto reset = lodge->GetNode()->FindDeep("panelReset")->Get<ResetPanel>();
    Engine::Ref<InventoryCharacterCard> hero;
    for (const auto& listed : reset->Listed())
        if (listed->genId == blessed->characterCardId) hero = listed;
    ASSERT_TRUE(hero) << "a blessed hero may be reset";
    reset->OnTapCharacter(hero);
    RunFor(100);
    ASSERT_EQ(reset->SelectedGenId(), hero->genId);
    ASSERT_NO_FATAL_FAILURE(ActUnderTheMenusLoading());
    EXPECT_TRUE(reset->SelectedGenId().empty()) << "the panel shows no choice";
    DismissReward();
    EXPECT_EQ(blessed->originalLevel, 1) << "the slot gives back the hero's own new level";
}

TEST_F(ProgressionFlow, ARevertedHeroTakesTheWholeRecordTheServerAnswers) {
    StartVeteran();
    Open(SpiritLodgeScene::kScene, "2");
    auto* lodge = dynamic_cast<SpiritLodgeScene*>(SceneManager::Instance().Top());
    ASSERT_NE(lodge, nullptr);
    auto revert = lodge->GetNode()->FindDeep("panelRevert")->Get<RevertPanel>();
    ASSERT_FALSE(revert->Listed().empty()) << "the veteran has a spare copy to revert";
    const Engine::Ref<InventoryCharacterCard> hero = revert->Listed().front();
    ASSERT_NE(hero->breedTimes, 4);
    // The server's record of the reverted copy: a low star, level 1, and its own breed count.
    Answer("/api/v{version}/marketplace/game/hero/revert", 200,
           fmt::format(R"({{"hero": {{"id": "{}", "followerId": "{}", "star": 3, "level": 1,
                              "breedTimes": 4, "equipmentCardIds": []}}}})",
                       hero->genId, hero->characterId));
    revert->OnTapCharacter(hero);
    RunFor(100);
    ASSERT_EQ(revert->SelectedGenId(), hero->genId);
    ASSERT_NO_FATAL_FAILURE(ActUnderTheMenusLoading());
    DismissReward();
    const auto held = OwnedHeroes::Find(hero->genId);
    ASSERT_TRUE(held);
    EXPECT_EQ(held, hero) << "the record is replaced in place";
    EXPECT_EQ(held->star, 3);
    EXPECT_EQ(held->level, 1);
    EXPECT_EQ(held->breedTimes, 4);
}

TEST_F(ProgressionFlow, AResetPreviewsTheGearThatComesOffAndPutsItInTheBag) {
    StartVeteran();
    const int reached = AreaManager::Instance().NextAreaStage();
    // Before the hero store opens the shop shortcut looks closed.
    AreaManager::Instance().SetNextAreaStage(1003);
    Open(SpiritLodgeScene::kScene, "0");
    auto* lodge = dynamic_cast<SpiritLodgeScene*>(SceneManager::Instance().Top());
    ASSERT_NE(lodge, nullptr);
    auto reset = lodge->GetNode()->FindDeep("panelReset")->Get<ResetPanel>();
    EXPECT_FALSE(reset->ShopLooksOpen());
    AreaManager::Instance().SetNextAreaStage(reached);
    Tap("toggleList/Tab[1]");
    Tap("toggleList/Tab[0]");
    RunFor(300);
    EXPECT_TRUE(reset->ShopLooksOpen());

    // The listed hero that wears the most pieces.
    Engine::Ref<InventoryCharacterCard> hero;
    for (const auto& listed : reset->Listed())
        if (!listed->locked && (!hero || listed->equipments.size() > hero->equipments.size()))
            hero = listed;
    ASSERT_TRUE(hero);
    ASSERT_GE(hero->equipments.size(), 2u) << "the sample save dresses its heroes";
    const std::vector<std::string> worn = hero->equipments;
    reset->OnTapCharacter(hero);
    RunFor(100);
    // One card a piece, weapon before headgear, armour and jewel.
    const auto pieces = reset->PreviewEquipment();
    ASSERT_EQ(pieces.size(), worn.size());
    int previous = -1;
    for (const auto& id : pieces) {
        const auto* row = GameData::Config().EquipmentConfigP3Ref.Find(id);
        ASSERT_TRUE(row && *row) << id;
        const EquipType kind = (*row)->typeEquip;
        const int type = kind == EquipType::Weapon     ? 0
                         : kind == EquipType::Headgear ? 1
                         : kind == EquipType::Armor    ? 2
                         : kind == EquipType::Jewelry  ? 3
                                                       : 4;
        EXPECT_GE(type, previous) << id;
        previous = type;
    }
    EXPECT_FALSE(reset->PreviewRefund().empty()) << "a hero above level 1 refunds its levels";

    TapActionAndConfirm();
    DismissReward();
    EXPECT_EQ(hero->level, 1);
    EXPECT_TRUE(hero->equipments.empty());
    for (const auto& genId : worn)
        EXPECT_TRUE(GameData::Save().inventory->equipmentCards.Find(genId)) << "in the bag";
    EXPECT_TRUE(reset->PreviewEquipment().empty()) << "the choice is cleared";
}

}  // namespace
}  // namespace Velkar::Testing
