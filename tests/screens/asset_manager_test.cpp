// Bundles: the manifest merge, the download by batches with progress, names that must not
// become paths, writes that must not count until complete, sprites by resource id, and the
// shipped frame pictures decoded only when asked for.
#include <gtest/gtest.h>

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "engine/layout/layout.h"
#include "engine/log/log.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/task/task.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/ui_image.h"
#include "engine/ui/tags/ui_tags.h"
#include "platform/storage/files.h"
#include "screens/assets/asset_manager.h"
#include "screens/assets/resource_manager.h"
#include "screens/icons/auto_apply_icon.h"
#include "screens/icons/frame_border_manager.h"
#include "screens/icons/icon_manager.h"

namespace Velkar::Testing {
namespace {

namespace fs = std::filesystem;

// Answers fetches when the test says so, and records what was asked.
struct FakeServer {
    // Bodies by full URL; a URL that is missing here answers nullopt, which the manager sees as a
    // failed fetch.
    std::map<std::string, std::string> files;
    // Every request in order, repeats included, so its size also counts retries.
    std::vector<std::string> asked;
    // Fetches held back for Release, in the order asked. Entries stay after their release, so
    // indexes keep their meaning and the size counts all fetches held so far.
    std::vector<
        std::pair<std::string, std::shared_ptr<Engine::TaskSource<std::optional<std::string>>>>>
        open;
    // While false, a fetch is answered before Fetch's function returns; while true, it waits in
    // open.
    bool hold = false;

    // The returned function keeps a pointer to this server, so the server must stay in place and
    // outlive the manager that uses it.
    AssetManager::Fetch Fetch() {
        return [this](std::string url) -> Engine::Task<std::optional<std::string>> {
            asked.push_back(url);
            // Shared, because a held source must outlive this call until Release answers it.
            auto source = std::make_shared<Engine::TaskSource<std::optional<std::string>>>();
            const auto found = files.find(url);
            std::optional<std::string> answer =
                found == files.end() ? std::nullopt : std::optional(found->second);
            if (hold) {
                open.emplace_back(url, source);
            } else {
                source->SetResult(answer);
            }
            return source->GetTask();
        };
    }
    // Looks the URL up again, so a held fetch gets what files contains at release and not what it
    // contained when asked.
    void Release(std::size_t index) {
        auto& [url, source] = open[index];
        const auto found = files.find(url);
        source->SetResult(found == files.end() ? std::nullopt : std::optional(found->second));
    }
};

// Builds manifest JSON around bundles, which is inserted as raw members. An empty version leaves
// CurrentVersion out, and the manager then uses 1.0.0; with "3.0.0" the text begins
// {"CurrentVersion":"3.0.0","BundleFiles":{.
std::string Manifest(const std::string& bundles, const std::string& version = "") {
    return "{" + (version.empty() ? "" : "\"CurrentVersion\":\"" + version + "\",") +
           "\"BundleFiles\":{" + bundles + "}}";
}

// Gives each test its own folder tree and a manager that fetches from the fake server. Only the
// data folder is created; the shipped folder is named but does not exist.
class AssetManagerTest : public ::testing::Test {
public:
    AssetManagerTest() {
        root = fs::temp_directory_path() /
               ("drumvale_assets_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run with the same seed reuses this path, so leftovers of a run that was cut short must
        // go first.
        fs::remove_all(root);
        fs::create_directories(root / "data");
        assets = std::make_unique<AssetManager>(root / "data", root / "shipped", server.Fetch());
    }
    ~AssetManagerTest() override { fs::remove_all(root); }

    // Runs the loop until the task ends or the bound is reached. Done does not mean successful, so
    // callers check Failed themselves. The ASSERT returns from this helper only; the calling test
    // carries on.
    template <class T>
    void Finish(const Engine::Task<T>& task) {
        loop.RunUntil([&] { return task.IsDone(); }, 60000);
        ASSERT_TRUE(task.IsDone());
    }
    // A stored bundle lies at assetBundle/<name>/<hash>, so rest is the name and the hash joined
    // by a slash.
    fs::path Saved(const std::string& rest) { return root / "data" / "assetBundle" / rest; }

    Engine::Loop loop;
    fs::path root;
    // Declared before assets, so it is destroyed after the manager whose fetch function points to
    // it.
    FakeServer server;
    std::unique_ptr<AssetManager> assets;
};

TEST_F(AssetManagerTest, ASecondManifestReplacesChangedHashesAndAddsNewEntries) {
    assets->UpdateDownloadManifest(
        R"({"CurrentVersion":"2.1.0","CurrentBuildId":"7","BundleFiles":{
            "heroes":{"Hash":"aaa","Length":300,"IncludeType":1},
            "items":{"Hash":"bbb","Length":200}},
            "AssetResources":{"LH01":{"Path":"","BundleName":"heroes"}}})");
    assets->UpdateDownloadManifest(
        R"({"BundleFiles":{"heroes":{"Hash":"ccc","Length":999,"IncludeType":1},
            "items":{"Hash":"bbb","Length":5,"IncludeType":1},
            "mail":{"Hash":"ddd","Length":50}},
            "AssetResources":{"LH01":{"Path":"p","BundleName":"mail"}}})");
    auto& bundles = assets->Manifest().BundleFiles;
    // Known names keep their position and new ones go to the end, which the indexes below rely on:
    // heroes, items, mail.
    ASSERT_EQ(bundles.size(), 3u);
    // The 2.1.0 of the first manifest is not carried over when the second names no version.
    EXPECT_EQ(assets->GetVersion(), "1.0.0") << "a missing version takes the default";
    EXPECT_EQ(bundles[0].second.Hash, "ccc");
    EXPECT_EQ(bundles[0].second.Length, 300) << "the length stays the old one";
    EXPECT_EQ(bundles[0].second.IncludeType, TypeInclude::Download);
    EXPECT_EQ(bundles[1].second.Length, 200) << "an equal hash changes nothing";
    EXPECT_EQ(bundles[1].second.IncludeType, TypeInclude::Download);
    EXPECT_EQ(bundles[2].first, "mail");
    // Resources follow another rule than lengths: the later entry wins, so LH01 moves from heroes
    // to mail.
    EXPECT_EQ(assets->Manifest().FindResource("LH01")->BundleName, "mail");
    // Broken JSON must reach the caller as an exception.
    EXPECT_THROW(assets->UpdateDownloadManifest("{not json"), std::exception);
}

TEST_F(AssetManagerTest, DownloadsInBatchesOfFiveWithProgressAndSkipsWhatIsPresent) {
    std::string bundles;
    // Lengths run from 100 for b0 to 800 for b7 and each body has its own letter, so totals and
    // contents show which bundles were handled. Hashes such as hb1 are no digests of the bodies,
    // yet these downloads must succeed.
    for (int i = 0; i < 8; ++i) {
        const std::string name = "b" + std::to_string(i);
        if (i) bundles += ",";
        bundles += "\"" + name + "\":{\"Hash\":\"h" + name +
                   "\",\"Length\":" + std::to_string(100 * (i + 1)) + "}";
        server.files["https://cdn/v3.0.0/" + name] = std::string(100 * (i + 1), char('a' + i));
    }
    assets->UpdateDownloadManifest(Manifest(bundles, "3.0.0"));
    // b0 is on the device already; b1 holds an older build, which goes.
    fs::create_directories(Saved("b0"));
    // Exactly the 100 bytes the manifest gives for b0; with another size the file would not count
    // as present.
    std::ofstream(Saved("b0/hb0")) << std::string(100, 'a');
    fs::create_directories(Saved("b1"));
    std::ofstream(Saved("b1/stale")) << "old";

    std::vector<std::pair<std::int64_t, std::int64_t>> reports;
    // From here on the test decides when each fetch ends, which makes the batch boundary visible.
    server.hold = true;
    const auto download =
        assets->Download("https://cdn/v{version}",
                         [&](std::int64_t l, std::int64_t t) { reports.emplace_back(l, t); });
    // Seven bundles are missing, b1 to b7, and one step must ask for five of them and no more.
    loop.Step();
    ASSERT_EQ(server.open.size(), 5u) << "the first batch";
    for (std::size_t i = 0; i < 4; ++i) server.Release(i);
    loop.Step();
    EXPECT_EQ(server.open.size(), 5u) << "the second batch waits for all of the first";
    server.Release(4);
    loop.Step();
    loop.Step();
    // 5 from the first batch and 2 from the second, b6 and b7, since released entries stay in
    // open.
    ASSERT_EQ(server.open.size(), 7u);
    server.Release(5);
    server.Release(6);
    Finish(download);
    ASSERT_FALSE(download.Failed());

    // 3500 bytes: the 100 of b0 are left out because it was already on the device.
    const std::int64_t total = 200 + 300 + 400 + 500 + 600 + 700 + 800;
    // One report of (0, 3500) at the start and one for each of the seven bundles fetched.
    ASSERT_EQ(reports.size(), 8u);
    EXPECT_EQ(reports.front(), std::make_pair(std::int64_t(0), total));
    EXPECT_EQ(reports.back(), std::make_pair(total, total));
    EXPECT_EQ(server.asked.front(), "https://cdn/v3.0.0/b1");
    EXPECT_FALSE(fs::exists(Saved("b1/stale")));
    EXPECT_EQ(Platform::Files::ReadWhole(Saved("b1/hb1")), std::string(200, 'b'));
    for (const auto& [name, content] : assets->Manifest().BundleFiles)
        EXPECT_TRUE(assets->CheckAvailableLocalAsset(name, content)) << name;

    // All present now: nothing is fetched and the report is (0, 0).
    server.asked.clear();
    reports.clear();
    // With hold off, a fetch made by mistake would be answered and show up in asked, instead of
    // leaving Finish to wait.
    server.hold = false;
    const auto again =
        assets->Download("https://cdn/v{version}",
                         [&](std::int64_t l, std::int64_t t) { reports.emplace_back(l, t); });
    Finish(again);
    EXPECT_TRUE(server.asked.empty());
    EXPECT_EQ(reports, (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 0}}));
}

TEST_F(AssetManagerTest, NamesThatWouldLeaveTheBundleFolderAreRefused) {
    // A folder beside assetBundle. Used as a bundle folder, it would lose save.json when files
    // other than the current hash are cleared away.
    fs::create_directories(root / "data" / "precious");
    std::ofstream(root / "data" / "precious" / "save.json") << "{}";
    server.files["https://cdn/v1.0.0/heroes/big"] = "big cards!";
    // Three entries leave the folder in different ways: a parent step in the name, an absolute
    // name, which replaces the whole left side when joined to a path, and parent steps in the
    // hash, which from assetBundle/items lead to data/precious/save.json. The fourth is valid
    // although its name contains a slash.
    assets->UpdateDownloadManifest(
        Manifest(R"("../precious":{"Hash":"x","Length":10},)"
                 R"("/etc":{"Hash":"passwd","Length":10},)"
                 R"("items":{"Hash":"../../precious/save.json","Length":10},)"
                 R"("heroes/big":{"Hash":"h1","Length":10})"));
    Engine::CaptureLog log;
    const auto download = assets->Download("https://cdn/v{version}", nullptr);
    Finish(download);
    // Refused entries are skipped and logged once each; they do not fail the download of the
    // others.
    ASSERT_FALSE(download.Failed());
    EXPECT_EQ(server.asked, (std::vector<std::string>{"https://cdn/v1.0.0/heroes/big"}));
    EXPECT_TRUE(fs::exists(root / "data" / "precious" / "save.json"));
    EXPECT_EQ(Platform::Files::ReadWhole(Saved("heroes/big/h1")), "big cards!");
    EXPECT_EQ(log.Count("is refused"), 3);

    // A parent step in the middle, a leading dot, an empty segment, a drive letter, a backslash
    // and an empty name are each refused, on every platform alike.
    for (const char* name : {"a/../b", "./a", "a//b", "C:x", "a\\b", ""})
        EXPECT_FALSE(IsSafeBundlePath(name)) << name;
    // A slash between plain names and a dot inside a name stay allowed.
    EXPECT_TRUE(IsSafeBundlePath("heroes/big.v2"));
}

TEST_F(AssetManagerTest, ACutOffWriteNeverCountsAsTheBundle) {
    assets->UpdateDownloadManifest(Manifest(R"("items":{"Hash":"h1","Length":10})"));
    // What a write cut off before its rename leaves behind.
    fs::create_directories(Saved("items"));
    std::ofstream(Saved("items/h1.tmp")) << "half";
    const auto& content = assets->Manifest().BundleFiles[0].second;
    EXPECT_FALSE(assets->CheckAvailableLocalAsset("items", content));
    // The availability check does more than look: it also removes the unfinished file.
    EXPECT_FALSE(fs::exists(Saved("items/h1.tmp")));
}

TEST_F(AssetManagerTest, AFetchThatKeepsFailingFailsTheDownloadAfterItsRetries) {
    assets->UpdateDownloadManifest(Manifest(R"("items":{"Hash":"h1","Length":10})"));
    // The fake server has no files, so every attempt is answered with nullopt.
    const auto download = assets->Download("https://cdn/", nullptr);
    Finish(download);
    EXPECT_TRUE(download.Failed());
    // The bound counts all tries, the first one included.
    EXPECT_EQ(server.asked.size(), std::size_t(AssetManager::kFetchAttempts));
    EXPECT_FALSE(fs::exists(Saved("items/h1")));
}

TEST_F(AssetManagerTest, ABundleIsKeptOnlyWithTheManifestsLengthAndHash) {
    // SHA-256 of "good bundle" (11 bytes) and of "fresh build" (11 bytes).
    const std::string good = "4f75bbc45691a32fd48cb5eea238cc48e39eee2a5cb8e9e41db6917e7851f328";
    const std::string fresh = "7ed9e67afc5ed83b2838a1abd2acf0379595a483195bc0625230b03838e7dfb0";
    // A proxy that spoils the first answers: other bytes of the right size, then a cut one.
    std::vector<std::string> answers = {"bad bundle!", "good bun", "good bundle"};
    // Counts calls and picks the next answer. Setting it back to 0 together with new answers
    // starts a new script on the same manager.
    std::size_t asked = 0;
    // Replaces the fixture's manager by one on the same folders. It captures answers and asked by
    // reference, so later assignments to them take effect at once.
    assets = std::make_unique<AssetManager>(root / "data", root / "shipped", [&](std::string) {
        // The index stops at the last answer, so a list of one repeats for ever. With three
        // answers, calls 1, 2 and 3 give indexes 0, 1 and 2, and asked ends as the number of
        // calls.
        const std::string answer = answers[std::min(asked++, answers.size() - 1)];
        return Engine::FromResult(std::optional<std::string>(answer));
    });
    assets->UpdateDownloadManifest(Manifest(R"("items":{"Hash":")" + good + R"(","Length":11})"));
    Engine::CaptureLog log;
    const auto download = assets->Download("https://cdn/", nullptr);
    Finish(download);
    ASSERT_FALSE(download.Failed());
    // "bad bundle!" has the right 11 bytes and fails on its hash; "good bun" has 8 and is too
    // short; the third answer is kept.
    EXPECT_EQ(asked, 3u) << "two spoilt answers were fetched again";
    EXPECT_EQ(log.Count("dropped"), 2);
    EXPECT_EQ(Platform::Files::ReadWhole(Saved("items/" + good)), "good bundle");

    // A stored file of the wrong size is no bundle: it goes, and the bundle is fetched again.
    std::ofstream(Saved("items/" + good), std::ios::trunc) << "good";
    // A reference into the manifest's list, to be used before the next UpdateDownloadManifest,
    // which may add an entry and move the others.
    const auto& content = assets->Manifest().BundleFiles[0].second;
    EXPECT_FALSE(assets->CheckAvailableLocalAsset("items", content));
    EXPECT_FALSE(fs::exists(Saved("items/" + good)));
    // Puts the correct file back, so the next download has only maps to fetch and the scripted
    // answers are not spent on items.
    std::ofstream(Saved("items/" + good)) << "good bundle";

    // A new build announced later in the run keeps the stored length (300 here is the old
    // one's), yet the download is checked against the length that came with the new hash.
    assets->UpdateDownloadManifest(Manifest(R"("maps":{"Hash":"old","Length":300})"));
    assets->UpdateDownloadManifest(Manifest(R"("maps":{"Hash":")" + fresh + R"(","Length":11})"));
    // "fresh build" has 11 bytes, so a check against this stored 300 would reject every answer.
    EXPECT_EQ(assets->Manifest().BundleFiles.back().second.Length, 300);
    answers = {"fresh build"};
    asked = 0;
    const auto again = assets->Download("https://cdn/", nullptr);
    Finish(again);
    ASSERT_FALSE(again.Failed());
    EXPECT_EQ(Platform::Files::ReadWhole(Saved("maps/" + fresh)), "fresh build");

    // Bytes that never match fail the download after the retry bound, and nothing is stored.
    assets->UpdateDownloadManifest(Manifest(R"("cards":{"Hash":")" + good + R"(","Length":11})"));
    // The one wrong answer repeats for each retry. The items and maps bundles are on disk by now,
    // so every counted call belongs to cards.
    answers = {"bad bundle!"};
    asked = 0;
    const auto failing = assets->Download("https://cdn/", nullptr);
    Finish(failing);
    EXPECT_TRUE(failing.Failed());
    EXPECT_EQ(asked, std::size_t(AssetManager::kFetchAttempts));
    EXPECT_FALSE(fs::exists(Saved("cards/" + good)));
}

TEST_F(AssetManagerTest, LinksInTheBundleFolderAreRemovedAndNeverFollowed) {
    // Outside the data folder but under root, so the fixture still removes it.
    const fs::path outside = root / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "keep.txt") << "mine";
    std::ofstream(outside / "target.txt") << "not a bundle";
    // A bundle folder that is a link out of the data folder; a link in a real bundle folder;
    // and a link where a bundle file will be written.
    fs::create_directory_symlink(outside, Saved("items"));
    fs::create_directories(Saved("maps"));
    // Clearing old files out of maps must delete this link and leave keep.txt alone.
    fs::create_symlink(outside / "keep.txt", Saved("maps/stale"));
    fs::create_directories(Saved("cards"));
    // The link sits at the very path where the new bundle goes; writing through it would overwrite
    // target.txt.
    fs::create_symlink(outside / "target.txt", Saved("cards/h3"));
    server.files["https://cdn/v1.0.0/items"] = "item bytes";
    server.files["https://cdn/v1.0.0/maps"] = "maps bytes";
    server.files["https://cdn/v1.0.0/cards"] = "card bytes";
    assets->UpdateDownloadManifest(Manifest(R"("items":{"Hash":"h1","Length":10},)"
                                            R"("maps":{"Hash":"h2","Length":10},)"
                                            R"("cards":{"Hash":"h3","Length":10})"));
    const auto download = assets->Download("https://cdn/v{version}", nullptr);
    Finish(download);
    ASSERT_FALSE(download.Failed());
    EXPECT_EQ(Platform::Files::ReadWhole(outside / "keep.txt"), "mine");
    EXPECT_EQ(Platform::Files::ReadWhole(outside / "target.txt"), "not a bundle");
    // With the items link followed, items/h1 would have landed here.
    EXPECT_FALSE(fs::exists(outside / "h1")) << "nothing is written through a link";
    for (const char* file : {"items/h1", "maps/h2", "cards/h3"}) {
        // symlink_status looks at the entry itself, while status would follow a link and describe
        // its target.
        EXPECT_FALSE(fs::is_symlink(fs::symlink_status(Saved(file)))) << file;
        EXPECT_EQ(Platform::Files::ReadWhole(Saved(file))->size(), 10u) << file;
    }
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(Saved("items"))));
    // Asked of the link itself, since a plain exists would answer for the file it points to.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Saved("maps/stale"))));
}

// A zip bundle with one entry, as the baker writes them.
void WriteBundle(const fs::path& file, const std::string& entry, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    int error = 0;
    // ZIP_TRUNCATE starts an empty archive even if the file exists already.
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    // libzip does not copy the buffer, and the final 0 leaves it with the caller, so bytes must
    // stay alive until zip_close.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    zip_file_add(archive, entry.c_str(), source, ZIP_FL_OVERWRITE);
    // The archive is written on closing, so this result is the one that tells whether the file
    // exists.
    ASSERT_EQ(zip_close(archive), 0);
}

TEST_F(AssetManagerTest, SpritesComeFromTheirBundleOnceAndMissesAreRemembered) {
    const fs::path png = root / "icon.png";
    Engine::Image(8, 6, {200, 100, 0, 255}).SavePng(png.string());
    // The entry is named after the resource id plus .png. The manifest below gives a Length of 10,
    // which is not this zip's real size: loading a sprite does not depend on it.
    WriteBundle(Saved("items/h1"), "ITEM001.png", *Platform::Files::ReadWhole(png));

    Engine::Loop loop2;
    Engine::SceneLoader scenes(loop2);
    std::vector<std::string> made;
    Engine::Sprite sprite;
    // The manager belongs to the scenes, not to this test: UnloadAll(true) at the end destroys it,
    // and the reference must not be used afterwards.
    auto& resources = ResourceManager::Create(
        scenes, {.dataFolder = root / "data",
                 .shippedFolder = root / "shipped",
                 .fetch = server.Fetch(),
                 .makeSprite = [&](const std::string& name, const Engine::Image& image,
                                   std::function<Engine::Image()> again) {
                     // One entry for each sprite made, so a second load that made it again would
                     // show in the list.
                     made.push_back(name + " " + std::to_string(image.Width()) + "x" +
                                    std::to_string(image.Height()));
                     // A maker without a GPU keeps this rather than the pixels: it gives the
                     // same picture again.
                     const Engine::Image decoded = again();
                     EXPECT_EQ(decoded.Size(), image.Size());
                     // (7, 5) is the last pixel of an 8 by 6 picture.
                     EXPECT_TRUE(decoded.At(7, 5) == image.At(7, 5));
                     return &sprite;
                 }});
    resources.UpdateDownloadManifest(
        R"({"BundleFiles":{"items":{"Hash":"h1","Length":10}},
            "AssetResources":{"ITEM001":{"BundleName":"items"},"ITEM999":{"BundleName":"items"}}})");
    const Engine::LogLevel level = Engine::GetLogLevel();
    // The line about a failed load is counted below, so the level is lowered to Debug first; it is
    // global and is put back afterwards.
    Engine::SetLogLevel(Engine::LogLevel::Debug);
    Engine::CaptureLog log;
    EXPECT_EQ(resources.LoadSprite("ITEM001"), &sprite);
    EXPECT_EQ(resources.LoadSprite("ITEM001"), &sprite);
    EXPECT_EQ(made, (std::vector<std::string>{"ITEM001 8x6"}));
    // ITEM999 is in the manifest but its bundle has no such entry. Two loads and one log line show
    // that the miss was remembered.
    EXPECT_EQ(resources.LoadSprite("ITEM999"), nullptr);
    EXPECT_EQ(resources.LoadSprite("ITEM999"), nullptr);
    EXPECT_EQ(log.Count("Load Sprite <ITEM999> failed"), 1);
    // The later-frame load writes no line and remembers its miss as well.
    auto quiet = resources.LoadSpriteAsync("ITEM998");
    loop2.RunUntil([&] { return quiet.IsDone(); }, 1000);
    ASSERT_TRUE(quiet.IsDone());
    EXPECT_EQ(quiet.Result(), nullptr);
    EXPECT_EQ(resources.LoadSprite("ITEM998"), nullptr);
    // ITEM998 is asked for at once after its quiet miss; no line appears because the remembered
    // miss answers.
    EXPECT_EQ(log.Count("ITEM998"), 0);
    Engine::SetLogLevel(level);
    EXPECT_EQ(resources.LoadSprite("NOPE"), nullptr);
    EXPECT_TRUE(resources.Assets().IsOpen("items"));
    // A template the bundle lacks is not kept by the immediate load, so unloading it leaves its
    // bundle open; the later-frame load keeps the miss, and unloading it closes the bundle.
    EXPECT_EQ(resources.LoadObject("ITEM999"), std::nullopt);
    resources.UnloadObject("ITEM999");
    EXPECT_TRUE(resources.Assets().IsOpen("items"));
    auto later = resources.LoadObjectAsync("ITEM999");
    EXPECT_FALSE(later.IsDone()) << "answers in a later frame";
    loop2.RunUntil([&] { return later.IsDone(); }, 1000);
    ASSERT_TRUE(later.IsDone());
    EXPECT_EQ(later.Result(), std::nullopt);
    resources.UnloadObject("ITEM999");
    EXPECT_FALSE(resources.Assets().IsOpen("items"));
    scenes.UnloadAll(true);
    EXPECT_EQ(ResourceManager::TryInstance(), nullptr);
}

// A zip bundle with several entries, in the order given.
void WriteBundleEntries(const fs::path& file,
                        const std::vector<std::pair<std::string, std::string>>& entries) {
    fs::create_directories(file.parent_path());
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [entry, bytes] : entries) {
        // The source points into the caller's strings, which libzip reads at zip_close after the
        // loop; iterating over copies would leave it with dead buffers.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        zip_file_add(archive, entry.c_str(), source, ZIP_FL_OVERWRITE);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// A scene resource loads the one layout of its bundle that the manifest's path names, as the
// scene named after it; a bundle without that path loads nothing, an unknown id fails, and the
// group's unload closes the bundle while the scene stays for its caller to unload.
TEST_F(AssetManagerTest, AScenesLayoutLoadsFromItsBundleAndOnlyTheOneItsPathNames) {
    // s_first comes before s_map, so a loader that simply took the first layout in the bundle
    // would be caught.
    WriteBundleEntries(Saved("maps/h3"), {{"scenes/s_first.xml", R"(<Box name="firstRoot"/>)"},
                                          {"scenes/s_map.xml", R"(<Box name="mapRoot"/>)"},
                                          {"notes.txt", "not a scene"}});
    Engine::Loop loop2;
    Engine::SceneLoader scenes(loop2);
    Engine::LayoutLoader layouts(root);
    Engine::RegisterUiTags(layouts);
    auto& resources = ResourceManager::Create(
        scenes, {.dataFolder = root / "data",
                 .shippedFolder = root / "shipped",
                 .fetch = server.Fetch(),
                 .makeSprite = [](const std::string&, const Engine::Image&,
                                  std::function<Engine::Image()>) -> const Engine::Sprite* {
                     return nullptr;
                 }});
    resources.UpdateDownloadManifest(
        R"({"BundleFiles":{"maps":{"Hash":"h3","Length":10}},
            "AssetResources":{"s_map":{"Path":"scenes/s_map.xml","BundleName":"maps"},
                              "s_gone":{"Path":"scenes/s_gone.xml","BundleName":"maps"}}})");
    // Finish turns the fixture's loop, but these tasks advance on loop2, so they need a helper of
    // their own.
    const auto run = [&loop2](const auto& task) {
        loop2.RunUntil([&] { return task.IsDone(); }, 1000);
        ASSERT_TRUE(task.IsDone());
    };

    auto asset = resources.Assets().LoadSceneAsset("s_map");
    EXPECT_FALSE(asset.IsDone()) << "the bundle opens in a later frame";
    run(asset);
    ASSERT_TRUE(asset.Result().has_value());
    EXPECT_EQ(asset.Result()->Path, "scenes/s_map.xml");
    EXPECT_TRUE(asset.Result()->Asset);

    auto load = resources.LoadScene("s_map", Engine::LoadMode::Additive);
    run(load);
    ASSERT_FALSE(load.Failed());
    EXPECT_TRUE(scenes.IsLoaded("s_map"));
    EXPECT_TRUE(scenes.FindDeep("mapRoot"));
    EXPECT_FALSE(scenes.FindDeep("firstRoot")) << "only the scene of the manifest's path";

    // s_gone has a manifest entry whose path the bundle lacks, which ends quietly; s_unknown has
    // no entry at all, which fails the load.
    auto gone = resources.LoadScene("s_gone", Engine::LoadMode::Additive);
    run(gone);
    EXPECT_FALSE(gone.Failed()) << "no such scene in the bundle: nothing loads";
    EXPECT_FALSE(scenes.IsLoaded("s_gone"));
    auto unknown = resources.LoadScene("s_unknown", Engine::LoadMode::Additive);
    run(unknown);
    EXPECT_TRUE(unknown.Failed());
    // At this lower level an unknown id gives an empty result, and only LoadScene turns it into a
    // failure.
    auto none = resources.Assets().LoadSceneAsset("s_unknown");
    run(none);
    EXPECT_FALSE(none.Result().has_value());

    EXPECT_TRUE(resources.Assets().IsOpen("maps"));
    auto unload = resources.UnloadGroupScene("s_map");
    run(unload);
    EXPECT_FALSE(resources.Assets().IsOpen("maps"));
    // Two separate steps: the group's unload closes the bundle, and UnloadAll below removes the
    // scene.
    EXPECT_TRUE(scenes.IsLoaded("s_map")) << "unloading the scene is the caller's step";
    scenes.UnloadAll(true);
}

TEST_F(AssetManagerTest, APictureTakesOnlyTheLastSpriteItAskedForAndNeverWhenDestroyed) {
    const fs::path png = root / "icon.png";
    Engine::Image(8, 6, {200, 100, 0, 255}).SavePng(png.string());
    WriteBundle(Saved("items/h1"), "ITEM001.png", *Platform::Files::ReadWhole(png));
    WriteBundle(Saved("more/h2"), "ITEM002.png", *Platform::Files::ReadWhole(png));
    Engine::Loop loop2;
    Engine::SceneLoader scenes(loop2);
    // A map keeps its elements in place when others are added, so the sprite pointers handed out
    // stay valid.
    std::map<std::string, Engine::Sprite> sprites;
    auto& resources = ResourceManager::Create(
        scenes, {.dataFolder = root / "data",
                 .shippedFolder = root / "shipped",
                 .fetch = server.Fetch(),
                 .makeSprite = [&](const std::string& name, const Engine::Image&, auto) {
                     return &sprites[name];
                 }});
    resources.UpdateDownloadManifest(
        R"({"BundleFiles":{"items":{"Hash":"h1","Length":10},"more":{"Hash":"h2","Length":10}},
            "AssetResources":{"ITEM001":{"BundleName":"items"},"ITEM002":{"BundleName":"more"}}})");

    auto node = Engine::MakeUiNode("icon");
    auto image = node->Add<Engine::UiImage>();
    auto apply = node->Add<AutoApplyIconFromAssetBundle>();
    // Set before the node joins a scene, because being shown starts the first load with these
    // values.
    apply->itemId = "ITEM001";
    apply->needAsync = true;
    scenes.CreateScene("icons")->Root()->AddChild(node);  // shown: the first load starts
    // A newer id, loaded at once, before the first answer arrives.
    apply->itemId = "ITEM002";
    // Loads at once and so overtakes the ITEM001 load, which is still waiting for the loop.
    apply->needAsync = false;
    apply->Apply();
    EXPECT_EQ(image->GetSprite(), &sprites["ITEM002"]);
    // Gives the overtaken load time to finish, so that its late answer would show if it were
    // applied.
    loop2.RunFor(200);
    EXPECT_EQ(image->GetSprite(), &sprites["ITEM002"]) << "the older answer came too late";

    apply->itemId = "ITEM001";
    apply->needAsync = true;
    apply->Apply();
    // Destroyed before the loop runs again, so the load just started can only answer afterwards.
    node->Destroy();
    loop2.RunFor(200);
    EXPECT_EQ(image->GetSprite(), &sprites["ITEM002"]) << "nothing lands on a destroyed picture";

    apply->needAsync = false;
    apply->itemId = "ITEM404";
    // No expectation follows: an immediate load of an unknown id on a destroyed picture just has
    // to return.
    apply->Apply();
    scenes.UnloadAll(true);
}

TEST_F(AssetManagerTest, FramePicturesAreCountedAtStartAndDecodedWhenFirstAskedFor) {
    const fs::path frames = root / "builtin" / "frames";
    fs::create_directories(frames);
    // The widths 4, 5 and 6 for slots 0, 1 and 2 let the entries in made show which file was
    // decoded.
    for (int slot = 0; slot < 3; ++slot) {
        Engine::Image(4 + slot, 4, {200, 100, 0, 255})
            .SavePng(
                (frames / ("characterBorderByStar_" + std::to_string(slot) + ".png")).string());
    }
    Engine::Loop loop2;
    Engine::SceneLoader scenes(loop2);
    std::map<std::string, Engine::Sprite> sprites;
    std::vector<std::string> made;
    auto& resources = ResourceManager::Create(
        scenes, {.dataFolder = root / "data",
                 .shippedFolder = root / "shipped",
                 .builtinFolder = root / "builtin",
                 .fetch = server.Fetch(),
                 .makeSprite = [&](const std::string& name, const Engine::Image& image, auto) {
                     made.push_back(name + " " + std::to_string(image.Width()));
                     return &sprites[name];
                 }});
    const FrameBorderManager borders(resources);
    EXPECT_TRUE(made.empty()) << "nothing is decoded before a cell asks";

    // Two stars take slot 1; a star past the three slots falls back to slot 0; each once.
    EXPECT_EQ(borders.GetSpriteCharacterBorder(2), &sprites["characterBorderByStar_1"]);
    // The same request again; the list below still has a single entry for slot 1.
    EXPECT_EQ(borders.GetSpriteCharacterBorder(2), &sprites["characterBorderByStar_1"]);
    EXPECT_EQ(borders.GetSpriteCharacterBorder(40), &sprites["characterBorderByStar_0"]);
    EXPECT_EQ(made,
              (std::vector<std::string>{"characterBorderByStar_1 5", "characterBorderByStar_0 4"}));
    // Asking for the whole array decodes what is still missing, here slot 2 alone, so made grows
    // from 2 to 3 and not to 5.
    EXPECT_EQ(borders.Get(FrameBorderManager::characterBorderByStar).size(), 3u);
    EXPECT_EQ(made.size(), 3u);
    // An array with no pictures has no slots.
    EXPECT_EQ(borders.GetGem(1), nullptr);
    // A kind without files gives an empty array, and the single lookup gives null, with no
    // fallback to another kind.
    EXPECT_TRUE(borders.Get(FrameBorderManager::characterGemByStar).empty());
    scenes.UnloadAll(true);
}

TEST_F(AssetManagerTest, TheStickersAreEveryPictureOfTheStickerAtlasInNameOrder) {
    const fs::path chat = root / "builtin" / "atlas" / "chat";
    fs::create_directories(chat);
    for (const char* name : {"sticker_wave", "sticker_cheer", "sticker_gg"})
        Engine::Image(4, 4, {200, 100, 0, 255})
            .SavePng((chat / (std::string(name) + ".png")).string());
    // Lies in the same folder but is no picture, so it must not appear in the list.
    std::ofstream(chat / "notes.txt") << "not a picture";
    Engine::Loop loop2;
    Engine::SceneLoader scenes(loop2);
    std::map<std::string, Engine::Sprite> sprites;
    auto& resources = ResourceManager::Create(
        scenes, {.dataFolder = root / "data",
                 .shippedFolder = root / "shipped",
                 .builtinFolder = root / "builtin",
                 .fetch = server.Fetch(),
                 .makeSprite = [&](const std::string& name, const Engine::Image&, auto) {
                     return &sprites[name];
                 }});
    IconManager icons(resources);
    const std::vector<const Engine::Sprite*> stickers = icons.GetAllIcon();
    // The files were written as wave, cheer, gg, so this order has to come from sorting by name
    // and not from their creation.
    EXPECT_EQ(stickers,
              (std::vector<const Engine::Sprite*>{&sprites["sticker_cheer"], &sprites["sticker_gg"],
                                                  &sprites["sticker_wave"]}));
    // A sticker of the list is the one a message with its id shows.
    EXPECT_EQ(icons.GetChatIcon("sticker_gg"), &sprites["sticker_gg"]);
    // An unknown sticker id gives null and not some other sticker.
    EXPECT_EQ(icons.GetChatIcon("sticker_unknown"), nullptr);
    scenes.UnloadAll(true);
}

}  // namespace
}  // namespace Velkar::Testing
