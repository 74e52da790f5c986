// Shard donations: the row rules with concrete figures, and the building played by taps against
// the sandbox: a gift to a guildmate's request, a request of the player's own with its
// cooldown, a request popup closed without a choice, and a gift the server refuses.
#include <gtest/gtest.h>

#include <set>

#include "campaign/menu/overlay_menu.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/scene/scene.h"
#include "guild/donations/guild_donate_scene.h"
#include "guild/donations/popup_guild_donate.h"
#include "guild/service/guild_manager.h"
#include "records/core/user.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/scene_manager.h"
#include "tests/guild/guild_activity_fixture.h"
#include "tests/support/drawn_rects.h"

namespace Velkar::Testing {
namespace {

// Only the received amount decides the colour: 0 is red even when the maximum is 0 as well, and
// from 1 on the text has no colour tag. The maximum is printed as it is.
TEST(GuildDonateRules, ProgressReadsReceivedOverMaximumInRedUntilTheFirstShard) {
    const struct {
        int amount;
        int maximum;
        const char* text;
    } cases[] = {{0, 3, "<color=red>0</color>/3"},
                 {0, 0, "<color=red>0</color>/0"},
                 {1, 3, "1/3"},
                 {10, 10, "10/10"}};
    for (const auto& c : cases)
        EXPECT_EQ(GuildDonateItem::ProgressText(c.amount, c.maximum), c.text) << c.amount;
}

TEST(GuildDonateRules, TheCooldownShowsHoursOfTheDayMinutesAndSeconds) {
    // Every field but the hours is at its highest here, so one second too many would carry into
    // all three.
    EXPECT_EQ(GuildDonateItem::CooldownText(7 * 3600 + 59 * 60 + 59), "07h:59m:59s");
    EXPECT_EQ(GuildDonateItem::CooldownText(43'200), "12h:00m:00s");
    EXPECT_EQ(GuildDonateItem::CooldownText(5), "00h:00m:05s");
    // A cooldown already over reads as zero and not as a negative time.
    EXPECT_EQ(GuildDonateItem::CooldownText(-3), "00h:00m:00s");
}

TEST(GuildDonateRules, AGiftNeedsAShardInHandAndRoomInTheRequest) {
    using Data = GuildDonateItem::InternalData;
    // The smallest case that passes: one shard in hand and one place left, 2 of 3. Each case below
    // breaks one of these two conditions.
    EXPECT_TRUE(GuildDonateItem::CanDonate(Data{.amount = 2, .maxAmount = 3, .numberItem = 1}));
    EXPECT_FALSE(GuildDonateItem::CanDonate(Data{.amount = 3, .maxAmount = 3, .numberItem = 9}))
        << "a full request";
    EXPECT_FALSE(GuildDonateItem::CanDonate(Data{.amount = 0, .maxAmount = 3, .numberItem = 0}))
        << "no shard to give";
    EXPECT_FALSE(GuildDonateItem::CanDonate(Data{.amount = 0, .maxAmount = 0, .numberItem = 5}))
        << "a shard without a donation row has no room";
}

// Plays the donation building by taps in the client, while ServerRequests reaches the sandbox's
// own data. A test can thus compare both sides, or change the server behind the client's back.
class GuildDonations : public GuildActivityFlow {
protected:
    void OpenBuilding() {
        OpenGrounds();
        Tap("buildingDonate/mainButton");
        WaitFront("s_guildDonate");
    }
    // Valid only while the donation screen is in front. Under a popup, Top() is the popup and the
    // cast yields null, so wait for "s_guildDonate" first.
    GuildDonateScene& Screen() {
        return *dynamic_cast<GuildDonateScene*>(SceneManager::Instance().Top());
    }
    // Looks the row up in the present list and returns null when no request asks for that shard.
    // Call it again after a fetch instead of keeping an old row.
    std::shared_ptr<GuildDonateItem> Row(std::string_view itemId) {
        for (const auto& row : Screen().Rows())
            if (row->Data().itemId == itemId) return row;
        return nullptr;
    }
    // Returns the live array and not a copy: what is erased here is gone for the server's next
    // answer.
    boost::json::array& ServerRequests() {
        auto& guild = Sandbox::ObjectAt(
            Sandbox::ObjectAt(Server().GetState().Global("guilds"), "list"), "1001");
        return Sandbox::ArrayAt(guild, "donateRequests");
    }
    // Counting empties the whole record of sent messages, those to other paths too, so a second
    // count sees only what was sent after the first.
    std::size_t Sent(std::string_view path) { return SentTo(path).size(); }
};

TEST_F(GuildDonations, AGiftPaysOneShardEarnsSealsAndTheListIsFetchedAgain) {
    OpenBuilding();
    ASSERT_EQ(Screen().Rows().size(), 4u);
    const auto aldric = Row("HS_LH11");
    ASSERT_TRUE(aldric);
    EXPECT_EQ(aldric->ExportInternalData().amount, 1);
    EXPECT_EQ(aldric->ExportInternalData().maxAmount, 3) << "a legendary shard takes three";
    EXPECT_TRUE(aldric->DonateEnabled());
    EXPECT_FALSE(Row("HS_CB02")->DonateEnabled()) << "the full request";
    EXPECT_FALSE(Row("HS_LM05")->DonateEnabled()) << "a shard the veteran has none of";
    EXPECT_FALSE(aldric->CooldownShown());

    const float shards = Owned("HS_LH11");
    const float seals = Owned("CUR10");
    // Drops the requests made while the building opened, so the count below holds only what the
    // gift caused.
    TakeSent();
    Tap("donateButton[0]");
    // Leaves time for two answers, the gift's and that of the list fetched after it.
    Sleep(1200);
    EXPECT_EQ(Owned("HS_LH11"), shards - 1);
    EXPECT_EQ(Owned("CUR10"), seals + 40) << "the donor earns the legendary row's seals";
    EXPECT_EQ(Sent("/guild/donate/requests"), 1u) << "the gift marked the list changed";
    EXPECT_EQ(Row("HS_LH11")->ExportInternalData().amount, 2);
    // The server's own count must agree with the row on the screen.
    EXPECT_EQ(Sandbox::IntOf(ServerRequests()[0].as_object(), "number"), 2);
    EXPECT_TRUE(Screen().ActivingEvent()) << "the screen takes input again";
}

// The shard choice shows whole rows: no row is cut by the edge of the list, and the first three
// rows of the veteran's shards are in view before any scrolling.
TEST_F(GuildDonations, TheShardChoiceShowsWholeRows) {
    OpenBuilding();
    Tap("requestButton");
    WaitFront("s_popupGuildDonateRequest");
    Sleep(300);
    const Engine::Node* popup = SceneManager::Instance().Top()->GetNode();
    const Engine::Rect view = DrawnRect(*Client().Scenes().FindDeep("itemScroll"));
    std::set<float> rowsInView;
    int cells = 0;
    popup->Visit(false, [&](const Engine::Node& node) {
        // Other nodes and hidden cells are passed over, but the walk still goes on.
        if (!node.Get<GuildDonateRequestItem>() || !node.ActiveInHierarchy()) return true;
        ++cells;
        const Engine::Rect cell = DrawnRect(node);
        // A cell must lie wholly inside the list's view or wholly outside it. One that overlaps
        // the view without being inside it is cut.
        EXPECT_TRUE(Inside(view, cell) || !Overlap(view, cell))
            << "a cell at " << cell.y << " cut by the list's edge " << view.y;
        // Cells of one row share the same y, so the set counts rows and not cells.
        if (Inside(view, cell)) rowsInView.insert(cell.y);
        return true;
    });
    // With too few cells nothing would reach the edge, and the check for cut rows would pass
    // without testing anything.
    ASSERT_GT(cells, 8) << "the veteran has shards for more than two rows";
    EXPECT_EQ(rowsInView.size(), 3u);
}

TEST_F(GuildDonations, ARequestStartsTheCooldownAndAClosedChoiceSendsNothing) {
    OpenBuilding();
    EXPECT_TRUE(Screen().RequestEnabled());
    Tap("requestButton");
    WaitFront("s_popupGuildDonateRequest");
    auto* popup = dynamic_cast<PopupGuildDonateRequest*>(SceneManager::Instance().Top());
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->Cells().empty());
    TakeSent();
    Tap("cancelButton");
    WaitFront("s_guildDonate");
    EXPECT_EQ(Sent("/donate/request"), 0u) << "no choice, no request";

    Tap("requestButton");
    WaitFront("s_popupGuildDonateRequest");
    // The popup was closed and opened again, so the pointer from the first opening must not be
    // used.
    popup = dynamic_cast<PopupGuildDonateRequest*>(SceneManager::Instance().Top());
    // Kept as a string of its own because the popup is gone by the time the row is looked up.
    const std::string shard = popup->Cells()[0]->ItemCell().ItemId();
    Tap("chooseButton[0]");
    EXPECT_EQ(popup->Chosen(), shard);
    Tap("chooseButton[0]");
    EXPECT_TRUE(popup->Chosen().empty()) << "a second tap takes the choice back";
    // The second tap left nothing chosen, so a third is needed before sending.
    Tap("chooseButton[0]");
    Tap("sendButton");
    WaitFront("s_guildDonate");
    Sleep(600);
    EXPECT_FALSE(Screen().RequestEnabled()) << "the cooldown runs";
    const auto own = Row(shard);
    ASSERT_TRUE(own) << "the player's own request is listed";
    EXPECT_TRUE(own->ExportInternalData().self);
    EXPECT_FALSE(own->DonateShown());
    EXPECT_TRUE(own->CooldownShown());
    // The cooldown is stored as the moment it ends, in milliseconds. Twelve hours are 43,200,000
    // ms; the bound of 43,000,000 leaves 200 s for the time the test itself takes.
    EXPECT_GT(GuildManager::Instance().MyInfo()->requestDonateCooldown,
              GameData::ServerUnixMsNow() + 43'000'000);
    // A request made just over twelve hours ago shows no countdown any more.
    GuildDonateItem::ViewData older = own->Data();
    // Twelve hours and one second. Only this copy of the row's data is aged, and the server's
    // request stays as it was.
    older.requestTime -= 43'201'000;
    own->Init(older);
    Sleep(100);
    EXPECT_FALSE(own->CooldownShown());
}

TEST_F(GuildDonations, AGiftToARequestThatIsGoneIsToldAndChangesNothing) {
    OpenBuilding();
    const float shards = Owned("HS_EH04");
    // Hollis's request is withdrawn on the server while the player looks at it.
    auto& requests = ServerRequests();
    for (auto it = requests.begin(); it != requests.end(); ++it) {
        if (Sandbox::TextOf(it->as_object(), "itemId") != "HS_EH04") continue;
        // Erasing makes the iterator invalid, so the loop has to end right after it.
        requests.erase(it);
        break;
    }
    // The client has not fetched the list again and still shows the withdrawn request, so the gift
    // can be tapped and it is the server that turns it down.
    Tap("donateButton[1]");
    WaitFront("s_popupMessage");
    EXPECT_NE(Tree().find("That donation request has ended."), std::string::npos) << Tree();
    Tap("yesButton0");
    WaitFront("s_guildDonate");
    EXPECT_EQ(Owned("HS_EH04"), shards);
}

}  // namespace
}  // namespace Velkar::Testing
