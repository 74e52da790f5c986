// The player profile played by taps against the sandbox: renaming (free, then paid), a name the
// rules refuse, the description, the profile team, and another player's profile with the
// friend actions.

#include <sstream>

#include <gtest/gtest.h>

#include "campaign/home/idle_scene.h"
#include "campaign/menu/overlay_menu.h"
#include "core/save/user_save_utilities.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/label.h"
#include "records/boot/account_save.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "records/social/social_save.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/server.h"
#include "sandbox/heroes/hero_tables.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/toast_message.h"
#include "social/avatar/profile_scene.h"
#include "social/friends/friend_manager.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

class ProfileFlow : public FlowFixture {
protected:
    void ReachHome() {
        FlowFixture::ReachHome();
        TakeSent();
    }
    void OpenOwnProfile() {
        ReachHome();
        Tap("avatarButton");
        Wait("s_profile");
    }

    static ProfileScene& Profile() {
        return *dynamic_cast<ProfileScene*>(SceneManager::Instance().Find(ProfileScene::kScene));
    }
    // The level plates of the team's cards, as drawn, left to right.
    std::vector<std::string> TeamLevels() {
        std::vector<std::string> levels;
        std::istringstream lines(Tree());
        for (std::string line; std::getline(lines, line);) {
            if (line.find("/formationSlots/") == std::string::npos ||
                line.find("/levelText [") == std::string::npos)
                continue;
            const auto open = line.find(" \"");
            if (open != std::string::npos)
                levels.push_back(line.substr(open + 2, line.size() - open - 3));
        }
        return levels;
    }
    std::vector<Drive::SentMessage> SentTo(std::string_view path) {
        std::vector<Drive::SentMessage> found;
        for (auto& message : TakeSent())
            if (message.url.find(path) != std::string::npos) found.push_back(message);
        return found;
    }
};

TEST_F(ProfileFlow, TheFirstRenameIsFreeAndTheNextCostsTheConfiguredGems) {
    OpenOwnProfile();
    // A player who never chose a name, for the client and the server alike.
    Save().inventory->mainCharacter->renameTime = 0;
    Sandbox::Account* account = Server().GetState().FindById(Save().id);
    ASSERT_NE(account, nullptr);
    Sandbox::ObjectAt(Sandbox::ObjectAt(account->save, "inventory"),
                      "mainCharacter")["renameTime"] = 0;
    Expect("playerNameText", "Veteran");
    // The sample guild the veteran belongs to.
    Expect("guildText", "Guild: Ember Lanterns");
    ASSERT_EQ(Save().inventory->mainCharacter->renameTime, 0);
    const float gems = UserSaveUtilities::GetItemAmount(Save(), "CUR2");

    Tap("changeNameButton");
    Expect("changeButtonText", "Free");
    Type("inputName", "Nia Storm");
    Tap("btnConfirmName");
    ASSERT_TRUE(RunUntil([] { return Save().name == "Nia Storm"; })) << Tree();
    EXPECT_EQ(Save().inventory->mainCharacter->renameTime, 1);
    EXPECT_FLOAT_EQ(UserSaveUtilities::GetItemAmount(Save(), "CUR2"), gems);
    Expect("playerNameText", "Nia Storm");

    Tap("changeNameButton");
    Expect("changeButtonText", "200");
    Type("inputName", "Nia");
    Tap("btnConfirmName");
    ASSERT_TRUE(RunUntil([] { return Save().name == "Nia"; }));
    EXPECT_FLOAT_EQ(UserSaveUtilities::GetItemAmount(Save(), "CUR2"), gems - 200)
        << "the answer's remaining gems are taken over";
    EXPECT_EQ(Save().inventory->mainCharacter->renameTime, 2);
}

TEST_F(ProfileFlow, AnAvatarChangeIsToldOnlyOnceTheServerTakesIt) {
    OpenOwnProfile();
    // Refused: the error box, and no word of success.
    Answer("/api/v{version}/marketplace/game/main-character/avatar/change", 400,
           R"({"errorMessage":"STRING_INVALID_REQUEST","errorCode":1001})");
    Profile().OnChangeAvatarButtonClicked();
    Profile().OnAvatarSelected(std::string(ProfileScene::DefaultAvatarId));
    Tap("btnChange");
    ASSERT_TRUE(RunUntil([] { return OverlayMessageBox::Instance().IsShowingBox(); }));
    const auto* toast = ToastMessageController::TryInstance();
    EXPECT_FALSE(toast && toast->IsShowing()) << "no word of success";
    Tap("confirmButton");
    ASSERT_TRUE(RunUntil([] { return !OverlayMessageBox::Instance().IsShowingBox(); }));
}

TEST_F(ProfileFlow, AnAvatarChangeTheServerTakesIsToldAfterItsAnswer) {
    OpenOwnProfile();
    const std::string success = ScreenTexts::Tr("STRING_CHANGE_AVATAR_SUCCESS");
    Profile().OnChangeAvatarButtonClicked();
    Profile().OnAvatarSelected(std::string(ProfileScene::DefaultAvatarId));
    TakeSent();
    Tap("btnChange");
    ASSERT_TRUE(RunUntil([&success] {
        return ToastMessageController::Instance().IsShowing() &&
               ToastMessageController::Instance().Text() == success;
    }));
    EXPECT_EQ(SentTo("/main-character/avatar/change").size(), 1U);
}

TEST_F(ProfileFlow, ANameOrDescriptionTheRulesRefuseSendsNothing) {
    OpenOwnProfile();
    Tap("changeNameButton");
    Type("inputName", "Al");
    Tap("btnConfirmName");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_popupMessage"; }));
    Expect("messageText0", "A name has 3 to 16 letters, digits or spaces.");
    EXPECT_TRUE(SentTo("/profile-name/change").empty());
    EXPECT_EQ(Save().name, "Veteran");
    Back();
    ASSERT_TRUE(RunUntil([] { return Top() == "s_profile"; }));
    Back();  // the back key closes the name popup only
    EXPECT_EQ(Top(), "s_profile");

    // Blanks around a description are trimmed; the stored one shows at once.
    Tap("changeIntroButton");
    Type("inputIntro", "  hello there  ");
    Tap("btnConfirmIntro");
    ASSERT_TRUE(RunUntil([] { return Save().profile->description == "hello there"; }));
    Expect("introText", "hello there");
}

TEST_F(ProfileFlow, TheProfileTeamIsEditedInThePanelAndSentAsPrimary) {
    OpenOwnProfile();
    ProfileScene& profile = Profile();
    const auto saved = Save().profile->primaryHeroes;
    ASSERT_EQ(saved.size(), 5u);
    EXPECT_EQ(profile.ShownSlots(), saved);
    TakeSent();

    Tap("btnPlus");
    ASSERT_TRUE(RunUntil([&profile] { return profile.PendingFormation().size() == 5; }));
    // Taking the first hero out and confirming sends the new team once.
    profile.OnClickFormationCharacterCard(0);
    EXPECT_EQ(profile.PendingFormation()[0], "");
    EXPECT_EQ(profile.ShownSlots()[0], "");
    Tap("btnConfirmFormation");
    const auto sent = SentTo("/user/formation/change");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].body.find("\"Primary\""), std::string::npos) << sent[0].body;
    EXPECT_EQ(Save().profile->primaryHeroes[0], "");

    // Closing the panel without confirming brings the saved team back and sends nothing.
    Tap("btnPlus");
    RunFor(100);
    profile.OnClickCharacterCard(saved[0]);
    EXPECT_EQ(profile.PendingFormation()[0], saved[0]);
    Tap("btnCloseFormation");
    EXPECT_EQ(profile.ShownSlots()[0], "");
    EXPECT_TRUE(SentTo("/user/formation/change").empty());
}

TEST_F(ProfileFlow, AFriendsProfileRefusesAddingThemAgainAndUnfriendsAfterAYes) {
    ReachHome();
    Tap("friendButton");
    Wait("s_friends");
    ASSERT_TRUE(RunUntil([] {
        auto* friends = FriendManager::TryInstance();
        return friends && friends->FriendCount() == 4;
    }));
    const auto friendRow = FriendManager::Instance().Data()->friends->front();
    Tap("friend_" + friendRow->userId + "/mainButton");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_profile"; })) << Tree();
    EXPECT_FALSE(Profile().Internal().mySelf);
    Expect("playerNameText", friendRow->name);
    // Another player's profile carries no guild: no bare "Guild:" line stands in for one.
    EXPECT_FALSE(Client().Scenes().FindDeep("guildText")->ActiveSelf());
    EXPECT_FALSE(Client().Scenes().FindDeep("addFriendButton")->ActiveSelf());

    // Adding a friend is refused at once: the info popup, no request.
    Profile().OnTapAddFriend();
    ASSERT_TRUE(RunUntil([] { return Top() == "s_popupMessage"; }));
    Expect("messageText0", "This player is already your friend.");
    Back();
    TakeSent();

    Tap("unFriendButton");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_popupMessage"; }));
    Tap("noButton0");
    RunFor(300);
    EXPECT_TRUE(SentTo("/un-friend").empty()) << "a no sends nothing";

    Tap("unFriendButton");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_popupMessage"; }));
    Tap("yesButton0");
    ASSERT_TRUE(RunUntil([] { return FriendManager::Instance().FriendCount() == 3; }));
    RunFor(300);
    EXPECT_EQ(SentTo("/un-friend").size(), 1u);
    EXPECT_TRUE(Client().Scenes().FindDeep("addFriendButton")->ActiveSelf())
        << "the buttons follow the friend list";
}

// The player switches to French in the settings opened from the profile: the profile under them
// reads French at once, the team's level plates ("Lv." becomes "Niv.") and the stage line alike,
// and still does once the settings close, without opening the profile again.
TEST_F(ProfileFlow, TheOpenProfileFollowsASwitchToFrenchAtOnce) {
    OpenOwnProfile();
    const auto english = TeamLevels();
    ASSERT_EQ(english.size(), 5u) << Tree();
    std::vector<std::string> french;
    for (const auto& level : english) {
        ASSERT_EQ(level.rfind("Lv.", 0), 0u) << level;
        french.push_back("Niv." + level.substr(3));
    }
    const auto stageLine = [this] {
        return Client().Scenes().FindDeep("stageText")->Get<Engine::Label>()->Text();
    };
    const std::string stage = stageLine();
    ASSERT_EQ(stage.rfind("Stage ", 0), 0u) << stage;

    Tap("settingButton");
    Wait("s_setting");
    Tap("languageButton");
    Wait("s_popupLanguage");
    Tap("language14");
    Tap("confirmButton");
    Wait("s_setting");
    ASSERT_NE(Tree().find("Supprimer le compte"), std::string::npos) << "the game is in French";
    EXPECT_EQ(TeamLevels(), french) << "under the settings";
    EXPECT_EQ(stageLine(), "Étape " + stage.substr(6)) << "under the settings";

    Back();
    Wait("s_profile");
    EXPECT_EQ(TeamLevels(), french) << "once the settings closed";
    EXPECT_EQ(stageLine(), "Étape " + stage.substr(6)) << "once the settings closed";
}

// A new account has no profile team yet: the first look at the profile picks the strongest
// heroes owned by then (a 2-star hero summoned meanwhile before the two 1-star starters), leaves
// the other places empty and sends the team as "Primary" once.
TEST_F(ProfileFlow, ANewPlayersFirstLookAtTheProfilePicksTheStrongestHeroes) {
    UseSave("fresh");
    Start();
    ASSERT_TRUE(RunUntil([this] { return ScreensUp() && OverlayMenu::TryInstance(); }));
    Sleep(1000);
    ASSERT_EQ(Save().inventory->characterCards.Size(), 2u);
    auto summoned = Engine::MakeRef<InventoryCharacterCard>();
    summoned->genId = "h-summoned";
    summoned->characterId = "EH03";
    summoned->star = 2;
    summoned->level = 1;
    Save().inventory->characterCards.Set(summoned->genId, summoned);
    Sandbox::Account* account = Server().GetState().FindById(Save().id);
    ASSERT_NE(account, nullptr);
    Sandbox::Heroes(*account).push_back(
        Sandbox::NewHeroRecord(summoned->genId, "EH03", 2, 1, Server().Now()));
    TakeSent();
    // The intro's guide covers the menu at first: the profile opens as the avatar opens it.
    OverlayMenu::Instance().OpenScene("s_profile", true, nullptr);
    Wait("s_profile");
    RunFor(300);
    const std::vector<std::string> team{"h-summoned", "h00000001", "h00000002", "", ""};
    EXPECT_EQ(Save().profile->primaryHeroes, team);
    EXPECT_EQ(Profile().ShownSlots(), team);
    const auto sent = SentTo("/user/formation/change");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].body.find("\"Primary\""), std::string::npos) << sent[0].body;
    Expect("guildText", "Guild: ");  // in no guild yet
}

}  // namespace
}  // namespace Velkar::Testing
