/*
 * Stores configuration documents as files with a checked header and reads them back. SaveFile
 * encodes and writes; GetFilesave reads and decodes, and reports a file it cannot decode as Failed
 * instead of throwing.
 */
#include "core/config/config_cache.h"

#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/storage/files.h"

namespace Velkar {

namespace {

// "DVCF", a layout number, then version, length, checksum and the text.
constexpr std::string_view magic = "DVCF";
constexpr std::uint32_t layout = 1;
// The fields start at bytes 0, 4, 8, 12 and 20, and the text at 28. Decode uses these offsets as
// plain numbers, so they must change together with Encode.
constexpr size_t headerSize = 4 + 4 + 4 + 8 + 8;

// 64-bit FNV-1a. The unsigned char keeps bytes from 0x80 up from being sign-extended, and the
// product wraps modulo 2^64.
std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Writes the lowest byte first whatever the machine's byte order: a 32-bit 1 becomes 01 00 00 00.
template <class T>
void Put(std::string& out, T value) {
    for (size_t i = 0; i < sizeof(T); ++i) {
        out.push_back(static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xff));
    }
}

// The caller must make sure that sizeof(T) bytes exist from `at`.
template <class T>
T Take(std::string_view bytes, size_t at) {
    std::uint64_t value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) {
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return static_cast<T>(value);
}

std::string FileName(std::string_view name) {
    return fmt::format("{}.dat", name);
}

}  // namespace

SaveFileConfig::SaveFileConfig(const Platform::Files& files) : files(files) {}

std::string SaveFileConfig::Encode(const ConfigFileSave& save) {
    std::string out(magic);
    Put<std::uint32_t>(out, layout);
    Put<std::uint32_t>(out, static_cast<std::uint32_t>(save.version));
    Put<std::uint64_t>(out, save.content.size());
    Put<std::uint64_t>(out, Checksum(save.content));
    out += save.content;
    return out;
}

std::optional<ConfigFileSave> SaveFileConfig::Decode(std::string_view bytes) {
    // The size test comes first, since the Take calls below read the header without checking
    // bounds.
    if (bytes.size() < headerSize || bytes.substr(0, 4) != magic) return std::nullopt;
    if (Take<std::uint32_t>(bytes, 4) != layout) return std::nullopt;
    const auto version = static_cast<std::int32_t>(Take<std::uint32_t>(bytes, 8));
    const auto length = Take<std::uint64_t>(bytes, 12);
    const auto checksum = Take<std::uint64_t>(bytes, 20);
    const std::string_view content = bytes.substr(headerSize);
    // The length must match exactly, so both a cut file and one with extra bytes at its end are
    // refused.
    if (content.size() != length || Checksum(content) != checksum) return std::nullopt;
    return ConfigFileSave{version, std::string(content)};
}

void SaveFileConfig::SaveFile(std::string_view name, std::int32_t version,
                              std::string_view content) const {
    if (!files.Write(FileName(name), Encode({version, std::string(content)}))) {
        throw std::runtime_error(fmt::format("cannot store the configuration cache {}", name));
    }
}

SaveFileLocalResponse SaveFileConfig::GetFilesave(std::string_view name) const {
    SaveFileLocalResponse answer;
    const auto bytes = files.Read(FileName(name));
    // The answer starts as Failed, so a file that cannot be read needs no further handling.
    if (!bytes) return answer;
    if (auto save = Decode(*bytes)) {
        answer.status = SaveFileReponseStatus::Success;
        answer.fileData = std::move(save);
    }
    return answer;
}

}  // namespace Velkar
