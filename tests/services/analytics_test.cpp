// What the analytics facade hands the service: the start guard, the parameters of the typed
// events, and the conversions of earned currency, in-game purchases and the star counts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>

#include <fmt/format.h>
#include <boost/json.hpp>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "platform/dispatcher.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "records/core/save_records.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_save.h"
#include "services/analytics/analytic_manager.h"
#include "services/analytics/analytic_marks_keeper.h"
#include "tests/core/core_fixture.h"

namespace Velkar {
namespace {

using Platform::AnalyticsEvent;

// Runs the analytics facade against a sandbox service that keeps what it receives. The facade is
// static and outlives each test, so the service is set before the test and taken away after it.
class AnalyticsTest : public CoreFixture {
protected:
    void SetUp() override {
        // The user starts with an empty inventory, which the test of earned cards then fills.
        Hold("", R"({"inventory": {}})");
        AnalyticManager::SetService(&service);
    }
    void TearDown() override {
        // The facade must let go of the service before this fixture, and the service inside it, is
        // destroyed.
        AnalyticManager::SetService(nullptr);
        CoreFixture::TearDown();
    }
    void Start() {
        (void)AnalyticManager::Init();
        // The service answers through the loop, so the start needs frames to finish; five are the
        // limit, and a start that takes longer fails the assertion. That failure ends only this
        // helper, not the test that called it.
        for (int i = 0; i < 5 && !AnalyticManager::IsInitialized(); ++i) loop.Step();
        ASSERT_TRUE(AnalyticManager::IsInitialized());
    }
    // The parameters of the newest event, by name and as text.
    std::map<std::string, std::string> Last(std::string_view name) {
        EXPECT_FALSE(service.Events().empty());
        // An expectation does not stop the function, so this return keeps back() from being called
        // on an empty list.
        if (service.Events().empty()) return {};
        const AnalyticsEvent& event = service.Events().back();
        EXPECT_EQ(event.name, name);
        std::map<std::string, std::string> out;
        for (const auto& [key, value] : event.parameters) {
            // Parameters hold either text or a number. Text passes unchanged and numbers are
            // formatted, so a level of 12 is compared as "12".
            out[key] = std::visit(
                [](const auto& v) -> std::string {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, std::string>)
                        return v;
                    else
                        return fmt::format("{}", v);
                },
                value);
        }
        return out;
    }

    // Declared before the service, which posts its answers here, so the loop is built first and
    // destroyed last.
    Engine::Loop loop;
    Platform::SandboxAnalytics service{true, Platform::PostTo(loop)};
};

TEST_F(AnalyticsTest, NothingGoesOutBeforeTheStartAndNamedEventsAfterIt) {
    {
        // Each call before the start is dropped with an error line of its own.
        Engine::CaptureLog log;
        AnalyticManager::AnalyticsSelectContent("worldmap", "worldmap");
        AnalyticManager::SetFirebaseUserPropeties("server_id", "3");
        std::size_t errors = 0;
        // Message and level must both match, so other lines in the log do not disturb the count of
        // two.
        for (const Engine::LogRecord& record : log.Records()) {
            if (record.message == "Analytic not initialized" &&
                record.level == Engine::LogLevel::Error)
                ++errors;
        }
        EXPECT_EQ(errors, 2U);
    }
    Start();
    EXPECT_TRUE(service.Events().empty()) << "dropped, not queued";
    EXPECT_FALSE(service.UserProperties().contains("server_id"));

    AnalyticManager::LogEvent(SupportEvent::openGame);
    // An event given as a bare enumerator is sent under the enumerator's name, with nothing
    // attached.
    EXPECT_EQ(service.Events().back().name, "openGame");
    EXPECT_TRUE(service.Events().back().parameters.empty());
}

// A service whose dependencies are unusable still lets the facade start: its events are dropped
// for the run, an error line says why, and the user id and properties still reach it.
TEST_F(AnalyticsTest, AnUnusableServiceDropsEventsButTakesTheUserAndItsProperties) {
    // The `false` marks the dependencies as unusable. This one replaces the fixture's service, so
    // the checks below read from it.
    Platform::SandboxAnalytics unusable{false, Platform::PostTo(loop)};
    AnalyticManager::SetService(&unusable);
    Engine::CaptureLog log;
    Start();
    bool errorLine = false;
    for (const Engine::LogRecord& record : log.Records()) {
        errorLine |= record.level == Engine::LogLevel::Error &&
                     record.channel == Engine::LogChannel::Analytics;
    }
    EXPECT_TRUE(errorLine) << "the unusable service is reported as an error";
    EXPECT_FALSE(log.Contains("Analytic not initialized"));

    AnalyticManager::AnalyticsSelectContent("worldmap", "worldmap");
    AnalyticManager::LogEvent(SupportEvent::openGame);
    AnalyticManager::SetFirebaseUserID("10000001");
    AnalyticManager::SetFirebaseUserPropeties("server_id", "3");
    EXPECT_TRUE(unusable.Events().empty());
    EXPECT_EQ(unusable.UserId(), "10000001");
    EXPECT_EQ(unusable.UserProperties().at("server_id"), "3");
    // `unusable` is local to this test, so it is withdrawn before it goes out of scope.
    AnalyticManager::SetService(nullptr);
}

// The game closing before the service has answered ends the start with the rest of the game:
// that is no failure, so no warning says it was one, and the facade stays unstarted.
TEST_F(AnalyticsTest, AStartTheGameClosesOnEndsWithoutAWarning) {
    Engine::CaptureLog log;
    // Start is not used here, because the test needs the task itself to see how it ended.
    auto start = AnalyticManager::Init();
    // What closing the game does to every wait still pending.
    loop.CancelWaits();
    // The cancelled wait is given a frame in which to end the start.
    loop.Step();
    ASSERT_TRUE(start.IsDone());
    EXPECT_TRUE(start.IsCanceled());
    EXPECT_FALSE(AnalyticManager::IsInitialized());
    for (const Engine::LogRecord& record : log.Records())
        EXPECT_LT(record.level, Engine::LogLevel::Warning) << record.message;
}

// The device's marks are written whenever the app pauses or resumes and once more as it quits, so
// that one set just before the end is there at the next start.
TEST_F(AnalyticsTest, TheMarksAreStoredOnAPauseAndAgainAtTheQuit) {
    // The process id keeps test runs that go on at the same time out of each other's folders.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("drumvale-marks-{}", ::getpid());
    std::filesystem::create_directories(folder);
    {
        // The inner block destroys everything that works in the folder before the folder is
        // removed.
        Platform::Files files{folder, folder};
        Platform::Preferences preferences{files};
        GameData::SetPreferences(&preferences);
        Engine::SceneLoader scenes(loop);
        AnalyticMarksKeeper::Start();
        loop.Step();
        // Reads the stored text afresh on each call, so it shows what was written and not the
        // marks in memory. A missing mark or one that is not a boolean throws and fails the test.
        const auto stored = [&preferences](std::string_view mark) {
            const auto value = boost::json::parse(preferences.GetString("AnalyticVariableSave"));
            return value.at(mark).as_bool();
        };
        AnalyticManager::Marks().isFirstOpen = true;
        // The pause writes all marks at once: the one just set is true, and the one not yet set is
        // stored as false.
        loop.SetPaused(true);
        EXPECT_TRUE(stored("isFirstOpen"));
        EXPECT_FALSE(stored("firstLoading"));
        // Set after the pause has written, so only the write at the quit can have stored it.
        AnalyticManager::Marks().firstLoading = true;
        loop.Quit();
        EXPECT_TRUE(stored("firstLoading")) << "written as the app quits";
        // GameData holds a plain pointer, which must be cleared before `preferences` is destroyed
        // at the end of the block.
        GameData::SetPreferences(nullptr);
    }
    std::filesystem::remove_all(folder);
}

// A client going away releases only its own service: the newer client's keeps logging.
TEST_F(AnalyticsTest, ReleasingAnotherClientsServiceKeepsTheHeldOne) {
    Start();
    Platform::SandboxAnalytics older{true, Platform::PostTo(loop)};
    // `older` was never handed to the facade. Its address does not match the one held, so this
    // changes nothing and the event below still arrives.
    AnalyticManager::ReleaseService(&older);
    AnalyticManager::LogEvent(SupportEvent::openGame);
    ASSERT_EQ(service.Events().size(), 1u);
    AnalyticManager::ReleaseService(&service);
    AnalyticManager::LogEvent(SupportEvent::openGame);
    EXPECT_EQ(service.Events().size(), 1u) << "a released service hears nothing more";
    // Releasing the held service also ends the started state, so a later service needs a start of
    // its own.
    EXPECT_FALSE(AnalyticManager::IsInitialized());
}

TEST_F(AnalyticsTest, TypedEventsSendNumbersAlwaysAndUnfilledTextsNever) {
    Start();
    EventLevelUP gear;
    gear.level = 12;
    gear.character = "EQ01";
    AnalyticManager::LogEvent(gear);
    // The whole map is compared, which also proves that the unfilled vip_level was left out.
    EXPECT_EQ(Last("level_up"),
              (std::map<std::string, std::string>{{"level", "12"}, {"character", "EQ01"}}));
    EventLevelUP hero;
    hero.level = 40;
    hero.character = "LH01";
    hero.vip_level = EventLevelUP::VipLevel(3);
    AnalyticManager::LogEvent(hero);
    EXPECT_EQ(Last("level_up").at("vip_level"), "VIP_level_3");

    // Only two fields are filled. The numbers that were not touched go out as 0, the text that was
    // not filled is missing, and the flag is sent as the word "True".
    EventEndBattle campaign;
    campaign.level_name = "campaign_1005";
    campaign.success = true;
    AnalyticManager::LogEvent(campaign);
    const auto end = Last("level_end");
    EXPECT_EQ(end.at("success"), "True");
    EXPECT_EQ(end.at("enemy_elo_end"), "0");
    EXPECT_EQ(end.at("current_player_elo_end_changing_amount"), "0");
    EXPECT_EQ(end.at("enemy_elo_end_changing_amount"), "0");
    EXPECT_FALSE(end.contains("enemy_player_id"));

    // The finished bounty lists its own flag first; the formation was never filled.
    EventBountyFinish bounty;
    bounty.level_name = EventBountyFinish::EndName(4);
    AnalyticManager::LogEvent(bounty);
    // Read directly, not through Last, because a std::map would sort the parameters and lose the
    // order in which they were sent.
    const auto& sent = service.Events().back();
    EXPECT_EQ(sent.name, "level_end");
    ASSERT_EQ(sent.parameters.size(), 2u);
    EXPECT_EQ(sent.parameters[0].first, "success");
    EXPECT_EQ(std::get<std::string>(sent.parameters[1].second), "end_bounty_quest_lv_4");

    EventTutorial step;
    step.tutorial_end_step = "intro-3";
    // This variant also leaves out everything that was not filled, so a single field makes a
    // single parameter.
    AnalyticManager::LogEventIgnoreAllNull(step);
    EXPECT_EQ(Last("custom_tutorial"),
              (std::map<std::string, std::string>{{"tutorial_end_step", "intro-3"}}));

    EventCampaignStart start;
    start.StageId = 1005;
    start.CharSlot1 = "LH01";
    // Convert is called without logging, to look at the names and their order: they are sent with
    // a small first letter, unlike the fields.
    const auto campaignStart = AnalyticManager::Convert(start.GetParams());
    EXPECT_EQ(campaignStart[0].first, "stageId");
    EXPECT_EQ(campaignStart[1].first, "charSlot1");
}

TEST_F(AnalyticsTest, EarnedCardsCountByKindAndStarOrLevel) {
    auto hero = Engine::MakeRef<InventoryCharacterCard>();
    hero->genId = "h-77";
    hero->characterId = "LH01";
    hero->star = 6;
    // Cards are stored under their own id, "h-77", and that is the key a reward uses; the event
    // names the kind of hero, "LH01", instead.
    user->inventory->characterCards.Set(hero->genId, hero);
    auto gear = Engine::MakeRef<InventoryEquipmentCard>();
    gear->genId = "e-9";
    gear->equipmentId = "EQ05";
    gear->level = 3;
    user->inventory->equipmentCards.Set(gear->genId, gear);
    Start();

    // Keeps the order of insertion, which is why the events can be compared with the expected list
    // by position.
    Engine::OrderedMap<std::string, float> reward;
    // The fraction is cut off, not rounded: 1500.7 is sent as 1500, where rounding would give
    // 1501.
    reward["CUR1"] = 1500.7f;
    // For cards the amount of 1 is not what is sent: a hero reports its stars, here 6, and a piece
    // of gear its level, here 3.
    reward["h-77"] = 1;
    reward["e-9"] = 1;
    AnalyticManager::AnalyticEarnCurrency(reward, std::string(Feature::mail_box));
    const auto& events = service.Events();
    // An assertion rather than an expectation, since the loop below reads three events by index.
    ASSERT_EQ(events.size(), 3u);
    struct Expected {
        std::string id;
        std::int64_t value;
    };
    const Expected expected[] = {{"CUR1", 1500}, {"LH01", 6}, {"EQ05", 3}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& parameters = events[i].parameters;
        EXPECT_EQ(events[i].name, "earn_virtual_currency");
        EXPECT_EQ(std::get<std::string>(parameters[0].second), expected[i].id);
        EXPECT_EQ(std::get<std::int64_t>(parameters[1].second), expected[i].value);
        EXPECT_EQ(std::get<std::string>(parameters[2].second),
                  "<TOOLTIP_NAME_" + expected[i].id + ">")
            << "no text table: the key in angle brackets";
        EXPECT_EQ(std::get<std::string>(parameters[3].second), "f_mail_box");
    }
}

TEST_F(AnalyticsTest, PurchasesStarCountsAndListsOfPlayers) {
    Start();
    Engine::OrderedMap<std::string, float> rewards;
    rewards["CUR1"] = 100;
    rewards["CUR2"] = 5000;
    AnalyticManager::AnalyticsPurchaseInGame("1.99", rewards);
    EXPECT_EQ(Last("custom_purchase_in_game").at("purchase_in_game_reward_value"),
              "CUR1-100;CUR2-5000");
    // Without rewards the parameter is still sent, as empty text, and nothing from the first
    // argument slips into it even though that looks like a reward.
    AnalyticManager::AnalyticsPurchaseInGame("CUR2-50", {});
    EXPECT_EQ(Last("custom_purchase_in_game").at("purchase_in_game_reward_value"), "");

    InventoryCharacterCard six;
    six.star = 6;
    InventoryCharacterCard four;
    four.star = 4;
    // The same card given twice counts twice, so the two stars-of-six entries add up to "2".
    AnalyticManager::AnalyticHeroesUserProperties({&six, &six, &four});
    EXPECT_EQ(service.UserProperties().at("hero_6_stars"), "2");
    EXPECT_EQ(service.UserProperties().at("hero_4_stars"), "1");
    // Star counts that no hero has are sent as "0" rather than skipped, so a property set earlier
    // does not keep an old number.
    EXPECT_EQ(service.UserProperties().at("hero_15_stars"), "0");

    FriendInfoAnalytic friends;
    // Each friend becomes id-name, joined by semicolons; an empty list gives empty text, not a
    // missing value.
    friends.Init({{"u1", "Ada"}, {"u2", "Bo"}}, {}, {{"u3", "Cy"}}, {});
    EXPECT_EQ(*friends.friend_list, "u1-Ada;u2-Bo");
    EXPECT_EQ(*friends.friend_requested, "");
    GuildInfoAnalytic guild;
    // The members are sorted by role into three texts. Names that share a role are joined by a
    // hyphen in the order given, so Bo and Di become "Bo-Di".
    guild.Init("g1", "Owls", 3, "EU", 120,
               {{"Ada", "Leader"}, {"Bo", "Member"}, {"Cy", "Elder"}, {"Di", "Member"}});
    EXPECT_EQ(*guild.guild_lead, "Ada");
    EXPECT_EQ(*guild.guild_elders, "Cy");
    EXPECT_EQ(*guild.guild_members, "Bo-Di");
    // Init does not fill this field. It stays without a value, which differs from the empty text
    // of an empty list.
    EXPECT_FALSE(guild.guild_donated.has_value());

    // The texts are pinned letter by letter because they cannot be derived from the identifiers:
    // the spelling may differ, and the f_ prefix is present on some and absent on others, such as
    // iap.
    EXPECT_EQ(Feature::frist_purchase_gift, "f_first_purchase_gift");
    EXPECT_EQ(Feature::infunctionRewardResponse, "f_handle_reward_respone");
    EXPECT_EQ(Feature::TAB_CAMPAIGN, "TAB_CAMPAIGN");
    EXPECT_EQ(Feature::iap, "iap");
}

}  // namespace
}  // namespace Velkar
