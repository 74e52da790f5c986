// The free-ad rewards: how a row looks for its progress, and the list played against the
// sandbox, where a claim that failed leaves a full row that its button claims.
#include <gtest/gtest.h>

#include "core/save/user_save_utilities.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "net/request/server_manager.h"
#include "records/boot/account_save.h"
#include "records/boot/ads_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
#include "services/ads/free_ad_rewards.h"
#include "services/ads/item_watch_ads.h"
#include "services/tutorial/tutorial_manager.h"
#include "tests/boot/popup_over_game.h"

namespace Velkar {
namespace {

TEST(WatchAdsRow, ProgressButtonAndHighlightFollowTheRow) {
    struct Case {
        const char* name;
        int watched;
        bool claimed;
        const char* progress;
        float fraction;
        bool interactable;
        const char* button;
        FreeAdRewards::Tap tap;
    };
    using enum FreeAdRewards::Tap;
    const Case cases[] = {
        {"none yet", 0, false, "0/3", 0.0f, true, "STRING_WATCH_ADS_NOW", WatchVideo},
        {"two of three", 2, false, "2/3", 2.0f / 3, true, "STRING_WATCH_ADS_NOW", WatchVideo},
        // A full row whose claim failed: its button still claims (kept pressable on purpose).
        {"full", 3, false, "3/3", 1.0f, true, "STRING_COLLECT", Claim},
        {"past full", 5, false, "3/3", 1.0f, true, "STRING_COLLECT", Claim},
        {"claimed", 3, true, "3/3", 1.0f, false, "STRING_COLLECT", Nothing},
    };
    FreeAdRewardConfig config;
    config.requireNumber = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreeAdRewardProgress progress;
        progress.acquireNumber = c.watched;
        progress.isClaimed = c.claimed;
        const WatchAdsRowState state = WatchAdsRowOf(progress, config);
        EXPECT_EQ(state.progressText, c.progress);
        EXPECT_FLOAT_EQ(state.fraction, c.fraction);
        EXPECT_EQ(state.interactable, c.interactable);
        EXPECT_EQ(state.highlight, c.interactable);
        EXPECT_EQ(state.buttonKey, c.button);
        EXPECT_EQ(FreeAdRewards::TapOf(progress, config), c.tap);
    }
    EXPECT_EQ(ItemWatchAds::GetNameFromReward("CUR2-20", 0), "CUR2");
    EXPECT_EQ(ItemWatchAds::GetNameFromReward("CUR2-20", 1), "20");
    EXPECT_EQ(ItemWatchAds::GetNameFromReward("CUR2-20", 2), "");
}

}  // namespace

namespace Testing {
namespace {

constexpr std::string_view kClaim = "/api/v{version}/marketplace/game/free-ad-reward/claim";

class FreeAdRewardsPopup : public PopupOverGame {
protected:
    PopupWatchAds* Open() { return OpenOverStartedGame<PopupWatchAds>(PopupWatchAds::kScene); }
    static const FreeAdRewardProgress* Progress(std::string_view id) {
        const auto& record = ServerManager::Instance().SaveData->progress->freeAdReward;
        if (!record) return nullptr;
        for (const auto& row : record->progresses)
            if (row && row->id == id) return row.TryGet();
        return nullptr;
    }
};

TEST_F(FreeAdRewardsPopup, AWatchedAdFillsTheRowAndAFailedClaimIsCollectedByItsButton) {
    PopupWatchAds* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Rows().size(), 3u);
    // The list is as tall as its three rows of 200 and their gaps, and does not scroll.
    Engine::Node& list = Driver().FindVisible("rewardList");
    EXPECT_FLOAT_EQ(list.Get<Engine::RectTransform>()->Size().y, 3 * 200 + 2 * 16);
    EXPECT_FALSE(list.Get<Engine::ScrollView>()->vertical);
    Expect("freeAd1/txtProgress", "0/1");
    const float gems = Amount("CUR2");

    // The claim that the first ad sets off fails: the row stays full and unclaimed.
    EXPECT_EQ(Control(std::string("fault ") + std::string(kClaim) + " 401"), "ok");
    Tap("freeAd1/btnClaim");
    ASSERT_TRUE(
        RunUntil([] { return Progress("FREEAD1") && Progress("FREEAD1")->acquireNumber == 1; }));
    RunUntil([this] { return Tree().find("confirmButton") != std::string::npos; }, 5000);
    if (Tree().find("confirmButton") != std::string::npos) Tap("confirmButton");
    ASSERT_TRUE(RunUntil([] { return Shown(PopupWatchAds::kScene); }, 5000));
    TakeErrors();
    ASSERT_NE(Progress("FREEAD1"), nullptr);
    EXPECT_FALSE(Progress("FREEAD1")->isClaimed);
    EXPECT_FLOAT_EQ(Amount("CUR2"), gems) << "nothing paid yet";
    Expect("freeAd1/txtProgress", "1/1");
    EXPECT_NE(Tree().find("\"Collect\""), std::string::npos) << "the full row's button collects";

    Tap("freeAd1/btnClaim");
    ASSERT_TRUE(RunUntil([] { return Progress("FREEAD1")->isClaimed; }));
    EXPECT_FLOAT_EQ(Amount("CUR2"), gems + 20);
    // The claimed row keeps its "Collect" button, which no longer takes a tap.
    ASSERT_TRUE(RunUntil([this] {
        return !Driver().FindVisible("freeAd1/btnClaim").Get<Engine::Button>()->IsInteractable();
    }));
    Expect("freeAd1/btnClaim/txtTextBtn", "Collect");
}

}  // namespace
}  // namespace Testing
}  // namespace Velkar
