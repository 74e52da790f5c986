/*
 * Adapts the device's cache files and the resource manager to the two interfaces the start-up
 * downloads use. Failures are softened where the start can go on without the result: a cache write
 * that throws is only logged, and a refused manifest becomes false.
 */
#include "boot/startup/startup_binding.h"

#include "core/config/config_cache.h"
#include "engine/log/log.h"
#include "screens/assets/resource_manager.h"

namespace Velkar {

DeviceConfigCache::DeviceConfigCache(const Platform::Files& device)
    : files(std::make_unique<SaveFileConfig>(device)) {}

// Defined here because the header only declares SaveFileConfig, and unique_ptr needs the complete
// type to delete it.
DeviceConfigCache::~DeviceConfigCache() = default;

std::optional<ConfigCacheEntry> DeviceConfigCache::GetFilesave(std::string_view name) {
    const SaveFileLocalResponse answer = files->GetFilesave(name);
    // A success without data counts as a miss too, so the caller sees either a full entry or none.
    if (answer.status != SaveFileReponseStatus::Success || !answer.fileData) return std::nullopt;
    return ConfigCacheEntry{answer.fileData->version, answer.fileData->content};
}

void DeviceConfigCache::SaveFile(std::string_view name, int version, std::string_view content) {
    try {
        files->SaveFile(name, version, content);
    } catch (const std::exception& failure) {
        // A full disk costs the cache, not the start: the document is downloaded next time.
        Engine::LogWarning(Engine::LogChannel::Saves, "config cache {} not written: {}", name,
                           failure.what());
    }
}

bool ResourceBundleService::UpdateDownloadManifest(std::string_view text) {
    try {
        ResourceManager::Instance().UpdateDownloadManifest(text);
        return true;
    } catch (const std::exception& failure) {
        Engine::LogWarning(Engine::LogChannel::Requests, "bundle manifest refused: {}",
                           failure.what());
        return false;
    }
}

std::string ResourceBundleService::GetVersion() const {
    return ResourceManager::Instance().GetVersion();
}

std::string ResourceBundleService::GetNumberBuild() const {
    return ResourceManager::Instance().GetNumberBuild();
}

// Exceptions are not caught here, unlike those of the manifest: they reach whoever awaits the
// download.
Engine::Task<> ResourceBundleService::Download(std::string baseUrl, Progress onProgress) {
    co_await ResourceManager::Instance().Download(std::move(baseUrl), std::move(onProgress));
}

}  // namespace Velkar
