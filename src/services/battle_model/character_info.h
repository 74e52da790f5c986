// Which hero enters a battle and in which condition: the unit of the formations, the lobby's
// hero lists, the power calculator and the reward screens.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/registry/ingame_registry.h"
#include "records/battle/battle_equipment.h"
#include "records/core/items.h"

namespace Velkar {

struct InventoryCharacterCard;
struct HeroDataResponse;
struct TeamDataResponse;
struct User;

// A hero as it enters a battle. As an item its id is the hero id and its amount 0.
struct CharacterInfo : Item {
    std::string CharacterId;
    std::string GenId;
    int Level = 1;
    int Star = 1;
    std::optional<ArtifactInfo> Artifact;
    std::optional<SignatureInfo> Signature;
    std::vector<EquipmentInfo> Equipments;
    float HpPercent = 1;
    float CooldownPercent = 0;
    float ScaleBoss = 1;
    bool IsMerchant = false;
    bool IsHeroTrial = false;
    VELKAR_RECORD_DERIVED(CharacterInfo, Item, CharacterId, GenId, Level, Star, Artifact, Signature,
                          Equipments, HpPercent, CooldownPercent, ScaleBoss, IsMerchant,
                          IsHeroTrial)

    CharacterInfo() = default;
    // An owned hero card: its pieces that the save still holds, its signature, and its artifact
    // when the save holds it.
    explicit CharacterInfo(const InventoryCharacterCard& card);
    // A hero of a server team description; its equipment list is not carried over.
    explicit CharacterInfo(const HeroDataResponse& hero);

    // In a list of items a hero stands for its hero id; its own item id stays empty.
    const std::string& GetItemId() const { return CharacterId; }
};

using CharacterInfoList = std::vector<Ref<CharacterInfo>>;

// The temporary owned-hero record that shows a hero value in a hero card: its instance id,
// level, star, hero id and trial mark; none when the item is not a hero value.
Ref<InventoryCharacterCard> HeroValueCard(const Ref<Item>& item);

// Reads a formation text: entries split at ";" or a blank, each "hero-level[-star[-scale]]"
// with "-" or a blank; an empty entry is an empty slot.
CharacterInfoList ParseStringToListCharacter(std::string_view text);
// One hero per element, each element one such entry; an empty element is an empty slot.
CharacterInfoList ParseListStringToListCharacter(const std::vector<std::string>& arrChar);

namespace UserSaveUtilities {
// One battle record per hero card of the save, in card order.
CharacterInfoList GetAllHeroInfo(const User& data);
}  // namespace UserSaveUtilities

// Converts another player's team description.
class TeamUtil : public SingletonIngameHandler<TeamUtil> {
public:
    // One entry per formation element; a null element gives a null entry only with includeNull.
    static CharacterInfoList GetAllCharacterInfo(const TeamDataResponse& teamData,
                                                 bool includeNull);
    // The sum of the maze relics' power increases; a relic without a row adds 0.
    static float GetPercentIncreaseByRelic(const TeamDataResponse& teamData);
};

}  // namespace Velkar
