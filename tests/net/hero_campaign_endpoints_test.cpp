// The hero, summon, campaign, bounty, quest, mail and account rows that no feature test sends:
// each goes out with its verb, path and body, and an error answer shows the common box only on
// the rows that show it themselves.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "net/endpoints/account/account_requests.h"
#include "net/endpoints/account/mail_requests.h"
#include "net/endpoints/account/quest_requests.h"
#include "net/endpoints/campaign/bounty_requests.h"
#include "net/endpoints/campaign/campaign_requests.h"
#include "net/endpoints/heroes/hero_requests.h"
#include "net/endpoints/heroes/summon_requests.h"
#include "records/battle/team_records.h"
#include "records/campaign/bounty_wire.h"
#include "records/campaign/idle_wire.h"
#include "records/core/user.h"
#include "records/events/quest_wire.h"
#include "records/heroes/hero_wire.h"
#include "records/heroes/progression_wire.h"
#include "records/net/account_records.h"
#include "records/social/mail_records.h"
#include "records/summons/breed_records.h"
#include "records/summons/summon_records.h"
#include "tests/net/net_fixture.h"

namespace Velkar::Testing {
namespace {

using HeroCampaignEndpointsTest = NetFixture;

// A POST row's body is its request record, whole.
template <class REQUEST>
std::string Body(const REQUEST& request) {
    // The expected text comes from the same record type through Engine::ToJson instead of a
    // written-out literal, so a row checks that the endpoint sends this record, not how its fields
    // are spelled.
    return Engine::ToJson(request);
}

using Case = EndpointRow;

// Building the table sends nothing: Send wraps each lambda, and ExpectEachRowSends runs them one
// at a time. It answers each with status 401 and REFUSED, then compares the request with the row
// and counts the boxes.
TEST_F(HeroCampaignEndpointsTest, EachRowSendsItsVerbPathAndBodyAndShowsItsOwnBoxOnly) {
    // Must be set before the first row runs, and to this exact text, because ExpectEachRowSends
    // compares the x-access-token header with "session-1".
    service->SetAuthorizationToken("session-1");
    // Shared prefix of most rows. The rows that spell their path out lie outside it: the two box
    // rows have no game segment, and the idle reward check has no version segment.
    const std::string g = "/api/v2.20.0/marketplace/game/";
    // These records are captured by reference and read when the row is called, so they have to
    // outlive the table. The same object feeds both the call and the expected body.
    const LevelUpRequest levelUp{};
    const RetireFollowerRequest retire{};
    const ChangeFormationRequest formation{};
    const GachaRequest gacha{};
    const ListHerroUpgrade ascend{};
    const MintBoxRequest breed{};
    const ClaimFastRewardRequest fast{};
    const CheckIdleRewardRequest check{};
    const StartBountyQuestRequest bounty{};
    const SyncDailyQuestDataRequest daily{};
    const MailboxUpdateRequest mails{};
    const ChangeAvatarRequest avatar{};
    const RedeemGiftCodeRequest gift{};
    // The last field defaults to false, so a row without it expects no error box. An empty body is
    // expected for the GET rows and also for ClaimElderTree, a POST that carries no record.
    const std::vector<Case> cases{
        // Heroes, formation and totem.
        {Send([&] { return HeroRequests::LevelUp(levelUp); }), "POST", g + "hero/level-up",
         Body(levelUp), true},
        {Send([&] { return HeroRequests::ChangeLockHero({}); }), "POST", g + "hero/change-lock",
         Body(ChangeLockHeroRequest{}), true},
        {Send([&] { return HeroRequests::RetireFollower(retire); }), "POST", g + "gacha/retire",
         Body(retire), true},
        {Send([&] { return HeroRequests::AscendHeroV2(ascend); }), "POST", g + "merge-hero/auto",
         Body(ascend)},
        {Send([&] { return HeroRequests::ClaimElderTree(); }), "POST",
         g + "elder-tree/spirit/claim", ""},
        {Send([&] { return HeroRequests::ChangeFormation(formation); }), "POST",
         g + "user/formation/change", Body(formation), true},
        {Send([&] { return HeroRequests::AddToTotem({}); }), "POST", g + "totem/slot/add-hero",
         Body(AddToTotemRequest{}), true},
        {Send([&] { return HeroRequests::RemoveCooldownTotemSlot({}); }), "POST",
         g + "totem/slot/remove-cooldown", Body(RemoveCooldownTotemSlotRequest{}), true},
        // Summons and breeding.
        {Send([&] { return SummonRequests::GetTavernData({}); }), "GET", g + "gacha/summon-data",
         ""},
        {Send([&] { return SummonRequests::ClaimGachaReward({}); }), "POST",
         g + "gacha/claim-reward", Body(ClaimGachaRewardRequest{}), true},
        {Send([&] { return SummonRequests::UpdateWishList({}); }), "POST",
         g + "gacha/update-wishlist", Body(UpdateGachaWishListRequest{})},
        {Send([&] { return SummonRequests::MintBox(breed); }), "POST",
         "/api/v2.20.0/marketplace/turning-nft/breed-box", Body(breed)},
        {Send([&] { return SummonRequests::OpenBox({}); }), "POST",
         "/api/v2.20.0/marketplace/gacha/open-box-game", Body(OpenBoxRequest{})},
        // Idle rewards, bounty board and quests.
        {Send([&] { return CampaignRequests::ClaimIdleReward({}); }), "POST",
         g + "claim/idle-reward", Body(ClaimIdleRewardRequest{}), true},
        {Send([&] { return CampaignRequests::CheckIdleReward(check); }), "POST",
         "/api/marketplace/game/claim/check/idle-reward", Body(check)},
        {Send([&] { return CampaignRequests::ClaimFastReward(fast); }), "POST",
         g + "claim/v2.1.0/fast-reward", Body(fast)},
        {Send([&] { return BountyRequests::StartBountyQuest(bounty); }), "POST",
         g + "bounty-quest/start", Body(bounty)},
        {Send([&] { return BountyRequests::RefreshBounty({}); }), "GET", g + "bounty-quest/refresh",
         ""},
        {Send([&] { return QuestRequests::SyncDailyQuestData(daily); }), "POST",
         g + "quest/sync-daily-quest", Body(daily)},
        // Mailbox, profile look and gift codes.
        {Send([&] { return MailRequests::MailboxGet({}); }), "GET", g + "mail-box", ""},
        {Send([&] { return MailRequests::MailboxUpdate(mails); }), "POST", g + "mail-box",
         Body(mails)},
        {Send([&] { return AccountRequests::ChangeAvatar(avatar); }), "POST",
         g + "main-character/avatar/change", Body(avatar)},
        {Send([&] { return AccountRequests::RedeemGiftCode(gift); }), "POST", g + "giftcode/redeem",
         Body(gift)},
    };
    // The helper expects i + 1 requests after row i, so nothing may be sent through this fixture
    // before this call.
    ExpectEachRowSends(cases);
}

// The group picks the path, and the result is optional: empty when no request went out, otherwise
// the server's answer even when that answer is an error.
TEST_F(HeroCampaignEndpointsTest, ASummonGoesToItsGroupsPathAndAnUnknownGroupSendsNothing) {
    const std::string g = "/api/v2.20.0/marketplace/game/gacha/";
    struct Group {
        ESummonGroupType group;
        std::string path;  // "" for no request
    };
    // The cast value 4 must end like Unknown, with no request and no result, instead of falling
    // through to one of the four summon paths.
    const std::vector<Group> groups{
        {ESummonGroupType::RegularSummon, g + "regular-summon"},
        {ESummonGroupType::FactionSummon, g + "faction-summon"},
        {ESummonGroupType::FriendSummon, g + "friend-summon"},
        {ESummonGroupType::EmpoweredSummon, g + "empowered-summon"},
        {ESummonGroupType::Unknown, ""},
        {static_cast<ESummonGroupType>(4), ""},
    };
    GachaRequest request{};
    for (const Group& c : groups) {
        SCOPED_TRACE(c.path);
        // Groups without a path add no request, so the count is taken anew on each pass instead of
        // being derived from the loop index.
        const std::size_t before = http.sent.size();
        ui.boxes.clear();
        // Scripted answers are handed out in order, so one is queued only when a request is
        // expected; a spare one would stay in the queue for a later request.
        if (!c.path.empty()) http.Answer(400, R"({"errorMessage":"NO_GEMS","errorCode":3})");
        auto task = SummonRequests::SummonHero(request, c.group);
        Finish(task);
        // The task must still finish for these groups; it ends with an empty result instead of
        // waiting for an answer.
        if (c.path.empty()) {
            EXPECT_EQ(http.sent.size(), before) << "nothing is sent";
            EXPECT_FALSE(task.Result().has_value()) << "and nothing is yielded";
            continue;
        }
        // Stops the test here if nothing was sent, since the checks below read the last entry of
        // http.sent.
        ASSERT_EQ(http.sent.size(), before + 1);
        EXPECT_EQ(http.sent.back().method, "POST");
        EXPECT_EQ(http.sent.back().url, std::string(kApiHost) + c.path);
        // The body is built after the call, so it is compared with the request as it stands once
        // SummonHero has finished.
        EXPECT_EQ(http.sent.back().body, Body(request));
        // Has to be an ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(task.Result().has_value());
        EXPECT_EQ(task.Result()->errorMessage, "NO_GEMS");
        EXPECT_TRUE(ui.boxes.empty()) << "the summon screen reports it";
    }
}

}  // namespace
}  // namespace Velkar::Testing
