// The battle scenery: each area has its own base (sky, fog and colour groups) and ground pieces
// laid end to end along the battlefield's depth. Behind the idle battle the chain grows ahead of
// the walking camera and drops pieces behind it; a fixed scenery is one piece at the origin.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/scene/component.h"

namespace Velkar {

namespace Engine {
class MeshRenderer;
class Node;
class SceneEnvironment;
}  // namespace Engine

namespace Scenery {

// On the root of each scenery base: what the scenery is and which pieces it streams.
class EnvironmentConfig : public Engine::Component {
public:
    VELKAR_CLONE(EnvironmentConfig)
    struct ColorConfig {
        glm::vec4 FogColor{1};
        glm::vec4 SkyboxColor{1};
        glm::vec4 ObjectColor{1};
        glm::vec4 TerrainColor{1};
    };

    // The sky: light, fog and sky colours of the battlefield.
    std::shared_ptr<Engine::SceneEnvironment> SkyboxObject;
    // Plain ground before and beyond a single fixed piece, so that its battlefield does not end
    // in the view; shown only while the scenery stands on one piece.
    std::shared_ptr<Engine::Node> ApronObject;
    std::vector<std::string> RandomGroupName;
    std::string EnvironmentId;
    std::vector<ColorConfig> ColorGroupConfig;
    // Draws uniformly in [0, count); the service binds its generator.
    std::function<int(int count)> random;

    // A random piece name that is neither of the two latest picks.
    std::string GetRandomSceneName();
    // The name at `index`; an index past the end gives the first.
    std::string GetSceneNameByIndex(int index) const;
    const std::vector<std::string>& RecentNames() const { return queueSceneName; }

protected:
    // Becomes the scenery service's current configuration.
    void OnAwake() override;

private:
    std::vector<std::string> queueSceneName;
};

}  // namespace Scenery

// One copy of a ground piece and what stands on it.
struct EnvironmentParentModel {
    std::shared_ptr<Engine::Node> node;
    std::shared_ptr<Engine::MeshRenderer> TerrainMeshRenderer;
    std::vector<std::shared_ptr<Engine::MeshRenderer>> UniqueObjectMeshRenderer;
};

// On the root of a piece scene ("[BaseGroup]..."): the piece as laid out and its copies.
class EnvironmentObject : public Engine::Component {
public:
    VELKAR_CLONE(EnvironmentObject)
    float Length = 20;
    std::shared_ptr<EnvironmentParentModel> parentModel;
    // Starts as [parentModel].
    std::vector<std::shared_ptr<EnvironmentParentModel>> CachedModel;
    // The first hidden copy, shown; a new copy when all are in use.
    std::shared_ptr<EnvironmentParentModel> GetFreEnvironmentParentModel();

protected:
    void OnAwake() override;
};

// Builds the scenery "scenes" by name: a base "s_<id>_base" and its pieces.
class ISceneryScenes {
public:
    virtual ~ISceneryScenes() = default;
    // The root of the scene of that name, or null when there is none.
    virtual std::shared_ptr<Engine::Node> Build(const std::string& sceneName) = 0;
};

// The area ids that name no campaign area: the battle core picks them for towers, dungeons and the
// arena.
struct EnviromentDefine {
    struct EnviromentId {
        static constexpr int TOWER_ALL = -1;
        static constexpr int TOWER_HUMAN = -2;
        static constexpr int TOWER_BEAST = -3;
        static constexpr int TOWER_MACHINE = -4;
        static constexpr int DUNGEON = -5;
        static constexpr int ARENA = -6;
    };
};

class EnvironmentManager : public Engine::Component {
public:
    enum class State { Normal = 0, Spawning = 1 };
    static constexpr int SpawnTotal = 6;
    static constexpr const char* kBaseGroupPrefix = "[BaseGroup]";

    using EnviromentId = EnviromentDefine::EnviromentId;

    static EnvironmentManager* Instance;
    // A campaign stage whose world-map row plays in the boss dungeon.
    static bool IsDungeonStage(int stage);

    void SetScenes(std::shared_ptr<ISceneryScenes> source) { scenes = std::move(source); }

    Engine::Task<> ChangeEnvironment(int areaId);
    Engine::Task<> ChangeEnvironment(std::string envData);
    // The camera target's depth; lays a piece when it passed the check mark.
    bool CheckSpawnNewObject(float current);
    Engine::Task<> SpawnNewModel(int index);
    Engine::Task<> SpawnNewModel();

    Scenery::EnvironmentConfig* CurrentConfig() const { return currentConfig.get(); }
    State CurrentState() const { return currentState; }
    const std::vector<std::shared_ptr<EnvironmentParentModel>>& StandingPieces() const {
        return spawnParentModels;
    }
    // Called by a base scene's configuration when it starts.
    void RegisterConfig(std::shared_ptr<Scenery::EnvironmentConfig> config);
    float CheckMarker() const { return currentCheckMarker; }
    float SpawnMarker() const { return currentSpawnMarker; }
    int ColorGroupIndex() const { return currentColorGroupIndex; }
    bool IsGrowing() const { return isSpamMap; }
    int LoadedPieceScenes() const { return static_cast<int>(cachedEnvironmentObjects.size()); }

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    EnvironmentObject* LoadPiece(const std::string& name);
    void Tint();
    void UnloadScenery();

    std::shared_ptr<ISceneryScenes> scenes;
    float currentSpawnMarker = 0;
    float currentCheckMarker = 0;
    float currentCameraPos = 0;
    std::unordered_map<std::string, std::shared_ptr<EnvironmentObject>> cachedEnvironmentObjects;
    std::vector<std::shared_ptr<Engine::Node>> loadedScenes;
    std::vector<std::shared_ptr<EnvironmentParentModel>> spawnParentModels;
    std::shared_ptr<Scenery::EnvironmentConfig> currentConfig;
    std::shared_ptr<Engine::Node> currentBase;
    int currentColorGroupIndex = 0;
    int typeSpawnMap = 0;
    bool isSpamMap = false;
    State currentState = State::Normal;
};

}  // namespace Velkar
