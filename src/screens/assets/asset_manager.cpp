/*
 * Keeps a manifest of bundles and resources and serves resources from zip bundles on disk.
 * Manifest JSON is parsed into name-ordered lists; a later manifest is merged into the current
 * one. Download compares that manifest with the saved folder, fetches what is lacking in small
 * batches, checks the bytes and stores each bundle as a file named by its hash. Loading then maps
 * a resource id to its bundle name, opens the zip from the shipped or saved folder, and caches it
 * by bundle name. Names and hashes go through IsSafeBundlePath before loading or downloading
 * builds a path from them.
 */
#include "screens/assets/asset_manager.h"

#include <zip.h>

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include <openssl/evp.h>
#include <boost/json.hpp>

#include "engine/log/log.h"
#include "engine/task/wait.h"
#include "platform/storage/files.h"

namespace Velkar {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

// A missing key and an explicit null both give the fallback; a value of another type throws, so a
// malformed manifest is rejected instead of half read.
std::string StringOf(const json::object& object, std::string_view key, std::string fallback) {
    const auto* value = object.if_contains(key);
    if (!value || value->is_null()) return fallback;
    if (!value->is_string())
        throw std::runtime_error("manifest: \"" + std::string(key) + "\" is not a text");
    return std::string(value->as_string());
}

// Missing or null counts as 0, which the length checks later treat as "size unknown".
std::int64_t IntegerOf(const json::object& object, std::string_view key) {
    const auto* value = object.if_contains(key);
    if (!value || value->is_null()) return 0;
    if (value->is_int64()) return value->as_int64();
    if (value->is_uint64()) return std::int64_t(value->as_uint64());
    // A number written with a fraction or exponent is parsed as a double and is cut toward zero:
    // 1e3 gives 1000, 12.9 gives 12.
    if (value->is_double()) return std::int64_t(value->as_double());
    throw std::runtime_error("manifest: \"" + std::string(key) + "\" is not a number");
}

// The pointer refers into the parsed document and is valid only while that document lives; null
// means the section is absent, which callers treat as empty.
const json::object* ObjectOf(const json::object& object, std::string_view key) {
    const auto* value = object.if_contains(key);
    if (!value || value->is_null()) return nullptr;
    if (!value->is_object())
        throw std::runtime_error("manifest: \"" + std::string(key) + "\" is not an object");
    return &value->as_object();
}

// Linear search that returns the first match. The pointer goes into a vector, so it must not be
// kept across an emplace_back on the same list.
template <class T>
T* FindIn(NamedList<T>& list, std::string_view name) {
    for (auto& [key, value] : list) {
        if (key == name) return &value;
    }
    return nullptr;
}

// The search resumes behind the inserted text, so a replacement that itself contains `from` is not
// replaced again. `from` must not be empty, or the loop would not end.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// ---- Manifest

DownloadManifest DownloadManifest::Parse(std::string_view text) {
    const json::value document = json::parse(text);
    if (!document.is_object()) throw std::runtime_error("manifest: the document is no object");
    const json::object& root = document.as_object();
    // Starts from the struct's defaults, so a document without a version or build id yields
    // "1.0.0" and "1".
    DownloadManifest manifest;
    manifest.CurrentVersion = StringOf(root, "CurrentVersion", manifest.CurrentVersion);
    manifest.CurrentBuildId = StringOf(root, "CurrentBuildId", manifest.CurrentBuildId);
    if (const auto* bundles = ObjectOf(root, "BundleFiles")) {
        for (const auto& [name, value] : *bundles) {
            if (!value.is_object()) throw std::runtime_error("manifest: bundle is no object");
            const json::object& entry = value.as_object();
            DownloadFileContent content;
            content.Hash = StringOf(entry, "Hash", "");
            content.Length = IntegerOf(entry, "Length");
            // Just the number 1 marks a bundle as shipped; a missing field or any other number
            // means it has to be downloaded.
            content.IncludeType =
                IntegerOf(entry, "IncludeType") == 1 ? TypeInclude::Include : TypeInclude::Download;
            manifest.BundleFiles.emplace_back(std::string(name), std::move(content));
        }
    }
    if (const auto* resources = ObjectOf(root, "AssetResources")) {
        for (const auto& [id, value] : *resources) {
            if (!value.is_object()) throw std::runtime_error("manifest: resource is no object");
            const json::object& entry = value.as_object();
            manifest.AssetResources.emplace_back(
                std::string(id), AssetResourceContent{StringOf(entry, "Path", ""),
                                                      StringOf(entry, "BundleName", "")});
        }
    }
    return manifest;
}

// The result is mutable so that a merge can change the entry in place; null when the name is
// unknown.
DownloadFileContent* DownloadManifest::FindBundle(std::string_view name) {
    return FindIn(BundleFiles, name);
}

const AssetResourceContent* DownloadManifest::FindResource(std::string_view id) const {
    for (const auto& [key, value] : AssetResources) {
        if (key == id) return &value;
    }
    return nullptr;
}

bool IsSafeBundlePath(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    // On Windows a backslash separates folders and a colon follows a drive letter, so either could
    // lead the joined path out of the root.
    if (name.find('\\') != std::string_view::npos || name.find(':') != std::string_view::npos)
        return false;
    // A NUL would end the name early once it is passed on as a C string, so the checked name and
    // the opened one would differ.
    if (name.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The bound is inclusive so that a trailing slash is caught: for "a/" the second round starts
    // at 2, equal to the size, and finds an empty part. For "sprite/a" the parts are "sprite" and
    // "a", then start becomes 9 and the loop ends.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// ---- Bundles

struct AssetBundle::Zip {
    zip_t* archive = nullptr;
    ~Zip() {
        // The archive is only read, so it is closed by discarding, which writes nothing back.
        if (archive) zip_discard(archive);
    }
};

std::shared_ptr<AssetBundle> AssetBundle::Open(const fs::path& file) {
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
    if (!archive) return nullptr;
    // The constructor is private, which std::make_shared could not call, hence the plain new.
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->zip = std::make_unique<Zip>();
    bundle->zip->archive = archive;
    return bundle;
}

// Defined here because unique_ptr needs the complete Zip type to destroy it, and the header only
// declares that type.
AssetBundle::~AssetBundle() = default;

// Gives the whole uncompressed entry or none: a missing entry, a failed open and a short read all
// end as nullopt, so callers never see partial bytes.
std::optional<std::string> AssetBundle::ReadEntry(const std::string& entry) const {
    zip_stat_t stat;
    if (zip_stat(zip->archive, entry.c_str(), 0, &stat) != 0) return std::nullopt;
    zip_file_t* file = zip_fopen(zip->archive, entry.c_str(), 0);
    if (!file) return std::nullopt;
    std::string bytes(std::size_t(stat.size), '\0');
    const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
    if (read < 0 || zip_uint64_t(read) != stat.size) return std::nullopt;
    return bytes;
}

std::optional<std::string> AssetBundle::Read(std::string_view name) const {
    const std::string base(name);
    // The order decides between entries of the same base name: with both "icon.png" and "icon.wav"
    // present, "icon" yields the picture. The empty suffix comes last, for names that already
    // carry their extension.
    for (const char* suffix : {".png", ".wav", ".ogg", ""}) {
        if (auto bytes = ReadEntry(base + suffix)) return bytes;
    }
    return std::nullopt;
}

bool AssetBundle::Contains(std::string_view name) const {
    const std::string base(name);
    for (const char* suffix : {".png", ".wav", ".ogg", ""}) {
        // Looks at the archive's directory without unpacking, so Read can still return none for an
        // entry that is listed but damaged. The suffixes must stay the same as in Read.
        if (zip_name_locate(zip->archive, (base + suffix).c_str(), 0) >= 0) return true;
    }
    return false;
}

std::vector<std::string> AssetBundle::EntryNames() const {
    std::vector<std::string> names;
    const zip_int64_t count = zip_get_num_entries(zip->archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // libzip returns null for an index whose name it cannot give; such entries are skipped, so
        // the list can be shorter than the count.
        if (const char* name = zip_get_name(zip->archive, zip_uint64_t(i), 0))
            names.push_back(name);
    }
    return names;
}

// ---- Manager

AssetManager::AssetManager(fs::path dataFolder, fs::path shippedFolder, Fetch fetchFn)
    : savedRoot(std::move(dataFolder) / "assetBundle"),
      shippedRoot(std::move(shippedFolder) / "assetbundle"),
      fetch(std::move(fetchFn)) {
    // Failures are ignored at this point; SaveBundle creates the folder it needs again and throws
    // if that fails.
    std::error_code error;
    for (const char* folder : {"prefab", "scene", "sprite"})
        fs::create_directories(savedRoot / folder, error);
}

void AssetManager::UpdateDownloadManifest(std::string_view json) {
    // Parsed completely before anything is changed, so a document that throws leaves the current
    // manifest as it was.
    DownloadManifest incoming = DownloadManifest::Parse(json);
    downloadManifest.CurrentVersion = incoming.CurrentVersion;
    downloadManifest.CurrentBuildId = incoming.CurrentBuildId;
    // Bundles the new document does not mention stay in the manifest. Bundles already open stay
    // cached too, even when their hash changes, until they are unloaded.
    for (auto& [name, content] : incoming.BundleFiles) {
        announcedLength[name] = content.Length;
        if (DownloadFileContent* known = downloadManifest.FindBundle(name)) {
            if (known->Hash != content.Hash) {
                known->Hash = content.Hash;
                // The shipped copy belongs to the old hash, so from now on the bundle has to come
                // from the saved folder.
                known->IncludeType = TypeInclude::Download;
            }
        } else {
            downloadManifest.BundleFiles.emplace_back(name, content);
        }
    }
    for (auto& [id, content] : incoming.AssetResources) {
        if (AssetResourceContent* known = FindIn(downloadManifest.AssetResources, id)) {
            *known = content;
        } else {
            downloadManifest.AssetResources.emplace_back(id, content);
        }
    }
}

// Replaces the manifest instead of merging, so it belongs before UpdateDownloadManifest; anything
// merged earlier is lost.
void AssetManager::PrepareIncludeManifest(std::string_view json) {
    downloadManifest = DownloadManifest::Parse(json);
    // Lengths from earlier merges would otherwise override those of the new manifest in Announced.
    announcedLength.clear();
}

// Example: a bundle stored with length 100 is merged with a new hash and length 120. The entry
// still says 100, but the copy returned here says 120, and that is what files and downloads are
// measured against.
DownloadFileContent AssetManager::Announced(const std::string& name,
                                            DownloadFileContent content) const {
    if (const auto known = announcedLength.find(name); known != announcedLength.end())
        content.Length = known->second;
    return content;
}

// Walks the path from its first part downwards. With the root "/d/assetBundle", the prefixes "/"
// and "/d" are shorter than the root and skipped; the root itself and each folder below it are
// tested. `folder` must therefore lie under savedRoot.
bool AssetManager::RemoveLinksDownTo(const fs::path& folder) const {
    std::error_code error;
    bool removed = false;
    fs::path at;
    for (const auto& part : folder) {
        at /= part;
        // Above the root lies the data folder, which is the player's to arrange.
        if (at.native().size() < savedRoot.native().size()) continue;
        // symlink_status describes the link itself, whereas status would follow it and never
        // report a link.
        if (fs::is_symlink(fs::symlink_status(at, error))) {
            Engine::LogWarning(Engine::LogChannel::Requests,
                               "bundle folder {} was a link: the link is removed", at.string());
            fs::remove(at, error);
            removed = true;
        }
    }
    return removed;
}

bool AssetManager::MatchesContent(std::string_view bytes, const DownloadFileContent& content) {
    // A length of 0 or less means unknown and skips the size test.
    if (content.Length > 0 && static_cast<std::int64_t>(bytes.size()) != content.Length)
        return false;
    const std::string& hash = content.Hash;
    const bool digest =
        hash.size() == 2 * 32 && std::ranges::all_of(hash, [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        });
    // A hash that is not 64 hex characters cannot be compared with a SHA-256 sum, so the length
    // test alone decides.
    if (!digest) return true;
    unsigned char sum[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), sum, &size, EVP_sha256(), nullptr) != 1)
        return false;
    static constexpr char kHex[] = "0123456789abcdef";
    for (unsigned int i = 0; i < size; ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'F' ? char(c - 'A' + 'a') : c; };
        // Each byte is compared as two hex digits, high half first: 0xA7 must match 'a' and then
        // '7'. Letters of the manifest's hash are lowered first, so its case does not matter.
        if (lower(hash[2 * i]) != kHex[sum[i] >> 4] || lower(hash[2 * i + 1]) != kHex[sum[i] & 15])
            return false;
    }
    return true;
}

fs::path AssetManager::GetAssetBundleSavePath(std::string_view assetName) const {
    return savedRoot / fs::path(assetName);
}

fs::path AssetManager::GetAssetBundleSteamingPath(std::string_view assetName) const {
    return shippedRoot / fs::path(assetName);
}

// Besides answering, this cleans the bundle's folder: regular files other than the wanted one are
// deleted. Presence is judged by file name and size; the content is not hashed again.
bool AssetManager::CheckAvailableLocalAsset(const std::string& bundleName,
                                            const DownloadFileContent& content) const {
    // Names from the server never leave the bundle root, and nothing is deleted for them.
    if (!IsSafeBundlePath(bundleName) || !IsSafeBundlePath(content.Hash)) return false;
    const fs::path folder = GetAssetBundleSavePath(bundleName);
    // If a link was removed, the folder behind it is no longer reachable by this path, so the
    // bundle counts as absent.
    if (RemoveLinksDownTo(folder)) return false;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return false;
    const std::int64_t length = Announced(bundleName, content).Length;
    bool present = false;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const fs::file_status status = entry.symlink_status(error);
        // A link is removed itself; what it points to is never looked at.
        if (fs::is_symlink(status)) {
            fs::remove(entry.path(), error);
            continue;
        }
        // Subfolders are left alone, since one bundle name may be the parent folder of another, as
        // "a" is of "a/b".
        if (!fs::is_regular_file(status)) continue;
        // With an announced length of 120, a file of 100 bytes under the right hash is deleted and
        // reported absent, so Download fetches it again.
        const bool whole =
            length <= 0 || static_cast<std::int64_t>(entry.file_size(error)) == length;
        if (entry.path().filename() == content.Hash && whole) {
            present = true;
        } else {
            // An older build, a write cut off before its rename, or a file of the wrong size.
            fs::remove(entry.path(), error);
        }
    }
    return present;
}

// A failed fetch and rejected bytes share one path and one attempt count. With five attempts there
// are at most four pauses of 2000 ms; the fifth failure throws at once.
Engine::Task<std::string> AssetManager::DownloadAutoRetry(
    std::string url, std::optional<DownloadFileContent> expected) {
    for (int attempt = 1;; ++attempt) {
        std::optional<std::string> bytes = co_await fetch(url);
        if (bytes && expected && !MatchesContent(*bytes, *expected)) {
            Engine::LogWarning(Engine::LogChannel::Requests,
                               "bundle {} came with {} bytes that are not the bundle's ({} bytes, "
                               "hash {}): dropped",
                               url, bytes->size(), expected->Length, expected->Hash);
            bytes.reset();
        }
        if (bytes) co_return std::move(*bytes);
        if (attempt >= kFetchAttempts)
            throw std::runtime_error("bundle " + url + " could not be fetched");
        Engine::LogWarning(Engine::LogChannel::Requests, "bundle {} failed, try {} of {}", url,
                           attempt, kFetchAttempts);
        co_await Engine::DelayRealtime(kRetryPauseMs);
    }
}

// Expects a name and hash that already passed IsSafeBundlePath, as Download ensures. `loaded` is
// shared by the tasks of a download and must outlive them.
Engine::Task<> AssetManager::SaveBundle(std::string name, DownloadFileContent content,
                                        std::string url, std::int64_t* loaded, std::int64_t total,
                                        Progress onProgress) {
    // The bytes are complete and checked in memory before the disk is touched, so a failed
    // download leaves the saved folder unchanged.
    const std::string bytes = co_await DownloadAutoRetry(url, Announced(name, content));
    const fs::path folder = GetAssetBundleSavePath(name);
    RemoveLinksDownTo(folder);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw std::runtime_error("cannot make " + folder.string() + ": " + error.message());
    // Written through no link: a planted one at the bundle's name is removed first.
    if (fs::is_symlink(fs::symlink_status(folder / content.Hash, error)))
        fs::remove(folder / content.Hash, error);
    // Written aside and renamed, so a cut-off write never counts as the bundle.
    if (!Platform::Files::WriteAtomically(folder / content.Hash, bytes))
        throw std::runtime_error("cannot write " + (folder / content.Hash).string());
    *loaded += content.Length;
    // Progress moves per finished bundle, not per received byte.
    if (onProgress) onProgress(*loaded, total);
}

Engine::Task<> AssetManager::Download(std::string baseUrl, Progress onProgress) {
    const std::string base = Replace(baseUrl, "{version}", downloadManifest.CurrentVersion);
    Engine::LogInfo(Engine::LogChannel::Requests, "download resource {}", base);
    std::int64_t total = 0;
    std::vector<std::pair<std::string, DownloadFileContent>> missing;
    for (auto& [name, content] : downloadManifest.BundleFiles) {
        // Applies to shipped bundles as well: after this call LoadAssetObject looks for each
        // bundle in the saved folder.
        content.IncludeType = TypeInclude::Download;
        if (!IsSafeBundlePath(name) || !IsSafeBundlePath(content.Hash)) {
            Engine::LogError(Engine::LogChannel::Requests,
                             "bundle \"{}\" (hash \"{}\") is refused: not a plain relative name",
                             name, content.Hash);
            continue;
        }
        if (CheckAvailableLocalAsset(name, content)) continue;
        // SaveBundle adds this same stored length when it finishes, so the reported progress adds
        // up to exactly this total.
        total += content.Length;
        missing.emplace_back(name, content);
    }
    if (onProgress) onProgress(0, total);
    if (total == 0) co_return;
    std::int64_t loaded = 0;
    // A batch must finish before the next starts: 12 missing bundles run as 5, 5 and 2.
    for (std::size_t start = 0; start < missing.size(); start += DownloadTask) {
        std::vector<Engine::Task<>> batch;
        const std::size_t end = std::min(missing.size(), start + DownloadTask);
        for (std::size_t i = start; i < end; ++i) {
            const auto& [name, content] = missing[i];
            std::string url = base;
            if (!url.empty() && url.back() != '/') url += '/';
            url += name;
            // Name, content and url are copied into the task, so reusing the loop's variables does
            // not affect it. `loaded` lives in this coroutine, which waits for the batch below.
            batch.push_back(SaveBundle(name, content, url, &loaded, total, onProgress));
        }
        co_await Engine::WhenAll(std::move(batch));
    }
}

// Resources of one bundle share a single open archive, because the cache is keyed by bundle name
// and not by resource id.
std::shared_ptr<AssetBundle> AssetManager::LoadAssetObject(std::string_view resourceId) {
    const AssetResourceContent* resource = downloadManifest.FindResource(resourceId);
    if (!resource) return nullptr;
    const std::string& name = resource->BundleName;
    if (const auto cached = cachedAssetBundles.find(name); cached != cachedAssetBundles.end())
        return cached->second;
    std::shared_ptr<AssetBundle> bundle;
    const DownloadFileContent* content = downloadManifest.FindBundle(name);
    if (content && IsSafeBundlePath(name)) {
        if (content->IncludeType == TypeInclude::Include) {
            bundle = AssetBundle::Open(GetAssetBundleSteamingPath(name));
        } else if (IsSafeBundlePath(content->Hash)) {
            bundle = AssetBundle::Open(GetAssetBundleSavePath(name) / content->Hash);
        }
    }
    // A failed open is cached as null too, so later loads return null without trying the disk
    // again until UnloadAssetObject removes the entry.
    cachedAssetBundles.emplace(name, bundle);
    return bundle;
}

Engine::Task<std::shared_ptr<AssetBundle>> AssetManager::LoadAssetObjectAsync(
    std::string resourceId) {
    const AssetResourceContent* resource = downloadManifest.FindResource(resourceId);
    if (!resource) co_return nullptr;
    if (const auto cached = cachedAssetBundles.find(resource->BundleName);
        cached != cachedAssetBundles.end())
        co_return cached->second;
    // The open is started now and taken up the next frame, as an asynchronous open would be.
    co_await Engine::NextFrame();
    // Looks the id up afresh, because the manifest may have changed during the wait and the
    // earlier pointer may no longer be valid.
    co_return LoadAssetObject(resourceId);
}

Engine::Task<std::optional<SceneAsset>> AssetManager::LoadSceneAsset(std::string resourceId) {
    const AssetResourceContent* resource = downloadManifest.FindResource(resourceId);
    if (!resource) co_return std::nullopt;
    // Copied before the wait, since a manifest update in between could move or replace the entry.
    const std::string path = resource->Path;
    auto bundle = co_await LoadAssetObjectAsync(resourceId);
    // The result can hold a null bundle: nullopt means the id is unknown, while a null Asset means
    // its bundle did not open.
    co_return SceneAsset{std::move(bundle), path};
}

Engine::Task<> AssetManager::UnloadSceneAsset(std::string resourceId) {
    UnloadAssetObject(resourceId);
    co_return;
}

// Affects every resource of the same bundle. Only the cache's reference is dropped; the archive
// closes once the last shared_ptr to it is gone.
void AssetManager::UnloadAssetObject(std::string_view resourceId) {
    const AssetResourceContent* resource = downloadManifest.FindResource(resourceId);
    if (!resource) return;
    const auto cached = cachedAssetBundles.find(resource->BundleName);
    if (cached != cachedAssetBundles.end()) cachedAssetBundles.erase(cached);
}

bool AssetManager::IsOpen(std::string_view bundleName) const {
    const auto cached = cachedAssetBundles.find(bundleName);
    // A cached null, left by a failed open, does not count as open.
    return cached != cachedAssetBundles.end() && cached->second;
}

}  // namespace Velkar
