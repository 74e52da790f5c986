// The device's copy of the last downloaded configuration documents.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Velkar {

namespace Platform {
class Files;
}

// One cached document: the version the server listed when it was stored, and its text.
struct ConfigFileSave {
    std::int32_t version = 0;
    std::string content;
};

enum class SaveFileReponseStatus { Failed = 0, Success = 1 };

// The answer of a cache read; `fileData` is set only on success.
struct SaveFileLocalResponse {
    SaveFileReponseStatus status = SaveFileReponseStatus::Failed;
    std::optional<ConfigFileSave> fileData;
};

// Keeps one file "<key>.dat" per document in the data folder. The file carries a checksum, so a
// damaged or foreign file reads as missing, and it is written aside and renamed over the old one,
// so a kill during the write leaves the old copy whole.
class SaveFileConfig {
public:
    explicit SaveFileConfig(const Platform::Files& files);

    // Throws std::runtime_error when the disk does not take the file.
    void SaveFile(std::string_view name, std::int32_t version, std::string_view content) const;
    SaveFileLocalResponse GetFilesave(std::string_view name) const;

    // The bytes of a cache file, and back; none for bytes that are not a whole cache file.
    static std::string Encode(const ConfigFileSave& save);
    static std::optional<ConfigFileSave> Decode(std::string_view bytes);

private:
    const Platform::Files& files;
};

}  // namespace Velkar
