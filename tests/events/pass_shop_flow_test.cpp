// The pass tabs of the shop played by taps against the sandbox: the regal pass's set choice that
// opens by itself, the first claim asked for first, a refused claim that changes nothing, a
// premium cell without premium that only shows its rewards; the twisted bounty's way to its bosses.
#include <gtest/gtest.h>

#include "core/save/user_save_utilities.h"
#include "events/battlepass/shop/pass_shop_managers.h"
#include "guild/hunting/dungeon_scene.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "records/guild/guild_save.h"
#include "records/net/base_response.h"
#include "records/shop/store_wire.h"
#include "screens/manager/scene_manager.h"
#include "shop/purchase/iap_manager.h"
#include "shop/screen/scene_iap.h"
#include "tests/shop/shop_fixture.h"

namespace Velkar::Testing {
namespace {

constexpr std::string_view kClaimPath = "/api/v{version}/marketplace/game/regal-battle-pass/claim";

class PassShopFlow : public ShopFixture {
protected:
    static bool Top(std::string_view scene) {
        return TopScene() == scene && !SceneManager::Instance().ActiveShield();
    }
    void OpenRegalTab() {
        ReachHome();
        OpenShop();
        Tap("shipBattle/inactiveButton");
        RunFor(500);
        // The regal tab may be the ship's first; then its set choice is already up.
        if (TopScene() != "s_popupRegal") Tap("tabRegalBattlePass/toggle");
    }
    static ShopBattlePassResponse& Pass() {
        return *RegalBattlePassShopManager::Instance().GetData();
    }
    static int Sent(const std::vector<Drive::SentMessage>& sent, std::string_view path) {
        int count = 0;
        for (const auto& message : sent)
            if (message.url.find(path.substr(path.rfind('/'))) != std::string::npos) ++count;
        return count;
    }
};

TEST_F(PassShopFlow, TheFirstClaimOfTheChosenSetIsAskedForAndARefusalKeepsTheLists) {
    OpenRegalTab();
    // Nothing chosen yet: the set choice opens by itself with the first set selected.
    ASSERT_TRUE(RunUntil([] { return Top("s_popupRegal"); }, 5000));
    EXPECT_EQ(Pass().setNumber, -1);
    Tap("confirmButton");
    ASSERT_TRUE(RunUntil([] { return Top(SceneIAP::kScene); }));
    RunFor(500);
    EXPECT_EQ(Pass().setNumber, 1) << "confirming the preselected first set chooses it";
    EXPECT_EQ(Pass().point, 260);

    // A premium cell without premium shows its rewards and asks nothing.
    RunFor(500);
    TakeSent();
    Tap("premiumItemContainer/itemPrefab/cellButton[0]");
    RunFor(500);
    EXPECT_EQ(Sent(TakeSent(), kClaimPath), 0);
    EXPECT_NE(TopScene(), "s_popupConfirmClaimBattlePass");
    Back();
    RunFor(300);

    // The first free claim asks first.
    const float gold = Held("CUR1");
    Tap("freeItemContainer/itemPrefab/cellButton[0]");
    ASSERT_TRUE(RunUntil([] { return Top("s_popupConfirmClaimBattlePass"); }));
    Tap("btnConfirm");
    ASSERT_TRUE(RunUntil([] { return Top("s_popupReward"); }));
    Back();
    ASSERT_TRUE(RunUntil([] { return Top(SceneIAP::kScene); }));
    RunFor(300);
    EXPECT_EQ(Pass().freeClaimed, std::vector<int>{101});
    EXPECT_FLOAT_EQ(Held("CUR1"), gold + 20000);

    // Once something is claimed a tap claims at once; a refusal changes nothing.
    Answer(kClaimPath, 400, R"({"errorMessage":"STRING_PASS_NOT_REACHED","errorCode":4324})");
    Tap("freeItemContainer/itemPrefab/cellButton[1]");
    RunFor(1500);
    for (int i = 0; i < 10 && Tree().find("confirmButton") != std::string::npos; ++i) {
        Tap("confirmButton");
        RunFor(500);
    }
    ASSERT_TRUE(
        RunUntil([] { return RegalBattlePassShopManager::Instance().GetData() != nullptr; }));
    EXPECT_EQ(Pass().freeClaimed, std::vector<int>{101});
    EXPECT_FLOAT_EQ(Held("CUR1"), gold + 20000);
}

// While the pass tab is shown, points that any server answer hands out move its total at once.
TEST_F(PassShopFlow, PointsInAServerAnswerMoveTheShownPassAtOnce) {
    OpenRegalTab();
    ASSERT_TRUE(RunUntil([] { return Top("s_popupRegal"); }, 5000));
    Tap("confirmButton");
    ASSERT_TRUE(RunUntil([] { return Top(SceneIAP::kScene); }));
    RunFor(500);
    ASSERT_EQ(Pass().point, 260);
    BaseResponse answer;
    answer.rewardItems.Set(std::string(RegalBattlePassShopManager::kPointItem), 310.6f);
    ServerManager::Instance().HandleRewardResponse(answer);
    EXPECT_EQ(Pass().point, 310);
    ServerManager::Instance().UpDateItems({{"CUR1", 5}});
    EXPECT_EQ(Pass().point, 310) << "another item";
}

// The twisted bounty's go button leaves the shop for the guild hunting screen on the
// twisted-realm bosses; a player without a guild is told to join one instead.
TEST_F(PassShopFlow, TheTwistedBountyGoButtonOpensTheTwistedRealmBosses) {
    ReachHome();
    OpenShop();
    Tap("shipBattle/inactiveButton");
    RunFor(500);
    // The regal tab's set choice may come up first when that tab leads the ship.
    if (Top("s_popupRegal")) Tap("confirmButton");
    ASSERT_TRUE(RunUntil([] { return Top(SceneIAP::kScene); }));
    Tap("tabTwistedBounty/toggle");
    RunFor(1000);
    // Nothing chosen yet: the set choice opens first.
    ASSERT_TRUE(RunUntil([] { return Top("s_popupTwistedBounties"); })) << TopScene();
    Tap("changeRewardGroup/confirmButton");
    ASSERT_TRUE(RunUntil([] { return Top(SceneIAP::kScene); }));
    RunFor(500);

    // Sigils the server grants with some other answer count at once while the tab is shown.
    BaseResponse grant;
    grant.rewardItems.Set("CUR_HEROIC_TWISTED_SIGIL", 777.0f);
    ServerManager::Instance().HandleRewardResponse(grant);
    auto& twisted = TwistedBountyBattlePassShopManager::Instance();
    ASSERT_TRUE(twisted.GetData());
    EXPECT_EQ(twisted.GetData()->point, 777);

    std::string& guildId = ServerManager::Instance().SaveData->guild->guildId;
    const std::string joined = guildId;
    guildId.clear();
    Tap("twistedPassPanel/Row/btnGoToDailyQuest");
    RunFor(500);
    EXPECT_NE(Tree().find("Join a guild to hunt twisted-realm bosses"), std::string::npos);
    EXPECT_EQ(SceneManager::Instance().Find(std::string(DungeonScene::kScene)), nullptr);

    guildId = joined;
    OpenShop();
    Tap("shipBattle/inactiveButton");
    RunFor(500);
    // The shop comes back on the twisted tab, whose set choice may come up again.
    if (Top("s_popupTwistedBounties")) {
        Tap("changeRewardGroup/confirmButton");
        ASSERT_TRUE(RunUntil([] { return Top(SceneIAP::kScene); }));
        RunFor(500);
    }
    Tap("twistedPassPanel/Row/btnGoToDailyQuest");
    ASSERT_TRUE(RunUntil([] { return Top(DungeonScene::kScene); })) << TopScene();
    RunFor(500);
    auto* hunting = dynamic_cast<DungeonScene*>(
        SceneManager::Instance().Find(std::string(DungeonScene::kScene)));
    ASSERT_NE(hunting, nullptr);
    EXPECT_EQ(hunting->CurrentBossStatus(), BossStatus::TwistedRealm);
}

}  // namespace
}  // namespace Velkar::Testing
