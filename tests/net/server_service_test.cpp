/*
 * Drives the server-facing service through scripted HTTP answers and checks what the caller, the
 * message boxes and the request log get to see. A test queues answers with http.Answer, starts a
 * task on the service and lets Finish run it to its end. It then reads the task's result beside
 * http.sent and ui.boxes. Tests about stored identifiers destroy the fixture's service and create
 * another over their own storage. The link settings and the manager registry are static state
 * shared by the whole process, so the tests that change them put them back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "net/flags/flag_manager.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "records/battle/battle_enums.h"
#include "records/campaign/campaign_save.h"
#include "records/core/user.h"
#include "records/events/battle_pass_config.h"
#include "records/events/event_save.h"
#include "records/guild/guild_save.h"
#include "records/modes/modes_save.h"
#include "records/net/server_records.h"
#include "tests/net/net_fixture.h"
#include "tests/support/scratch.h"

namespace Velkar::Testing {
namespace {

class ServerServiceTest : public NetFixture {};

TEST_F(ServerServiceTest, ServerListAndSwitchYieldARecordUnlessTheBodyDoesNotRead) {
    // The field record says whether the optional result holds a value. The fields error and
    // resultStatus are compared only when it does, while boxes is the exact number of message
    // boxes for the row.
    struct Case {
        const char* what;
        int status;
        std::string body, transportError;
        bool record;
        std::string error;
        int resultStatus;
        size_t boxes;
    };
    // A successful answer leaves the record's status at 0, not 200, whereas the maintenance row
    // carries its 503 through. A refused connection hands its transport text on as the error.
    // These three rows open no box.
    const std::vector<Case> cases{
        {"list", 200, R"({"listServer":[{"areaName":"Asia","listServer":[{"serverId":3}]}]})", "",
         true, "", 0, 0},
        {"maintenance", 503, "", "", true, "SYSTEM_MANTAIN_TITLE_POPUP", 503, 0},
        {"refused", 0, "", "Connection refused", true, "Connection refused", 0, 0},
        // One network box, and nothing for the caller to act on.
        {"null body", 200, "null", "", false, "", 0, 1},
        {"not JSON", 200, "<html>", "", false, "", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The boxes pile up over the whole test, so they are emptied here to make each row's count
        // its own.
        ui.boxes.clear();
        http.Answer(c.status, c.body, c.transportError);
        auto task = service->GetListServer(RequestGetLinkLogin{"acc", "dev", "mkt"});
        Finish(task);
        const std::optional<ChooseServerData>& result = task.Result();
        // This has to be an ASSERT: the lines below dereference the result, which is undefined for
        // an empty optional.
        ASSERT_EQ(result.has_value(), c.record);
        if (c.record) {
            EXPECT_EQ(result->error, c.error);
            EXPECT_EQ(result->status, c.resultStatus);
        }
        ASSERT_EQ(ui.boxes.size(), c.boxes);
        if (c.boxes > 0)
            EXPECT_EQ(ui.boxes[0], "T:STRING_ALERT / T:STRING_NETWORK_ERROR / T:STRING_RETRY");
        // Holds for the failing rows too. A touch block left behind would keep the player from
        // pressing the box that was just shown.
        EXPECT_FALSE(service->IsBlockTouch());
    }
    // The request log is not cleared between rows, so index 0 is the request of the "list" row.
    EXPECT_EQ(http.sent[0].method, "GET");
    EXPECT_EQ(http.sent[0].body, "") << "the list is asked by token alone";
    EXPECT_EQ(http.sent[0].url, "https://api.example/api/v2.20.0/marketplace/game/server");

    // The answer to a switch is an object with the new account id, and the record's error stays
    // empty.
    http.Answer(200, R"({"accountId":"new-account"})");
    ServerUnit unit;
    unit.serverId = 4;
    auto switched = service->ChangeServer(unit);
    Finish(switched);
    ASSERT_TRUE(switched.Result());
    EXPECT_EQ(switched.Result()->error, "");
    EXPECT_EQ(switched.Result()->accountId, "new-account");
    EXPECT_EQ(http.sent.back().method, "POST");
    // Only this fragment is matched, so the body may hold other fields before or after it.
    EXPECT_NE(http.sent.back().body.find("\"serverId\":4"), std::string::npos);
}

TEST_F(ServerServiceTest, StoredIdentifiersAndTheQuitClearTheSession) {
    // Emptied first, because files left by an interrupted run would break the first-run
    // expectations below.
    const auto folder = Testing::ScratchPath("net-prefs");
    std::filesystem::remove_all(folder);
    Platform::Files files(folder, folder);
    Platform::Preferences preferences(files);
    // The old service is destroyed before its replacement is created. The same pair of calls
    // further down plays a restart of the game.
    service->Destroy();
    service = ServerManager::Create({.keyring = &keyring, .preferences = &preferences, .ui = &ui});
    // With nothing stored the getters answer defaults: the guest type, an empty account id and -1
    // for the server. A caller must therefore read -1 as "no server chosen" and not as an id.
    EXPECT_EQ(service->GetCurrentLoginType(), AccountType::GUEST) << "first run";
    EXPECT_EQ(service->GetAccountID(), "");
    EXPECT_EQ(service->GetLoginServerId(), -1);
    service->SetLoginType(AccountType::DRUMVALE);
    service->SetAccountID("acc-1");
    service->SetMarketPlayID("mkt-1");
    service->SetAuthorizationToken("live");
    service->OnApplicationQuit();
    // The entry must exist and be empty. An optional without a value never equals a text, so a
    // quit that erased the key would fail here as well.
    EXPECT_EQ(keyring.Load(ServerManager::kLastSessionKey), "");

    service->Destroy();
    service = ServerManager::Create({.keyring = &keyring, .preferences = &preferences, .ui = &ui});
    // The second service shares only the keyring and the preferences with the first, so these
    // values must come from storage. The quit ended the session but kept the log-in type and the
    // ids.
    EXPECT_EQ(service->GetCurrentLoginType(), AccountType::DRUMVALE);
    EXPECT_EQ(service->GetAccountID(), "acc-1");
    EXPECT_EQ(service->GetMarketID(), "mkt-1");
    std::filesystem::remove_all(folder);
}

// A keyring that outlives the run, as the desktop's secret service does.
class LastingKeyring final : public Platform::Keyring {
public:
    void Store(std::string_view key, std::string_view secret) override { inner.Store(key, secret); }
    std::optional<std::string> Load(std::string_view key) override { return inner.Load(key); }
    void Erase(std::string_view key) override { inner.Erase(key); }
    // The other methods pass straight to the memory keyring. This answer is what makes the service
    // treat the keyring as a lasting place for the ids.
    bool Persistent() const override { return true; }
    Platform::MemoryKeyring inner;
};

// With a lasting keyring the ids that sign the device in never stay in the preference file: an
// earlier version's plain copy moves at the first reading, and new ids go to the keyring alone.
TEST_F(ServerServiceTest, TheAccountIdsLiveInProtectedStorageAndAPlainCopyMovesThere) {
    const auto folder = Testing::ScratchPath("net-prefs-keyring");
    std::filesystem::remove_all(folder);
    Platform::Files files(folder, folder);
    // Reads the file from disk at each call, so it shows what was really written and not what a
    // Preferences object holds in memory. A file that cannot be read counts as empty text.
    auto fileText = [&] {
        return Platform::Files::ReadWhole(folder / "preferences.json").value_or("");
    };
    LastingKeyring lasting;
    {
        // This object is gone before the next one opens the same folder, so the ids pass between
        // the two by way of the file.
        Platform::Preferences earlier(files);
        earlier.SetString(ServerManager::kAccountIdKey, "acc-plain-1");
        earlier.SetString(ServerManager::kMarketplaceIdKey, "mkt-plain-1");
    }
    // Proves that the plain copy is in the file and that fileText looks in the right place.
    // Without it the later checks for absence would also pass on a missing file.
    ASSERT_NE(fileText().find("acc-plain-1"), std::string::npos);
    Platform::Preferences preferences(files);
    service->Destroy();
    service = ServerManager::Create({.keyring = &lasting, .preferences = &preferences, .ui = &ui});
    // The getters come before the look into the keyring and the file, because it is the reading
    // that moves the ids.
    EXPECT_EQ(service->GetAccountID(), "acc-plain-1");
    EXPECT_EQ(service->GetMarketID(), "mkt-plain-1");
    EXPECT_EQ(lasting.Load(ServerManager::kAccountIdKey), "acc-plain-1");
    // Both ids end in "plain-1", so one search covers the account id and the market id. The same
    // trick serves "new-2" below.
    EXPECT_EQ(fileText().find("plain-1"), std::string::npos) << fileText();

    service->SetAccountID("acc-new-2");
    service->SetMarketPlayID("mkt-new-2");
    EXPECT_EQ(fileText().find("new-2"), std::string::npos) << fileText();
    EXPECT_EQ(service->GetAccountID(), "acc-new-2");
    // Error 2000 forgets the id: the empty text is kept, not the plain copy of before.
    service->SetAccountID("");
    EXPECT_EQ(service->GetAccountID(), "");
    std::filesystem::remove_all(folder);
}

TEST_F(ServerServiceTest, RestartHidesTheSyncOverlayFirst) {
    auto task = service->RestartGame();
    Finish(task);
    const std::vector<std::string> events{"hide SyncData", "teardown", "start scene"};
    // Comparing the whole list fixes the order and also rules out further events.
    EXPECT_EQ(ui.events, events);
    EXPECT_FALSE(service->IsBlockTouch());
}

TEST_F(ServerServiceTest, SkippingTheTutorialNeedsAStageBeyond5099) {
    // The two values sit on either side of the limit: 5099 must answer false and 5100 true.
    for (int stage : {5099, 5100}) {
        // Cleared before each pass, so that the answer can come only from the list queued for it.
        service->isCanSkipTutorial = false;
        // Doubled braces are fmt's escape for single ones, and the lone pair takes the stage: 5100
        // gives "stage":5100. The first server has no userLoginInfo at all, so the search must
        // pass over such an entry and still find the stage on the second.
        http.Answer(200, fmt::format(R"({{"listServer":[{{"listServer":[{{"serverId":1}},
            {{"serverId":2,"userLoginInfo":{{"stage":{}}}}}]}}]}})",
                                     stage));
        auto task = service->CheckSkipTutorial();
        Finish(task);
        EXPECT_EQ(task.Result(), stage > 5099) << stage;
    }
}

TEST_F(ServerServiceTest, BattlePassQueriesReadTheLevelRowsByPosition) {
    ASSERT_TRUE(service->rootBattlePass) << "an empty configuration from the start";
    EXPECT_FALSE(service->GetNextBattleBassLevel()) << "no save, no pass";
    EXPECT_EQ(service->GetScoreLevel(), 1);
    // Builds rows with levels 1, 2 and 3 at 100, 250 and 450 points. The level is the list's size
    // before the push plus one, so row i holds level i + 1.
    for (const int points : {100, 250, 450}) {
        auto row = Engine::MakeRef<BattlePassServerConfig>();
        row->level = static_cast<int>(service->rootBattlePass->BattlePassServerConfig.size()) + 1;
        row->point = points;
        service->rootBattlePass->BattlePassServerConfig.push_back(row);
    }
    // A reference to the service's own list. The comparison below is between references to rows,
    // so the query must return the configured row itself and not an equal copy.
    const auto& rows = service->rootBattlePass->BattlePassServerConfig;
    service->SaveData = Engine::MakeRef<User>();
    EXPECT_FALSE(service->GetNextBattleBassLevel()) << "a save without a pass";
    service->SaveData->battlePass = Engine::MakeRef<BattlePassReponse>();
    // Also a reference into the save, so the service sees each change of level and points at once.
    BattlePassReponse& pass = *service->SaveData->battlePass;
    struct Case {
        int level, point, minScoreOf0, scoreLevel;
        size_t nextRow;
    };
    // The score level is one more than the number of rows reached, and a row counts once its
    // points are equalled: 449 passes 100 and 250 and gives 3, 450 gives 4. GetMinScore(0) gives
    // the points of the first row not yet reached, or 0 when none is left. The next row is taken
    // by using the pass level as an index, held at the last row: level 1 gives rows[1], while
    // levels 3 and 5 both give rows[2].
    for (const Case& c : {Case{0, 0, 100, 1, 0}, Case{1, 250, 450, 3, 1}, Case{2, 449, 450, 3, 2},
                          Case{3, 450, 0, 4, 2}, Case{5, 9999, 0, 4, 2}}) {
        pass.level = c.level;
        pass.point = c.point;
        EXPECT_EQ(service->GetMinScore(0), c.minScoreOf0) << c.point;
        EXPECT_EQ(service->GetScoreLevel(), c.scoreLevel) << c.point;
        EXPECT_EQ(service->GetNextBattleBassLevel(), rows[c.nextRow]) << c.level;
    }
}

TEST_F(ServerServiceTest, TowerQueriesNameTheTowerInLowerCase) {
    service->SaveData = Engine::MakeRef<User>();
    service->SaveData->tower = Engine::MakeRef<TowerData>();
    auto beast = Engine::MakeRef<TowerInfo>();
    beast->type = "beast";
    beast->floors = 12;
    // The empty slot in the middle must come back in its place, since the formation is compared
    // entry by entry.
    beast->lstHeroId = {"CH01", "", "EH03"};
    service->SaveData->tower->towerInfos.Set("beast", beast);
    // The enum value Beast has to find the lower-case key "beast". The answer joins the tower's
    // name and its floors: "beast" and 12 make "beast-12".
    EXPECT_EQ(service->GetTowerFloorByTowerId(TowerType::Beast), "beast-12");
    EXPECT_EQ(service->GetFormationTowerByTowerId(TowerType::Beast), beast->lstHeroId);
    EXPECT_ANY_THROW(service->GetTowerFloorByTowerId(TowerType::Human)) << "no record, no answer";
}

// The sample arena document is the arena section of its file, read again at each call, with the
// slots taken from the listed cards; a missing file is an error. The shipped sample reads too.
TEST_F(ServerServiceTest, TheSampleArenaIsTheArenaSectionOfItsFile) {
    const Testing::ScratchFolder folder("net-pvp-local");
    const auto file = folder / "pvp_login.json";
    // Opening the stream truncates the file, and the temporary is closed at the end of the
    // statement, so the whole text is on disk before the next read.
    const auto write = [&file](std::string_view text) { std::ofstream(file) << text; };
    // The second section has a freeTicket of 9. Reading 4 below shows that the value was taken
    // from the pvp section.
    write(R"({"pvp":{"defenceFormation":["h1","","h3"],"freeTicket":4,"arenaElo":1210,)"
          R"("equipmentCardIds":["w","a","h","t"]},"other":{"freeTicket":9}})");
    service->filesPvpLogin = file;
    const auto arena = service->GetPvPDataLocal();
    ASSERT_TRUE(arena);
    EXPECT_EQ(arena->defenceFormation, (std::vector<std::string>{"h1", "", "h3"}));
    EXPECT_EQ(arena->freeTicket, 4);
    EXPECT_EQ(arena->arenaElo, 1210);
    // The card ids are handed out by position: the first becomes the weapon and the fourth the
    // trinket.
    EXPECT_EQ(arena->weaponInventoryId, "w");
    EXPECT_EQ(arena->trinketInventoryId, "t");
    write(R"({"pvp":{"freeTicket":1}})");
    EXPECT_EQ(service->GetPvPDataLocal()->freeTicket, 1) << "read afresh";
    std::filesystem::remove(file);
    // Two reads succeeded before this one, so the throw also shows that no earlier document is
    // kept as a substitute.
    EXPECT_ANY_THROW(service->GetPvPDataLocal());

    // The variable names the source folder. When it is unset, the test must be started from that
    // folder, or the shipped document will not be found.
    const char* source = std::getenv("DRUMVALE_SOURCE");
    service->filesPvpLogin =
        (source ? std::filesystem::path(source) : std::filesystem::current_path()) / "assets" /
        "config" / "pvp_login.json";
    const auto shipped = service->GetPvPDataLocal();
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped->defenceFormation.size(), 5u);
    EXPECT_GT(shipped->freeTicket, 0);
}

TEST_F(ServerServiceTest, FlagsOnlySwitchFeaturesOff) {
    auto flags = Engine::Make<FlagManager>();
    // This answer is meant for the load that the first question starts. IsActive does not wait for
    // it: it answers true at once and leaves the request on its way.
    http.Answer(500, "{}");
    EXPECT_TRUE(flags->IsActive("piggyBank")) << "nothing loaded: active, and a load starts";
    EXPECT_EQ(http.sent.size(), 1u);
    // The answer is taken in only while the loop runs.
    loop.RunFor(100);
    EXPECT_FALSE(flags->HasFlags()) << "a failed load stores nothing";
    http.Answer(200, R"({"featureFlagsData":{"piggyBank":false,"guildDonate":true}})");
    // Nothing was stored by the failed load, so InitData sends a second request, which makes the
    // count of two checked below.
    Finish(flags->InitData());
    EXPECT_FALSE(flags->IsActive("piggyBank"));
    EXPECT_TRUE(flags->IsActive("guildDonate"));
    // The answer does not name this feature. A missing entry counts as active, so only an explicit
    // false switches something off.
    EXPECT_TRUE(flags->IsActive("onlineReward"));
    EXPECT_EQ(http.sent.size(), 2u) << "stored flags send nothing";
    // The failed load stayed silent: flags are fetched behind the game's back and the player is
    // not asked to retry.
    EXPECT_TRUE(ui.boxes.empty());
    flags->Destroy();
}

// Flags marked changed are loaded again, once, while the stored ones still answer.
TEST_F(ServerServiceTest, ChangedFlagsAreLoadedAgainWhileTheStoredOnesAnswer) {
    auto flags = Engine::Make<FlagManager>();
    http.Answer(200, R"({"featureFlagsData":{"piggyBank":false}})");
    Finish(flags->InitData());
    // Counted here so that the checks below speak only of loads made after the mark.
    const std::size_t loads = http.sent.size();
    // The mark does not send anything by itself. The next question does, and the question after it
    // finds that load already under way.
    flags->InternalData().SetChange(std::string(FlagManager::MAIN));
    http.Answer(200, R"({"featureFlagsData":{"piggyBank":true}})");
    EXPECT_FALSE(flags->IsActive("piggyBank")) << "the stored flags answer at once";
    EXPECT_FALSE(flags->IsActive("piggyBank"));
    EXPECT_EQ(http.sent.size(), loads + 1) << "one load for both questions";
    // The new answer arrives here, so the change from false to true cannot fall between the two
    // questions above.
    loop.RunFor(100);
    EXPECT_TRUE(flags->IsActive("piggyBank")) << "the fresh flags";
    EXPECT_EQ(http.sent.size(), loads + 1) << "fresh flags send nothing";
    flags->Destroy();
}

TEST_F(ServerServiceTest, ThePiggyBankAsksTheLoggedInFlags) {
    auto& registry = SingleTonInGameHandleManager::Instance();
    // The registry is one for the whole process. Clearing it at both ends keeps registrations from
    // leaking into this test or out of it.
    registry.ClearRegistrations();
    registry.RegisterManager<FlagManager>("FlagManager");
    // FlagManager is registered but Init has not run yet, so the static query must cope without a
    // logged-in manager and answer true.
    EXPECT_TRUE(FlagManager::IsPiggyBankActive()) << "outside a log-in every feature is active";
    registry.Init();
    http.Answer(200, R"({"featureFlagsData":{"piggyBank":false}})");
    Finish(FlagManager::Instance().InitData());
    EXPECT_FALSE(FlagManager::IsPiggyBankActive()) << "the server switched it off";
    EXPECT_TRUE(FlagManager::IsFeatureActive("guildDonate"));
    // Drops the loaded false together with the manager's state. Without this, one player's
    // switched-off features would carry over to the next log-in.
    registry.ResetAll();
    EXPECT_TRUE(FlagManager::IsPiggyBankActive()) << "the next player starts from fresh flags";
    registry.ClearRegistrations();
}

// Needs neither the event loop nor HTTP, so it runs without the fixture. The steps build on each
// other: settings, switchTo and isUseforReview are static and keep their values from one check to
// the next.
TEST(LinkApiTest, SettingsAndTheReviewSwitch) {
    // The top-level hosts belong to PRO, while STG brings its own token and hosts but no
    // marketplace. Plain http and ws are accepted here because the addresses are loopback.
    const std::string settings = R"({
        "sandbox": true, "environment": "PRO", "accessToken": "pro-token",
        "hosts": {"api": "http://127.0.0.1:4000/", "socket": "ws://127.0.0.1:4000/ws",
                  "bundles": "http://127.0.0.1:4000/",
                  "marketplace": "http://127.0.0.1:4000/market"},
        "environments": {"STG": {"accessToken": "stg-token",
            "hosts": {"api": "https://stg.example", "socket": "wss://stg.example/ws",
                      "bundles": "https://cdn.example"}}}})";
    // LoadSettings returns an empty text on success and a non-empty one on refusal.
    ASSERT_EQ(LinkAPI::LoadSettings(settings), "");
    // The slash at the end of the configured host is dropped, so a path that starts with one can
    // be appended without doubling it.
    EXPECT_EQ(LinkAPI::GetHost(), "http://127.0.0.1:4000");
    // The bundle folders lie below the content host: live, beta or dev by the environment.
    EXPECT_EQ(LinkAPI::GetAsestBundle(), "http://127.0.0.1:4000/live/Android/data_v1/");
    EXPECT_EQ(LinkAPI::GetAsestBundleIOS(), "http://127.0.0.1:4000/live/iOS/data_v1/");
    EXPECT_EQ(LinkAPI::GetLinkMarketPlaceBox(), "http://127.0.0.1:4000/market/box");
    EXPECT_EQ(LinkAPI::GetToken(), "pro-token");
    EXPECT_TRUE(LinkAPI::IsSandbox());
    // Choosing an environment has no effect by itself; it counts only once the boolean below is
    // set.
    LinkAPI::switchTo = SwitchTo::STG;
    EXPECT_EQ(LinkAPI::GetHost(), "http://127.0.0.1:4000") << "switch off: production";
    LinkAPI::isUseforReview = true;
    EXPECT_EQ(LinkAPI::GetHost(), "https://stg.example");
    EXPECT_EQ(LinkAPI::GetSocketHost(), "wss://stg.example/ws");
    EXPECT_EQ(LinkAPI::GetToken(), "stg-token");
    EXPECT_EQ(LinkAPI::GetEnvText(), "STG");
    EXPECT_EQ(LinkAPI::GetAsestBundle(), "https://cdn.example/beta/Android/data_v1/");
    EXPECT_EQ(LinkAPI::GetAsestBundleIOS(), "https://cdn.example/beta/iOS/data_v1/");
    LinkAPI::switchTo = SwitchTo::DEV;  // no development hosts given: production's, dev folder
    EXPECT_EQ(LinkAPI::GetAsestBundle(), "http://127.0.0.1:4000/dev/Android/data_v1/");
    LinkAPI::switchTo = SwitchTo::PRO;
    EXPECT_EQ(LinkAPI::GetSocketHost(), "ws://127.0.0.1:4000/ws");
    // A value beyond the three named ones falls back to the production hosts and the live folder,
    // although its text says LOCAL.
    LinkAPI::switchTo = static_cast<SwitchTo>(3);
    EXPECT_EQ(LinkAPI::GetHost(), "http://127.0.0.1:4000");
    EXPECT_EQ(LinkAPI::GetEnvText(), "LOCAL");
    EXPECT_EQ(LinkAPI::GetAsestBundle(), "http://127.0.0.1:4000/live/Android/data_v1/");
    // Placeholders are filled by index, and a repeated one is filled each time: both {0} become x.
    EXPECT_EQ(LinkAPI::BuildUrlWithParamaters("a/{0}/{1}/{0}", {"x", "y"}), "a/x/y/x");

    // STG is selected so that the token check after the refusals can succeed only if the
    // environments loaded at the start are still in place.
    LinkAPI::switchTo = SwitchTo::STG;
    // The socket address is encrypted and the api address is not. One plain host outside loopback
    // is enough to refuse the whole text.
    const std::string plain = R"({"accessToken":"t","hosts":{"api":"http://example.com",
        "socket":"wss://example.com/ws"}})";
    EXPECT_NE(LinkAPI::LoadSettings(plain), "") << "plain http outside loopback";
    EXPECT_NE(LinkAPI::LoadSettings(R"({"hosts":{}})"), "");
    EXPECT_NE(LinkAPI::LoadSettings("not json"), "");
    EXPECT_EQ(LinkAPI::GetToken(), "stg-token") << "a refused file changes nothing";
    // The settings would otherwise outlive this test and change the addresses seen by later ones.
    LinkAPI::Reset();
}

}  // namespace
}  // namespace Velkar::Testing

namespace Velkar::Testing {
namespace {

// The status text alone decides: "OK" leaves the save untouched, and USER_NOT_IN_GUILD empties the
// guild id. The guild object itself must stay, because it is dereferenced again after the call.
TEST_F(ServerServiceTest, AGuildAnswerSayingThePlayerLeftClearsTheGuild) {
    service->SaveData = Engine::MakeRef<User>();
    service->SaveData->guild = Engine::MakeRef<GuildData>();
    service->SaveData->guild->guildId = "g1";
    Finish(service->HandleGuildResponseStatus("OK"));
    EXPECT_EQ(service->SaveData->guild->guildId, "g1");
    Finish(service->HandleGuildResponseStatus("USER_NOT_IN_GUILD"));
    EXPECT_EQ(service->SaveData->guild->guildId, "");
}

}  // namespace
}  // namespace Velkar::Testing
