/*
 * Checks how the start-up documents are fetched, cached and read, and which box the player sees
 * when one of them fails. The link list comes first, since it gives each family its version and
 * address. A family is then taken from the cache or downloaded, and a reader decides whether the
 * text is usable. Failures are retried inside the same task, so a test queues one answer for each
 * expected attempt and finishes the task once.
 */
#include <gtest/gtest.h>

#include <map>

#include "net/startup/startup_services.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "records/core/user.h"
#include "records/net/startup_records.h"
#include "tests/net/net_fixture.h"

namespace Velkar::Testing {
namespace {

// Keeps one entry for each name, so saving a newer version replaces the older one. The counter
// rises only through SaveFile; entries that a test puts straight into the map are not counted as
// writes.
class MemoryConfigCache final : public ConfigCache {
public:
    std::optional<ConfigCacheEntry> GetFilesave(std::string_view name) override {
        const auto found = entries.find(std::string(name));
        if (found == entries.end()) return std::nullopt;
        return found->second;
    }
    void SaveFile(std::string_view name, int version, std::string_view content) override {
        entries[std::string(name)] = {version, std::string(content)};
        ++writes;
    }
    std::map<std::string, ConfigCacheEntry> entries;
    int writes = 0;
};

// The versions 41 and 7 are what cached entries are compared with. A test picks the same number
// for a cache hit and another one for a miss.
constexpr std::string_view kLinkList =
    R"({"listConfig":[{"type":"ALL_CONFIG","version":41,"url":"https://cdn.example/all.json"},
                      {"type":"LOCALIZATION","version":7,"url":"https://cdn.example/loc.json"}]})";
constexpr std::string_view kConfig = R"({"AccountConfig":[{"level":2,"expNeed":50}]})";

class StartupDownloadsTest : public NetFixture {
protected:
    // Hands the service the cache and the readers, then loads the link list. Each test therefore
    // starts with one request already sent, which the counts of http.sent below include.
    StartupDownloadsTest() {
        ConfigReaders readers;
        // The text is recorded even when it is refused, so localization holds the last one tried.
        // Anything that does not start with a brace counts as unreadable.
        readers.localization = [this](std::string_view text) {
            localization = std::string(text);
            return text.starts_with("{");
        };
        // Counts how often a configuration that was read is passed on for preparation.
        readers.prepareConfig = [this](ConfigAll&) { ++prepared; };
        service->SetStartupServices(&cache, nullptr, readers);
        http.Answer(200, std::string(kLinkList));
        Finish(service->DownloadCoreConfig());
    }

    MemoryConfigCache cache;
    std::string localization;
    int prepared = 0;
};

TEST_F(StartupDownloadsTest, TheCacheServesOnceThenTheDocumentIsDownloadedAgain) {
    // The key is the family's name with the game's version appended, so a copy saved by another
    // version of the game is not found.
    cache.entries["ALL_CONFIG2.20.0"] = {41, std::string(kConfig)};
    Finish(service->DownloadConfig());
    EXPECT_EQ(http.sent.size(), 1u) << "version 41 is cached: no download";
    ASSERT_TRUE(service->DataConfigs);
    EXPECT_EQ(service->DataConfigs->AccountConfig.at(0)->expNeed, 50);
    // Set once the cached copy has served. The next pass goes to the server although the cached
    // version still equals the listed 41.
    EXPECT_TRUE(service->isDownAllConfigFromLocal);
    EXPECT_EQ(prepared, 1);

    // The same pass after a restart downloads and rewrites the cache.
    http.Answer(200, R"({"AccountConfig":[{"level":2,"expNeed":60}]})");
    Finish(service->DownloadConfig());
    EXPECT_EQ(http.sent.back().url, "https://cdn.example/all.json");
    EXPECT_EQ(service->DataConfigs->AccountConfig.at(0)->expNeed, 60);
    EXPECT_EQ(cache.entries["ALL_CONFIG2.20.0"].version, 41);
    // The version alone would not show that the entry was rewritten, as it was 41 before as well.
    // The counter does.
    EXPECT_EQ(cache.writes, 1);

    // The localisation family tells the developer log which cached version it took.
    cache.entries["LOCALIZATION2.20.0"] = {7, R"({"key":"cached"})"};
    const size_t sent = http.sent.size();
    Finish(service->DownloadLocalizationConfig());
    // The cached version 7 matches the list, so the reader got the stored text and no request was
    // made.
    EXPECT_EQ(http.sent.size(), sent);
    EXPECT_EQ(localization, R"({"key":"cached"})");
    EXPECT_TRUE(log.Contains("load dữ liệu từ local localization version 7"));
}

TEST_F(StartupDownloadsTest, FailuresAskThePlayerAndABrokenDocumentIsNeverCached) {
    // Version 6 is older than the listed 7, so the copy is passed over. The four answers below are
    // then used up in turn by one task: three failures and the document that reads.
    cache.entries["LOCALIZATION2.20.0"] = {6, "{\"old\":1}"};
    http.Answer(503, "");
    http.Answer(200, "not a table");
    http.Answer(500, "");
    http.Answer(200, R"({"STRING_OK":"OK"})");
    auto task = service->DownloadLocalizationConfig();
    Finish(task);
    // The 503 goes to the maintenance notice and opens no box, which is why three failures leave
    // only two boxes.
    EXPECT_EQ(ui.maintenance, 1);
    // The broken document says the game's data could not be read, the server error that the
    // line was lost.
    EXPECT_EQ(ui.boxes, (std::vector<std::string>{
                            "T:STRING_ALERT / T:STRING_CONFIGNULL_ERROR / T:STRING_RETRY",
                            "T:STRING_ALERT / T:STRING_NETWORK_ERROR / T:STRING_RETRY"}));
    EXPECT_EQ(localization, R"({"STRING_OK":"OK"})");
    // The entry moved from 6 to 7 with the last answer. Saving before reading would have stored
    // the broken text under version 7, and the next start would have taken it for current.
    EXPECT_EQ(cache.entries["LOCALIZATION2.20.0"].version, 7);
    EXPECT_EQ(cache.writes, 1) << "only the document that read was cached";
    EXPECT_FALSE(service->IsBlockTouch()) << "the boxes stay reachable";
}

// A cached copy that no longer reads says so too, and the fresh download replaces it.
TEST_F(StartupDownloadsTest, ASpoiltCachedCopySaysTheDataCouldNotBeRead) {
    // The version matches, so this copy is tried first. The refusal comes from the reader, since
    // the text does not start with a brace.
    cache.entries["LOCALIZATION2.20.0"] = {7, "spoilt"};
    http.Answer(200, R"({"STRING_OK":"OK"})");
    Finish(service->DownloadLocalizationConfig());
    EXPECT_EQ(ui.boxes, std::vector<std::string>{
                            "T:STRING_ALERT / T:STRING_CONFIGNULL_ERROR / T:STRING_RETRY"});
    EXPECT_EQ(localization, R"({"STRING_OK":"OK"})");
    EXPECT_EQ(cache.entries["LOCALIZATION2.20.0"].content, R"({"STRING_OK":"OK"})");
}

// A manifest that reads when it holds a version.
class ManifestOnly final : public AssetBundleService {
public:
    // Skips the eight characters of the prefix, so "version 2.21.0" gives 2.21.0. A refused text
    // leaves the version held before unchanged.
    bool UpdateDownloadManifest(std::string_view text) override {
        if (!text.starts_with("version ")) return false;
        version = std::string(text.substr(8));
        return true;
    }
    std::string GetVersion() const override { return version; }
    std::string GetNumberBuild() const override { return "7"; }
    // Ends at once without reporting progress, so the pass under test depends on the manifest
    // alone.
    Engine::Task<> Download(std::string, Progress) override { co_return; }
    std::string version;
};

// An unreachable manifest is a lost line; one that came spoilt is data that could not be read.
TEST_F(StartupDownloadsTest, TheManifestsBoxSaysWhetherTheLineOrTheDataFailed) {
    ManifestOnly bundles;
    // Replaces the services set by the fixture. The readers may stay empty because no
    // configuration is read here.
    service->SetStartupServices(&cache, &bundles, {});
    http.Answer(0, "", "Could not connect to server");
    http.Answer(200, "garbage");
    http.Answer(200, "version 2.21.0");
    Finish(service->DownloadInitAssetBundle());
    // These boxes offer OK where the configuration ones offer RETRY, yet the manifest is asked for
    // again after each of them.
    EXPECT_EQ(ui.boxes, (std::vector<std::string>{
                            "T:STRING_ALERT / T:STRING_POPUP_DISCONNECT / T:STRING_OK",
                            "T:STRING_ALERT / T:STRING_CONFIGNULL_ERROR / T:STRING_OK"}));
    EXPECT_EQ(service->NewVersion, "2.21.0");
}

// A server whose certificate was refused is not a lost line, and the box says so.
TEST_F(StartupDownloadsTest, AServerThatCannotProveItsIdentityIsNoLostLine) {
    // Built by hand to set the untrusted mark. The answer after it is an ordinary connection
    // failure, so the two boxes show the difference side by side.
    Platform::HttpResponse untrusted;
    untrusted.error = "SSL certificate problem: self-signed certificate";
    untrusted.untrusted = true;
    http.answers.push_back(untrusted);
    http.Answer(0, "", "Failed to connect to cdn.example port 443");
    http.Answer(200, R"({"STRING_OK":"OK"})");
    Finish(service->DownloadLocalizationConfig());
    EXPECT_EQ(ui.boxes, (std::vector<std::string>{
                            "T:STRING_ALERT / T:STRING_SERVER_IDENTITY_ERROR / T:STRING_RETRY",
                            "T:STRING_ALERT / T:STRING_NETWORK_ERROR / T:STRING_RETRY"}));
    EXPECT_TRUE(log.Contains("self-signed certificate")) << "the detail stays in the log";
}

TEST_F(StartupDownloadsTest, TheLinkListRetriesUntilItReads) {
    // This is valid JSON and a successful answer, but it holds no list. It counts as unreadable
    // data and not as a lost line.
    http.Answer(200, "null");
    http.Answer(200, std::string(kLinkList));
    Finish(service->DownloadCoreConfig());
    EXPECT_EQ(ui.boxes, std::vector<std::string>{
                            "T:STRING_ALERT / T:STRING_CONFIGNULL_ERROR / T:STRING_RETRY"});
    EXPECT_EQ(http.sent.back().url,
              "https://api.example/api/marketplace/core-config/download-config-s3/version/2.20.0");
    // A family the list does not name fails the pass: the start screen handles it.
    auto skill = service->DownloadSkillConfig();
    // The list names only ALL_CONFIG and LOCALIZATION, so there is no address for the skills. The
    // failure is kept in the task, where the caller has to look for it.
    Finish(skill);
    EXPECT_TRUE(skill.Failed());
}

TEST_F(StartupDownloadsTest, TheErrorFilesReadOnceAndBadOnesAreLogged) {
    // The file gives the code as text, "12", while the lookup below uses the number 12.
    service->DownLoadErrorCodeConfig(
        R"({"ErrorCodeFile":[{"errorCode":"12","msgError":"K12","paramaters":["a"]}]})");
    int code = 12;
    std::vector<std::string> arguments;
    EXPECT_EQ(service->GetCodeError(code, arguments), "K12");
    service->LoadLogoutErrorDefine(R"({"values":[{"value":5}],"defaultNeedLogout":false})");
    // 5 is in the list and needs a log-out. 6 is not, so it gets the file's default, which is
    // false.
    EXPECT_TRUE(service->IsErrorNeedLogout(5));
    EXPECT_FALSE(service->IsErrorNeedLogout(6));
    service->DownLoadErrorCodeConfig("{broken");
    // The code 12 gave K12 before. A file that does not read leaves no entries behind, so the
    // lookup now answers with empty text and the reason goes to the log.
    EXPECT_EQ(service->GetCodeError(code, arguments), "");
    EXPECT_TRUE(log.Contains("error-code file", Engine::LogLevel::Error));
}

}  // namespace
}  // namespace Velkar::Testing

namespace Velkar::Testing {
namespace {

TEST_F(StartupDownloadsTest, TheLinkEndpointRetriesUntilItGivesTheAddresses) {
    // The failed first answer costs one box, and the second attempt then fills all three addresses
    // from a single document.
    http.Answer(500, "");
    http.Answer(200, R"({"allConfigUrl":"https://a","localizationUrl":"https://l",
        "allSkillConfigUrl":"https://s"})");
    Finish(service->DownloadLinkConfig());
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(service->currentLinkAllConfig, "https://a");
    EXPECT_EQ(service->currentLinkLocalizeConfig, "https://l");
    EXPECT_EQ(service->currentLinkSkillConfig, "https://s");
    EXPECT_EQ(http.sent.back().url,
              "https://api.example/api/v2.20.0/marketplace/core-config/download-all-config");
}

}  // namespace
}  // namespace Velkar::Testing
