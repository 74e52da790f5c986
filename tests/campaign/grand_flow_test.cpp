// The grand adventure played by taps against the sandbox: the level list, the intro, a map
// crossed tile by tile with its chest, potion and battles, the relic choices, the map reward
// and the gate; and a refused tile that changes nothing.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "battle_view/hud/scene_boss_battle.h"
#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "battle_view/view/battle_world.h"
#include "campaign/grand/grand_cell_view.h"
#include "campaign/grand/grand_level_selection.h"
#include "campaign/grand/grand_manager.h"
#include "campaign/grand/grand_popups.h"
#include "campaign/grand/grand_scene.h"
#include "campaign/grand/grand_util.h"
#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "maze/relics/relic_screens.h"
#include "net/endpoints/heroes/hero_requests.h"
#include "records/battle/team_records.h"
#include "records/heroes/hero_wire.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "tests/support/flow_fixture.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/all_item_view.h"
#include "widgets/popups/requirement_popups.h"
#include "widgets/rewards/reward_animation.h"

namespace Velkar::Testing {
namespace {

constexpr std::string_view kLevel = "1";
constexpr std::string_view kActionPath =
    "/api/v{version}/marketplace/game/grand-adventure/level/action";

class GrandFlow : public FlowFixture {
protected:
    // The top screen is `scene`, shown and taking input.
    bool Settled(std::string_view scene) {
        return RunUntil([scene] {
            const Controller* top = Screens().Top();
            return top && top->SceneName() == scene && !Screens().ActiveShield() &&
                   top->ActivingEvent() && top->IsAsyncComplete;
        });
    }
    static GrandScene* Map() {
        return dynamic_cast<GrandScene*>(Screens().Find(std::string(GrandScene::kScene)));
    }
    static CellPosition Player() {
        return GrandUtil::Instance().GetCurrentPosition(std::string(kLevel));
    }
    static std::string Status(int col, int row) {
        return GrandUtil::Instance().GetCellStatus(std::string(kLevel), col, row);
    }
    static std::string TileButton(int col, int row) {
        return fmt::format("{}-{}/button", col, row);
    }

    // From home to the level list, its three levels listed.
    void OpenLevelList() {
        UseSave("veteran");
        Start();
        ASSERT_TRUE(RunUntil([] { return BattleHome(); }));
        RunFor(1000);
        (void)Screens().AsyncView(std::string(GrandLevelSelectionScene::kScene), true);
        ASSERT_TRUE(Settled(GrandLevelSelectionScene::kScene));
        ASSERT_TRUE(RunUntil([] {
            auto* list = dynamic_cast<GrandLevelSelectionScene*>(
                Screens().Find(std::string(GrandLevelSelectionScene::kScene)));
            return list && list->Levels().size() == 3;
        }));
    }
    // From home through the level list and the intro onto the first map.
    void OpenFirstMap() {
        ASSERT_NO_FATAL_FAILURE(OpenLevelList());
        Tap("Cell 0 to 1/slot0/button");
        ASSERT_TRUE(Settled(PopupGrandIntroLevel::kScene)) << Top();
        Tap("beginButton");
        ASSERT_TRUE(Settled(GrandScene::kScene)) << Top();
        RunFor(500);
    }

    // Unlocks the tile and waits until its action has played.
    void Unlock(int col, int row) {
        Tap(TileButton(col, row));
        ASSERT_TRUE(RunUntil([col, row] { return Player() == CellPosition{col, row}; }))
            << col << "-" << row;
        RunFor(1500);
    }

    // A tap near the bottom of the top screen's background.
    void TapBeside() {
        const auto background = Screens().Top()->GetNode()->FindDeep("btnBackground");
        ASSERT_TRUE(background);
        const auto rect = background->Get<Engine::RectTransform>();
        const glm::vec2 point = Client().Ui().ScreenPointOf(*rect, {0.5f, 0.03f});
        Client().PointerDown(point);
        RunFor(50);
        Client().PointerUp(point);
        RunFor(200);
    }

    // A tap on a node, by default in its middle.
    void TapOnTop(Engine::Node& node, glm::vec2 at = {0.5f, 0.5f}) {
        const glm::vec2 point = Client().Ui().ScreenPointOf(*node.Get<Engine::RectTransform>(), at);
        Client().PointerDown(point);
        RunFor(50);
        Client().PointerUp(point);
        RunFor(200);
    }

    // Closes the reward popup on top and waits for the map.
    void DismissReward() {
        ASSERT_TRUE(Settled("s_popupReward")) << Top();
        RunFor(500);
        // A tap beside the rewards closes it (the map holds the back key while it plays); it
        // may take more than one while the rewards fly in.
        ASSERT_TRUE(RunUntil([this] {
            if (Top() != "s_popupReward") return true;
            if (!Screens().ActiveShield()) TapBeside();
            return false;
        })) << Top();
        RunFor(1500);
    }

    // From the enemy popup on the player's tile through the lobby and the battle to the relic
    // choice that the result leads back to.
    void FightToTheRelics() {
        ASSERT_TRUE(Settled("s_popupEnemyInfo")) << Top();
        // A closed popup keeps its nodes: the button is taken from the top one.
        TapOnTop(*Screens().Top()->GetNode()->FindDeep("confirmButton"));
        ASSERT_TRUE(RunUntil([] { return LobbyReady(); })) << Top();
        Tap("btnBattle");
        ASSERT_TRUE(RunUntil([] { return Top() == SceneBossBattle::kScene; })) << Top();
        ASSERT_TRUE(RunUntil([] { return Top() == "s_resultBattleBoss"; }, 240'000)) << Top();
        RunFor(1500);
        Tap("btnClose");
        ASSERT_TRUE(Settled(PopupChooseRelic::kScene)) << Top();
        RunFor(800);
    }

    // From the enemy popup on the player's tile through the lobby, the battle and its result
    // back to the relic choice, and takes the first relic.
    void WinTheFight() {
        FightToTheRelics();
        // The enemy bar counts the victory while the relics are offered.
        const GrandScene::ViewData& counts = Map()->CurrentData();
        int beaten = 0;
        int enemies = 0;
        GrandUtil::Instance().CalculateEnemyProgress(std::string(kLevel), beaten, enemies);
        EXPECT_EQ(counts.enemyProgress, beaten);
        EXPECT_EQ(Client().Scenes().FindDeep("enemyProgressText")->Get<Label>()->Text(),
                  fmt::format("{}/{}", beaten, enemies));
        Tap("card0/mainCanvasGroup/mainButton");
        RunFor(800);
        Tap("card0/mainCanvasGroup/chooseButton");
        ASSERT_TRUE(RunUntil([] { return Top() == GrandScene::kScene; })) << Top();
        RunFor(1500);
    }
};

TEST_F(GrandFlow, TheFirstMapIsCrossedToItsGate) {
    OpenFirstMap();
    EXPECT_EQ(Player(), (CellPosition{2, 0}));
    EXPECT_FALSE(Map()->CellAt(2, 1)->CurrentData().unlocked);
    EXPECT_TRUE(Map()->CellAt(2, 1)->HintShown()) << "a side neighbour may be opened";
    EXPECT_FALSE(Map()->CellAt(3, 1)->HintShown()) << "a diagonal one may not";

    // A diagonal tile does nothing.
    Tap(TileButton(3, 1));
    RunFor(500);
    EXPECT_EQ(Player(), (CellPosition{2, 0}));

    Unlock(2, 1);
    // The chest is taken as soon as the player stands on it.
    Unlock(2, 2);
    DismissReward();
    EXPECT_TRUE(GrandUtil::Instance().GetCellReceivedReward(std::string(kLevel), 2, 2));
    EXPECT_EQ(Map()->CurrentData().chestRewardProgress, 1);

    // The potion is kept: one potion in stock, shown as a reward.
    Unlock(2, 3);
    ASSERT_TRUE(Settled("s_popupMessage")) << Top();
    Tap("noButton0");
    DismissReward();
    EXPECT_EQ(GrandUtil::Instance().GetHealingPotion(std::string(kLevel)), 1);
    glm::vec3 landing{0};
    EXPECT_TRUE(RewardAnimationSingletonIngameHandle::Instance().TryGetPosition(
        std::string(PopupHeroesBlessing::kPotion), landing))
        << "a kept potion flies into the potion button";
    EXPECT_EQ(Status(2, 3), "Completed");

    // Refusing the enemy leaves the tile; tapping it asks again.
    Unlock(2, 4);
    ASSERT_TRUE(Settled("s_popupEnemyInfo")) << Top();
    Back();
    ASSERT_TRUE(Settled(GrandScene::kScene)) << "input is back after the refusal";
    EXPECT_EQ(Status(2, 4), "Ready");
    Tap(TileButton(2, 4));
    WinTheFight();
    EXPECT_EQ(Status(2, 4), "Completed");
    EXPECT_EQ(GrandUtil::Instance().GetRelics(std::string(kLevel)).size(), 1u);

    Unlock(2, 5);
    Unlock(2, 6);
    WinTheFight();
    ASSERT_TRUE(Map()->CurrentData().isCanCompleteMap) << "both enemies are beaten";
    EXPECT_EQ(Map()->GateAnimation(), "") << "the map chest comes first";

    // Only the player's tile reacts now: the map reward, then the gate.
    Tap(TileButton(0, 6));
    RunFor(500);
    EXPECT_FALSE(GrandUtil::Instance().GetCellReceivedReward(std::string(kLevel), 0, 6));
    Tap(TileButton(2, 6));
    DismissReward();
    EXPECT_TRUE(GrandUtil::Instance().GetCurrentMapReceivedReward(std::string(kLevel)));
    EXPECT_EQ(Map()->GateAnimation(), "Hard") << "the next map is the last";
    Tap(TileButton(2, 6));
    ASSERT_TRUE(RunUntil([] {
        const auto* level = GrandManager::Instance().GetLevelData(std::string(kLevel));
        return level && level->CurrentProgressMap == 1;
    }));
    RunFor(2000);
    EXPECT_EQ(Player(), (CellPosition{2, 0}));
    EXPECT_FALSE(Map()->CurrentData().isCanCompleteMap) << "the new map has its enemies";
    EXPECT_TRUE(Map()->CellAt(2, 1)->HintShown());
    Shot("build/check/pictures/grand_second_map.png");
}

TEST_F(GrandFlow, ALockedLevelListsWhatItNeedsAndTheListStaysUsable) {
    ASSERT_NO_FATAL_FAILURE(OpenLevelList());
    // The second level waits for half of the first.
    Tap("Cell 0 to 1/slot1/button");
    ASSERT_TRUE(Settled(PopupRequirement::kScene)) << Top();
    const auto* popup =
        dynamic_cast<PopupRequirement*>(Screens().Find(std::string(PopupRequirement::kScene)));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Views().size(), 2u);
    EXPECT_TRUE(popup->Views()[0]->Met()) << "the campaign stage is reached";
    EXPECT_FALSE(popup->Views()[1]->Met()) << "the first level is not half done";
    // The level waits for stage 11-1, so the stage to clear is the one before it, 10-20.
    EXPECT_NE(Tree().find("Clear stage 10-20 to unlock."), std::string::npos);
    EXPECT_NE(Tree().find("Finish 50% of Verdant Pass"), std::string::npos);
    Expect("txtTitle", "Unlock requirements");
    Tap("btnOk");
    ASSERT_TRUE(Settled(GrandLevelSelectionScene::kScene)) << Top();
    Tap("Cell 0 to 1/slot0/button");
    ASSERT_TRUE(Settled(PopupGrandIntroLevel::kScene)) << "an open level still opens";
}

// The intro of a level not yet started: 0 % with its frame in the list and in the intro; a reward
// button previews what is left and only says so once all is taken; a reset is sent at the first
// tap and told once the server agreed; a level already complete is refused with a notice and the
// intro stays.
TEST_F(GrandFlow, TheIntroPreviewsWhatIsLeftResetsAtOnceAndRefusesACompleteLevel) {
    ASSERT_NO_FATAL_FAILURE(OpenLevelList());
    // A node by its names, each found below the one before, on the top screen.
    const auto shown = [](std::initializer_list<std::string_view> names) {
        Engine::Node* node = Screens().Top()->GetNode();
        for (const std::string_view name : names)
            node = node ? node->FindDeep(std::string(name)).get() : nullptr;
        return node && node->ActiveInHierarchy();
    };
    Expect("Cell 0 to 1/slot0/progressGroup/progressText", "0%");
    EXPECT_TRUE(shown({"Cell 0 to 1", "slot0", "doneFrame"})) << "below 100 % in the list";
    Tap("Cell 0 to 1/slot0/button");
    ASSERT_TRUE(Settled(PopupGrandIntroLevel::kScene)) << Top();
    Expect("Column/Row/progressText", "0%");
    EXPECT_TRUE(shown({"doneFrame"})) << "at exactly 0 % in the intro";
    EXPECT_TRUE(shown({"beginButton"})) << "the player has not left the start";

    Tap("smallRewardButton");
    ASSERT_TRUE(Settled("s_popupReviewReward")) << Top();
    Back();
    ASSERT_TRUE(Settled(PopupGrandIntroLevel::kScene)) << Top();

    TakeSent();
    Tap("endButton");
    ASSERT_TRUE(RunUntil([] {
        return ToastMessageController::Instance().Text() ==
               "The level starts again from the first map.";
    }));
    int resets = 0;
    for (const auto& sent : TakeSent()) resets += sent.url.ends_with("/reset") ? 1 : 0;
    EXPECT_EQ(resets, 1) << "no question before the reset";

    Grand::LevelData& level = *GrandManager::Instance().GetLevelData(std::string(kLevel));
    for (const auto& map : level.MapData) map->ReceivedReward = true;
    Tap("bigRewardButton");
    RunFor(300);
    EXPECT_EQ(ToastMessageController::Instance().Text(),
              "Every map reward of this level is collected.");
    EXPECT_EQ(Top(), PopupGrandIntroLevel::kScene);

    // The last map with every cell done: the level is complete.
    level.CurrentProgressMap = static_cast<int>(level.MapData.size()) - 1;
    for (const auto& cell : level.MapData.back()->Data) cell.second->Status = "Completed";
    Tap("beginButton");
    RunFor(500);
    EXPECT_EQ(ToastMessageController::Instance().Text(), "You have already completed this level.");
    EXPECT_EQ(Top(), PopupGrandIntroLevel::kScene) << "the intro stays";
    EXPECT_EQ(Screens().Find(std::string(GrandScene::kScene)), nullptr);
}

TEST_F(GrandFlow, AHeroHiredAtTheCampsiteFightsInTheLevelsTeam) {
    OpenFirstMap();
    // Up the empty fourth column to the campsite.
    for (int row = 0; row <= 4; ++row) Unlock(3, row);
    Tap(TileButton(3, 5));
    ASSERT_TRUE(Settled("s_popupCampsite")) << Top();
    RunFor(500);
    // Every hero on offer shows its combat power, so that the player can choose.
    const auto offered = Screens()
                             .Top()
                             ->GetNode()
                             ->FindDeep("cardContainer")
                             ->GetAllInChildren<CharacterCardViewItem>();
    ASSERT_FALSE(offered.empty());
    for (const auto& card : offered) {
        const auto group = card->GetNode()->FindDeep("combatPowerGroup");
        ASSERT_TRUE(group && group->ActiveSelf()) << card->GetCharacterId();
        const std::string power = group->FindDeep("combatPowerText")->Get<Engine::Label>()->Text();
        EXPECT_FALSE(power.empty() || power == "0") << card->GetCharacterId() << ": " << power;
    }
    const auto chosen = Screens()
                            .Top()
                            ->GetNode()
                            ->FindDeep("cardContainer")
                            ->GetInChildren<CharacterCardViewItem>();
    const std::string chosenHero = chosen->GetCharacterId();
    TapOnTop(*chosen->GetNode());
    TapOnTop(*Screens().Top()->GetNode()->FindDeep("confirmButton"));
    // The new hero is shown as a reward, its cell naming the hero chosen; then the map is back.
    const auto shown = [](std::string_view scene) {
        const Controller* popup = Screens().Find(std::string(scene));
        return popup && popup->GetNode()->ActiveInHierarchy();
    };
    std::vector<std::string> rewarded;
    ASSERT_TRUE(RunUntil([&] {
        if (!shown("s_popupCampsite") && !shown("s_popupReward")) return true;
        if (shown("s_popupReward") && !Screens().ActiveShield()) {
            if (rewarded.empty()) {
                for (const auto& cell :
                     Screens().Find("s_popupReward")->GetNode()->GetAllInChildren<AllItemView>())
                    if (cell->GetNode()->ActiveInHierarchy()) rewarded.push_back(cell->ItemId());
            }
            const auto background =
                Screens().Find("s_popupReward")->GetNode()->FindDeep("btnBackground");
            TapOnTop(*background, {0.5f, 0.03f});
        }
        return false;
    })) << Top();
    EXPECT_EQ(rewarded, std::vector<std::string>{chosenHero});
    RunFor(1500);
    const Grand::LevelData* level = GrandManager::Instance().GetLevelData(std::string(kLevel));
    ASSERT_NE(level, nullptr);
    std::string hiredId;
    for (auto it = level->AllHeroes.begin(); it != level->AllHeroes.end(); ++it)
        if (it->second->IsMerchant) hiredId = it->first;
    ASSERT_FALSE(hiredId.empty()) << "the level holds a hired hero";
    // The hired hero takes the first place of the level's team, as the lobby would keep it.
    ChangeFormationRequest team;
    team.formation = level->Formation;
    team.formation[0] = hiredId;
    team.formationId = "GrandAdventure";
    team.subId = std::string(kLevel);
    auto saved = HeroRequests::ChangeFormation(team);
    ASSERT_TRUE(RunUntil([&saved] { return saved.IsDone(); }));
    ASSERT_FALSE(saved.Result().Failed()) << saved.Result().errorMessage;
    Unlock(2, 5);
    Unlock(2, 6);
    WinTheFight();
    const Grand::LevelData* after = GrandManager::Instance().GetLevelData(std::string(kLevel));
    const auto* fought = after->AllHeroes.Find(hiredId);
    ASSERT_TRUE(fought && *fought);
    EXPECT_LT((*fought)->HpPercent, 1.0f) << "the hired hero fought and was hurt";
    EXPECT_EQ(GrandManager::Instance().GetLevelData(std::string(kLevel))->Formation[0], hiredId)
        << "the level's team, as the server keeps it";
}

// A refused relic choice queues nothing: the beaten enemy's tile keeps waiting for its relic, and
// a tap on it offers the choice again. On the way, the potion question closed by the back key
// keeps the potion.
TEST_F(GrandFlow, ARefusedRelicChoiceKeepsTheTileWaitingForItsRelic) {
    OpenFirstMap();
    Unlock(2, 1);
    Unlock(2, 2);
    DismissReward();
    Unlock(2, 3);
    ASSERT_TRUE(Settled("s_popupMessage")) << Top();
    Back();
    DismissReward();
    EXPECT_EQ(GrandUtil::Instance().GetHealingPotion(std::string(kLevel)), 1);
    Unlock(2, 4);
    FightToTheRelics();
    ASSERT_EQ(Status(2, 4), "DefeatEnemy");
    Answer(kActionPath, 401, R"({"errorMessage":"STRING_GRAND_NOT_ALLOWED","errorCode":4803})");
    Tap("card0/mainCanvasGroup/mainButton");
    RunFor(800);
    Tap("card0/mainCanvasGroup/chooseButton");
    RunFor(1500);
    Tap("confirmButton");
    ASSERT_TRUE(Settled(GrandScene::kScene)) << Top();
    EXPECT_EQ(Status(2, 4), "DefeatEnemy");
    EXPECT_TRUE(GrandUtil::Instance().GetRelics(std::string(kLevel)).empty());
    Tap(TileButton(2, 4));
    ASSERT_TRUE(Settled(PopupChooseRelic::kScene)) << "the choice is offered again";
}

TEST_F(GrandFlow, ARefusedTileChangesNothingAndTheNextTapWorks) {
    OpenFirstMap();
    Answer(kActionPath, 401, R"({"errorMessage":"STRING_GRAND_NOT_ALLOWED","errorCode":4803})");
    Tap(TileButton(2, 1));
    RunFor(1500);
    EXPECT_EQ(Player(), (CellPosition{2, 0}));
    EXPECT_FALSE(GrandUtil::Instance().GetCellUnlock(std::string(kLevel), 2, 1));
    // The refusal is told in the message box; its button closes it.
    Tap("confirmButton");
    ASSERT_TRUE(Settled(GrandScene::kScene));
    Unlock(2, 1);
    EXPECT_EQ(Status(2, 1), "Completed");
}

}  // namespace
}  // namespace Velkar::Testing
