/*
 * Finds the assets by climbing from the program's folder, but looks for baked content only
 * directly beside the program. Folders that are not found stay empty paths, so callers have to
 * test for that.
 */
#include "app/install.h"

#include <system_error>

namespace Velkar {

namespace fs = std::filesystem;

InstallFolders FindInstall() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return FindInstall(error ? fs::current_path() : program.parent_path());
}

InstallFolders FindInstall(const fs::path& programFolder) {
    InstallFolders folders;
    folders.programFolder = programFolder;
    std::error_code error;
    fs::path at = programFolder;
    // Tries the program's folder and at most three parents: from /a/b/build/debug these are that
    // folder, /a/b/build, /a/b and /a.
    for (int depth = 0; depth < 4 && !at.empty(); ++depth) {
        if (fs::is_directory(at / "assets" / "layouts", error) ||
            fs::is_directory(at / "assets" / "recipes", error)) {
            folders.assets = at / "assets";
            if (fs::is_directory(at / "sandbox", error) && fs::is_directory(at / "src", error)) {
                folders.sourceRoot = at;
            }
            break;
        }
        // The root is its own parent, so the climb ends there.
        if (at == at.parent_path()) break;
        at = at.parent_path();
    }
    if (fs::is_directory(programFolder / "content", error)) {
        folders.content = programFolder / "content";
        if (fs::is_directory(folders.content / "builtin", error)) {
            folders.builtinContent = folders.content / "builtin";
        }
    }
    return folders;
}

}  // namespace Velkar
