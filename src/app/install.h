// Where the program's shipped files are, found from the program's own place.
#pragma once

#include <filesystem>

namespace Velkar {

struct InstallFolders {
    // The folder of the running program.
    std::filesystem::path programFolder;
    // The shipped assets (layouts, theme, texts, tables); empty when none was found.
    std::filesystem::path assets;
    // The baked content beside the program (content/), and its shipped part (content/builtin).
    std::filesystem::path content;
    std::filesystem::path builtinContent;
    // The source tree the program was built from, when it is still there (tools and tests).
    std::filesystem::path sourceRoot;
};

// Looks beside the program and up from it for "assets/"; a program in build/<preset>/ finds the
// tree it was built from.
InstallFolders FindInstall();
InstallFolders FindInstall(const std::filesystem::path& programFolder);

}  // namespace Velkar
