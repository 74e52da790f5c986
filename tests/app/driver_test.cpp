#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include <fmt/ranges.h>

#include "app/game.h"
#include "app/platform_services.h"
#include "app/settings.h"
#include "core/util/collections.h"
#include "engine/layout/layout.h"
#include "engine/log/log.h"
#include "engine/render/image.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/input/pointer_target.h"
#include "platform/device/open_link.h"
#include "platform/net/http_client.h"
#include "platform/net/http_task.h"
#include "platform/storage/files.h"
#include "sandbox/core/server.h"
#include "screens/gallery/gallery.h"
#include "tests/support/game_fixture.h"
#include "tests/support/scratch.h"
#include "tools/drive/gallery_runner.h"
#include "tools/drive/in_process_sandbox.h"
#include "tools/drive/monkey.h"

namespace Velkar::Testing {
namespace {

// Asks the server for its time a second after it starts, as a start-up step would.
class AsksTheTime : public Engine::Component {
public:
    explicit AsksTheTime(Platform::HttpClient* http) : http(http) {}

protected:
    void OnStart() override { StartRoutine(Ask(http)); }

private:
    Engine::Task<> Ask(Platform::HttpClient* client) {
        co_await Engine::Delay(1000);
        Platform::HttpRequest request;
        request.url = "http://127.0.0.1/api/v2.20.0/marketplace/game/date-time-now";
        client->Send(std::move(request), [](Platform::HttpResponse) {});
    }

    Platform::HttpClient* http;
};

// Fails in its third frame, as a flow with a fault would, and nobody catches it.
class FailsLater : public Engine::Component {
protected:
    void Update() override {
        if (++frames == 3) throw std::runtime_error("the reward list is empty");
    }

private:
    int frames = 0;
};

std::shared_ptr<Engine::Node> Screen(std::string name) {
    auto root = Engine::Make<Engine::Node>(std::move(name));
    root->CreateChild("btnOk");
    root->CreateChild("hidden")->SetActive(false);
    root->CreateChild("row")->CreateChild("btnOk");
    return root;
}

class DriverTest : public GameFixture {
protected:
    DriverTest() {
        RegisterExtra([](Game& game) {
            game.Scenes().Register("s_init", [&game] {
                auto root = Screen("init");
                root->Add<AsksTheTime>(&game.Http());
                return root;
            });
            game.Scenes().Register("s_broken", [] {
                auto root = Screen("broken");
                root->Add<FailsLater>();
                return root;
            });
        });
    }
};

TEST_F(DriverTest, BootsToTheFirstSceneQuickly) {
    const std::clock_t started = std::clock();
    Start();
    Wait("s_init");
    // A sanitised build: this only catches a boot that crawls; one that hangs never reaches the
    // scene in game time. The processor's time, not the wall's, so that a machine busy with
    // other work does not fail it; the release figure (0.3 s) is drumvale-bench's.
    const double seconds = static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
    EXPECT_LT(seconds, 5.0);
    EXPECT_EQ(Client().TopScene(), "s_init");
}

TEST_F(DriverTest, RequestsListWhatTheClientSentWithTheAnswerStatus) {
    Start();
    Wait("s_init");
    EXPECT_TRUE(TakeSent().empty());
    Sleep(1100);
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].url, "http://127.0.0.1/api/v2.20.0/marketplace/game/date-time-now");
    EXPECT_EQ(sent[0].status, 401);  // it sent no token
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(DriverTest, FindsVisibleNodesByNamePathOrIndex) {
    Start();
    Wait("s_init");
    EXPECT_EQ(Driver().FindVisible("row/btnOk").Path(), "row/btnOk");
    EXPECT_EQ(Driver().FindVisible("btnOk[1]").Path(), "row/btnOk");
    const struct {
        std::string name;
        std::string message;
    } refusals[] = {
        {"btnOk", "btnOk names 2 visible nodes"},
        {"hidden", "hidden is hidden"},
        {"btnGone", "btnGone is not on the screen"},
        {"btnOk[5]", "there are only 2 visible nodes"},
    };
    for (const auto& r : refusals) {
        try {
            Driver().FindVisible(r.name);
            ADD_FAILURE() << r.name;
        } catch (const Drive::DriveError& error) {
            EXPECT_NE(std::string(error.what()).find(r.message), std::string::npos) << error.what();
        }
    }
}

TEST_F(DriverTest, AFailedStepOrAnUnhandledErrorNamesTheLine) {
    Start();
    std::ostringstream out;
    const struct {
        std::string script;
        std::string message;
    } cases[] = {
        {"wait s_init\nwait s_home\n", "line 2: wait: scene s_home did not open within 60 s"},
        {"sleep 10\n\nanswer /x 200 {}\nsleep 10\npush Nobody {}\n",
         "line 5: push: no socket of the player is connected"},
    };
    for (const auto& c : cases) {
        try {
            Driver().Run(c.script, out);
            ADD_FAILURE() << c.script;
        } catch (const Drive::ScriptError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // A component that throws in a later frame fails the step that was running then.
    Client().Scenes().Load("s_broken");
    try {
        Driver().Run("sleep 100\n", out);
        ADD_FAILURE();
    } catch (const Drive::ScriptError& error) {
        EXPECT_NE(std::string(error.what())
                      .find("line 1: sleep: the game logged an unhandled "
                            "error:\n  FailsLater.Update failed: the "
                            "reward list is empty"),
                  std::string::npos)
            << error.what();
    }
}

TEST_F(DriverTest, ARestartKeepsTheDataFolderAndTheServer) {
    Start();
    Wait("s_init");
    ASSERT_TRUE(Client().Files().Write("note.json", "{}"));
    Control("time +3600000");
    const std::int64_t serverTime = Server().Now();
    Restart();
    Wait("s_init");
    EXPECT_EQ(Client().Files().Read("note.json").value_or(""), "{}");
    EXPECT_GE(Server().Now(), serverTime);
}

TEST_F(DriverTest, AShotIsAPictureOfTheScreen) {
    UseScreen({540, 960});
    Start();
    const auto file = ScratchPath("driver-shot.png");
    Shot(file);
    const Engine::Image image = Engine::Image::Load(file);
    EXPECT_EQ(image.Size(), glm::ivec2(540, 960));
    std::filesystem::remove(file);
}

constexpr std::string_view kPanelXml = R"(
<Canvas name="panel">
  <Column anchor="top-stretch" height="600" gap="24">
    <Button name="btnOk" style="primary" rawText="Claim"/>
    <Label name="txtGold" rawText="1,200"/>
    <Button name="btnHidden" rawText="Later" active="false"/>
  </Column>
  <Button name="btnCovered" rawText="Under" pos="0,-400"/>
  <Panel name="shield" style="dim" pos="0,-400" size="700,300"/>
  <Button name="btnAway" rawText="Away" pos="3000,0"/>
  <Panel name="board" style="card" pos="0,-800" size="400,200"/>
  <Input name="inputName" pos="0,300" width="600" height="100"/>
</Canvas>
)";

// A screen with a button that counts its clicks, a text, and controls a player cannot press.
class TapTest : public GameFixture {
protected:
    TapTest() {
        RegisterExtra([this](Game& game) {
            game.Scenes().Register("s_init", [this, &game] {
                auto root = game.Layouts().LoadString(kPanelXml, "test/panel.xml");
                root->FindDeep("btnOk")->Get<Engine::Button>()->onClick = [this] {
                    ++clicks;
                    if (onOk) onOk();
                };
                auto& handlers = *root->FindDeep("board")->Add<Engine::PointerHandlers>();
                handlers.onHold = [this](const Engine::PointerEvent&) {
                    ++holds;
                    return true;
                };
                handlers.onDrag = [this](const Engine::PointerEvent& e) { dragged += e.delta; };
                return root;
            });
            // A screen kept loaded once it hides, as a popup kept for its next opening is.
            game.Scenes().Register("s_kept", [] {
                auto root = Engine::Make<Engine::Node>("kept");
                root->CreateChild("window")->CreateChild("txtNote");
                return root;
            });
        });
    }

    int clicks = 0;
    int holds = 0;
    glm::vec2 dragged{0, 0};
    std::function<void()> onOk;
};

TEST_F(TapTest, TapsGoThroughHitTestingAsAFingerWould) {
    Start();
    Wait("s_init");
    Tap("btnOk");
    Tap("btnOk");
    EXPECT_EQ(clicks, 2);
    Expect("txtGold", "1,200");
    Hold("board", 800);
    EXPECT_EQ(holds, 1);
    Drag("board", "btnOk");
    EXPECT_GT(dragged.y, 500);  // the board lies 800 below the centre, the button near the top
    Type("inputName", "Mira of the Vale");
    Expect("inputName", "Mira of the Vale");
    Type("inputName", "Tor");  // typing replaces what the field held
    Expect("inputName", "Tor");
    const std::string tree = Tree();
    EXPECT_NE(tree.find("txtGold ["), std::string::npos) << tree;
    EXPECT_NE(tree.find("\"1,200\""), std::string::npos) << tree;
    EXPECT_EQ(tree.find("btnHidden"), std::string::npos) << tree;
}

// Notes the game time when a wait of `ms` from now ends.
Engine::Task<> NoteWhenDone(double ms, double* at) {
    co_await Engine::Delay(ms);
    *at = Engine::Loop::Current().Time().GameTimeMs();
}

// A minute's wait runs its first second and last half second at 60 frames a second and the rest
// in tenths of a second; a wait on the game's clock in the middle still ends within a tenth of
// its time. A held finger counts frames, so a hold runs at 60 frames a second throughout.
TEST_F(TapTest, ALongWaitSkipsThroughItsMiddleAndAHoldDoesNot) {
    Start();
    Wait("s_init");
    const Engine::Clock& clock = Client().Loop().Time();
    const double start = clock.GameTimeMs();
    const std::uint64_t firstFrame = clock.FrameCount();
    double doneAt = 0;
    const Engine::Task<> noted = NoteWhenDone(30'000, &doneAt);
    Sleep(60'000);
    EXPECT_NEAR(double(clock.FrameCount() - firstFrame), 60 + 585 + 30, 2);
    EXPECT_GE(clock.GameTimeMs() - start, 60'000);
    EXPECT_LT(clock.GameTimeMs() - start, 60'000 + Engine::Loop::kFrameMs);
    ASSERT_TRUE(noted.IsDone());
    EXPECT_GE(doneAt - start, 30'000);
    EXPECT_LE(doneAt - start, 30'100);

    const std::uint64_t beforeHold = clock.FrameCount();
    // The driver's own hold, without the player's wait for the control to stand still.
    Driver().Hold("board", 3000);
    EXPECT_EQ(holds, 1);
    // 180 frames of the hold and the frames that settle its release.
    EXPECT_NEAR(double(clock.FrameCount() - beforeHold), 180 + 3, 1);
}

TEST_F(TapTest, ATapFailsOnAHiddenCoveredOrFarControl) {
    Start();
    Wait("s_init");
    const struct {
        std::string script;
        std::string message;
    } cases[] = {
        {"tap btnHidden\n", "line 1: tap: btnHidden is hidden"},
        {"tap btnCovered\n", "line 1: tap: btnCovered is covered by shield"},
        {"tap btnAway\n", "line 1: tap: btnAway is off the screen"},
        {"expect txtGold 1,300\n", "line 1: expect: txtGold shows \"1,200\", not \"1,300\""},
        {"expect board x\n", "line 1: expect: board shows no text"},
        {"type btnOk Mira\n", "line 1: type: btnOk does not take typed text"},
    };
    std::ostringstream out;
    for (const auto& c : cases) {
        try {
            Driver().Run(c.script, out);
            ADD_FAILURE() << c.script;
        } catch (const Drive::ScriptError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(clicks, 1);  // typing taps the field first
}

TEST_F(TapTest, AHandlerThatThrowsCostsItsPressAndNotTheGame) {
    Start();
    Wait("s_init");
    Driver().FindVisible("btnOk").Get<Engine::Button>()->onClick = [this] {
        if (++clicks == 1) throw std::out_of_range("no entry for key \"1\"");
    };
    Tap("btnOk");
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "a release failed: no entry for key \"1\"");
    Tap("btnOk");
    EXPECT_EQ(clicks, 2);
}

TEST_F(TapTest, TheMonkeyRepeatsItsMovesBySeed) {
    Start();
    Wait("s_init");
    std::ostringstream log;
    Drive::MonkeyOptions monkey;
    monkey.seed = 11;
    monkey.steps = 40;
    const Drive::MonkeyReport first = Drive::RunMonkey(Driver(), monkey, log);
    const int firstClicks = std::exchange(clicks, 0);
    const int firstHolds = std::exchange(holds, 0);
    EXPECT_TRUE(first.failure.empty()) << first.failure;
    EXPECT_EQ(first.steps, 40);
    EXPECT_EQ(first.scenes.at("s_init"), 40);
    EXPECT_GT(firstClicks, 5);  // most steps press a control, and btnOk is the only free one
    Restart();
    Wait("s_init");
    Drive::RunMonkey(Driver(), monkey, log);
    EXPECT_EQ(clicks, firstClicks);
    EXPECT_EQ(holds, firstHolds);
}

// The steps belong to the newest screen shown: a screen that hid itself and stays loaded above
// took every step after it, and a run seemed spent on a reward long gone.
TEST_F(TapTest, TheMonkeyCountsItsStepsOnTheScreenThatShows) {
    Start();
    Wait("s_init");
    const auto kept = Client().Scenes().Load("s_kept", Engine::LoadMode::Additive);
    std::ostringstream log;
    Drive::MonkeyOptions monkey;
    monkey.seed = 11;
    monkey.steps = 10;
    const Drive::MonkeyReport shown = Drive::RunMonkey(Driver(), monkey, log);
    EXPECT_EQ(shown.scenes, (std::map<std::string, int>{{"s_kept", 10}}));
    kept->Root()->FindDeep("window")->SetActive(false);
    const Drive::MonkeyReport hidden = Drive::RunMonkey(Driver(), monkey, log);
    EXPECT_EQ(hidden.scenes, (std::map<std::string, int>{{"s_init", 10}}));
    EXPECT_TRUE(Client().Scenes().IsLoaded("s_kept"));
}

// The game's chance on the virtual clock follows the driver's seed alone: before, it was seeded
// from the machine's clock and entropy, and a test could pass or fail by the draw.
TEST(DriverChance, AVirtualRunDrawsBySeedAlone) {
    const auto draws = [](std::uint64_t seed) {
        Drive::DriverOptions options;
        options.seed = seed;
        Drive::Driver driver(options);
        driver.Start();
        driver.Sleep(500);
        std::vector<unsigned> drawn;
        for (int i = 0; i < 4; ++i) drawn.push_back(Utilities::SharedRandom()());
        return drawn;
    };
    const std::vector<unsigned> first = draws(5);
    EXPECT_EQ(draws(5), first);
    EXPECT_NE(draws(6), first);
}

TEST_F(TapTest, TheMonkeyFailsOnAGameThatTakesNoInput) {
    Start();
    Wait("s_init");
    // A request that never ends keeps the screen locked.
    const Engine::InputLock lock = Client().Ui().LockInput();
    std::ostringstream log;
    Drive::MonkeyOptions monkey;
    monkey.steps = 1000;
    const Drive::MonkeyReport report = Drive::RunMonkey(Driver(), monkey, log);
    EXPECT_NE(report.failure.find("the game took no input for 90 s of game time"),
              std::string::npos)
        << report.failure;
    EXPECT_LT(report.steps, 1000);
    // The way there, to be read and played again: the last 24 moves, the newest last.
    const std::string told = log.str();
    const std::string heading =
        fmt::format("the last moves (again with --monkey 1 --steps {}):\n", report.steps);
    const size_t start = told.find(heading);
    ASSERT_NE(start, std::string::npos) << told;
    std::istringstream lines(told.substr(start + heading.size()));
    std::vector<std::string> moves;
    for (std::string line; std::getline(lines, line) && line.starts_with("  step ");)
        moves.push_back(line);
    ASSERT_EQ(moves.size(), 24u) << told;
    EXPECT_TRUE(moves.back().starts_with(fmt::format("  step {} on s_init: ", report.steps - 2)))
        << moves.back();
}

// A process that dies in the middle of a run, by a sanitizer's report or a fatal signal, says
// where the monkey had taken it and by which moves. Runs in a fresh process of its own.
using TapDeathTest = TapTest;
TEST_F(TapDeathTest, AMonkeyRunThatEndsTheProcessTellsItsLastMoves) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto playUntilTheCrash = [this] {
        Start();
        Wait("s_init");
        onOk = [this] {
            if (clicks == 3) std::abort();
        };
        std::ostringstream log;
        Drive::MonkeyOptions monkey;
        monkey.seed = 11;
        monkey.steps = 40;
        monkey.faults = true;
        Drive::RunMonkey(Driver(), monkey, log);
        std::exit(0);
    };
    EXPECT_DEATH(playUntilTheCrash(),
                 "monkey 11 died at step [0-9]+; scenes reached:\n  s_init: [0-9]+ steps\n"
                 "the last moves \\(again with --monkey 11 --steps [0-9]+ --faults\\):\n"
                 "(  step [0-9]+ on s_init: [^\n]+\n)*  step [0-9]+ on s_init: tap [^\n]*btnOk");
}

// Asks three times for something that never comes, 40 s each with a pause between, as a
// download that retries does.
Engine::Task<> FetchThreeTimes(Platform::HttpClient* client) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        co_await Platform::DownloadAsync(
            *client, "http://127.0.0.1/api/v2.20.0/marketplace/game/date-time-now",
            std::chrono::seconds(40));
        co_await Engine::DelayRealtime(2000);
    }
}

TEST_F(TapTest, TheMonkeyWaitsOutADownloadThatRetriesThenFails) {
    Start();
    Wait("s_init");
    ASSERT_EQ(Control("fault /api/v{version}/marketplace/game/date-time-now timeout 3"), "ok");
    const Engine::InputLock lock = Client().Ui().LockInput();
    const double start = Client().Loop().Time().RealTimeMs();
    Engine::Task<> fetching = FetchThreeTimes(&Client().Http());
    std::ostringstream log;
    Drive::MonkeyOptions monkey;
    monkey.steps = 5000;
    const Drive::MonkeyReport report = Drive::RunMonkey(Driver(), monkey, log);
    EXPECT_TRUE(fetching.IsDone());
    EXPECT_NE(report.failure.find("the game took no input for"), std::string::npos)
        << report.failure;
    // The third try times out 124 s in; the game counts as stuck some 90 s later (the monkey
    // looks once a step, and a step may last 3 s).
    const double stuckAfter = Client().Loop().Time().RealTimeMs() - start;
    EXPECT_GE(stuckAfter, 205'000);
    EXPECT_LT(stuckAfter, 220'000);
}

TEST_F(TapTest, TheMonkeyFailsOnACredentialInTheLogOrInAFile) {
    Start();
    Wait("s_init");
    const std::string token = Client().Settings().accessToken;
    ASSERT_GE(token.size(), 6u);
    // A careless button: its first press logs the token, its second keeps it in a cache file.
    onOk = [this, token] {
        if (clicks == 1) Engine::LogWarning(Engine::LogChannel::Requests, "signed {}", token);
        if (clicks == 2) {
            std::filesystem::create_directories(Driver().DataFolder() / "cache");
            std::ofstream(Driver().DataFolder() / "cache" / "last.json")
                << "{\"t\":\"" << token << "\"}";
        }
    };
    std::ostringstream log;
    Drive::MonkeyOptions monkey;
    monkey.seed = 11;
    monkey.steps = 40;
    const Drive::MonkeyReport report = Drive::RunMonkey(Driver(), monkey, log);
    ASSERT_GE(clicks, 2);
    EXPECT_EQ(report.failure, "2 secrets reached the log or the data folder");
    ASSERT_EQ(report.leaks.size(), 2u);
    EXPECT_TRUE(report.leaks[0].starts_with("the log: signed ***")) << report.leaks[0];
    EXPECT_TRUE(report.leaks[1].starts_with("cache/last.json: {\"t\":\"***\"}")) << report.leaks[1];
    // The report says where, never what.
    EXPECT_EQ(log.str().find(token), std::string::npos);
}

TEST_F(DriverTest, TheDrivenGameOpensNoBrowserAndNotesThePages) {
    Start();
    Platform::LinkOpener& links = *Client().Services().links;
    EXPECT_TRUE(links.Open("https://community.drumvale.example/news"));
    EXPECT_FALSE(links.Open("file:///etc/passwd"));
    EXPECT_EQ(Driver().OpenedLinks(),
              std::vector<std::string>{"https://community.drumvale.example/news"});
}

TEST(Gallery, RegistryRefusesTwiceAndUnknownScenes) {
    Gallery gallery;
    EXPECT_EQ(&Gallery::Current(), &gallery);
    gallery.Add("s_home", [] { return Engine::CompletedTask(); });
    gallery.AddState("s_home", "empty", [] { return Engine::CompletedTask(); });
    EXPECT_THROW(gallery.Add("s_home", [] { return Engine::CompletedTask(); }), std::logic_error);
    EXPECT_THROW(gallery.AddState("s_home", "empty", [] { return Engine::CompletedTask(); }),
                 std::logic_error);
    EXPECT_THROW(gallery.AddState("s_shop", "x", [] { return Engine::CompletedTask(); }),
                 std::logic_error);
    ASSERT_NE(gallery.Find("s_home"), nullptr);
    EXPECT_EQ(gallery.Find("s_home")->states.size(), 1u);
}

TEST(Gallery, WritesEveryEntryAndFailsOnAScreenWithoutOne) {
    Drive::GalleryOptions options;
    // One folder per run: several trees may run this test on one machine at once.
    options.outputFolder = std::filesystem::temp_directory_path() /
                           ("drumvale-gallery-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(options.outputFolder);
    options.size = {270, 480};
    // The test's own scenes only; the game's entries are pictured by the full gallery run.
    options.scenes = {"s_listed", "s_forgotten", "s_loading", "s_failing", "s_sloppy"};
    options.registerExtra = [](Game& game) {
        game.Scenes().Register("s_listed", [] { return Screen("listed"); });
        game.Scenes().Register("s_forgotten", [] { return Screen("forgotten"); });
        game.Scenes().Register("s_loading", [] { return Screen("loading"); });
        game.Scenes().Register("s_failing", [] { return Screen("failing"); });
        game.Scenes().Register("s_sloppy", [&game] {
            return game.Layouts().LoadString(R"(
<Canvas name="sloppy">
  <Label name="txtLong" rawText="A text far too long for the small box it was given here"
         width="120" height="40" wrap="false"/>
  <Button name="btnAway" rawText="Away" pos="3000,0"/>
</Canvas>)",
                                             "test/sloppy.xml");
        });
        game.Gallery().Add(
            "s_sloppy",
            [&game]() -> Engine::Task<> {
                game.Scenes().Load("s_sloppy");
                return Engine::CompletedTask();
            },
            Gallery::From::Nothing);
        game.Gallery().Add(
            "s_listed",
            [&game]() -> Engine::Task<> {
                game.Scenes().Load("s_listed");
                return Engine::CompletedTask();
            },
            Gallery::From::Nothing);
        game.Gallery().AddState("s_listed", "empty", [] { return Engine::CompletedTask(); });
        game.Gallery().Skip("s_loading", "moves on by itself");
        game.Gallery().Add(
            "s_failing",
            [] {
                return Engine::FromError(
                    std::make_exception_ptr(std::runtime_error("no sample heroes")));
            },
            Gallery::From::Nothing);
    };
    std::ostringstream out;
    const auto faults = Drive::RunGallery(options, out);
    EXPECT_TRUE(std::filesystem::exists(options.outputFolder / "s_listed.png"));
    EXPECT_TRUE(std::filesystem::exists(options.outputFolder / "s_listed.empty.png"));
    std::vector<std::string> described;
    for (const auto& fault : faults) described.push_back(fault.picture + ": " + fault.what);
    EXPECT_EQ(described.size(), 4u) << fmt::format("{}", fmt::join(described, "\n"));
    const std::string all = fmt::format("{}", fmt::join(described, "\n"));
    for (const std::string_view wanted : {
             "s_forgotten: the scene has no gallery entry",
             "s_failing: failed to open: no sample heroes",
             "s_sloppy: txtLong: the text \"A text far too long",
             "s_sloppy: btnAway: the control lies off the screen",
         }) {
        EXPECT_NE(all.find(wanted), std::string::npos) << wanted << "\nin:\n" << all;
    }
    std::filesystem::remove_all(options.outputFolder);
}

// Entries of one list: stacked in a box that does not place them, spilling off the screen from a
// row, waiting along a strip beyond its view (which is fine) and sticking out across a column's
// view (which is not), and a grid of one.
TEST(Gallery, FailsOnListsWhoseEntriesStackOrLieOutOfSight) {
    Drive::GalleryOptions options;
    options.outputFolder = std::filesystem::temp_directory_path() /
                           ("drumvale-gallery-lists-" + std::to_string(::getpid()));
    std::filesystem::remove_all(options.outputFolder);
    options.size = {270, 480};
    options.scenes = {"s_lists"};
    options.registerExtra = [](Game& game) {
        game.Scenes().Register("s_lists", [&game] {
            return game.Layouts().LoadString(R"(
<Canvas name="lists">
  <Box name="heap" anchor="top-left" pos="40,-40" size="1000,200">
    <Box name="chip" anchor="left" size="200,200" template="true"/>
  </Box>
  <Row name="strip" anchor="top-left" pos="40,-300" size="1000,200" gap="20">
    <Box name="tag" size="200,200" minWidth="200" template="true"/>
  </Row>
  <ScrollView name="shelf" anchor="top-left" pos="40,-560" size="1000,200"
              direction="horizontal" layout="row" gap="20">
    <Box name="card" size="200,200" template="true"/>
  </ScrollView>
  <ScrollView name="lines" anchor="top-left" pos="40,-820" size="1000,440"
              direction="vertical" layout="column" gap="20">
    <Box name="line" size="1200,200" template="true"/>
  </ScrollView>
  <Grid name="single" anchor="top-left" pos="40,-1320" size="1000,200" cell="200,200">
    <Box name="only" template="true"/>
  </Grid>
</Canvas>)",
                                             "test/lists.xml");
        });
        game.Gallery().Add(
            "s_lists",
            [&game]() -> Engine::Task<> {
                game.Scenes().Load("s_lists");
                const auto& root = game.Scenes().Scenes().back()->Root();
                // Into the list, or the content of a scroll view.
                const auto fill = [&](std::string_view list, std::string_view entry, int count) {
                    auto into = root->FindDeep(list);
                    if (const auto scroll = into->Get<Engine::ScrollView>())
                        into = scroll->ContentNode()->Self<Engine::Node>();
                    for (int i = 0; i < count; ++i)
                        Engine::Instantiate(root->FindDeep(entry), into);
                };
                fill("heap", "chip", 3);
                fill("strip", "tag", 5);
                fill("shelf", "card", 8);
                fill("lines", "line", 2);
                fill("single", "only", 1);
                return Engine::CompletedTask();
            },
            Gallery::From::Nothing);
    };
    std::ostringstream out;
    std::vector<std::string> described;
    for (const auto& fault : Drive::RunGallery(options, out)) described.push_back(fault.what);
    const std::string all = fmt::format("{}", fmt::join(described, "\n"));
    for (const std::string_view wanted : {
             "heap: entries of the list lie over one another (3 of 3 pairs",
             "strip/tag: an entry of its list lies outside the part that shows it",
             "lines/content/line: an entry of its list lies outside the part that shows it",
             "single: the list shows one entry",
         }) {
        EXPECT_NE(all.find(wanted), std::string::npos) << wanted << "\nin:\n" << all;
    }
    EXPECT_EQ(all.find("shelf"), std::string::npos) << "a strip's entries wait along it:\n" << all;
    // One fault for the heap, the fifth tag (at 920 to 1120 on a screen 1080 wide), each line
    // and the grid.
    EXPECT_EQ(described.size(), 5u) << all;
    std::filesystem::remove_all(options.outputFolder);
}

TEST(Gallery, ShardsShareThePicturesAndEachFaultOnce) {
    // Three pictures and one scene without an entry, split between two processes' worth of runs.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("drumvale-gallery-shards-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::vector<std::string> pictures;
    std::vector<std::string> faults;
    for (int shard = 0; shard < 2; ++shard) {
        Drive::GalleryOptions options;
        options.outputFolder = folder;
        options.size = {270, 480};
        options.scenes = {"s_first", "s_forgotten", "s_second"};
        options.shard = shard;
        options.shardCount = 2;
        options.registerExtra = [](Game& game) {
            for (const std::string name : {"s_first", "s_second", "s_forgotten"}) {
                game.Scenes().Register(name, [name] { return Screen(name); });
            }
            for (const std::string name : {"s_first", "s_second"}) {
                game.Gallery().Add(
                    name,
                    [&game, name]() -> Engine::Task<> {
                        game.Scenes().Load(name);
                        return Engine::CompletedTask();
                    },
                    Gallery::From::Nothing);
            }
            game.Gallery().AddState("s_first", "empty", [] { return Engine::CompletedTask(); });
        };
        std::ostringstream out;
        for (const auto& fault : Drive::RunGallery(options, out)) {
            faults.push_back(fmt::format("{} {}: {}", shard, fault.picture, fault.what));
        }
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            pictures.push_back(
                fmt::format("{} {}", shard, std::filesystem::path(line).filename().string()));
        }
    }
    // In list order: s_first, s_first.empty, s_forgotten, s_second, taken in turn.
    EXPECT_EQ(pictures,
              (std::vector<std::string>{"0 s_first.png", "1 s_first.empty.png", "1 s_second.png"}));
    EXPECT_EQ(faults, std::vector<std::string>{"0 s_forgotten: the scene has no gallery entry"});
    std::filesystem::remove_all(folder);
}

// The gallery draws in the language it is given, as a player who chose it in the settings sees
// the screens, and in English by default.
TEST(Gallery, DrawsTheScreensInTheLanguageGiven) {
    struct Case {
        int language;
        std::string cancel;
    };
    for (const Case& c : {Case{10, "Cancel"}, Case{14, "Annuler"}}) {
        Drive::GalleryOptions options;
        options.outputFolder = std::filesystem::temp_directory_path() /
                               ("drumvale-gallery-language-" + std::to_string(::getpid()));
        std::filesystem::remove_all(options.outputFolder);
        options.size = {270, 480};
        options.scenes = {"s_worded"};
        options.language = c.language;
        std::string shown;
        options.registerExtra = [&shown](Game& game) {
            game.Scenes().Register("s_worded", [&game] {
                return game.Layouts().LoadString(R"(
<Canvas name="worded">
  <Label name="txtCancel" text="STRING_CANCEL" width="600" height="80"/>
</Canvas>)",
                                                 "test/worded.xml");
            });
            game.Gallery().Add(
                "s_worded",
                [&game, &shown]() -> Engine::Task<> {
                    game.Scenes().Load("s_worded");
                    const auto& root = game.Scenes().Scenes().back()->Root();
                    shown = root->FindDeep("txtCancel")->Get<Engine::Label>()->Text();
                    return Engine::CompletedTask();
                },
                Gallery::From::Nothing);
        };
        std::ostringstream out;
        EXPECT_TRUE(Drive::RunGallery(options, out).empty()) << c.language;
        EXPECT_EQ(shown, c.cancel) << c.language;
        EXPECT_TRUE(std::filesystem::exists(options.outputFolder / "s_worded.png"));
        std::filesystem::remove_all(options.outputFolder);
    }
}

}  // namespace
}  // namespace Velkar::Testing
