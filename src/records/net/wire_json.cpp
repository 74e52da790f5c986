// Readers of the save sections that the server sends in another shape than the client keeps:
// lists that become maps keyed by id, the hero form of owned heroes, and records whose slot
// fields are derived from a list. Each also reads back what it writes.
#include <stdexcept>

#include "engine/json/json.h"
#include "engine/log/log.h"
#include "engine/values/number.h"
#include "records/boot/account_save.h"
#include "records/campaign/campaign_save.h"
#include "records/equipment/equipment_save.h"
#include "records/events/quest_save.h"
#include "records/guild/guild_save.h"
#include "records/heroes/hero_save.h"
#include "records/modes/modes_save.h"
#include "records/shop/shop_save.h"
#include "records/social/social_save.h"

namespace Velkar {

namespace {

using Engine::JsonOut;
using Engine::JsonView;

// Reads a list of records into a map keyed by `key` of each record; a JSON object is read as
// the map itself. A repeated key makes the answer malformed.
template <class Map, class Row, class Key>
void ReadKeyedList(const JsonView& from, Map& to, Key key) {
    // Old rows go first, so a second read replaces the map instead of merging into it.
    to.Clear();
    if (from.IsObject()) {
        // The cast picks the plain map reader. Passing the derived type would select its Custom
        // reader again and recurse.
        Engine::ReadValue(from, static_cast<typename Map::OrderedMap&>(to));
        return;
    }
    for (const JsonView element : from.Items()) {
        auto row = Engine::MakeRef<Row>();
        Engine::ReadValue(element, *row);
        const auto id = key(*row);
        // Checked before Set, so a repeat never overwrites. For ids 5, 7, 5 the third row throws
        // while the map already holds 5 and 7; a caller that catches the error must not use the
        // map.
        if (to.Contains(id)) throw Engine::JsonError("repeated id in list");
        to.Set(id, row);
    }
}

// Writes the rows without their keys, since the reader takes each key from the row again. The id
// inside a row must therefore equal its key, and no row may be null.
template <class Map>
void WriteValues(JsonOut& to, const Map& from) {
    to.BeginArray();
    for (const auto& [key, row] : from) Engine::WriteValue(to, *row);
    to.EndArray();
}

// The four slot ids come from positions 0 to 3 of the equipment list.
template <class Record>
void FillSlots(Record& record) {
    auto at = [&](size_t i) {
        // Positions past the end give an empty id: a list of two sets weapon and armor and clears
        // the head gear and the trinket.
        return i < record.equipmentCardIds.size() ? record.equipmentCardIds[i] : std::string();
    };
    // With no list there is nothing to derive, so slot ids that the record already holds stay as
    // they are.
    if (record.equipmentCardIds.empty()) return;
    record.weaponInventoryId = at(0);
    record.armorInventoryId = at(1);
    record.headGearInventoryId = at(2);
    record.trinketInventoryId = at(3);
}

}  // namespace

void Engine::Custom<DicCharacterCard>::Read(const JsonView& from, DicCharacterCard& to) {
    ReadKeyedList<DicCharacterCard, InventoryCharacterCard>(
        from, to, [](const InventoryCharacterCard& card) { return card.genId; });
}

void Engine::Custom<DicCharacterCard>::Write(JsonOut& to, const DicCharacterCard& from) {
    WriteValues(to, from);
}

// Does not use ReadKeyedList because the list rows are DTOs with an `id`, while the kept card
// calls it `genId` and has to be built field by field.
void Engine::Custom<DicEquipmentCard>::Read(const JsonView& from, DicEquipmentCard& to) {
    to.Clear();
    if (from.IsObject()) {
        Engine::ReadValue(from, static_cast<DicEquipmentCard::OrderedMap&>(to));
        return;
    }
    for (const JsonView element : from.Items()) {
        InventoryEquipmentCardResponseDto dto;
        Engine::ReadValue(element, dto);
        if (to.Contains(dto.id)) throw Engine::JsonError("repeated equipment id in list");
        auto card = Engine::MakeRef<InventoryEquipmentCard>();
        // The id goes both into the card and into the map key; the writer relies on the copy in
        // the card.
        card->genId = dto.id;
        card->equipmentId = dto.equipmentId;
        card->level = dto.level;
        card->exp = dto.exp;
        card->bonusFaction = dto.bonusFaction;
        card->bonusHero = dto.bonusHero;
        // A field added to the DTO has to be copied above and in Write as well, or it is lost on
        // the way.
        to.Set(dto.id, card);
    }
}

void Engine::Custom<DicEquipmentCard>::Write(JsonOut& to, const DicEquipmentCard& from) {
    to.BeginArray();
    for (const auto& [id, card] : from) {
        InventoryEquipmentCardResponseDto dto;
        dto.id = card->genId;
        dto.equipmentId = card->equipmentId;
        dto.level = card->level;
        dto.exp = card->exp;
        dto.bonusFaction = card->bonusFaction;
        dto.bonusHero = card->bonusHero;
        Engine::WriteValue(to, dto);
    }
    to.EndArray();
}

void Engine::Custom<FormationData>::Read(const JsonView& from, FormationData& to) {
    // An object holds the record's own fields; any other value is taken as the main formation
    // itself.
    if (from.IsObject()) {
        Engine::ReadRecordFields(from, to);
        return;
    }
    Engine::ReadValue(from, to.mainFormation);
}

void Engine::Custom<FormationData>::Write(JsonOut& to, const FormationData& from) {
    // Written bare, without a key around it, to match the second form that Read accepts.
    Engine::WriteValue(to, from.mainFormation);
}

void Engine::Custom<InventoryCharacterCardFromInventoryHeroCard>::Read(
    const JsonView& from, InventoryCharacterCardFromInventoryHeroCard& to) {
    // `genId` marks the client's own form. The server's hero form calls the same value `id`, so
    // its absence selects the conversion below.
    if (!from.Find("genId").IsMissing()) {
        Engine::ReadRecordFields(from, to);
        return;
    }
    InventoryHeroCard hero;
    Engine::ReadValue(from, hero);
    // Resets the card first, so fields that the hero form does not supply get their defaults
    // rather than values from an earlier read.
    to = InventoryCharacterCardFromInventoryHeroCard();
    to.genId = hero.id;
    // Three names change in the conversion: `id` to `genId`, `followerId` to `characterId`, and
    // `equipmentCardIds` to `equipments`.
    to.characterId = hero.followerId;
    to.star = hero.star;
    to.level = hero.level;
    to.createdAt = hero.createdAt;
    to.breedTimes = hero.breedTimes;
    to.locked = hero.locked;
    to.equipments = hero.equipmentCardIds;
    to.signature = hero.signature;
}

void Engine::Custom<InventoryCharacterCardFromInventoryHeroCard>::Write(
    JsonOut& to, const InventoryCharacterCardFromInventoryHeroCard& from) {
    // Writes the client form, whose `genId` sends the next Read down its first branch.
    Engine::WriteRecordFields(to, from);
}

void Engine::Custom<DicCampaignQuestType>::Read(const JsonView& from, DicCampaignQuestType& to) {
    to.Clear();
    if (from.IsObject()) {
        Engine::ReadValue(from, static_cast<DicCampaignQuestType::OrderedMap&>(to));
        return;
    }
    for (const JsonView element : from.Items()) {
        CampaignQuestResponseDto dto;
        Engine::ReadValue(element, dto);
        // The count itself is the map's value, so no row object is kept. A repeated type is not
        // treated as an error here.
        to.Set(dto.type, dto.number);
    }
}

void Engine::Custom<DicCampaignQuestType>::Write(JsonOut& to, const DicCampaignQuestType& from) {
    to.BeginArray();
    for (const auto& [type, number] : from) {
        CampaignQuestResponseDto dto;
        dto.type = type;
        dto.number = number;
        Engine::WriteValue(to, dto);
    }
    to.EndArray();
}

void Engine::Custom<DicQuestProgress>::Read(const JsonView& from, DicQuestProgress& to) {
    to.Clear();
    if (from.IsObject()) {
        Engine::ReadValue(from, static_cast<DicQuestProgress::OrderedMap&>(to));
        return;
    }
    for (const JsonView element : from.Items()) {
        QuestProgressResponseDto dto;
        Engine::ReadValue(element, dto);
        if (to.Contains(dto.questConfigId)) {
            // Two entries for one quest cannot both hold: the group's progress stays empty
            // rather than keep either.
            Engine::LogWarning(Engine::LogChannel::Saves,
                               "quest progress lists \"{}\" twice; the list is left empty",
                               dto.questConfigId);
            to.Clear();
            // Returns instead of throwing, so the surrounding record can still load. For quests
            // "a", "b", "a" the map ends empty, "b" included, and later entries are not read.
            return;
        }
        auto progress = Engine::MakeRef<QuestProgress>();
        progress->acquireNumber = dto.acquireNumber;
        progress->isClaimed = dto.isClaimed;
        to.Set(dto.questConfigId, progress);
    }
}

void Engine::Custom<DicQuestProgress>::Write(JsonOut& to, const DicQuestProgress& from) {
    to.BeginArray();
    for (const auto& [id, progress] : from) {
        QuestProgressResponseDto dto;
        // The id comes from the key because QuestProgress is filled without one, unlike the
        // equipment cards.
        dto.questConfigId = id;
        dto.acquireNumber = progress->acquireNumber;
        dto.isClaimed = progress->isClaimed;
        Engine::WriteValue(to, dto);
    }
    to.EndArray();
}

void Engine::Custom<DictShopTypeListString>::Read(const JsonView& from,
                                                  DictShopTypeListString& to) {
    to.Clear();
    // A value that is not an object ends the loop at once and leaves the map empty.
    for (size_t i = 0; i < from.Size() && from.IsObject(); ++i) {
        const auto [name, list] = from.MemberAt(i);
        // Exactly as written, or a number; any other key is dropped with its list.
        std::optional<ShopType> type;
        for (const auto& entry : Engine::EnumTableOf<ShopType>().entries) {
            if (entry.name == name) type = static_cast<ShopType>(entry.value);
        }
        if (!type) {
            // Tried after the names: the key "2" becomes the type whose value is 2.
            if (const auto number = Engine::ParseInt32(name)) type = static_cast<ShopType>(*number);
        }
        // Skips before the list is read, so the content under an unknown key can't make the whole
        // read fail.
        if (!type) continue;
        std::vector<std::string> ids;
        Engine::ReadValue(list, ids);
        to.Set(*type, std::move(ids));
    }
}

void Engine::Custom<DictShopTypeListString>::Write(JsonOut& to,
                                                   const DictShopTypeListString& from) {
    to.BeginObject();
    for (const auto& [type, ids] : from) {
        // Writes the member's name, which Read matches exactly.
        to.Key(Engine::EnumName(type));
        Engine::WriteValue(to, ids);
    }
    to.EndObject();
}

void Engine::Custom<DicTowerInfo>::Read(const JsonView& from, DicTowerInfo& to) {
    ReadKeyedList<DicTowerInfo, TowerInfo>(from, to,
                                           [](const TowerInfo& tower) { return tower.type; });
}

void Engine::Custom<DicTowerInfo>::Write(JsonOut& to, const DicTowerInfo& from) {
    WriteValues(to, from);
}

void Engine::Custom<ArenaData>::Read(const JsonView& from, ArenaData& to) {
    Engine::ReadRecordFields(from, to);
    // Must follow the field read, which fills the list that the slots come from. A short list is
    // padded with empty ids here, whereas the main character's reader rejects it.
    FillSlots(to);
}

void Engine::Custom<ArenaData>::Write(JsonOut& to, const ArenaData& from) {
    // On the next read a non-empty list overrides the slot ids, so a change made to a slot alone
    // would be undone; change the list too.
    Engine::WriteRecordFields(to, from);
}

void Engine::Custom<MainCharacterData>::Read(const JsonView& from, MainCharacterData& to) {
    Engine::ReadRecordFields(from, to);
    // The main character always wears four slots; a shorter list is a broken answer.
    constexpr std::size_t kSlots = 4;
    // Lists of one to three ids throw. An empty list passes and keeps the slot fields, and ids
    // beyond the fourth are ignored by FillSlots. The error is a std::runtime_error, so a handler
    // for JsonError alone won't catch it.
    if (!to.equipmentCardIds.empty() && to.equipmentCardIds.size() < kSlots) {
        throw std::runtime_error("the main character lists " +
                                 std::to_string(to.equipmentCardIds.size()) +
                                 " equipment ids instead of four");
    }
    FillSlots(to);
}

void Engine::Custom<MainCharacterData>::Write(JsonOut& to, const MainCharacterData& from) {
    Engine::WriteRecordFields(to, from);
}

void Engine::Custom<DicPrizeHuntClaimReward>::Read(const JsonView& from,
                                                   DicPrizeHuntClaimReward& to) {
    ReadKeyedList<DicPrizeHuntClaimReward, ClaimReward>(
        from, to, [](const ClaimReward& claim) { return claim.roomId; });
}

void Engine::Custom<DicPrizeHuntClaimReward>::Write(JsonOut& to,
                                                    const DicPrizeHuntClaimReward& from) {
    WriteValues(to, from);
}

void Engine::Custom<WoHData>::Read(const JsonView& from, WoHData& to) {
    // `currentReward` marks the client's form; without it the value is read as a WallOfHonor with
    // one number per ladder.
    if (!from.Find("currentReward").IsMissing()) {
        Engine::ReadRecordFields(from, to);
        return;
    }
    WallOfHonor wall;
    Engine::ReadValue(from, wall);
    to.currentReward.Clear();
    // The keys repeat the member names of ProgressionType and have to change with them. A float
    // holds whole numbers exactly up to 16,777,216.
    to.currentReward.Set("humanProgression", static_cast<float>(wall.humanProgression));
    to.currentReward.Set("beastProgression", static_cast<float>(wall.beastProgression));
    to.currentReward.Set("machineProgression", static_cast<float>(wall.machineProgression));
    to.currentReward.Set("stageProgression", static_cast<float>(wall.stageProgression));
    to.currentReward.Set("worldTowerProgression", static_cast<float>(wall.worldTowerProgression));
}

void Engine::Custom<WoHData>::Write(JsonOut& to, const WoHData& from) {
    Engine::WriteRecordFields(to, from);
}

void Engine::Custom<DicDungeonDamageRecord>::Read(const JsonView& from,
                                                  DicDungeonDamageRecord& to) {
    // Keyed by boss, so two records for one boss make the read throw.
    ReadKeyedList<DicDungeonDamageRecord, DungeonDamageRecord>(
        from, to, [](const DungeonDamageRecord& record) { return record.bossId; });
}

void Engine::Custom<DicDungeonDamageRecord>::Write(JsonOut& to,
                                                   const DicDungeonDamageRecord& from) {
    WriteValues(to, from);
}

void Engine::Custom<DicDungeonFormation>::Read(const JsonView& from, DicDungeonFormation& to) {
    to.Clear();
    if (from.IsObject()) {
        Engine::ReadValue(from, static_cast<DicDungeonFormation::OrderedMap&>(to));
        return;
    }
    for (const JsonView element : from.Items()) {
        DungeonFormation formation;
        Engine::ReadValue(element, formation);
        // Keeps just the heroes under the boss id; Write builds the wrapper again from key and
        // value.
        to.Set(formation.bossId, formation.formations);
    }
}

void Engine::Custom<DicDungeonFormation>::Write(JsonOut& to, const DicDungeonFormation& from) {
    to.BeginArray();
    for (const auto& [boss, heroes] : from) {
        DungeonFormation formation;
        formation.bossId = boss;
        formation.formations = heroes;
        Engine::WriteValue(to, formation);
    }
    to.EndArray();
}

void Engine::Custom<TutorialData>::Read(const JsonView& from, TutorialData& to) {
    if (from.IsObject()) {
        Engine::ReadRecordFields(from, to);
        return;
    }
    // The list form supplies nothing but features, so the other contents of the record are left
    // alone.
    to.features.Clear();
    for (const JsonView element : from.Items()) {
        Tutorial tutorial;
        Engine::ReadValue(element, tutorial);
        // The row's own `id` is dropped here, because progress is looked up by feature.
        to.features.Set(tutorial.feature, tutorial.part);
    }
}

void Engine::Custom<TutorialData>::Write(JsonOut& to, const TutorialData& from) {
    to.BeginArray();
    int id = 0;
    for (const auto& [feature, part] : from.features) {
        Tutorial tutorial;
        // Since Read keeps no ids, rows are numbered afresh from 1 in map order: three features
        // get 1, 2 and 3, whatever ids the server sent.
        tutorial.id = ++id;
        tutorial.feature = feature;
        tutorial.part = part;
        Engine::WriteValue(to, tutorial);
    }
    to.EndArray();
}

}  // namespace Velkar
