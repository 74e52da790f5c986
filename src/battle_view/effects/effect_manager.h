// Plays pooled effect copies at a place, optionally sticking to a moving point, for a set time or
// until their owner switches them off.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace Velkar {

namespace Engine {
class Node;
}

// How one play is placed.
struct EffectSetting {
    EffectSetting() = default;
    EffectSetting(glm::vec3 position, std::shared_ptr<Engine::Node> followTransform,
                  bool isFollowRotate)
        : Position(position),
          FollowTransform(std::move(followTransform)),
          IsFollowRotate(isFollowRotate) {}
    EffectSetting(glm::vec3 position, std::shared_ptr<Engine::Node> followTransform)
        : EffectSetting(position, std::move(followTransform), false) {}
    explicit EffectSetting(glm::vec3 position) : Position(position) {}

    glm::vec3 Position{0};
    std::shared_ptr<Engine::Node> FollowTransform;
    bool IsFollowRotate = false;
    float Scale = 1;
};

enum class DurationType { Dev = 0, CustomDuration = 1 };

// On every effect template and copy.
class EffectObject : public Engine::Component {
public:
    VELKAR_CLONE(EffectObject)
    struct CustomEnable {
        float duration = 0;
        // A path below the effect's node.
        std::string childObject;
    };

    DurationType DestroyObjectFunction = DurationType::CustomDuration;
    float CustomDuration = 1;
    std::vector<CustomEnable> customEnable;
    // The life routine now driving this copy.
    Engine::Task<> CurrentRoutine;

    // Hides the copy (back to the pool) and stops its life routine.
    void OffAnim();

protected:
    void OnEnable() override;

private:
    Engine::Task<> WaitToEnable(CustomEnable child);
};

class EffectManager : public Engine::Component {
public:
    // The player of the running battle scene, or null.
    static EffectManager* Instance;

    // The playing copy, or null when the pool has no copies of the template.
    std::shared_ptr<EffectObject> PlayWithHandle(const std::shared_ptr<Engine::Node>& original,
                                                 EffectSetting setting);
    void PlayAndStop(const std::shared_ptr<Engine::Node>& original, EffectSetting setting) {
        PlayWithHandle(original, std::move(setting));
    }
    void Cached(const std::shared_ptr<Engine::Node>& original, int number);
    void ClearCache(const std::shared_ptr<Engine::Node>& original);
    // Stops every life routine; the copies stay as they are.
    void ForceStopAll();
    static void UpdateFollow(Engine::Node* copy, const EffectSetting& setting);
    static float GetDuration(const EffectObject& copy);

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    Engine::Task<> ExecuteLifeCircle(std::weak_ptr<EffectObject> effect, EffectSetting setting);
    Engine::Task<> CheckEffectEnd(std::weak_ptr<EffectObject> effect, EffectSetting setting);
};

}  // namespace Velkar
