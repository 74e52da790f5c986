// Guild hunting played by taps against the sandbox: the grounds' hunting building opens the solo
// boss; a fight through the lobby ends in the result with the damage the server recorded; a
// quick battle spends every ticket left; the leader opens the team boss, which a guild without
// the points is refused on the client; the twisted realm's tickets are bought back with ore.
#include <gtest/gtest.h>

#include "app/game.h"
#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "campaign/menu/overlay_menu.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "engine/text/rich_text.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "guild/boss/battle_boss_guild_boss_group.h"
#include "guild/boss/guild_boss_battle_handler.h"
#include "guild/hunting/dungeon_scene.h"
#include "guild/hunting/guild_boss_popups.h"
#include "guild/hunting/twisted_realm_popups.h"
#include "guild/service/guild_manager.h"
#include "net/request/server_manager.h"
#include "records/boot/account_save.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/guild/guild_core_wire.h"
#include "records/guild/guild_save.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "services/battle_model/area_manager.h"
#include "shop/features/first_purchase_gift.h"
#include "tests/support/flow_fixture.h"
#include "widgets/avatar/avatar_ui.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar::Testing {
namespace {

constexpr int kAllTicketsUsed = 99;

class GuildHuntingFlow : public FlowFixture {
protected:
    static std::string Front() {
        const Controller* top = SceneManager::Instance().Top();
        return top ? top->SceneName() : SceneManager::Instance().CurrentSceneView();
    }
    void WaitFront(std::string_view scene, double maxMs = 60'000) {
        ASSERT_TRUE(RunUntil(
            [&] {
                auto* manager = SceneManager::TryInstance();
                const Controller* top = manager ? manager->Top() : nullptr;
                return manager && !manager->ActiveShield() && Front() == scene && top &&
                       top->IsAsyncComplete && top->ActivingEvent();
            },
            maxMs))
            << Front();
        Sleep(400);
    }
    std::size_t Sent(std::string_view path) {
        std::size_t count = 0;
        for (const auto& message : TakeSent())
            if (message.url.find(path) != std::string::npos) ++count;
        return count;
    }
    std::string Text(std::string_view node) {
        auto found = Client().Scenes().FindDeep(std::string(node));
        return found && found->Get<Engine::Label>() ? found->Get<Engine::Label>()->Text() : "";
    }
    // A label's text without its colour tags.
    std::string Plain(std::string_view node) {
        std::string plain;
        for (const auto& span : Engine::ParseRichText(Text(node))) plain += span.text;
        return plain;
    }
    bool Shown(std::string_view node) {
        auto found = Client().Scenes().FindDeep(std::string(node));
        return found && found->ActiveInHierarchy();
    }
    static User& Save() { return *ServerManager::Instance().SaveData; }
    static GuildData& Guild() { return *Save().guild; }
    boost::json::object& ServerGuild() {
        auto* account = Server().GetState().FindById(Save().id);
        if (account == nullptr) throw std::runtime_error("the veteran is not on the sandbox");
        return Sandbox::ObjectAt(account->save, "guild");
    }
    DungeonScene& Hunting() {
        return *dynamic_cast<DungeonScene*>(SceneManager::Instance().Find(DungeonScene::kScene));
    }

    // The veteran, leader of guild 1001, on the solo boss page.
    void OpenHunting() {
        UseSave("veteran");
        Start();
        ASSERT_TRUE(RunUntil([this] {
            return TabsSettled() && SceneManager::Instance().CurrentSceneView() == "s_idle_menu";
        }));
        Sleep(500);
        Tap("tabBase");
        ASSERT_TRUE(RunUntil([this] {
            return TabsSettled() && SceneManager::Instance().CurrentSceneView() == "s_base_menu";
        }));
        Sleep(500);
        Tap("btnGuild");
        WaitFront("s_guildGround");
        Tap("buildingHunting/mainButton");
        WaitFront(DungeonScene::kScene);
        TakeSent();
    }
    // From the solo boss's page past the team boss to the twisted realm's.
    void GoToTwistedPage() {
        for (int page = 0; page < 2; ++page) {
            Tap("rightArrow");
            Sleep(300);
        }
        ASSERT_EQ(Hunting().CurrentBossStatus(), BossStatus::TwistedRealm);
    }
    // The page's boss fought through the lobby to the result the server recorded.
    void FightToTheResult() {
        Tap("challengeButton");
        ASSERT_TRUE(RunUntil([] { return LobbyReady(); })) << Front();
        Tap("btnBattle");
        ASSERT_TRUE(RunUntil([] { return Front() == PopupResultBattleGuildBoss::kScene; }, 300'000))
            << Front();
        Sleep(500);
    }
};

TEST_F(GuildHuntingFlow, AFightThroughTheLobbyEndsInTheResultTheServerRecorded) {
    OpenHunting();
    EXPECT_EQ(Hunting().CurrentBossStatus(), BossStatus::SoloBoss);
    EXPECT_EQ(Text("txtBossName"), "Gorehide the Tyrant");
    EXPECT_EQ(Text("txtRemainChallenge"), "Challenges left: 2/2");
    EXPECT_EQ(Hunting().ShownRewards(), 6U);
    const std::int64_t best = Guild().soloBoss->damage;
    FightToTheResult();
    // The tickets are the server's; the fight's damage is what the boss bar counted, and the
    // best damage is the server's best unless the bar counted more.
    EXPECT_EQ(Guild().soloBossTicket, 1);
    EXPECT_EQ(Sandbox::IntOf(ServerGuild(), "soloBossTicket"), 1);
    const auto& server = Sandbox::ObjectAt(ServerGuild(), "soloBoss");
    EXPECT_EQ(Guild().soloBoss->lastDamage, GuildBossBattleHandler::CurHealth());
    EXPECT_EQ(Guild().soloBoss->damage,
              std::max(Sandbox::IntOf(server, "damage"), Guild().soloBoss->lastDamage));
    EXPECT_GE(Sandbox::IntOf(server, "damage"), best);
    // The bar counted every hit the server counted: no chest ladder ran out under the fight.
    EXPECT_EQ(Sandbox::IntOf(server, "lastDamage"), Guild().soloBoss->lastDamage);
    const std::int64_t bestAfter = Guild().soloBoss->damage;
    auto& result = *dynamic_cast<PopupResultBattleGuildBoss*>(SceneManager::Instance().Top());
    EXPECT_FALSE(result.Shown().isRaid);
    EXPECT_EQ(result.Shown().milestone, GuildBossBattleHandler::CurHealthMilestone());
    EXPECT_GT(result.ShownRewards(), 0U) << "the drops of the fight are the result's rewards";
    // Each chest milestone the damage passed threw a chest, and every one reached the counter.
    int reached = 0;
    for (int i = 0; i < static_cast<int>(GuildBossBattleHandler::GuildBossChestConfig().size());
         ++i) {
        const int threshold = GuildBossBattleHandler::GetMaxHealth(i);
        if (threshold > 0 && threshold <= Sandbox::IntOf(server, "lastDamage")) ++reached;
    }
    ASSERT_GT(reached, 0) << "the veteran's team reaches the first chest";
    ASSERT_TRUE(BattleBoss_GuildBossGroup::Instance());
    EXPECT_EQ(BattleBoss_GuildBossGroup::Instance()->ChestCount(), reached);
    EXPECT_TRUE(Shown("logButton"));
    EXPECT_FALSE(Shown("raidGroup"));
    // The fight's report measures the player's side by the damage dealt to the boss.
    const std::int64_t dealt = result.Shown().damageDealt;
    ASSERT_GT(dealt, 0);
    Tap("logButton");
    WaitFront("s_combatReport");
    const auto player = Client().Scenes().FindDeep("panelReportPlayer");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->FindDeep("txtTotalCp")->Get<Engine::Label>()->Text(),
              NumberFormatUtil::FormatMoney(static_cast<double>(dealt)));
    // The boss's row shows the boss's own face on its card.
    const auto enemy = Client().Scenes().FindDeep("panelReportEnemy");
    ASSERT_TRUE(enemy);
    const auto bossCard = enemy->GetInChildren<CharacterCardViewItem>();
    ASSERT_TRUE(bossCard);
    EXPECT_EQ(bossCard->GetCharacterId(), "B3");
    const auto face = bossCard->GetNode()->FindDeep("avatarImage");
    ASSERT_TRUE(face);
    EXPECT_TRUE(face->ActiveInHierarchy() && face->Get<Engine::UiImage>()->GetSprite())
        << "the boss's card is drawn without a face";
    Back();
    WaitFront(PopupResultBattleGuildBoss::kScene);
    Tap("btnClose");
    WaitFront(DungeonScene::kScene, 60'000);
    EXPECT_EQ(Text("txtRemainChallenge"), "Challenges left: 1/2") << "redrawn after the battle";
    // The hunting log opens on the fight just fought, under the player's own portrait and frame.
    Tap("logButton");
    WaitFront(PopupGuildBossLog::kScene);
    const auto logs = SceneManager::Instance().Top()->GetNode();
    const auto first = logs->GetInChildren<GuildBossLogView>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetNode()->FindDeep("txtName")->Get<Engine::Label>()->Text(), Save().name);
    const auto portrait = first->GetNode()->GetInChildren<AvatarUi>();
    ASSERT_TRUE(portrait);
    EXPECT_TRUE(portrait->PortraitShown()) << "the player's own row has no portrait";
    EXPECT_EQ(portrait->ShownFrame(), Save().inventory->mainCharacter->frameId);
    Back();
    WaitFront(DungeonScene::kScene);
    // The best damage stands under the next chest it has still to reach.
    const std::string saved = Text("txtSavedDamage");
    const std::string bestText = Engine::FormatNumber(bestAfter, "N0");
    ASSERT_TRUE(saved.starts_with(bestText + "/")) << saved;
    EXPECT_NE(saved, bestText + "/0");
}

// The twisted realm's ladder tops out at 1,800,000, well below what the veteran's team deals: the
// bar runs its last segment again and again, and the result still tells the whole damage, the
// one the server recorded and the hunting page then shows.
TEST_F(GuildHuntingFlow, DamagePastTheLastChestIsReportedWhole) {
    OpenHunting();
    GoToTwistedPage();
    FightToTheResult();
    std::int64_t recorded = 0;
    for (const auto& boss : ServerGuild().at("twistedBosses").as_array())
        if (Sandbox::TextOf(boss.as_object(), "bossId") == "B1")
            recorded = Sandbox::IntOf(boss.as_object(), "lastDamage");
    ASSERT_GT(recorded, 1'800'000) << "the fight passes the last chest";
    EXPECT_EQ(Plain("txtHighestDamage"),
              "Highest damage this round: " + Engine::FormatNumber(recorded, "N0"));
    const auto saved = GuildBossBattleHandler::GetCurrentDataOfTwistedBoss(Guild());
    EXPECT_EQ(saved->lastDamage, recorded);
    EXPECT_EQ(saved->damage, recorded);
}

// A team boss raid after a solo fight measures its damage on the team ladder: 150,000 reaches the
// third chest, whose team threshold is 200,000 (the solo ladder's would be 100,000).
TEST_F(GuildHuntingFlow, ARaidResultMeasuresOnItsOwnBossLadder) {
    OpenHunting();
    GuildBossBattleHandler::PrepareBattle(BattleState::GuildSoloBoss);
    const auto info = GuildManager::Instance().MyGuildInfo();
    ASSERT_TRUE(info);
    Guild().teamBoss->lastDamage = 150'000;
    Guild().teamBoss->damage = 150'000;
    auto& team = Sandbox::ObjectAt(ServerGuild(), "teamBoss");
    team["lastDamage"] = 150'000;
    team["damage"] = 150'000;
    Tap("rightArrow");
    Sleep(300);
    ASSERT_EQ(Hunting().CurrentBossStatus(), BossStatus::TeamBoss);
    Tap("openButton");
    WaitFront(PopupOpenBossEvent::kScene);
    Tap("confirmButton");
    ASSERT_TRUE(RunUntil([this] { return Shown("quickButton"); })) << Front();
    Tap("quickButton");
    WaitFront(PopupGuildBossRaid::kScene);
    EXPECT_EQ(Text("txtPreviousDamage"), "150,000");
    EXPECT_EQ(Text("txtPreviousRewards"), "2");
    Tap("okButton");
    WaitFront(PopupResultBattleGuildBoss::kScene);
    EXPECT_EQ(Text("txtProgress"), "150,000/200,000");
    const auto fill = Client().Scenes().FindDeep("progressFill");
    ASSERT_TRUE(fill);
    EXPECT_FLOAT_EQ(fill->Get<Engine::RectTransform>()->AnchorMax().x, 0.75F);
}

TEST_F(GuildHuntingFlow, AQuickBattleSpendsEveryTicketLeftAndThenTheBossIsExhausted) {
    OpenHunting();
    ASSERT_TRUE(Shown("quickButton")) << "fought before, area past 10";
    const float seals = UserSaveUtilities::GetItemAmount(Save(), "CUR10");
    // No hunting ticket left today: the fight's result arms the first-purchase invitation.
    if (!Save().dungeon) Save().dungeon = Engine::MakeRef<DungeonData>();
    Save().dungeon->currentTicket = kAllTicketsUsed;
    FirstPurchaseGiftLocalData::Instance().ShowInNext = false;
    Tap("quickButton");
    WaitFront(PopupGuildBossRaid::kScene);
    EXPECT_EQ(Text("txtOk"), "Quick battle x2");
    EXPECT_EQ(Text("txtPreviousDamage"), "172,000");
    Tap("okButton");
    WaitFront(PopupResultBattleGuildBoss::kScene);
    EXPECT_EQ(Sent("/guild/solo-boss/raid"), 1U);
    auto& result = *dynamic_cast<PopupResultBattleGuildBoss*>(SceneManager::Instance().Top());
    EXPECT_TRUE(result.Shown().isRaid);
    EXPECT_EQ(result.Shown().damageDealt, 172'000);
    EXPECT_TRUE(Shown("raidGroup"));
    EXPECT_EQ(Text("txtRaid"), "Rewards of quick battles: 2") << "one for each ticket swept";
    EXPECT_FALSE(Shown("logButton"));
    EXPECT_GT(result.ShownRewards(), 0U);
    EXPECT_TRUE(FirstPurchaseGiftLocalData::Instance().ShowInNext);
    EXPECT_EQ(FirstPurchaseGiftLocalData::Instance().CurrentLocalKey(),
              FirstPurchaseGiftLocalData::LOCAL_KEY_BOSS);
    // 172,000 reaches three chests: 3 x 30 seals, for each of the two tickets.
    EXPECT_FLOAT_EQ(UserSaveUtilities::GetItemAmount(Save(), "CUR10"), seals + 180);
    EXPECT_EQ(Guild().soloBossTicket, 2);
    EXPECT_EQ(Sandbox::IntOf(ServerGuild(), "soloBossTicket"), 2);
    Tap("btnClose");
    WaitFront(DungeonScene::kScene);
    EXPECT_EQ(Text("txtRemainChallenge"), "Challenges left: 0/2");
    EXPECT_TRUE(Shown("exhaustedButton"));
    EXPECT_FALSE(Shown("challengeButton"));
    EXPECT_FALSE(Shown("quickButton"));
    // A tap on the exhausted boss tells mid-screen when it can be fought again.
    Tap("exhaustedButton");
    RunFor(100);
    const std::string again = ShownToast(ToastAt::Middle);
    EXPECT_EQ(again.rfind("You can fight again in ", 0), 0U) << again;
    EXPECT_EQ(again.size(), std::string("You can fight again in 00h 00m").size()) << again;

    Tap("logButton");
    WaitFront(PopupGuildBossLog::kScene);
    auto& log = *dynamic_cast<PopupGuildBossLog*>(SceneManager::Instance().Top());
    EXPECT_EQ(log.ShownLogs(), 9U) << "the raid over the eight fights of the guild's bots";
    EXPECT_FALSE(Shown("emptyPanel"));
}

// Below area 11 and VIP 4 the quick battle is locked, and its tap says so mid-screen.
TEST_F(GuildHuntingFlow, ALockedQuickBattleToldMidScreenWhenItOpens) {
    OpenHunting();
    AreaManager::Instance().SetNextAreaStage(10'020);
    Save().progress->currentLevelVip = 3;
    Hunting().Refresh();
    RunFor(100);
    ASSERT_TRUE(Shown("quickLockedButton"));
    EXPECT_FALSE(Shown("quickButton"));
    Tap("quickLockedButton");
    RunFor(100);
    EXPECT_EQ(ShownToast(ToastAt::Middle), "Quick battles open at area 11 or VIP 4.");
    EXPECT_EQ(Front(), DungeonScene::kScene);
}

TEST_F(GuildHuntingFlow, ARefusedQuickBattleSpendsNoTicket) {
    OpenHunting();
    ASSERT_TRUE(Shown("quickButton"));
    const int used = GuildBossBattleHandler::GetCurrentUsedTicket(BossStatus::SoloBoss);
    Answer("/api/v{version}/marketplace/game/guild/solo-boss/raid", 400,
           R"({"errorMessage":"STRING_INVALID_REQUEST","errorCode":1001})");
    Tap("quickButton");
    WaitFront(PopupGuildBossRaid::kScene);
    Tap("okButton");
    ASSERT_TRUE(RunUntil([] { return OverlayMessageBox::Instance().IsShowingBox(); }));
    EXPECT_EQ(GuildBossBattleHandler::GetCurrentUsedTicket(BossStatus::SoloBoss), used)
        << "the tickets are spent only by a raid the server ran";
}

TEST_F(GuildHuntingFlow, TheLeaderOpensTheTeamBossOnlyWithTheGuildsPoints) {
    OpenHunting();
    const auto info = GuildManager::Instance().MyGuildInfo();
    ASSERT_TRUE(info);
    const auto points = info->activityPoint;
    info->activityPoint = 100;
    Tap("rightArrow");
    Sleep(300);
    EXPECT_EQ(Hunting().CurrentBossStatus(), BossStatus::TeamBoss);
    EXPECT_TRUE(Shown("openButton"));
    EXPECT_FALSE(Shown("challengeButton"));
    EXPECT_NE(Text("txtActivity").find("<color=red>100/9000"), std::string::npos);
    // Too few points: the client refuses the confirm and asks nothing of the server.
    Tap("openButton");
    WaitFront(PopupOpenBossEvent::kScene);
    Tap("confirmButton");
    RunFor(100);
    EXPECT_EQ(ShownToast(ToastAt::Middle), "The guild does not have enough activity points.");
    WaitFront(DungeonScene::kScene);
    EXPECT_EQ(Sent("/team-boss/open"), 0U);
    EXPECT_TRUE(Shown("openButton"));

    // A status other than success is shown mid-screen as the server wrote it.
    info->activityPoint = points;
    Hunting().Refresh();
    Answer("/api/v{version}/marketplace/game/guild/team-boss/open", 200,
           R"({"status":"BOSS_ALREADY_OPENED","endTime":0})");
    Tap("openButton");
    WaitFront(PopupOpenBossEvent::kScene);
    Tap("confirmButton");
    ASSERT_TRUE(RunUntil([this] { return !ShownToast(ToastAt::Middle).empty(); }, 5'000))
        << Front();
    EXPECT_EQ(ShownToast(ToastAt::Middle), "BOSS_ALREADY_OPENED");
    EXPECT_TRUE(Shown("openButton"));
    Sleep(2'000);
    TakeSent();

    Tap("openButton");
    WaitFront(PopupOpenBossEvent::kScene);
    Tap("confirmButton");
    ASSERT_TRUE(RunUntil([this] { return Shown("challengeButton"); })) << Front();
    EXPECT_EQ(Sent("/team-boss/open"), 1U);
    EXPECT_GT(info->endTeamBossTime, GameData::ServerUnixMsNow());
    EXPECT_EQ(Text("txtRemainChallenge"), "Challenges left: 2/2");
    EXPECT_FALSE(Shown("quickButton")) << "the team boss was never fought";
}

TEST_F(GuildHuntingFlow, EachBossPageMeasuresTheBestDamageOnItsOwnLadder) {
    OpenHunting();
    // As a solo fight leaves the fight's ladder.
    GuildBossBattleHandler::PrepareBattle(BattleState::GuildSoloBoss);
    Hunting().Refresh();
    EXPECT_EQ(Text("txtSavedDamage"), "186,400/300,000");
    GoToTwistedPage();
    // The twisted ladder's next rung, the one "160,000 more damage" leads to.
    EXPECT_EQ(Text("txtSavedDamage"), "640,000/800,000");
    EXPECT_EQ(Text("txtNextMilestone"), "Next level: 160,000 more damage");
}

TEST_F(GuildHuntingFlow, SpentTwistedTicketsAreBoughtBackWithOre) {
    OpenHunting();
    Guild().twistedBossTicket = 1;
    ServerGuild()["twistedBossTicket"] = 1;
    GoToTwistedPage();
    EXPECT_EQ(Text("txtBossName"), "The Hollow King");
    EXPECT_EQ(Text("txtChallengeRewards"), "Mastery level 5");
    ASSERT_TRUE(Shown("useDiamondButton"));
    EXPECT_FALSE(Shown("exhaustedButton"));
    const float ore = UserSaveUtilities::GetItemAmount(Save(), "CUR2");
    Tap("useDiamondButton");
    WaitFront("s_popupConfirmPurchase");
    Tap("btnConfirm");
    ASSERT_TRUE(RunUntil([this] { return Shown("challengeButton"); })) << Front();
    EXPECT_EQ(Sent("/twisted-boss/ticket/reset"), 1U);
    EXPECT_EQ(Guild().twistedBossTicket, 0);
    EXPECT_FLOAT_EQ(UserSaveUtilities::GetItemAmount(Save(), "CUR2"), ore - 100);

    Tap("nextBossButton");
    WaitFront(PopupTwistedRealmNextBoss::kScene);
    EXPECT_EQ(Text("txtBossTitle"), "Thornmother");
    Tap("confirmButton");
    WaitFront(DungeonScene::kScene);
    Tap("rewardsButton");
    WaitFront(PopupTwistedRealmReward::kScene);
    auto& ladder = *dynamic_cast<PopupTwistedRealmReward*>(SceneManager::Instance().Top());
    ASSERT_EQ(ladder.ShownRows(), 6U);
    EXPECT_TRUE(ladder.Rows()[4]->Reached()) << "640,000 passes level 5's 500,000";
    EXPECT_FALSE(ladder.Rows()[5]->Reached());
}

}  // namespace
}  // namespace Velkar::Testing
