// drumvale-drive: plays the client without a window from a script, or writes the screen gallery.

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/log.h"
#include "services/locale/localization_manager.h"
#include "tools/drive/driver.h"
#include "tools/drive/gallery_runner.h"
#include "tools/drive/monkey.h"
#include "tools/drive/script.h"

namespace {

using namespace Velkar;
using namespace Velkar::Drive;

// Reads the command line once into a set of options, then runs one of three modes: the gallery,
// the random monkey, or a script. The modes are tried in that order and each returns from inside
// its own branch, so a run does one kind of work. The parsers above the argument loop only judge
// text; main turns a refusal into a message and a status. Status 0 means the run passed, 1 that it
// ran and failed or threw, and 2 that it was asked for wrongly, which includes a script that
// cannot be opened.
constexpr std::string_view kUsage =
    "usage: drumvale-drive [--save fresh|veteran] [--size WxH] [--data DIR] [--settings FILE] "
    "[--shots DIR [--compare]] SCRIPT\n"
    "       drumvale-drive --monkey SEED --steps N [--faults] [--save ...] [--size WxH] [--shots "
    "DIR]\n"
    "       drumvale-drive --gallery DIR [--size WxH] [--language NAME] [SCENE...]\n"
    "\n"
    "Plays the client without a window, one command per line of SCRIPT (- reads standard\n"
    "input), against the sandbox inside this process on a virtual clock; with --settings, over\n"
    "the real transports and clock against the hosts of that file.\n"
    "\n"
    "  wait SCENE              until the scene is open\n"
    "  tap NODE                press and release the control\n"
    "  hold NODE MS            press it for MS milliseconds\n"
    "  drag NODE NODE          drag from one control to another\n"
    "  type NODE TEXT          type into a text field\n"
    "  back                    the back key\n"
    "  sleep MS                let MS milliseconds of game time pass\n"
    "  expect NODE TEXT        the node shows this text\n"
    "  tree                    every visible node: path, rectangle and text\n"
    "  shot FILE               a picture of the screen (PNG)\n"
    "  requests                what the client sent since the last call, with bodies\n"
    "  badges                  the badge tree: each node, its kind, lit, dark or not yet\n"
    "                          computed, and the parents that list it\n"
    "  answer PATH STATUS JSON the next answer for PATH is this\n"
    "  push TYPE JSON          the server pushes {type, data} to the player\n"
    "\n"
    "NODE is a node name or the end of its path (list/cell/btnBuy), with [i] for the i-th of\n"
    "several. A failed step or an error the game did not handle ends the run with status 1.\n"
    "\n"
    "--shots DIR puts the pictures of relative FILEs in DIR, each with the drawn tree it was\n"
    "made from (FILE.tree: what the interface shows, numbers masked, the battle's moving\n"
    "figures left out). With --compare, shot writes nothing and fails when that tree differs\n"
    "from the one kept with the picture: the layout changed and the picture should be redrawn.\n"
    "\n"
    "--monkey SEED --steps N [--faults] plays N random steps (taps, drags, back), repeatable\n"
    "by SEED; --faults makes the sandbox fail requests and drop sockets at random too. It fails\n"
    "on a game that takes no input for 90 s of game time, a crash or a sanitizer report, and\n"
    "prints the scenes it reached; a failed run prints its last 24 moves too, and with\n"
    "--shots DIR leaves the screen it stopped on in DIR/monkey-SEED.png.\n"
    "\n"
    "--log debug|info|warning|error, with any of the above, logs from that level up (warning\n"
    "by default): a failed run again with --log info shows the flows that led there.\n"
    "\n"
    "--gallery DIR writes DIR/<scene>.png for every registered screen (or the SCENEs named),\n"
    "and <scene>.<state>.png for its further states; it fails on a screen with no entry, a\n"
    "missing text or picture, a text that overflows its box, a control off the screen, and a\n"
    "list whose entries lie over one another or out of its sight or that shows only one.\n"
    "--language NAME with --gallery draws the screens in that language (french ...), as a\n"
    "player who chose it in the settings sees them.\n"
    "--shard I/N with --gallery takes the I-th of N equal shares of the pictures (I from 0), so\n"
    "that N processes draw one gallery together.\n";

// Splits at the first 'x' and leaves `size` untouched unless the whole text is accepted. For
// "1080x1920" the split is at index 4, giving w = 1080 and h = 1920.
bool ParseSize(std::string_view text, glm::ivec2& size) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    int w = 0;
    int h = 0;
    const auto a = std::from_chars(text.data(), text.data() + x, w);
    const auto b = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    // Each number must use up its whole half, since from_chars stops quietly at the first
    // character it cannot use: "1080x1920x2" leaves "x2" unread and is refused. Both sides must
    // lie in 64 to 8192.
    if (a.ec != std::errc{} || a.ptr != text.data() + x || b.ec != std::errc{} ||
        b.ptr != text.data() + text.size() || w < 64 || h < 64 || w > 8192 || h > 8192) {
        return false;
    }
    size = {w, h};
    return true;
}

// Writes straight into `shard` and `count`, even when it then returns false, so a caller must not
// use them after a refusal; main leaves at once.
bool ParseShard(std::string_view text, int& shard, int& count) {
    const auto slash = text.find('/');
    if (slash == std::string_view::npos) return false;
    const auto a = std::from_chars(text.data(), text.data() + slash, shard);
    const auto b = std::from_chars(text.data() + slash + 1, text.data() + text.size(), count);
    // Shares count from 0, so "7/8" is the last of eight and "8/8" is refused. Requiring count >=
    // 1 rules out a division into no shares.
    return a.ec == std::errc{} && a.ptr == text.data() + slash && b.ec == std::errc{} &&
           b.ptr == text.data() + text.size() && count >= 1 && count <= 1024 && shard >= 0 &&
           shard < count;
}

// Matches the exact lower-case names; anything else gives nullopt, which main reports the same way
// as a missing value.
std::optional<Engine::LogLevel> ParseLogLevel(std::string_view name) {
    if (name == "debug") return Engine::LogLevel::Debug;
    if (name == "info") return Engine::LogLevel::Info;
    if (name == "warning") return Engine::LogLevel::Warning;
    if (name == "error") return Engine::LogLevel::Error;
    return std::nullopt;
}

// Returns the status instead of exiting, so callers write `return Fail(...)` and main's locals are
// still destroyed.
int Fail(const std::string& message) {
    std::cerr << "drumvale-drive: " << message << '\n';
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    DriverOptions options;
    std::string galleryFolder;
    // The defaults, share 0 of 1, stand for the whole gallery when --shard is not given.
    int shard = 0;
    int shardCount = 1;
    int language = LocalizationManager::kEnglish;
    // Stays empty unless --monkey, --steps or --faults is seen; its presence is what later selects
    // the monkey mode.
    std::optional<MonkeyOptions> monkey;
    Engine::LogLevel logLevel = Engine::LogLevel::Warning;
    // Arguments that are no option, in the order given: scene names for the gallery, the one
    // script otherwise, and an error for the monkey.
    std::vector<std::string> free;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves `i` onto the following argument, so the loop does not read a value again as an
        // option. `arg` was bound before the move and still names the option in messages. The
        // pointer stays good because `args` is never changed.
        const auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) return nullptr;
            return &args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--save" || arg == "--size" || arg == "--data" || arg == "--settings" ||
                   arg == "--gallery") {
            const std::string* v = value();
            if (!v) return Fail(arg + " needs a value");
            if (arg == "--save") {
                if (*v != "fresh" && *v != "veteran") return Fail("--save is fresh or veteran");
                options.save = *v;
            } else if (arg == "--size") {
                if (!ParseSize(*v, options.size)) {
                    return Fail("--size is WIDTHxHEIGHT in pixels, such as 1080x1920");
                }
            } else if (arg == "--data") {
                options.dataFolder = *v;
            } else if (arg == "--settings") {
                options.settingsFile = *v;
            } else {
                galleryFolder = *v;
            }
        } else if (arg == "--shots") {
            const std::string* v = value();
            if (!v) return Fail(arg + " needs a value");
            options.shotsFolder = *v;
        } else if (arg == "--compare") {
            options.compareShots = true;
        } else if (arg == "--language") {
            const std::string* v = value();
            // A missing value is searched for as an empty view only so that the search can run;
            // the `!v` test below refuses it whatever the search finds.
            const auto known = std::ranges::find(LocalizationManager::SupportedLanguages,
                                                 v ? std::string_view(*v) : std::string_view(),
                                                 &SupportedLanguage::column);
            if (!v || known == LocalizationManager::SupportedLanguages.end()) {
                return Fail("--language is the name of a language's texts, such as french");
            }
            language = known->code;
        } else if (arg == "--shard") {
            const std::string* v = value();
            if (!v || !ParseShard(*v, shard, shardCount)) {
                return Fail("--shard is I/N with 0 <= I < N, such as 0/8");
            }
        } else if (arg == "--log") {
            const std::string* v = value();
            const std::optional<Engine::LogLevel> level =
                v ? ParseLogLevel(*v) : std::optional<Engine::LogLevel>{};
            if (!level) return Fail("--log is debug, info, warning or error");
            logLevel = *level;
        } else if (arg == "--monkey" || arg == "--steps") {
            const std::string* v = value();
            std::uint64_t number = 0;
            if (!v || std::from_chars(v->data(), v->data() + v->size(), number).ptr !=
                          v->data() + v->size()) {
                return Fail(arg + " needs a whole number");
            }
            // Created by whichever monkey option comes first and kept by the others, so their
            // order on the command line does not matter.
            if (!monkey) monkey.emplace();
            if (arg == "--monkey") {
                monkey->seed = number;
            } else {
                // The cap is applied while the number is still 64 bits wide, so the cast to int
                // cannot overflow: 5000000000 becomes 100000000.
                monkey->steps = static_cast<int>(std::min<std::uint64_t>(number, 100'000'000));
            }
        } else if (arg == "--faults") {
            if (!monkey) monkey.emplace();
            monkey->faults = true;
        } else if (arg.starts_with("--")) {
            return Fail("unknown option " + arg + " (see --help)");
        } else {
            // A lone "-" lands here because it does not start with "--"; the script mode below
            // takes it as standard input.
            free.push_back(arg);
        }
    }

    // Checked after the loop so that --compare may stand before --shots.
    if (options.compareShots && options.shotsFolder.empty()) {
        return Fail("--compare needs --shots DIR, the pictures to compare with");
    }
    // Set before a driver or a gallery is made, so the chosen level already holds for what they
    // log while starting.
    Engine::SetLogLevel(logLevel);

    try {
        if (!galleryFolder.empty()) {
            GalleryOptions gallery;
            gallery.outputFolder = galleryFolder;
            gallery.size = options.size;
            gallery.scenes = free;
            gallery.shard = shard;
            gallery.shardCount = shardCount;
            gallery.language = language;
            const auto faults = RunGallery(gallery, std::cout);
            for (const GalleryFault& fault : faults) {
                std::cerr << "gallery: " << fault.picture << ": " << fault.what << '\n';
            }
            return faults.empty() ? 0 : 1;
        }
        if (monkey) {
            if (!free.empty()) return Fail("--monkey takes no SCRIPT");
            // Must come before the Driver is built, as it receives the options there. RunMonkey
            // seeds its own random moves with the same number.
            options.seed = monkey->seed;
            Driver driver(options);
            driver.Start();
            // Progress and the account of a failure go to the error stream, which keeps standard
            // output for the summary printed next.
            const MonkeyReport report = RunMonkey(driver, *monkey, std::cerr);
            // A step is counted as it begins, so a run that stops at step 41, counted from 0,
            // shows 42, the number to give --steps to reach it again. Errors are only counted
            // here: the status follows `report.failure`.
            std::cout << "steps " << report.steps << ", errors " << report.errors.size() << '\n';
            for (const auto& [scene, steps] : report.scenes) {
                std::cout << "  " << scene << ": " << steps << " steps\n";
            }
            if (!report.failure.empty()) {
                std::cerr << "drumvale-drive: monkey " << monkey->seed << ": " << report.failure
                          << '\n';
                // The screen the player would have seen when the run stopped.
                if (!options.shotsFolder.empty()) {
                    // The seed in the name keeps runs with different seeds apart in one folder;
                    // the same seed writes to the same name again.
                    const std::string picture = "monkey-" + std::to_string(monkey->seed) + ".png";
                    // The driver still holds the game as RunMonkey left it, so this has to happen
                    // before the return destroys it.
                    driver.Shot(picture);
                    std::cerr << "drumvale-drive: the screen at the stop is "
                              << (options.shotsFolder / picture).string() << '\n';
                }
                return 1;
            }
            return 0;
        }
        if (free.size() != 1) return Fail("give one SCRIPT, or - for standard input (see --help)");
        std::string script;
        if (free[0] == "-") {
            std::ostringstream text;
            // Reads up to the end of the input before anything runs, so commands typed by hand
            // start only once the input is closed.
            text << std::cin.rdbuf();
            script = text.str();
        } else {
            std::ifstream file(free[0], std::ios::binary);
            if (!file) return Fail("cannot read the script " + free[0]);
            std::ostringstream text;
            text << file.rdbuf();
            script = text.str();
        }
        // The whole script is parsed before the client exists, so an exception thrown by the
        // parser ends the run before any command is played.
        const std::vector<Command> commands = ParseScript(script);
        Driver driver(options);
        driver.Start();
        // A script that takes pictures draws from its start.
        if (std::any_of(commands.begin(), commands.end(),
                        [](const Command& command) { return command.verb == Verb::Shot; }))
            driver.StartDrawing();
        // Commands run strictly in order on one driver, each meeting the state the last one left.
        // An exception leaves the loop, skips the remaining commands and becomes status 1 below.
        for (const Command& command : commands) driver.Execute(command, std::cout);
        // Puts the output of the commands out before the return destroys the driver.
        std::cout.flush();
        return 0;
    } catch (const ScriptError& error) {
        // Names the script ahead of the message. The test for empty is needed because this handler
        // also covers the gallery and monkey modes, where there may be no free argument to index.
        std::cerr << "drumvale-drive: " << (free.empty() ? "" : free[0] + ":") << error.what()
                  << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "drumvale-drive: " << error.what() << '\n';
        return 1;
    }
}
