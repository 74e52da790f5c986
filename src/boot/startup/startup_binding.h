// The start-up downloads' cache and asset service, bound to the device files and the
// resource manager.
#pragma once

#include <memory>

#include "net/startup/startup_services.h"

namespace Velkar {

namespace Platform {
class Files;
}
class SaveFileConfig;

// Keeps the configuration documents in the device's checked cache files.
class DeviceConfigCache final : public ConfigCache {
public:
    explicit DeviceConfigCache(const Platform::Files& files);
    ~DeviceConfigCache() override;
    std::optional<ConfigCacheEntry> GetFilesave(std::string_view name) override;
    void SaveFile(std::string_view name, int version, std::string_view content) override;

private:
    std::unique_ptr<SaveFileConfig> files;
};

// Hands the bundle manifest and downloads to the resource manager.
class ResourceBundleService final : public AssetBundleService {
public:
    bool UpdateDownloadManifest(std::string_view text) override;
    std::string GetVersion() const override;
    std::string GetNumberBuild() const override;
    Engine::Task<> Download(std::string baseUrl, Progress onProgress) override;
};

}  // namespace Velkar
