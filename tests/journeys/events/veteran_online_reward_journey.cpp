// The veteran stays online until the first bubble of the online rewards opens and claims it by
// taps from home, by the claim-all button or by a tap on the bubble's reward; the claim is kept
// by the server. The home bubble's countdown goes on while another screen covers the home.
#include <regex>

#include "core/save/user_save_utilities.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"
#include "events/rewards/online_reward_scene.h"
#include "tests/journeys/veteran_fixture.h"
#include "tests/support/drawn_rects.h"
#include "tools/drive/badge_check.h"

namespace Velkar::Testing {
namespace {

// The seconds the home bubble's countdown shows ("0m:47s" is 47), or -1 when it shows none.
int HomeCountdownSeconds(Game& client) {
    const auto bubble = client.Scenes().FindDeep("onlineReward");
    const auto text = bubble ? bubble->FindDeep("countdownText") : nullptr;
    if (!text || !text->ActiveInHierarchy()) return -1;
    std::smatch parts;
    const std::string shown = text->Get<Engine::Label>()->Text();
    if (!std::regex_search(shown, parts, std::regex(R"((\d+)m:(\d+)s)"))) return -1;
    return std::stoi(parts[1]) * 60 + std::stoi(parts[2]);
}

// Where a label's letters are drawn: its laid-out text placed in its box as it is aligned.
Engine::Rect GlyphBox(const Engine::Label& label) {
    const Engine::Rect box = label.GetNode()->Get<Engine::RectTransform>()->WorldRect();
    const glm::vec2 size = label.Layout().size;
    const auto& style = label.Style();
    float x = box.x;
    if (style.align == Engine::HorizontalAlign::Centre) x += (box.width - size.x) / 2;
    if (style.align == Engine::HorizontalAlign::Right) x += box.width - size.x;
    float y = box.Top() - size.y;
    if (style.verticalAlign == Engine::VerticalAlign::Middle) y = box.y + (box.height - size.y) / 2;
    if (style.verticalAlign == Engine::VerticalAlign::Bottom) y = box.y;
    return {x, y, size.x, size.y};
}

TEST_F(VeteranJourney, TheHomeBubbleCountsDownWhileTheSummonHallCoversTheHome) {
    UseSave("veteran");
    Start();
    ReachHome();
    const int before = HomeCountdownSeconds(Client());
    ASSERT_GT(before, 20) << "the first bubble counts down a minute online";

    // The summon hall fills the screen: the home is hidden meanwhile.
    TapShown("tabBase");
    TapShown("btnGacha");
    WaitShown("s_gacha");
    ASSERT_FALSE(Client().Scenes().FindDeep("onlineReward")->ActiveInHierarchy());
    RunFor(10'000);
    BackHome();
    const int after = HomeCountdownSeconds(Client());
    // Ten seconds in the hall, and the taps and slides about it.
    EXPECT_LE(after, before - 10);
    EXPECT_GE(after, before - 16);
    // It goes on counting on the home screen too.
    RunFor(3000);
    EXPECT_EQ(HomeCountdownSeconds(Client()), after - 3);
}

// The screen's header draws its four currency plates smaller to fit the width; the shop's dot on
// a "+" is still the size of every other badge.
TEST_F(VeteranJourney, TheOnlineRewardsHeaderShowsItsShopDotAtTheCommonSize) {
    UseSave("veteran");
    Start();
    ReachHome();
    TapShown("btnOnlineReward");
    WaitShown("s_onlineReward");
    RunFor(500);
    int shown = 0;
    Client().Scenes().FindDeep("itemContainer")->Visit(false, [&](const Engine::Node& node) {
        if (node.Name() != "plusReddot") return true;
        ++shown;
        EXPECT_EQ(Drive::CheckShownBadge(node, Client().Ui()), std::vector<std::string>{});
        return true;
    });
    EXPECT_GT(shown, 0) << "the veteran has a free gem offer, which the gems' dot tells";
}

TEST_F(VeteranJourney, AnOnlineRewardBubbleIsClaimedAndKept) {
    UseSave("veteran");
    Start();
    ReachHome();
    // The first bubble opens after a minute online, on the home screen too.
    ASSERT_GT(HomeCountdownSeconds(Client()), 0);
    ASSERT_TRUE(RunUntil([this] { return HomeCountdownSeconds(Client()) < 0; }, 120'000)) << Tree();

    TapShown("btnOnlineReward");
    WaitShown("s_onlineReward");
    ASSERT_TRUE(RunUntil(
        [this] { return Tree().find("Nothing to claim yet") == std::string::npos; }, 120'000))
        << Tree();
    TapShown("claimAllBtn");
    WaitShown("s_popupReward");
    Back();
    WaitShown("s_onlineReward");
    EXPECT_NE(Tree().find("Nothing to claim yet"), std::string::npos) << "the bubble is spent";
    // The back key alone, as the player leaves: the home comes back from under the screen.
    Back();
    ASSERT_TRUE(RunUntil([this] { return AtHomeTabRoot(); }, 5000)) << Where();
    RunFor(500);
    EXPECT_GT(HomeCountdownSeconds(Client()), 0) << "the home bubble moves on to the next reward";
    ExpectTheServerKeptIt("an online reward");
}

// The first reward, 5000 gold after a minute online, is taken by a tap in the middle of its
// bubble, where its reward's picture lies.
TEST_F(VeteranJourney, AReadyBubbleIsClaimedByATapOnItsReward) {
    UseSave("veteran");
    Start();
    ReachHome();
    ASSERT_TRUE(RunUntil([this] { return HomeCountdownSeconds(Client()) < 0; }, 120'000)) << Tree();
    TapShown("btnOnlineReward");
    WaitShown("s_onlineReward");
    Engine::Node* cell = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            Client()
                .Scenes()
                .FindDeep("rewardView")
                ->Parent()
                ->Visit(false, [&](const Engine::Node& node) {
                    const auto claim = node.Name() == "claimText" ? node.Parent() : nullptr;
                    if (claim && node.ActiveInHierarchy())
                        cell = claim->Parent()->FindDeep("cellButton").get();
                    return cell == nullptr;
                });
            return cell != nullptr;
        },
        120'000))
        << Tree();
    const float gold = UserSaveUtilities::GetItemAmount(GameData::Save(), "CUR1");
    Driver().TakeSent();
    const glm::vec2 point = Client().Ui().ScreenPointOf(*cell->Get<Engine::RectTransform>());
    Client().PointerDown(point);
    RunFor(50);
    Client().PointerUp(point);
    WaitShown("s_popupReward");
    int claims = 0;
    for (const auto& sent : Driver().TakeSent())
        if (sent.url.ends_with("/claim/online-reward")) {
            ++claims;
            EXPECT_NE(sent.body.find(R"("id":1)"), std::string::npos) << sent.body;
        }
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(UserSaveUtilities::GetItemAmount(GameData::Save(), "CUR1"), gold + 5000);
    Back();
    WaitShown("s_onlineReward");
    // The taken bubble keeps its amount in sight: its tick is drawn clear of it.
    Client().Ui().UpdateLayout();
    const Engine::Node* bubble = cell->Parent();
    while (bubble && !bubble->Get<OnlineRewardView>()) bubble = bubble->Parent();
    ASSERT_TRUE(bubble);
    const auto tick = DrawnLabel(*bubble, "✅");
    const auto amount = DrawnLabel(*bubble, "5000");
    ASSERT_TRUE(tick && amount) << Tree();
    const Engine::Rect covered = GlyphBox(*tick).Intersect(GlyphBox(*amount));
    EXPECT_TRUE(covered.Empty()) << covered.width << "x" << covered.height
                                 << " of the amount lie under the tick";
    ExpectTheServerKeptIt("an online reward taken by its picture");
}

}  // namespace
}  // namespace Velkar::Testing
