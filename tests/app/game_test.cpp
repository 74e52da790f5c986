#include <gtest/gtest.h>

#include <optional>

#include <boost/json.hpp>

#include "app/game.h"
#include "app/platform_services.h"
#include "app/settings.h"
#include "app/text_table.h"
#include "battle/core/battle_mode_hooks.h"
#include "engine/audio/audio_system.h"
#include "engine/log/log.h"
#include "engine/render/sprite.h"
#include "engine/task/loop.h"
#include "engine/task/task.h"
#include "net/realtime/rocket_server.h"
#include "platform/device/memory.h"
#include "platform/net/http_client.h"
#include "platform/storage/files.h"
#include "records/net/realtime_records.h"
#include "screens/assets/internal_resource_manager.h"
#include "screens/assets/resource_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/tool_tip.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_manager.h"
#include "services/navigator/feature_navigator.h"
#include "services/tutorial/tutorial_manager.h"
#include "tests/support/flow_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/scratch.h"
#include "tools/drive/driver.h"
#include "widgets/items/equipment_group_card.h"
#include "widgets/popups/info_scene.h"
#include "widgets/popups/item_tooltip_scene.h"

namespace Velkar::Testing {
namespace {

TEST(TextTable, AMissingKeyReadsInAngleBracketsAndIsReportedOnce) {
    Engine::CaptureLog log;
    TextTable texts;
    texts.LoadText(R"({"STRING_OK": "OK", "STRING_CANCEL": "Cancel"})", "a.json");
    texts.LoadText(R"({"STRING_OK": "Fine"})", "b.json");
    EXPECT_EQ(texts.Translate("STRING_OK"), "Fine");
    EXPECT_EQ(texts.Translate("STRING_GONE"), "<STRING_GONE>");
    EXPECT_EQ(texts.Translate("STRING_GONE"), "<STRING_GONE>");
    EXPECT_EQ(texts.Translate(""), "");
    EXPECT_EQ(log.Count("missing text key STRING_GONE"), 1u);
    EXPECT_THROW(texts.LoadText(R"({"STRING_X": 3})", "c.json"), std::runtime_error);
    EXPECT_THROW(texts.LoadText(R"([1])", "c.json"), std::runtime_error);
}

TEST(TextTable, TheServerDocumentGoesOverTheShippedTexts) {
    TextTable texts;
    texts.LoadText(R"({"STRING_OK": "OK", "STRING_CANCEL": "Cancel"})", "a.json");
    EXPECT_TRUE(texts.LoadLocalization(R"({"LocalizationConfigData": [
        {"key": "STRING_OK", "english": "Okay", "french": "D'accord"},
        {"key": "CHARACTER_LH12", "english": "Isolde"},
        {"key": "NO_ENGLISH", "french": "Seulement"},
        {"english": "no key"}]})"));
    EXPECT_EQ(texts.Translate("STRING_OK"), "Okay");
    EXPECT_EQ(texts.Translate("STRING_CANCEL"), "Cancel") << "shipped texts the server lacks stay";
    EXPECT_EQ(texts.Translate("CHARACTER_LH12"), "Isolde");
    EXPECT_FALSE(texts.Has("NO_ENGLISH"));
    EXPECT_TRUE(texts.LoadLocalization(R"({"LocalizationConfigData": [
        {"key": "STRING_OK", "french": "D'accord"}]})",
                                       "french"));
    EXPECT_EQ(texts.Translate("STRING_OK"), "D'accord");
    EXPECT_FALSE(texts.LoadLocalization("not json"));
    EXPECT_FALSE(texts.LoadLocalization(R"({"rows": []})"));
    EXPECT_EQ(texts.Translate("STRING_OK"), "D'accord") << "a broken document changes nothing";
}

class GameWiring : public GameFixture {
protected:
    // Opens the message popup the way a feature would and leaves its answer pending.
    Engine::Task<std::shared_ptr<ReturnedData>> Ask() {
        if (!SceneManager::TryInstance()) SceneManager::Create(Client().Scenes(), {});
        auto data = std::make_shared<PopupMessage::MessageData>();
        data->Title = "STRING_NOTICE";
        data->Message = "STRING_SAMPLE_SAVED";
        data->Yes = "STRING_CONFIRMATION";
        data->No = "STRING_CANCEL";
        return SceneManager::Instance().PopupWithReturnedData(std::string(PopupMessage::kScene),
                                                              data);
    }
};

// The stand-ins of the store, ads and sign-in may succeed only against a local sandbox.
TEST(PlatformServices, WorkOnlyAgainstTheSandbox) {
    const std::string hosts = R"("socket": "wss://rt.example.com/ws",
        "socketIo": "https://io.example.com", "bundles": "https://cdn.example.com")";
    const struct {
        std::string text;
        bool sandboxMode;
    } cases[] = {
        {R"({"sandbox": true, "accessToken": "t", "hosts": {"api": "http://127.0.0.1:5", )" +
             hosts + "}}",
         true},
        {R"({"sandbox": true, "accessToken": "t", "hosts": {"api": "https://api.example.com", )" +
             hosts + "}}",
         false},
        {R"({"accessToken": "t", "hosts": {"api": "http://127.0.0.1:5", )" + hosts + "}}", false},
    };
    const auto folder = ScratchPath("services");
    const Platform::Files files(folder, folder);
    for (const auto& c : cases) {
        const auto services =
            MakePlatformServices(ParseSettings(c.text, "s.json"), [](auto fn) { fn(); }, files);
        EXPECT_EQ(services->sandboxMode, c.sandboxMode) << c.text;
        EXPECT_NE(services->store, nullptr);
    }
    std::filesystem::remove_all(folder);
}

// The pages a client freed go back to the system when it is torn down and when the system says
// memory is low, not only when the allocator happens to reuse them.
TEST(GameMemory, FreedPagesGoBackAtTeardownAndOnTheLowMemoryNotice) {
    Drive::Driver driver;
    driver.Start();
    const std::size_t before = Platform::FreedMemoryReleases();
    driver.GetGame().LowMemory();
    EXPECT_EQ(Platform::FreedMemoryReleases(), before + 1);
    driver.Restart();
    EXPECT_EQ(Platform::FreedMemoryReleases(), before + 2);
    EXPECT_TRUE(driver.GetGame().IsStarted());
}

// What a client bound or counted for itself ends with it, so that whatever runs next in the
// process (another client, a screen of its own) finds none of it: the gear feature's card and
// artifact panel makers reaching the client's layouts, the listeners of the next navigation, the
// model counts.
TEST(GameEnd, WhatTheClientBoundEndsWithIt) {
    // A screen's listener, as the store's is once the player leaves it.
    const auto waiting = FeatureNavigator::Instance().onGotoFeature.Connect([](const auto&) {});
    {
        Drive::Driver driver({.save = "veteran"});
        driver.Start();
        driver.Wait("s_idle_menu");
        ASSERT_TRUE(driver.RunUntil(
            [] { return InternalResourceManager::FollowerUsing().Size() > 0; }, 30'000))
            << "home shows its heroes";
        ASSERT_TRUE(EquipmentGroupCard::MakeCard);
        ASSERT_TRUE(ToolTipController::artifactPanelFactory.make);
    }
    EXPECT_FALSE(EquipmentGroupCard::MakeCard);
    EXPECT_FALSE(ToolTipController::artifactPanelFactory.make);
    EXPECT_FALSE(ToolTipController::artifactPanelFactory.show);
    EXPECT_EQ(FeatureNavigator::Instance().onGotoFeature.Size(), 0u);
    EXPECT_EQ(InternalResourceManager::FollowerUsing().Size(), 0u);
}

// Minimised or in the background, the game's music holds where it is and goes on from there on
// its return; music the player switched off stays off.
TEST(GameSound, MusicHoldsWhileTheGameIsAwayAndKeepsThePlayersChoice) {
    Drive::Driver driver({.save = "veteran", .sound = true});
    driver.Start();
    Engine::AudioSystem& audio = driver.GetGame().Audio();
    ASSERT_TRUE(audio.HasMixer()) << "the dummy driver mixes";
    const auto music = [&audio]() -> std::optional<Engine::PlayingSound> {
        for (const Engine::PlayingSound& sound : audio.Playing())
            if (sound.group == "music" && sound.loop) return sound;
        return std::nullopt;
    };
    ASSERT_TRUE(driver.RunUntil([&] { return music().has_value(); }, 120'000))
        << "home plays music";
    driver.RunFor(2000);
    Engine::Loop& loop = driver.GetGame().Loop();

    loop.SetPaused(true);
    EXPECT_TRUE(audio.IsPaused());
    const float held = music()->time;
    driver.RunFor(1500);
    EXPECT_FLOAT_EQ(music()->time, held) << "no time passes for the music while away";
    loop.SetPaused(false);
    EXPECT_FALSE(audio.IsPaused());
    driver.RunFor(500);
    EXPECT_NEAR(music()->time, held + 0.5f, 0.05f) << "it goes on from where it was";

    SoundManager::Instance().SetBgmStatus(false);
    driver.RunFor(3000);
    ASSERT_FALSE(music().has_value());
    loop.SetPaused(true);
    driver.RunFor(1000);
    loop.SetPaused(false);
    driver.RunFor(1000);
    EXPECT_FALSE(music().has_value()) << "coming back does not switch the music on";
    EXPECT_FALSE(audio.IsPaused());
}

// The client's screens are registered, translated and answer taps and the back key.
TEST_F(GameWiring, ScreensAnswerTapsAndTheBackKey) {
    Start();
    auto answer = Ask();
    Wait("s_popupMessage");
    Expect("titleText0", "Notice");
    Tap("yesButton0");
    ASSERT_TRUE(RunUntil([&] { return answer.IsDone(); }, 5000));
    EXPECT_EQ(answer.Result()->Result, ReturnedData::YES);

    auto second = Ask();
    Wait("s_popupMessage");
    Back();
    ASSERT_TRUE(RunUntil([&] { return second.IsDone(); }, 5000));
    EXPECT_NE(second.Result()->Result, ReturnedData::YES);
}

// The battle knows no mode: every battle kind a mode fights gets its completion from the
// registration of the feature that owns it, and the guild sets its boss's hit points. A kind
// left out would leave its battles on the battle screen with no result.
TEST_F(GameWiring, EveryModeBattleHasTheCompletionItsOwnerSets) {
    BattleModeHooks::Instance() = {};
    Start();
    const BattleModeHooks& hooks = BattleModeHooks::Instance();
    std::vector<BattleState> completed;
    for (const auto& [state, step] : hooks.completions) {
        if (step) completed.push_back(state);
    }
    const std::vector<BattleState> modes = {
        BattleState::BossLoop,      BattleState::Tower,      BattleState::Challenge,
        BattleState::Pvp,           BattleState::PrizeHunt,  BattleState::TokensHunter,
        BattleState::Friend,        BattleState::ArcaneMaze, BattleState::GuildSoloBoss,
        BattleState::GuildTeamBoss, BattleState::HeroTrial,  BattleState::GrandAdventure,
        BattleState::TwistedBoss};
    EXPECT_EQ(completed, modes) << "the idle battle has no completion";
    EXPECT_TRUE(hooks.guildBossMaxHp);
}

// Shipped pictures are sprites by name at once; they reach the GPU when something draws.
TEST_F(GameWiring, PicturesAreFoundByNameAndUploadedOnceAWindowDraws) {
    Start();
    const Engine::Sprite* sprite = ResourceManager::Instance().FindSprite("buff_attack");
    ASSERT_NE(sprite, nullptr);
    EXPECT_GT(sprite->size.x, 0);
    EXPECT_EQ(sprite->texture, nullptr);
    EXPECT_EQ(ResourceManager::Instance().FindSprite("no_such_picture"), nullptr);
    const auto file = ScratchPath("sprites.png");
    Shot(file);
    EXPECT_NE(sprite->texture, nullptr);
    EXPECT_EQ(ResourceManager::Instance().FindSprite("buff_attack"), sprite);
    std::filesystem::remove(file);
}

// The realtime client reaches the sandbox through the game's sockets and takes its pushes.
TEST_F(GameWiring, TheRealtimeClientConnectsThroughTheGamesSockets) {
    Start();
    std::optional<Platform::HttpResponse> signIn;
    Platform::HttpRequest request;
    request.method = "POST";
    request.url = Client().Settings().hosts.api + "/api/v2.20.0/marketplace/custom/sign-in-game";
    request.headers = {{"x-access-token", Client().Settings().accessToken}};
    request.body = R"({"deviceId": "fixture-device"})";
    Client().Http().Send(request, [&](Platform::HttpResponse r) { signIn = std::move(r); });
    ASSERT_TRUE(RunUntil([&] { return signIn.has_value(); }, 5000));
    const auto player = boost::json::parse(signIn->body).as_object();
    const std::string token(player.at("tokenAccess").as_string());
    const std::int64_t userId = std::stoll(std::string(player.at("id").as_string()));

    auto rocket =
        RocketServer::BuildInstance(RocketSetting(Client().Settings().hosts.socket, token, userId));
    auto connected = rocket->ConnectToServer();
    ASSERT_TRUE(RunUntil([&] { return connected.IsDone(); }, 10'000));
    ASSERT_FALSE(connected.Failed());
    std::vector<std::string> sales;
    rocket->Subscribe("FlashSale", [&](RocketServer&, const RocketMessage& message) {
        sales.push_back(std::get<std::string>(message));
    });
    Push("FlashSale", R"({"id": 3})");
    ASSERT_TRUE(RunUntil([&] { return !sales.empty(); }, 5000));
    EXPECT_NE(sales[0].find("\"id\""), std::string::npos) << sales[0];
}

class CommonPopupWiring : public FlowFixture {};

// The common popups lie below the services and ask them through hooks the client binds: the
// locked-feature popup names the stage before the one that unlocks a feature, and no item
// tooltip opens while the tutorial leads.
TEST_F(CommonPopupWiring, TheLockedFeatureLineAndTheTooltipFollowTheGame) {
    ReachHome();
    auto info = std::make_shared<PopupInfoUnlock::PopupInfoUnlockData>();
    info->Title = "Arena";
    info->Content = "Fight other players.";
    info->Require = 1005;
    (void)Screens().Popup(std::string(PopupInfoUnlock::kScene), info);
    Wait(PopupInfoUnlock::kScene);
    Expect("requireText", "Clear stage 1-4 to unlock.");
    Tap("btnOk");
    ASSERT_TRUE(RunUntil([this] { return AtHome(); }));

    // A hint of the tutorial: the overlay is up until the player follows it.
    TutorialManager::Instance()->ShowHandPointNotTurnOff(nullptr, 0, "", "", 0.5f, false);
    ASSERT_TRUE(TutorialManager::Instance()->IsActive());
    ItemTooltipScene::Show("CUR1", false);
    RunFor(500);
    EXPECT_EQ(Screens().Find(ItemTooltipScene::kScene), nullptr) << "the tutorial leads";
    TutorialManager::Instance()->HideTutorialHandPoint();
    ItemTooltipScene::Show("CUR1", false);
    Wait(ItemTooltipScene::kScene);
}

}  // namespace
}  // namespace Velkar::Testing
