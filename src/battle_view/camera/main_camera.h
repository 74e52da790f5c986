// The battle scene's one camera rig: it looks at a moving target point, eases toward the setting
// chosen for the moment (idle walk, combat, boss, lobby...), orbits under the player's drag and
// plays the boss, meteor, tower and versus entrances with their shake.
#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace Velkar {

namespace Engine {
class Camera3D;
class Node;
}  // namespace Engine

// The set of objects the boss entrance and the meteor fall show.
struct BossAppear {
    static constexpr int kMeteors = 5;
    static constexpr int kNoticeMarks = 10;
    std::shared_ptr<Engine::Node> root;
    std::shared_ptr<Engine::Node> MeteorObjects;
    std::vector<std::shared_ptr<Engine::Node>> FlyingMeteors;
    std::shared_ptr<Engine::Node> BaseLightEffectTransform;
    // The first child of each is the visible part.
    std::vector<std::shared_ptr<Engine::Node>> LightEffects;
    std::shared_ptr<Engine::Node> BaseNoticeEffectTransform;
    std::vector<std::shared_ptr<Engine::Node>> NoticeMark;
};

class MainCamera : public Engine::Component {
public:
    enum class CameraSetting {
        NormalCombat = 0,
        BossCombat = 1,
        BossDungeonCombat = 2,
        Moving = 3,
        Lobby = 4,
        IdleMove = 5
    };
    enum class CameraState { Normal = 0, CinematicBoss = 1, Meteor = 2, Lobby = 3, Shake = 4 };

    struct CameraConfig {
        float CameraHeight = 5;
        float CameraDistance = 5;
        float FieldOfView = 60;
        float CameraAngle = 13;
        glm::vec3 TargetDelta{0};
        float MinAngleY = 20;
        float MaxAngleY = 70;
        // (0, height - distance x tan(angle), 0): the look-at point above the target.
        void CalculateTargetDelta();
    };

    static constexpr int kNoTouch = INT_MIN;
    // The easing steps by this fixed length, whatever the frame time.
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kLobbyRate = 1000;
    static constexpr float kShakeSeconds = 1.2f;
    static constexpr float kShakeStrength = 5;
    static constexpr int kShakeVibrato = 20;

    // The rig of the running battle scene (so spelled), or null.
    static MainCamera* Instane;

    // Builds the rig: target, pivot, the world camera with its UI and skill overlays, and the
    // entrance sets. Put the node in a loaded scene.
    static std::shared_ptr<Engine::Node> Create();

    CameraConfig moveConfig, idleMoveConfig, normalCombatConfig, bossCombatConfig,
        bossDungeonCombatConfig, lobbyConfig;
    float moveSpeed = 10;
    float fovSpeed = 10;
    float sensitivityX = 5;
    float sensitivityY = 5;
    float maxAngleX = 30;
    float cinematicBossDurationTime = 1.2f;

    std::shared_ptr<Engine::Node> CameraTarget;
    Engine::Camera3D& DefaultCamera() const { return *currentCamera; }
    Engine::Camera3D& ActiveSkillCamera() const { return *activeSkillCamera; }
    CameraState CurrentState() const { return currentState; }
    const CameraConfig& CurrentConfig() const { return *currentConfig; }
    const glm::vec3& TargetDeltaNow() const { return targetDelta; }
    float AngleX() const { return angleX; }
    Engine::Node& CameraNode() const { return *cameraNode; }
    Engine::Node& Pivot() const { return *pivot; }
    BossAppear& BossSet() { return bossAppearData; }
    Engine::Node& TowerSky() const { return *towerSkyData; }
    Engine::Node& TowerAppear() const { return *towerAppearData; }
    bool IsDragging() const { return rotateTouchId != kNoTouch; }

    void ChangeCameraSetting(CameraSetting settingCamera);
    void ChangeState(CameraState state);
    void ForceCameraToIdle();
    // Pointer positions and frame deltas in screen units.
    void UpdateTouchBegin(int pointerId);
    void UpdateTouchMove(int pointerId, glm::vec2 delta);
    void UpdateTouchEnd(int pointerId);
    // One easing step (LateUpdate calls it).
    void Ease();

    Engine::Task<> StartCinematicBossAsync(std::vector<glm::vec3> noticePos, int spawnCount,
                                           glm::vec3 baseSpawn, int typeCinematic);
    Engine::Task<> StartCinematicMetor(int spawnCount, glm::vec3 pos);
    Engine::Task<> StartCinematicTowerAsync(glm::vec3 baseSpawn);
    Engine::Task<> StartCinematicPvpAsync(glm::vec3 baseSpawn);

    // Called with the target's depth after each easing step (the scenery grows with it).
    std::function<void(float)> onTargetDepth;

protected:
    void OnAwake() override;
    void LateUpdate() override;
    void OnObjectDestroyed() override;

private:
    Engine::Task<> AnimationCinematicBoss(std::vector<glm::vec3> noticePos, int spawnCount,
                                          int typeCinematic, std::shared_ptr<bool> complete);
    Engine::Task<> AnimationCinematicMeteor(int spawnCount, glm::vec3 pos,
                                            std::shared_ptr<bool> complete);
    Engine::Task<> AnimationCinematicPvp(std::shared_ptr<bool> complete);
    Engine::Task<> ShowBossAppearEffect();
    Engine::Task<> ShowTowerSkyEffect();
    Engine::Task<> Shake();
    void HideBossSet();
    void SetFieldOfView(float degrees);
    glm::vec3 ConfigPosition(const CameraConfig& config) const;
    void LookAtTarget();
    void CalculateAll();

    std::shared_ptr<Engine::Node> pivot, cameraNode;
    std::shared_ptr<Engine::Camera3D> currentCamera, uICamera, activeSkillCamera;
    const CameraConfig* currentConfig = &normalCombatConfig;
    CameraState currentState = CameraState::Normal;
    glm::vec3 targetDelta{0};
    BossAppear bossAppearData;
    std::shared_ptr<Engine::Node> towerSkyData, towerAppearData;
    int rotateTouchId = kNoTouch;
    float angleX = 0;
};

// The view service's skill-camera object: keeps the skill highlight camera switched off.
class CinematicSkill {
public:
    void Init();
    Engine::Camera3D* activeSkillCamera = nullptr;
};

// The battle screen's full-screen surface whose drags orbit the camera.
class CameraRotateHandle : public Engine::Component {
public:
    VELKAR_CLONE(CameraRotateHandle)

protected:
    void OnAwake() override;
};

}  // namespace Velkar
