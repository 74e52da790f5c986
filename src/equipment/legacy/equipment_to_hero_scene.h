// The popup "s_EquipmentToHero": the owned heroes that an offered equipment definition would
// improve: heroes of its attack range that wear no piece of its type at its rarity or above.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "screens/manager/controller.h"

namespace Velkar {

class CharacterCardViewItem;
struct InventoryCharacterCard;

class EquipmentToHeroScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_EquipmentToHero";

    class EquipmentToHeroData : public Data {
    public:
        EquipmentToHeroData() = default;
        explicit EquipmentToHeroData(std::string id) : itemId(std::move(id)) {}
        std::string itemId;
    };

    // The owned heroes the definition suits, in save order.
    static std::vector<Engine::Ref<InventoryCharacterCard>> Candidates(const std::string& itemId);
    static bool CheckFarRange(const InventoryCharacterCard& hero, bool farPiece);
    static bool CheckWearing(const InventoryCharacterCard& hero, const std::string& itemId);

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    const std::vector<Engine::Ref<InventoryCharacterCard>>& Shown() const { return shown; }

protected:
    void OnAwake() override;

private:
    void InitData(const std::string& itemId);

    std::shared_ptr<EquipmentToHeroData> data;
    std::vector<Engine::Ref<InventoryCharacterCard>> shown;
    std::vector<std::shared_ptr<CharacterCardViewItem>> pools;
    VELKAR_BIND(Engine::Node, heroList);
    VELKAR_BIND(CharacterCardViewItem, heroTemplate);
    VELKAR_BIND(Engine::Node, emptyText);
};

}  // namespace Velkar
