// The idle loot and the fast rewards played by taps against the sandbox: a claim pays out,
// counts its quest and changes the figures of the top bar; a refused claim changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>

#include <fmt/format.h>

#include "app/game.h"
#include "campaign/idle/popup_fast_rewards.h"
#include "campaign/idle/popup_idle_reward.h"
#include "campaign/menu/overlay_menu.h"
#include "campaign/menu/popup_level_up_account.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/label.h"
#include "events/quests/quest_manager.h"
#include "net/request/server_manager.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/events/quest_save.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/scene_manager.h"
#include "shop/offers/flash_sale_manager.h"
#include "tests/support/analytics_log.h"
#include "tests/support/flow_fixture.h"
#include "tests/support/scratch.h"
#include "tools/drive/driver.h"

namespace Velkar::Testing {
namespace {

// The route template, with {version} left literal, is the key a test gives to Answer to replace
// the server's reply. Checks on sent messages look for a shorter piece of the real address
// instead.
constexpr std::string_view kClaimIdle = "/api/v{version}/marketplace/game/claim/idle-reward";
constexpr std::string_view kClaimFast = "/api/v{version}/marketplace/game/claim/v2.1.0/fast-reward";

class IdleLootFlow : public FlowFixture {
protected:
    // The home tab itself, with no other screen over it.
    bool HomeTabOnTop() {
        // Both names must match: a popup over the home tab changes the top scene while the tab
        // stays the same. ScreensUp comes first so that Screens is not reached before the screens
        // exist.
        return ScreensUp() && Screens().CurrentTabView() == "s_idle_menu" &&
               Screens().CurrentSceneView() == "s_idle_menu";
    }
    // Text for failure messages only. It copes with a missing manager, so it can be streamed even
    // when the game never got as far as its screens.
    std::string Where() {
        auto* manager = SceneManager::TryInstance();
        if (!manager) return "no screens";
        return "tab " + manager->CurrentTabView() + ", top " + manager->CurrentSceneView() +
               ", stack " + std::to_string(manager->CountStack()) +
               (manager->ActiveShield() ? ", shield" : "");
    }
    // True only while the scene is on top and no shield is up. The negation therefore turns true
    // as soon as a shield rises or another scene covers this one, not just on closing, which is
    // why tests sleep after waiting for !Open before they read results.
    bool Open(std::string_view scene) {
        auto* manager = SceneManager::TryInstance();
        return manager != nullptr && manager->CurrentSceneView() == scene &&
               !manager->ActiveShield();
    }
    // The save has to be chosen before Start. A failed ASSERT leaves only this helper, not the
    // test that called it, and gtest allows it here because the return type is void.
    void StartAtHome() {
        UseSave("veteran");
        Start();
        ASSERT_TRUE(RunUntil([this] { return HomeTabOnTop(); })) << Where();
        Sleep(500);
    }
    // Answers every box the error policy shows until the home screen is back.
    void BackHome() {
        // At most 40 rounds of 500, so 20000 of running time, before the final wait takes over.
        // The button is looked for in the tree first because a round may find no box to answer.
        for (int i = 0; i < 40 && !HomeTabOnTop(); ++i) {
            if (Tree().find("confirmButton") != std::string::npos) Tap("confirmButton");
            RunFor(500);
        }
        ASSERT_TRUE(RunUntil([this] { return HomeTabOnTop(); }, 20'000));
    }
    // The veteran's idle-chest event, which doubles the loot, ends on the server.
    void EndIdleEvent() {
        // Edits the saves held by the sandbox server, for each account, and leaves the client's
        // own copy alone. Call it before opening the idle popup, whose ad button depends on
        // whether the event is running.
        for (auto* account : Server().GetState().Accounts()) {
            auto& events = account->save["events"].as_object()["eventList"].as_array();
            for (auto& unit : events) {
                auto& event = unit.as_object();
                // An end time of 1 lies far in the past, so the event counts as over whatever the
                // clock says.
                if (event["eventId"] == "IdleChestReward") event["endTime"] = 1;
            }
        }
    }
    // The client's live save, not a copy: writing through it changes the game's state without a
    // request. Tests call it anew for each reading, so they follow SaveData if it comes to point
    // to another object.
    static User& Save() { return *ServerManager::Instance().SaveData; }
    static float Held(std::string_view item) {
        return UserSaveUtilities::GetItemAmount(Save(), item);
    }
    // Progress of daily quest D01 in the quest manager's pending data. A missing daily quest, a
    // missing entry and an empty entry all read as 0, so "quest + 1" also holds when nothing was
    // counted before.
    static int LootQuest() {
        const QuestData& pending = QuestManager::Instance().TempQuestData();
        if (!pending.dailyQuest) return 0;
        const auto* entry = pending.dailyQuest->progress.Find("D01");
        return entry && *entry ? (*entry)->acquireNumber : 0;
    }
    // Reads the text on screen rather than the balance in the save, so a bar that was not
    // refreshed shows up as a difference. The item id completes the node name: "CUR1" gives
    // "view_Curency_CUR1", spelled as the scene has it.
    std::string Shown(std::string_view item) {
        return Client()
            .Scenes()
            .FindDeep("view_Curency_" + std::string(item))
            ->FindDeep("amountTxt")
            ->Get<Label>()
            ->Text();
    }
    std::vector<std::map<std::string, std::string>> Logged(std::string_view name) {
        return LoggedAnalytics(Client(), name);
    }
    // Since the last look the game sent one idle claim, and it asked for the loot doubled.
    void ExpectOneDoubledClaim() {
        // Call TakeSent just before the tap, or earlier messages are counted too. The multiplier
        // is searched in the raw body, so the match depends on JSON written without a space after
        // the colon.
        int claims = 0;
        for (const auto& message : TakeSent()) {
            if (message.url.find("/claim/idle-reward") == std::string::npos) continue;
            ++claims;
            EXPECT_NE(message.body.find(R"("multiple":2)"), std::string::npos) << message.body;
        }
        EXPECT_EQ(claims, 1);
    }
    // Counts by substring, so a path fragment matches whatever host and version precede it.
    static int Sent(const std::vector<Drive::SentMessage>& sent, std::string_view path) {
        int count = 0;
        for (const auto& message : sent)
            if (message.url.find(path) != std::string::npos) ++count;
        return count;
    }
};

TEST_F(IdleLootFlow, CollectingPaysOutCountsTheQuestAndTheBarFollows) {
    StartAtHome();
    const float gold = Held("CUR1");
    const std::string goldShown = Shown("CUR1");
    EXPECT_EQ(goldShown, OverlayMenu::ForMatMoney(double(gold)));
    const int quest = LootQuest();
    Tap("btnIdleLoot");
    ASSERT_TRUE(RunUntil([this] { return Open(PopupIdleReward::kScene); }));
    Sleep(1000);
    // The popup object is reached upwards from its collect button, which gives access to the
    // reward list it holds and not only to what is drawn.
    auto* popup = Client().Scenes().FindDeep("btnCollect")->GetInParent<PopupIdleReward>().get();
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(popup->CurrentIdleReward().empty()) << "the check filled the list";
    const ScratchFolder shots("shots");
    Shot(shots / "home-idle-loot.png");
    // Discards what was sent up to now, so the count below covers the collect tap alone.
    TakeSent();
    Tap("btnCollect");
    ASSERT_TRUE(RunUntil([this] { return !Open(PopupIdleReward::kScene); }, 10'000));
    Sleep(2000);
    EXPECT_EQ(Sent(TakeSent(), "/claim/idle-reward"), 1);
    EXPECT_GT(Held("CUR1"), gold);
    EXPECT_NE(Shown("CUR1"), goldShown) << "the top bar shows the new amount";
    // The inequality above only proves that the label changed; this one ties it to the new balance
    // through the same formatter the test used at the start.
    EXPECT_EQ(Shown("CUR1"), OverlayMenu::ForMatMoney(double(Held("CUR1"))));
    EXPECT_EQ(LootQuest(), quest + 1);
    const IdleReward& idle = *Save().progress->currentIdleReward;
    EXPECT_GT(idle.totalIdleTime, 0) << "the idle timer starts again from the claim";
    // An absolute figure, unlike the other checks: it depends on the count stored in the veteran
    // save plus this one claim.
    EXPECT_EQ(idle.claimedNumber, 13);
    // The claim's own event: the idle seconds since the claim (none yet) plus 100000.
    const auto claims = Logged("earn_virtual_currency");
    const auto claim = std::find_if(claims.begin(), claims.end(), [](const auto& row) {
        return row.at("virtual_currency_name") == "claim_idle_reward";
    });
    // Must stop the test here, since the lines below dereference the iterator.
    ASSERT_NE(claim, claims.end());
    EXPECT_EQ(claim->at("feature_name"), "f_idle_reward");
    // A range instead of one value because real seconds may pass between the claim and its event:
    // 100000 to 100009 accepts up to nine of them.
    EXPECT_GE(std::stoi(claim->at("value")), 100000);
    EXPECT_LT(std::stoi(claim->at("value")), 100010);
}

// The level-up popup names the old and the new level and the experience still missing to the
// next one: 100 short of the need of the new level.
TEST_F(IdleLootFlow, TheLevelUpSaysHowMuchExperienceTheNextLevelStillNeeds) {
    StartAtHome();
    const int level = Save().progress->currentLevel;
    const auto* row = GameData::Config().AccountConfigRef.Find(level);
    // Find yields a pointer to a row pointer, and either can be null; both are checked before the
    // row is used.
    ASSERT_TRUE(row && *row);
    // Sets the experience relative to the configured need, so the expected text stays the same if
    // the table changes: a need of 1000 would give 900 held and 100 missing.
    Save().progress->currentExp = (*row)->expNeed - 100;
    auto data = std::make_shared<PopupLevelUpAccount::LevelUpAccountData>();
    // Only the old level is handed over; the new level expected below is the one in the save. A
    // gap of three also shows that the popup does not simply print the new level minus one.
    data->OldLevel = level - 3;
    (void)SceneManager::Instance().Popup(std::string(PopupLevelUpAccount::kScene), data);
    ASSERT_TRUE(RunUntil([this] { return Open(PopupLevelUpAccount::kScene); }));
    Expect("txtOldLevel", std::to_string(level - 3));
    Expect("txtNewLevel", std::to_string(level));
    Expect("txtNextLevel", "100 experience to level " + std::to_string(level + 1));
}

// A claim that raises the level waits for the level-up popup to be dismissed: only then does a
// flash sale the server pushed meanwhile come up.
TEST_F(IdleLootFlow, AClaimThatRaisesTheLevelWaitsForTheCelebrationToBeDismissed) {
    StartAtHome();
    const int level = Save().progress->currentLevel;
    // Has to be in place before the collect tap. The doubled braces are fmt escapes, so "rewards"
    // arrives as an empty object and the raised level is the only gain the reply brings.
    Answer("/api/v{version}/marketplace/game/claim/idle-reward", 200,
           fmt::format(R"({{"rewards":{{}},"newLevel":{},"currentExp":5,"startIdleTime":0,)"
                       R"("totalIdleTime":0,"claimedNumber":13,"multipleRewardUsed":0}})",
                       level + 1));
    // An empty response is enough, because the checks below only ask whether the manager still
    // holds one.
    FlashSaleManager::Instance().Keep(Engine::MakeRef<FlashSaleResponse>());
    Tap("btnIdleLoot");
    ASSERT_TRUE(RunUntil([this] { return Open(PopupIdleReward::kScene); }));
    Sleep(1000);
    Tap("btnCollect");
    ASSERT_TRUE(RunUntil([this] { return Open(PopupLevelUpAccount::kScene); }, 10'000));
    // Leaves the sale ample time to appear too early; checking at once would pass even if nothing
    // held it back.
    Sleep(3000);
    Expect("txtOldLevel", std::to_string(level));
    Expect("txtNewLevel", std::to_string(level + 1));
    EXPECT_TRUE(FlashSaleManager::Instance().flashSaleResponse) << "held while the popup shows";
    Tap("btnBackground");
    ASSERT_TRUE(RunUntil([this] { return !Open(PopupLevelUpAccount::kScene); }));
    Sleep(500);
    EXPECT_FALSE(FlashSaleManager::Instance().flashSaleResponse) << "shown once dismissed";
}

TEST_F(IdleLootFlow, ARefusedClaimCountsNothingAndKeepsTheLoot) {
    StartAtHome();
    const float gold = Held("CUR1");
    const int quest = LootQuest();
    const std::int64_t timer = Save().progress->currentIdleReward->totalIdleTime;
    Tap("btnIdleLoot");
    ASSERT_TRUE(RunUntil([this] { return Open(PopupIdleReward::kScene); }));
    Sleep(1000);
    // Set once the popup is open, so it meets the collect tap. It covers one request: the second
    // collect below reaches the sandbox's normal reply without any reset.
    Answer(kClaimIdle, 400, R"({"errorMessage":"STRING_NOT_ENOUGH_RESOURCES","errorCode":1001})");
    Tap("btnCollect");
    Sleep(500);
    BackHome();
    EXPECT_FLOAT_EQ(Held("CUR1"), gold);
    EXPECT_EQ(LootQuest(), quest) << "a refused claim is not collected loot";
    EXPECT_EQ(Save().progress->currentIdleReward->totalIdleTime, timer);
    // The loot is still there to collect.
    Tap("btnIdleLoot");
    ASSERT_TRUE(RunUntil([this] { return Open(PopupIdleReward::kScene); }));
    Sleep(1000);
    Tap("btnCollect");
    ASSERT_TRUE(RunUntil([this] { return !Open(PopupIdleReward::kScene); }, 10'000));
    Sleep(1000);
    EXPECT_GT(Held("CUR1"), gold);
    // One more than at the start, not two: the refused attempt left no trace in the count.
    EXPECT_EQ(LootQuest(), quest + 1);
}

TEST_F(IdleLootFlow, AWatchedAdDoublesTheClaimUntilTheDailyLimit) {
    StartAtHome();
    const int used = Save().progress->currentIdleReward->multipleRewardUsed;
    // With the event running the ad button would be hidden, and the assertion on btnX2 below would
    // fail.
    EndIdleEvent();
    Tap("btnIdleLoot");
    ASSERT_TRUE(RunUntil([this] { return Open(PopupIdleReward::kScene); }));
    Sleep(1000);
    ASSERT_TRUE(Client().Scenes().FindDeep("btnX2")->ActiveInHierarchy());
    TakeSent();
    Tap("btnX2");
    ASSERT_TRUE(RunUntil([this] { return !Open(PopupIdleReward::kScene); }, 20'000));
    Sleep(2000);
    ExpectOneDoubledClaim();
    EXPECT_EQ(Save().progress->currentIdleReward->multipleRewardUsed, used + 1);
    // At the limit the button is gone.
    Save().progress->currentIdleReward->multipleRewardUsed = 3;
    // Other screens may lie over home after the claim, so it steps back one at a time and stops as
    // soon as home is on top; a further Back would act on the home screen itself.
    for (int i = 0; i < 10 && !HomeTabOnTop(); ++i) {
        Back();
        RunFor(500);
    }
    ASSERT_TRUE(HomeTabOnTop()) << Where();
    Tap("btnIdleLoot");
    ASSERT_TRUE(RunUntil([this] { return Open(PopupIdleReward::kScene); }));
    Sleep(500);
    EXPECT_FALSE(Client().Scenes().FindDeep("btnX2")->ActiveInHierarchy());
}

// While the idle-chest event doubles the loot the cells show it doubled, and an ad, which
// doubles the claim in place of the event, would add nothing: it is not offered, and the plain
// collect claims with the event's multiplier.
TEST_F(IdleLootFlow, WhileTheEventDoublesTheLootNoAdIsOffered) {
    StartAtHome();
    const int used = Save().progress->currentIdleReward->multipleRewardUsed;
    Tap("btnIdleLoot");
    ASSERT_TRUE(RunUntil([this] { return Open(PopupIdleReward::kScene); }));
    Sleep(1000);
    const Engine::Node& panel = *Client().Scenes().FindDeep("panelEndsIn");
    ASSERT_TRUE(panel.ActiveInHierarchy()) << "the veteran's event is running";
    // The first cell's bonus: +100% on top of the base amount is the doubling.
    EXPECT_EQ(Drive::Driver::TextOf(Driver().FindVisible("bonusText[0]")), "+100%");
    EXPECT_FALSE(Client().Scenes().FindDeep("btnX2")->ActiveInHierarchy());
    TakeSent();
    Tap("btnCollect");
    ASSERT_TRUE(RunUntil([this] { return !Open(PopupIdleReward::kScene); }, 10'000));
    Sleep(1000);
    // The request looks the same as after a watched ad; what tells the two apart is the used-ad
    // counter checked next.
    ExpectOneDoubledClaim();
    EXPECT_EQ(Save().progress->currentIdleReward->multipleRewardUsed, used) << "no ad was spent";
}

TEST_F(IdleLootFlow, TwoWatchedAdsPayForAPricedFastReward) {
    StartAtHome();
    // Read before the free use, so the final comparison covers both uses.
    const float gems = Held("HG");
    Tap("btnGodSpeed");
    ASSERT_TRUE(RunUntil([this] { return Open(PopupFastRewards::kScene); }));
    // Spends the day's free use first, because ads are offered only for a priced one.
    Tap("btnUse");
    ASSERT_TRUE(RunUntil([this] { return Open("s_popupReward"); }, 10'000));
    Back();
    ASSERT_TRUE(RunUntil([this] { return Open(PopupFastRewards::kScene); }, 10'000));
    Sleep(2500);
    Expect("txtCost", "50");
    // The free use has already sent a fast-reward request; without this it would be counted
    // against the first ad.
    TakeSent();
    // The price row asks for two ads: the first only counts.
    Tap("btnAds");
    Sleep(3000);
    EXPECT_EQ(Sent(TakeSent(), "/fast-reward"), 0);
    // Still the 1 left by the free use: the first ad adds no use of its own.
    EXPECT_EQ(Save().progress->currentFastReward->getRewardCount, 1);
    Tap("btnAds");
    ASSERT_TRUE(RunUntil([this] { return Open("s_popupReward"); }, 20'000));
    EXPECT_EQ(Sent(TakeSent(), "/fast-reward"), 1);
    EXPECT_EQ(Save().progress->currentFastReward->getRewardCount, 2);
    EXPECT_FLOAT_EQ(Held("HG"), gems) << "the ads paid for the use";
}

TEST_F(IdleLootFlow, TheFirstFastRewardIsFreeAndTheNextCostsGems) {
    StartAtHome();
    const float gems = Held("HG");
    const float gold = Held("CUR1");
    Tap("btnGodSpeed");
    ASSERT_TRUE(RunUntil([this] { return Open(PopupFastRewards::kScene); }));
    Sleep(500);
    Expect("txtCost", "Free");
    // The daily reset counts down in hours, minutes and seconds, the hours in bold.
    const auto reset = Drive::Driver::TextOf(Driver().FindVisible("txtReset"));
    ASSERT_TRUE(reset);
    EXPECT_TRUE(std::regex_match(*reset, std::regex(R"(Resets in <b>\d\dh:\d\dm:\d\ds</b>)")))
        << *reset;
    // A free use needs no ad: the ad offer, its button and the line of ads left, is withdrawn
    // and stays so once the popup is shown.
    const auto adOffered = [](std::string_view part) {
        Engine::Node& popup =
            *SceneManager::Instance().Find(std::string(PopupFastRewards::kScene))->GetNode();
        return popup.FindDeep(part)->ActiveInHierarchy();
    };
    EXPECT_FALSE(adOffered("btnAds"));
    EXPECT_FALSE(adOffered("txtBtnAdsLabel"));
    EXPECT_FALSE(adOffered("txtAdsRemain"));
    Tap("btnUse");
    ASSERT_TRUE(RunUntil([this] { return Open("s_popupReward"); }, 10'000));
    EXPECT_FLOAT_EQ(Held("HG"), gems) << "a free use costs nothing";
    EXPECT_GT(Held("CUR1"), gold);
    EXPECT_EQ(Save().progress->currentFastReward->getRewardCount, 1);
    // Counts the events logged so far under one currency name and checks the feature name of each
    // match along the way. The log is read afresh on each call.
    const auto uses = [this](std::string_view name) {
        int count = 0;
        for (const auto& row : Logged("earn_virtual_currency"))
            if (row.at("virtual_currency_name") == name) {
                EXPECT_EQ(row.at("feature_name"), "f_fast_reward");
                ++count;
            }
        return count;
    };
    EXPECT_EQ(uses("Fast_Reward_Free"), 1) << "the free use's own event";
    const ScratchFolder shots("shots");
    Shot(shots / "home-fast-reward-popup.png");
    Back();
    ASSERT_TRUE(RunUntil([this] { return Open(PopupFastRewards::kScene); }, 10'000));
    Sleep(2500);  // the icons fly home first
    // The next use is priced by the next row, and the bar shows what it takes; ads may pay.
    Expect("txtCost", "50");
    EXPECT_TRUE(adOffered("btnAds"));
    Expect("txtBtnAdsLabel", "Watch now");
    Expect("txtAdsRemain", "Ads left: 2");
    Shot(shots / "home-fast-rewards.png");
    // Taken after the free use and before the paid one, so the later difference comes from the
    // price alone.
    const std::string gemsShown = Shown("HG");
    Tap("btnUse");
    ASSERT_TRUE(RunUntil([this] { return Open("s_popupReward"); }, 10'000));
    EXPECT_FLOAT_EQ(Held("HG"), gems - 50);
    EXPECT_EQ(Save().progress->currentFastReward->getRewardCount, 2);
    // Needed beside the loop below, which would pass without checking anything if no such event
    // had been logged.
    EXPECT_EQ(uses("Fast_Reward_HG"), 1);
    for (const auto& row : Logged("earn_virtual_currency"))
        if (row.at("virtual_currency_name") == "Fast_Reward_HG")
            EXPECT_EQ(row.at("value"), "10050") << "its price plus 10000";
    EXPECT_NE(Shown("HG"), gemsShown);
    EXPECT_EQ(Shown("HG"), OverlayMenu::ForMatMoney(double(gems - 50)));
}

TEST_F(IdleLootFlow, ARefusedFastRewardKeepsTheUseAndTheGems) {
    StartAtHome();
    const float gems = Held("HG");
    Tap("btnGodSpeed");
    ASSERT_TRUE(RunUntil([this] { return Open(PopupFastRewards::kScene); }));
    Sleep(500);
    // The refusal hits the first use of the day, which is free, so the use count is the telling
    // check here: it must stay at 0, while the gems would not have dropped even on success.
    Answer(kClaimFast, 400, R"({"errorMessage":"STRING_EXCEED_DAILY_USES","errorCode":4202})");
    Tap("btnUse");
    Sleep(500);
    BackHome();
    EXPECT_FLOAT_EQ(Held("HG"), gems);
    EXPECT_EQ(Save().progress->currentFastReward->getRewardCount, 0);
}

}  // namespace
}  // namespace Velkar::Testing
