// drumvale-sandbox: the local stand-in for the game server, on loopback.

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "sandbox/core/server.h"
#include "sandbox/loopback/front_end.h"

namespace {

namespace fs = std::filesystem;
using namespace Velkar::Sandbox;

// Printed to standard output for --help and to standard error after an unknown option; the text
// has to keep pace with the options main parses.
constexpr std::string_view Usage =
    "usage: drumvale-sandbox [--port N] [--data DIR] [--content DIR] [--save fresh|veteran]\n"
    "  --port N       port on 127.0.0.1 (0, the default, picks a free one)\n"
    "  --data DIR     where accounts are kept and settings.json is written (default "
    "./sandbox-data)\n"
    "  --content DIR  baked content, searched before the sample content; may be repeated\n"
    "  --save NAME    the save a new player starts from: fresh (default) or veteran\n";

// UTC time of day for a log line. Seconds and milliseconds come from one reading of the clock, so
// they belong to the same instant: 1700000000123 ms since the epoch ends in ".123".
std::string Stamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:02}:{:02}:{:02}.{:03}", utc.tm_hour, utc.tm_min, utc.tm_sec, ms.count());
}

// The committed sample content: beside the sources, found from the environment or from the
// program's place in the build tree (build/<preset>/drumvale-sandbox).
std::vector<fs::path> SampleContent() {
    std::vector<fs::path> found;
    if (const char* source = std::getenv("DRUMVALE_SOURCE"))
        found.push_back(fs::path(source) / "sandbox/content");
    std::error_code error;
    // The error_code overload does not throw: where /proc cannot be read, this candidate is simply
    // left out.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    // Three steps up from the program: /src/build/debug/drumvale-sandbox gives /src, then
    // /src/sandbox/content.
    if (!error) found.push_back(self.parent_path().parent_path().parent_path() / "sandbox/content");
    // A candidate that cannot be examined counts as no directory and is dropped.
    std::erase_if(found, [](const fs::path& path) {
        std::error_code ignored;
        return !fs::is_directory(path, ignored);
    });
    return found;
}

}  // namespace

// Exit codes: 0 after --help or a normal stop, 1 when starting or running throws, 2 for bad
// arguments.
int main(int argc, char** argv) {
    ServerOptions options;
    options.dataFolder = "sandbox-data";
    unsigned long port = 0;
    std::vector<fs::path> baked;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option given last without its value matches none of the value branches and ends up as
        // an unknown option.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            return 0;
        } else if (arg == "--port" && hasValue) {
            char* end = nullptr;
            port = std::strtoul(argv[++i], &end, 10);
            // "80x" leaves `end` on the x and 70000 is out of range, so both are refused here,
            // before the cast to unsigned short could cut the number down.
            if (*end != '\0' || port > 65535) {
                std::cerr << "drumvale-sandbox: --port needs a number from 0 to 65535\n";
                return 2;
            }
        } else if (arg == "--data" && hasValue) {
            options.dataFolder = argv[++i];
        } else if (arg == "--content" && hasValue) {
            baked.emplace_back(argv[++i]);
        } else if (arg == "--save" && hasValue) {
            options.save = argv[++i];
            if (options.save != "fresh" && options.save != "veteran") {
                std::cerr << "drumvale-sandbox: --save is fresh or veteran\n";
                return 2;
            }
        } else {
            std::cerr << "drumvale-sandbox: unknown option " << arg << "\n" << Usage;
            return 2;
        }
    }
    options.contentFolders = baked;
    // Appended after the --content folders, because the order of this list is the search order the
    // usage text promises.
    for (auto& folder : SampleContent()) options.contentFolders.push_back(std::move(folder));
    options.log = [](std::string_view line) { std::cout << Stamp() << ' ' << line << std::endl; };

    try {
        // Built before the server, which takes its clock, and so destroyed after it.
        RealFrontEnd frontEnd(static_cast<unsigned short>(port));
        Server server(options, frontEnd.GetClock());
        // With --port 0 the real port is known once the front-end has bound it, so the base
        // address cannot be set earlier.
        server.SetPublicBase(frontEnd.Base());
        frontEnd.Serve(server);
        frontEnd.StopOnSignals();
        const fs::path settings = options.dataFolder / "settings.json";
        server.WriteSettings(settings);
        for (const auto& folder : options.contentFolders) {
            // A missing folder is reported in the log and does not stop the start.
            std::error_code error;
            server.Log((fs::is_directory(folder, error) ? "content from " : "no content folder ") +
                       folder.string());
        }
        server.Log(
            fmt::format("listening on {}; settings in {}", frontEnd.Base(), settings.string()));
        // Blocks until a signal or Stop ends it; the line after it marks an orderly end.
        frontEnd.Run();
        server.Log("stopped");
    } catch (const std::exception& error) {
        std::cerr << "drumvale-sandbox: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
