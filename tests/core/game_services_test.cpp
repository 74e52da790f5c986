// Device settings: defaults on the first start, round trip, and a damaged file.
#include <gtest/gtest.h>

#include <filesystem>

#include <fmt/format.h>

#include "core/device/game_services.h"
#include "core/local/local_persistent_service.h"
#include "core/local/save_load_utils.h"
#include "engine/log/log.h"
#include "platform/storage/files.h"

namespace Velkar {
namespace {

// Tests the stores that keep records in files, working on real files in a temporary folder made
// before each test and removed after it. GameServices holds one shared profile, and calling Init
// again stands in for a restart of the game. The persistent store is an ordinary object, so a
// second one on the same file name shows what was really saved. The versioned store at the end
// works through static calls that take the file name each time.
class GameServicesTest : public testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // The process id keeps test processes that run at the same time out of each other's folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("drumvale-device-{}", ::getpid());
    Platform::Files files{folder, folder};
};

TEST_F(GameServicesTest, FirstStartWritesTheDefaultsAndChangesReadBack) {
    GameServices::Init(files);
    auto& profile = GameServices::Profile();
    EXPECT_TRUE(profile.IsMusicOn);
    EXPECT_TRUE(profile.IsSoundOn);
    EXPECT_FALSE(profile.IsDoubleSpeed);
    EXPECT_EQ(profile.CurrentLanguage, Device::languageEnglish);
    EXPECT_EQ(profile.ListSlotAutoSkill, (ListBool{1, 1, 1, 1, 1}));
    // Written at once, with type names, unindented.
    EXPECT_EQ(*files.Read(GameServices::fileName),
              R"({"$type":"Velkar.Game.Profile.ProfileData, Drumvale","IsDoubleSpeed":false,)"
              R"("ListSlotAutoSkill":{"$type":"Velkar.ListBool, Drumvale",)"
              R"("$values":[true,true,true,true,true]},)"
              R"("IsSoundOn":true,"IsMusicOn":true,"CurrentLanguage":10})");

    profile.IsDoubleSpeed = true;
    // Changes the third slot alone, so the read-back also shows that the list keeps its order.
    profile.ListSlotAutoSkill[2] = 0;
    ASSERT_TRUE(GameServices::SaveData());
    GameServices::Init(files);
    EXPECT_TRUE(GameServices::Profile().IsDoubleSpeed);
    EXPECT_EQ(GameServices::Profile().ListSlotAutoSkill, (ListBool{1, 1, 0, 1, 1}));

    // A file written without type names reads the same.
    ASSERT_TRUE(files.Write(GameServices::fileName,
                            R"({"IsDoubleSpeed":true,"ListSlotAutoSkill":[false,true,true,true,)"
                            R"(true],"IsSoundOn":false,"IsMusicOn":true,"CurrentLanguage":3})"));
    GameServices::Init(files);
    EXPECT_TRUE(GameServices::Profile().IsDoubleSpeed);
    EXPECT_FALSE(GameServices::Profile().IsSoundOn);
    EXPECT_EQ(GameServices::Profile().CurrentLanguage, 3);
    EXPECT_EQ(GameServices::Profile().ListSlotAutoSkill, (ListBool{0, 1, 1, 1, 1}));
}

TEST_F(GameServicesTest, ADamagedFileGivesTheDefaultsWrittenBack) {
    // The text breaks off inside the value `true`, so it cannot be parsed.
    ASSERT_TRUE(files.Write(GameServices::fileName, "{\"IsDoubleSpeed\": tru"));
    const Engine::CaptureLog log;
    GameServices::Init(files);
    // Nothing is taken from the broken text, although its one field had begun to read as true.
    EXPECT_FALSE(GameServices::Profile().IsDoubleSpeed);
    EXPECT_TRUE(GameServices::Profile().IsMusicOn);
    EXPECT_EQ(*files.Read(GameServices::fileName), GameServices::SettingsText());
}

TEST_F(GameServicesTest, PersistentRecordsRenewWhenMissingOrDamagedAndReadBack) {
    using Store = LocalPersistentService<Device::ProfileData>;
    Store store(files, "settings.json");
    // A store without a loaded record throws instead of giving an empty one.
    EXPECT_THROW(store.Get(), std::logic_error);
    // Has to be set before Load, which uses it when it must make a new record.
    store.OnInitDefaultValue = [](Device::ProfileData& profile) { profile.DataDefault(); };
    store.Load();  // no file: a new record with the defaults, saved at once
    EXPECT_TRUE(store.Get().IsMusicOn);
    EXPECT_EQ(*files.Read("settings.json"), store.ToRaw());

    store.Get().CurrentLanguage = 3;
    ASSERT_TRUE(store.Save());
    // A separate store has no record of its own yet, so the 3 can come only from the file.
    Store again(files, "settings.json");
    again.Load();
    EXPECT_EQ(again.Get().CurrentLanguage, 3);

    ASSERT_TRUE(files.Write("settings.json", "{\"CurrentLanguage\": "));
    const Engine::CaptureLog log;
    Store damaged(files, "settings.json");
    damaged.Load();  // damaged counts as missing; no default filler here
    // Without a filler the new record keeps its plain initial value 0, and the 3 saved earlier is
    // lost.
    EXPECT_EQ(damaged.Get().CurrentLanguage, 0);
    EXPECT_EQ(*files.Read("settings.json"), damaged.ToRaw());

    // Given text at construction, the store holds a record without a call to Load.
    Store raw(files, "raw.json", R"({"IsDoubleSpeed": true})");
    EXPECT_TRUE(raw.Get().IsDoubleSpeed);
    EXPECT_THROW(raw.SetRaw("[1"), std::exception);
    EXPECT_TRUE(raw.Get().IsDoubleSpeed) << "a refused text keeps the held record";
}

// A record of the versioned file store: one field of its own beside the version.
struct KeptCounter : SaveModelBase {
    int count = 0;
    // The macro names the base beside the own field; the round trip below expects both `Version`
    // and `count` back.
    VELKAR_RECORD_DERIVED(KeptCounter, SaveModelBase, count)
};

TEST_F(GameServicesTest, VersionedFilesStampTheirVersionAndGiveANewRecordForForeignContent) {
    EXPECT_EQ(SaveLoadUtils::GetSavedPath(files, "counter"), folder.string() + "/counter.dat");
    EXPECT_EQ(SaveLoadUtils::Load<KeptCounter>(files, "counter").count, 0) << "no file yet";
    KeptCounter kept;
    kept.count = 7;
    ASSERT_TRUE(SaveLoadUtils::Save(files, "slots/counter", kept)) << "the folder is made";
    // Checked on the object handed to Save, not on one read back: the caller's own record carries
    // the version too.
    EXPECT_EQ(kept.Version, 1);
    const KeptCounter back = SaveLoadUtils::Load<KeptCounter>(files, "slots/counter");
    EXPECT_EQ(back.count, 7);
    EXPECT_EQ(back.Version, 1);

    // This is valid JSON but an array where an object is expected, so the load fails on the shape,
    // not the syntax.
    ASSERT_TRUE(files.Write("slots/counter.dat", "[1, 2, 3]"));  // something else than a counter
    // Must exist before the load whose single message is counted below.
    const Engine::CaptureLog log;
    EXPECT_EQ(SaveLoadUtils::Load<KeptCounter>(files, "slots/counter").count, 0);
    EXPECT_EQ(log.Count("Load file exception: "), 1);
}

}  // namespace
}  // namespace Velkar
