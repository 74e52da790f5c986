// The friend list and the friend settings played by taps against the sandbox: sending and
// collecting points, a refused send, answering requests, the block list and a friend push.

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle_view/hud/scene_boss_battle.h"
#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "campaign/home/idle_scene.h"
#include "campaign/menu/overlay_menu.h"
#include "core/save/user_save_utilities.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "net/endpoints/heroes/hero_requests.h"
#include "net/request/server_manager.h"
#include "records/battle/battle_end_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/hero_wire.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/toast_message.h"
#include "services/battle_model/character_info.h"
#include "services/power/bonus_adder.h"
#include "services/power/combat_power.h"
#include "social/friends/friend_manager.h"
#include "social/friends/friend_screens.h"
#include "social/friends/friend_settings.h"
#include "tests/support/flow_fixture.h"
#include "tests/support/hero_names.h"
#include "tools/drive/badge_check.h"
#include "widgets/avatar/avatar_ui.h"

namespace Velkar::Testing {
namespace {

class FriendsFlow : public FlowFixture {
protected:
    void OpenFriends() {
        ReachHome();
        Tap("friendButton");
        Wait("s_friends");
        ASSERT_TRUE(RunUntil([] { return List() && List()->Rows().size() == 4; })) << Tree();
        TakeSent();
    }
    static FriendScene* List() {
        return dynamic_cast<FriendScene*>(SceneManager::Instance().Find(FriendScene::kScene));
    }
    static PopupFriendSetting* Settings() {
        return dynamic_cast<PopupFriendSetting*>(
            SceneManager::Instance().Find(PopupFriendSetting::kScene));
    }
    static float Coins() {
        return UserSaveUtilities::GetItemAmount(*ServerManager::Instance().SaveData, "CUR4");
    }
    std::size_t Count(const std::vector<Drive::SentMessage>& sent, std::string_view path) {
        std::size_t n = 0;
        for (const auto& message : sent) n += message.url.find(path) != std::string::npos;
        return n;
    }
    // The toast shows `text` with its middle at the middle of the screen.
    void ExpectToastMidScreen(std::string_view text) {
        const ToastMessageController& toast = ToastMessageController::Instance();
        EXPECT_TRUE(toast.IsShowing());
        EXPECT_EQ(toast.Text(), text);
        const auto frame = Client().Scenes().FindDeep("borderFrame");
        ASSERT_TRUE(frame && frame->ActiveInHierarchy());
        const Engine::UiSystem& ui = Client().Ui();
        const glm::vec2 centre = ui.ScreenPointOf(*frame->Get<Engine::RectTransform>());
        const glm::vec2 screen = glm::vec2(ui.ScreenSize());
        EXPECT_NEAR(centre.y, screen.y / 2, screen.y / 20) << text;
        EXPECT_NEAR(centre.x, screen.x / 2, screen.x / 20) << text;
    }
    // A row of the Add tab as drawn: its node, the player's name and its button's word.
    struct DrawnRow {
        std::string node, name, word;
        bool operator==(const DrawnRow&) const = default;
        friend void PrintTo(const DrawnRow& row, std::ostream* out) {
            *out << row.name << " (" << row.word << ")";
        }
    };
    // The rows the Add tab draws, top to bottom.
    std::vector<DrawnRow> AddRows() {
        std::vector<DrawnRow> rows;
        std::istringstream lines(Tree());
        for (std::string line; std::getline(lines, line);) {
            if (line.find("/addTabPanel/") == std::string::npos) continue;
            const size_t quote = line.find(" \"");
            const std::string text =
                quote == std::string::npos ? "" : line.substr(quote + 2, line.size() - quote - 3);
            const size_t player = line.find("/player_");
            if (player == std::string::npos) continue;
            const size_t end = line.find_first_of("/ ", player + 1);
            const std::string node = line.substr(player + 1, end - player - 1);
            if (rows.empty() || rows.back().node != node) rows.push_back({.node = node});
            if (line.find("/nameText [") != std::string::npos) rows.back().name = text;
            const bool onButton = line.find("/excuteButton/") != std::string::npos ||
                                  line.find("/excuteButton [") != std::string::npos;
            if (onButton && !text.empty()) rows.back().word = text;
        }
        return rows;
    }
    static bool Loading() {
        auto* box = OverlayMessageBox::TryInstance();
        return box && box->IsLoadingShown();
    }
};

// Every dot the friend list shows sits on a control the player can press: a dot on the title
// would promise something there that no tap can reach.
TEST_F(FriendsFlow, EveryDotOfTheFriendListSitsOnAControl) {
    OpenFriends();
    RunFor(500);
    std::vector<std::string> shown, onNoControl;
    const std::function<void(const Engine::Node&)> walk = [&](const Engine::Node& node) {
        for (const auto& child : node.Children()) {
            if (Drive::IsBadgeDot(*child) && Drive::BadgeShown(*child)) {
                shown.push_back(child->Name());
                const Engine::Node* holder = child->Parent();
                if (!holder || !holder->Get<Engine::Selectable>())
                    onNoControl.push_back(child->Name());
            }
            walk(*child);
        }
    };
    walk(*List()->GetNode());
    // The veteran has points to collect and a request waiting: both controls wear a dot.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "friendSnRReddot"), shown.end()) << Tree();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "friendSettingReddot"), shown.end());
    EXPECT_EQ(onNoControl, std::vector<std::string>{}) << Tree();
}

TEST_F(FriendsFlow, SendAndCollectAllSendsEachPointOnceAndCollectsTheWaitingOnes) {
    OpenFriends();
    const float coins = Coins();
    Expect("dailyMaximunText", "Points sent today: 1/30");
    Tap("sendAndReceiveButton");
    ASSERT_TRUE(RunUntil([] { return !Loading() && Top() == "s_friends"; }));
    RunFor(500);
    const auto sent = TakeSent();
    EXPECT_EQ(Count(sent, "/friend/send-point"), 3u) << "one friend had a point already";
    EXPECT_EQ(Count(sent, "/friend/receive-point"), 2u);
    EXPECT_FLOAT_EQ(Coins(), coins + 2);
    Expect("dailyMaximunText", "Points sent today: 4/30");
    for (const auto& row : List()->Rows()) {
        EXPECT_TRUE(row->sent) << row->userName;
        EXPECT_FALSE(row->hasReceived) << row->userName;
    }
    EXPECT_FALSE(Client().Scenes().FindDeep("friendSnRReddot")->ActiveSelf())
        << "nothing waits any more";
    ExpectToastMidScreen("Points sent and collected!");
}

// A friend's row sends a point and collects one with a tap each, every time told mid-screen.
TEST_F(FriendsFlow, ASingleSendAndCollectAreToldMidScreen) {
    OpenFriends();
    std::shared_ptr<FriendItemView::ViewData> unsent, waiting;
    for (const auto& row : List()->Rows()) {
        if (!row->sent && !unsent) unsent = row;
        if (row->hasReceived && !waiting) waiting = row;
    }
    ASSERT_TRUE(unsent && waiting);
    Tap("friend_" + unsent->playerId + "/Row/sendButton");
    ASSERT_TRUE(RunUntil([&] { return unsent->sent && !Loading(); }));
    RunFor(100);
    ExpectToastMidScreen("Friend point sent!");
    RunFor(4'000);
    Tap("friend_" + waiting->playerId + "/Row/receiveButton");
    ASSERT_TRUE(RunUntil([&] { return !waiting->hasReceived && !Loading(); }));
    RunFor(100);
    ExpectToastMidScreen("Friend point collected!");
}

TEST_F(FriendsFlow, ARefusedSendShowsTheFriendTextAndLeavesTheRowToTryAgain) {
    OpenFriends();
    const auto row = List()->Rows().front();
    ASSERT_FALSE(row->sent);
    Answer("/api/v{version}/marketplace/game/user/friend/send-point", 400,
           R"({"errorMessage":"limit","errorCode":4212,"httpCode":400})");
    (void)List()->OnTapSend(row);
    ASSERT_TRUE(RunUntil([] { return Top() == "s_popupMessage"; }));
    Expect("messageText0", "You have sent all of today's friend points.");
    EXPECT_FALSE(row->sent);
    Back();
    ASSERT_TRUE(RunUntil([] { return Top() == "s_friends"; }));
}

TEST_F(FriendsFlow, RequestsAreAcceptedInOneRequestAndTheBlockListAsksFirst) {
    OpenFriends();
    Tap("friendSettingButton");
    Wait("s_popupFriendSettings");
    ASSERT_TRUE(RunUntil([] { return Settings() && Settings()->Requests().Items().size() == 2; }));
    const std::string first = Settings()->Requests().Items()[0]->playerId;
    const std::string second = Settings()->Requests().Items()[1]->playerId;
    TakeSent();
    Tap("acceptAllButton");
    ASSERT_TRUE(RunUntil([] { return FriendManager::Instance().FriendCount() == 6; }));
    RunFor(300);
    const auto sent = TakeSent();
    ASSERT_EQ(Count(sent, "/friend/accept"), 1u);
    for (const auto& message : sent) {
        if (message.url.find("/friend/accept") == std::string::npos) continue;
        EXPECT_NE(message.body.find("\"" + first + "\",\"" + second + "\""), std::string::npos)
            << message.body;
    }
    EXPECT_TRUE(Settings()->Requests().Items().empty());
    EXPECT_TRUE(
        Client().Scenes().FindDeep("requestTabPanel")->FindDeep("noItemPanel")->ActiveSelf());

    // A friend push refetches the record while the popup shows the loading overlay.
    Push("FriendNotification", "{}");
    ASSERT_TRUE(RunUntil([this] { return Count(TakeSent(), "/user/friend") > 0; }));
    ASSERT_TRUE(RunUntil([] { return !Loading(); }));

    // The popup is as tall as the shown tab, and the tabs stay where they were.
    const auto rectOf = [this](std::string_view name) {
        return Client().Scenes().FindDeep(name)->Get<Engine::RectTransform>()->WorldRect();
    };
    const Engine::Rect tabsBefore = rectOf("tabToggles");
    Settings()->OnClickTab(PopupFriendSetting::TabType::Block);
    ASSERT_TRUE(RunUntil([] { return Settings()->Blocked().Items().size() == 1; }));
    RunFor(100);
    EXPECT_FLOAT_EQ(rectOf("tabBody").height, 68 + 176 + 2 * 6)
        << "the count line, one row and the list's padding";
    EXPECT_FLOAT_EQ(rectOf("tabToggles").y, tabsBefore.y);
    EXPECT_FLOAT_EQ(rectOf("tabToggles").height, tabsBefore.height);
    Tap("player_" + Settings()->Blocked().Items()[0]->playerId + "/excuteButton");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_popupMessage"; }));
    Tap("noButton0");
    RunFor(300);
    EXPECT_EQ(Count(TakeSent(), "/un-block"), 0u) << "cancelling sends nothing";
    EXPECT_EQ(Settings()->Blocked().Items().size(), 1u);
}

// No player the friend screens show goes by a hero's name or one a letter from it, as a
// request from "Orrin" beside the hero Orin would read as the hero misspelt: the friends, the
// requests, the blocked player and the search's proposals.
TEST_F(FriendsFlow, NoPlayerGoesByAHerosName) {
    // The names the shown rows under `panel` draw.
    const auto drawnNames = [this](std::string_view panel) {
        std::vector<std::string> names;
        std::istringstream lines(Tree());
        for (std::string line; std::getline(lines, line);) {
            if (line.find(panel) == std::string::npos) continue;
            if (line.find("/nameText [") == std::string::npos) continue;
            const size_t quote = line.find(" \"");
            if (quote != std::string::npos)
                names.push_back(line.substr(quote + 2, line.size() - quote - 3));
        }
        return names;
    };
    OpenFriends();
    Sleep(300);
    std::vector<std::string> names = drawnNames("haveFriendPanel/");
    EXPECT_EQ(names.size(), 4u) << "the four friends";
    Tap("friendSettingButton");
    Wait("s_popupFriendSettings");
    for (const auto& [tab, panel] : {std::pair{"tabToggles/Tab[1]", "/requestTabPanel/"},
                                     std::pair{"tabToggles/Tab[2]", "/blockTabPanel/"},
                                     std::pair{"tabToggles/Tab[0]", "/addTabPanel/"}}) {
        Tap(tab);
        Sleep(300);
        const std::vector<std::string> shown = drawnNames(panel);
        EXPECT_FALSE(shown.empty()) << panel << Tree();
        names.insert(names.end(), shown.begin(), shown.end());
    }
    for (const std::string& name : names) EXPECT_EQ(HeroNameLike(name), "") << name;
}

TEST_F(FriendsFlow, EveryPlayerTheSearchProposesShowsItsPower) {
    OpenFriends();
    Tap("friendSettingButton");
    Wait("s_popupFriendSettings");
    Settings()->OnClickTab(PopupFriendSetting::TabType::Add);
    ASSERT_TRUE(RunUntil([] { return Settings()->Adding().Items().size() >= 4; })) << Tree();
    for (const auto& row : Settings()->Adding().Items())
        EXPECT_GT(row->combatPower, 0) << row->userName;
    // The tab's count line says what it counts: the players found, not requests received.
    Sleep(300);
    const std::string found =
        "Players found: " + std::to_string(Settings()->Adding().Items().size()) + "/";
    EXPECT_NE(Tree().find(found), std::string::npos) << Tree();
    EXPECT_EQ(Tree().find("Requests: " + std::to_string(Settings()->Adding().Items().size())),
              std::string::npos);
}

// A request sent says so and keeps its row in place, marked as sent, so that the next tap on
// the same spot asks nobody else; the row leaves the proposals when the list is opened again.
TEST_F(FriendsFlow, ARequestSentKeepsItsRowUntilTheListIsOpenedAgain) {
    OpenFriends();
    Tap("friendSettingButton");
    Wait("s_popupFriendSettings");
    Tap("tabToggles/Tab[0]");  // Add
    ASSERT_TRUE(RunUntil([this] { return AddRows().size() >= 4; })) << Tree();
    Sleep(300);
    const std::vector<DrawnRow> rows = AddRows();
    const DrawnRow asked = rows.front();
    EXPECT_EQ(asked.word, "Request");
    const std::string button = asked.node + "/excuteButton";
    TakeSent();
    Tap(button);
    RunFor(300);
    EXPECT_EQ(Count(TakeSent(), "/user/friend/add"), 1u);
    ASSERT_NE(ToastMessageController::TryInstance(), nullptr);
    EXPECT_TRUE(ToastMessageController::Instance().IsShowing());
    EXPECT_EQ(ToastMessageController::Instance().Text(),
              "Friend request sent to " + asked.name + ".");
    // Every row is drawn where it was, the one asked now reading "Sent", so that the same spot
    // still holds the same player and a second tap there asks nobody else.
    std::vector<DrawnRow> expected = rows;
    expected.front().word = "Sent";
    EXPECT_EQ(AddRows(), expected);
    Tap(button);
    RunFor(300);
    EXPECT_EQ(Count(TakeSent(), "/user/friend/add"), 0u) << "nobody else was asked";

    // Opened again, the list no longer proposes the player asked, and the others move up.
    Tap("tabToggles/Tab[1]");  // Requests
    RunFor(300);
    Tap("tabToggles/Tab[0]");
    ASSERT_TRUE(RunUntil([&] { return AddRows().size() == rows.size() - 1; })) << AddRows().size();
    EXPECT_EQ(AddRows(), std::vector<DrawnRow>(rows.begin() + 1, rows.end()));
}

// A friend's power on the list is what her heroes are worth: each one's power on its own, summed
// as the header sums the player's, and reckoned here by the client's own rules.
TEST_F(FriendsFlow, AFriendsListedPowerIsWhatHerHeroesAreWorth) {
    OpenFriends();
    for (const auto& row : List()->Rows()) {
        const Sandbox::Account* account = Server().GetState().FindById(row->playerId);
        ASSERT_NE(account, nullptr) << row->userName;
        std::int64_t worth = 0;
        for (const auto& entry : account->save.at("inventory").at("heroResponseDtos").as_array()) {
            CharacterInfo hero;
            hero.CharacterId = entry.at("followerId").as_string();
            hero.Level = static_cast<int>(entry.at("level").to_number<double>());
            hero.Star = static_cast<int>(entry.at("star").to_number<double>());
            // Another player's hero: none of the player's own bonuses count.
            const BonusAdderList none;
            worth += CalculatorCombatPower::CalculatorCombatPowerFollower(hero, &none);
        }
        EXPECT_GT(worth, 0) << row->userName;
        EXPECT_EQ(row->combatPower, worth) << row->userName;
    }
}

TEST_F(FriendsFlow, TheFightButtonFetchesTheFriendsTeamAndOpensTheFriendlyBattleLobby) {
    OpenFriends();
    const auto row = List()->Rows().front();
    Sleep(300);
    Tap("friend_" + row->playerId + "/Row/fightButton");
    ASSERT_TRUE(RunUntil([] {
        return SceneManager::Instance().CurrentSceneView() == "s_lobbyBattle3D";
    })) << Tree();
    EXPECT_EQ(Count(TakeSent(), "/friend/friend-formations"), 1u);
}

// A friendly battle is fought against the team the lobby showed for the friend, not a copy of
// the player's own: the friend's power the lobby draws is the one the battle draws.
TEST_F(FriendsFlow, AFriendlyBattleIsFoughtAgainstTheFriendsTeamTheLobbyShowed) {
    OpenFriends();
    const auto row = List()->Rows().front();
    Sleep(300);
    Tap("friend_" + row->playerId + "/Row/fightButton");
    ASSERT_TRUE(RunUntil([] { return LobbyReady(); })) << Top();
    const auto enemyPower = [](std::string_view scene) {
        const Controller* screen = SceneManager::Instance().Find(scene);
        const auto label = screen ? screen->GetNode()->FindDeep("txtEnemyCp") : nullptr;
        return label ? label->Get<Engine::Label>()->Text() : std::string();
    };
    const std::string shown = enemyPower(SceneLobbyBattle3D::kScene);
    ASSERT_FALSE(shown.empty());
    Tap("btnBattle");
    ASSERT_TRUE(RunUntil([&] {
        const std::string drawn = enemyPower(SceneBossBattle::kScene);
        return Shown(SceneBossBattle::kScene) && !drawn.empty() && drawn != "0";
    })) << Top();
    EXPECT_EQ(enemyPower(SceneBossBattle::kScene), shown) << row->userName;
}

// The lobby's formation save fails with a server error, and the game resynchronises, which
// closes every screen: the player is back on a tab, and no versus intro nor replay starts behind
// it. The realtime line would otherwise replay a fight nobody sees, over tabs still taking presses.
TEST_F(FriendsFlow, AFightWhoseFormationSaveResyncsTheGameStartsNoReplay) {
    OpenFriends();
    const auto row = List()->Rows().front();
    Sleep(300);
    Tap("friend_" + row->playerId + "/Row/fightButton");
    ASSERT_TRUE(RunUntil([] { return LobbyReady(); })) << Top();
    // The first hero of the list changes the team, so that the lobby saves it.
    Tap("heroScroll/content/heroCardTemplate/card[0]");
    RunFor(500);
    EXPECT_EQ(Control("fault /api/v{version}/marketplace/game/user/formation/change 500"), "ok");
    (void)TakeSent();
    Tap("btnBattle");
    bool intro = false;
    RunUntil(
        [&] {
            intro = intro || Shown("s_pvp_cinematic") || Shown("s_battleBoss");
            return false;
        },
        8'000);
    EXPECT_EQ(Count(TakeSent(), "/user/formation/change"), 1u);
    EXPECT_FALSE(intro) << "a replay began after the lobby had closed";
    EXPECT_FALSE(Shown("s_lobbyBattle3D"));
    Control("clear");
    (void)TakeErrors();
}

// A request that fails while the versus intro shows resynchronises the game, which closes the
// lobby under the intro and shows the tabs again; the player presses one. The replay the server
// already sent in whole still plays and ends with its result, instead of a fight screen with
// nothing to come.
TEST_F(FriendsFlow, AFightWhoseLobbyClosesDuringTheVersusIntroEndsWithItsResult) {
    OpenFriends();
    const auto row = List()->Rows().front();
    Sleep(300);
    Tap("friend_" + row->playerId + "/Row/fightButton");
    ASSERT_TRUE(RunUntil([] { return LobbyReady(); })) << Top();
    Tap("btnBattle");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_pvp_cinematic"; }, 30'000)) << Top();
    RunFor(500);
    // What the error policy does with a request refused by a server error.
    auto resync = ServerManager::Instance().ShowErrorBox(500, 0, "");
    ASSERT_TRUE(RunUntil([&] { return resync.IsDone(); })) << Top();
    EXPECT_EQ(Top(), "") << "nothing stands over the tabs";
    {
        // Where the team tab is drawn, whatever takes the press now.
        const auto tab = Client().Scenes().FindDeep("tabFormation");
        ASSERT_TRUE(tab);
        Engine::UiSystem& ui = Client().Ui();
        ui.UpdateLayout();
        const glm::vec2 point = ui.ScreenPointOf(*tab->Get<Engine::RectTransform>());
        Client().PointerDown(point);
        RunFor(20);
        Client().PointerUp(point);
    }
    bool fought = false;
    EXPECT_TRUE(RunUntil(
        [&] {
            fought = fought || Top() == "s_battleBoss";
            return Top() == "s_resultBattleBoss";
        },
        60'000))
        << Top();
    EXPECT_TRUE(fought);
}

// A fight with a player who is no friend (any more: the list showed her before she was blocked)
// is refused, and nothing of the refusal is misread as her team.
TEST_F(FriendsFlow, AFightWithSomeoneWhoIsNoFriendIsRefusedWithoutMisreadingTheAnswer) {
    OpenFriends();
    // The player's own team for friendly battles is stored, so the friend record names heroes.
    ChangeFormationRequest change;
    for (const auto& [genId, card] : ServerManager::Instance().SaveData->inventory->characterCards)
        change.formation.push_back(genId);
    change.formation.resize(5);
    change.formationId = "Friend";
    auto stored = HeroRequests::ChangeFormation(std::move(change));
    ASSERT_TRUE(RunUntil([&] { return stored.IsDone(); }));
    Engine::CaptureLog log(false);
    auto asked = FriendManager::Instance().FriendFormation({.friendId = "99999999"});
    ASSERT_TRUE(RunUntil([&] { return asked.IsDone(); }));
    EXPECT_FALSE(asked.Result().has_value());
    EXPECT_FALSE(log.Contains("error parsing data")) << "the refusal was read as a team";
}

}  // namespace
}  // namespace Velkar::Testing
