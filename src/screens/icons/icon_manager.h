// The pictures of game data by fixed name patterns: items, heroes (cards, posters, square
// portraits), races, classes, stats, skills, buffs, guild emblems, flags, stickers and platforms.
// Bundle sprites come through the resource manager; a few from the shipped atlases.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/task/task.h"
#include "records/battle/stat_types.h"
#include "records/equipment/equipment_enums.h"
#include "records/heroes/hero_enums.h"

namespace Velkar::Engine {
struct Sprite;
}

namespace Velkar {

class ResourceManager;

class IconManager {
public:
    // The height of a hero's full small-card picture, in pixels.
    static constexpr float OriginalSpriteHeight = 306.0f;

    // `overrideIcon` gives an item row's icon name when it has one.
    IconManager(
        ResourceManager& resources,
        std::function<std::optional<std::string>(std::string_view itemId)> overrideIcon = {});
    ~IconManager();

    static IconManager& Instance();
    static IconManager* TryInstance();
    static void SetInstance(IconManager* manager);

    const Engine::Sprite* GetItemIcon(std::string_view itemId);
    const Engine::Sprite* GetFrameIcon(std::string_view id);
    const Engine::Sprite* GetCharacterSmallCard(std::string_view characterId);
    const Engine::Sprite* GetCharacterPosterCard(std::string_view characterId);
    const Engine::Sprite* GetCharacterBigCard(std::string_view characterId);
    // The same picture without blocking the frame; nothing when there is none.
    Engine::Task<const Engine::Sprite*> GetCharacterBigCardAsync(std::string characterId);
    // The square portrait cut from the top of the small card; cached, misses too.
    const Engine::Sprite* GetCharacterIcon(std::string_view characterId);
    const Engine::Sprite* GetMainCharacterIcon(std::string_view equipmentId);
    const Engine::Sprite* GetMainCharacterSmallCard(std::string_view equipmentId);
    const Engine::Sprite* GetMainCharacterBigCard(std::string_view equipmentId);
    const Engine::Sprite* GetRaceIcon(RaceCharacterType race);
    const Engine::Sprite* GetClassIcon(RangeType type);
    const Engine::Sprite* GetSignatureSkillIcon(std::string_view itemId);
    const Engine::Sprite* GetActiveSkillIcon(std::string_view id);
    const Engine::Sprite* GetGuildAvatarIcon(std::string_view id);
    const Engine::Sprite* GetGuildAvatarIcon(int id);
    const Engine::Sprite* GetGuildRoleIcon(std::string_view name);
    const Engine::Sprite* GetGuildRegionIcon(std::string_view regionName);
    const Engine::Sprite* GetFlatformIcon(std::string_view platformId);
    const Engine::Sprite* GetStatIcon(StatType type);
    const Engine::Sprite* GetStarSprite();
    const Engine::Sprite* GetBuffIcon(EquipmentStatType type);
    const Engine::Sprite* GetChatIcon(std::string_view iconId);
    // Every chat sticker, in the sticker atlas's order.
    std::vector<const Engine::Sprite*> GetAllIcon();
    const Engine::Sprite* GetBundleIcon(std::string_view bundleId);
    const Engine::Sprite* GetEventIcon(std::string_view itemId);

    // Resource ids of the patterns, for callers that load by name.
    static std::string ActiveSkillIconName(std::string_view id);
    static std::string RaceIconName(RaceCharacterType race);

private:
    const Engine::Sprite* Bundle(std::string_view name);
    const Engine::Sprite* Atlas(std::string_view group, std::string_view name);

    ResourceManager& resources;
    std::function<std::optional<std::string>(std::string_view)> overrideIcon;
    std::map<std::string, std::unique_ptr<Engine::Sprite>, std::less<>> iconCharactersDic;
    std::map<std::string, const Engine::Sprite*, std::less<>> iconChatsDic;
};

// Where the square portrait lies on a card's texture: the uv (u0, v0 top-left, u1, v1) of a
// square as wide as the card whose top edge lies 256 pixels above the card's bottom when the
// card is 306 pixels tall (50 below its top).
glm::vec4 PortraitUv(glm::vec4 cardUv, glm::vec2 cardSize, glm::vec2 textureSize);
const char* RaceName(RaceCharacterType race);

}  // namespace Velkar
