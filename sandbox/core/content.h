#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/value.hpp>

namespace Velkar::Sandbox {

/// The files the sandbox serves and starts players from, looked up in several folders in
/// order: baked content first, the committed sample content after it. A document is parsed once
/// per version of its file; a file's bytes are shared by all who hold them, never copied.
class Content {
public:
    explicit Content(std::vector<std::filesystem::path> folders);
    ~Content();

    /// The first folder's copy of `relative`; nullopt when no folder has it.
    std::optional<std::filesystem::path> Find(std::string_view relative) const;
    /// The file's bytes; null when no folder has it or it cannot be read.
    std::shared_ptr<const std::string> Read(std::string_view relative) const;
    /// The file parsed as JSON, once per version of the file; null when it is missing or is not
    /// one JSON document.
    std::shared_ptr<const boost::json::value> Document(std::string_view relative) const;
    /// As Document, when the document is an object; else an empty object. Never null.
    std::shared_ptr<const boost::json::object> Object(std::string_view relative) const;
    /// The names of the plain files in sub-folder `relative` of every folder, first one wins.
    std::vector<std::string> List(std::string_view relative) const;

    const std::vector<std::filesystem::path>& Folders() const { return folders; }

private:
    struct Held;
    std::shared_ptr<Held> Cached(std::string_view relative) const;

    std::vector<std::filesystem::path> folders;
    // Front-ends may ask from their own threads.
    mutable std::mutex guard;
    mutable std::map<std::string, std::shared_ptr<Held>, std::less<>> files;
};

/// The whole file, read straight into one string; nullopt when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// A stable, positive 31-bit version number for a document's text, so that a changed file
/// gets a new version and an unchanged one keeps its version across restarts.
std::int32_t DocumentVersion(std::string_view text);
/// Hex text of a 64-bit FNV-1a hash, used as a bundle's content hash.
std::string ContentHash(std::string_view bytes);

}  // namespace Velkar::Sandbox
