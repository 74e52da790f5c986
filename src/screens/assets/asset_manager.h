// The asset bundles of the run: the manifest of what exists, the download of what the device
// lacks (cached by content hash), and the bundles opened on demand when a resource is asked for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/task/task.h"

namespace Velkar {

enum class TypeInclude : std::int32_t { Download = 0, Include = 1 };

struct DownloadFileContent {
    std::string Hash;
    std::int64_t Length = 0;
    TypeInclude IncludeType = TypeInclude::Download;
};

struct AssetResourceContent {
    std::string Path;
    std::string BundleName;
};

// Maps that keep the document's order.
template <class T>
using NamedList = std::vector<std::pair<std::string, T>>;

struct DownloadManifest {
    std::string CurrentVersion = "1.0.0";
    std::string CurrentBuildId = "1";
    NamedList<DownloadFileContent> BundleFiles;
    NamedList<AssetResourceContent> AssetResources;

    // Throws std::runtime_error on a document that does not parse or has the wrong shape.
    static DownloadManifest Parse(std::string_view json);
    DownloadFileContent* FindBundle(std::string_view name);
    const AssetResourceContent* FindResource(std::string_view id) const;
};

// An open zip bundle: its entries by name.
class AssetBundle {
public:
    // Null when the file is missing or no zip.
    static std::shared_ptr<AssetBundle> Open(const std::filesystem::path& file);
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // The bytes of "<name>.png", "<name>.wav" or the entry of that exact name.
    std::optional<std::string> Read(std::string_view name) const;
    bool Contains(std::string_view name) const;
    std::vector<std::string> EntryNames() const;

private:
    AssetBundle() = default;
    std::optional<std::string> ReadEntry(const std::string& entry) const;
    struct Zip;
    std::unique_ptr<Zip> zip;
};

// Whether a bundle name or hash from the manifest may become a path below the bundle root:
// relative, no "..", no empty or "." parts; sub-folders are fine.
bool IsSafeBundlePath(std::string_view name);

// A scene resource: the open bundle that holds it and the scene's path inside that bundle.
struct SceneAsset {
    std::shared_ptr<AssetBundle> Asset;
    std::string Path;
};

class AssetManager {
public:
    // Fetches one address: the body, or none for any failure.
    using Fetch = std::function<Engine::Task<std::optional<std::string>>(std::string url)>;
    using Progress = std::function<void(std::int64_t loaded, std::int64_t total)>;

    static constexpr int DownloadTask = 5;
    static constexpr int kFetchAttempts = 5;
    static constexpr double kRetryPauseMs = 2000;

    // `dataFolder` holds "assetBundle/"; `shippedFolder` holds "assetbundle/".
    AssetManager(std::filesystem::path dataFolder, std::filesystem::path shippedFolder,
                 Fetch fetch);

    void UpdateDownloadManifest(std::string_view json);
    void PrepareIncludeManifest(std::string_view json);
    const std::string& GetVersion() const { return downloadManifest.CurrentVersion; }
    const std::string& GetNumberBuild() const { return downloadManifest.CurrentBuildId; }
    const DownloadManifest& Manifest() const { return downloadManifest; }

    Engine::Task<> Download(std::string baseUrl, Progress onProgress);
    // With `expected`, an answer whose size or content hash differs from the bundle's counts as
    // a failed fetch: it is dropped and fetched again within the same bound.
    Engine::Task<std::string> DownloadAutoRetry(
        std::string url, std::optional<DownloadFileContent> expected = std::nullopt);
    // Whether the bytes are the bundle's: its length (when known) and its hash (when it is a
    // SHA-256 digest, the form the content baker writes).
    static bool MatchesContent(std::string_view bytes, const DownloadFileContent& content);
    bool CheckAvailableLocalAsset(const std::string& bundleName,
                                  const DownloadFileContent& content) const;
    std::filesystem::path GetAssetBundleSavePath(std::string_view assetName) const;
    std::filesystem::path GetAssetBundleSteamingPath(std::string_view assetName) const;

    // The open bundle that holds the resource, or null.
    std::shared_ptr<AssetBundle> LoadAssetObject(std::string_view resourceId);
    void UnloadAssetObject(std::string_view resourceId);
    // As LoadAssetObject, opening the bundle in a later frame instead of at once.
    Engine::Task<std::shared_ptr<AssetBundle>> LoadAssetObjectAsync(std::string resourceId);
    // The bundle and the path of a scene resource; none for an id the manifest lacks.
    Engine::Task<std::optional<SceneAsset>> LoadSceneAsset(std::string resourceId);
    // Closes the bundle that holds a scene resource.
    Engine::Task<> UnloadSceneAsset(std::string resourceId);
    bool IsOpen(std::string_view bundleName) const;

private:
    // The bundle's entry with the length that the manifest announcing its hash gave.
    DownloadFileContent Announced(const std::string& name, DownloadFileContent content) const;
    // Removes every symbolic link from the bundle root down to `folder` (the links, never what
    // they point to), so that nothing is read, deleted or written outside the root.
    bool RemoveLinksDownTo(const std::filesystem::path& folder) const;
    Engine::Task<> SaveBundle(std::string name, DownloadFileContent content, std::string url,
                              std::int64_t* loaded, std::int64_t total, Progress onProgress);

    std::filesystem::path savedRoot;
    std::filesystem::path shippedRoot;
    Fetch fetch;
    DownloadManifest downloadManifest;
    // A merged hash keeps the stored length; a download is checked against the new one.
    std::map<std::string, std::int64_t, std::less<>> announcedLength;
    std::map<std::string, std::shared_ptr<AssetBundle>, std::less<>> cachedAssetBundles;
};

}  // namespace Velkar
