// What the first scene starts: the built-in data resource and the localisation that follows it,
// and the device's memory and rendering quality.
#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <memory>

#include "boot/startup/config_device.h"
#include "boot/startup/raw_data_manager.h"
#include "engine/log/log.h"
#include "engine/render/gl/device_memory.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "platform/storage/files.h"
#include "tests/screens/screen_fixture.h"

namespace Velkar::Testing {
namespace {

class RawDataTest : public ScreenTest {
public:
    void SetUp() override {
        ScreenTest::SetUp();
        const auto folder = SourceFolder() / "assets" / "config";
        RawDataManager::readResource = [folder](std::string_view name) {
            return Platform::Files::ReadWhole(folder / (std::string(name) + ".json"));
        };
        RawDataManager::initLocalization = [this] { ++localisations; };
    }
    void TearDown() override {
        RawDataManager::readResource = {};
        RawDataManager::initLocalization = {};
    }
    std::shared_ptr<RawDataManager> Place(const std::string& name) {
        auto node = std::make_shared<Engine::Node>(name);
        scenes.PersistentScene().Root()->AddChild(node);
        return node->Add<RawDataManager>();
    }
    int localisations = 0;
};

// The first holder registers and reads the shipped resource, then localisation starts; a second
// one loads and starts localisation too, leaves the first registered and goes at the frame's end.
TEST_F(RawDataTest, TheFirstHolderStaysAndEveryOneLoadsThenStartsLocalisation) {
    const auto first = Place("first");
    EXPECT_EQ(RawDataManager::Instance(), first.get());
    EXPECT_EQ(localisations, 1);
    const auto& model = first->DataModel;
    EXPECT_EQ(model.ResourcesPath, "builtin");
    ASSERT_EQ(model.TeamBuffData.ConfigData.size(), 4U);
    EXPECT_EQ(model.TeamBuffData.ConfigData[1].Id, "FullHouse");
    EXPECT_EQ(model.TeamBuffData.ConfigData[1].TotalHeroes, 5);
    EXPECT_EQ(model.TeamBuffData.ConfigData[1].Condition, "FullHouse");
    EXPECT_EQ(model.TeamBuffData.ConfigData[1].StatType, "Attack");
    EXPECT_FLOAT_EQ(model.TeamBuffData.ConfigData[1].StatValue, 0.08F);

    const auto second = Place("second");
    EXPECT_EQ(RawDataManager::Instance(), first.get());
    EXPECT_EQ(localisations, 2);
    EXPECT_EQ(second->DataModel.TeamBuffData.ConfigData.size(), 4U);
    EXPECT_FALSE(second->IsDestroyed()) << "it goes at the end of the frame";
    Frame();
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(RawDataManager::Instance(), first.get());
    first->GetNode()->Destroy();
    EXPECT_EQ(RawDataManager::Instance(), nullptr);
}

TEST_F(RawDataTest, TheAsynchronousLoadReadsOneStepLaterAndAMissingResourceFails) {
    const auto holder = Place("holder");
    holder->DataModel = {};
    const auto load = holder->LoadDataAsync();
    EXPECT_TRUE(holder->DataModel.TeamBuffData.ConfigData.empty()) << "not before the step";
    Finish(load);
    EXPECT_FALSE(load.Failed());
    EXPECT_EQ(holder->DataModel.TeamBuffData.ConfigData.size(), 4U);

    RawDataManager::readResource = [](std::string_view) { return std::optional<std::string>(); };
    EXPECT_THROW(holder->LoadData(), std::runtime_error);
    holder->GetNode()->Destroy();
}

// The device's memory is logged in megabytes (the graphics memory reads 0 where the driver does
// not tell it). The quality goes to the first preset whatever it was.
TEST_F(RawDataTest, TheDeviceLogsItsMemoryAndTakesTheFirstQuality) {
    Engine::SetQualityLevel(2);
    const Engine::CaptureLog log;
    auto node = std::make_shared<Engine::Node>("device");
    scenes.PersistentScene().Root()->AddChild(node);
    node->Add<ConfigDevice>();
    EXPECT_TRUE(
        log.Contains("graphicsMemorySize " + std::to_string(Engine::GraphicsMemorySizeMb())));
    EXPECT_TRUE(log.Contains("systemMemorySize " + std::to_string(SDL_GetSystemRAM())));
    EXPECT_EQ(Engine::QualityLevel(), 0);
    node->Destroy();
}

}  // namespace
}  // namespace Velkar::Testing
