// The quest screen played by taps against the sandbox: daily claims and a chest pay out and
// travel in one sync when the screen closes; a campaign claim brings the chain's next quest,
// and a refused one keeps the quest on the list.
#include <gtest/gtest.h>

#include <map>

#include "app/game.h"
#include "core/local/local_save_support.h"
#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/scroll_view.h"
#include "events/quests/all_quest_util.h"
#include "events/quests/quest_manager.h"
#include "events/quests/quest_scene.h"
#include "events/quests/quest_views.h"
#include "net/request/server_manager.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/events/quest_config.h"
#include "records/events/quest_define.h"
#include "records/events/quest_save.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/tool_tip.h"
#include "services/quests/all_quest_manager.h"
#include "shop/vip/popup_vip_info.h"
#include "tests/support/analytics_log.h"
#include "tests/support/flow_fixture.h"
#include "tests/support/scratch.h"
#include "widgets/items/all_item_view.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar::Testing {
namespace {

constexpr std::string_view kClaimCampaign =
    "/api/v{version}/marketplace/game/quest/claim-campaign-quest";

class QuestFlow : public FlowFixture {
protected:
    bool QuestsOpen() {
        auto* manager = SceneManager::TryInstance();
        return manager != nullptr && manager->Find("s_quest") != nullptr &&
               !manager->ActiveShield();
    }
    // The veteran at `points` pass points, the free rewards of its nine reached levels taken and
    // no premium, back at home after a restart.
    void VeteranWithThePassAt(int points) {
        UseSave("veteran");
        Start();
        ASSERT_TRUE(RunUntil([this] { return ScreensUp(); }));
        for (Sandbox::Account* account : Server().GetState().Accounts())
            if (auto* pass = account->save.if_contains("battlePass");
                pass && pass->is_object() && pass->as_object().contains("pages")) {
                pass->as_object()["point"] = points;
                pass->as_object()["freeClaimed"] = 9;
                pass->as_object()["isUnlockPremium"] = false;
            }
        Restart();
        ASSERT_TRUE(RunUntil([this] { return ScreensUp(); }));
    }
    // The quests, their pass button and back home, then the quests again: the pass looked at
    // once, its dot speaks only of rewards waiting.
    void LookAtThePassFromTheQuests() {
        Tap("questButton");
        ASSERT_TRUE(RunUntil([this] { return QuestsOpen(); }));
        Sleep(500);
        Tap("btnGotoBattlePass");
        ASSERT_TRUE(RunUntil([] { return Shown("s_BattlePass"); })) << Top();
        Sleep(1000);
        Back();
        ASSERT_TRUE(RunUntil([this] { return AtHome(); })) << Top();
        Tap("questButton");
        ASSERT_TRUE(RunUntil([this] { return QuestsOpen(); }));
        Sleep(500);
    }
    void OpenQuests() {
        UseSave("veteran");
        Start();
        ASSERT_TRUE(RunUntil([this] { return ScreensUp(); }));
        Tap("questButton");
        ASSERT_TRUE(RunUntil([this] { return QuestsOpen(); }));
        Sleep(500);
    }
    static float Held(std::string_view item) {
        return UserSaveUtilities::GetItemAmount(*ServerManager::Instance().SaveData, item);
    }
    static Engine::Ref<UnitQuest> Campaign(std::string_view id) {
        for (const auto& quest : ServerManager::Instance().SaveData->allQuest->quests)
            if (quest->group == QuestGroup::Campaign && quest->id == id) return quest;
        return {};
    }
    // The campaign rows shown, in their order on the screen.
    static void ForEachVisibleRow(const std::function<void(BaseItemQuestView&)>& visit) {
        const auto list = SceneManager::Instance().Find("s_quest")->GetNode()->FindDeep(
            "scrollCampaignItemsRect");
        std::function<void(Engine::Node&)> walk = [&](Engine::Node& node) {
            if (!node.ActiveSelf()) return;
            if (auto row = node.Get<BaseItemQuestView>()) {
                visit(*row);
                return;
            }
            for (const auto& child : node.Children()) walk(*child);
        };
        walk(*list);
    }
    static int Sent(const std::vector<Drive::SentMessage>& sent, std::string_view path) {
        int count = 0;
        for (const auto& message : sent)
            if (message.url.find(path) != std::string::npos) ++count;
        return count;
    }
};

TEST_F(QuestFlow, DailyClaimsAndAChestPayOutAndSyncOnceWhenTheScreenCloses) {
    OpenQuests();
    QuestManager& keeper = QuestManager::Instance();
    EXPECT_EQ(keeper.DailyQuestModel()->PointEarned, 30);
    const float gold = Held("CUR1");
    // The claimable row names the points it is worth.
    Engine::Node* row = &Driver().FindVisible("claimButton[0]");
    while (row && !row->Get<QuestViewItem>()) row = row->Parent();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Drive::Driver::TextOf(*row->FindDeep("pointText")), "20");
    TakeSent();
    Tap("claimButton[0]");
    Sleep(300);
    EXPECT_EQ(keeper.DailyQuestModel()->PointEarned, 50);
    // The points fly to the counter, swaying 40 sideways in 0.49 of their one-second flight:
    // 300 ms after the claim (and the tap's own few frames), the star is 40 * 0.30 / 0.49 to
    // 40 * 0.35 / 0.49 along, going out.
    std::vector<Engine::Node*> trails;
    std::function<void(Engine::Node&)> walk = [&](Engine::Node& node) {
        if (!node.ActiveSelf()) return;
        if (node.Name() == "scoreTrailFxPrefab") trails.push_back(&node);
        for (const auto& child : node.Children()) walk(*child);
    };
    walk(*SceneManager::Instance().Find("s_quest")->GetNode());
    ASSERT_EQ(trails.size(), 1u);
    ASSERT_FALSE(trails.front()->Children().empty());
    const float sway = trails.front()->Children().front()->LocalPosition().x;
    EXPECT_GE(sway, 24.4f);
    EXPECT_LE(sway, 28.6f);
    Tap("rewardButtonPrefab[0]");
    Sleep(300);
    EXPECT_FLOAT_EQ(Held("CUR1"), gold + 20000);
    EXPECT_EQ(QuestManager::GetListRewardReadyClaim(*keeper.DailyQuestModel())[1],
              QuestManager::ClaimStatus::Claimed);
    EXPECT_EQ(Sent(TakeSent(), "/quest/"), 0) << "claims wait for the batch";
    Back();  // the reward popup
    Sleep(2000);
    Tap("btnClose");
    Sleep(1000);
    const auto sent = TakeSent();
    EXPECT_EQ(Sent(sent, "/quest/sync-daily-quest"), 1);
    EXPECT_EQ(Sent(sent, "/quest/sync-weekly-quest"), 0);
    // The server took the claims: the save says so and the gold is the server's amount.
    EXPECT_FLOAT_EQ(Held("CUR1"), gold + 20000);
    const auto& progress = ServerManager::Instance().SaveData->quest->dailyQuest->progress;
    int claimed = 0;
    for (const auto& entry : progress) claimed += entry.second->isClaimed ? 1 : 0;
    EXPECT_EQ(claimed, 3);
}

TEST_F(QuestFlow, CampaignClaimBringsTheNextQuestAndARefusalKeepsTheQuest) {
    OpenQuests();
    Tap("tabCampaign");
    Sleep(300);
    // A refusal is told and the save is fetched again; the quest is still there to claim.
    Answer(kClaimCampaign, 400, R"({"errorMessage":"QUEST_NOT_COMPLETE","errorCode":1001})");
    Tap("btnClaim[0]");
    ASSERT_TRUE(RunUntil([] { return OverlayMessageBox::Instance().IsShowingBox(); }));
    EXPECT_NE(Tree().find("You do not have enough for that."), std::string::npos) << Tree();
    Tap("confirmButton");
    for (int i = 0; i < 40 && !ScreensUp(); ++i) {
        if (Tree().find("confirmButton") != std::string::npos) Tap("confirmButton");
        RunFor(500);
    }
    ASSERT_TRUE(RunUntil([this] { return ScreensUp(); }, 20'000));
    ASSERT_TRUE(Campaign("CQ_CompleteStage_7"));
    EXPECT_FALSE(Campaign("CQ_CompleteStage_7")->isClaimed);

    Tap("questButton");
    ASSERT_TRUE(RunUntil([this] { return QuestsOpen(); }));
    Tap("tabCampaign");
    Sleep(300);
    const float gems = Held("CUR2");
    Tap("btnClaim[0]");
    Sleep(1000);
    ASSERT_TRUE(Campaign("CQ_CompleteStage_7"));
    EXPECT_TRUE(Campaign("CQ_CompleteStage_7")->isClaimed);
    const auto next = Campaign("CQ_CompleteStage_8");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->requiredNumber, 12020);
    EXPECT_TRUE(AllQuestManager::Instance().GetQuestData("Campaign", "CQ_CompleteStage_8"));
    EXPECT_FLOAT_EQ(Held("CUR2"), gems + 350);
    const ScratchFolder shots("shots");
    Shot(shots / "q-claimed.png");
}

TEST_F(QuestFlow, TheHelpAndAVipQuestsLevelOpenFromTheQuestScreen) {
    UseSave("veteran");
    Start();
    ASSERT_TRUE(RunUntil([this] { return ScreensUp(); }));
    // The VIP quest not reached yet: its unfinished button shows what its level brings.
    Campaign("CQ_ReachVIPLevel_3")->progress = 2;
    Tap("questButton");
    ASSERT_TRUE(RunUntil([this] { return QuestsOpen(); }));
    Sleep(500);
    Tap("btnInfo");
    ASSERT_TRUE(
        RunUntil([] { return SceneManager::Instance().Top()->SceneName() == "s_popupQuestInfo"; }));
    Back();
    ASSERT_TRUE(RunUntil([this] {
        return QuestsOpen() && SceneManager::Instance().Top()->SceneName() == "s_quest";
    }));
    Tap("tabCampaign");
    Sleep(300);
    int index = 0;
    bool found = false;
    ForEachVisibleRow([&](BaseItemQuestView& row) {
        if (found || !row.GetNode()->FindDeep("btnIncompleted")->ActiveSelf()) return;
        if (row.Data()->type == "ReachVIPLevel") {
            found = true;
        } else {
            ++index;
        }
    });
    ASSERT_TRUE(found);
    // The row sits low in the list: scroll it up into view, as a finger would.
    SceneManager::Instance()
        .Find("s_quest")
        ->GetNode()
        ->FindDeep("scrollCampaignItemsRect")
        ->Get<Engine::ScrollView>()
        ->SetVerticalNormalizedPosition(0);
    RunFor(300);
    Tap("btnIncompleted[" + std::to_string(index) + "]");
    ASSERT_TRUE(
        RunUntil([] { return SceneManager::Instance().Top()->SceneName() == "s_popupVipInfo"; }));
    auto* vip = dynamic_cast<PopupVipInfo*>(SceneManager::Instance().Top());
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(vip->CurrentVipLevel(), 5);
}

// Go on an arena-start quest opens the arena even before the arena is unlocked; an arena-fight
// quest asks first and names the stage to clear.
TEST_F(QuestFlow, SomeQuestsGoToTheirFeatureWithoutTheUnlockCheck) {
    ReachHome();
    Save().lb->currentAreaStage = 1001;
    (void)AllQuestUtil::GoHandler("FightInArenaPvp");
    RunFor(300);
    EXPECT_NE(Tree().find("to unlock"), std::string::npos) << Tree();
    EXPECT_EQ(SceneManager::Instance().Find("s_arena"), nullptr);
    RunFor(3'000);
    (void)AllQuestUtil::GoHandler("StartArenaBattle");
    EXPECT_TRUE(RunUntil([] { return SceneManager::Instance().Find("s_arena") != nullptr; }));
}

// Go on a friends quest and on the daily-points quest opens the friends and the quests as the
// menu's buttons do: the friends are told to analytics as the menu's button tells them.
TEST_F(QuestFlow, GoOnTheFriendsAndDailyPointsQuestsOpensThemAsTheMenuDoes) {
    ReachHome();
    const auto friendsTold = [this] {
        int told = 0;
        for (const auto& event : LoggedAnalytics(Client(), "select_content"))
            if (event.at("content_type") == "friends" && event.at("item_id") == "friends") ++told;
        return told;
    };
    const int before = friendsTold();
    (void)AllQuestUtil::GoHandler("AddFriend");
    ASSERT_TRUE(RunUntil([] { return Shown("s_friends"); }));
    EXPECT_EQ(friendsTold(), before + 1);
    Back();
    ASSERT_TRUE(RunUntil([this] { return AtHome(); }));
    (void)AllQuestUtil::GoHandler("AcquireDailyQuestPoint");
    EXPECT_TRUE(RunUntil([] { return Shown("s_quest"); }));
}

// Go on the fan-page quest opens the page configured for "fanpagefacebook" in the browser and
// notes the visit; Go on the account-link quest puts the quests away for the account-link screen.
TEST_F(QuestFlow, GoOnTheFanPageAndAccountLinkQuestsOpensTheirPages) {
    OpenQuests();
    Tap("tabCampaign");
    Sleep(300);
    const auto rowOf = [](std::string_view type) {
        BaseItemQuestView* found = nullptr;
        ForEachVisibleRow([&](BaseItemQuestView& row) {
            if (row.Data()->type == type) found = &row;
        });
        return found;
    };
    auto* quests = dynamic_cast<QuestScene*>(SceneManager::Instance().Find("s_quest"));
    ASSERT_NE(quests, nullptr);
    BaseItemQuestView* fanPage = rowOf(QuestDefine::QuestType::VISIT_FANPAGE);
    ASSERT_NE(fanPage, nullptr);
    EXPECT_EQ(LocalSaveSupport::GetIntData(LocalSaveKey::VisitFanpage), 0);
    quests->OnGoClick(*fanPage);
    Sleep(300);
    EXPECT_EQ(Driver().OpenedLinks(), std::vector<std::string>{"https://drumvale.example/support"});
    EXPECT_EQ(LocalSaveSupport::GetIntData(LocalSaveKey::VisitFanpage), 1);

    BaseItemQuestView* link = rowOf(QuestDefine::QuestType::LINK_ACOUNT);
    ASSERT_NE(link, nullptr);
    quests->OnGoClick(*link);
    ASSERT_TRUE(RunUntil([] { return Shown("s_popupLinkAccount"); }));
    for (const auto& open : SceneManager::Instance().Stack())
        EXPECT_NE(open->SceneName(), "s_quest") << "the quests stay open under the account link";
}

// A day's and a week's quests must be within a new player's reach: each asks for what the first
// ten stages open, or for nothing locked at all. Gear levelling is out of that reach, as the
// first stages give no spare gear or hammers to feed it.
TEST_F(QuestFlow, ANewPlayersDailiesAndWeekliesAskOnlyForWhatTheFirstStagesOpen) {
    UseSave("fresh");
    Start();
    ASSERT_TRUE(RunUntil([] { return GameData::TrySave() && GameData::TryConfig(); }));
    GameData::Save().lb->currentAreaStage = 1010;
    // What each quest type needs unlocked; an empty key needs nothing.
    const std::map<std::string, std::string, std::less<>> needs{{"CollectLoot", ""},
                                                                {"StartCampaignBattle", ""},
                                                                {"WinBossBattle", ""},
                                                                {"LevelUpHero", ""},
                                                                {"SummonHero", "gacha"},
                                                                {"UseFastReward", "fastReward"},
                                                                {"PurchaseFromStore", "shop"},
                                                                {"GetFreeOffer", "shop"},
                                                                {"StartBountyQuest", "bounty"},
                                                                {"StartTowerBattle", "tower"},
                                                                {"StartArenaBattle", "arena"}};
    const auto within = [&](const auto& quests) {
        ASSERT_FALSE(quests.empty());
        for (const auto& quest : quests) {
            const auto need = needs.find(quest->type);
            EXPECT_NE(need, needs.end()) << quest->id << " asks for " << quest->type
                                         << ", which a new player may not be able to do";
            if (need != needs.end() && !need->second.empty())
                EXPECT_TRUE(Utilities::CheckUnlockFeature(need->second))
                    << quest->id << " " << quest->type << " needs " << need->second;
        }
    };
    within(GameData::Config().DailyQuestConfig);
    within(GameData::Config().WeeklyQuestConfig);
}

// A new player's pass points: a chest still to be reached lists them only once the pass is open,
// but claiming it grants them all the same, so its reward lists them, and the pass opens on them.
TEST_F(QuestFlow, ANewPlayersChestPointsWaitInThePassUntilItOpens) {
    UseSave("fresh");
    Start();
    ASSERT_TRUE(RunUntil([] { return GameData::TrySave() && GameData::TryConfig(); }));
    // The day's idle loot collected twice: the first quest's 20 points reach the first chest.
    const auto onServer = [this](const std::function<void(boost::json::object&)>& change) {
        for (Sandbox::Account* account : Server().GetState().Accounts())
            if (account->save.contains("quest")) change(account->save);
    };
    onServer([](boost::json::object& save) {
        for (auto& entry :
             save["quest"].as_object()["dailyQuest"].as_object()["progress"].as_array())
            if (entry.as_object()["questConfigId"] == "D01") entry.as_object()["acquireNumber"] = 2;
    });
    RestartPastTheIntro();
    ASSERT_TRUE(RunUntil([this] { return ScreensUp(); }));
    // What an item list drawn under `root` holds, by item id.
    const auto listed = [](Engine::Node& root) {
        std::map<std::string, float> items;
        for (const auto& cell : root.GetAllInChildren<AllItemView>())
            if (cell->GetNode()->ActiveInHierarchy()) items[cell->ItemId()] += cell->Number();
        return items;
    };
    using Items = std::map<std::string, float>;

    Tap("questButton");
    ASSERT_TRUE(RunUntil([this] { return QuestsOpen(); }));
    Sleep(500);
    EXPECT_FALSE(Screens().Find("s_quest")->GetNode()->FindDeep("pbMainGameObject")->ActiveSelf())
        << "no pass strip yet";
    Tap("rewardButtonPrefab[0]");
    Sleep(500);
    EXPECT_EQ(listed(*ToolTipController::Instance().GetNode()), (Items{{"CUR1", 20000}}));
    Back();
    Sleep(500);
    Tap("claimButton[0]");
    Sleep(1500);
    Tap("rewardButtonPrefab[0]");
    ASSERT_TRUE(RunUntil([] { return Top() == PopupReward::kScene; })) << Top();
    Sleep(1500);
    EXPECT_EQ(listed(*Screens().Find(std::string(PopupReward::kScene))->GetNode()),
              (Items{{"CUR1", 20000}, {"CUR17", 20}}));
    Back();
    Sleep(2000);
    Tap("btnClose");
    Sleep(1500);

    // The first area cleared: the pass opens, its first level 20 points of 100 along.
    onServer([](boost::json::object& save) { save["lb"].as_object()["currentAreaStage"] = 1010; });
    Restart();
    ASSERT_TRUE(RunUntil([this] { return ScreensUp(); }));
    Tap("questButton");
    ASSERT_TRUE(RunUntil([this] { return QuestsOpen(); }));
    Sleep(500);
    Expect("bpPropressText", "20/100");
    Tap("btnGotoBattlePass");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_BattlePass"; })) << Top();
    Sleep(1000);
    Expect("txtQuestPoint", "20/100");
    Expect("txtCurentLevel", "0");
}

// The day's claims travel when the player turns to the week's tab; a refused sync puts the day's
// group back as the server holds it, so its quests wait to be claimed again and the day's tab
// shows its dot over the week's list.
TEST_F(QuestFlow, ARefusedSyncOfTheDayLightsTheDaysTabAgain) {
    // The pass has its reached levels' rewards taken and stays short of its next level, so the
    // day's tab speaks only of the day's quests.
    VeteranWithThePassAt(900);
    LookAtThePassFromTheQuests();
    const auto dailyDot = [] {
        const auto dot = Screens().Find("s_quest")->GetNode()->FindDeep("redDotDailyTab");
        return dot && dot->ActiveInHierarchy();
    };
    // Everything the day holds ready is claimed: the quest, then the chest its points open.
    Tap("claimButton[0]");
    Sleep(1500);
    Tap("claimButton[0]");
    Sleep(1500);
    Tap("rewardButtonPrefab[0]");
    ASSERT_TRUE(RunUntil([] { return Top() == PopupReward::kScene; })) << Top();
    Sleep(500);
    Back();
    ASSERT_TRUE(RunUntil([this] { return QuestsOpen(); }));
    Sleep(1500);
    ASSERT_FALSE(dailyDot()) << "nothing of the day is left to claim";

    // A refusal told in a box of its own: the screen stays, under the box.
    Answer("/api/v{version}/marketplace/game/quest/sync-daily-quest", 401,
           R"({"errorMessage":"Unauthorized","errorCode":401})");
    Tap("tabWeekly");
    ASSERT_TRUE(RunUntil([] { return OverlayMessageBox::Instance().IsShowingBox(); }));
    Tap("confirmButton");
    ASSERT_TRUE(RunUntil([this] { return QuestsOpen(); }));
    Sleep(500);
    ASSERT_EQ(Top(), "s_quest");
    EXPECT_EQ(QuestManager::Instance().DailyQuestModel()->PointEarned, 30)
        << "the server never took the day's claims";
    EXPECT_TRUE(dailyDot()) << "the day's quests wait to be claimed again";
}

// A chest whose pass points reach the pass's next level leaves a level's reward waiting: the pass
// button's dot lights with the tabs' once the chest's rewards are put away, and the button leads
// to the pass.
TEST_F(QuestFlow, AChestThatBringsThePassALevelLightsThePassButtonsDot) {
    // Nine levels reached and their free rewards taken, ten points short of the tenth: the day's
    // first chest holds 20.
    VeteranWithThePassAt(990);
    const auto passDot = [] {
        const auto dot = Screens().Find("s_quest")->GetNode()->FindDeep("redotBattlePass");
        return dot && dot->ActiveInHierarchy();
    };
    LookAtThePassFromTheQuests();
    Expect("bpPropressText", "990/1000");
    EXPECT_FALSE(passDot()) << "every reward reached is taken";

    Tap("rewardButtonPrefab[0]");
    ASSERT_TRUE(RunUntil([] { return Top() == PopupReward::kScene; })) << Top();
    Sleep(1500);
    // The strip under the rewards already counts the chest's points, its dot with them.
    Expect("bpPropressText", "1010/1100");
    EXPECT_TRUE(passDot()) << "under the rewards";
    Back();
    ASSERT_TRUE(RunUntil([this] { return QuestsOpen(); }));
    Sleep(1000);
    Expect("bpPropressText", "1010/1100");
    EXPECT_TRUE(passDot()) << "the tenth level's reward waits";
    Tap("btnGotoBattlePass");
    EXPECT_TRUE(RunUntil([] { return Shown("s_BattlePass"); })) << Top();
}

}  // namespace
}  // namespace Velkar::Testing
