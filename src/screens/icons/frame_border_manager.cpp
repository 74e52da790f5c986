/*
 * Chooses frames, backgrounds and tags by turning a rarity, star, race, level or item kind into a
 * slot of one sprite array. The constructor only counts the slots that exist; Slot loads a picture
 * on its first request and keeps the answer. Getters that go straight to Slot give null for an
 * unknown value, while those that go through ByStar fall back to slot 0. The const getters fill
 * mutable arrays without a lock, so threads sharing a manager must take turns.
 */
#include "screens/icons/frame_border_manager.h"

#include <stdexcept>
#include <string>

#include "screens/assets/resource_manager.h"

namespace Velkar {
namespace {

FrameBorderManager* instance = nullptr;

// Indexed by FrameBorderManager::Array, so the order must match that enum. The names are also the
// first part of the picture names: renaming one here leaves its array with no slots unless the
// pictures are renamed too.
constexpr std::string_view kArrayNames[] = {
    "itemBorderByRarity",
    "itemBackgroundByRarity",
    "itemTagByConsumableType",
    "itemBorderRaceByRarity",
    "characterTagBgByRace",
    "characterBorderByStar",
    "characterBigBorderByStar",
    "characterBigBackgroundBorderByStar",
    "characterGemByStar",
    "characterBackgroundByStar",
    "characterBattleFrameByRace",
    "equipmentBorderV2",
    "equipmentBorderRaceV2",
    "equipmentBackgroundV2",
    "signatureBorder",
    "signatureBackground",
    "equipmentBorderByRarity",
    "equipmentTagBgByRarity",
    "equipmentBackgroundByRarity",
    "equipmentTagIconByType",
};
// No array of the kit has more slots than this.
constexpr int kMaxSlots = 32;
constexpr std::string_view kFramesGroup = "frames";

// SlotName(signatureBorder, 2) gives "signatureBorder_2".
std::string SlotName(int array, int slot) {
    return std::string(kArrayNames[array]) + "_" + std::to_string(slot);
}

// The numbers are picture slots and need not follow the enum's own values. The -1 for other races
// becomes null in Slot.
int RaceSlot(RaceCharacterType race) {
    switch (race) {
        case RaceCharacterType::Human:
            return 0;
        case RaceCharacterType::Beast:
            return 1;
        case RaceCharacterType::Machine:
            return 2;
        case RaceCharacterType::Immortal:
            return 3;
        case RaceCharacterType::Transcended:
            return 4;
        default:
            return -1;
    }
}

// Elite and Epic share slot 3. The Tier values end in the default and give -1; GetRarityRelic
// handles those.
int EquipmentSlot(RarityEquipment rarity) {
    switch (rarity) {
        case RarityEquipment::Common:
            return 0;
        case RarityEquipment::Uncommon:
            return 1;
        case RarityEquipment::Rare:
            return 2;
        case RarityEquipment::Elite:
        case RarityEquipment::Epic:
            return 3;
        case RarityEquipment::Legendary:
            return 4;
        case RarityEquipment::Relic:
            return 5;
        case RarityEquipment::Ascendant:
            return 6;
        default:
            return -1;
    }
}

// Never answers -1: level 15 gives slot 1, level 20 gives slot 2, and a level outside 10 to 40
// gives slot 0.
int SignatureSlot(int level) {
    if (level >= 10 && level <= 19) return 1;
    if (level >= 20 && level <= 40) return 2;
    return 0;
}

// The enum's number is the slot itself, limited to 0 to 10. Slot checks it again against the slots
// the array really has.
int CharacterRaritySlot(RarityCharacter rarity) {
    const int value = int(rarity);
    return value >= 0 && value <= 10 ? value : -1;
}

}  // namespace

std::string_view FrameBorderManager::ArrayName(Array array) {
    return kArrayNames[array];
}

// The manager keeps a pointer to the resource manager and loads through it later, so the resource
// manager must outlive it.
FrameBorderManager::FrameBorderManager(ResourceManager& resourcesIn) : resources(&resourcesIn) {
    for (int a = 0; a < kArrayCount; ++a) {
        int slots = 0;
        // Counting stops at the first gap: with pictures 0, 1 and 3 the array gets two slots, and
        // picture 3 is never used.
        while (slots < kMaxSlots && resources->HasBuiltinSprite(kFramesGroup, SlotName(a, slots)))
            ++slots;
        // The two vectors must keep the same length, as Slot checks the index against `arrays`
        // only and then uses it for both.
        arrays[a].assign(std::size_t(slots), nullptr);
        pending[a].assign(std::size_t(slots), true);
    }
}

const FrameBorderManager::Sprites& FrameBorderManager::Get(Array array) const {
    // Slot is called for its side effect of loading; the reference returned is to the manager's
    // own array, not a copy.
    for (int slot = 0; slot < int(arrays[array].size()); ++slot) Slot(array, slot);
    return arrays[array];
}

// `resources` stays null and `pending` stays empty here. Slot tests `resources` first, so it never
// indexes the empty flags and returns the given sprites as they are.
FrameBorderManager::FrameBorderManager(std::array<Sprites, kArrayCount> value)
    : arrays(std::move(value)) {}

FrameBorderManager& FrameBorderManager::Instance() {
    if (!instance) throw std::logic_error("there is no frame border manager");
    return *instance;
}

FrameBorderManager* FrameBorderManager::TryInstance() {
    return instance;
}

// The pointer is borrowed. Whoever sets it keeps the manager alive meanwhile and passes null
// before destroying it.
void FrameBorderManager::SetInstance(FrameBorderManager* manager) {
    instance = manager;
}

const Engine::Sprite* FrameBorderManager::Slot(Array array, int slot) const {
    Sprites& sprites = arrays[array];
    if (slot < 0 || slot >= int(sprites.size())) return nullptr;
    const auto at = std::size_t(slot);
    if (resources && pending[array][at]) {
        // Cleared whatever the load returns: a null result is kept, and the picture is not asked
        // for again.
        pending[array][at] = false;
        sprites[at] = resources->LoadBuiltinSprite(kFramesGroup, SlotName(array, slot));
    }
    return sprites[at];
}

// A star of 0 arrives as slot -1 and shows slot 0, and so does a star beyond the last slot. Only
// an empty array or a picture that did not load gives null.
const Engine::Sprite* FrameBorderManager::ByStar(Array array, int slot) const {
    if (arrays[array].empty()) return nullptr;
    return Slot(array, slot >= 0 && slot < int(arrays[array].size()) ? slot : 0);
}

const Engine::Sprite* FrameBorderManager::GetSpriteItemBorder(RarityItem rarity) const {
    // The enum's number is used as the slot, so renumbering RarityItem would change which picture
    // each rarity shows.
    return Slot(itemBorderByRarity, int(rarity));
}
const Engine::Sprite* FrameBorderManager::GetSpriteItemBackground(RarityItem rarity) const {
    return Slot(itemBackgroundByRarity, int(rarity));
}

const Engine::Sprite* FrameBorderManager::GetSpriteItemTag(ConsumableItemType type) const {
    switch (type) {
        case ConsumableItemType::HeroCard:
        case ConsumableItemType::HeroRandomTable:
            return Slot(itemTagByConsumableType, 0);
        case ConsumableItemType::IdleReward:
            return Slot(itemTagByConsumableType, 1);
        case ConsumableItemType::UniqueHeroCard:
            return Slot(itemTagByConsumableType, 2);
        case ConsumableItemType::EquipmentChest:
            return Slot(itemTagByConsumableType, 3);
        default:
            return nullptr;
    }
}

// Blue and Purple have their own slots; every other rarity shares slot 2, so an unexpected one
// still gets a border.
const Engine::Sprite* FrameBorderManager::GetBoderWithRaceByRarity(RarityItem rarity) const {
    if (rarity == RarityItem::Blue) return Slot(itemBorderRaceByRarity, 0);
    if (rarity == RarityItem::Purple) return Slot(itemBorderRaceByRarity, 1);
    return Slot(itemBorderRaceByRarity, 2);
}

const Engine::Sprite* FrameBorderManager::GetSpriteCharacterTagBg(RaceCharacterType race) const {
    return Slot(characterTagBgByRace, RaceSlot(race));
}
const Engine::Sprite* FrameBorderManager::GetSpriteCharacterBigBackground(
    RaceCharacterType race) const {
    return Slot(characterBattleFrameByRace, RaceSlot(race));
}
const Engine::Sprite* FrameBorderManager::GetSpriteCharacterBorder(RarityCharacter rarity) const {
    // The rarity counts from 0 and the star from 1, so the two overloads differ by one slot for
    // the same number: rarity value 5 takes slot 5, star 5 takes slot 4. They also differ outside
    // the range, where a rarity gives null and a star gives slot 0.
    return Slot(characterBorderByStar, CharacterRaritySlot(rarity));
}
const Engine::Sprite* FrameBorderManager::GetSpriteCharacterBorder(int star) const {
    return ByStar(characterBorderByStar, star - 1);
}
const Engine::Sprite* FrameBorderManager::GetSpriteCharacterBackground(
    RarityCharacter rarity) const {
    return Slot(characterBackgroundByStar, CharacterRaritySlot(rarity));
}
const Engine::Sprite* FrameBorderManager::GetSpriteCharacterBackground(int star) const {
    // Stars 1 to 9 take slots 0 to 8, and 10 and above share slot 10. If the array is too short
    // for slot 10, ByStar shows slot 0.
    return ByStar(characterBackgroundByStar, star >= 10 ? 10 : star - 1);
}
const Engine::Sprite* FrameBorderManager::GetSpriteCharacterBigBorder(int star) const {
    return ByStar(characterBigBorderByStar, star - 1);
}
const Engine::Sprite* FrameBorderManager::GetSpriteCharacterBigBackground(int star) const {
    return ByStar(characterBigBackgroundBorderByStar, star - 1);
}
const Engine::Sprite* FrameBorderManager::GetGem(int star) const {
    return ByStar(characterGemByStar, star - 1);
}

namespace {
// Values 1 to 9 take slots 0 to 8 and values 10 to 13 share slot 9, so value 12 gives 9. Artifact
// is checked by name after the ranges, and anything left, such as 0, gives -1 and so no picture.
int V2Slot(RarityEquipmentV2 rarity) {
    const int value = int(rarity);
    if (value >= 1 && value <= 9) return value - 1;
    if (value >= 10 && value <= 13) return 9;
    if (rarity == RarityEquipmentV2::Artifact) return 10;
    return -1;
}
}  // namespace

const Engine::Sprite* FrameBorderManager::GetEquipmentBorderV2(RarityEquipmentV2 rarity) const {
    return Slot(equipmentBorderV2, V2Slot(rarity));
}
const Engine::Sprite* FrameBorderManager::GetEquipmentBorderRaceV2(RarityEquipmentV2 rarity) const {
    return Slot(equipmentBorderRaceV2, V2Slot(rarity));
}

// Coarser than V2Slot: a Plus rarity shares the background of its base, and the four Tiers share
// Relic's. A value that is none of the named ones falls out of the switch and gives null.
const Engine::Sprite* FrameBorderManager::GetEquipmentBackgroundV2(RarityEquipmentV2 rarity) const {
    switch (rarity) {
        case RarityEquipmentV2::Common:
            return Slot(equipmentBackgroundV2, 0);
        case RarityEquipmentV2::Uncommon:
            return Slot(equipmentBackgroundV2, 1);
        case RarityEquipmentV2::Rare:
        case RarityEquipmentV2::RarePlus:
            return Slot(equipmentBackgroundV2, 2);
        case RarityEquipmentV2::Elite:
        case RarityEquipmentV2::ElitePlus:
            return Slot(equipmentBackgroundV2, 3);
        case RarityEquipmentV2::Legendary:
        case RarityEquipmentV2::LegendaryPlus:
            return Slot(equipmentBackgroundV2, 4);
        case RarityEquipmentV2::Relic:
        case RarityEquipmentV2::Tier1:
        case RarityEquipmentV2::Tier2:
        case RarityEquipmentV2::Tier3:
        case RarityEquipmentV2::Tier4:
            return Slot(equipmentBackgroundV2, 5);
        case RarityEquipmentV2::Artifact:
            return Slot(equipmentBackgroundV2, 6);
    }
    return nullptr;
}

const Engine::Sprite* FrameBorderManager::GetSpriteEquipmentBorder(RarityEquipment rarity) const {
    return Slot(equipmentBorderByRarity, EquipmentSlot(rarity));
}
const Engine::Sprite* FrameBorderManager::GetSpriteEquipmentBackground(
    RarityEquipment rarity) const {
    return Slot(equipmentBackgroundByRarity, EquipmentSlot(rarity));
}
const Engine::Sprite* FrameBorderManager::GetSpriteEquipmentTagBg(RarityEquipment rarity) const {
    return Slot(equipmentTagBgByRarity, EquipmentSlot(rarity));
}

// Tiers borrow the first three pictures of the array that GetSpriteEquipmentTagBg uses for Common,
// Uncommon and Rare, so new art there changes both.
const Engine::Sprite* FrameBorderManager::GetRarityRelic(RarityEquipment rarity) const {
    switch (rarity) {
        case RarityEquipment::Tier1:
            return Slot(equipmentTagBgByRarity, 0);
        case RarityEquipment::Tier2:
            return Slot(equipmentTagBgByRarity, 1);
        case RarityEquipment::Tier3:
        case RarityEquipment::Tier4:
            return Slot(equipmentTagBgByRarity, 2);
        default:
            return nullptr;
    }
}

const Engine::Sprite* FrameBorderManager::GetEquipmentTagByRace(RaceCharacterType race) const {
    // Equipment and hero tags show the same pictures.
    return GetSpriteCharacterTagBg(race);
}

const Engine::Sprite* FrameBorderManager::GetSpriteEquipmentTagIcon(EquipType type) const {
    switch (type) {
        case EquipType::Weapon:
            return Slot(equipmentTagIconByType, 0);
        case EquipType::Armor:
            return Slot(equipmentTagIconByType, 1);
        case EquipType::Headgear:
            return Slot(equipmentTagIconByType, 2);
        case EquipType::Signature:
            return Slot(equipmentTagIconByType, 3);
        default:
            return nullptr;
    }
}

const Engine::Sprite* FrameBorderManager::GetSignatureBorderByLevel(int level) const {
    // SignatureSlot answers 0, 1 or 2, so null comes only from an array without that slot or a
    // picture that did not load.
    return Slot(signatureBorder, SignatureSlot(level));
}
const Engine::Sprite* FrameBorderManager::GetSignatureBackgroundByLevel(int level) const {
    return Slot(signatureBackground, SignatureSlot(level));
}

}  // namespace Velkar
