// A new player is led through the first fights by the intro tutorial: each step raises one
// control above the dark overlay, and the player taps exactly that control, as a finger would.
// The progress is saved on the server and the heroes the steps give arrive in the roster; the
// player quits and starts again and finds everything as it was.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "app/game.h"
#include "battle/core/core_manager.h"
#include "battle/logic/character.h"
#include "battle_view/hud/scene_boss_battle.h"
#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "battle_view/result/popup_result_battle_boss.h"
#include "boot/intro/cinematic_intro.h"
#include "core/local/local_save_support.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "records/battle/team_records.h"
#include "records/campaign/campaign_save.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "records/social/social_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "services/power/combat_power.h"
#include "services/tutorial/tutorial_manager.h"
#include "summons/reveal/gacha_cinematic.h"
#include "tests/journeys/kept_save.h"
#include "tests/journeys/sandbox_process.h"
#include "tests/support/analytics_log.h"
#include "tests/support/game_fixture.h"

namespace Velkar::Testing {
namespace {

constexpr double kStepWaitMs = 60'000;
constexpr double kFightWaitMs = 240'000;

class IntroTutorialJourney : public GameFixture {
protected:
    static TutorialManager* Tutorial() { return TutorialManager::Instance(); }
    static int ShownStep() {
        const TutorialManager* tutorial = Tutorial();
        const auto* step = tutorial ? tutorial->ShownStep() : nullptr;
        return step ? step->PartId : 0;
    }
    static std::string Top() {
        const auto* screens = SceneManager::TryInstance();
        const Controller* top = screens ? screens->Top() : nullptr;
        return top ? top->SceneName() : std::string();
    }
    // What the player sees, for the failure messages.
    static std::string Screens() {
        const auto* screens = SceneManager::TryInstance();
        if (!screens) return "no screens";
        std::string all = "view " + screens->CurrentSceneView() + ", stack";
        for (const auto& shown : screens->Stack()) all += " " + shown->SceneName();
        return all;
    }
    static int ClearedStage() {
        const User* save = GameData::TrySave();
        return save && save->lb ? save->lb->currentAreaStage : 0;
    }
    static int SavedIntro() {
        const User* save = GameData::TrySave();
        return save && save->tutorial ? save->tutorial->features.Get("intro", 0) : 0;
    }
    static bool Owns(std::string_view heroId) {
        const User* save = GameData::TrySave();
        if (!save || !save->inventory) return false;
        for (const auto& [genId, card] : save->inventory->characterCards) {
            if (card && card->characterId == heroId) return true;
        }
        return false;
    }
    // The step is on the screen, its control raised and placed, and the overlay waits.
    bool StepReady(int step) {
        TutorialManager* tutorial = Tutorial();
        if (!tutorial || ShownStep() != step || !tutorial->RaisedControl() || !tutorial->IsActive())
            return false;
        return Touchable(*tutorial->RaisedControl());
    }
    // A tap on the node would reach it: nothing covers it, and no request holds the touch
    // blocker, which swallows every touch while it waits for an answer.
    bool Touchable(Engine::Node& node) {
        return Client().Ui().IsReachable(node) && !Client().Ui().InputLocked();
    }
    // Presses the middle of a node and lets go, as a tap.
    void TapNode(Engine::Node& node) {
        Engine::UiSystem& ui = Client().Ui();
        ui.UpdateLayout();
        ASSERT_TRUE(Touchable(node)) << node.Path() << " cannot be touched";
        const glm::vec2 point = ui.ScreenPointOf(*node.Get<Engine::RectTransform>());
        Client().PointerDown(point);
        RunFor(20);
        Client().PointerUp(point);
        RunFor(100);
    }
    // A step that names its control in gold names it as the control reads: "Tap <gold>Battle"
    // raises a control that shows "Battle".
    static void ExpectNamedAsShown(const Engine::Node& raised) {
        const std::string text = ScreenTexts::Tr(Tutorial()->ShownMessageKey());
        constexpr std::string_view kGold = "<color=gold>";
        const size_t open = text.find(kGold);
        if (open == std::string::npos) return;
        const size_t start = open + kGold.size();
        const std::string name = text.substr(start, text.find("</color>", start) - start);
        std::string shown;
        const auto finds = [&](const Engine::Node& control) {
            return !control.Visit(false, [&](const Engine::Node& node) {
                const auto label = node.Get<Label>();
                if (!label) return true;
                shown += " \"" + label->Text() + "\"";
                return label->Text().find(name) == std::string::npos;
            });
        };
        // A plain button laid over a card reads as the card's own texts.
        bool found = finds(raised);
        if (!found && shown.empty() && raised.Parent()) found = finds(*raised.Parent());
        EXPECT_TRUE(found) << "the step says \"" << name << "\" but " << raised.Path() << " shows"
                           << shown;
    }
    // Whether the player sees the node above the overlay's dark ground.
    static bool AboveTheOverlay(const Engine::Node& node) {
        for (const Engine::Node* at = &node; at; at = at->Parent()) {
            const auto rect = at->Get<Engine::RectTransform>();
            if (rect && rect->IsLifted()) return rect->LiftOrder() > TutorialManager::kSortOrder;
        }
        return false;
    }
    // A touch area laid over a card (a roster or lobby card's "button", the reveal's support
    // button) shows the card it stands for in full light.
    static void ExpectItsCardLit(const Engine::Node& raised) {
        if ((raised.Name() != "button" && raised.Name() != "btnSupport") || !raised.Parent())
            return;
        for (const auto& part : raised.Parent()->Children()) {
            if (part.get() != &raised && part->ActiveSelf())
                EXPECT_TRUE(AboveTheOverlay(*part)) << part->Path() << " stays in the dark";
        }
    }
    // The guide's box leaves the popup window the player acts in readable.
    void ExpectTheWindowClear(const Engine::Node& raised) {
        const Engine::Node* window = raised.Parent();
        while (window && !(window->Get<Engine::Panel>() &&
                           window->Get<Engine::Panel>()->styleName == "window"))
            window = window->Parent();
        if (!window) return;
        Engine::UiSystem& ui = Client().Ui();
        const Engine::Rect frame = ui.ScreenRectOf(*window->Get<Engine::RectTransform>());
        const Engine::Rect box = ui.ScreenRectOf(
            *Tutorial()->GetNode()->FindDeep("messageBoxRect")->Get<Engine::RectTransform>());
        EXPECT_TRUE(box.y >= frame.Top() || box.Top() <= frame.y)
            << "the message covers " << window->Path();
    }
    // The intro and the first summon are told by one guide, in one place.
    static void ExpectTheGuide() {
        EXPECT_EQ(Tutorial()->ShownSpeaker(), TutorialManager::Avatar_Girl)
            << "message " << Tutorial()->ShownMessageKey();
    }
    // Waits for the step and taps the control it raised; `expected` names that control.
    void PlayStep(int step, std::string_view expected) {
        ASSERT_TRUE(RunUntil([&] { return StepReady(step); }, kStepWaitMs))
            << "step " << step << " never showed; shown " << ShownStep() << ", " << Screens();
        Engine::Node& raised = *Tutorial()->RaisedControl();
        EXPECT_NE(raised.Path().find(expected), std::string::npos)
            << "step " << step << " raised " << raised.Path();
        ExpectNamedAsShown(raised);
        ExpectItsCardLit(raised);
        ExpectTheGuide();
        TapNode(raised);
    }
    // Waits for the summon tutorial's step (its message on the overlay, its control raised and
    // within reach) and taps that control.
    void PlayFeatureStep(int step, std::string_view expected, std::string_view picture = {}) {
        const std::string message = fmt::format("NEW_TUTORIAL_GACHA_{}", step + 1);
        ASSERT_TRUE(RunUntil(
            [&] {
                TutorialManager* tutorial = Tutorial();
                return tutorial && tutorial->IsActive() && tutorial->RaisedControl() &&
                       tutorial->ShownMessageKey() == message &&
                       Touchable(*tutorial->RaisedControl());
            },
            kStepWaitMs))
            << "summon step " << step << " never showed; " << Screens();
        if (!picture.empty()) {
            RunFor(600);
            Shot(std::filesystem::path(picture));
        }
        Engine::Node& raised = *Tutorial()->RaisedControl();
        EXPECT_NE(raised.Path().find(expected), std::string::npos) << raised.Path();
        ExpectNamedAsShown(raised);
        ExpectItsCardLit(raised);
        ExpectTheWindowClear(raised);
        ExpectTheGuide();
        TapNode(raised);
    }
    // Waits for a one-off pointer (no intro step) and taps the control it raised.
    void TapPointed(std::string_view expected) {
        ASSERT_TRUE(RunUntil(
            [&] {
                TutorialManager* tutorial = Tutorial();
                return tutorial && tutorial->IsActive() && tutorial->RaisedControl() &&
                       Touchable(*tutorial->RaisedControl());
            },
            kStepWaitMs))
            << "no pointer; " << Screens();
        Engine::Node& raised = *Tutorial()->RaisedControl();
        EXPECT_NE(raised.Path().find(expected), std::string::npos) << raised.Path();
        TapNode(raised);
    }
    // Closes the result of a won fight.
    void CloseResult() {
        Tap("btnClose");
        ASSERT_TRUE(RunUntil([] { return Top() != "s_resultBattleBoss"; })) << Screens();
    }
    // A finger drags from one point to another over a fifth of a second.
    void DragBetween(glm::vec2 start, glm::vec2 end) {
        Client().PointerDown(start);
        RunFor(20);
        for (int i = 1; i <= 12; ++i) {
            Client().PointerMove(start + (end - start) * (float(i) / 12));
            RunFor(16);
        }
        Client().PointerUp(end);
        RunFor(100);
    }
    static SceneLobbyBattle3D* Lobby() {
        return dynamic_cast<SceneLobbyBattle3D*>(
            SceneManager::Instance().Find(std::string(SceneLobbyBattle3D::kScene)));
    }
    // Waits out a fight the server runs, until its result popup is up, and closes it.
    void FinishFight() {
        ASSERT_TRUE(RunUntil([] { return Top() == "s_resultBattleBoss"; }, kFightWaitMs))
            << Screens();
        const auto* result = dynamic_cast<PopupResultBattleBoss*>(
            SceneManager::Instance().Find(PopupResultBattleBoss::kScene));
        ASSERT_TRUE(result && result->IsWin()) << "the fight was lost";
        RunFor(1500);
    }
    // A new player places the two starting heroes and starts the first fight.
    void PlayIntoTheFirstFight() {
        StartNewPlayer();
        PlayStep(TutorialManager::IntroCombat, "battleButton");
        ASSERT_TRUE(RunUntil([] { return Lobby() && Lobby()->IsReady(); })) << Screens();
        PlayStep(TutorialManager::IntroSelectChar1st, "card");
        PlayStep(TutorialManager::IntroSelectChar2nd, "card");
        PlayStep(TutorialManager::ContinuesCombatStar, "btnBattle");
        ASSERT_TRUE(RunUntil([] { return Top() == SceneBossBattle::kScene; })) << Screens();
    }
    void StartNewPlayer() {
        Start();
        // A new player first sees the intro cinematic, and may skip it.
        ASSERT_TRUE(RunUntil([] { return Top() == CinematicIntroScene::kScene; }, kStepWaitMs))
            << Screens();
        RunFor(1000);
        Tap("skipButton");
        ASSERT_TRUE(RunUntil(
            [] {
                const auto* screens = SceneManager::TryInstance();
                return screens && screens->Find("s_overlay_menu") && screens->Find("s_idle_menu");
            },
            kStepWaitMs));
    }
};

TEST_F(IntroTutorialJourney, TheWholeIntroIsPlayedByTaps) {
    StartNewPlayer();
    // Part 2: the home's battle button, then the two starting heroes placed in an empty lobby.
    PlayStep(TutorialManager::IntroCombat, "battleButton");
    ASSERT_TRUE(RunUntil([] { return Lobby() && Lobby()->IsReady(); })) << Screens();
    EXPECT_EQ(Lobby()->CurrentFormation(), std::vector<std::string>(5))
        << "the first lobby starts with five empty slots";
    PlayStep(TutorialManager::IntroSelectChar1st, "card");
    PlayStep(TutorialManager::IntroSelectChar2nd, "card");
    const auto placed = Lobby()->CurrentFormation();
    EXPECT_EQ(
        std::count_if(placed.begin(), placed.end(), [](const auto& id) { return !id.empty(); }), 2);
    // Part 3: the fight for the first stage, paused when the first skill is ready.
    PlayStep(TutorialManager::ContinuesCombatStar, "btnBattle");
    ASSERT_TRUE(RunUntil([] { return Top() == SceneBossBattle::kScene; })) << Screens();
    // The lesson's fight casts no skill by itself: the first charged skill waits for the tap the
    // guide asks for, whatever the device's auto setting says.
    for (const auto& hero : CoreManager::Instance().GetListCharacterByTeamId(IdTeam::Player))
        EXPECT_FALSE(hero->IsAutoPlaySkill()) << hero->Id();
    PlayStep(TutorialManager::ContinuesCombatSKill, "btnSkill");
    EXPECT_EQ(Tutorial()->CurrentPart(), TutorialManager::BattleAgain);
    FinishFight();
    EXPECT_EQ(ClearedStage(), 1001);
    EXPECT_EQ(SavedIntro(), TutorialManager::BattleAgain) << "the progress reached the server";
    EXPECT_TRUE(Owns("LH12")) << "the revealed hero arrived with the progress";
    // The top bar's power counts her at once, as it does after the next start.
    EXPECT_EQ(GameData::TrySave()->combatPower,
              CalculatorCombatPower::CalculatorCombatPowerAllTeamInventory());
    CloseResult();

    // Part 4: the reveal of the new hero, who is placed and dragged one slot on.
    ASSERT_TRUE(RunUntil([] { return Top() == "s_gacha_cinematic"; })) << Screens();
    RunFor(1500);
    {
        // The whole reveal takes the tap that closes it; the player taps above the hero's card.
        Engine::Node& reveal = *SceneManager::Instance().Find("s_gacha_cinematic")->GetNode();
        const Engine::Rect area = Client().Ui().ScreenRectOf(
            *reveal.FindDeep("btnHeroTap")->Get<Engine::RectTransform>());
        const glm::vec2 point{area.x + area.width / 2, area.y + area.height * 0.85f};
        Client().PointerDown(point);
        RunFor(20);
        Client().PointerUp(point);
        RunFor(100);
    }
    PlayStep(TutorialManager::BattleAgainButton, "battleButton");
    ASSERT_TRUE(RunUntil([] { return Lobby() && Lobby()->IsReady(); })) << Screens();
    PlayStep(TutorialManager::BattleSelectAzoni, "card");
    ASSERT_TRUE(RunUntil([this] { return StepReady(TutorialManager::BattleChangeSlot); }))
        << ShownStep();
    const auto before = Lobby()->CurrentFormation();
    ASSERT_FALSE(before[2].empty()) << "the new hero stands in the third slot";
    RunFor(1000);
    Shot("build/check/pictures/intro_drag_step.png");
    SceneLobbyBattle3D& lobby = *Lobby();
    {
        // The hint runs from the new hero to the empty slot beside her, and the message that
        // asks for the drag stays whole on the screen, over the drag zone that fills it.
        const TutorialManager& tutorial = *TutorialManager::Instance();
        ASSERT_TRUE(tutorial.DragHintShown());
        const auto [start, end] = tutorial.DragHint();
        EXPECT_NEAR(start.x, lobby.SlotOnScreen(2).x, 1);
        EXPECT_NEAR(end.x, lobby.SlotOnScreen(3).x, 1);
        Engine::UiSystem& ui = Client().Ui();
        const glm::vec2 size = ui.ScreenSize();
        const Engine::Rect screen{0, 0, size.x, size.y};
        const Engine::Rect box = ui.ScreenRectOf(
            *tutorial.GetNode()->FindDeep("messageBoxRect")->Get<Engine::RectTransform>());
        EXPECT_GE(box.y, screen.y);
        EXPECT_LE(box.Top(), screen.Top());
    }
    DragBetween(lobby.SlotOnScreen(2), lobby.SlotOnScreen(3));
    EXPECT_EQ(Lobby()->CurrentFormation()[3], before[2]) << "dragged one slot on";
    PlayStep(TutorialManager::BattleFighting, "btnBattle");
    FinishFight();
    EXPECT_EQ(ClearedStage(), 1002);
    EXPECT_TRUE(Owns("EH03")) << "the joining hero arrived with the progress";
    CloseResult();

    // The next stage is fought with a pointer on the battle buttons.
    TapPointed("battleButton");
    ASSERT_TRUE(RunUntil([] { return Lobby() && Lobby()->IsReady(); })) << Screens();
    TapPointed("btnBattle");
    FinishFight();
    EXPECT_EQ(ClearedStage(), 1003);
    CloseResult();

    // Part 5: the roster, the new hero's level-up, one-tap equip and back.
    PlayStep(TutorialManager::EquipItemButton, "tabFormation");
    PlayStep(TutorialManager::SelectCharactor, "button");
    PlayStep(TutorialManager::TapLevelUpButton, "btnLevelUp");
    PlayStep(TutorialManager::TapEquipGear, "btnEquipGear");
    PlayStep(TutorialManager::EquipBack, "btnBack");
    // Part 6: home, the third hero placed, the fight for the fourth stage.
    PlayStep(TutorialManager::TapToCampaignButton, "tabHome");
    PlayStep(TutorialManager::TapToBattle, "battleButton");
    ASSERT_TRUE(RunUntil([] { return Lobby() && Lobby()->IsReady(); })) << Screens();
    PlayStep(TutorialManager::TapToSelectPapa, "card");
    PlayStep(TutorialManager::CanWaitToSee, "btnBattle");
    FinishFight();
    EXPECT_EQ(ClearedStage(), 1004);
    CloseResult();
    // Part 7: the battle button once more, and the intro is over.
    PlayStep(TutorialManager::YouLearnEveryThingButton, "battleButton");
    ASSERT_TRUE(RunUntil([] { return SavedIntro() == 8; })) << SavedIntro();
    // The lobby takes taps once its panels have slid in.
    ASSERT_TRUE(RunUntil([] { return Lobby() && Lobby()->IsReady() && Lobby()->ActivingEvent(); }))
        << Screens();
    Tap("btnBattle");
    FinishFight();
    EXPECT_EQ(ClearedStage(), 1005);
    {
        // Each step the player went through went out as the end of a tutorial step, by its id.
        std::string ends;
        for (const auto& row : LoggedAnalytics(Client(), "custom_tutorial")) {
            if (const auto end = row.find("tutorial_end_step"); end != row.end())
                ends += end->second + " ";
        }
        for (const int step :
             {TutorialManager::TapEquipGear, TutorialManager::YouLearnEveryThingButton})
            EXPECT_NE(ends.find(std::to_string(step) + " "), std::string::npos)
                << step << " is missing from " << ends;
    }

    // The summon hall opens: its tutorial leads to the first summon and back home.
    PlayFeatureStep(0, "btnClose", "build/check/pictures/summon_tutorial_result.png");
    PlayFeatureStep(1, "tabBase");
    PlayFeatureStep(2, "btnGacha");
    const auto heroesBefore = GameData::Save().inventory->characterCards.Size();
    PlayFeatureStep(3, "btnSummon1");
    PlayFeatureStep(4, "btnSupport", "build/check/pictures/summon_tutorial_card.png");
    {
        // The first summon brings a new Legendary hero, who shows in a view of their own. The
        // guide waits meanwhile: nothing is raised, and the view's tap closes it.
        Engine::Node& reveal = *SceneManager::Instance().Find("s_gacha_cinematic")->GetNode();
        auto* cinematic = GachaCinamatic::Instance();
        ASSERT_NE(cinematic, nullptr);
        ASSERT_TRUE(RunUntil([cinematic] { return cinematic->HeroViewShown(); })) << Screens();
        RunFor(2500);  // the view's model turns to the player before it takes a tap
        Shot(std::filesystem::path("build/check/pictures/summon_tutorial_hero.png"));
        EXPECT_EQ(Tutorial()->RaisedControl(), nullptr) << "no step over the hero's view";
        // The player taps where it says "Continue", which the view's full-screen tap takes.
        Engine::UiSystem& ui = Client().Ui();
        const glm::vec2 point =
            ui.ScreenPointOf(*reveal.FindDeep("txtTapToContinue")->Get<Engine::RectTransform>());
        Client().PointerDown(point);
        RunFor(20);
        Client().PointerUp(point);
        ASSERT_TRUE(RunUntil([cinematic] { return !cinematic->HeroViewShown(); }));
    }
    {
        // The tutorial offers no summon again, so no price of one shows above Confirm.
        const auto revealShows = [](std::string_view name) {
            const Engine::Node& reveal =
                *SceneManager::Instance().Find("s_gacha_cinematic")->GetNode();
            const auto node = reveal.FindDeep(name);
            return node && node->ActiveInHierarchy();
        };
        ASSERT_TRUE(RunUntil([&] { return revealShows("btnConfirm"); })) << Screens();
        EXPECT_FALSE(revealShows("btnSummonAgain"));
        EXPECT_FALSE(revealShows("summonAgainPrice"));
    }
    PlayFeatureStep(5, "btnConfirm");
    EXPECT_EQ(GameData::Save().inventory->characterCards.Size(), heroesBefore + 1)
        << "the summoned hero joined the roster";
    PlayFeatureStep(6, "btnBack");
    PlayFeatureStep(7, "tabHome");
    EXPECT_FALSE(Tutorial()->IsFeatureTutorialActive("gacha")) << "the summon tutorial is over";

    // The player quits and starts again: the server gives back the save the client showed,
    // and no step of the intro or of the summon hall comes back. The tutorial's progress is
    // compared by feature: signing in marks an intro whose stages are behind the player done.
    // The hero collection's counts are the server's, read again when its screen opens.
    RunFor(3000);
    const json::value kept = SaveAsJson();
    const auto heroes = GameData::Save().inventory->characterCards.Size();
    Restart();
    bool cinematicAgain = false;
    ASSERT_TRUE(RunUntil(
        [&cinematicAgain] {
            cinematicAgain = cinematicAgain || Top() == CinematicIntroScene::kScene;
            const auto* screens = SceneManager::TryInstance();
            return screens && screens->Find("s_overlay_menu") && screens->Find("s_idle_menu") &&
                   !screens->ActiveShield();
        },
        kStepWaitMs))
        << Screens();
    EXPECT_FALSE(cinematicAgain) << "the intro cinematic is seen once";
    RunFor(5000);
    const std::string differences = Differences(kept, SaveAsJson(), {"tutorial", "collectHeroes"});
    EXPECT_TRUE(differences.empty()) << "after starting again:" << differences;
    EXPECT_EQ(ClearedStage(), 1005);
    EXPECT_EQ(GameData::Save().inventory->characterCards.Size(), heroes);
    EXPECT_GE(SavedIntro(), 8);
    for (const auto& [feature, part] : GameData::Save().tutorial->features) {
        const json::value* before = nullptr;
        for (const json::value& entry : kept.at("tutorial").as_array()) {
            if (entry.at("feature") == feature.c_str()) before = &entry.at("part");
        }
        if (before) EXPECT_GE(part, before->to_number<int>()) << feature << " went back";
    }
    RunFor(5000);
    EXPECT_FALSE(Tutorial()->IsActive()) << "step " << ShownStep() << " came back";
    // The summon hall opens as a plain screen.
    Tap("tabBase");
    RunFor(1500);
    Tap("btnGacha");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_gacha"; })) << Screens();
    RunFor(3000);
    EXPECT_FALSE(Tutorial()->IsActive())
        << "the summon tutorial came back: " << Tutorial()->ShownMessageKey();
}

// The first fight won, the player turns to the team tab in the moment before the new hero's
// reveal opens, and backs out of the reveal there. The next step points at the home's battle
// button, so it waits for home: the team screen takes its taps meanwhile, and back at home the
// intro goes on.
TEST_F(IntroTutorialJourney, TheRevealsLessonWaitsForHomeWhenThePlayerTurnedToTheTeamTab) {
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheFirstFight());
    PlayStep(TutorialManager::ContinuesCombatSKill, "btnSkill");
    FinishFight();
    Tap("btnClose");
    ASSERT_TRUE(RunUntil([this] {
        return LocalSaveSupport::GetIntData(LocalSaveKey::ShowCinematicFirstTime) != 0 &&
               Client().Ui().IsReachable(*Client().Scenes().FindDeep("tabFormation"));
    })) << Screens();
    ASSERT_FALSE(Client().Scenes().IsLoaded("s_gacha_cinematic")) << "the reveal is on its way";
    TapNode(*Client().Scenes().FindDeep("tabFormation"));
    ASSERT_TRUE(RunUntil([] { return Top() == "s_gacha_cinematic"; })) << Screens();
    RunFor(1500);
    Back();
    ASSERT_TRUE(RunUntil([] {
        const auto* screens = SceneManager::TryInstance();
        return screens && screens->CurrentSceneView() == "s_formation" && !screens->ActiveShield();
    })) << Screens();
    RunFor(1500);
    EXPECT_EQ(Tutorial()->RaisedControl(), nullptr) << Tutorial()->RaisedControl()->Path();
    EXPECT_EQ(Tree().find("graphicRaycat"), std::string::npos) << "no veil over the team screen";
    EXPECT_TRUE(Touchable(*Client().Scenes().FindDeep("btnAscend")))
        << "the team screen takes its taps";
    TapNode(*Client().Scenes().FindDeep("tabHome"));
    PlayStep(TutorialManager::BattleAgainButton, "battleButton");
    EXPECT_TRUE(RunUntil([] { return Lobby() && Lobby()->IsReady(); })) << Screens();
}

// The server never counts a skill's wait below a tenth of a second. A count it sent just before
// it heard that the lesson holds the fight reaches the client after the hero's card has lit up:
// the card stays lit and its tap still spends the skill, though the clock that would count that
// tenth down stands still.
TEST_F(IntroTutorialJourney, ACountArrivingWhileTheFirstSkillHoldsTheFightLeavesTheHeroCharged) {
    PlayIntoTheFirstFight();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(
        RunUntil([this] { return StepReady(TutorialManager::ContinuesCombatSKill); }, kStepWaitMs))
        << "the first skill never held the fight; " << Screens();
    json::object counts;
    for (const auto& hero : CoreManager::Instance().GetListCharacterByTeamId(IdTeam::Player)) {
        counts[hero->Id()] = 0.1;
    }
    ASSERT_FALSE(counts.empty());
    const json::object sync{{"timeBattleRemain", 80}, {"cooldownSkill", counts}};
    Push("Battle",
         json::serialize(json::object{{"type", "SyncTime"}, {"data", json::serialize(sync)}}));
    RunFor(1000);
    PlayStep(TutorialManager::ContinuesCombatSKill, "btnSkill");
    EXPECT_EQ(Tutorial()->CurrentPart(), TutorialManager::BattleAgain) << "the tap was taken";
    FinishFight();
    EXPECT_EQ(ClearedStage(), 1001);
}

// The line drops while the first skill holds the fight: the notice says so, and its button
// restarts the game, frozen as the fight is, into the intro's next fight.
TEST_F(IntroTutorialJourney, ALineLostWhileTheFirstSkillHoldsTheFightRestartsIntoTheIntro) {
    PlayIntoTheFirstFight();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(
        RunUntil([this] { return StepReady(TutorialManager::ContinuesCombatSKill); }, kStepWaitMs))
        << "the first skill never held the fight; " << Screens();
    ASSERT_EQ(Control("kick all").substr(0, 2), "ok");
    ASSERT_TRUE(RunUntil([] { return OverlayMessageBox::Instance().IsShowingBox(); }));
    Expect("bodyText", "The connection to the server was lost. Please try again.");
    Tap("confirmButton");
    ASSERT_TRUE(RunUntil([this] { return Client().Scenes().IsLoaded("s_start"); }, kStepWaitMs));
    // The game starts again at the lobby of the same fight, and the lesson goes on from there.
    PlayStep(TutorialManager::ContinuesCombatStar, "btnBattle");
    ASSERT_TRUE(RunUntil([] { return Top() == SceneBossBattle::kScene; })) << Screens();
    PlayStep(TutorialManager::ContinuesCombatSKill, "btnSkill");
    EXPECT_EQ(Tutorial()->CurrentPart(), TutorialManager::BattleAgain) << "the tap was taken";
    FinishFight();
    EXPECT_EQ(ClearedStage(), 1001);
}

// The same first fight against the sandbox process over real sockets, on the real clock, as
// ./play runs it: the fight stops when the first skill is charged, that hero's card glows and
// its tap uses the skill and lets the fight go on.
TEST_F(IntroTutorialJourney, TheFirstSkillIsUsedOnTheRealClockAgainstTheSandboxProcess) {
    SandboxProcess sandbox;
    ASSERT_GT(sandbox.pid, 0) << "drumvale-sandbox did not start";
    options.settingsFile = sandbox.WaitForSettings();
    ASSERT_FALSE(options.settingsFile.empty()) << "drumvale-sandbox wrote no settings";
    PlayIntoTheFirstFight();
    if (HasFatalFailure()) return;
    PlayStep(TutorialManager::ContinuesCombatSKill, "btnSkill");
    EXPECT_EQ(Tutorial()->CurrentPart(), TutorialManager::BattleAgain);
    FinishFight();
    EXPECT_EQ(ClearedStage(), 1001);
}

TEST_F(IntroTutorialJourney, ARefusedProgressSaveIsToldAndSentAgain) {
    StartNewPlayer();
    PlayStep(TutorialManager::IntroCombat, "battleButton");
    PlayStep(TutorialManager::IntroSelectChar1st, "card");
    EXPECT_EQ(Control("fault /api/v{version}/marketplace/game/tutorial/completed 500"), "ok");
    PlayStep(TutorialManager::IntroSelectChar2nd, "card");
    // The notice stands above the next step, which waits under it with its control raised.
    ASSERT_TRUE(RunUntil([this] { return Tree().find("warningPanel") != std::string::npos; }))
        << Screens();
    EXPECT_NE(Tree().find("could not be saved"), std::string::npos);
    EXPECT_LT(SavedIntro(), TutorialManager::ContinuesCombat) << "nothing counts as saved";
    Tap("warningPanel/Row/confirmButton");
    ASSERT_TRUE(RunUntil([] { return SavedIntro() == TutorialManager::ContinuesCombat; }))
        << "the retried save went through";
    // The step under the notice is still there to play.
    PlayStep(TutorialManager::ContinuesCombatStar, "btnBattle");
    ASSERT_TRUE(RunUntil([] { return Top() == SceneBossBattle::kScene; })) << Screens();
}

}  // namespace
}  // namespace Velkar::Testing
