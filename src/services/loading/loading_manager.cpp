/*
 * Keeps two whole-run components reachable through file-level pointers and parses version texts.
 * The loading holder is built on first demand, while the token holder registers itself as it
 * wakes. Neither pointer owns its object, so each component clears its own when destroyed.
 */
#include "services/loading/loading_manager.h"

#include <charconv>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Velkar {
namespace {
LoadingManager* instance = nullptr;
SaveDataChangeOverScene* tokenHolder = nullptr;
}  // namespace

LoadingManager& LoadingManager::Instance() {
    if (instance) return *instance;
    auto& scenes = Engine::SceneLoader::Current();
    auto node = std::make_shared<Engine::Node>("[General] Loading Manager");
    auto manager = node->Add<LoadingManager>();
    scenes.PersistentScene().Root()->AddChild(node);
    instance = manager.get();
    return *instance;
}

LoadingManager* LoadingManager::TryInstance() {
    return instance;
}

void LoadingManager::OnObjectDestroyed() {
    // The comparison keeps the end of an unregistered holder from clearing the pointer to the
    // registered one.
    if (instance == this) instance = nullptr;
    Component::OnObjectDestroyed();
}

SaveDataChangeOverScene* SaveDataChangeOverScene::Instance() {
    return tokenHolder;
}

void SaveDataChangeOverScene::OnAwake() {
    // A later copy leaves before registering, so the token of the first one stays the one that
    // Instance gives.
    if (tokenHolder && tokenHolder != this) {
        if (Engine::Node* node = GetNode()) node->Destroy();
        return;
    }
    tokenHolder = this;
    if (auto node = NodePtr(); node && node->Parent())
        Engine::SceneLoader::Current().DontDestroyOnLoad(node);
}

void SaveDataChangeOverScene::OnObjectDestroyed() {
    if (tokenHolder == this) tokenHolder = nullptr;
    Component::OnObjectDestroyed();
}

bool BuildInfo::TryGetVersion(std::string_view version, int& major, int& minor, int& buildNumber) {
    major = minor = buildNumber = 0;
    if (version.empty()) return false;
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t dot = version.find('.', start);
        // A closing dot yields an empty last part: "2.20." splits into "2", "20" and "", and fails
        // below.
        parts.push_back(version.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 3) return false;
    // Collected apart from the outputs, which thus stay 0 when a later part fails.
    int values[3] = {};
    for (int i = 0; i < 3; ++i) {
        const auto part = parts[static_cast<std::size_t>(i)];
        const auto result = std::from_chars(part.data(), part.data() + part.size(), values[i]);
        // The end pointer must reach the end of the part: "3b" reads 3 but stops at "b" and is
        // refused. A number too large for int fails through the error code.
        if (part.empty() || result.ec != std::errc{} || result.ptr != part.data() + part.size())
            return false;
    }
    major = values[0];
    minor = values[1];
    buildNumber = values[2];
    return true;
}

}  // namespace Velkar
