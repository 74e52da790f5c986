/*
 * Lays out the battle's ground and sky from strings such as "meadow-1-0": scenery id, colour group
 * and spawn type. ChangeEnvironment has a base built, waits until its EnvironmentConfig registers
 * through Instance, then lays and tints the pieces. After that CheckSpawnNewObject adds a piece
 * when the camera reaches the check marker, and SpawnNewModel hides the oldest, which returns to
 * the pool of its EnvironmentObject. currentState ties these together: while it is Spawning no
 * further piece is started, and a change by area id waits for Normal.
 */
#include "battle_view/scenery/environment_manager.h"

#include <charconv>
#include <random>
#include <stdexcept>

#include "battle_view/camera/main_camera.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/render3d/material.h"
#include "engine/render3d/scene/camera3d.h"
#include "engine/render3d/scene/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "records/battle_view/scenery_config.h"
#include "records/campaign/campaign_config.h"
#include "records/core/config_all.h"

namespace Velkar {

EnvironmentManager* EnvironmentManager::Instance = nullptr;

namespace Scenery {

// ChangeEnvironment waits for this registration, so the manager has to be awake before a base is.
void EnvironmentConfig::OnAwake() {
    queueSceneName.clear();
    if (EnvironmentManager::Instance) {
        EnvironmentManager::Instance->RegisterConfig(Self<EnvironmentConfig>());
    }
}

// With four names and the queue [p1, p3], the draw is between p2 and p4; picking p4 drops p1 and
// leaves [p3, p4]. An empty list gives an empty name.
std::string EnvironmentConfig::GetRandomSceneName() {
    std::vector<std::string> candidates;
    for (const auto& name : RandomGroupName) {
        if (std::find(queueSceneName.begin(), queueSceneName.end(), name) == queueSceneName.end()) {
            candidates.push_back(name);
        }
    }
    // Fewer than three names leave no fresh candidate; then any listed name serves.
    if (candidates.empty()) candidates = RandomGroupName;
    if (candidates.empty()) return {};
    const int count = static_cast<int>(candidates.size());
    const int pick = random ? std::clamp(random(count), 0, count - 1) : 0;
    if (queueSceneName.size() > 1) queueSceneName.erase(queueSceneName.begin());
    queueSceneName.push_back(candidates[pick]);
    return candidates[pick];
}

std::string EnvironmentConfig::GetSceneNameByIndex(int index) const {
    if (RandomGroupName.empty()) return {};
    if (index < 0 || index >= static_cast<int>(RandomGroupName.size())) return RandomGroupName[0];
    return RandomGroupName[index];
}

}  // namespace Scenery

// ---- Pieces ------------------------------------------------------------------------------------

namespace {
// Parts are found by child name: "terrain", and whatever begins with "props", so "propsLane"
// counts too. A missing terrain leaves its renderer null, which Tint checks.
std::shared_ptr<EnvironmentParentModel> ModelOf(const std::shared_ptr<Engine::Node>& node) {
    auto model = std::make_shared<EnvironmentParentModel>();
    model->node = node;
    if (const auto terrain = node->Find("terrain")) {
        model->TerrainMeshRenderer = terrain->Get<Engine::MeshRenderer>();
    }
    for (const auto& child : node->Children()) {
        if (child->Name().rfind("props", 0) == 0) {
            if (auto renderer = child->Get<Engine::MeshRenderer>()) {
                model->UniqueObjectMeshRenderer.push_back(std::move(renderer));
            }
        }
    }
    return model;
}
}  // namespace

// The root's first child becomes the template unless one is already set. It goes into the pool
// hidden, so the first request hands out the template itself before any copy is made.
void EnvironmentObject::OnAwake() {
    if (!parentModel) {
        for (const auto& child : GetNode()->Children()) {
            parentModel = ModelOf(child);
            break;
        }
    }
    if (!parentModel) return;
    parentModel->node->SetActive(false);
    CachedModel = {parentModel};
}

// A hidden node is what marks a copy as free, so SetActive(false) is all it takes to give one
// back. A reused copy still stands where it last stood; the caller must place it.
std::shared_ptr<EnvironmentParentModel> EnvironmentObject::GetFreEnvironmentParentModel() {
    for (const auto& model : CachedModel) {
        if (!model->node->ActiveSelf()) {
            model->node->SetActive(true);
            return model;
        }
    }
    if (!parentModel) return nullptr;
    auto copy = Instantiate(parentModel->node, NodePtr());
    copy->SetActive(true);
    auto model = ModelOf(copy);
    CachedModel.push_back(model);
    return model;
}

// ---- Service -----------------------------------------------------------------------------------

void EnvironmentManager::OnAwake() {
    Instance = this;
}

void EnvironmentManager::OnObjectDestroyed() {
    // A manager that woke later has already taken Instance, and the older one must not clear it.
    if (Instance == this) Instance = nullptr;
    Component::OnObjectDestroyed();
}

void EnvironmentManager::RegisterConfig(std::shared_ptr<Scenery::EnvironmentConfig> config) {
    currentConfig = std::move(config);
    // The lambda shares ownership of the generator, so the sequence goes on from call to call. The
    // seed is constant: each configuration bound here starts the same sequence. count must be at
    // least 1, which GetRandomSceneName ensures by returning early on an empty list.
    if (!currentConfig->random) {
        auto generator = std::make_shared<std::mt19937>(20260101U);
        currentConfig->random = [generator](int count) {
            return std::uniform_int_distribution<int>(0, count - 1)(*generator);
        };
    }
}

bool EnvironmentManager::IsDungeonStage(int stage) {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return false;
    const auto* row = config->WorldMapConfigRef.Find(stage);
    return row && *row && (*row)->enviromentId == EnviromentId::DUNGEON;
}

Engine::Task<> EnvironmentManager::ChangeEnvironment(int areaId) {
    const std::string envData = GameData::Config().EnvironmentConfigRef.At(areaId)->environmentId;
    // Stops the growth first; otherwise CheckSpawnNewObject could start another piece while this
    // coroutine still waits for Normal.
    isSpamMap = false;
    co_await Engine::WaitUntil([this] { return currentState == State::Normal; });
    co_await ChangeEnvironment(envData);
    co_await Engine::WaitUntil([this] { return currentState == State::Normal; });
}

namespace {
struct EnvParts {
    std::string sceneryId;
    int colorGroup = 0;
    int spawnType = 0;
};

// The whole text must read as one int: an empty part, "1x" or a number too large throws.
int ReadInt(const std::string& text, const std::string& whole) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("scenery \"" + whole + "\" does not read");
    }
    return value;
}

// In "meadow-1-0" the dashes stand at 6 and 8, giving "meadow", 1 and 0. An id can therefore hold
// no dash, and neither number can be negative.
EnvParts SplitEnvData(const std::string& envData) {
    const auto first = envData.find('-');
    const auto second = first == std::string::npos ? first : envData.find('-', first + 1);
    if (first == std::string::npos || second == std::string::npos ||
        envData.find('-', second + 1) != std::string::npos) {
        throw std::invalid_argument("scenery \"" + envData + "\" has not three parts");
    }
    return {envData.substr(0, first),
            ReadInt(envData.substr(first + 1, second - first - 1), envData),
            ReadInt(envData.substr(second + 1), envData)};
}
}  // namespace

// Resetting currentConfig is what makes ChangeEnvironment build a new base and wait for its
// registration.
void EnvironmentManager::UnloadScenery() {
    spawnParentModels.clear();
    cachedEnvironmentObjects.clear();
    for (const auto& scene : loadedScenes) scene->Destroy();
    loadedScenes.clear();
    if (currentBase) currentBase->Destroy();
    currentBase.reset();
    currentConfig.reset();
}

Engine::Task<> EnvironmentManager::ChangeEnvironment(std::string envData) {
    // Parsed before any member is changed here, so a malformed string throws with the standing
    // scenery untouched.
    const EnvParts parts = SplitEnvData(envData);
    currentColorGroupIndex = parts.colorGroup;
    typeSpawnMap = parts.spawnType;
    currentState = State::Spawning;
    isSpamMap = typeSpawnMap == 0;
    try {
        if (currentConfig && currentConfig->EnvironmentId != parts.sceneryId) {
            UnloadScenery();
            co_await Engine::NextFrame();
        }
        if (!currentConfig) {
            const std::string baseName = "s_" + parts.sceneryId + "_base";
            currentBase = scenes ? scenes->Build(baseName) : nullptr;
            if (!currentBase) throw std::runtime_error("no scenery scene " + baseName);
            GetNode()->AddChild(currentBase);
            co_await Engine::WaitUntil([this] { return currentConfig != nullptr; });
        }
        const bool lobby = MainCamera::Instane &&
                           MainCamera::Instane->CurrentState() == MainCamera::CameraState::Lobby;
        // A camera moved back off the standing chain (a new idle battle starts at 0) needs the
        // chain laid again as well; so does one that stands on the chain's first piece, where
        // the ground would end in the near part of the view.
        bool offChain = spawnParentModels.empty();
        if (!offChain && MainCamera::Instane && MainCamera::Instane->CameraTarget) {
            const float z = MainCamera::Instane->CameraTarget->WorldPosition().z;
            // With pieces 20 long laid from -40, the second stands at -20 and the spawn marker at
            // 80: a target at -25 or 85 needs a new chain, one at 0 does not. A lone piece is
            // compared with itself.
            const auto& behind =
                spawnParentModels[std::min<std::size_t>(1, spawnParentModels.size() - 1)];
            offChain = z < behind->node->WorldPosition().z || z > currentSpawnMarker;
        }
        if (currentConfig->EnvironmentId != parts.sceneryId || lobby || offChain) {
            currentConfig->EnvironmentId = parts.sceneryId;
            // The markers start over only with a new chain: pieces that stay keep theirs, or
            // the next piece would be laid over them.
            currentSpawnMarker = 0;
            currentCheckMarker = 0;
            currentCameraPos = 0;
            // Hiding returns the pieces to their pools; merely forgetting them would leave them in
            // view and never reused.
            for (const auto& piece : spawnParentModels) piece->node->SetActive(false);
            spawnParentModels.clear();
            // Type 0 lays the growing chain, type 1 one piece at the origin, and other numbers
            // none. Neither call goes back to Normal, so CheckSpawnNewObject stays blocked until
            // the whole chain stands.
            if (typeSpawnMap == 0) {
                for (int index = 0; index < SpawnTotal; ++index) co_await SpawnNewModel(index);
            } else if (typeSpawnMap == 1) {
                co_await SpawnNewModel();
            }
        }
    } catch (...) {
        // A state left at Spawning would keep callers waiting for Normal and stop the growth.
        currentState = State::Normal;
        throw;
    }
    if (currentConfig->ApronObject) currentConfig->ApronObject->SetActive(typeSpawnMap == 1);
    currentState = State::Normal;
    // Runs outside the try block: a colour group that the configuration lacks throws from at(),
    // but by then the state is Normal again.
    Tint();
}

void EnvironmentManager::Tint() {
    if (!currentConfig) return;
    const auto& colours = currentConfig->ColorGroupConfig.at(currentColorGroupIndex);
    // The first piece is enough where pieces share their materials, as those of SceneryLibrary do.
    if (!spawnParentModels.empty()) {
        const auto& first = spawnParentModels.front();
        for (const auto& renderer : first->UniqueObjectMeshRenderer) {
            renderer->SharedMaterial()->SetColor(Engine::MaterialProperty::kBlendColor,
                                                 colours.ObjectColor);
        }
        if (first->TerrainMeshRenderer) {
            first->TerrainMeshRenderer->SharedMaterial()->SetColor(
                Engine::MaterialProperty::kBlendColor, colours.TerrainColor);
        }
    }
    if (const auto& sky = currentConfig->SkyboxObject) {
        sky->environment.fogColor = glm::vec3(colours.FogColor);
        sky->environment.skyHorizon = glm::vec3(colours.FogColor);
        sky->environment.skyTop = glm::vec3(colours.SkyboxColor);
    }
}

bool EnvironmentManager::CheckSpawnNewObject(float current) {
    currentCameraPos = current;
    if (currentState != State::Normal || current < currentCheckMarker || !isSpamMap) return false;
    // Nothing awaits this task, so -1 tells SpawnNewModel to set the state back to Normal itself.
    SpawnNewModel(-1);
    return true;
}

// The raw pointer must not be kept past UnloadScenery, which clears the map. A name that failed is
// not remembered, so the next request builds it again.
EnvironmentObject* EnvironmentManager::LoadPiece(const std::string& name) {
    if (const auto found = cachedEnvironmentObjects.find(name);
        found != cachedEnvironmentObjects.end()) {
        return found->second.get();
    }
    auto scene = scenes ? scenes->Build(name) : nullptr;
    std::shared_ptr<EnvironmentObject> piece;
    if (scene) {
        GetNode()->AddChild(scene);
        loadedScenes.push_back(scene);
        if (scene->Name().rfind(kBaseGroupPrefix, 0) == 0) piece = scene->Get<EnvironmentObject>();
    }
    if (!piece) {
        Engine::LogError(Engine::LogChannel::Battle, "[Error] Scene {} can not find [BaseGroup]",
                         name);
        return nullptr;
    }
    cachedEnvironmentObjects.emplace(name, piece);
    return piece.get();
}

Engine::Task<> EnvironmentManager::SpawnNewModel(int index) {
    currentState = State::Spawning;
    EnvironmentObject* piece = LoadPiece(currentConfig->GetRandomSceneName());
    // The markers have not moved yet, so a failed piece leaves no gap: the next one takes its
    // place.
    if (!piece) {
        if (index == -1) currentState = State::Normal;
        co_return;
    }
    const auto copy = piece->GetFreEnvironmentParentModel();
    // The chain begins two lengths behind the check marker. With the marker at 0 and length 20,
    // six pieces stand at -40, -20, 0, 20, 40 and 60, and the spawn marker ends at 80.
    if (index == 0) currentSpawnMarker = currentCheckMarker - 2 * piece->Length;
    copy->node->SetWorldPosition({0, 0, currentSpawnMarker});
    currentSpawnMarker += piece->Length;
    spawnParentModels.push_back(copy);
    if (static_cast<int>(spawnParentModels.size()) > SpawnTotal) {
        spawnParentModels.front()->node->SetActive(false);
        spawnParentModels.erase(spawnParentModels.begin());
    }
    // The fourth standing piece sets the mark, 20 in that chain. When the camera gets there, a
    // piece is laid at 80, the one at -40 is dropped and the mark moves to 40; the trimming above
    // has to come first for that.
    if (spawnParentModels.size() > 3) {
        currentCheckMarker = spawnParentModels[3]->node->WorldPosition().z;
    }
    co_await Engine::NextFrame();
    if (index == -1) currentState = State::Normal;
}

// Leaves the markers alone and returns with the state still Spawning, for ChangeEnvironment to
// reset.
Engine::Task<> EnvironmentManager::SpawnNewModel() {
    currentState = State::Spawning;
    EnvironmentObject* piece = LoadPiece(currentConfig->GetSceneNameByIndex(0));
    if (!piece) co_return;
    const auto copy = piece->GetFreEnvironmentParentModel();
    copy->node->SetWorldPosition({0, 0, 0});
    spawnParentModels.push_back(copy);
    co_await Engine::NextFrame();
}

}  // namespace Velkar
