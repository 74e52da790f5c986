// The reward fly-in: icons of what the player just received fly from where they were shown to
// the counter that shows them, or into the bag. Targets join a per-login registry by item id.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "core/registry/ingame_registry.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/graphics/ui_image.h"
#include "engine/values/ordered_map.h"
#include "screens/manager/controller.h"

namespace Velkar {

namespace Engine {
class Canvas;
}  // namespace Engine

// A place where flying reward icons of some item ids land.
class IAnimationRewardRegister {
public:
    virtual ~IAnimationRewardRegister() = default;
    // Whether the target can receive icons now.
    virtual bool IsActive() const = 0;
    // Where icons of that id land, in canvas units.
    virtual glm::vec3 GetEndPositionAnimation(const std::string& itemId) const = 0;
};

// The fly-to targets of the logged-in player, by item id, in registration order.
class RewardAnimationSingletonIngameHandle
    : public SingletonIngameHandler<RewardAnimationSingletonIngameHandle> {
public:
    void AddRegister(const std::vector<std::string>& items, IAnimationRewardRegister* register_);
    void RemoveRegister(IAnimationRewardRegister* register_);
    void RemoveRegister(const std::vector<std::string>& items, IAnimationRewardRegister* register_);
    void RemoveRegister(const std::string& item, IAnimationRewardRegister* register_);
    // The newest active target of the id; none gives false and (0, 0, 0).
    bool TryGetPosition(const std::string& itemId, glm::vec3& position);
    void PrepareItem(const std::string& item);

    const std::map<std::string, std::vector<IAnimationRewardRegister*>>& Registers() const {
        return registers;
    }

protected:
    void OnDispose() override { registers.clear(); }

private:
    std::map<std::string, std::vector<IAnimationRewardRegister*>> registers;
};

// The ready-made fly-to target: sits on a currency view and receives the ids it is given.
class ItemAnimationReward : public Engine::Component, public IAnimationRewardRegister {
public:
    VELKAR_CLONE(ItemAnimationReward)

    Engine::Canvas* canvas = nullptr;
    std::vector<std::string> listItemId;

    // Replaces the ids (none empties them) and registers again.
    void SetItems(std::vector<std::string> itemId);

    bool IsActive() const override;
    glm::vec3 GetEndPositionAnimation(const std::string& itemId) const override;

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    void Reregister();
};

// A single position; kept for the records that carry it.
struct RewardAnimationData {
    glm::vec3 position{0};
};

// The screen on the tooltip stack that plays the flights and closes itself.
class RewardAnimationScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_rewardAnimation";
    static constexpr int kIconsPerItem = 5;
    static constexpr double kCloseAfterMs = 1500;

    class RewardAnimationSceneData : public Data {
    public:
        // Reward id to where it was shown, in the order of flight.
        Engine::OrderedMap<std::string, glm::vec3> dicsItemPositions;
        bool moveTomaze = false;
    };

    struct PrepareAnimationData {
        std::string Itemid;
        glm::vec3 startPosition{0};
        bool isItem = false;
    };
    struct AnimationData {
        glm::vec3 startPosition{0};
        glm::vec3 endPosition{0};
        std::string itemId;
        bool isBag = false;
        bool isItem = false;
    };

    // Where the inventory button stands, in canvas units; the overlay menu binds it. Without it
    // the bag stays where the layout put it.
    static std::function<std::optional<glm::vec3>()> GetPositionBag;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;

    // The picture of a reward id, or null (logged) when it is found nowhere.
    static const Engine::Sprite* GetIcon(const std::string& id);
    const std::string& Session() const { return session; }
    // Flying pictures made so far (the pool never shrinks).
    std::size_t PoolSize() const { return currencies.size(); }
    int IconsInFlight() const { return inFlight; }
    // Stops every flight and pop where it stands and keeps the screen open: a still picture of
    // the flight for the screen gallery.
    void HoldStill();

protected:
    void OnAwake() override;

private:
    Engine::Task<> Run(std::shared_ptr<RewardAnimationSceneData> data, std::string key);
    void Fly(glm::vec3 start, glm::vec3 end, const Engine::Sprite* picture,
             std::shared_ptr<Engine::Node> target, std::string effect);
    void Land(std::shared_ptr<Engine::Node> target, const std::string& effect, glm::vec3 at);
    static void ZoomObject(Engine::Node& target);
    void PlaceAt(Engine::Node& node, glm::vec3 canvasPoint);
    glm::vec3 CanvasPositionOf(Engine::Node& node) const;
    std::shared_ptr<Engine::Node> TakeIcon();

    VELKAR_BIND(Engine::Node, bag);
    VELKAR_BIND(Engine::Node, mazePosition);
    VELKAR_BIND(Engine::Node, hero);
    VELKAR_BIND(Engine::Node, heroMaze);
    VELKAR_BIND(Engine::Node, iconTemplate);
    VELKAR_BIND(Engine::Node, container);
    VELKAR_BIND(Engine::Node, vfxIcon);

    std::vector<std::shared_ptr<Engine::Node>> currencies;
    std::map<std::string, std::shared_ptr<Engine::Node>> dicVfxIcon;
    std::string session;
    int inFlight = 0;
};

}  // namespace Velkar
