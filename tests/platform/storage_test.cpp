/*
 * Runs file storage, preferences, the keyring, device details and link opening against the real
 * file system, real processes and environment variables. Fixture tests get a root of their own,
 * build a Files value over its data and shipped folders, and pass that to Preferences or
 * DeviceUniqueId. Persistence is checked by building a second object over the same files and
 * asking it for what the first one stored. The keyring and link tests use no fixture and derive
 * their temporary paths from the process id. Environment variables belong to the whole process, so
 * tests that set them cannot share it with others running at the same time.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/device/device.h"
#include "platform/device/open_link.h"
#include "platform/storage/files.h"
#include "platform/storage/keyring.h"
#include "platform/storage/preferences.h"

namespace Velkar::Platform {
namespace {

namespace fs = std::filesystem;

// A fresh data folder and shipped folder under the system's temporary folder.
class Folder : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps test processes running side by side out of each other's
        // folders.
        root = fs::temp_directory_path() /
               ("drumvale-storage-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so leftovers of an earlier run are cleared first; a
        // missing folder is no error here.
        fs::remove_all(root);
        // Only the shipped side is made. The data folder does not exist until a test or the code
        // it calls creates it.
        fs::create_directories(root / "shipped" / "texts");
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before a test reads it.
        std::ofstream(root / "shipped" / "texts" / "errors.txt") << "E1";
    }
    void TearDown() override { fs::remove_all(root); }

    Files MakeFiles() const { return Files(root / "data", root / "shipped"); }

    fs::path root;
};

using FilesTest = Folder;

TEST_F(FilesTest, WritesReadsAndKeepsNamesInsideTheirFolder) {
    const Files files = MakeFiles();
    EXPECT_FALSE(files.Read("localSave.json"));
    // The explicit length of 7 counts the leading zero byte, five letters and 0xff. Without it the
    // string would end at the zero byte and be empty.
    ASSERT_TRUE(files.Write("assetBundle/ui/abc123", std::string("\0bytes\xff", 7)));
    EXPECT_EQ(files.Read("assetBundle/ui/abc123"), std::string("\0bytes\xff", 7));
    ASSERT_TRUE(files.Write("assetBundle/ui/abc123", "second"));
    EXPECT_EQ(files.Read("assetBundle/ui/abc123"), "second");
    EXPECT_EQ(files.ReadShipped("texts/errors.txt"), "E1");
    EXPECT_FALSE(files.Read("texts/errors.txt")) << "the two folders are apart";

    // From the data folder the first two names both lead to root/escape. An absolute name would
    // replace the folder when joined to it, and an empty one would mean the folder itself.
    for (const char* name : {"../escape", "a/../../escape", "/etc/passwd", ""}) {
        EXPECT_FALSE(files.Write(name, "x")) << name;
        EXPECT_FALSE(files.Read(name)) << name;
        EXPECT_FALSE(files.ReadShipped(name)) << name;
    }
    EXPECT_FALSE(fs::exists(root / "escape"));
    EXPECT_TRUE(files.Remove("assetBundle/ui/abc123"));
    EXPECT_FALSE(files.Exists("assetBundle/ui/abc123"));

    // A folder where a file is expected reads as missing.
    fs::create_directories(root / "data" / "folder");
    EXPECT_FALSE(files.Read("folder"));
}

// A child process rewrites one file without pause and is killed mid-work; whatever the parent then
// reads must be one complete version.
TEST_F(FilesTest, AKillDuringAWriteLeavesTheOldFileWhole) {
    const Files files = MakeFiles();
    // Each version is 1 MiB of a single letter, so a shortened or mixed file equals neither.
    const std::string first(1 << 20, 'a');
    const std::string second(1 << 20, 'b');
    ASSERT_TRUE(files.Write("save.json", first));
    for (int round = 0; round < 5; ++round) {
        const pid_t child = fork();
        // Stops here if fork failed, since kill with a process id of -1 would signal every process
        // this user may signal.
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no exit, so the child never returns into the test runner and ends only
            // by the signal.
            for (int i = 0;; ++i) files.Write("save.json", i % 2 ? first : second);
        }
        // Waits of 15, 22, 29, 36 and 43 ms let the kill land at different points of the writing.
        std::this_thread::sleep_for(std::chrono::milliseconds(15 + 7 * round));
        kill(child, SIGKILL);
        // Waits until the child is really gone, so nothing is still writing during the read below.
        waitpid(child, nullptr, 0);
        const auto content = files.Read("save.json");
        ASSERT_TRUE(content);
        EXPECT_TRUE(*content == first || *content == second) << "torn file, round " << round;
    }
}

// The launcher stops at once on a data folder it cannot write, rather than failing file by file.
TEST_F(FilesTest, AFolderThatTakesNoFileIsToldApart) {
    fs::create_directories(root / "data");
    EXPECT_TRUE(Files::CanWriteIn(root / "data"));
    EXPECT_TRUE(fs::is_empty(root / "data")) << "the probe is gone again";
    EXPECT_FALSE(Files::CanWriteIn(root / "missing"));
    // Not even the superuser may make a file here, so the case holds for whoever runs it.
    EXPECT_FALSE(Files::CanWriteIn("/proc"));
    // The superuser passes over permission bits, so this part would prove nothing for that user.
    if (::geteuid() != 0) {
        fs::permissions(root / "data", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(Files::CanWriteIn(root / "data"));
        fs::permissions(root / "data", fs::perms::owner_all);
    }
}

TEST_F(FilesTest, DefaultDataFolderFollowsXdg) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may invalidate the pointer from getenv. Afterwards the old
    // pointer serves only to tell an unset variable from an empty one.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(Files::DefaultDataFolder(), fs::path("/srv/data/drumvale"));
    // A relative value is passed over, and the folder falls back to one under .local/share.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(Files::DefaultDataFolder().filename(), "drumvale");
    EXPECT_NE(Files::DefaultDataFolder().string().find(".local/share"), std::string::npos);
    if (old) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

using PreferencesTest = Folder;

TEST_F(PreferencesTest, KeepsKindsAcrossRestartsAndDefaultsOnMismatch) {
    const Files files = MakeFiles();
    {
        Preferences preferences(files);
        preferences.SetString("LoginType", "GUEST");
        preferences.SetInt("SoundIsOnFx", 1);
        preferences.SetFloat("Fx_Volume", 0.75f);
        preferences.SetInt("Gone", 3);
        preferences.DeleteKey("Gone");
        EXPECT_TRUE(preferences.Saved());
    }
    Preferences reloaded(files);
    EXPECT_EQ(reloaded.GetString("LoginType"), "GUEST");
    EXPECT_EQ(reloaded.GetInt("SoundIsOnFx"), 1);
    EXPECT_FLOAT_EQ(reloaded.GetFloat("Fx_Volume"), 0.75f);
    EXPECT_FALSE(reloaded.HasKey("Gone"));
    // A key read as another kind yields the caller's default. The integer 1 read as a float gives
    // 2.5, not 1.0, so numbers are not converted either.
    EXPECT_EQ(reloaded.GetInt("LoginType", 9), 9);
    EXPECT_EQ(reloaded.GetString("SoundIsOnFx", "none"), "none");
    EXPECT_FLOAT_EQ(reloaded.GetFloat("SoundIsOnFx", 2.5f), 2.5f);
    EXPECT_EQ(reloaded.GetInt("Missing", -1), -1);
    reloaded.DeleteAll();
    EXPECT_FALSE(Preferences(files).HasKey("LoginType"));
}

TEST_F(PreferencesTest, DamagedFileReadsAsEmptyAndIsReplacedOnWrite) {
    const Files files = MakeFiles();
    // A text cut off midway, valid JSON that is not an object, and bytes that are not UTF-8.
    for (const char* damaged : {"{\"LoginType\":\"GU", "[1,2]", "\xff\xfe"}) {
        ASSERT_TRUE(files.Write("preferences.json", damaged));
        Preferences preferences(files);
        EXPECT_FALSE(preferences.HasKey("LoginType")) << damaged;
        preferences.SetString("LoginType", "EMAIL");
        // The first object is still alive here, so the value must reach the file during SetString,
        // not at destruction.
        EXPECT_EQ(Preferences(files).GetString("LoginType"), "EMAIL");
    }
}

TEST(KeyringTest, WithoutASecretServiceSecretsStayInMemoryOnly) {
    const fs::path home =
        fs::temp_directory_path() / ("drumvale-keyring-" + std::to_string(getpid()));
    fs::create_directories(home);
    // The environment must be set before the keyring is made. No bus answers at this path, and the
    // home folders below point into the folder that is searched at the end.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/drumvale-bus", 1);
    unsetenv("DISPLAY");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);

    const std::string secret = "session-token-7f3a9c";
    {
        const auto keyring = MakeSystemKeyring();
        keyring->Store("LastSession", secret);
        EXPECT_EQ(keyring->Load("LastSession"), secret);
        EXPECT_FALSE(keyring->Persistent());
        keyring->Erase("LastSession");
        EXPECT_FALSE(keyring->Load("LastSession"));
        // Stored again after the erase, so that there is a secret to lose when this keyring is
        // destroyed.
        keyring->Store("LastSession", secret);
    }
    EXPECT_FALSE(MakeSystemKeyring()->Load("LastSession")) << "nothing outlives the run";
    for (const auto& entry : fs::recursive_directory_iterator(home)) {
        if (!entry.is_regular_file()) continue;
        const auto content = Files::ReadWhole(entry.path());
        EXPECT_EQ(content.value_or("").find(secret), std::string::npos) << entry.path();
    }
    fs::remove_all(home);
}

using DeviceTest = Folder;

TEST_F(DeviceTest, UniqueIdIsMadeOnceAndRemadeWhenDamaged) {
    const Files files = MakeFiles();
    const std::string id = DeviceUniqueId(files);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(DeviceUniqueId(files), id);
    // Another data folder gives another id, so the id belongs to the stored data and not to the
    // machine.
    EXPECT_NE(DeviceUniqueId(Files(root / "other", root / "shipped")), id);
    files.Write("device_id", "not-an-id");
    const std::string remade = DeviceUniqueId(files);
    EXPECT_NE(remade, id);
    EXPECT_EQ(DeviceUniqueId(files), remade);
    EXPECT_FALSE(DeviceModel().empty());
    EXPECT_GT(SystemMemoryMb(), 0);
}

TEST(ProcessorClockTest, IsReadFromTheProcessorListOrNotAtAll) {
    struct Case {
        const char* list;
        std::optional<int> megahertz;
    };
    // The first usable clock wins and is rounded to the nearest whole number: 2445.406 gives 2445,
    // while 0.000 is skipped and 3599.6 gives 3600.
    const Case cases[] = {
        {"processor\t: 0\nmodel name\t: Some CPU\ncpu MHz\t\t: 2445.406\ncache size\t: 512 KB\n"
         "processor\t: 1\ncpu MHz\t\t: 1200.000\n",
         2445},
        {"cpu MHz\t\t: 0.000\ncpu MHz\t\t: 3599.6\n", 3600},
        // Phones list no clock; a damaged line is no figure either.
        {"processor\t: 0\nBogoMIPS\t: 38.40\nFeatures\t: fp asimd\n", std::nullopt},
        {"cpu MHz\t\t: unknown\ncpu MHz\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(MegahertzFromCpuInfo(c.list), c.megahertz) << c.list;
    if (const auto here = ProcessorMegahertz()) EXPECT_GT(*here, 0);
}

TEST(OpenLinkTest, OnlyWebAddressesAreOpenedAndNeverThroughAShell) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://drumvale.example/community", true},
        {"HTTP://127.0.0.1:8080/page?x=1", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JavaScript://comment%0aalert(1)", false},
        {"intent://scan#Intent;end", false},
        {"mailto:team@drumvale.example", false},
        {" https://drumvale.example", false},
        {"https://drumvale.example/a b", false},
        {"https://", false},
        {"-https://x.example", false},
    };
    const fs::path marker =
        fs::temp_directory_path() / ("drumvale-link-" + std::to_string(getpid()));
    // The standard command "true" ignores its arguments and succeeds, so allowed links count as
    // opened without starting a browser.
    DesktopLinkOpener opener("true");
    for (const Case& c : cases) {
        EXPECT_EQ(IsOpenableLink(c.url), c.allowed) << c.url;
        EXPECT_EQ(opener.Open(c.url), c.allowed) << c.url;
    }
    // A shell would run the part in $( ) and create the marker file. ${IFS} stands in for the
    // space, which would get the address refused before any program started.
    const std::string sneaky = "https://x.example/$(touch${IFS}" + marker.string() + ")";
    EXPECT_TRUE(opener.Open(sneaky));
    DesktopLinkOpener missing("drumvale-no-such-opener");
    EXPECT_FALSE(missing.Open("https://drumvale.example"));
    // Gives a program running in the background time to create the marker before its absence is
    // checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(marker)) << "the address reached a shell";
}

}  // namespace
}  // namespace Velkar::Platform
