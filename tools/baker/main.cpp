// drumvale-baker: turns the recipes in assets/recipes into the sample pictures, sounds, bundles
// and manifest that the sandbox serves and the client ships.
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/baker/baker.h"
#include "tools/baker/recipe.h"

namespace {

void Usage() {
    std::puts(
        "usage: drumvale-baker --recipes DIR --out DIR [--stamp FILE] [--no-sheet]\n"
        "  Bakes every *.txt recipe below --recipes into --out: bundles/ResourceManifest.txt,\n"
        "  bundles/<name>, builtin/ and contact_sheet.png. Unchanged outputs are kept.\n"
        "  --stamp FILE is touched when the bake succeeds (for the build).");
}

}  // namespace

// Exits with 0 on success or after help, 2 for a bad command line and 1 when reading or baking
// throws.
int main(int argc, char** argv) {
    std::filesystem::path recipes, stamp;
    Velkar::Baker::BakeOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the option's value and advances the loop's own index, so the
        // value is not then read as an option. `arg` is a copy and still names the option in the
        // message.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "drumvale-baker: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--recipes") {
            recipes = value();
        } else if (arg == "--out") {
            options.out = value();
        } else if (arg == "--stamp") {
            stamp = value();
        } else if (arg == "--no-sheet") {
            options.sheet = false;
        } else if (arg == "-h" || arg == "--help") {
            Usage();
            return 0;
        } else {
            std::fprintf(stderr, "drumvale-baker: unknown option %s (see --help)\n", arg.c_str());
            return 2;
        }
    }
    // Both folders are required; this is checked after the loop so that options may come in any
    // order.
    if (recipes.empty() || options.out.empty()) {
        Usage();
        return 2;
    }
    try {
        const auto lines = Velkar::Baker::ReadRecipeFolder(recipes);
        const auto report = Velkar::Baker::Bake(lines, options);
        std::printf("drumvale-baker: %d made, %d unchanged, %zu bundles in %s\n", report.baked,
                    report.kept, report.bundles.size(), options.out.string().c_str());
        // Reached only when the bake has returned without throwing, so a failed run leaves the old
        // stamp as it was. Opening for writing creates or empties the file, which renews its time;
        // nothing needs to be written into it.
        if (!stamp.empty()) {
            std::filesystem::create_directories(stamp.parent_path());
            std::FILE* file = std::fopen(stamp.string().c_str(), "w");
            if (file) std::fclose(file);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "drumvale-baker: %s\n", error.what());
        return 1;
    }
    return 0;
}
