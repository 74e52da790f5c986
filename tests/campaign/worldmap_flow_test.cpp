// The world map, the bounty board and the towers played by taps against the sandbox: a chest
// is claimed and a locked one only shows its rewards, a bounty is dispatched and another
// claimed, a tower floor opens the lobby, and refused requests change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include <boost/json.hpp>

#include "app/game.h"
#include "battle_view/hud/scene_boss_battle.h"
#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "campaign/bounty/bounty_scene.h"
#include "campaign/tower/popup_stage_info.h"
#include "campaign/tower/scene_floor.h"
#include "campaign/tower/scene_tower.h"
#include "campaign/worldmap/world_map_nodes.h"
#include "campaign/worldmap/world_map_scene.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/translate.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "net/request/server_manager.h"
#include "records/campaign/campaign_config.h"
#include "records/campaign/campaign_save.h"
#include "records/campaign/tower_bounty_config.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/toast_message.h"
#include "services/battle_model/battle_data.h"
#include "services/menu/overlay_visibility.h"
#include "services/tutorial/tutorial_manager.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

constexpr std::string_view kMapReward = "/api/v{version}/marketplace/game/claim/map-reward";
constexpr std::string_view kBountyClaim = "/api/v{version}/marketplace/game/bounty-quest/claim";
constexpr std::string_view kBountyStart = "/api/v{version}/marketplace/game/bounty-quest/start";

class WorldMapFlow : public FlowFixture {
protected:
    // The idle battle leaves its configuration with the battle model; later tests read their own.
    void TearDown() override {
        GameFixture::TearDown();
        BattleData::Clear();
    }
    void SignIn() {
        UseSave("veteran");
        Start();
        ASSERT_TRUE(RunUntil([this] { return ScreensUp(); }));
    }
    bool Shown(std::string_view scene) {
        auto* manager = SceneManager::TryInstance();
        return manager && manager->Find(std::string(scene)) && !manager->ActiveShield();
    }
    void Open(std::string scene, std::shared_ptr<Data> data = nullptr) {
        SceneManager::Instance().AsyncView(scene, true, std::move(data));
        ASSERT_TRUE(RunUntil([&] { return Shown(scene); }));
        Sleep(300);
    }
    static User& Save() { return *ServerManager::Instance().SaveData; }
    static float Held(std::string_view item) {
        return UserSaveUtilities::GetItemAmount(Save(), item);
    }
    static int Sent(const std::vector<Drive::SentMessage>& sent, std::string_view path) {
        int count = 0;
        for (const auto& message : sent)
            if (message.url.ends_with(path.substr(path.rfind('/')))) ++count;
        return count;
    }
    // A press and release at a point of the world map's canvas, as a finger would.
    void TapCanvas(glm::vec2 point) {
        auto& ui = Engine::UiSystem::Current();
        const float scale =
            WorldMap3dScene::Instance()->GetNode()->Get<Engine::Canvas>()->ScaleFactor();
        ui.PointerDown(point * scale);
        RunFor(60);
        ui.PointerUp(point * scale);
        RunFor(200);
    }
    void TapChest(int stage) {
        WorldMap3dScene& map = *WorldMap3dScene::Instance();
        auto chest = map.FindTreasure(stage);
        ASSERT_TRUE(chest) << stage;
        // The player has scrolled the chest to the middle of the screen.
        const glm::vec3 camera = map.CameraPosition();
        map.SetCameraPosition({camera.x, camera.y, chest->GetNode()->WorldPosition().z - 1});
        RunFor(100);
        TapCanvas(map.CanvasPointOf(chest->GetNode()->WorldPosition() + glm::vec3(0, 0.25f, 0)));
    }
    void TapNode(Engine::Node& node) {
        auto& ui = Engine::UiSystem::Current();
        const glm::vec2 point = ui.ScreenPointOf(*node.Get<Engine::RectTransform>());
        ui.PointerDown(point);
        RunFor(60);
        ui.PointerUp(point);
        RunFor(200);
    }
    bool Dispatchable() {
        auto node = Client().Scenes().FindDeep("btnDispatch");
        return node && node->Get<Engine::Button>()->IsInteractable();
    }
    // The campaign position, on the server and in the save the client holds.
    void PlaceOnServer(int stage) {
        for (auto* account : Server().GetState().Accounts())
            account->save["lb"].as_object()["currentAreaStage"] = stage;
        Save().lb->currentAreaStage = stage;
    }
    void GoToMap() {
        Tap("btnWorldMap");
        ASSERT_TRUE(RunUntil([] {
            auto* map = WorldMap3dScene::Instance();
            return map && map->HasCurrentStage() && !map->ListNodeConfigs().empty();
        }));
        Sleep(500);
    }
    static bool Claimed(int stage) {
        const auto& list = Save().progress->rewardClaimedStages;
        return std::find(list.begin(), list.end(), stage) != list.end();
    }
};

TEST_F(WorldMapFlow, AChestIsClaimedAndALockedOneOnlyShowsItsRewards) {
    SignIn();
    // The home's entry leaves the logged-in game for the map.
    Tap("btnWorldMap");
    ASSERT_TRUE(RunUntil([] {
        auto* map = WorldMap3dScene::Instance();
        return map && map->FindTreasure(12013) != nullptr;
    }));
    Sleep(500);
    WorldMap3dScene& map = *WorldMap3dScene::Instance();
    EXPECT_EQ(map.CurrentArea(), 11) << "the camera starts at the current stage, 12-12";
    EXPECT_EQ(map.CurrentAreaStage().AreaStage, 12012);
    EXPECT_EQ(map.FindTreasure(12003)->Status(), WorldMapRules::ClaimStatus::Claimable);
    EXPECT_TRUE(map.FindTreasure(12003)->RedDotShown());
    EXPECT_EQ(map.FindTreasure(12013)->Status(), WorldMapRules::ClaimStatus::NotClaimable);

    // Beyond the position: the tooltip, and nothing sent.
    TakeSent();
    TapChest(12013);
    EXPECT_TRUE(map.ToolTipShown());
    EXPECT_EQ(Sent(TakeSent(), kMapReward), 0);

    // A refusal the server explains by its code tells the player, and leaves the chest claimable
    // and the list as it was (one without a box row would only resynchronise).
    Answer(kMapReward, 401, R"({"errorCode":4202,"errorMessage":"STRING_MAP_REWARD_CLAIMED"})");
    TapChest(12008);
    ASSERT_TRUE(RunUntil([] { return OverlayMessageBox::Instance().IsShowingBox(); }));
    EXPECT_NE(Tree().find("Your session has ended."), std::string::npos) << Tree();
    EXPECT_EQ(Tree().find("4202"), std::string::npos) << "a sentence, without the code";
    Tap("confirmButton");
    Sleep(1500);
    EXPECT_EQ(map.FindTreasure(12008)->Status(), WorldMapRules::ClaimStatus::Claimable);
    EXPECT_FALSE(Claimed(12008));
    EXPECT_FALSE(map.RewardPanel().GetNode()->ActiveSelf());
    EXPECT_EQ(Sent(TakeSent(), kMapReward), 1);

    // The claim: the stage is claimed at once, the chest opens once the panel closes.
    const float gold = Held("CUR1");
    TapChest(12003);
    Sleep(500);
    EXPECT_EQ(Sent(TakeSent(), kMapReward), 1);
    EXPECT_TRUE(Claimed(12003));
    EXPECT_FLOAT_EQ(Held("CUR1"), gold + 60000);
    EXPECT_TRUE(map.RewardPanel().GetNode()->ActiveSelf());
    EXPECT_EQ(map.FindTreasure(12003)->Status(), WorldMapRules::ClaimStatus::Claimable);
    Tap("btnBackground");
    Sleep(300);
    EXPECT_EQ(map.FindTreasure(12003)->Status(), WorldMapRules::ClaimStatus::Claimed);
    EXPECT_FALSE(map.FindTreasure(12003)->RedDotShown());

    // Back rebuilds the home through the loading scene.
    Tap("backButton");
    ASSERT_TRUE(RunUntil([this] { return ScreensUp(); }));
    EXPECT_EQ(WorldMap3dScene::Instance(), nullptr);
}

// A second tap on a chest whose claim is still on its way sends nothing: the server would
// refuse a second claim and the player would see an error over a claim that succeeded.
TEST_F(WorldMapFlow, AChestTappedAgainWhileItsClaimIsOnItsWaySendsOneClaim) {
    SignIn();
    Tap("btnWorldMap");
    ASSERT_TRUE(RunUntil([] {
        auto* map = WorldMap3dScene::Instance();
        return map && map->FindTreasure(12003) != nullptr;
    }));
    Sleep(500);
    TakeSent();
    EXPECT_EQ(Control("fault /api/v{version}/marketplace/game/claim/map-reward timeout"), "ok");
    TapChest(12003);
    Sleep(300);
    TapChest(12003);
    Sleep(300);
    EXPECT_EQ(Sent(TakeSent(), kMapReward), 1);
    EXPECT_TRUE(WorldMap3dScene::Instance()->ClaimInFlight(12003));
}

TEST_F(WorldMapFlow, APressThatTurnsIntoASwipeStillOpensTheChestItBeganOn) {
    SignIn();
    GoToMap();
    WorldMap3dScene& map = *WorldMap3dScene::Instance();
    auto chest = map.FindTreasure(12003);
    ASSERT_TRUE(chest);
    const glm::vec3 camera = map.CameraPosition();
    map.SetCameraPosition({camera.x, camera.y, chest->GetNode()->WorldPosition().z - 1});
    RunFor(100);
    auto& ui = Engine::UiSystem::Current();
    const float scale = map.GetNode()->Get<Engine::Canvas>()->ScaleFactor();
    const glm::vec2 onChest =
        map.CanvasPointOf(chest->GetNode()->WorldPosition() + glm::vec3(0, 0.25f, 0)) * scale;
    const glm::vec2 aside = onChest + glm::vec2(0, 300 * scale);

    // From the open ground onto the chest: nothing was under the finger when it went down.
    TakeSent();
    ui.PointerDown(aside);
    for (int step = 1; step <= 4; ++step) {
        RunFor(30);
        ui.PointerMove(aside + (onChest - aside) * (step / 4.f));
    }
    ui.PointerUp(onChest);
    Sleep(500);
    EXPECT_EQ(Sent(TakeSent(), kMapReward), 0);

    // From the chest into a swipe: the chest still opens on release.
    map.SetCameraPosition({camera.x, camera.y, chest->GetNode()->WorldPosition().z - 1});
    map.OnPointerDown();  // the camera rests where it was put
    RunFor(100);
    ui.PointerDown(onChest);
    for (int step = 1; step <= 4; ++step) {
        RunFor(30);
        ui.PointerMove(onChest + (aside - onChest) * (step / 4.f));
    }
    ui.PointerUp(aside);
    Sleep(500);
    EXPECT_EQ(Sent(TakeSent(), kMapReward), 1);
    EXPECT_TRUE(Claimed(12003));
    ASSERT_TRUE(map.RewardPanel().GetNode()->ActiveSelf());
    // Closing the panel swings the lid wide open.
    EXPECT_FLOAT_EQ(chest->LidAngle(), -18.f) << "ajar while claimable";
    Tap("btnBackground");
    Sleep(600);
    EXPECT_EQ(chest->Status(), WorldMapRules::ClaimStatus::Claimed);
    EXPECT_FLOAT_EQ(chest->LidAngle(), -110.f);
}

TEST_F(WorldMapFlow, ABountyIsDispatchedAndAFinishedOneClaimed) {
    SignIn();
    Open(std::string(BountyScene::kScene));
    auto* board = dynamic_cast<BountyScene*>(SceneManager::Instance().Top());
    ASSERT_NE(board, nullptr);
    // Finished first, then the quests not sent, the running one last.
    EXPECT_EQ(board->ShownQuestIds(), (std::vector<int>{3, 8, 4, 9, 13, 12}));

    // Quest 8 asks for two Machine heroes: only free Machine heroes are offered.
    Tap("btnAction[1]");
    Sleep(300);
    ASSERT_TRUE(board->DispatchShown());
    // Only Machine heroes, and not h00000016 and h00000017, who are away on quest 3.
    const auto offered = board->GridHeroes();
    ASSERT_GE(offered.size(), 2u);
    EXPECT_EQ(offered[0], "h00000013");
    EXPECT_EQ(offered[1], "h00000014");
    for (const auto& genId : offered) {
        const auto& hero = Save().inventory->characterCards.At(genId);
        EXPECT_EQ(hero->characterId[1], 'M') << genId;
        EXPECT_NE(genId, "h00000016");
    }
    Tap("heroCell[0]");
    EXPECT_FALSE(Dispatchable()) << "one of two slots filled";
    Tap("heroCell[1]");
    EXPECT_TRUE(Dispatchable());
    TakeSent();
    Tap("btnDispatch");
    Sleep(500);
    EXPECT_EQ(Sent(TakeSent(), kBountyStart), 1);
    EXPECT_FALSE(board->DispatchShown());
    const auto& quest = Save().bounty->quests.At(8);
    EXPECT_GT(quest->startTime, 0);
    EXPECT_TRUE(quest->bonusActive);
    EXPECT_EQ(quest->characterCardIds, (std::vector<std::string>{"h00000013", "h00000014"}));

    // Quest 3 is finished: its claim pays the doubled reward and takes the row away.
    const float scrolls = Held("CUR12");
    Tap("btnAction[0]");
    Sleep(800);
    EXPECT_FLOAT_EQ(Held("CUR12"), scrolls + 4) << "two scrolls, doubled by the bonus";
    EXPECT_FALSE(Save().bounty->quests.Contains(3));
    EXPECT_EQ(SceneManager::Instance().Top()->SceneName(), "s_popupReward");
    Back();
    Sleep(1500);
    EXPECT_EQ(board->ShownQuestIds(), (std::vector<int>{4, 9, 13, 8, 12}))
        << "running quests at the bottom, in board order";
}

// The dispatch panel covers the board's own close button, so it carries one of its own: a tap
// on it closes the panel and leaves the board open, and the panel opens again afresh.
TEST_F(WorldMapFlow, TheDispatchPanelClosesByItsOwnButtonBackToTheBoard) {
    SignIn();
    Open(std::string(BountyScene::kScene));
    auto* board = dynamic_cast<BountyScene*>(SceneManager::Instance().Top());
    ASSERT_NE(board, nullptr);
    Tap("btnAction[1]");
    Sleep(300);
    ASSERT_TRUE(board->DispatchShown());
    Tap("heroCell[0]");
    auto close = Client().Scenes().FindDeep("btnCloseDispatch");
    ASSERT_TRUE(close && close->ActiveInHierarchy());
    const glm::vec2 size = close->Get<Engine::RectTransform>()->Size();
    EXPECT_GE(std::min(size.x, size.y), 80.f) << "a button a finger can hit";
    Tap("btnCloseDispatch");
    Sleep(300);
    EXPECT_FALSE(board->DispatchShown());
    EXPECT_EQ(SceneManager::Instance().Top(), board) << "the board stays open";
    EXPECT_EQ(Save().bounty->quests.At(8)->startTime, 0) << "nothing is sent";
    Tap("btnAction[1]");
    Sleep(300);
    ASSERT_TRUE(board->DispatchShown());
    EXPECT_FALSE(Dispatchable()) << "the slots start empty again";
}

// A new player's first board is dealt to its full six from the grades a level-1 board deals,
// and the two starting heroes can fill and send every one of them: each row's panel offers
// enough heroes, and choosing them lights the dispatch button.
TEST_F(WorldMapFlow, EveryBountyOfANewPlayersFirstBoardCanBeSentWithTheStartingHeroes) {
    UseSave("fresh");
    Start();
    ASSERT_TRUE(RunUntil([this] { return Shown("s_idle_menu"); }));
    ASSERT_NE(TutorialManager::Instance(), nullptr);
    TutorialManager::Instance()->TestSkipTutorial();
    // The board's own walk-through is done; this player taps the rows freely.
    TutorialManager::Instance()->SaveCompletedFeaturePart("bounty", 999);
    Sleep(1000);
    // The first step after the intro waits at home; this player leaves it for the board.
    TutorialManager::Instance()->TestSkipTutorial();
    Open(std::string(BountyScene::kScene));
    auto* board = dynamic_cast<BountyScene*>(SceneManager::Instance().Top());
    ASSERT_NE(board, nullptr);
    const std::vector<int> quests = board->ShownQuestIds();
    ASSERT_EQ(quests.size(), 6u);
    ASSERT_EQ(Save().bounty->level, 1);
    const auto* levelRow = GameData::Config().BountyBoardLevelRef.Find(1);
    ASSERT_TRUE(levelRow && *levelRow);
    const BountyBoardLevel& level = *levelRow->TryGet();
    const std::vector<float> rates{level.rateQuestLv1, level.rateQuestLv2, level.rateQuestLv3,
                                   level.rateQuestLv4, level.rateQuestLv5};
    for (std::size_t row = 0; row < quests.size(); ++row) {
        const auto* questRow = GameData::Config().BountyConfigRef.Find(quests[row]);
        ASSERT_TRUE(questRow && *questRow);
        const BountyConfig* quest = questRow->TryGet();
        SCOPED_TRACE("quest " + std::to_string(quest->id));
        ASSERT_TRUE(quest->level >= 1 && quest->level <= 5);
        EXPECT_GT(rates[quest->level - 1], 0.f) << "grade " << quest->level;
        // The last rows lie below the list's fold: the player scrolls them up first.
        if (row == 4) Drag("btnAction[3]", "btnAction[0]");
        Tap("btnAction[" + std::to_string(row) + "]");
        Sleep(300);
        ASSERT_TRUE(board->DispatchShown());
        ASSERT_GE(board->GridHeroes().size(), static_cast<std::size_t>(quest->requireNumberOfHero))
            << quest->bonusRaceRequire << " / " << quest->bonusStarsRequire;
        for (int hero = 0; hero < quest->requireNumberOfHero; ++hero)
            Tap("heroCell[" + std::to_string(hero) + "]");
        EXPECT_TRUE(Dispatchable());
        Back();
        Sleep(300);
        EXPECT_FALSE(board->DispatchShown());
    }
}

// The board is dealt each day: no quest of the sample content outlasts a day, and no two
// quests read alike, so a board never lists the same bounty twice.
TEST_F(WorldMapFlow, NoSampleBountyOutlastsADayOrReadsLikeAnother) {
    SignIn();
    constexpr int kDayMinutes = 24 * 60;
    std::set<std::string> seen;
    ASSERT_FALSE(GameData::Config().BountyConfig.empty());
    for (const auto& row : GameData::Config().BountyConfig) {
        EXPECT_LT(row->durationMinutes, kDayMinutes) << row->id;
        const std::string text = Engine::Translate("DESC_BOUNTY_" + std::to_string(row->id));
        EXPECT_TRUE(seen.insert(text).second) << row->id << " reads like another: " << text;
    }
}

TEST_F(WorldMapFlow, ARefusedBountyClaimKeepsTheQuestAndNothingFinishedGivesANotice) {
    SignIn();
    Open(std::string(BountyScene::kScene));
    Answer(kBountyClaim, 400, R"({"errorCode":4213,"errorMessage":"STRING_BOUNTY_NOT_FINISHED"})");
    const float scrolls = Held("CUR12");
    Tap("btnAction[0]");
    Sleep(2000);
    EXPECT_TRUE(Save().bounty->quests.Contains(3));
    EXPECT_FLOAT_EQ(Held("CUR12"), scrolls);
    auto* manager = SceneManager::TryInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Find("s_popupReward"), nullptr);
}

// The board's second tab is not open yet: a tap says so and leaves that tab chosen, and the first
// tab brings the board back. The refresh button shows its price, 20 Shiny Ore, as the ore's own
// picture and the amount.
TEST_F(WorldMapFlow, TheTeamTabOnlySaysItIsComingAndTheRefreshShowsItsCostItem) {
    SignIn();
    Open(std::string(BountyScene::kScene));
    auto* board = dynamic_cast<BountyScene*>(SceneManager::Instance().Top());
    ASSERT_NE(board, nullptr);
    const std::vector<int> quests = board->ShownQuestIds();
    ASSERT_FALSE(quests.empty());

    auto price = Client().Scenes().FindDeep("refreshPrice");
    ASSERT_TRUE(price);
    EXPECT_EQ(price->FindDeep("amountText")->Get<Engine::Label>()->Text(),
              "<color=white>20</color>")
        << "the veteran has the ore";
    const auto* ore = IconManager::Instance().GetItemIcon("CUR2");
    ASSERT_NE(ore, nullptr);
    EXPECT_EQ(price->FindDeep("iconImage")->Get<Engine::UiImage>()->GetSprite(), ore);
    EXPECT_EQ(Tree().find("💎"), std::string::npos) << "no gem stands for the ore";

    const auto& tabs = *Client().Scenes().FindDeep("tabs")->Get<Engine::Tabs>();
    Tap("tabs/Tab[1]");
    Sleep(300);
    EXPECT_EQ(ToastMessageController::Instance().Text(), "Coming soon!");
    EXPECT_EQ(tabs.Selected(), 1) << "the tab tapped stays chosen";
    Tap("tabs/Tab[0]");
    Sleep(300);
    EXPECT_EQ(tabs.Selected(), 0);
    EXPECT_EQ(board->ShownQuestIds(), quests);
}

TEST_F(WorldMapFlow, ATowerFloorOpensTheLobbyAndALimitedTowerRefuses) {
    SignIn();
    Open(std::string(SceneTower::kScene));
    // An open faction tower counts down to its reset; its card does not show the count.
    Sleep(300);
    EXPECT_EQ(Tree().find("Resets in"), std::string::npos);
    Tap("towerAll/btnTower");
    ASSERT_TRUE(RunUntil([this] { return Shown(SceneFloor::kScene); }));
    Sleep(500);
    SceneFloor* floors = SceneFloor::Instance();
    ASSERT_NE(floors, nullptr);
    // Floor 18 is current: floors 16 to 28, the highest on top.
    const auto shown = floors->ShownFloors();
    ASSERT_EQ(shown.size(), 13u);
    EXPECT_EQ(shown.front()->floor, 28);
    EXPECT_EQ(shown.back()->floor, 16);

    // The stage information of the current floor offers the battle; YES opens the lobby.
    for (FloorItem* floor : shown) {
        if (floor->floor == 18) TapNode(*floor->Info().GetNode());
    }
    ASSERT_TRUE(RunUntil([this] { return Shown(PopupStageInfo::kScene); }));
    Sleep(300);
    Tap("btnBattle");
    ASSERT_TRUE(RunUntil([this] { return Shown(SceneLobbyBattle3D::kScene); }));
    Sleep(500);
    auto* lobby = dynamic_cast<SceneLobbyBattle3D*>(
        SceneManager::Instance().Find(std::string(SceneLobbyBattle3D::kScene)));
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->CurrentData().battleState, BattleState::Tower);
    EXPECT_EQ(lobby->CurrentData().towerType, TowerType::All);
    EXPECT_FALSE(lobby->CurrentData().enemyFormation.empty());
    EXPECT_NE(SceneManager::Instance().Top(),
              SceneManager::Instance().Find(std::string(PopupStageInfo::kScene)))
        << "the popup closed before the lobby opened";
}

// A completed floor hides its number; the current and later floors show theirs. The tower's
// info button explains the tower in the common help popup, and closing it keeps the floors.
TEST_F(WorldMapFlow, ACompletedFloorHidesItsNumberAndTheInfoButtonExplainsTheTower) {
    SignIn();
    auto data = std::make_shared<SceneFloor::SceneFloorData>();
    data->TowerType = TowerType::All;
    Open(std::string(SceneFloor::kScene), data);
    SceneFloor* floors = SceneFloor::Instance();
    ASSERT_NE(floors, nullptr);
    const auto shown = floors->ShownFloors();
    ASSERT_FALSE(shown.empty());
    for (FloorItem* floor : shown) {
        SCOPED_TRACE(floor->floor);
        const auto number = floor->GetNode()->FindDeep("txtFloor");
        ASSERT_TRUE(number);
        // The veteran stands on floor 18.
        EXPECT_EQ(number->ActiveSelf(), floor->floor >= 18);
        if (floor->floor == 18) EXPECT_EQ(number->Get<Engine::Label>()->Text(), "Floor 18");
    }

    Tap("btnTowerInfo");
    ASSERT_TRUE(RunUntil([] {
        const Controller* top = SceneManager::Instance().Top();
        return top && top->SceneName() == "s_popupInfo";
    }));
    Sleep(300);
    EXPECT_NE(Tree().find("Any hero may climb the Tower of Trials."), std::string::npos);
    Back();
    ASSERT_TRUE(RunUntil([this] { return Shown(SceneFloor::kScene); }));
    Sleep(300);
    EXPECT_EQ(floors->ShownFloors(), shown) << "the same cards, not rebuilt";
}

// Before the faction towers open, their cards name the stage to clear: "raceTower" asks for
// stage 2-10, so the card says to clear 2-9.
TEST_F(WorldMapFlow, ALockedFactionTowerNamesTheStageToClear) {
    SignIn();
    ASSERT_EQ(GameData::Config().UnlockConfigRef.At("raceTower")->require, 2010);
    PlaceOnServer(2005);
    Open(std::string(SceneTower::kScene));
    const auto card = Client().Scenes().FindDeep("towerHuman");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->FindDeep("txtOpenDay")->Get<Engine::Label>()->Text(),
              "Clear stage 2-9 to unlock.");
}

// A tower card that does not open says why: a tower closed today names the days it opens, a
// faction tower not yet unlocked the stage that unlocks it. The sandbox's clock starts on
// Tuesday 1 December 2026, when the Tower of Fangs is the one faction tower open.
TEST_F(WorldMapFlow, AClosedOrLockedTowerSaysWhyItDoesNotOpen) {
    SignIn();
    auto openTowers = [this] {
        Tap("tabMode");
        PutAwayGreetingOffer(Driver());
        Tap("btnTower");
        ASSERT_TRUE(RunUntil([this] { return Shown(SceneTower::kScene); }));
        Sleep(300);
    };
    auto tapCard = [this](const std::string& card) {
        Tap(card + "/btnTower");
        Sleep(300);
        EXPECT_EQ(SceneManager::Instance().Find(std::string(SceneFloor::kScene)), nullptr)
            << card << " opened its floors";
        return ShownToast();
    };
    openTowers();
    ASSERT_TRUE(Client().Scenes().FindDeep("towerHuman")->FindDeep("lockCover")->ActiveSelf())
        << "the Tower of Crowns is closed on a Tuesday";
    EXPECT_EQ(tapCard("towerHuman"), "Closed today. Open on Mon/Thu/Sun.");
    EXPECT_EQ(tapCard("towerMachine"), "Closed today. Open on Wed/Sat/Sun.");

    PlaceOnServer(2005);
    Back();
    ASSERT_TRUE(RunUntil([] { return Top() != SceneTower::kScene; }));
    Sleep(500);
    openTowers();
    EXPECT_EQ(tapCard("towerBeast"), "Clear stage 2-9 to unlock.");
}

TEST_F(WorldMapFlow, AFactionTowerAtItsLimitRefusesWithANotice) {
    SignIn();
    Save().tower->towerInfos.At("human")->times = 10;
    auto data = std::make_shared<SceneFloor::SceneFloorData>();
    data->TowerType = TowerType::Human;
    Open(std::string(SceneFloor::kScene), data);
    Tap("btnChallenge");
    Sleep(300);
    EXPECT_EQ(SceneManager::Instance().Find(std::string(SceneLobbyBattle3D::kScene)), nullptr);
    EXPECT_EQ(ToastMessageController::Instance().Text(), "No more battles here today: 10 a day.");
}

TEST_F(WorldMapFlow, ATowerBattleIsTitledWithTheFloorItFights) {
    SignIn();
    // The veteran's main tower stands at floor 18 on both sides.
    ASSERT_EQ(Save().tower->towerInfos.At("all")->floors, 18);
    auto data = std::make_shared<SceneFloor::SceneFloorData>();
    data->TowerType = TowerType::All;
    Open(std::string(SceneFloor::kScene), data);
    Tap("btnChallenge");
    ASSERT_TRUE(RunUntil([this] { return Shown(SceneLobbyBattle3D::kScene); }));
    // The lobby's panels slide in before its battle button can be touched.
    Sleep(1500);
    Tap("btnBattle");
    ASSERT_TRUE(RunUntil([this] { return Shown(SceneBossBattle::kScene); }));
    // The top bar is filled once the server's start has arrived.
    auto title = Client().Scenes().FindDeep("txtInfoStage");
    ASSERT_TRUE(title);
    const Engine::Label& text = *title->Get<Engine::Label>();
    ASSERT_TRUE(RunUntil([&] { return !text.Text().empty(); }));
    EXPECT_EQ(text.Text(), "Floor 18");
}

// Leaving a tower's lobby by its back button returns to the floors as they were: the floor
// screen keeps the menu's bars hidden, so its own title and buttons stay in reach.
TEST_F(WorldMapFlow, BackFromATowerLobbyReturnsToTheFloorsWithoutTheMenuBars) {
    SignIn();
    auto data = std::make_shared<SceneFloor::SceneFloorData>();
    data->TowerType = TowerType::All;
    Open(std::string(SceneFloor::kScene), data);
    ASSERT_FALSE(OverlayMenuShown());
    Tap("btnChallenge");
    ASSERT_TRUE(RunUntil([this] { return Shown(SceneLobbyBattle3D::kScene); }));
    Sleep(1500);
    Tap("btnBack");
    const auto floorsOnTop = [] {
        SceneManager& screens = SceneManager::Instance();
        return screens.Top() == screens.Find(std::string(SceneFloor::kScene));
    };
    ASSERT_TRUE(RunUntil(floorsOnTop));
    Sleep(1000);
    EXPECT_FALSE(OverlayMenuShown());
    Tap("btnClose");
    ASSERT_TRUE(RunUntil([&] { return !floorsOnTop(); }));
}

TEST_F(WorldMapFlow, BeforeTheFirstClearTheCameraStandsOnTheFirstStage) {
    SignIn();
    PlaceOnServer(-1);
    GoToMap();
    WorldMap3dScene& map = *WorldMap3dScene::Instance();
    ASSERT_FALSE(map.ListNodeSaveDatas().empty());
    EXPECT_EQ(map.CurrentAreaStage().AreaStage, map.ListNodeSaveDatas().front().AreaStage);
    EXPECT_EQ(map.CurrentArea(), 0);
    const auto& first = *map.ListNodeConfigs().front();
    EXPECT_EQ(first.AreaStageValue, 1001);
    EXPECT_EQ(first.Sprite(), WorldMapRules::NodeSprite::NormalCurrent)
        << "the first stage is the one to fight";
}

// The title names the area of the player's stage, also over the second half of an area (20
// stages of 10 units: stage 1-15 stands at 7.25, the camera one unit before it).
TEST_F(WorldMapFlow, TheTitleNamesTheAreaOfThePlayersStage) {
    SignIn();
    struct Case {
        int stage;
        const char* name;
        const char* area;
    };
    for (const Case& c :
         {Case{1015, "Greenhollow Vale", "Area 1"}, Case{1020, "Greenhollow Vale", "Area 1"},
          Case{2001, "Ashen Marches", "Area 2"}}) {
        SCOPED_TRACE(c.stage);
        RunUntil([this] { return AtHome(); });
        PlaceOnServer(c.stage);
        GoToMap();
        Expect("areaNameText", c.name);
        Expect("stageText", c.area);
        // The loading scene's cover fades out over the map before its back button takes a tap.
        ASSERT_TRUE(RunUntil([this] {
            const auto back = Client().Scenes().FindDeep("backButton");
            return back && Client().Ui().IsReachable(*back);
        }));
        Tap("backButton");
        ASSERT_TRUE(RunUntil([this] { return ScreensUp(); }));
        PutAwayGreetingOffer(Driver());
    }
}

// The marker puts the camera a unit short of the stage and lets it glide, which before the first
// area starts behind the strip; a swipe past the last area stops a marker offset beyond its end.
// The title names a real area all the way, frame by frame.
TEST_F(WorldMapFlow, TheTitleNamesARealAreaAtBothEndsOfTheStrip) {
    SignIn();
    PlaceOnServer(-1);
    GoToMap();
    const auto titles = [this](int frames) {
        std::set<std::string> seen;
        const auto label = Client().Scenes().FindDeep("areaNameText")->Get<Engine::Label>();
        for (int frame = 0; frame < frames; ++frame) {
            RunFor(16);
            seen.insert(label->Text());
        }
        return seen;
    };
    // The loading scene's cover fades out over the map before its buttons take a tap.
    ASSERT_TRUE(RunUntil([this] {
        const auto marker = Client().Scenes().FindDeep("markerButton");
        return marker && Client().Ui().IsReachable(*marker);
    }));
    Tap("markerButton");
    EXPECT_EQ(titles(40), std::set<std::string>{"Greenhollow Vale"});

    Tap("backButton");
    ASSERT_TRUE(RunUntil([this] { return ScreensUp(); }));
    PutAwayGreetingOffer(Driver());
    RunUntil([this] { return AtHome(); });
    PlaceOnServer(GameData::Config().WorldMapConfig.back()->id);
    GoToMap();
    WorldMap3dScene& map = *WorldMap3dScene::Instance();
    // The player has scrolled into the last area; one more swipe up the screen carries the
    // camera forward against the end of the strip.
    const glm::vec3 camera = map.CameraPosition();
    map.SetCameraPosition({camera.x, camera.y, 195});
    map.OnPointerDown();  // the camera rests where it was put
    RunFor(100);
    auto& ui = Engine::UiSystem::Current();
    const glm::vec2 from{ui.ScreenSize().x / 2, ui.ScreenSize().y * 0.7f};
    const glm::vec2 to = from - glm::vec2(0, ui.ScreenSize().y * 0.4f);
    ui.PointerDown(from);
    for (int step = 1; step <= 8; ++step) {
        RunFor(16);
        ui.PointerMove(from + (to - from) * (step / 8.f));
    }
    ui.PointerUp(to);
    RunFor(1000);
    ASSERT_FLOAT_EQ(map.CameraPosition().z, 201) << "the camera rests past the last area";
    EXPECT_EQ(titles(10), std::set<std::string>{"Heart of Drumvale"});
}

TEST_F(WorldMapFlow, TheLastAreaBuildsItsNodesAndChests) {
    SignIn();
    const int last = GameData::Config().WorldMapConfig.back()->id;
    PlaceOnServer(last);
    GoToMap();
    WorldMap3dScene& map = *WorldMap3dScene::Instance();
    EXPECT_EQ(map.CurrentAreaStage().AreaStage, last);
    EXPECT_EQ(map.CurrentArea(), last / 1000 - 1);
    EXPECT_TRUE(map.AreaActive(map.TotalArea() - 1));
    int ofLastArea = 0;
    for (const auto& node : map.ListNodeConfigs())
        if (node->AreaStageValue / 1000 == last / 1000) ++ofLastArea;
    EXPECT_EQ(ofLastArea, last % 1000) << "every stage of the last area has its node";
    bool chest = false;
    for (const auto& treasure : map.Treasures())
        chest = chest || treasure->AreaStageValue() / 1000 == last / 1000;
    EXPECT_TRUE(chest) << "and its chests stand on the strip";
}

TEST_F(WorldMapFlow, AFinishedTowerOffersNoFloorBeyondItsLast) {
    SignIn();
    constexpr int kFloors = 50;
    Save().tower->towerInfos.At("all")->floors = kFloors;
    auto data = std::make_shared<SceneFloor::SceneFloorData>();
    data->TowerType = TowerType::All;
    Open(std::string(SceneFloor::kScene), data);
    const auto shown = SceneFloor::Instance()->ShownFloors();
    ASSERT_FALSE(shown.empty());
    bool beyond = false;
    for (FloorItem* floor : shown) {
        SCOPED_TRACE(floor->floor);
        if (floor->floor <= kFloors) continue;
        beyond = true;
        EXPECT_FALSE(floor->HasRow());
        EXPECT_FALSE(floor->Challenge().GetNode()->ActiveSelf());
        EXPECT_FALSE(floor->Info().GetNode()->ActiveSelf());
    }
    EXPECT_TRUE(beyond) << "the window reaches past the last floor";
}

}  // namespace
}  // namespace Velkar::Testing
