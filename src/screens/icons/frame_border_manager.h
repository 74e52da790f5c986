// The frames, grounds and tags of item cells and hero cards, chosen by rarity, star, race, level
// or item kind from twenty arrays of shipped pictures (builtin/frames/<array>_<slot>.png).
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "records/core/core_enums.h"
#include "records/equipment/equipment_enums.h"
#include "records/heroes/hero_enums.h"

namespace Velkar::Engine {
struct Sprite;
}

namespace Velkar {

class ResourceManager;

class FrameBorderManager {
public:
    enum Array : int {
        itemBorderByRarity,
        itemBackgroundByRarity,
        itemTagByConsumableType,
        itemBorderRaceByRarity,
        characterTagBgByRace,
        characterBorderByStar,
        characterBigBorderByStar,
        characterBigBackgroundBorderByStar,
        characterGemByStar,
        characterBackgroundByStar,
        characterBattleFrameByRace,
        equipmentBorderV2,
        equipmentBorderRaceV2,
        equipmentBackgroundV2,
        signatureBorder,
        signatureBackground,
        equipmentBorderByRarity,
        equipmentTagBgByRarity,
        equipmentBackgroundByRarity,
        equipmentTagIconByType,
        kArrayCount,
    };
    static std::string_view ArrayName(Array array);

    using Sprites = std::vector<const Engine::Sprite*>;

    // Takes every array from the shipped pictures, slot 0 upwards until one is missing. A
    // picture is decoded the first time a cell asks for it, not at start.
    explicit FrameBorderManager(ResourceManager& resources);
    // Arrays given directly (tests, other art).
    explicit FrameBorderManager(std::array<Sprites, kArrayCount> arrays);

    static FrameBorderManager& Instance();
    static FrameBorderManager* TryInstance();
    static void SetInstance(FrameBorderManager* manager);

    // Every slot of the array, decoded.
    const Sprites& Get(Array array) const;

    const Engine::Sprite* GetSpriteItemBorder(RarityItem rarity) const;
    const Engine::Sprite* GetSpriteItemBackground(RarityItem rarity) const;
    const Engine::Sprite* GetSpriteItemTag(ConsumableItemType type) const;
    const Engine::Sprite* GetBoderWithRaceByRarity(RarityItem rarity) const;
    const Engine::Sprite* GetSpriteCharacterTagBg(RaceCharacterType race) const;
    const Engine::Sprite* GetSpriteCharacterBigBackground(RaceCharacterType race) const;
    const Engine::Sprite* GetSpriteCharacterBorder(RarityCharacter rarity) const;
    const Engine::Sprite* GetSpriteCharacterBorder(int star) const;
    const Engine::Sprite* GetSpriteCharacterBackground(RarityCharacter rarity) const;
    const Engine::Sprite* GetSpriteCharacterBackground(int star) const;
    const Engine::Sprite* GetSpriteCharacterBigBorder(int star) const;
    const Engine::Sprite* GetSpriteCharacterBigBackground(int star) const;
    const Engine::Sprite* GetGem(int star) const;
    const Engine::Sprite* GetEquipmentBorderV2(RarityEquipmentV2 rarity) const;
    const Engine::Sprite* GetEquipmentBorderRaceV2(RarityEquipmentV2 rarity) const;
    const Engine::Sprite* GetEquipmentBackgroundV2(RarityEquipmentV2 rarity) const;
    const Engine::Sprite* GetSpriteEquipmentBorder(RarityEquipment rarity) const;
    const Engine::Sprite* GetSpriteEquipmentBackground(RarityEquipment rarity) const;
    const Engine::Sprite* GetSpriteEquipmentTagBg(RarityEquipment rarity) const;
    const Engine::Sprite* GetRarityRelic(RarityEquipment rarity) const;
    const Engine::Sprite* GetEquipmentTagByRace(RaceCharacterType race) const;
    const Engine::Sprite* GetSpriteEquipmentTagIcon(EquipType type) const;
    const Engine::Sprite* GetSignatureBorderByLevel(int level) const;
    const Engine::Sprite* GetSignatureBackgroundByLevel(int level) const;

private:
    // None for a slot that does not exist.
    const Engine::Sprite* Slot(Array array, int slot) const;
    // By star: slot star - 1, slot 0 when that does not exist.
    const Engine::Sprite* ByStar(Array array, int slot) const;

    // Null entries not yet decoded stand for pictures still on disk while `pending` says so.
    mutable std::array<Sprites, kArrayCount> arrays;
    mutable std::array<std::vector<bool>, kArrayCount> pending;
    ResourceManager* resources = nullptr;
};

}  // namespace Velkar
