// A member's profile opened from the player's own guild: the leader sees the member actions,
// a promotion shows at once, and a removal marks the player as no member any more.

#include <gtest/gtest.h>

#include "campaign/menu/overlay_menu.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/label.h"
#include "guild/manage/popup_guild_manage_menu.h"
#include "guild/search/guild_info_scene.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
#include "social/avatar/profile_scene.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

// Drives the guild screens by taps, from home through the guild ground and guild info to another
// member's profile, then changes that member's role and removes them. The waiting helper ties the
// steps together: after a tap that opens a screen it holds the test until that screen is up, and
// only then is the next node looked up. Requests are counted by draining the sent messages, so
// each count covers what was sent since the previous drain. The removal comes last because it ends
// the membership the earlier checks rely on.
class GuildProfileFlow : public FlowFixture {
protected:
    static std::string Front() {
        const Controller* top = SceneManager::Instance().Top();
        return top ? top->SceneName() : SceneManager::Instance().CurrentSceneView();
    }
    // A scene counts as reached when it is the top controller's or the current scene view, and no
    // shield is active. The extra 300 ms run after that, before the next tap.
    void WaitFront(std::string_view scene) {
        ASSERT_TRUE(RunUntil([&] {
            return !SceneManager::Instance().ActiveShield() &&
                   (Front() == scene || SceneManager::Instance().CurrentSceneView() == scene);
        })) << Tree();
        Sleep(300);
    }
    // Call this only once the profile scene is up, since the result of the lookup is dereferenced
    // directly.
    static ProfileScene& Profile() {
        return *dynamic_cast<ProfileScene*>(SceneManager::Instance().Find(ProfileScene::kScene));
    }
    // Counting also drains, so a second call in a row does not see the same messages again.
    std::size_t Sent(std::string_view path) {
        std::size_t n = 0;
        for (const auto& message : TakeSent()) n += message.url.find(path) != std::string::npos;
        return n;
    }
    bool Shown(std::string_view node) {
        auto found = Client().Scenes().FindDeep(std::string(node));
        return found && found->ActiveSelf();
    }
};

TEST_F(GuildProfileFlow, TheLeaderPromotesAndRemovesAMemberFromTheirProfile) {
    UseSave("veteran");
    Start();
    ASSERT_TRUE(RunUntil([this] { return TabsSettled(); }));
    Sleep(500);
    Tap("tabBase");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled(); }));
    Sleep(500);
    Tap("btnGuild");
    WaitFront("s_guildGround");
    Tap("buildingHall/mainButton");
    WaitFront("s_guildInfo");
    // Another member's row, as the player taps it.
    const auto rows = Client().Scenes().FindDeep("memberTemplate")->ParentPtr();
    GuildInfoItem* other = nullptr;
    for (const auto& row : rows->Children()) {
        // Inactive rows are skipped, and so are rows without the item component.
        auto* item = row->ActiveSelf() ? row->Get<GuildInfoItem>().get() : nullptr;
        const auto name = row->FindDeep("nameText");
        // The player's own row is told apart by the name in the save.
        if (item && name && name->Get<Engine::Label>()->Text() != GameData::Save().name) {
            other = item;
            break;
        }
    }
    ASSERT_NE(other, nullptr) << "no other member in the guild";
    (void)other->OnTap();
    WaitFront("s_profile");
    ProfileScene& profile = Profile();
    EXPECT_TRUE(profile.Internal().guildView);
    EXPECT_EQ(profile.View()->myRole, "Leader");
    EXPECT_TRUE(Shown("manageMemberButton")) << "a leader manages any member";
    // A copy, not a reference, because the role in the view is about to change and is compared
    // with this value.
    const std::string before = profile.View()->guildRole;
    TakeSent();

    Tap("manageMemberButton");
    WaitFront("s_popupGuildManageMember");
    auto* popup = dynamic_cast<PopupGuildManageMember*>(SceneManager::Instance().Top());
    ASSERT_NE(popup, nullptr);
    // Either start gives a real change: an Elder is demoted to Member, and anyone else is promoted
    // to Elder.
    const auto target = before == "Elder" ? PopupGuildManageMember::TargetType::Member
                                          : PopupGuildManageMember::TargetType::Elder;
    const auto action = before == "Elder" ? PopupGuildManageMember::ActionType::Demote
                                          : PopupGuildManageMember::ActionType::Promote;
    (void)popup->OnTapButton(action, target);
    WaitFront("s_popupMessage");
    Tap("yesButton0");  // the guild's popup asks first
    ASSERT_TRUE(RunUntil([&profile, &before] { return profile.View()->guildRole != before; }))
        << Tree();
    EXPECT_GE(Sent("/guild/"), 1u) << "the role change, and the refresh its notice brings";
    EXPECT_TRUE(Shown("manageMemberButton"));
    Sleep(300);  // the profile takes in that refresh before the next tap

    Tap("manageMemberButton");
    WaitFront("s_popupGuildManageMember");
    Tap("removeButton");
    WaitFront("s_popupMessage");
    Tap("yesButton0");
    // The removal shows as a flag flip: the profile leaves its guild view for the plain one.
    ASSERT_TRUE(RunUntil([&profile] { return profile.Internal().profileView; })) << Tree();
    EXPECT_GE(Sent("/guild/"), 1u);
    TakeErrors();
}

}  // namespace
}  // namespace Velkar::Testing
