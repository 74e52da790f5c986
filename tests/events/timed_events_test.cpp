// The keepers of the timed events against scripted server answers: the idle-chest multiple, the
// online-time rewards and the spend gift.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/registry/ingame_registry.h"
#include "core/state/game_data.h"
#include "events/timed/consumption_manager.h"
#include "events/timed/online_reward_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/events/login_event_config.h"
#include "records/events/login_event_wire.h"
#include "services/events/idle_chest_event_manager.h"
#include "tests/net/net_fixture.h"

namespace Velkar::Testing {
namespace {

// Plays scripted server answers to three keepers and checks the state they hold afterwards. The
// online-reward and spend-gift rules are also tried on hand-built records, with no request at all.
// In the tests that talk to the server, an answer is queued first, then a load or claim is
// started, and Finish runs its task before the result is read. The rules read the shared config
// and save in GameData, so the fixture fills both before each test body and empties them after it.
class TimedEventsTest : public NetFixture {
protected:
    TimedEventsTest() {
        config = std::make_shared<ConfigAll>();
        // The first entry spells out std::pair so that the element type of the list can be
        // deduced; the bare braces after it then convert to that type.
        for (auto [id, seconds] : {std::pair{1, 600}, {2, 1800}, {3, 3600}}) {
            auto row = Engine::MakeRef<OnlineRewardConfig>();
            row->id = id;
            row->totalTimeRequire = seconds;
            config->OnlineRewardConfig.push_back(row);
        }
        GameData::SetConfig(config);
        save = Engine::MakeRef<User>();
        GameData::SetSave(save);
        service->SaveData = save;
    }
    ~TimedEventsTest() override {
        // Registry and GameData are reached through static calls and outlive the fixture object,
        // so without these two lines the next test would start with this one's keepers, config and
        // save.
        SingleTonInGameHandleManager::Instance().ResetAll();
        GameData::Clear();
    }

    static OnlineRewardCheckResponse Online(std::int64_t seconds,
                                            std::vector<std::pair<int, bool>> claimed) {
        OnlineRewardCheckResponse state;
        state.totalOnlineSeconds = seconds;
        for (auto [id, taken] : claimed) state.claimed.Set(id, taken);
        return state;
    }
    // Takes a position from zero, not an id: Row(0) is id 1 at 600 s and Row(2) is id 3 at 3600 s.
    const OnlineRewardConfig& Row(int index) const {
        return *config->OnlineRewardConfig[static_cast<size_t>(index)];
    }
    // Sets the keeper up on first use. Registration and instance are tested separately, so a type
    // that is registered but has no instance yet goes through Init alone and is not registered
    // twice.
    ConsumptionManager& Gift() {
        auto& registry = SingleTonInGameHandleManager::Instance();
        if (!registry.IsRegistered<ConsumptionManager>())
            registry.RegisterManager<ConsumptionManager>("ConsumptionManager");
        if (!ConsumptionManager::TryInstance()) registry.Init();
        return ConsumptionManager::Instance();
    }
    // The order of the rows matters: ConsumptionUtil names a milestone by its position in this
    // list, not by its points.
    static ConsumptionData Milestones(int points, std::vector<std::pair<int, bool>> rows) {
        ConsumptionData data{.paymentPoint = points, .endTime = 0};
        for (auto [milestone, claimed] : rows)
            data.milestones.push_back(
                {.milestone = milestone, .rewards = {Item("CUR1", 100)}, .isClaimed = claimed});
        return data;
    }

    std::shared_ptr<ConfigAll> config;
    Engine::Ref<User> save;
};

TEST_F(TimedEventsTest, IdleChestMultipleIsOneUntilTheServerSaysOtherwise) {
    // A game played earlier in this process leaves its keeper behind until the next load.
    if (!IdleChestEventManager::Current())
        EXPECT_EQ(IdleChestEventManager::CurrentMultiple(), 1) << "no keeper yet";
    http.Answer(200, R"({"IdleRewardEventConfig":[{"multiple":2},{"multiple":3}]})");
    // The task is kept instead of finished at once, so the multiple can be read while the answer
    // is outstanding. It has to be 1 then, even if an earlier keeper held another value.
    const auto load = IdleChestEventManager::Load();
    EXPECT_EQ(IdleChestEventManager::CurrentMultiple(), 1) << "before the answer";
    Finish(load);
    EXPECT_EQ(IdleChestEventManager::CurrentMultiple(), 2) << "the first row counts";

    // A refusal shows nothing and keeps the default; so does an empty list.
    http.Answer(500, R"({"errorMessage":"down","errorCode":1})");
    Finish(IdleChestEventManager::Load());
    // The load before left 2, so 1 here shows that a refused load drops the last good multiple.
    EXPECT_EQ(IdleChestEventManager::CurrentMultiple(), 1);
    EXPECT_TRUE(ui.boxes.empty());
    http.Answer(200, R"({"IdleRewardEventConfig":[]})");
    Finish(IdleChestEventManager::Load());
    EXPECT_EQ(IdleChestEventManager::CurrentMultiple(), 1);
}

TEST_F(TimedEventsTest, OnlineRewardStatesFollowTheServersSeconds) {
    // 700 s online: the first reward is ready, the second counts down, the third waits.
    const auto state = Online(700, {});
    EXPECT_TRUE(OnlineRewardRules::IsReady(state, Row(0)));
    EXPECT_FALSE(OnlineRewardRules::IsCounting(state, Row(0)));
    EXPECT_TRUE(OnlineRewardRules::IsCounting(state, Row(1)));
    // Id 3 is not reached, but neither is id 2 before it at 1800 s. A reward counts down once its
    // predecessor is reached, so this one neither counts nor is ready.
    EXPECT_FALSE(OnlineRewardRules::IsCounting(state, Row(2)));
    EXPECT_FALSE(OnlineRewardRules::IsReady(state, Row(2)));
    // 1100 s is 18 full minutes and 20 s. The parts are not padded with zeros, as the 0m:1s below
    // shows.
    EXPECT_EQ(OnlineRewardRules::CountdownText(1800 - 700), "<color=#b2d175>18m:20s</color>");
    EXPECT_EQ(OnlineRewardRules::CountdownText(1), "<color=#b2d175>0m:1s</color>");
    // A reward needing exactly the seconds online is ready, not counting.
    EXPECT_TRUE(OnlineRewardRules::IsReady(Online(1800, {}), Row(1)));
    // At 1800 s the countdown passes on to id 3, which has another 1800 s to go.
    EXPECT_TRUE(OnlineRewardRules::IsCounting(Online(1800, {}), Row(2)));
    // An id missing from the map is not taken; only a ready reward that is not taken counts.
    EXPECT_TRUE(OnlineRewardRules::CanClaimAll(Online(700, {{2, false}})));
    EXPECT_FALSE(OnlineRewardRules::CanClaimAll(Online(700, {{1, true}})));
    EXPECT_FALSE(OnlineRewardRules::CanClaimAll(Online(100, {})));
}

TEST_F(TimedEventsTest, OnlineRewardLoadFailsOnARefusalAndAClaimUpdatesTheCache) {
    http.Answer(401, R"({"errorMessage":"STRING_SERVER_BUSY","errorCode":4101})");
    auto failed = OnlineRewardManager::Load();
    // Finish runs the task without throwing; the failure comes out when Result() is called, so a
    // caller that skips Result() sees just the box.
    Finish(failed);
    EXPECT_EQ(ui.boxes.size(), 1u) << "the check shows its error box";
    EXPECT_THROW(failed.Result(), std::runtime_error);
    // The placeholder stays: nothing taken, no seconds.
    const auto keeper = OnlineRewardManager::Current();
    ASSERT_TRUE(keeper && keeper->Data());
    EXPECT_FALSE(keeper->Data()->isValid);
    EXPECT_EQ(keeper->Data()->totalOnlineSeconds, 0);

    http.Answer(200,
                R"({"isValid":true,"totalOnlineSeconds":2000,"claimed":{"1":false,"2":false}})");
    Finish(keeper->GetOnlineRewardData());
    http.Answer(200, R"({"isValid":true,"totalOnlineSeconds":2010,
                         "rewards":{"CUR1":5000,"CUR2":20},"claimed":{"1":true,"2":true}})");
    // The id sent matches no configured row. What is taken comes from the answer, which marks 1
    // and 2 and moves the seconds from 2000 to 2010.
    auto claim = keeper->ClaimReward({.id = -1});
    Finish(claim);
    ASSERT_TRUE(claim.Result());
    EXPECT_FLOAT_EQ(claim.Result()->rewards.Get("CUR2", 0), 20);
    EXPECT_EQ(keeper->Data()->totalOnlineSeconds, 2010);
    EXPECT_TRUE(OnlineRewardRules::IsClaimed(*keeper->Data(), 2));
    // 2010 s reaches ids 1 and 2, both taken now, while id 3 needs 3600 s.
    EXPECT_FALSE(OnlineRewardRules::CanClaimAll(*keeper->Data()));
}

TEST_F(TimedEventsTest, SpendGiftMilestonesAreClaimedInOrderOnceReached) {
    ConsumptionManager& gift = Gift();
    EXPECT_FALSE(gift.CheckReddotIsClaim()) << "no data, no badge";
    gift.SetData(Milestones(300, {{100, false}, {300, false}, {600, false}}));
    EXPECT_TRUE(gift.CheckReddotIsClaim());
    EXPECT_TRUE(ConsumptionUtil::CanClaim(0));
    EXPECT_FALSE(ConsumptionUtil::CanClaim(1)) << "the one before is not claimed";
    EXPECT_EQ(ConsumptionUtil::GetNextMilestone(1), 600);
    // Position 2 is the last milestone, so there is no next one. The call throws instead of
    // returning a marker value, and callers have to check the position first.
    EXPECT_THROW(ConsumptionUtil::GetNextMilestone(2), std::out_of_range);

    // The claim takes the answer's milestones by position; extra entries are dropped.
    http.Answer(200, R"({"rewards":{"CUR1":100},"milestones":[
        {"milestone":100,"isClaimed":true},{"milestone":300,"isClaimed":false},
        {"milestone":600,"isClaimed":false},{"milestone":900,"isClaimed":false}]})");
    auto claim = gift.ClaimReward();
    Finish(claim);
    ASSERT_TRUE(claim.Result());
    EXPECT_FLOAT_EQ(claim.Result()->rewards.Get("CUR1", 0), 100);
    // The answer names four milestones but the keeper holds three, so 900 finds no place.
    EXPECT_EQ(ConsumptionUtil::GetAmountListItem(), 3);
    EXPECT_TRUE(ConsumptionUtil::CanClaim(1));
    EXPECT_TRUE(gift.CheckReddotIsClaim()) << "300 is reached and open";

    // A refusal shows the box and changes nothing.
    http.Answer(401, R"({"errorMessage":"STRING_NOT_ENOUGH_SPENT","errorCode":4101})");
    auto refused = gift.ClaimReward();
    Finish(refused);
    EXPECT_EQ(ui.boxes.size(), 1u);
    // Unlike the online-reward load, a refused claim gives an empty result and does not throw.
    EXPECT_FALSE(refused.Result());
    EXPECT_FALSE(ConsumptionUtil::IsClaimed(1));
    // Exactly the milestone's points count as reached.
    gift.SetData(Milestones(300, {{100, true}, {300, true}, {600, false}}));
    // 100 and 300 are both taken and 600 lies above the 300 points, so nothing is left to claim.
    EXPECT_FALSE(gift.CheckReddotIsClaim());
}

}  // namespace
}  // namespace Velkar::Testing
