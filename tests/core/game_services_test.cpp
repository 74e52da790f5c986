// Device settings: defaults on the first start, round trip, and a damaged file.
#include <gtest/gtest.h>

#include <filesystem>

#include <fmt/format.h>

#include "core/device/game_services.h"
#include "engine/log/log.h"
#include "platform/storage/files.h"

namespace Velkar {
namespace {

class GameServicesTest : public testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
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
    EXPECT_TRUE(files.Exists(GameServices::fileName));

    profile.IsDoubleSpeed = true;
    profile.ListSlotAutoSkill[2] = 0;
    ASSERT_TRUE(GameServices::SaveData());
    GameServices::Init(files);
    EXPECT_TRUE(GameServices::Profile().IsDoubleSpeed);
    EXPECT_EQ(GameServices::Profile().ListSlotAutoSkill, (ListBool{1, 1, 0, 1, 1}));
}

TEST_F(GameServicesTest, ADamagedFileGivesTheDefaultsWrittenBack) {
    ASSERT_TRUE(files.Write(GameServices::fileName, "{\"IsDoubleSpeed\": tru"));
    const Engine::CaptureLog log;
    GameServices::Init(files);
    EXPECT_FALSE(GameServices::Profile().IsDoubleSpeed);
    EXPECT_TRUE(GameServices::Profile().IsMusicOn);
    EXPECT_EQ(*files.Read(GameServices::fileName), Engine::ToJson(GameServices::Profile()));
}

}  // namespace
}  // namespace Velkar
