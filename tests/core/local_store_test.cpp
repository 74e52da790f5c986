// Per-user local values: keys per player, the local daily reset and the trigger conditions.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/local/local_data.h"
#include "core/local/local_save_support.h"
#include "core_fixture.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"

namespace Velkar {
namespace {

// Tests values kept on the device for each player, together with the daily reset and the trigger
// conditions built on them. The fixture hands GameData a preferences store on a temporary folder
// and a clock that reads `now`, so a test moves time by changing a number. SignIn then holds a
// configuration and a player, after which the same calls read and write that player's keys.
class LocalStoreTest : public CoreFixture {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder);
        GameData::SetPreferences(&preferences);
        GameData::SetDeviceClock([this] { return now; });
    }
    void TearDown() override {
        // GameData is cleared first, while the preferences it was pointed at still exist.
        CoreFixture::TearDown();
        std::filesystem::remove_all(folder);
    }
    void SignIn(std::string_view config = "") { Hold(config, R"({"id": "42"})"); }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("drumvale-local-{}", ::getpid());
    // Order matters in these members: the files need the folder, and the preferences need the
    // files.
    Platform::Files files{folder, folder};
    Platform::Preferences preferences{files};
    std::int64_t now = 1'000'000;
};

TEST_F(LocalStoreTest, StoresAreKeptPerPlayer) {
    FastRewardLocalData ads;
    ads.SetAdsWatched(2);
    // Before anyone signs in the key starts with "user". The fallback of -1 tells a missing key
    // from a stored 0.
    EXPECT_EQ(preferences.GetInt("user_fastReward_adsWatch", -1), 2);
    SignIn();
    // The same object now looks under "42", where nothing is stored, so it does not see the 2
    // written before.
    EXPECT_EQ(ads.AdsWatched(), 0);
    ads.SetAdsWatched(5);
    EXPECT_EQ(preferences.GetInt("42_fastReward_adsWatch", -1), 5);
    ads.SetString("last", "abc");
    // Stored text that is not a number reads as 0.
    EXPECT_EQ(ads.GetLong("last"), 0);
    // Too large for 32 bits, so a narrowing on the way would show.
    ads.SetLong("last", 1234567890123);
    EXPECT_EQ(ads.GetLong("last"), 1234567890123);

    FeatureCheckUnlockLocalData seen;
    seen.SaveFeatureCheckedUnlock("a", "b");
    seen.SaveFeatureCheckedUnlock("a", "b");
    // The value is appended behind a semicolon, and saving it twice leaves ";b" and not ";b;b".
    EXPECT_EQ(preferences.GetString("42_featureCheckUnlock_feature_a"), ";b");
    EXPECT_TRUE(seen.CheckFeatureIsCheckUnlock("a", "b"));
    EXPECT_FALSE(seen.CheckFeatureIsCheckUnlock("a", "c"));
}

TEST_F(LocalStoreTest, TheLocalDayRestartsADayAfterTheFirstEntryThatFoundItOver) {
    SignIn(R"("TriggerOfferConfig": [{"id": "T1"}])");
    using enum LocalSaveKey;
    LocalSaveSupport::SetIntData(Login, 4);
    LocalSaveSupport::SetIntData(Show, "piggyBank", 3);
    LocalSaveSupport::SetIntData(Show, "T1", 2);
    // No reset time is stored yet, which counts as the day being over.
    EXPECT_TRUE(LocalSaveSupport::TryResetNextDay());
    EXPECT_EQ(LocalSaveSupport::GetIntData(Login), 0);
    // The reset treats the shown counts differently: "piggyBank" goes from 3 to 1 and gets a day
    // in DayShow, while T1, an offer in the configuration, goes to 0.
    EXPECT_EQ(LocalSaveSupport::GetIntData(Show, "piggyBank"), 1);
    EXPECT_EQ(LocalSaveSupport::GetIntData(DayShow, "piggyBank"), 1);
    EXPECT_EQ(LocalSaveSupport::GetIntData(Show, "T1"), 0);
    now += 3600;
    EXPECT_FALSE(LocalSaveSupport::TryResetNextDay());  // once a day
    now -= 7200;                                        // a clock moved back waits longer
    EXPECT_FALSE(LocalSaveSupport::TryResetNextDay());
    // Brings the clock to 1,169,200, more than the 86,400 seconds of a day past the reset made at
    // 1,000,000.
    now += 2 * 86'400;
    LocalSaveSupport::SetIntData(Show, "piggyBank", 0);
    EXPECT_TRUE(LocalSaveSupport::TryResetNextDay());
    EXPECT_EQ(LocalSaveSupport::GetIntData(DayShow, "piggyBank"), 1);  // not shown: unchanged
    // An unreadable reset time also counts as over, even though a reset ran just before at the
    // same clock time.
    LocalSaveSupport::SetStringData(NextDayReset, "garbage");
    EXPECT_TRUE(LocalSaveSupport::TryResetNextDay());
}

TEST_F(LocalStoreTest, TriggerConditionsAndGroups) {
    SignIn(
        R"("TriggerConditionConfig": [{"id": "battles3", "condition": "EndAnyBattle", "conditionValue": "3"},
                                         {"id": "never", "condition": "Unknown", "conditionValue": "1"}],
              "TriggerConditionGroupConfig": [{"id": "notNothing", "triggers": "", "logic": "Not"},
                                              {"id": "andNothing", "triggers": "", "logic": "And"},
                                              {"id": "either", "triggers": "never;battles3", "logic": "Or"},
                                              {"id": "notNever", "triggers": "never;battles3", "logic": "Not"},
                                              {"id": "loop", "triggers": "loop", "logic": "And"}])");
    // The condition value 3 means every third battle: 3, 6 and 9 hold, 4 and 5 do not, and 0 does
    // not although it divides evenly.
    const std::pair<int, bool> battles[] = {{0, false}, {3, true}, {4, false},
                                            {5, false}, {6, true}, {9, true}};
    for (const auto& [count, holds] : battles) {
        LocalSaveSupport::SetIntData(LocalSaveKey::EndAnyBattle, count);
        EXPECT_EQ(LocalSaveSupport::IsSatisfyCondition("battles3"), holds) << count;
        EXPECT_EQ(LocalSaveSupport::IsSatisfyCondition("either"), holds) << count;
    }
    EXPECT_FALSE(LocalSaveSupport::IsSatisfyCondition("never"));
    // With no triggers listed, "And" does not hold and "Not" does.
    EXPECT_TRUE(LocalSaveSupport::IsSatisfyCondition("notNothing"));
    EXPECT_FALSE(LocalSaveSupport::IsSatisfyCondition("andNothing"));
    // The count is still 9, so "battles3" holds and "never" does not. "Not" is satisfied by one
    // failing trigger and does not need all of them to fail.
    EXPECT_TRUE(LocalSaveSupport::IsSatisfyCondition("notNever"));
    EXPECT_FALSE(LocalSaveSupport::IsSatisfyCondition("loop"));  // a cycle holds nothing
    EXPECT_FALSE(LocalSaveSupport::IsSatisfyCondition("missing"));
}

}  // namespace
}  // namespace Velkar
