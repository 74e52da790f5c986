#include "sandbox/core/content.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

namespace Velkar::Sandbox {

namespace fs = std::filesystem;

namespace {

std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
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
    return std::none_of(path.begin(), path.end(), [](const fs::path& part) {
        return part == ".." || part == "." || part.empty();
    });
}

}  // namespace

Content::Content(std::vector<fs::path> folders) : folders(std::move(folders)) {}

std::optional<fs::path> Content::Find(std::string_view relative) const {
    if (!SafeRelative(relative)) return std::nullopt;
    for (const fs::path& folder : folders) {
        std::error_code error;
        const fs::path candidate = folder / relative;
        if (fs::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Content::Read(std::string_view relative) const {
    const auto path = Find(relative);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Content::List(std::string_view relative) const {
    std::vector<std::string> names;
    std::set<std::string> seen;
    if (!SafeRelative(relative)) return names;
    for (const fs::path& folder : folders) {
        std::error_code error;
        std::vector<std::string> here;
        for (fs::directory_iterator it(folder / relative, error), end; !error && it != end;
             it.increment(error)) {
            if (it->is_regular_file(error)) here.push_back(it->path().filename().string());
        }
        std::sort(here.begin(), here.end());
        for (auto& name : here) {
            if (seen.insert(name).second) names.push_back(std::move(name));
        }
    }
    return names;
}

std::int32_t DocumentVersion(std::string_view text) {
    const std::uint64_t hash = Fnv1a(text);
    const auto version = static_cast<std::int32_t>((hash ^ (hash >> 32)) & 0x7fffffff);
    return version == 0 ? 1 : version;
}

std::string ContentHash(std::string_view bytes) {
    return fmt::format("{:016x}", Fnv1a(bytes));
}

}  // namespace Velkar::Sandbox
