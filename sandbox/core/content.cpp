/*
 * Finds files by relative name in an ordered list of folders and hands out their bytes or parsed
 * JSON through shared pointers. Read and Document both go through Cached, which compares path,
 * size and write time with the remembered entry and starts a fresh one when any of them differs;
 * they then fill that entry on demand. One mutex guards the map and the changing fields of its
 * entries, while the folder lookup runs outside it. The free functions read whole files and derive
 * hashes and version numbers from text.
 */
#include "sandbox/core/content.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <system_error>

#include <fmt/format.h>
#include <boost/json/object.hpp>

#include "sandbox/core/json_util.h"

namespace Velkar::Sandbox {

namespace fs = std::filesystem;

namespace {

std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    // Bytes are taken as unsigned, so values from 0x80 up are not sign-extended into the high half
    // of the hash.
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Content paths come from requests: a name that could climb out of the folder is no name.
bool SafeRelative(std::string_view relative) {
    const fs::path path(relative);
    if (path.is_absolute() || relative.empty()) return false;
    // A path ending in a slash yields an empty last part, so "a/" is refused; "a/../b" is refused
    // too, although it stays inside.
    return std::none_of(path.begin(), path.end(), [](const fs::path& part) {
        return part == ".." || part == "." || part.empty();
    });
}

}  // namespace

// One version of a file: where it was found and how it looked on disk then, its bytes while
// anyone holds them, and its document once asked for. Documents are kept, since every request
// reads them; the bytes of a bundle, served once to each client, are not.
struct Content::Held {
    fs::path path;
    std::uintmax_t size = 0;
    fs::file_time_type written;
    std::weak_ptr<const std::string> bytes;
    std::shared_ptr<const boost::json::value> document;
    // True once a parse was tried, so a null document then means the text was not JSON, and it is
    // not parsed again for this version.
    bool parsed = false;
};

Content::Content(std::vector<fs::path> folders) : folders(std::move(folders)) {}

Content::~Content() = default;

std::optional<fs::path> Content::Find(std::string_view relative) const {
    if (!SafeRelative(relative)) return std::nullopt;
    for (const fs::path& folder : folders) {
        std::error_code error;
        const fs::path candidate = folder / relative;
        if (fs::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::shared_ptr<Content::Held> Content::Cached(std::string_view relative) const {
    const auto path = Find(relative);
    if (!path) return nullptr;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(*path, error);
    if (error) return nullptr;
    const fs::file_time_type written = fs::last_write_time(*path, error);
    if (error) return nullptr;
    const std::lock_guard lock(guard);
    auto found = files.find(relative);
    if (found != files.end() && found->second->path == *path && found->second->size == size &&
        found->second->written == written) {
        return found->second;
    }
    auto held = std::make_shared<Held>();
    held->path = *path;
    held->size = size;
    held->written = written;
    if (found == files.end()) {
        files.emplace(std::string(relative), held);
    } else {
        // Callers still holding the replaced entry keep it alive through their own pointer.
        found->second = held;
    }
    return held;
}

std::shared_ptr<const std::string> Content::Read(std::string_view relative) const {
    const auto held = Cached(relative);
    if (!held) return nullptr;
    // The lock spans the disk read, so threads asking for the same bytes at once share one copy.
    const std::lock_guard lock(guard);
    if (auto bytes = held->bytes.lock()) return bytes;
    auto read = ReadFile(held->path);
    if (!read) return nullptr;
    auto bytes = std::make_shared<const std::string>(std::move(*read));
    held->bytes = bytes;
    return bytes;
}

std::shared_ptr<const boost::json::value> Content::Document(std::string_view relative) const {
    const auto held = Cached(relative);
    if (!held) return nullptr;
    {
        const std::lock_guard lock(guard);
        if (held->parsed) return held->document;
    }
    std::shared_ptr<const std::string> bytes;
    {
        const std::lock_guard lock(guard);
        bytes = held->bytes.lock();
    }
    if (!bytes) {
        auto read = ReadFile(held->path);
        // A failed read leaves parsed unset, so the next call tries again.
        if (!read) return nullptr;
        bytes = std::make_shared<const std::string>(std::move(*read));
    }
    // Parsing runs unlocked so that a large document does not block other callers. Two threads may
    // parse the same text; the first to store wins and both return its document.
    auto parsed = ParseJson(*bytes);
    const std::lock_guard lock(guard);
    if (!held->parsed) {
        held->parsed = true;
        if (parsed) held->document = std::make_shared<const boost::json::value>(std::move(*parsed));
    }
    return held->document;
}

std::shared_ptr<const boost::json::object> Content::Object(std::string_view relative) const {
    static const auto none = std::make_shared<const boost::json::object>();
    const auto document = Document(relative);
    if (!document || !document->is_object()) return none;
    // The pointer aims at the inner object but shares ownership of the whole document, which
    // therefore outlives a change of the cache.
    return {document, &document->get_object()};
}

std::vector<std::string> Content::List(std::string_view relative) const {
    std::vector<std::string> names;
    std::set<std::string> seen;
    if (!SafeRelative(relative)) return names;
    for (const fs::path& folder : folders) {
        std::error_code error;
        std::vector<std::string> here;
        // A folder that lacks the sub-folder sets the error, which skips the loop and adds no
        // names.
        for (fs::directory_iterator it(folder / relative, error), end; !error && it != end;
             it.increment(error)) {
            if (it->is_regular_file(error)) here.push_back(it->path().filename().string());
        }
        // Names are sorted within each folder only: b and d in the first, a and b in the second
        // give b, d, a.
        std::sort(here.begin(), here.end());
        for (auto& name : here) {
            if (seen.insert(name).second) names.push_back(std::move(name));
        }
    }
    return names;
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    std::string bytes;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    // Read straight into a string of the file's size; a file that grows meanwhile is read on.
    bytes.resize(error ? 0 : static_cast<std::size_t>(size));
    std::size_t read = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file);
    // Cuts the string back to what arrived, in case the file shrank after its size was taken.
    bytes.resize(read);
    char more[4096];
    while (!std::ferror(file) && (read = std::fread(more, 1, sizeof more, file)) > 0)
        bytes.append(more, read);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return bytes;
}

std::int32_t DocumentVersion(std::string_view text) {
    const std::uint64_t hash = Fnv1a(text);
    // Folds the high half into the low one and drops the sign bit: 0x0000000180000003 gives 2. A
    // result of 0 becomes 1 to keep the version positive.
    const auto version = static_cast<std::int32_t>((hash ^ (hash >> 32)) & 0x7fffffff);
    return version == 0 ? 1 : version;
}

std::string ContentHash(std::string_view bytes) {
    return fmt::format("{:016x}", Fnv1a(bytes));
}

}  // namespace Velkar::Sandbox
