// The tokens hunter played by taps against the sandbox: the hub opened from the events on a
// fresh record, a token exchange, the search and its opponent, a re-roll refused for want of
// gems and one paid, a fight and the attempt it cost, fighting again from the result, the
// milestones with a claim and the premium preview, and the attempt purchase when none is left.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include <boost/json.hpp>

#include "app/game.h"
#include "battle/core/core_manager.h"
#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "core/state/game_data.h"
#include "engine/scene/scene.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"
#include "events/hub/events_scene.h"
#include "modes/tokens/popup_tokens_hunter_buy_more_chance.h"
#include "modes/tokens/tokens_hunter_main_scene.h"
#include "modes/tokens/tokens_hunter_manager.h"
#include "modes/tokens/tokens_hunter_matching_scene.h"
#include "modes/tokens/tokens_hunter_milestone_scene.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "records/events/event_save.h"
#include "records/modes/modes_wire.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "tests/modes/mode_flow.h"

namespace Velkar::Testing {
namespace {

namespace json = boost::json;

class TokensFlow : public ModeFlow {
protected:
    static const TokensHunterData& Record() { return *TokensHunterManager::Instance()->Record(); }
    static TokensHunterMatchingScene& Matching() {
        return *Screen<TokensHunterMatchingScene>(TokensHunterMatchingScene::kScene);
    }
    // Sets an item on both sides, as a purchase elsewhere would have.
    void Give(std::string_view id, float amount) {
        ServerManager::Instance().UpdateInventoryItem(std::string(id), amount);
        json::object& save = Server().GetState().FindById(Save().id)->save;
        json::array& items = save["inventory"].as_object()["items"].as_array();
        for (json::value& item : items) {
            const json::value& itemId = item.as_object()["itemId"];
            if (itemId.is_string() && itemId.as_string() == id) {
                item.as_object()["number"] = amount;
                return;
            }
        }
        items.push_back(json::object{{"itemId", id}, {"number", amount}});
    }

    void OpenHub() {
        UseSave("veteran");
        Start();
        ASSERT_GE(TapAdventureBanner(EventId::TokensHunter), 0)
            << "the veteran's adventure tab lists the hunt";
        ASSERT_TRUE(RunUntil([this] {
            auto* hub = Screen<TokensHunterMainScene>(TokensHunterMainScene::kScene);
            return Settled() && hub && hub->GetNode()->ActiveInHierarchy() && !hub->Rows().empty();
        })) << Top();
        RunFor(300);
    }
    // From the hub, the milestones by their button, settled with their rows drawn.
    TokensHunterMilestoneScene* OpenMilestones() {
        Tap("btnMilestone");
        if (!RunUntil([this] {
                auto* screen =
                    Screen<TokensHunterMilestoneScene>(TokensHunterMilestoneScene::kScene);
                return Settled() && screen && !screen->Rows().empty();
            }))
            return nullptr;
        RunFor(300);
        return Screen<TokensHunterMilestoneScene>(TokensHunterMilestoneScene::kScene);
    }
    void Search() {
        ASSERT_TRUE(RunUntil(
            [] {
                auto* matching =
                    Screen<TokensHunterMatchingScene>(TokensHunterMatchingScene::kScene);
                return matching && matching->Animation() == MatchingAnimationState::Idle;
            },
            20'000))
            << Top();
        RunFor(300);
    }
};

TEST_F(TokensFlow, TheHubOpensOnAFreshRecordAndATokenExchangeIsPaidInTokens) {
    OpenHub();
    EXPECT_EQ(Sent("/tokens-hunter"), 1U) << "the events list loads the record afresh";
    auto& hub = *Screen<TokensHunterMainScene>(TokensHunterMainScene::kScene);
    EXPECT_EQ(hub.Tokens().size(), 5U);
    ASSERT_EQ(hub.Rows().size(), 6U);
    EXPECT_TRUE(hub.BeginShown());
    EXPECT_TRUE(hub.FightBadgeShown()) << "attempts are left";
    // The event's end and the end of its fights are told apart.
    const auto shown = [this](std::string_view node) {
        return Client().Scenes().FindDeep(node)->Get<Engine::Label>()->Text();
    };
    EXPECT_EQ(shown("txtEndIn").rfind("Ends in ", 0), 0U) << shown("txtEndIn");
    EXPECT_EQ(shown("txtBattleTime").rfind("Ends in ", 0), 0U) << shown("txtBattleTime");
    const TokensHunterExchangeItem& first = *hub.Rows()[0];
    EXPECT_EQ(first.Id(), "THS1");
    EXPECT_EQ(first.LimitText(), "Limit: 5");
    EXPECT_TRUE(first.ExchangeUsable());
    EXPECT_FALSE(hub.Rows()[3]->ExchangeUsable()) << "20 immortal tokens needed, 12 held";
    // Each price row, as wide as its icon and text, stands beside the reward inside its card,
    // and both stand above the limit.
    for (const auto& row : hub.Rows()) {
        const auto rectOf = [&row](std::string_view name) {
            return row->GetNode()->FindDeep(name)->Get<Engine::RectTransform>()->WorldRect();
        };
        const Engine::Rect card = row->GetNode()->Get<Engine::RectTransform>()->WorldRect();
        const Engine::Rect reward = rectOf("rewardItem");
        const Engine::Rect limit = rectOf("limitText");
        EXPECT_GE(reward.y, limit.Top()) << row->Id();
        const auto container = row->GetNode()->FindDeep("priceContainer");
        for (const auto& price : container->Children()) {
            if (!price->ActiveSelf() || price->IsTemplate()) continue;
            const auto& box = price->Get<Engine::RectTransform>()->WorldRect();
            EXPECT_GE(box.x, reward.x + reward.width) << row->Id();
            EXPECT_LE(box.x + box.width, card.x + card.width) << row->Id();
            EXPECT_GE(box.y, limit.Top()) << row->Id();
            EXPECT_LT(box.width, card.width / 2) << row->Id();
        }
    }

    const float tokens = Amount("CUR_TOKEN_H_001");
    const float essence = Amount("CUR8");
    Tap("exchangeButton[0]");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupReward"; })) << Top();
    EXPECT_EQ(Sent("/tokens-hunter/exchange-rewards"), 1U);
    EXPECT_FLOAT_EQ(Amount("CUR_TOKEN_H_001"), tokens - 60);
    EXPECT_FLOAT_EQ(Amount("CUR8"), essence + 2);
    RunFor(1500);
    Back();
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == TokensHunterMainScene::kScene; }));
    EXPECT_EQ(hub.Rows()[0]->LimitText(), "Limit: 4") << "redrawn from the reloaded record";
    EXPECT_EQ(Record().timesPurchase.Find("THS1") ? *Record().timesPurchase.Find("THS1") : -1, 4);
}

// The six exchanges on a phone, a taller phone and a tablet: each card stands whole in the list,
// in two columns on the phones and three on the tablet's wider screen.
class TokensHubScreens : public TokensFlow,
                         public ::testing::WithParamInterface<std::tuple<int, int, int>> {};

TEST_P(TokensHubScreens, ShowEveryExchangeWholeWithNoRowCutByTheListsFoot) {
    const auto [width, height, columns] = GetParam();
    UseScreen({width, height});
    OpenHub();
    auto& hub = *Screen<TokensHunterMainScene>(TokensHunterMainScene::kScene);
    ASSERT_EQ(hub.Rows().size(), 6U);
    // The cards' grid is the content of the list's viewport.
    const Engine::Node* list = hub.Rows()[0]->GetNode()->Parent()->Parent();
    const Engine::Rect view = list->Get<Engine::RectTransform>()->WorldRect();
    std::set<long> lefts;
    for (const auto& row : hub.Rows()) {
        const Engine::Rect card = row->GetNode()->Get<Engine::RectTransform>()->WorldRect();
        EXPECT_GE(card.y, view.y - 0.5f) << row->Id() << " at " << width << "x" << height;
        EXPECT_LE(card.Top(), view.Top() + 0.5f) << row->Id() << " at " << width << "x" << height;
        lefts.insert(std::lround(card.x));
    }
    EXPECT_EQ(static_cast<int>(lefts.size()), columns) << width << "x" << height;
}

INSTANTIATE_TEST_SUITE_P(Screens, TokensHubScreens,
                         ::testing::Values(std::tuple{1080, 1920, 2}, std::tuple{1080, 2400, 2},
                                           std::tuple{1536, 2048, 3}));

TEST_F(TokensFlow, TheSearchFindsABotAReRollNeedsGemsAndTheFightCostsAnAttempt) {
    OpenHub();
    Tap("btnBegin");
    ASSERT_TRUE(RunUntil([] {
        auto* searching = Screen<TokensHunterMatchingScene>(TokensHunterMatchingScene::kScene);
        return searching && searching->UnknownTeamShown() && !searching->EnemyShown();
    })) << "while it searches an unknown team holds the opponent's place";
    Search();
    TokensHunterMatchingScene& matching = Matching();
    ASSERT_TRUE(matching.Opponent());
    EXPECT_TRUE(matching.EnemyShown());
    EXPECT_FALSE(matching.UnknownTeamShown());
    EXPECT_EQ(matching.MatchingText(), "Opponent found!");
    EXPECT_EQ(matching.AttemptsText(), "<color=#00FF0A>6</color>/6") << "a fresh event";
    int heroes = 0;
    for (const auto& hero : matching.Opponent()->botFormations) heroes += hero ? 1 : 0;
    EXPECT_EQ(matching.CardsShown(), heroes);
    EXPECT_EQ(Sent("/tokens-hunter/find-bot"), 1U);
    const std::string firstName = matching.Opponent()->name;

    // Without 5 gems the re-roll only asks to go to the shop.
    Give("HG", 4.9f);
    Tap("btnReroll");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupMessage"; })) << Top();
    Tap("noButton0");
    ASSERT_TRUE(
        RunUntil([this] { return Settled() && Top() == TokensHunterMatchingScene::kScene; }));
    EXPECT_EQ(Sent("/tokens-hunter/re-roll"), 0U);

    Give("HG", 5);
    Tap("btnReroll");
    RunFor(500);
    EXPECT_FALSE(matching.ActivingEvent()) << "input is off while it searches";
    Search();
    EXPECT_FLOAT_EQ(Amount("HG"), 0);
    const auto sent = TakeSent();
    std::size_t rerolls = 0;
    for (const auto& message : sent) rerolls += message.url.ends_with("/re-roll") ? 1 : 0;
    EXPECT_EQ(rerolls, 1U);
    EXPECT_NE(matching.Opponent()->name, firstName) << "a new opponent";

    const std::string opponent = matching.Opponent()->enemyId;
    Tap("btnFight");
    ASSERT_NO_FATAL_FAILURE(FightFromTheLobby());
    bool toOpponent = false;
    for (const auto& message : TakeSent())
        toOpponent = toOpponent || message.body.find(opponent) != std::string::npos;
    EXPECT_TRUE(toOpponent) << "the fight was against the last opponent found";
    ASSERT_TRUE(RunUntil([] { return Quiet(); }));
    Tap("btnClose");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Record().chance == 5; })) << Top();
}

// The lobby stands the team the match came with, not what the client last kept for the mode.
// The search screen has a way out of its own, not only the back key: once an opponent is found
// its close takes the player back to a whole hub.
TEST_F(TokensFlow, TheSearchScreenClosesBackToTheHub) {
    OpenHub();
    Tap("btnBegin");
    Search();
    ASSERT_EQ(Top(), TokensHunterMatchingScene::kScene);
    Tap("closeButton");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Shown(TokensHunterMainScene::kScene); }))
        << Top();
    auto* hub = Screen<TokensHunterMainScene>(TokensHunterMainScene::kScene);
    ASSERT_TRUE(hub);
    EXPECT_TRUE(hub->GetNode()->ActiveInHierarchy());
    EXPECT_FALSE(hub->Rows().empty()) << "the exchange rows are still there";
    Tap("btnBegin");
    Search();
    EXPECT_EQ(Top(), TokensHunterMatchingScene::kScene) << "the hunt begins again from the hub";
}

TEST_F(TokensFlow, TheLobbyOpensOnTheTeamTheMatchCameWith) {
    OpenHub();
    Tap("btnBegin");
    Search();
    const std::vector<std::string> matched = Matching().Opponent()->formation;
    ASSERT_TRUE(std::any_of(matched.begin(), matched.end(), [](auto& id) { return !id.empty(); }));
    std::vector<std::string> kept = matched;
    std::reverse(kept.begin(), kept.end());
    kept.resize(5);
    ASSERT_NE(kept, matched);
    const_cast<TokensHunterData&>(Record()).attackFormation = kept;
    Tap("btnFight");
    ASSERT_TRUE(RunUntil([] { return LobbyReady(); })) << Top();
    auto* lobby = Screen<SceneLobbyBattle3D>(SceneLobbyBattle3D::kScene);
    ASSERT_TRUE(lobby);
    std::vector<std::string> expected = matched;
    expected.resize(5);
    EXPECT_EQ(lobby->CurrentFormation(), expected);
}

// Fighting again from the result goes straight back to the search, with the attempt the fight
// cost gone: the battle screen closes and the idle battle is not brought back on the way.
TEST_F(TokensFlow, FightingAgainFromTheResultReturnsToTheSearch) {
    OpenHub();
    Tap("btnBegin");
    Search();
    Tap("btnFight");
    ASSERT_NO_FATAL_FAILURE(FightFromTheLobby());
    ASSERT_TRUE(RunUntil([] { return Quiet(); }));
    Tap("btnNextStage");
    ASSERT_TRUE(RunUntil([this] {
        return Settled() && Top() == TokensHunterMatchingScene::kScene;
    })) << Top();
    EXPECT_EQ(Record().chance, 5);
    RunFor(3000);
    const Controller* battle = SceneManager::Instance().Find("s_battleBoss");
    EXPECT_TRUE(!battle || !battle->GetNode()->ActiveInHierarchy()) << "the battle screen closed";
    EXPECT_NE(CoreManager::Instance().CurrentBattleState(), BattleState::IdleLoop)
        << "no idle battle between the two fights";
    Search();
    EXPECT_EQ(Matching().AttemptsText(), "<color=#00FF0A>5</color>/6") << "the fight took one";
}

TEST_F(TokensFlow, AMilestoneIsClaimedAndThePremiumPreviewSumsTheRewards) {
    OpenHub();
    auto* milestones = OpenMilestones();
    ASSERT_NE(milestones, nullptr) << Top();
    auto& screen = *milestones;
    // 45 points reach the rows of 10, 20, 30 and 40 points.
    EXPECT_EQ(screen.GetClaimableItemIdList(), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_TRUE(screen.CollectAllUsable());
    EXPECT_TRUE(screen.Rows()[0]->ClaimShown());
    EXPECT_TRUE(screen.Rows()[4]->MissingShown());
    EXPECT_EQ(screen.Rows()[4]->MissingText(), "15 more");
    EXPECT_EQ(screen.DetailsText(), "Premium pass");
    EXPECT_TRUE(screen.Segments()[3]->NodeShown());
    EXPECT_FALSE(screen.Segments()[4]->NodeShown());
    EXPECT_FALSE(screen.Segments().back()->BaseShown()) << "no segment after the last row";

    const float gems = Amount("CUR2");
    TakeSent();
    Tap("btnClaim[0]");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupReward"; })) << Top();
    EXPECT_EQ(Sent("/tokens-hunter/claim-milestone-rewards"), 1U);
    EXPECT_FLOAT_EQ(Amount("CUR2"), gems + 20) << "the first row's 20 gems";
    RunFor(1500);
    Back();
    ASSERT_TRUE(RunUntil([this, &screen] {
        return Settled() && Top() == TokensHunterMilestoneScene::kScene &&
               screen.Rows()[0]->isClaim;
    }));
    EXPECT_FALSE(screen.Rows()[0]->ClaimUsable()) << "a claimed row cannot be claimed again";

    // The preview: rows passed count four times, the rest five.
    Tap("btnDetails");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == PopupHunterMilestone::kScene; }));
    const auto expected = screen.CalculateMilestoneRewards();
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(expected.front().itemId, "CUR2");
    // Gems of rows 1 to 10 are 20 x id; rows 1 to 4 are passed (45 points).
    EXPECT_FLOAT_EQ(expected.front().number,
                    4 * (20 + 40 + 60 + 80) + 5 * (100 + 120 + 140 + 160 + 180 + 200));
    EXPECT_EQ(Screen<PopupHunterMilestone>(PopupHunterMilestone::kScene)->Cells().size(),
              expected.size());
}

// Collect all keeps what it won before it reads the record again, so a refused reading costs
// the player nothing.
TEST_F(TokensFlow, CollectAllKeepsItsRewardsBeforeTheRecordIsReadAgain) {
    OpenHub();
    ASSERT_NE(OpenMilestones(), nullptr) << Top();
    const float gems = Amount("CUR2");
    Answer("/api/v{version}/marketplace/game/tokens-hunter", 500,
           R"({"errorMessage":"STRING_ERROR","errorCode":1001})");
    Tap("btnCollectAll");
    ASSERT_TRUE(RunUntil([] { return OverlayMessageBox::Instance().IsShowingBox(); })) << Top();
    // The four rows reached (45 points) pay 20, 40, 60 and 80 gems.
    EXPECT_FLOAT_EQ(Amount("CUR2"), gems + 200) << "the reward is kept before the reload";
}

TEST_F(TokensFlow, WithoutAttemptsTheFightOffersOneForGemsAndAShortPurseIsSentToTheShop) {
    OpenHub();
    Tap("btnBegin");
    Search();
    json::object& hunter = Server().GetState().FindById(Save().id)->Feature("tokensHunter");
    hunter["chance"] = 0;
    const_cast<TokensHunterData&>(Record()).chance = 0;
    TakeSent();
    Tap("btnFight");
    ASSERT_TRUE(RunUntil([this] {
        return Settled() && Top() == PopupTokensHunterBuyMoreChance::kScene;
    })) << Top();
    auto& popup = *Screen<PopupTokensHunterBuyMoreChance>(PopupTokensHunterBuyMoreChance::kScene);
    EXPECT_EQ(popup.Price().itemId, "HG");
    EXPECT_FLOAT_EQ(popup.Price().number, 20) << "the first attempt's price";
    EXPECT_EQ(Screens().Find(std::string(SceneLobbyBattle3D::kScene)), nullptr);

    Give("HG", 25);
    Tap("btnBuy");
    ASSERT_TRUE(RunUntil([this] {
        return Settled() && Top() == TokensHunterMatchingScene::kScene;
    })) << Top();
    EXPECT_EQ(Sent("/tokens-hunter/buy-tickets"), 1U);
    EXPECT_FLOAT_EQ(Amount("HG"), 5);
    EXPECT_EQ(Record().chance, 1);
    EXPECT_EQ(Record().ticketPurchaseTimes, 1);
    EXPECT_EQ(Matching().AttemptsText(), "<color=#00FF0A>1</color>/6");
}

}  // namespace
}  // namespace Velkar::Testing
