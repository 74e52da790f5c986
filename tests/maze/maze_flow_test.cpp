// The arcane maze played by taps against the sandbox: entered from the mode tab, a shrine used,
// the merchant visited and a good bought, a campsite hero recruited, and a fight won whose relic
// choice plays when the screen is back; and the taps the board refuses.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle_view/hud/scene_boss_battle.h"
#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/ui_image.h"
#include "maze/board/hex_pathfinder.h"
#include "maze/panels/maze_heroes_ui.h"
#include "maze/panels/maze_infor.h"
#include "maze/relics/relic_screens.h"
#include "maze/screen/acamaze_scene.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_config.h"
#include "records/maze/maze_wire.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/toast_message.h"
#include "services/maze/maze_rules.h"
#include "services/maze/maze_run.h"
#include "services/maze/maze_runtime_data.h"
#include "services/menu/menu_texts.h"
#include "tests/support/drawn_rects.h"
#include "tests/support/flow_fixture.h"
#include "widgets/common/widget_texts.h"
#include "widgets/items/all_item_view.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar::Testing {
namespace {

// The sample floor's first rows (x, y): the start (1, 0); a healing shrine (1, 1) and elite
// guards (2, 1); the merchant (1, 2); a campsite (0, 3); guards (0, 1) and (0, 4).
constexpr Vector3Int kShrine{1, 1, 0};
constexpr Vector3Int kElite{2, 1, 0};
constexpr Vector3Int kMerchant{1, 2, 0};
constexpr Vector3Int kCampsite{0, 3, 0};
constexpr Vector3Int kFarGuards{0, 4, 0};
constexpr std::size_t kPathPastTheBoss = 10;

// What the health and skill bars of the hero cards shown under `root` cross, one line a crossing
// ("card: bar over part"): the portrait, the level plate, the stars, the faction mark, each other,
// or the card's own edge. Also counts the cards that show a bar.
std::vector<std::string> BarCrossings(const Engine::Node& root, int& cardsWithBars) {
    std::vector<std::string> crossings;
    cardsWithBars = 0;
    root.Visit(false, [&](const Engine::Node& node) {
        if (node.Name() != "canvasGroup" || !node.FindDeep("hpObject")) return true;
        const Engine::Node& card = *node.Parent();
        std::vector<const Engine::Node*> bars;
        for (const char* bar : {"hpObject", "cdObject"}) {
            const auto shown = node.FindDeep(bar);
            if (shown && shown->ActiveInHierarchy()) bars.push_back(shown.get());
        }
        if (bars.empty()) return true;
        ++cardsWithBars;
        const std::string name = "card " + std::to_string(cardsWithBars);
        for (const Engine::Node* bar : bars) {
            const Engine::Rect drawn = DrawnRect(*bar);
            if (drawn.width < 20 || drawn.height < 4)
                crossings.push_back(name + ": " + bar->Name() + " too small to read");
            if (!Inside(DrawnRect(card), drawn))
                crossings.push_back(name + ": " + bar->Name() + " out of the card");
            for (const char* part :
                 {"avatarImage", "lvlObject", "parrentStar", "raceImage", "hpObject", "cdObject"}) {
                const auto other = node.FindDeep(part);
                if (!other || other.get() == bar || !other->ActiveInHierarchy()) continue;
                if (Overlap(drawn, DrawnRect(*other)))
                    crossings.push_back(name + ": " + bar->Name() + " over " + part);
            }
        }
        return true;
    });
    return crossings;
}

class MazeFlow : public FlowFixture {
protected:
    static AcamazeScene* Maze() {
        return dynamic_cast<AcamazeScene*>(Screens().Find(std::string(AcamazeScene::kScene)));
    }
    bool Settled(std::string_view scene) {
        return RunUntil([scene] {
            const Controller* top = Screens().Top();
            return top && top->SceneName() == scene && !Screens().ActiveShield() &&
                   top->ActivingEvent() && top->IsAsyncComplete;
        });
    }
    // The slot the board shows on a cell (answers may have replaced the run's floors since).
    static const MazeSlotData& SlotAt(const Vector3Int& cell) {
        return *Maze()->Board().PropAt(cell)->Data();
    }
    static bool Visited(const Vector3Int& cell) {
        return MazeUtil::HistoryContains(*MazeRun::Get(), cell);
    }
    static float Held(std::string_view item) {
        return UserSaveUtilities::GetItemAmount(*GameData::TrySave(), item);
    }

    // From home through the mode tab into the maze.
    void OpenMaze() {
        UseSave("veteran");
        Start();
        EnterMaze();
    }
    void EnterMaze() {
        ASSERT_TRUE(RunUntil([] {
            auto* manager = SceneManager::TryInstance();
            return manager && manager->Find("s_idle_menu") && !manager->ActiveShield();
        }));
        RunFor(1000);
        Tap("tabMode");
        ASSERT_TRUE(RunUntil([] { return SceneManager::Instance().Find("s_mode_menu"); }));
        RunFor(800);
        Tap("btnArcaneMaze");
        ASSERT_TRUE(Settled(AcamazeScene::kScene)) << Top();
        // The board takes taps a second after it is shown.
        RunFor(1500);
    }

    // A tap on the middle of a board cell, as a finger makes it; the finger may slip sideways by
    // `slip` units of the screen's layout before it is let go.
    void TapCell(const Vector3Int& cell, float slip = 0) {
        HexPathfinder& board = Maze()->Board();
        const auto rect = board.GetNode()->FindDeep("map")->Get<Engine::RectTransform>();
        const glm::vec2 centre = board.CellCentre(cell);
        const glm::vec2 size = rect->Size();
        const glm::vec2 point = Client().Ui().ScreenPointOf(
            *rect, {(centre.x + size.x / 2) / size.x, centre.y / size.y});
        const auto screen = Maze()->GetNode()->Get<Engine::RectTransform>();
        const float pixelsPerUnit = (Client().Ui().ScreenPointOf(*screen, {1, 0}).x -
                                     Client().Ui().ScreenPointOf(*screen, {0, 0}).x) /
                                    screen->Size().x;
        Client().PointerDown(point);
        RunFor(50);
        const glm::vec2 release = point + glm::vec2(slip * pixelsPerUnit, 0);
        if (slip > 0) {
            Client().PointerMove(release);
            RunFor(50);
        }
        Client().PointerUp(release);
        RunFor(300);
    }

    void TapNode(Engine::Node& node) {
        const glm::vec2 point = Client().Ui().ScreenPointOf(*node.Get<Engine::RectTransform>());
        Client().PointerDown(point);
        RunFor(50);
        Client().PointerUp(point);
        RunFor(300);
    }

    void WaitForToken(const Vector3Int& cell) {
        ASSERT_TRUE(RunUntil([cell] {
            return Maze()->Board().TokenPosition() == Maze()->Board().CellCentre(cell);
        })) << MazeUtil::CellText(cell);
        // The slot panels refuse a new slot for a second after a view closes.
        RunFor(1200);
    }

    // Closes the reward popup on top and waits for the maze.
    void DismissReward() {
        ASSERT_TRUE(Settled("s_popupReward")) << Top();
        RunFor(800);
        ASSERT_TRUE(RunUntil([this] {
            if (Top() != "s_popupReward") return true;
            if (!Screens().ActiveShield()) Back();
            return false;
        })) << Top();
        RunFor(800);
    }
};

TEST_F(MazeFlow, AShrineTheMerchantAndACampsiteAreUsedRowByRow) {
    OpenMaze();
    MazeInfor& panel = Maze()->SlotPanel();
    HexPathfinder& board = Maze()->Board();
    Expect("txtStageTitle", MenuTexts::TrFormat("STRING_MAZE_STAGE", 1));
    EXPECT_EQ(board.GetLastPostFinish(), MazeUtil::kStartCell);
    EXPECT_TRUE(board.IsLitTile({0, 1, 0}));
    EXPECT_TRUE(board.IsLitTile(kShrine));
    EXPECT_FALSE(board.IsLitTile(kElite)) << "only the two cells ahead are lit";

    // A slot out of reach shows what it holds but offers no fight; an enemy without a hero id
    // is not listed.
    board.PropAt(kElite)->Data()->enemies[0]->followerId.clear();
    TapCell(kElite);
    ASSERT_TRUE(panel.EnemyView().IsShown());
    EXPECT_FALSE(panel.EnemyView().FightShown());
    EXPECT_EQ(panel.EnemyView().ListedHeroes().size(), 4U);
    EXPECT_EQ(panel.EnemyView().RewardsShown(), 1U);
    Tap("btnClose");
    RunFor(1200);
    // The mini boss's house offers its fight from afar, and lists even an empty hero id.
    const Vector3Int house{0, 5, 0};
    board.PropAt(house)->Data()->enemies[0]->followerId.clear();
    TapCell(house);
    ASSERT_TRUE(panel.MiniBossView().IsShown());
    EXPECT_EQ(panel.MiniBossView().ListedHeroes().size(), 5U);
    EXPECT_TRUE(panel.MiniBossView().FightShown());
    Tap("btnClose");
    RunFor(1200);

    // The healing shrine: used, the token steps onto it and the slot is done.
    TapCell(kShrine);
    ASSERT_TRUE(panel.HealingView().IsShown());
    ASSERT_TRUE(panel.HealingView().ChoiceShown());
    EXPECT_TRUE(panel.HealingView().GoShown()) << "the way there stays beside the choice";
    Tap("btnUse");
    WaitForToken(kShrine);
    EXPECT_EQ(SlotAt(kShrine).status, SlotStatus::Completed);
    EXPECT_TRUE(Visited(kShrine));
    EXPECT_TRUE(board.IsLitTile(kMerchant));

    // The merchant sells nothing before the player has gone to it.
    TapCell(kMerchant);
    ASSERT_TRUE(panel.MerchantView().IsShown());
    EXPECT_TRUE(panel.MerchantView().GoShown());
    EXPECT_FALSE(panel.MerchantView().IsCanBuy());
    Tap("btnGo");
    ASSERT_TRUE(RunUntil([] { return Visited(kMerchant); }));
    RunFor(2500);
    EXPECT_EQ(board.GetLastPostFinish(), kShrine) << "the token waits until the merchant is left";
    TapCell(kMerchant);
    ASSERT_TRUE(panel.MerchantView().IsShown());
    EXPECT_TRUE(panel.MerchantView().AbandonShown());
    ASSERT_TRUE(panel.MerchantView().IsCanBuy());
    MerchantItemview* good = panel.MerchantView().Cell(0);
    ASSERT_NE(good, nullptr);
    ASSERT_FALSE(good->SoldOutShown());
    EXPECT_TRUE(good->TagShown()) << "a fifth off";
    const float gold = Held("CUR1");
    const float blessings = Held("CUR_MAZE_BLESSING");
    TapNode(*good->GetNode()->FindDeep("btnBuy"));
    DismissReward();
    EXPECT_FLOAT_EQ(Held("CUR1"), gold - 20000) << "the server's new amount";
    EXPECT_FLOAT_EQ(Held("CUR_MAZE_BLESSING"), blessings + 2);
    EXPECT_TRUE(good->SoldOutShown());
    Tap("btnAbandon");
    WaitForToken(kMerchant);

    // A campsite: confirming without a choice is refused, then one hero joins the run.
    const std::size_t heroes = MazeRun::Get()->heroes.size();
    TapCell(kCampsite);
    ASSERT_TRUE(panel.CampsiteView().IsShown());
    panel.CampsiteView().OnConfirmClick();
    RunFor(200);
    EXPECT_EQ(ToastMessageController::Instance().Text(),
              MenuTexts::Tr("STRING_MAZE_CHOOSE_A_HERO"));
    EXPECT_EQ(MazeRun::Get()->heroes.size(), heroes);
    MazeHeroItem* second = panel.CampsiteView().Item(1);
    ASSERT_NE(second, nullptr);
    const std::string joined = second->Data()->id;
    TapNode(*second->Card().GetNode());
    ASSERT_EQ(panel.CampsiteView().Selected(), second);
    Tap("objBtnGo");
    DismissReward();
    WaitForToken(kCampsite);
    ASSERT_EQ(MazeRun::Get()->heroes.size(), heroes + 1);
    EXPECT_EQ(MazeRun::Get()->heroes.back()->id, joined);
}

TEST_F(MazeFlow, TapsTheBoardRefusesChangeNothing) {
    OpenMaze();
    MazeInfor& panel = Maze()->SlotPanel();
    // A finger that slides more than ten units between press and release was moving the board.
    TapCell(kShrine, 13);
    EXPECT_FALSE(panel.IsHavePopup());
    TapCell(kShrine, 8);
    EXPECT_TRUE(panel.IsHavePopup()) << "a small slip still chooses the cell";
    Back();
    RunFor(1200);
    ASSERT_FALSE(panel.IsHavePopup());
    // Guards four rows up stand in the dark.
    TapCell(kFarGuards);
    EXPECT_FALSE(panel.IsHavePopup());
    EXPECT_EQ(ToastMessageController::Instance().Text(), MenuTexts::Tr("STRING_TOO_DARK"));
    // The gate is sealed while the boss stands, and nothing is sent; it is seen with the board
    // raised to its top.
    Maze()->Board().Camera().SetHeight(AcamazeCamera::kMaxHeight);
    RunFor(100);
    TapCell(MazeUtil::kGateCell);
    ASSERT_TRUE(panel.GateView().IsShown());
    EXPECT_FALSE(panel.GateView().EnterShown());
    EXPECT_EQ(panel.GateView().Content(), MenuTexts::Tr("STRING_PORT_NOT_UNLOCK"));
    Back();
    RunFor(200);
    EXPECT_FALSE(panel.IsHavePopup()) << "the back key closes the open view only";
    EXPECT_EQ(Top(), AcamazeScene::kScene);
    EXPECT_EQ(MazeRun::Get()->moveHistory.size(), 1U);

    // Without a blessing the blessing panel only says so.
    Tap("btnBlessing");
    ASSERT_TRUE(Maze()->BlessingPanel().IsShown());
    // The list is as tall as the team's rows of four, never taller than its panel's room.
    const std::size_t rows = (MazeRun::Get()->heroes.size() + 3) / 4;
    const float expected = std::min(700.0F, float(rows) * 225 + float(rows - 1) * 10 + 40);
    EXPECT_FLOAT_EQ(Maze()->BlessingPanel().WellHeight(), expected);
    GameData::TrySave()->inventory->items.Set("CUR_MAZE_BLESSING", 0);
    const float hp = MazeRun::Get()->heroes[0]->currentHp;
    Tap("btn_confirm");
    // The toast names what is lacking.
    EXPECT_EQ(ToastMessageController::Instance().Text(), "Not enough Maze Blessing.");
    EXPECT_TRUE(Maze()->BlessingPanel().IsShown());
    EXPECT_FLOAT_EQ(MazeRun::Get()->heroes[0]->currentHp, hp);
    Back();
    EXPECT_FALSE(Maze()->BlessingPanel().IsShown());
    Back();
    ASSERT_TRUE(RunUntil([] { return Top() != AcamazeScene::kScene; }));
}

TEST_F(MazeFlow, ACellWithNothingAboveItAnnouncesNothingFurtherUp) {
    OpenMaze();
    HexPathfinder& board = Maze()->Board();
    // The floor loses its second row, so the shrine leads nowhere.
    MazeRun::Get()->stages[static_cast<std::size_t>(board.curRentStage)]->rows[2]->slots.clear();
    board.InitMap(MazeRun::Data(), board.curRentStage, {});
    ASSERT_FALSE(board.PropAt(kCampsite)->IconShown()) << "three rows up it is hidden";
    board.MoveWithoutCondition(kShrine);
    EXPECT_TRUE(board.GetTopNeighbors(kShrine).empty());
    EXPECT_TRUE(board.PropAt(kCampsite)->IsShown());
    EXPECT_FALSE(board.PropAt(kCampsite)->IconShown());
}

TEST_F(MazeFlow, ABlessingIsToldOnlyOnceTheServerGrantsIt) {
    OpenMaze();
    const std::string used = MenuTexts::Tr("STRING_USE_BLESSING_ITEM");
    GameData::TrySave()->inventory->items.Set("CUR_MAZE_BLESSING", 2);
    Answer("/api/v{version}/marketplace/game/maze/blessing/action", 200,
           R"({"heroes":[],"remainItems":{"CUR_MAZE_BLESSING":1}})");
    Tap("btnBlessing");
    ASSERT_TRUE(Maze()->BlessingPanel().IsShown());
    Tap("btn_confirm");
    ASSERT_TRUE(RunUntil([&used] { return ToastMessageController::Instance().Text() == used; }));
    EXPECT_FLOAT_EQ(Held("CUR_MAZE_BLESSING"), 1);
    RunFor(3000);

    // A refused blessing is told by the error box, never as used.
    Answer("/api/v{version}/marketplace/game/maze/blessing/action", 400,
           R"({"errorMessage":"NOT_ENOUGH_RESOURCE","errorCode":1001})");
    Tap("btnBlessing");
    ASSERT_TRUE(Maze()->BlessingPanel().IsShown());
    Tap("btn_confirm");
    ASSERT_TRUE(RunUntil([] { return OverlayMessageBox::Instance().IsShowingBox(); }));
    EXPECT_FALSE(ToastMessageController::Instance().IsShowing());
    EXPECT_FLOAT_EQ(Held("CUR_MAZE_BLESSING"), 1);
}

TEST_F(MazeFlow, AWonFightOffersItsRelicsWhenTheMazeIsBackOnTop) {
    OpenMaze();
    int bossQuests = 0;
    const auto counted = ServerManager::Instance().OnQuestActivity.Connect(
        [&bossQuests](const std::string& type, int) {
            if (type.rfind("DefeatMazeBoss", 0) == 0) ++bossQuests;
        });
    MazeInfor& panel = Maze()->SlotPanel();
    TapCell({0, 1, 0});
    ASSERT_TRUE(panel.EnemyView().IsShown());
    ASSERT_TRUE(panel.EnemyView().FightShown());
    // The guards' panel shows the gold the fight pays.
    const std::vector<Item> shownReward = SlotAt({0, 1, 0}).rewards;
    ASSERT_EQ(shownReward.size(), 1U);
    ASSERT_EQ(shownReward[0].itemId, "CUR1");
    ASSERT_GT(shownReward[0].number, 0);
    const float goldBefore = Held("CUR1");
    Tap("btnFight");
    ASSERT_TRUE(RunUntil([] { return LobbyReady(); })) << Top();
    EXPECT_TRUE(Visited({0, 1, 0})) << "the fight commits the cell";
    Tap("btnBattle");
    ASSERT_TRUE(RunUntil([] { return Top() == SceneBossBattle::kScene; })) << Top();
    ASSERT_TRUE(RunUntil([] { return Top() == "s_resultBattleBoss"; }, 240'000)) << Top();
    RunFor(1500);
    EXPECT_EQ(Held("CUR1"), goldBefore + shownReward[0].number)
        << "the won fight pays the reward its panel showed";
    EXPECT_EQ(bossQuests, 0) << "a path this short has not reached the floor's boss";
    Tap("btnClose");
    ASSERT_TRUE(Settled(PopupChooseRelic::kScene)) << Top();
    EXPECT_EQ(SlotAt({0, 1, 0}).status, SlotStatus::DefeatEnemy);
    RunFor(800);
    Tap("card0/mainCanvasGroup/mainButton");
    RunFor(800);
    Tap("card0/mainCanvasGroup/chooseButton");
    ASSERT_TRUE(RunUntil([] { return Top() == AcamazeScene::kScene; })) << Top();
    ASSERT_TRUE(RunUntil(
        [] { return Maze()->Board().TokenPosition() == Maze()->Board().CellCentre({0, 1, 0}); }));
    ASSERT_EQ(MazeRun::Get()->relics.size(), 1U);
    EXPECT_EQ(MazeRun::Get()->relics[0].itemId, SlotAt({0, 1, 0}).relics[0].itemId);
    EXPECT_EQ(SlotAt({0, 1, 0}).status, SlotStatus::Completed);
    EXPECT_LT(MazeRun::Get()->heroes[0]->currentHp, 1) << "the heroes carry their wounds";
}

// The relics offered after a won fight on a phone, a taller phone and a tablet: the chosen card,
// raised and grown with its glow, stands wholly on the screen on either side of the row.
class RelicChoiceScreens : public MazeFlow, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(RelicChoiceScreens, TheChosenSideCardStaysWhollyOnTheScreen) {
    const glm::ivec2 pixels = GetParam();
    UseScreen(pixels);
    OpenMaze();
    TapCell({0, 1, 0});
    Tap("btnFight");
    ASSERT_TRUE(RunUntil([] { return LobbyReady(); })) << Top();
    Tap("btnBattle");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_resultBattleBoss"; }, 240'000)) << Top();
    RunFor(1500);
    Tap("btnClose");
    ASSERT_TRUE(Settled(PopupChooseRelic::kScene)) << Top();
    RunFor(800);
    const auto& popup = *Screen<PopupChooseRelic>(PopupChooseRelic::kScene);
    const Engine::Rect screen = DrawnRect(*popup.GetNode());
    // The right card first, then a switch to the left one.
    for (const int card : {2, 0}) {
        const std::string name = "card" + std::to_string(card);
        Tap(name + "/mainCanvasGroup/mainButton");
        RunFor(800);
        ASSERT_EQ(popup.CurrentSelecting(), card);
        ASSERT_EQ(popup.CurrentState(), PopupChooseRelic::State::WaitChoose);
        const Engine::Node& raised = *popup.GetNode()->FindDeep(name);
        for (const char* part : {"mainCanvasGroup", "glowGroup", "chooseButton"}) {
            const Engine::Rect drawn = DrawnRect(*raised.FindDeep(part));
            EXPECT_TRUE(Inside(screen, drawn))
                << name << "/" << part << " runs from " << drawn.x << " to " << drawn.Right()
                << " on a screen " << screen.width << " wide at " << pixels.x << "x" << pixels.y;
        }
    }
    Tap("card0/mainCanvasGroup/chooseButton");
    ASSERT_TRUE(RunUntil([] { return Top() == AcamazeScene::kScene; })) << Top();
    ASSERT_EQ(MazeRun::Get()->relics.size(), 1U);
    EXPECT_EQ(MazeRun::Get()->relics[0].itemId, SlotAt({0, 1, 0}).relics[0].itemId);
}

INSTANTIATE_TEST_SUITE_P(Screens, RelicChoiceScreens,
                         ::testing::Values(glm::ivec2{540, 960}, glm::ivec2{540, 1200},
                                           glm::ivec2{768, 1024}));

// A won fight on the first floor counts for its boss quest once the path is long enough to have
// reached the boss (a short path counts nothing: the fight above).
TEST_F(MazeFlow, AWonFightPastTheFirstFloorsNinthMoveCountsItsBossQuest) {
    OpenMaze();
    std::vector<std::string> quests;
    const auto counted =
        ServerManager::Instance().OnQuestActivity.Connect([&quests](const std::string& type, int) {
            if (type.rfind("DefeatMazeBoss", 0) == 0) quests.push_back(type);
        });
    ASSERT_EQ(MazeRun::Get()->stages.size(), 1U) << "the first floor";
    TapCell({0, 1, 0});
    Tap("btnFight");
    ASSERT_TRUE(RunUntil([] { return LobbyReady(); })) << Top();
    MazeRun::Get()->moveHistory.resize(kPathPastTheBoss, Vector3Int{0, 1, 0});
    Tap("btnBattle");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_resultBattleBoss"; }, 240'000)) << Top();
    RunFor(500);
    EXPECT_EQ(quests, std::vector<std::string>{"DefeatMazeBoss1stFloor"});
}

TEST_F(MazeFlow, AfterALostFightTheCommittedCellWaitsForTheNextTry) {
    OpenMaze();
    // The run as a lost fight leaves it: the guards' cell committed, their slot not done.
    const Vector3Int guards{0, 1, 0};
    MazeRun::Get()->moveHistory.push_back(guards);
    Maze()->InitAcanmazeScene();
    HexPathfinder& board = Maze()->Board();
    EXPECT_EQ(board.GetLastPostFinish(), MazeUtil::kStartCell) << "the token stays a row below";
    EXPECT_TRUE(board.PropAt(guards)->IsShown());
    EXPECT_FALSE(board.PropAt(kShrine)->IsShown()) << "its row-mate is gone";
    RunFor(1200);
    TapCell(guards);
    ASSERT_TRUE(Maze()->SlotPanel().EnemyView().IsShown());
    EXPECT_TRUE(Maze()->SlotPanel().EnemyView().FightShown()) << "the fight can be tried again";
}

TEST_F(MazeFlow, DraggingTheBoardDownShowsTheRowsAboveUpToTheGate) {
    OpenMaze();
    AcamazeCamera& camera = Maze()->Board().Camera();
    const auto rect = Maze()->Board().GetNode()->Get<Engine::RectTransform>();
    // The finger pulls the board down from its top towards its foot.
    const glm::vec2 from = Client().Ui().ScreenPointOf(*rect, {0.5f, 0.8f});
    const glm::vec2 to = Client().Ui().ScreenPointOf(*rect, {0.5f, 0.2f});
    Client().PointerDown(from);
    RunFor(20);
    for (int i = 1; i <= 12; ++i) {
        Client().PointerMove(from + (to - from) * (static_cast<float>(i) / 12));
        RunFor(17);
    }
    Client().PointerUp(to);
    RunFor(2000);
    EXPECT_GT(camera.Height(), 1) << "the camera rose";
    EXPECT_LE(camera.Height(), AcamazeCamera::kMaxHeight) << "and stopped at the gate row";
    EXPECT_FALSE(Maze()->SlotPanel().IsHavePopup()) << "a drag is no tap";
}

TEST_F(MazeFlow, TheBoardIsFittedToTheScreensAspect) {
    OpenMaze();
    AcamazeCamera& camera = Maze()->Board().Camera();
    const auto& map = *Maze()->Board().GetNode()->Require("map");
    EXPECT_FLOAT_EQ(camera.CameraSize(), 4.5f) << "the game's own 1080 x 1920";
    EXPECT_FLOAT_EQ(map.LocalScale().x, 1);
    camera.FitScreen(1080.0f / 2400);
    EXPECT_FLOAT_EQ(camera.CameraSize(), 4.8f);
    EXPECT_FLOAT_EQ(map.LocalScale().x, 4.5f / 4.8f) << "a taller screen sees the board smaller";
    camera.FitScreen(0.5f);
    EXPECT_FLOAT_EQ(camera.CameraSize(), 4.7f);
}

TEST_F(MazeFlow, ARewardOfAShrineLeavesItDoneAndTheTokenOnIt) {
    OpenMaze();
    // Only a gate holds a floor's final reward: a shrine that also gives something stays a
    // finished step of the walk.
    Answer("/api/v{version}/marketplace/game/maze/action", 200,
           R"({"rewards":{"CUR1":500},"heroes":[],"stages":[],"moveHistory":[]})");
    TapCell(kShrine);
    ASSERT_TRUE(Maze()->SlotPanel().HealingView().IsShown());
    Tap("btnUse");
    DismissReward();
    WaitForToken(kShrine);
    EXPECT_EQ(SlotAt(kShrine).status, SlotStatus::Completed);
    EXPECT_EQ(Maze()->Board().GetLastPostFinish(), kShrine);
    EXPECT_TRUE(Maze()->Board().IsLitTile(kMerchant)) << "the next row is open";
}

TEST_F(MazeFlow, AGuardedCampsiteTheServerRefusesAfterTheFightStaysAsItWas) {
    OpenMaze();
    // The elite guards' cell as a guarded campsite whose fight was just won.
    const Engine::Ref<MazeSlotData> slot = Maze()->Board().PropAt(kElite)->Data();
    slot->mazeType = MazeType::GuardianCampsite;
    const SlotStatus before = slot->status;
    Answer("/api/v{version}/marketplace/game/maze/action", 400,
           R"({"errorMessage":"STRING_INVALID_REQUEST","errorCode":1001})");
    auto done = Maze()->SlotPanel().IsDefeatEnemy(slot);
    ASSERT_TRUE(RunUntil([] { return OverlayMessageBox::Instance().IsShowingBox(); }))
        << "the refusal is told";
    Tap("confirmButton");
    ASSERT_TRUE(RunUntil([&done] { return done.IsDone(); }));
    RunFor(1500);
    EXPECT_EQ(slot->status, before) << "the slot is not done";
    EXPECT_FALSE(Visited(kElite)) << "the token did not move onto it";
}

// A won guarded campsite rewards one of each kind of hero it offered: two recruits of one kind
// make one cell, drawn at the stars the player got (the better of the two), never fewer.
TEST_F(MazeFlow, ACampsitesRewardShowsEachKindOfHeroOnceAtItsStars) {
    OpenMaze();
    const Engine::Ref<MazeSlotData> slot = Maze()->Board().PropAt(kCampsite)->Data();
    auto hero = Engine::MakeRef<MazeHero>(*MazeRun::Get()->heroes.front());
    const auto rarity = GameData::Config().FollowerCharacterRef.At(hero->followerId)->rarity;
    hero->star = WidgetTexts::MinimumStar(rarity) + 2;  // above what its rarity starts at
    auto twin = Engine::MakeRef<MazeHero>(*hero);
    twin->star = WidgetTexts::MinimumStar(rarity) + 1;
    slot->campSiteHeroes = std::vector<Engine::Ref<MazeHero>>{hero, twin};
    ArcaneMazeRuntimeData::Instance().AddActionAtHome(
        ArcaneMazeRuntimeData::ActionData::CreateRewardAction(slot));
    auto replay = Maze()->CheckActions();
    ASSERT_TRUE(Settled(PopupReward::kScene)) << Screens().Top()->SceneName();
    RunFor(500);
    std::vector<std::shared_ptr<AllItemView>> cells;
    for (const auto& shown : Screens()
                                 .Find(std::string(PopupReward::kScene))
                                 ->GetNode()
                                 ->GetAllInChildren<AllItemView>())
        if (shown->ItemId() == hero->followerId && shown->GetNode()->ActiveInHierarchy())
            cells.push_back(shown);
    ASSERT_EQ(cells.size(), 1U);
    EXPECT_FLOAT_EQ(cells[0]->Number(), static_cast<float>(hero->star));
}

TEST_F(MazeFlow, TheFloorsRewardComesBeforeItsGateOpensTheNextFloor) {
    OpenMaze();
    MazeInfor& panel = Maze()->SlotPanel();
    HexPathfinder& board = Maze()->Board();
    // The floor's boss is beaten, on the server and on the board.
    for (Sandbox::Account* account : Server().GetState().Accounts()) {
        boost::json::object& run = account->Feature("maze");
        if (!run.contains("stages")) continue;
        boost::json::array& rows = run["stages"].as_array().back().as_object()["rows"].as_array();
        rows[MazeUtil::kBossRow].as_object()["slots"].as_array()[1].as_object()["status"] =
            static_cast<int>(SlotStatus::Completed);
    }
    board.PropAt(MazeUtil::kBossCell)->Data()->status = SlotStatus::Completed;
    board.UpdateGate();
    EXPECT_EQ(board.Gate().ShownState(), GateProps::ReadyCollect);
    board.Camera().SetHeight(AcamazeCamera::kMaxHeight);
    RunFor(100);

    // The first tap on the gate takes the floor's reward for both gates.
    const float gems = Held("CUR2");
    TapCell(MazeUtil::kGateCell);
    DismissReward();
    EXPECT_GT(Held("CUR2"), gems);
    ASSERT_TRUE(MazeUtil::CheckClaimLastRow(*MazeRun::Get()->stages.back()));
    EXPECT_EQ(board.Gate().ShownState(), GateProps::Open);
    EXPECT_EQ(MazeRun::Get()->stages.size(), 1U);

    // The next one offers the portal; entering it builds the second floor.
    RunFor(1200);
    TapCell(MazeUtil::kGateCell);
    ASSERT_TRUE(panel.GateView().IsShown());
    ASSERT_TRUE(panel.GateView().EnterShown());
    Tap("buttonNext");
    ASSERT_TRUE(RunUntil([] { return MazeRun::Get()->stages.size() == 2; }));
    RunFor(500);
    Expect("txtStageTitle", MenuTexts::TrFormat("STRING_MAZE_STAGE", 2));
    EXPECT_EQ(board.curRentStage, 1);
    EXPECT_FLOAT_EQ(board.Camera().Height(), 0) << "the camera is back at the floor's foot";
    EXPECT_EQ(board.GetLastPostFinish(), MazeUtil::kStartCell);
    EXPECT_EQ(board.Gate().ShownState(), GateProps::NotFinish);
}

// The relic bag is as tall as the relics it holds, keeps room for its notice when it holds none,
// and stops short of the screen's edges when they are many, the rest scrolling.
TEST_F(MazeFlow, TheRelicBagIsAsTallAsItsRelicsUpToTheScreen) {
    ReachHome();
    const auto open = [this](std::vector<std::string> relics, bool bag) {
        Screens().Close(RelicInfoScene::kScene);
        RunFor(500);
        auto data = std::make_shared<RelicInfoScene::ViewData>();
        data->bagView = bag;
        data->relicIds = std::move(relics);
        (void)Screens().AsyncView(std::string(RelicInfoScene::kScene), false, data);
        EXPECT_TRUE(Settled(RelicInfoScene::kScene)) << Top();
        RunFor(300);
        return Screen<RelicInfoScene>(RelicInfoScene::kScene)->WindowHeight();
    };
    const auto rows = [](int n) {
        return n * RelicInfoScene::kRelicHeight + (n - 1) * RelicInfoScene::kRelicGap;
    };
    const float bagChrome = RelicInfoScene::kFrameTop - RelicInfoScene::kBagListTop +
                            RelicInfoScene::kListFoot + RelicInfoScene::kFrameFoot;
    EXPECT_FLOAT_EQ(open({"RELIC_COGWORK", "RELIC_LIONHEART", "RELIC_IRONBARK"}, true),
                    bagChrome + rows(3));
    EXPECT_FLOAT_EQ(open({"RELIC_COGWORK"}, true), bagChrome + rows(2))
        << "one relic keeps the room of two";
    const float infoChrome = RelicInfoScene::kFrameTop - RelicInfoScene::kListTop +
                             RelicInfoScene::kListFoot + RelicInfoScene::kFrameFoot;
    EXPECT_FLOAT_EQ(open({}, false), infoChrome + rows(2)) << "the empty notice keeps its room";
    const float many = open(std::vector<std::string>(12, "RELIC_LIONHEART"), true);
    const float screen = Screen<RelicInfoScene>(RelicInfoScene::kScene)
                             ->GetNode()
                             ->Get<Engine::RectTransform>()
                             ->Size()
                             .y;
    ASSERT_GT(bagChrome + rows(12), screen - 2 * RelicInfoScene::kScreenMargin);
    EXPECT_FLOAT_EQ(many, screen - 2 * RelicInfoScene::kScreenMargin)
        << "twelve relics stop short of the screen's edges";
}

// The healing shrine used by taps: its card closes, the token steps onto it, and the Heroes panel
// draws the team as the server healed it. A shrine tells its use by the team it heals: no reward,
// no message.
TEST_F(MazeFlow, AUsedHealingShrineIsSeenInTheHeroesItHealed) {
    UseSave("veteran");
    Start();
    // The run's team after hard fights: its first hero fallen, the others at 40 %.
    const auto wounded = [](std::size_t index) { return index == 0 ? 0.0 : 0.4; };
    const auto wound = [this, &wounded] {
        bool done = false;
        for (Sandbox::Account* account : Server().GetState().Accounts()) {
            boost::json::object& run = account->Feature("maze");
            if (!run.contains("heroes")) continue;
            boost::json::array& heroes = run["heroes"].as_array();
            for (std::size_t i = 0; i < heroes.size(); ++i)
                heroes[i].as_object()["currentHp"] = wounded(i);
            done = !heroes.empty();
        }
        return done;
    };
    ASSERT_TRUE(RunUntil(wound)) << "the run starts when the game loads it";
    Restart();
    EnterMaze();
    std::map<std::string, float> before;
    for (std::size_t i = 0; i < MazeRun::Get()->heroes.size(); ++i)
        before[MazeRun::Get()->heroes[i]->id] = static_cast<float>(wounded(i));
    ASSERT_GE(before.size(), 2U);

    TapCell(kShrine);
    ASSERT_TRUE(Maze()->SlotPanel().HealingView().IsShown());
    Tap("btnUse");
    EXPECT_FALSE(Maze()->SlotPanel().HealingView().IsShown()) << "the card closes";
    WaitForToken(kShrine);
    EXPECT_EQ(SlotAt(kShrine).status, SlotStatus::Completed);
    EXPECT_EQ(Top(), AcamazeScene::kScene) << "a shrine that gives nothing opens no reward";

    // The spring heals half of every living hero's health and calls back none of the fallen.
    Tap("btnHeroes");
    ASSERT_TRUE(Maze()->HeroesPanel().IsShown());
    std::map<std::string, float> drawn;
    for (int r = 0; r < Maze()->HeroesPanel().GetNumberOfCells(); ++r) {
        const MazeHeroCellView* row = Maze()->HeroesPanel().Row(static_cast<std::size_t>(r));
        ASSERT_NE(row, nullptr);
        for (std::size_t i = 0; i < 4; ++i) {
            const MazeHeroItem& item = row->Item(i);
            if (!item.GetNode()->ActiveInHierarchy()) continue;
            const auto bar = item.Card().GetNode()->FindDeep("hpFillImage");
            ASSERT_TRUE(bar && bar->ActiveInHierarchy()) << item.Data()->id;
            drawn[item.Data()->id] = bar->Get<Engine::UiImage>()->FillAmount();
        }
    }
    ASSERT_EQ(drawn.size(), before.size());
    for (const auto& [id, hp] : before) {
        SCOPED_TRACE(id);
        EXPECT_FLOAT_EQ(drawn[id], hp == 0 ? 0.0f : hp + 0.5f);
    }
}

// A shrine's use or abandon the server refuses is told by the error box, and the shrine stays
// as it was, the token before it: the player may choose again.
TEST_F(MazeFlow, AShrineChoiceTheServerRefusesLeavesTheShrineToChooseAgain) {
    OpenMaze();
    for (const std::string_view choice : {"btnUse", "btnAbandon"}) {
        SCOPED_TRACE(choice);
        Answer("/api/v{version}/marketplace/game/maze/action", 400,
               R"({"errorMessage":"STRING_INVALID_REQUEST","errorCode":1001})");
        TapCell(kShrine);
        ASSERT_TRUE(Maze()->SlotPanel().HealingView().IsShown());
        Tap(choice);
        ASSERT_TRUE(RunUntil([] { return OverlayMessageBox::Instance().IsShowingBox(); }))
            << "the refusal is told";
        RunFor(2000);
        EXPECT_EQ(SlotAt(kShrine).status, SlotStatus::Ready);
        EXPECT_FALSE(Visited(kShrine));
        EXPECT_EQ(Maze()->Board().GetLastPostFinish(), MazeUtil::kStartCell);
        EXPECT_EQ(Maze()->Board().TokenPosition(),
                  Maze()->Board().CellCentre(MazeUtil::kStartCell));
        Tap("confirmButton");
        // The box's resynchronisation closes the screens; the maze opens again as it was.
        ASSERT_TRUE(RunUntil([] { return !OverlayMessageBox::Instance().IsShowingBox(); }));
        RunFor(2000);
        if (!Maze() || Top() != AcamazeScene::kScene) {
            while (Top() != "s_idle_menu" && !Top().empty()) {
                Back();
                RunFor(500);
            }
            EnterMaze();
        }
        EXPECT_EQ(SlotAt(kShrine).status, SlotStatus::Ready);
        EXPECT_FALSE(Visited(kShrine));
    }
}

// Every maze screen that lists heroes with their carried health draws the health and skill bars
// in a band of the card of their own: over no portrait, level plate, stars or faction mark.
TEST_F(MazeFlow, TheHeroCardsHealthBarsStandClearOfWhatTheCardShows) {
    OpenMaze();
    MazeInfor& panel = Maze()->SlotPanel();
    const auto expectClear = [this](std::string_view where, int atLeast) {
        SCOPED_TRACE(where);
        Client().Ui().UpdateLayout();
        int cards = 0;
        EXPECT_EQ(BarCrossings(*Screens().Top()->GetNode(), cards), std::vector<std::string>{});
        EXPECT_GE(cards, atLeast);
    };
    Tap("btnBlessing");
    ASSERT_TRUE(Maze()->BlessingPanel().IsShown());
    RunFor(1000);
    expectClear("blessing", 4);
    Tap("btn_close");
    RunFor(800);
    Tap("btnHeroes");
    ASSERT_TRUE(Maze()->HeroesPanel().IsShown());
    RunFor(1000);
    expectClear("heroes", 4);
    Tap("_btnClose");
    RunFor(1200);
    TapCell({0, 1, 0});
    ASSERT_TRUE(panel.EnemyView().IsShown());
    expectClear("guards", 2);
    Tap("btnClose");
    RunFor(1200);
    // The campsite shows what it holds once the token is a row nearer.
    TapCell(kShrine);
    Tap("btnUse");
    WaitForToken(kShrine);
    TapCell(kCampsite);
    ASSERT_TRUE(panel.CampsiteView().IsShown());
    expectClear("campsite", 2);
    Tap("btnClose");
    RunFor(1200);
    TapCell({2, 2, 0});
    ASSERT_TRUE(panel.EnemyView().FightShown());
    Tap("btnFight");
    ASSERT_TRUE(RunUntil([] { return LobbyReady(); })) << Top();
    RunFor(1000);
    expectClear("team pick", 4);
}

}  // namespace
}  // namespace Velkar::Testing
