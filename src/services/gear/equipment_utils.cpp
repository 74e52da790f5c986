/*
 * Answers questions about equipment pieces from two shared sources, the configuration and the
 * player's save, both reached through GameData. Most lookups by id go through FindConfig, which
 * reports a missing definition as null, or through Config and RarityOf, which throw instead. The
 * tier-up checks combine a piece's rarity, the tier-up table, the held materials and the wearing
 * hero. The sorting, grouping and search functions work together to turn the inventory into stacks
 * of equal pieces. The last part inverts the heroes' worn lists into lookups from piece to wearer,
 * rebuilt on each call.
 */
#include "services/gear/equipment_utils.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>
#include <tuple>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/util/collections.h"
#include "engine/text/format.h"
#include "engine/text/letter_case.h"
#include "engine/ui/core/ui_system.h"
#include "engine/values/number.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/sound/sound_manager.h"
#include "services/gear/hero_gear.h"

namespace Velkar {

namespace EquipmentUtils {

namespace {

// A piece written without its level is at level 1.
constexpr int kTextFormDefaultLevel = 1;

// Throws for an id without a definition, and so do the tier tests and the sort that are built on
// it.
RarityEquipmentV2 RarityOf(std::string_view equipmentId) {
    return Config(equipmentId).rarity;
}

// Both ends are included. The comparison uses the enum's numeric order, so inserting or moving a
// rarity changes what the range tests accept.
bool Between(RarityEquipmentV2 rarity, RarityEquipmentV2 low, RarityEquipmentV2 high) {
    return rarity >= low && rarity <= high;
}

// The parts are views into `text` and are valid only as long as its characters are. Empty parts
// are kept: "a--b" split at '-' gives "a", "" and "b", and an empty text gives one empty part, so
// the result always has a first element.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Running one step past the last character closes the final part, which has no separator after
    // it.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// The faction of a hero kind.
RaceCharacterType HeroFaction(const InventoryCharacterCard& hero) {
    const auto* row = GameData::Config().FollowerCharacterRef.Find(hero.characterId);
    return row && *row ? (*row)->race : RaceCharacterType::Unknown;
}

}  // namespace

// For ids that must exist. The reference points into the configuration rather than to a copy.
const EquipmentConfigP3& Config(std::string_view equipmentId) {
    const EquipmentConfigP3* row = FindConfig(equipmentId);
    if (!row) throw std::out_of_range("no equipment definition " + std::string(equipmentId));
    return *row;
}

const EquipmentConfigP3* FindConfig(std::string_view equipmentId) {
    // TryConfig lets this answer null when no configuration is available, where other functions
    // here call GameData::Config directly.
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return nullptr;
    const auto* row = config->EquipmentConfigP3Ref.Find(std::string(equipmentId));
    // The index may hold a key whose row is null; that counts as no definition.
    return row && *row ? row->Get() : nullptr;
}

std::string GetEquipmentName(std::string_view itemIcon) {
    return ScreenTexts::Tr("STRING_EQUIPMENT_NAME_" + std::string(itemIcon));
}

std::string GetEquipmentRarity(RarityEquipmentV2 rarity) {
    // The key is built from the enum's name and put in upper case, so renaming an enumerator also
    // changes the text key it looks up.
    return ScreenTexts::Tr(Engine::ToUpperAscii("EQUIP_RARITY_" + Engine::EnumName(rarity)));
}

std::string GetEquipmentFaction(RaceCharacterType race) {
    // A value that names no race (a spoilt answer's number) is the unknown race, never a key of
    // its number.
    const bool named = !Engine::EnumTableOf<RaceCharacterType>().NameOf(int64_t(race)).empty();
    const RaceCharacterType shown = named ? race : RaceCharacterType::Unknown;
    return ScreenTexts::Tr(Engine::ToUpperAscii("STRING_RACE_" + Engine::EnumName(shown)));
}

std::string GetEquipmentType(EquipType equipType) {
    return ScreenTexts::Tr(Engine::ToUpperAscii("STRING_" + Engine::EnumName(equipType)));
}

std::optional<std::string> GetLocalizeStatType(StatType type) {
    switch (type) {
        case StatType::Attack:
            return ScreenTexts::Tr("STRING_ATK");
        case StatType::Defence:
            return ScreenTexts::Tr("STRING_DEF");
        case StatType::Critical:
            return ScreenTexts::Tr("STRING_CRIT");
        case StatType::CriticalDamage:
            return ScreenTexts::Tr("STRING_CRIT_DAMAGE");
        case StatType::MaxHp:
            return ScreenTexts::Tr("STRING_HP");
        case StatType::AttackRate:
            return ScreenTexts::Tr("STRING_ATTACK_RATE");
        default:
            return std::nullopt;
    }
}

// Unlike GetEquipmentFaction, which shows the text of the unknown race, this gives an empty string
// when there is no faction to show.
std::string GetFactionText(RaceCharacterType race) {
    switch (race) {
        case RaceCharacterType::Machine:
        case RaceCharacterType::Beast:
        case RaceCharacterType::Human:
        case RaceCharacterType::Transcended:
        case RaceCharacterType::Immortal:
            return GetEquipmentFaction(race);
        default:
            return {};
    }
}

std::string GetEquipmentTextColor(RarityEquipmentV2 rarity) {
    using R = RarityEquipmentV2;
    // A plus rarity shares the colour of its base rarity, and the tiers share Relic's;
    // GetEquipmentTierText is what tells the tiers apart.
    switch (rarity) {
        case R::Uncommon:
            return "#97FD88";
        case R::Rare:
        case R::RarePlus:
            return "#1CD2FF";
        case R::Elite:
        case R::ElitePlus:
            return "#F81FFF";
        case R::Legendary:
        case R::LegendaryPlus:
            return "#FAA01C";
        case R::Relic:
        case R::Tier1:
        case R::Tier2:
        case R::Tier3:
        case R::Tier4:
            return "#F10C4E";
        case R::Artifact:
            return "#E0C8F9";
        default:
            return "#FFFFFF";
    }
}

std::optional<std::string> GetEquipmentTierText(RarityEquipmentV2 rarity) {
    switch (rarity) {
        case RarityEquipmentV2::Tier1:
            return "T1";
        case RarityEquipmentV2::Tier2:
            return "T2";
        case RarityEquipmentV2::Tier3:
            return "T3";
        case RarityEquipmentV2::Tier4:
            return "T4";
        default:
            return std::nullopt;
    }
}

bool IsTierRelicAndUp(std::string_view equipmentId) {
    return Between(RarityOf(equipmentId), RarityEquipmentV2::Relic, RarityEquipmentV2::Tier4);
}

bool IsTier3AndTier4(std::string_view equipmentId) {
    return Between(RarityOf(equipmentId), RarityEquipmentV2::Tier3, RarityEquipmentV2::Tier4);
}

bool IsTier1AndTier2(std::string_view equipmentId) {
    return Between(RarityOf(equipmentId), RarityEquipmentV2::Tier1, RarityEquipmentV2::Tier2);
}

// `race` is the faction bonus of the individual piece, which the definition does not carry, so the
// caller has to pass it in.
bool IsTier1AndTier2WithRace(std::string_view equipmentId, RaceCharacterType race) {
    return IsTier1AndTier2(equipmentId) && race != RaceCharacterType::Unknown;
}

bool IsRelicWithRace(std::string_view equipmentId, RaceCharacterType race) {
    return RarityOf(equipmentId) == RarityEquipmentV2::Relic && race != RaceCharacterType::Unknown;
}

bool IsArtifact(std::string_view equipmentId) {
    return RarityOf(equipmentId) == RarityEquipmentV2::Artifact;
}

const EquipmentConfigP3* GetNextTierEquipmentConfig(std::string_view equipmentId) {
    const std::string_view prefix = equipmentId.substr(0, 2);
    // Only Relic, Tier1 and Tier2 choose another target below. Tier3 and Tier4 pieces, lower
    // rarities and ids without a definition all keep Tier4.
    RarityEquipmentV2 target = RarityEquipmentV2::Tier4;
    if (const EquipmentConfigP3* row = FindConfig(equipmentId)) {
        switch (row->rarity) {
            case RarityEquipmentV2::Relic:
                target = RarityEquipmentV2::Tier1;
                break;
            case RarityEquipmentV2::Tier1:
                target = RarityEquipmentV2::Tier2;
                break;
            case RarityEquipmentV2::Tier2:
                target = RarityEquipmentV2::Tier3;
                break;
            default:
                break;
        }
    }
    // The first match in table order wins, so the order of the configuration rows decides between
    // several candidates.
    for (const auto& row : GameData::Config().EquipmentConfigP3) {
        if (row && row->rarity == target && row->equipmentId.find(prefix) != std::string::npos)
            return row.Get();
    }
    return nullptr;
}

// Relic falls under the default and uses row 0. IsEnhancementTierStone maps the other way, from
// row to rarity, so the two must change together.
int GetIndexRelicCost(RarityEquipmentV2 rarity) {
    switch (rarity) {
        case RarityEquipmentV2::Tier1:
            return 1;
        case RarityEquipmentV2::Tier2:
            return 2;
        case RarityEquipmentV2::Tier3:
        case RarityEquipmentV2::Tier4:
            return 3;
        default:
            return 0;
    }
}

const TierUpConfig& TierUpRow(std::string_view equipmentId) {
    const auto& table = GameData::Config().TierUpConfig;
    const auto index = static_cast<std::size_t>(GetIndexRelicCost(RarityOf(equipmentId)));
    // Covers both a table that is too short and a null row, so callers can use the returned
    // reference without a check.
    if (index >= table.size() || !table[index])
        throw std::out_of_range("the tier-up table has no row " + std::to_string(index));
    return *table[index];
}

Item GetTierUpMaterial(std::string_view equipmentId) {
    const TierUpConfig& row = TierUpRow(equipmentId);
    // Any range other than Close reads the far list.
    const bool close = Config(equipmentId).range == RangeType::Close;
    const auto& list = close ? row.typeClose : row.typeFar;
    if (list.empty()) throw std::out_of_range("a tier-up row has no material");
    return list.front();
}

// Both outputs are written even when the answer is false, so they mean something only after true.
// The rows are searched in order and, within a row, far before close, so an item listed twice
// reports its first place.
bool IsEnhancementTierStone(std::string_view itemId, RangeType& rangeType,
                            RarityEquipmentV2& useForRarityEquipment) {
    rangeType = RangeType::Unknown;
    useForRarityEquipment = RarityEquipmentV2::Relic;
    const auto has = [itemId](const ListItemFromConfig& list) {
        return std::any_of(list.begin(), list.end(),
                           [itemId](const Item& item) { return item.itemId == itemId; });
    };
    const auto& table = GameData::Config().TierUpConfig;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The row position is added to Relic: row 0 serves Relic, row 1 Tier1 and row 2 Tier2.
        // This needs the rarities from Relic upwards to have consecutive values. Using the index
        // also means a null row does not shift the ones after it.
        useForRarityEquipment =
            static_cast<RarityEquipmentV2>(static_cast<int>(RarityEquipmentV2::Relic) + int(i));
        if (!table[i]) continue;
        if (has(table[i]->typeFar)) {
            rangeType = RangeType::Far;
            return true;
        }
        if (has(table[i]->typeClose)) {
            rangeType = RangeType::Close;
            return true;
        }
    }
    return false;
}

namespace {

// The tier's own condition of a tier-up: Tier2 wants the hero's faction at the level cap, Tier3
// wants the piece bound to the hero.
bool TierConditionMet(const InventoryEquipmentCard& piece, const InventoryCharacterCard& hero) {
    const EquipmentConfigP3& row = Config(piece.equipmentId);
    switch (row.rarity) {
        case RarityEquipmentV2::Tier2:
            // Both parts must hold: the piece's faction is that of the wearer's kind, and its
            // level equals the definition's maximum exactly.
            return piece.bonusFaction == HeroFaction(hero) && piece.level == row.maxLevel;
        case RarityEquipmentV2::Tier3:
            // Compares with the hero's kind, not the gen id of one owned hero, so any copy of that
            // kind satisfies the binding.
            return piece.bonusHero == hero.characterId;
        default:
            return false;
    }
}

// Holding exactly the needed number is enough. A tier-up row that is missing or has an empty list
// throws from GetTierUpMaterial.
bool EnoughTierMaterial(const InventoryEquipmentCard& piece) {
    const Item material = GetTierUpMaterial(piece.equipmentId);
    return UserSaveUtilities::GetItemAmount(GameData::Save(), material.itemId) >= material.number;
}

}  // namespace

// Relic and Tier1 pieces need the material alone, while Tier2 and Tier3 must also meet their
// tier's condition. Tier4, artifacts and rarities below Relic never report ready, and their
// material is not looked up, so a missing row cannot throw for them.
bool CheckReddotStrengthenEquipment(const InventoryEquipmentCard& inventoryEquipmentCard,
                                    const InventoryCharacterCard& inventoryCharacterCard) {
    switch (RarityOf(inventoryEquipmentCard.equipmentId)) {
        case RarityEquipmentV2::Relic:
        case RarityEquipmentV2::Tier1:
            return EnoughTierMaterial(inventoryEquipmentCard);
        case RarityEquipmentV2::Tier2:
        case RarityEquipmentV2::Tier3:
            return EnoughTierMaterial(inventoryEquipmentCard) &&
                   TierConditionMet(inventoryEquipmentCard, inventoryCharacterCard);
        default:
            return false;
    }
}

// False for Relic and Tier1 as well, because those tiers have no condition of their own; for them
// it does not mean that a tier-up is impossible.
bool CheckCanStrengthenEquipment(const InventoryEquipmentCard& inventoryEquipmentCard,
                                 const InventoryCharacterCard& inventoryCharacterCard) {
    return TierConditionMet(inventoryEquipmentCard, inventoryCharacterCard);
}

// Sorts its own copy of the list and returns it, leaving the caller's order alone. The comparison
// dereferences each entry, so the list must hold no null pieces.
EquipmentCardList SortEquipmentCardsByRarityThenId(EquipmentCardList equipmentCards,
                                                   bool isDescending) {
    Utilities::StableSort(equipmentCards, [isDescending](const auto& a, const auto& b) {
        const int ra = static_cast<int>(RarityOf(a->equipmentId));
        const int rb = static_cast<int>(RarityOf(b->equipmentId));
        // Only the rarity order is reversed by isDescending; ids and factions ascend either way.
        // Level is not compared, so pieces that differ only there keep their incoming order.
        if (ra != rb) return isDescending ? ra > rb : ra < rb;
        if (a->equipmentId != b->equipmentId) return a->equipmentId < b->equipmentId;
        return static_cast<int>(a->bonusFaction) < static_cast<int>(b->bonusFaction);
    });
    return equipmentCards;
}

// These four fields must stay the same as those SearchEquipmentsInInventory compares. FoodStacks
// takes one piece per group here and counts the group there, so a field used on one side only
// would make its counts wrong.
EquipmentCardList RemoveDuplicateEquipment(const EquipmentCardList& equipmentCards) {
    std::set<std::tuple<std::string, int, std::string, int>> seen;
    EquipmentCardList kept;
    for (const auto& card : equipmentCards) {
        // emplace reports true only for the first piece with a given key, which is the one kept.
        if (seen.emplace(card->equipmentId, card->level, card->bonusHero,
                         static_cast<int>(card->bonusFaction))
                .second)
            kept.push_back(card);
    }
    return kept;
}

// Coarser than the grouping above: two pieces with different factions or bound heroes still
// compare equal here.
bool InventoryEquipmentCardComparer(const InventoryEquipmentCard& card1,
                                    const InventoryEquipmentCard& card2) {
    return card1.equipmentId == card2.equipmentId && card1.level == card2.level;
}

// Gen ids are not compared, so the given piece is itself among the results when it is owned and
// unworn.
EquipmentCardList SearchEquipmentsInInventory(const InventoryEquipmentCard& equipmentCard) {
    EquipmentCardList found;
    const User& save = GameData::Save();
    if (!save.inventory) return found;
    for (const auto& entry : save.inventory->equipmentCards) {
        const auto& piece = entry.second;
        if (!piece || piece->equipmentId != equipmentCard.equipmentId ||
            piece->level != equipmentCard.level || piece->bonusHero != equipmentCard.bonusHero ||
            piece->bonusFaction != equipmentCard.bonusFaction)
            continue;
        // The wearing check comes last, so it runs only for pieces that already match.
        if (!InventoryCharacterCardUtilitites::CheckCharactorWearItem(piece->genId))
            found.push_back(piece);
    }
    return found;
}

// "AB1" with Beast becomes "AB1_B". Without a faction the underscore stays, giving "AB1_", which
// IsEquipment can still read back as a piece of Unknown faction, whereas a bare "AB1" is refused.
std::string GetEquipmentIdCombinedWithFaction(std::string_view equipmentId,
                                              RaceCharacterType characterType) {
    std::string id = std::string(equipmentId) + "_";
    switch (characterType) {
        case RaceCharacterType::Machine:
            return id + "M";
        case RaceCharacterType::Beast:
            return id + "B";
        case RaceCharacterType::Human:
            return id + "H";
        case RaceCharacterType::Transcended:
            return id + "T";
        case RaceCharacterType::Immortal:
            return id + "I";
        default:
            return id;
    }
}

// The inverse of the letters written above, and just as strict: lower case, longer text and an
// empty key all give Unknown.
RaceCharacterType GetFactionFromKey(std::string_view key) {
    if (key == "M") return RaceCharacterType::Machine;
    if (key == "B") return RaceCharacterType::Beast;
    if (key == "H") return RaceCharacterType::Human;
    if (key == "T") return RaceCharacterType::Transcended;
    if (key == "I") return RaceCharacterType::Immortal;
    return RaceCharacterType::Unknown;
}

bool IsEquipment(std::string_view itemId, Engine::Ref<EquipmentItem>& equipmentItem) {
    // Cleared before any test, so a false answer leaves the caller with null and not with an
    // earlier piece.
    equipmentItem.Reset();
    const auto parts = Split(itemId, '_');
    // The first part must name a definition, which keeps other item ids that contain underscores
    // from passing as equipment. Parts after the second are ignored.
    if (itemId.empty() || parts.size() < 2 || !FindConfig(parts[0])) return false;
    equipmentItem = Engine::MakeRef<EquipmentItem>();
    equipmentItem->itemId = std::string(parts[0]);
    equipmentItem->number = 1;
    equipmentItem->bonusFaction = GetFactionFromKey(parts[1]);
    return true;
}

// The gen id is replaced too, so a map keyed by the old one does not follow if the answer carries
// another.
void SetEquipmentCardData(InventoryEquipmentCard& card,
                          const InventoryEquipmentCardResponseDto& cardResponseDto) {
    card.genId = cardResponseDto.id;
    card.equipmentId = cardResponseDto.equipmentId;
    card.exp = cardResponseDto.exp;
    card.level = cardResponseDto.level;
    card.bonusFaction = cardResponseDto.bonusFaction;
    card.bonusHero = cardResponseDto.bonusHero;
}

std::vector<BonusStat> StatsAtLevel(const EquipmentConfigP3& config, int level) {
    std::vector<BonusStat> stats;
    for (const BonusStat& base : config.listStats) {
        float rate = 0;
        // A base stat without a growth entry keeps rate 0 and so its base value at every level; if
        // a type has several entries, the last one counts.
        for (const BonusStat& growth : config.statPerLevel)
            if (growth.Type == base.Type) rate = growth.Value;
        // A base of 100 with rate 0.1 at level 5 gives 100 + 100 x 0.1 x 5 = 150. The growth is
        // linear on the base, not compounded.
        const float value = base.Value + base.Value * rate * static_cast<float>(level);
        if (value == 0) continue;
        // A type listed more than once in the base list is merged into one entry, each occurrence
        // having had its growth applied first.
        auto same = std::find_if(stats.begin(), stats.end(),
                                 [&base](const BonusStat& s) { return s.Type == base.Type; });
        if (same == stats.end()) {
            stats.push_back({base.Type, value});
        } else {
            same->Value += value;
        }
    }
    Utilities::StableSort(stats, [](const BonusStat& a, const BonusStat& b) {
        return static_cast<int>(a.Type) < static_cast<int>(b.Type);
    });
    return stats;
}

std::vector<StatPair> PairStatsByType(const std::vector<BonusStat>& before,
                                      const std::vector<BonusStat>& after) {
    std::vector<StatPair> pairs;
    // Finds or creates the pair of a type. The reference is used at once because a later push_back
    // may move the pairs.
    const auto add = [&pairs](StatType type) -> StatPair& {
        for (StatPair& pair : pairs)
            if (pair.type == type) return pair;
        pairs.push_back({type, 0, 0});
        return pairs.back();
    };
    // Values are added rather than assigned, so repeated types sum up. Attack 10 before, with
    // Attack 12 and MaxHp 50 after, gives the pairs 10/12 and 0/50.
    for (const BonusStat& stat : before) add(stat.Type).before += stat.Value;
    for (const BonusStat& stat : after) add(stat.Type).after += stat.Value;
    return pairs;
}

void AddMissingStats(const std::vector<BonusStat>& newStats, std::vector<BonusStat>& oldStats) {
    for (const BonusStat& stat : newStats) {
        // Checks the list as it grows, so a type repeated in newStats is appended once. Existing
        // values are left as they are.
        const bool present =
            std::any_of(oldStats.begin(), oldStats.end(),
                        [&stat](const BonusStat& s) { return s.Type == stat.Type; });
        if (!present) oldStats.push_back(BonusStat{stat.Type, 0});
    }
}

std::vector<EquipmentInfo> ParseStringToListEquipmentInfo(std::string_view data) {
    std::vector<EquipmentInfo> pieces;
    for (std::string_view part : Split(data, ';')) {
        // Skips the empty parts that a trailing or doubled ";" produces. Parts that fail to parse
        // are dropped too, so positions in the result need not match positions in the text.
        if (part.empty()) continue;
        if (auto piece = ParseStringToEquipmentInfo(part)) pieces.push_back(std::move(*piece));
    }
    return pieces;
}

// Only an empty id makes the parse fail; later fields that are missing or unreadable keep their
// defaults. "AB1-3-Beast-H7" gives AB1 at level 3 with faction Beast and hero H7, and "AB1" alone
// gives level 1. The id is not checked against the configuration here.
std::optional<EquipmentInfo> ParseStringToEquipmentInfo(std::string_view equipment) {
    const auto parts = Split(equipment, '-');
    if (parts.empty() || parts[0].empty()) return std::nullopt;
    EquipmentInfo info;
    info.level = kTextFormDefaultLevel;
    info.equipmentId = std::string(parts[0]);
    if (parts.size() > 1) {
        if (const auto level = Engine::ParseInt32(parts[1])) info.level = *level;
    }
    if (parts.size() > 2) {
        // A number reads as a faction only when it names one.
        const auto race = Engine::ParseEnum<RaceCharacterType>(parts[2]);
        if (race && !Engine::EnumTableOf<RaceCharacterType>().NameOf(int64_t(*race)).empty())
            info.bonusFaction = *race;
    }
    if (parts.size() > 3 && !parts[3].empty()) info.bonusHero = std::string(parts[3]);
    return info;
}

// Carries over just what the text form can express; the gen id and experience stay behind.
EquipmentInfo ToEquipmentInfo(const InventoryEquipmentCard& card) {
    EquipmentInfo info;
    info.equipmentId = card.equipmentId;
    info.level = card.level;
    info.bonusFaction = card.bonusFaction;
    info.bonusHero = card.bonusHero;
    return info;
}

void PlayEquipmentSound(std::string_view equipmentId, const void* player) {
    using R = RarityEquipmentV2;
    const R rarity = RarityOf(equipmentId);
    std::optional<UiClipId> clip;
    // The bands rest on the enum's numeric order. A rarity outside all of them leaves `clip` empty
    // and nothing is played.
    if (rarity == R::Common || rarity == R::Uncommon)
        clip = UiClipId::UI_pop_lowEquipment;
    else if (Between(rarity, R::Rare, R::ElitePlus))
        clip = UiClipId::UI_pop_mediumEquipment;
    else if (Between(rarity, R::Legendary, R::Tier4))
        clip = UiClipId::UI_pop_highEquipment;
    if (clip) SoundManager::PlayUi(*clip, player);
}

}  // namespace EquipmentUtils

namespace DicEquipmentExtend {

namespace {

// Null entries are left out here because GetAllEquiping dereferences each hero it is given.
// Without an inventory the list is empty, and so are the lookups built from it.
std::vector<Engine::Ref<InventoryCharacterCard>> AllHeroes() {
    std::vector<Engine::Ref<InventoryCharacterCard>> heroes;
    const User& save = GameData::Save();
    if (!save.inventory) return heroes;
    for (const auto& entry : save.inventory->characterCards)
        if (entry.second) heroes.push_back(entry.second);
    return heroes;
}

}  // namespace

// The pairs share the save's hero records by reference, so they show later changes to a hero but
// not a later change of what is worn.
Wearers GetAllEquiping(const std::vector<Engine::Ref<InventoryCharacterCard>>& allCheckCharacters) {
    Wearers wearers;
    for (const auto& hero : allCheckCharacters) {
        for (const auto& piece : InventoryCharacterCardUtilitites::GetAllEquipmentCard(*hero))
            wearers.emplace_back(piece, hero);
    }
    return wearers;
}

Engine::OrderedMap<std::string, Engine::Ref<InventoryCharacterCard>> GetAllEquiping2(
    const std::vector<Engine::Ref<InventoryCharacterCard>>& allCharacters) {
    Engine::OrderedMap<std::string, Engine::Ref<InventoryCharacterCard>> byPiece;
    for (const auto& [piece, hero] : GetAllEquiping(allCharacters)) byPiece.Set(piece->genId, hero);
    return byPiece;
}

// Holds plain ids and no record references, for callers that only need to know which hero wears a
// piece.
Engine::OrderedMap<std::string, std::string> GetAllEquiping3(
    const std::vector<Engine::Ref<InventoryCharacterCard>>& allCharacters) {
    Engine::OrderedMap<std::string, std::string> byPiece;
    for (const auto& [piece, hero] : GetAllEquiping(allCharacters))
        byPiece.Set(piece->genId, hero->genId);
    return byPiece;
}

// Walks all owned heroes on every call, so repeated lookups are cheaper on one kept result, which
// must be fetched again after equipment changes.
Wearers GetAllEquipingFromAllCharacterInInventory() {
    return GetAllEquiping(AllHeroes());
}

Engine::OrderedMap<std::string, Engine::Ref<InventoryCharacterCard>>
GetAllEquipingFromAllCharacterInInventory2() {
    return GetAllEquiping2(AllHeroes());
}

Engine::OrderedMap<std::string, std::string> GetAllEquipingFromAllCharacterInInventory3() {
    return GetAllEquiping3(AllHeroes());
}

}  // namespace DicEquipmentExtend

}  // namespace Velkar
