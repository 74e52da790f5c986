// What the start-up downloads need from the layers around the server service.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/task/task.h"

namespace Velkar {

// The on-device copy of one configuration document.
struct ConfigCacheEntry {
    int version = 0;
    std::string content;
};

// The versioned cache of configuration documents (a damaged entry reads as missing).
class ConfigCache {
public:
    virtual ~ConfigCache() = default;
    virtual std::optional<ConfigCacheEntry> GetFilesave(std::string_view name) = 0;
    virtual void SaveFile(std::string_view name, int version, std::string_view content) = 0;
};

// The asset service: the bundle manifest and the download of missing bundles.
class AssetBundleService {
public:
    using Progress = std::function<void(std::int64_t loaded, std::int64_t total)>;
    virtual ~AssetBundleService() = default;
    // Merges a downloaded manifest; false when the text does not read.
    virtual bool UpdateDownloadManifest(std::string_view text) = 0;
    virtual std::string GetVersion() const = 0;
    virtual std::string GetNumberBuild() const = 0;
    virtual Engine::Task<> Download(std::string baseUrl, Progress onProgress) = 0;
};

// Readers of the documents whose records belong to other layers: each takes the document's
// text, keeps what it read and answers false when the text does not read.
struct ConfigReaders {
    std::function<bool(std::string_view)> skillConfig;
    std::function<bool(std::string_view)> localization;
    // Builds the id indexes of a freshly read main configuration.
    std::function<void(struct ConfigAll&)> prepareConfig;
};

}  // namespace Velkar
