#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velkar::Sandbox {

/// The files the sandbox serves and starts players from, looked up in several folders in
/// order: baked content first, the committed sample content after it.
class Content {
public:
    explicit Content(std::vector<std::filesystem::path> folders);

    /// The first folder's copy of `relative`; nullopt when no folder has it.
    std::optional<std::filesystem::path> Find(std::string_view relative) const;
    std::optional<std::string> Read(std::string_view relative) const;
    /// The names of the plain files in sub-folder `relative` of every folder, first one wins.
    std::vector<std::string> List(std::string_view relative) const;

    const std::vector<std::filesystem::path>& Folders() const { return folders; }

private:
    std::vector<std::filesystem::path> folders;
};

/// A stable, positive 31-bit version number for a document's text, so that a changed file
/// gets a new version and an unchanged one keeps its version across restarts.
std::int32_t DocumentVersion(std::string_view text);
/// Hex text of a 64-bit FNV-1a hash, used as a bundle's content hash.
std::string ContentHash(std::string_view bytes);

}  // namespace Velkar::Sandbox
