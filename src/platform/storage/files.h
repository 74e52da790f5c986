// The game's two folders: its own data folder, written safely, and the shipped read-only assets.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Velkar::Platform {

// Reads and writes files by names relative to a folder. A name that is absolute or climbs out
// with ".." is refused. A write goes to a temporary file beside the target and is renamed over
// it, so a kill in the middle leaves the old file whole; a file that cannot be read whole reads
// as missing.
class Files {
public:
    Files(std::filesystem::path dataFolder, std::filesystem::path readOnlyFolder);

    // $XDG_DATA_HOME/drumvale, else ~/.local/share/drumvale.
    static std::filesystem::path DefaultDataFolder();

    const std::filesystem::path& DataFolder() const { return dataFolder; }
    const std::filesystem::path& ReadOnlyFolder() const { return readOnlyFolder; }

    std::optional<std::string> Read(std::string_view name) const;
    // False when the name is refused or the disk would not take the file; the old one is kept.
    bool Write(std::string_view name, std::string_view content) const;
    bool Exists(std::string_view name) const;
    bool Remove(std::string_view name) const;
    // Removes a folder of the data folder with everything in it.
    bool RemoveFolder(std::string_view name) const;

    std::optional<std::string> ReadShipped(std::string_view name) const;
    bool ShippedExists(std::string_view name) const;

    // The full path of a name inside the data folder; none when the name is refused.
    std::optional<std::filesystem::path> DataPath(std::string_view name) const;

    // Reads any file whole; none when it is missing or cannot be read to its end.
    static std::optional<std::string> ReadWhole(const std::filesystem::path& path);
    // The write-aside-then-rename step on its own, for a path chosen by the caller.
    static bool WriteAtomically(const std::filesystem::path& path, std::string_view content);
    // Whether a file can be made in the folder: a probe is written there and removed again.
    static bool CanWriteIn(const std::filesystem::path& folder);

private:
    std::filesystem::path dataFolder;
    std::filesystem::path readOnlyFolder;
};

// The relative form of a name when it stays inside its folder; none otherwise.
std::optional<std::filesystem::path> SafeRelativeName(std::string_view name);

}  // namespace Velkar::Platform
