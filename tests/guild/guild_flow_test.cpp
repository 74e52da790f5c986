// The guild played by taps against the sandbox: the base tab's guild entry opens the grounds of
// the veteran's guild, the hall shows it and its applicants are taken in; a player without a
// guild applies, joins one that takes everyone, and is refused a name that breaks the rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/game.h"
#include "campaign/menu/overlay_menu.h"
#include "core/config/config_queries.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/graphics/label.h"
#include "guild/create/popup_guild_create.h"
#include "guild/manage/popup_guild_manage_menu.h"
#include "guild/manage/popup_guild_setting.h"
#include "guild/search/guild_info_scene.h"
#include "guild/search/guild_search_scene.h"
#include "guild/service/guild_manager.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/guild/guild_save.h"
#include "records/heroes/hero_config.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/scene_types.h"
#include "services/power/combat_power.h"
#include "social/avatar/profile_scene.h"
#include "tests/support/flow_fixture.h"
#include "tests/support/hero_names.h"

namespace Velkar::Testing {
namespace {

class GuildFlow : public FlowFixture {
protected:
    std::string Top() { return SceneManager::Instance().CurrentSceneView(); }
    // The screen in front: the top popup, or else the view.
    std::string Front() {
        const Controller* top = SceneManager::Instance().Top();
        return top ? top->SceneName() : Top();
    }
    void WaitTop(std::string_view scene) {
        ASSERT_TRUE(RunUntil([&] {
            auto* manager = SceneManager::TryInstance();
            return manager && !manager->ActiveShield() && (Front() == scene || Top() == scene);
        })) << "waited for "
            << scene << ", in front " << Front() << "\n"
            << Tree();
        Sleep(300);
    }
    void StartAtBase() {
        UseSave("veteran");
        Start();
        ASSERT_TRUE(RunUntil([this] { return TabsSettled() && Top() == "s_idle_menu"; }));
        Sleep(500);
    }
    void OpenGuildEntry() {
        Tap("tabBase");
        ASSERT_TRUE(RunUntil([this] { return TabsSettled() && Top() == "s_base_menu"; }));
        Sleep(500);
        Tap("btnGuild");
    }
    // The veteran as a player who left the guild long ago, on the client and the server.
    void LeaveGuildBehind() {
        GuildManager::Instance().data()->guildId.clear();
        auto* account = Server().GetState().FindById(GameData::Save().id);
        ASSERT_NE(account, nullptr);
        Sandbox::ObjectAt(account->save, "guild")["guildId"] = "";
        DropFromServerGuild();
    }
    // The server no longer counts the veteran among the members of guild 1001.
    void DropFromServerGuild() {
        auto* account = Server().GetState().FindById(GameData::Save().id);
        ASSERT_NE(account, nullptr);
        auto& members = Sandbox::ArrayAt(
            Sandbox::ObjectAt(Sandbox::ObjectAt(Server().GetState().Global("guilds"), "list"),
                              "1001"),
            "members");
        for (auto it = members.begin(); it != members.end(); ++it) {
            if (Sandbox::TextOf(it->as_object(), "userId") != account->id) continue;
            members.erase(it);
            break;
        }
    }
    // From the base tab through the grounds into the own guild's hall.
    void OpenHall() {
        StartAtBase();
        OpenGuildEntry();
        WaitTop("s_guildGround");
        Tap("buildingHall/mainButton");
        WaitTop("s_guildInfo");
    }
    static bool Open(std::string_view scene) {
        for (const auto& screen : SceneManager::Instance().Stack())
            if (screen && screen->SceneName() == scene) return true;
        return false;
    }
    std::string Text(std::string_view node) {
        auto found = Client().Scenes().FindDeep(std::string(node));
        return found && found->Get<Engine::Label>() ? found->Get<Engine::Label>()->Text() : "";
    }
};

TEST_F(GuildFlow, TheGuildEntryOpensTheGroundsAndTheHallTakesInAnApplicant) {
    StartAtBase();
    OpenGuildEntry();
    WaitTop("s_guildGround");
    EXPECT_EQ(Text("guildNameGuildGroundText"), "Ember Lanterns");
    EXPECT_TRUE(Client().Scenes().FindDeep("hallReddot")->ActiveSelf())
        << "applicants wait for the leader";
    Tap("buildingHall/mainButton");
    WaitTop("s_guildInfo");
    auto* info = static_cast<GuildInfoScene*>(SceneManager::Instance().Top());
    EXPECT_TRUE(info->OwnGuild());
    const std::size_t members = info->ShownMembers();
    Tap("manageButton");
    WaitTop("s_popupGuildManageMenu");
    Tap("menuApplication");
    WaitTop("s_popupGuildApplications");
    TakeSent();
    Tap("acceptButton[0]");
    Sleep(600);
    auto* applications = static_cast<PopupGuildApplications*>(SceneManager::Instance().Top());
    EXPECT_EQ(applications->Shown().size(), 2u);
    bool approved = false;
    for (const auto& message : TakeSent())
        approved = approved || message.url.find("/guild/application/manage") != std::string::npos;
    EXPECT_TRUE(approved);
    Back();
    WaitTop("s_guildInfo");
    EXPECT_EQ(info->ShownMembers(), members + 1) << "the info reloads when it is on top again";
}

// The Manage button's dot stands for applicants waiting: once the leader has answered every one,
// by rows or all at once, it is dark on the guild screen they come back to. An empty tap is the
// way back from an applicant's profile.
struct AnsweringApplicants {
    std::string way;
    std::vector<std::string> taps;
};

class ManageDot : public GuildFlow, public ::testing::WithParamInterface<AnsweringApplicants> {};

TEST_P(ManageDot, GoesDarkOnceNoApplicantWaits) {
    OpenHall();
    const auto dot = Client().Scenes().FindDeep("menuReddot");
    ASSERT_TRUE(dot && dot->ActiveInHierarchy()) << "applicants wait for the leader";
    Tap("manageButton");
    WaitTop("s_popupGuildManageMenu");
    Tap("menuApplication");
    WaitTop("s_popupGuildApplications");
    for (const std::string& tap : GetParam().taps) {
        if (tap.empty()) {
            Back();
            WaitTop("s_popupGuildApplications");
            continue;
        }
        Tap(tap);
        if (tap.starts_with("rowButton")) WaitTop("s_profile");
        Sleep(600);
    }
    EXPECT_TRUE(Client().Scenes().FindDeep("noApplicantPanel")->ActiveInHierarchy());
    Back();
    WaitTop("s_guildInfo");
    const auto after = Client().Scenes().FindDeep("menuReddot");
    ASSERT_TRUE(after);
    EXPECT_FALSE(after->ActiveInHierarchy()) << "no applicant waits";
}

INSTANTIATE_TEST_SUITE_P(
    GuildFlow, ManageDot,
    ::testing::Values(
        AnsweringApplicants{"OneByOne", {"acceptButton[0]", "rejectButton[0]", "acceptButton[0]"}},
        AnsweringApplicants{
            "OneThenAProfileThenAll",
            {"acceptButton[0]", "rowButton[0]", "", "rejectAllButton", "autoRejectToggle"}},
        AnsweringApplicants{"AllAtOnce", {"acceptAllButton"}}),
    [](const auto& info) { return info.param.way; });

// A guild's activity is what its members brought in. The veteran's hall shows the six sample
// members' 18,400 and the veteran's own 4,200; every other sample guild adds up as well.
TEST_F(GuildFlow, TheGuildsActivityIsWhatItsMembersBroughtIn) {
    OpenHall();
    auto* info = static_cast<GuildInfoScene*>(SceneManager::Instance().Top());
    ASSERT_EQ(info->ShownMembers(), 7u);
    EXPECT_EQ(Text("activityPointText"), "22600");
    std::int64_t rows = 0;
    for (const auto& member : info->ViewData()->memberList) rows += member.activityPoint;
    EXPECT_EQ(rows, 22'600);
    const auto& guilds = Sandbox::ObjectAt(Server().GetState().Global("guilds"), "list");
    ASSERT_GE(guilds.size(), 12u);
    for (const auto& [id, guild] : guilds) {
        double brought = 0;
        for (const auto& member : guild.at("members").as_array())
            brought += Sandbox::NumberOf(member.as_object(), "activityPoint");
        EXPECT_DOUBLE_EQ(Sandbox::NumberOf(guild.as_object(), "activityPoint"), brought)
            << Sandbox::TextOf(guild.as_object(), "name");
    }
}

// A second veteran account on the same server: the guild its save names takes it in as a
// member beside the first veteran, who leads it, and its start logs no guild error.
TEST_F(GuildFlow, ASecondVeteranAccountIsTakenIntoTheGuildItsSaveNames) {
    UseSave("veteran");
    auto& state = Server().GetState();
    auto& first = state.CreateAccount("first-veteran", Server().StartingSave("veteran"));
    first.save["name"] = "Aldous";
    const Sandbox::HttpResponse claimed =
        Server().Handle({"GET",
                         "/api/v2.20.0/marketplace/game/guild/1001/info",
                         {{"x-access-token", state.Reissue(first)}},
                         ""});
    ASSERT_EQ(claimed.status, 200) << claimed.body;
    Start();
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && Top() == "s_idle_menu"; }));
    Sleep(500);
    ASSERT_NE(GameData::Save().id, first.id);
    OpenGuildEntry();
    WaitTop("s_guildGround");
    EXPECT_EQ(Text("guildNameGuildGroundText"), "Ember Lanterns");
    Tap("buildingHall/mainButton");
    WaitTop("s_guildInfo");
    auto* info = static_cast<GuildInfoScene*>(SceneManager::Instance().Top());
    EXPECT_TRUE(info->OwnGuild());
    EXPECT_EQ(info->ShownMembers(), 8u) << "six sample members and both veterans";
    EXPECT_NE(Tree().find("Aldous"), std::string::npos) << Tree();
}

TEST_F(GuildFlow, EachAcceptedApplicantCountsAmongTheMembers) {
    OpenHall();
    Tap("manageButton");
    WaitTop("s_popupGuildManageMenu");
    // One place left in the guild.
    const auto info = GuildManager::Instance().MyGuildInfo();
    const int most = ConfigAllUtilitites::GetMaxMember(GameData::Config(), info->level);
    while (static_cast<int>(info->members.size()) < most - 1)
        info->members.push_back(Engine::MakeRef<GuildMemberResponse>());
    Tap("menuApplication");
    WaitTop("s_popupGuildApplications");
    auto* applications = static_cast<PopupGuildApplications*>(SceneManager::Instance().Top());
    ASSERT_EQ(applications->Shown().size(), 1u) << "only as many as there is room for";
    Tap("acceptButton[0]");
    Sleep(600);
    EXPECT_NE(Text("membersText").find(fmt::format("{0}/{0}", most)), std::string::npos)
        << Text("membersText");
    EXPECT_TRUE(applications->Shown().empty());
}

// An applicant goes by a name of its own: none is called as a hero is, whose picture its avatar
// may wear, so "Ursa" the bear is never both a hero and a player asking to join.
TEST_F(GuildFlow, NoApplicantGoesByAHerosName) {
    OpenHall();
    Tap("manageButton");
    WaitTop("s_popupGuildManageMenu");
    Tap("menuApplication");
    WaitTop("s_popupGuildApplications");
    std::vector<std::string> drawn;
    for (const auto& label :
         SceneManager::Instance().Top()->GetNode()->GetAllInChildren<Engine::Label>(false))
        if (label->GetNode()->Name() == "nameText") drawn.push_back(label->Text());
    ASSERT_EQ(drawn.size(), 3u);
    for (const std::string& name : drawn) EXPECT_EQ(HeroNameLike(name), "") << name;
}

// An applicant's row opens their profile with the team they would bring: Rowena Hart, a level 34
// bot, shows five sample heroes at her level.
TEST_F(GuildFlow, AnApplicantsProfileShowsTheTeamTheyWouldBring) {
    OpenHall();
    Tap("manageButton");
    WaitTop("s_popupGuildManageMenu");
    Tap("menuApplication");
    WaitTop("s_popupGuildApplications");
    Tap("rowButton[0]");
    WaitTop("s_profile");
    auto* profile = static_cast<ProfileScene*>(SceneManager::Instance().Top());
    EXPECT_NE(Tree().find("Rowena Hart"), std::string::npos) << Tree();
    const std::vector<std::string> slots = profile->ShownSlots();
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_EQ(std::ranges::count(slots, ""), 0) << "every slot shows a hero";
    EXPECT_NE(Tree().find("Lv.34"), std::string::npos) << Tree();
}

TEST_F(GuildFlow, AGuildmatesProfileShowsTheirTeamAndStage) {
    StartAtBase();
    OpenGuildEntry();
    WaitTop("s_guildGround");
    Tap("buildingHall/mainButton");
    WaitTop("s_guildInfo");
    // The second member, Wendell, a level 20 bot: five sample heroes, at stage 3-20.
    Tap("memberTemplate/button[1]");
    WaitTop("s_profile");
    auto* profile = static_cast<ProfileScene*>(SceneManager::Instance().Top());
    const std::vector<std::string> slots = profile->ShownSlots();
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_EQ(std::ranges::count(slots, ""), 0) << "every slot shows a hero";
    EXPECT_EQ(slots[0], "LH11") << "the hero of the bot's avatar leads";
    EXPECT_NE(Tree().find("3-20"), std::string::npos) << Tree();
    // A player's number, as the player's own 10000001 is, in the range of the sample members.
    const auto id = profile->GetNode()->FindDeep("idText")->Get<Engine::Label>();
    EXPECT_EQ(id->Text(), "ID: 20000100");
    EXPECT_NE(GameData::Save().id, "20000100");
    // A guildmate is in the player's guild, and the profile names it.
    const auto guild = profile->GetNode()->FindDeep("guildText");
    ASSERT_TRUE(guild && guild->ActiveInHierarchy());
    EXPECT_EQ(guild->Get<Engine::Label>()->Text(), "Guild: Ember Lanterns");
}

// Guildmates, friends and boards read the power the server keeps for the player; the veteran's
// stored figure is the one the client works out from the heroes and shows in the top bar.
TEST_F(GuildFlow, TheServerKnowsThePowerThePlayerSees) {
    StartAtBase();
    const std::int64_t power = CalculatorCombatPower::CalculatorCombatPowerAllTeamInventory();
    EXPECT_EQ(power, 334'190);
    EXPECT_EQ(GameData::Save().combatPower, power);
    auto* account = Server().GetState().FindById(GameData::Save().id);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(Sandbox::IntOf(account->save, "combatPower"), power);
}

TEST_F(GuildFlow, APlayerRemovedMeanwhileIsToldAndTheGuildScreensClose) {
    StartAtBase();
    OpenGuildEntry();
    WaitTop("s_guildGround");
    DropFromServerGuild();
    RunFor(61'000);  // the cached guild lapses
    Tap("buildingHall/mainButton");
    WaitTop("s_popupMessage");
    EXPECT_NE(Tree().find("not in a guild any more"), std::string::npos) << Tree();
    EXPECT_TRUE(Open("s_guildGround")) << "the screens close only once the notice is read";
    Tap("yesButton0");
    Sleep(800);
    EXPECT_FALSE(Open("s_guildGround"));
    EXPECT_FALSE(GuildManager::Instance().InGuild());
}

TEST_F(GuildFlow, APushedRemovalTellsThePlayerOnTheGuildScreens) {
    StartAtBase();
    OpenGuildEntry();
    WaitTop("s_guildGround");
    const std::string reply = Control(
        "push " + GameData::Save().id +
        R"( GuildNotification {"userId":"x","guildNotifications":[{"type":"KICKED","guildId":"1001","isSelf":true}]})");
    EXPECT_EQ(reply, "ok 1");
    WaitTop("s_popupMessage");
    EXPECT_NE(Tree().find("no longer a member"), std::string::npos) << Tree();
    Tap("yesButton0");
    Sleep(800);
    EXPECT_FALSE(Open("s_guildGround"));
    EXPECT_FALSE(GuildManager::Instance().InGuild());
    EXPECT_GT(GuildManager::Instance().data()->leaveCooldown, GameData::ServerUnixMsNow());
}

TEST_F(GuildFlow, TheLeaderChangesTheSettingsAndTheAnnouncement) {
    OpenHall();
    // Settings left as they were send nothing.
    Tap("manageButton");
    WaitTop("s_popupGuildManageMenu");
    Tap("menuSetting");
    WaitTop("s_popupGuildSetting");
    TakeSent();
    Tap("confirmButton");
    WaitTop("s_guildInfo");
    EXPECT_TRUE(TakeSent().empty());
    // Two steps up the minimum level and open to all; the recruit text typed first stays.
    Tap("manageButton");
    WaitTop("s_popupGuildManageMenu");
    Tap("menuSetting");
    WaitTop("s_popupGuildSetting");
    Type("recruitmentText", "Bosses every evening.");
    Tap("rightLimitLevelButton");
    Tap("rightLimitLevelButton");
    Tap("rightVerifyButton");
    EXPECT_EQ(Client().Scenes().FindDeep("recruitmentText")->Get<TextField>()->Text(),
              "Bosses every evening.")
        << "a redraw keeps what was typed";
    Tap("confirmButton");
    WaitTop("s_guildInfo");
    GuildManager& guild = GuildManager::Instance();
    EXPECT_EQ(guild.GetLimitLevel(), 30);
    EXPECT_FALSE(guild.IsVerify());
    const auto* server =
        Sandbox::ObjectAt(Server().GetState().Global("guilds"), "list").if_contains("1001");
    ASSERT_TRUE(server);
    EXPECT_EQ(Sandbox::IntOf(server->as_object(), "minApplicantLevel"), 30);
    EXPECT_EQ(Sandbox::TextOf(server->as_object(), "recruitType"), "NoVerification");
    // A new name asks for the fee first; declining it puts the stored name back.
    Tap("manageButton");
    WaitTop("s_popupGuildManageMenu");
    Tap("menuSetting");
    WaitTop("s_popupGuildSetting");
    Type("nameInput", "Harbour Lions");
    Tap("confirmButton");
    WaitTop("s_popupAskToUseItem");
    TakeSent();
    Tap("Column/Row/cancelButton");
    WaitTop("s_popupGuildSetting");
    auto* settings = static_cast<PopupGuildSetting*>(SceneManager::Instance().Top());
    EXPECT_EQ(settings->Edited().name, "Ember Lanterns");
    EXPECT_TRUE(TakeSent().empty());
    Back();
    WaitTop("s_guildInfo");
    // An emptied announcement is sent empty.
    Tap("manageButton");
    WaitTop("s_popupGuildManageMenu");
    Tap("menuAnnouncement");
    WaitTop("s_popupGuildAnnouncements");
    Type("messageInput", "");
    Tap("confirmButton");
    WaitTop("s_guildInfo");
    EXPECT_EQ(guild.GetMessage(), "");
    EXPECT_EQ(Sandbox::TextOf(server->as_object(), "message"), "");
}

TEST_F(GuildFlow, ALeaderWithMembersIsWarnedAndStaysInTheGuild) {
    StartAtBase();
    OpenGuildEntry();
    WaitTop("s_guildGround");
    Tap("buildingHall/mainButton");
    WaitTop("s_guildInfo");
    Tap("manageButton");
    WaitTop("s_popupGuildManageMenu");
    Tap("menuLeaveGuild");
    WaitTop("s_popupMessage");
    Tap("yesButton0");
    WaitTop("s_popupMessage");
    EXPECT_NE(Tree().find("still has members"), std::string::npos) << Tree();
    Tap("yesButton0");
    Sleep(500);
    EXPECT_TRUE(GuildManager::Instance().InGuild());
}

TEST_F(GuildFlow, ARefusedDisbandIsToldAndTheGuildStays) {
    StartAtBase();
    OpenGuildEntry();
    WaitTop("s_guildGround");
    Tap("buildingHall/mainButton");
    WaitTop("s_guildInfo");
    // Members the client has not seen yet: it believes the leader is alone and asks to disband.
    auto info = GuildManager::Instance().MyGuildInfo();
    ASSERT_TRUE(info);
    std::erase_if(info->members, [](const auto& member) {
        return member && member->userId != GameData::Save().id;
    });
    Tap("manageButton");
    WaitTop("s_popupGuildManageMenu");
    Tap("menuLeaveGuild");
    WaitTop("s_popupMessage");
    TakeSent();
    Tap("yesButton0");
    WaitTop("s_popupMessage");
    EXPECT_EQ(Sent("/guild/delete"), 1U);
    EXPECT_NE(Tree().find("A guild with members cannot be disbanded."), std::string::npos)
        << Tree();
    Tap("yesButton0");
    Sleep(500);
    EXPECT_TRUE(GuildManager::Instance().InGuild());
}

TEST_F(GuildFlow, APlayerWithoutAGuildAppliesAndJoinsAGuildThatTakesEveryone) {
    StartAtBase();
    LeaveGuildBehind();
    OpenGuildEntry();
    WaitTop("s_guildSearch");
    auto* search = static_cast<GuildSearchScene*>(SceneManager::Instance().Top());
    ASSERT_EQ(search->CurrentGuildList().size(), 10u);
    // The first guild wants approval: its row waits.
    Tap("applyButton[0]");
    Sleep(600);
    EXPECT_EQ(search->CurrentGuildList()[0].applyStatus, GuildSearchItemData::ApplyStatus::Waiting);
    EXPECT_FALSE(GuildManager::Instance().InGuild());
    Type("input", "moonlit");
    Tap("searchButton");
    Sleep(600);
    ASSERT_EQ(search->CurrentGuildList().size(), 1u);
    Tap("applyButton[0]");
    WaitTop("s_guildGround");
    EXPECT_EQ(GuildManager::Instance().data()->guildId, "1003");
    EXPECT_FALSE(Open("s_guildSearch")) << "the grounds replace the search";
    EXPECT_EQ(Text("guildNameGuildGroundText"), "Moonlit Marsh");
}

// A refresh of the list the server fails is told, and the guilds shown stay as they were.
TEST_F(GuildFlow, AFailedRefreshOfTheListIsToldAndKeepsTheGuildsShown) {
    StartAtBase();
    LeaveGuildBehind();
    OpenGuildEntry();
    WaitTop("s_guildSearch");
    auto* search = static_cast<GuildSearchScene*>(SceneManager::Instance().Top());
    std::vector<std::string> before;
    for (const auto& row : search->CurrentGuildList()) before.push_back(row.guildId);
    ASSERT_EQ(before.size(), 10u);
    Answer("/api/v{version}/marketplace/game/guild", 401,
           R"({"errorMessage":"STRING_INVALID_REQUEST","errorCode":1001})");
    Tap("refreshListButton");
    EXPECT_FALSE(ConfirmMessageBox().empty()) << "the failure is told";
    WaitTop("s_guildSearch");
    std::vector<std::string> after;
    for (const auto& row : search->CurrentGuildList()) after.push_back(row.guildId);
    EXPECT_EQ(after, before);
    EXPECT_NO_THROW(Driver().FindVisible("applyButton[0]")) << "the list is still shown";
}

TEST_F(GuildFlow, AnApprovalPushedWhileSearchingLeadsToTheGrounds) {
    StartAtBase();
    LeaveGuildBehind();
    OpenGuildEntry();
    WaitTop("s_guildSearch");
    const std::string reply = Control(
        "push " + GameData::Save().id +
        R"( GuildNotification {"userId":"x","guildNotifications":[{"type":"APPROVED","guildId":"1002","isSelf":true}]})");
    EXPECT_EQ(reply, "ok 1");
    WaitTop("s_guildGround");
    EXPECT_FALSE(Open("s_guildSearch"));
    EXPECT_EQ(GuildManager::Instance().data()->guildId, "1002");
    EXPECT_EQ(Text("guildNameGuildGroundText"), "Iron Foundry");
}

TEST_F(GuildFlow, FoundingRefusesABadNameThenFoundsTheGuild) {
    StartAtBase();
    LeaveGuildBehind();
    OpenGuildEntry();
    WaitTop("s_guildSearch");
    Tap("createBuildButton");
    WaitTop("s_popupGuildCreate");
    Tap("nameButton");
    WaitTop("s_popupGuildRename");
    Type("nameInput", "Ab");
    Tap("confirmNameButton");
    WaitTop("s_popupMessage");
    EXPECT_NE(Tree().find("6 to 20"), std::string::npos) << "the rule is told with its lengths";
    Tap("yesButton0");
    WaitTop("s_popupGuildRename");
    Type("nameInput", "Harbour Wolves");
    Tap("confirmNameButton");
    WaitTop("s_popupGuildCreate");
    auto* create = static_cast<PopupGuildCreate*>(SceneManager::Instance().Top());
    EXPECT_EQ(create->CurrentName(), "Harbour Wolves");
    // Too few gems for the price: the shop is offered and nothing is sent.
    const float gems = UserSaveUtilities::GetItemAmount(GameData::Save(), "HG");
    ServerManager::Instance().UpdateInventoryItem("HG", 100);
    TakeSent();
    Tap("confirmButton");
    WaitTop("s_popupMessage");
    Tap("noButton0");
    WaitTop("s_popupGuildCreate");
    for (const auto& message : TakeSent()) EXPECT_EQ(message.url.find("/guild"), std::string::npos);
    ServerManager::Instance().UpdateInventoryItem("HG", gems);
    Tap("confirmButton");
    WaitTop("s_guildGround");
    EXPECT_EQ(Text("guildNameGuildGroundText"), "Harbour Wolves");
    EXPECT_EQ(SceneManager::Instance().Find("s_guildGround")->SceneData().SceneType,
              SceneType::VIEW)
        << "the grounds open as a view, not full screen";
    EXPECT_TRUE(GuildManager::Instance().InGuild());
    EXPECT_EQ(GuildManager::Instance().MyRole(), "Leader");
    EXPECT_FALSE(Open("s_guildSearch"));
    EXPECT_FALSE(Open("s_popupGuildCreate"));
}

// A guild mail reaches every member, the sender too, and the server says so in its answers until
// the mailbox has gone out: the sender's mailbox fetches the letter and then goes quiet.
TEST_F(GuildFlow, AGuildMailSentIsFetchedOnceAndTheMailboxGoesQuiet) {
    OpenHall();
    Tap("manageButton");
    WaitTop("s_popupGuildManageMenu");
    Tap("menuMail");
    WaitTop("s_popupGuildMail");
    Type("titleInput", "Hunt tonight");
    Type("contentInput", "Bring your best heroes");
    const std::string_view mailbox = "/marketplace/game/mail-box";
    Sent(mailbox);
    Tap("confirmButton");
    RunFor(3000);
    EXPECT_GE(Sent(mailbox), 1u) << "the letter is fetched";
    RunFor(10'000);
    EXPECT_EQ(Sent(mailbox), 0u) << "nothing new waits";
}

}  // namespace
}  // namespace Velkar::Testing
