/*
 * Turns short delimited texts into items, reward maps, stat bonuses, equipment cards and looks,
 * writes items back to text, and merges such lists. Most parsers cut the text into entries at ';'
 * (some at spaces too), cut an entry at '-', and read the part after it as a number. Malformed
 * text mostly ends in Fail, which throws std::invalid_argument, but a few parsers skip what they
 * cannot read. The merging functions change their first argument in place, and the stat helpers
 * build on Get and AllStatType.
 */
#include "core/text/compact_parsers.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/values/number.h"
#include "records/battle/skill_manager.h"
#include "records/core/compact_text.h"

namespace Velkar {

namespace {

// Both end an entry of a list: "A-1;B-2" and "A-1 B-2" are the same two items.
constexpr std::string_view kListSeparators = "; ";

// Never returns, so callers may use a parsed value right after the check that calls this. The
// message quotes the full input: not a whole amount in "A-x".
[[noreturn]] void Fail(std::string_view why, std::string_view text) {
    throw std::invalid_argument(fmt::format("{} in \"{}\"", why, text));
}

// `part` is what gets read; `whole` serves only the error message.
int WholeAmount(std::string_view part, std::string_view whole) {
    const auto value = Engine::ParseInt32(part);
    if (!value) Fail("not a whole amount", whole);
    return *value;
}

}  // namespace

namespace Utilities {

// One bad entry throws and no list is returned. Equal ids stay separate entries, so "A-1;A-2"
// gives two items; parts after the second are ignored.
std::vector<Item> ParseStringToListItem(std::string_view data) {
    std::vector<Item> items;
    for (const auto entry : CompactText::Split(data, kListSeparators)) {
        const auto parts = CompactText::Split(entry, "- ");
        if (parts.size() < 2) Fail("an item without amount", data);
        items.emplace_back(std::string(parts[0]), static_cast<float>(WholeAmount(parts[1], data)));
    }
    return items;
}

// Equal ids add up: "A-1;B-2;A-3" gives A 4 and B 2.
Engine::OrderedMap<std::string, int> ParseStringToDictReward(std::string_view data) {
    Engine::OrderedMap<std::string, int> rewards;
    for (const auto entry : CompactText::Split(data, kListSeparators)) {
        const auto parts = CompactText::Split(entry, "- ");
        // Tested before the part count, so an entry with an empty id is skipped even when it has
        // no amount, instead of throwing.
        if (parts[0].empty()) continue;
        if (parts.size() < 2) Fail("an item without amount", data);
        rewards[std::string(parts[0])] += WholeAmount(parts[1], data);
    }
    return rewards;
}

// Values stay text, and an entry without an id or a value is skipped rather than refused.
Engine::OrderedMap<std::string, std::string> ParseStringToDictionary(std::string_view data) {
    Engine::OrderedMap<std::string, std::string> entries;
    for (const auto entry : CompactText::Split(data, kListSeparators)) {
        const auto parts = CompactText::Split(entry, "- ");
        if (parts.size() < 2 || parts[0].empty()) continue;
        entries.Set(std::string(parts[0]), std::string(parts[1]));
    }
    return entries;
}

// Reads one item, not a list, and takes a fractional amount: "A-1.5" gives 1.5, which the list
// parsers' WholeAmount is not meant for. Empty text gives a default Item instead of an error.
Item ParseStringToItem(std::string_view data) {
    if (data.empty()) return {};
    const auto parts = CompactText::Split(data, "- ");
    if (parts.size() < 2) Fail("an item without amount", data);
    const auto amount = Engine::ParseFloat(parts[1]);
    if (!amount) Fail("not an amount", data);
    return Item(std::string(parts[0]), *amount);
}

std::vector<std::string> ParseStringToListString(std::string_view data, char split) {
    std::vector<std::string> pieces;
    // The view covers the single character of `split`, which has no terminator, so its length must
    // be passed.
    for (const auto piece : CompactText::SplitNonEmpty(data, std::string_view(&split, 1))) {
        pieces.emplace_back(piece);
    }
    return pieces;
}

std::vector<std::string> ParseStringToListStringIncludeEmpty(std::string_view data, char split) {
    std::vector<std::string> pieces;
    // Without this, empty text would depend on how Split treats it; here it means no pieces.
    // Otherwise empty pieces are kept, so positions hold: "a,,b" split at ',' gives three.
    if (data.empty()) return pieces;
    for (const auto piece : CompactText::Split(data, std::string_view(&split, 1))) {
        pieces.emplace_back(piece);
    }
    return pieces;
}

std::vector<std::string> ParseStringToListIds(std::string_view data) {
    std::vector<std::string> ids;
    for (const auto id : CompactText::SplitNonEmpty(data, "; ")) ids.emplace_back(id);
    return ids;
}

// Entries are joined by ';' with none at the end. Testing `text` for emptiness is enough to spot
// the first item, since ItemToString writes at least the '-'.
std::string ParseListItemToString(const std::vector<Item>& items) {
    std::string text;
    for (const Item& item : items) {
        if (!text.empty()) text += ';';
        text += ItemToString(item);
    }
    return text;
}

std::string ItemToString(const Item& item) {
    return fmt::format("{}-{}", item.itemId, Engine::FloatText(item.number));
}

// Two numbers are required and a third is optional: "1;2" sets x and y and leaves z as a new
// Vector3 has it. Parts after the third are ignored.
Vector3 ParseStringToVector3(std::string_view data) {
    const auto parts = CompactText::Split(data, "; ");
    if (parts.size() < 2) Fail("a vector needs two numbers", data);
    Vector3 vector;
    float* axes[] = {&vector.x, &vector.y, &vector.z};
    for (size_t i = 0; i < std::min<size_t>(3, parts.size()); ++i) {
        const auto value = Engine::ParseFloat(parts[i]);
        if (!value) Fail("not a number", data);
        *axes[i] = *value;
    }
    return vector;
}

// Names must match the table exactly, letter case included. A piece that is no name is tried as a
// number, which is not checked against the table; a piece that is neither is dropped, so the
// result can be shorter than the text.
std::vector<RaceCharacterType> ParseStringToListRaceCharacterType(std::string_view data) {
    std::vector<RaceCharacterType> races;
    for (const auto piece : CompactText::SplitNonEmpty(data, ";")) {
        const auto& table = Engine::EnumTableOf<RaceCharacterType>();
        bool found = false;
        for (const auto& entry : table.entries) {
            if (entry.name == piece) {
                races.push_back(static_cast<RaceCharacterType>(entry.value));
                found = true;
                break;
            }
        }
        if (found) continue;
        if (const auto number = Engine::ParseInt32(piece)) {
            races.push_back(static_cast<RaceCharacterType>(*number));
        }
    }
    return races;
}

std::vector<TextColour> ParseStringToListColor(std::string_view data) {
    std::vector<TextColour> colours;
    for (const auto piece : CompactText::Split(data, ";")) {
        TextColour colour;
        // A piece that does not parse still adds a default colour, so each colour keeps the
        // position of its piece. The reset discards whatever the failed call may have written.
        if (!ColorUtilitites::ParseHtmlColour(std::string(piece), colour)) colour = TextColour{};
        colours.push_back(colour);
    }
    return colours;
}

// Ids the manager does not know, or holds an empty reference for, are left out, so positions in
// the result need not match those in the text.
std::vector<Engine::Ref<PassiveSkillModel>> ParseStringToListPassiveSkill(
    std::string_view rawData, const SkillManager& skills) {
    std::vector<Engine::Ref<PassiveSkillModel>> list;
    for (const auto id : CompactText::SplitNonEmpty(rawData, "; ")) {
        if (const auto* skill = skills.DictPassiveSkill.Find(std::string(id)); skill && *skill)
            list.push_back(*skill);
    }
    return list;
}

// Each entry is a stat and a value, which may be fractional: "3-1.5" gives 1.5 to the stat
// numbered 3, unless the table has a stat named "3". Numbers are not checked against the table.
// Repeated stats stay separate entries; AddBonusToTotalBonus can sum them.
std::vector<BonusStat> ParseStringToListBonusStat(std::string_view rawData) {
    std::vector<BonusStat> bonuses;
    for (const auto entry : CompactText::SplitNonEmpty(rawData, "; ")) {
        const auto parts = CompactText::Split(entry, "-");
        if (parts.size() < 2) Fail("a stat without value", rawData);
        // A stat is named in any letter case, or numbered.
        std::optional<StatType> stat;
        if (const auto* named = Engine::EnumTableOf<StatType>().Find(parts[0])) {
            stat = static_cast<StatType>(named->value);
        } else if (const auto number = Engine::ParseInt32(parts[0])) {
            stat = static_cast<StatType>(*number);
        }
        const auto value = Engine::ParseFloat(parts[1]);
        if (!stat || !value) Fail("not a stat bonus", rawData);
        bonuses.push_back({*stat, *value});
    }
    return bonuses;
}

// Makes a new card per entry and fills only its id and level; the other fields keep their
// defaults.
std::vector<Engine::Ref<InventoryEquipmentCard>> ParseStringToListEquipment(
    std::string_view rawData) {
    std::vector<Engine::Ref<InventoryEquipmentCard>> cards;
    for (const auto entry : CompactText::SplitNonEmpty(rawData, ";")) {
        const auto parts = CompactText::Split(entry, "-");
        if (parts.size() < 2) Fail("an equipment without level", rawData);
        auto card = Engine::MakeRef<InventoryEquipmentCard>();
        card->equipmentId = std::string(parts[0]);
        card->level = WholeAmount(parts[1], rawData);
        cards.push_back(card);
    }
    return cards;
}

MainCharacterData ParseStringToMainCharacterData(std::string_view rawData) {
    const auto parts = CompactText::Split(rawData, ";");
    constexpr size_t fields = 9;
    if (parts.size() < fields) Fail("a look needs nine fields", rawData);
    MainCharacterData look;
    // The order here is the order of the fields in the text, so moving a pointer changes which id
    // each field is read into. The two numbers follow at positions 7 and 8.
    std::string* ids[] = {&look.faceId,      &look.hairId,   &look.eyeColorId,   &look.hairColorId,
                          &look.skinColorId, &look.tattooId, &look.tattooColorId};
    for (size_t i = 0; i < std::size(ids); ++i) *ids[i] = std::string(parts[i]);
    look.sexIndex = WholeAmount(parts[7], rawData);
    // Only 1 shows the head gear; any other whole number hides it, and text that is no number
    // throws.
    look.isShowHeadGear = WholeAmount(parts[8], rawData) == 1;
    return look;
}

std::vector<ConsumableItemRaceRequest> ParseListItemToListRaceItem(const std::vector<Item>& items) {
    std::vector<ConsumableItemRaceRequest> requests;
    for (const Item& item : items) requests.push_back({item.itemId, item.number});
    return requests;
}

std::vector<Item> ParseListRaceItemToListItem(
    const std::vector<ConsumableItemRaceRequest>& listRaceItem) {
    std::vector<Item> items;
    for (const auto& request : listRaceItem) items.emplace_back(request.race, request.quantity);
    return items;
}

// Sums equal ids and leaves out items with an empty id: A 2, B 1, A 3 gives A 5 and B 1.
Engine::OrderedMap<std::string, float> ToDictionary(const std::vector<Item>& items) {
    Engine::OrderedMap<std::string, float> sums;
    for (const Item& item : items) {
        if (!item.itemId.empty()) sums[item.itemId] += item.number;
    }
    return sums;
}

// Changes `originReward` itself and returns that same map, not a copy.
Engine::OrderedMap<std::string, int>& AddDictReward(
    Engine::OrderedMap<std::string, int>& originReward,
    const Engine::OrderedMap<std::string, int>& bonusReward) {
    for (const auto& [id, amount] : bonusReward) originReward[id] += amount;
    return originReward;
}

// The amount goes to the first entry with the same id. An id repeated in `itemJoin` finds the
// entry appended for it earlier in the loop. Entries that end at 0 stay in the list.
void AddItemsToTotalItem(std::vector<Item>& items, const std::vector<Item>& itemJoin) {
    for (const Item& add : itemJoin) {
        const auto same = std::find_if(items.begin(), items.end(),
                                       [&](const Item& item) { return item.itemId == add.itemId; });
        if (same != items.end()) {
            same->number += add.number;
        } else {
            items.emplace_back(add.itemId, add.number);
        }
    }
}

// Finds the first entry of that stat or appends one; `defaultInitValue` counts only for an
// appended one. The reference points into the vector, so use it before anything else is added, as
// growth may move the entries.
BonusStat& Get(std::vector<BonusStat>& items, StatType statType, int defaultInitValue) {
    for (BonusStat& entry : items) {
        if (entry.Type == statType) return entry;
    }
    items.push_back({statType, static_cast<float>(defaultInitValue)});
    return items.back();
}

// Built and sorted on the first call, then shared by later ones.
const std::vector<StatType>& AllStatType() {
    static const std::vector<StatType> all = [] {
        std::vector<StatType> types;
        for (const auto& entry : Engine::EnumTableOf<StatType>().entries) {
            types.push_back(static_cast<StatType>(entry.value));
        }
        // Comparing as unsigned puts negative enum values after the positive ones: 0, 1, 2, then
        // -1.
        std::sort(types.begin(), types.end(), [](StatType a, StatType b) {
            return static_cast<unsigned>(a) < static_cast<unsigned>(b);
        });
        return types;
    }();
    return all;
}

std::vector<BonusStat> InitAllBonusStat() {
    std::vector<BonusStat> all;
    for (const StatType type : AllStatType()) all.push_back({type, 0});
    return all;
}

// Returns a filtered copy in the same order; negative values are kept.
std::vector<BonusStat> RemoveZeroValues(const std::vector<BonusStat>& bonusStats) {
    std::vector<BonusStat> kept;
    std::copy_if(bonusStats.begin(), bonusStats.end(), std::back_inserter(kept),
                 [](const BonusStat& entry) { return entry.Value != 0; });
    return kept;
}

}  // namespace Utilities

namespace ListBonusUtil {

void AddBonusToTotalBonus(std::vector<BonusStat>& totalBonus,
                          const std::vector<BonusStat>& addBonus) {
    // Each added entry counts once, also when a stat is named twice.
    for (const BonusStat& add : addBonus)
        Utilities::Get(totalBonus, add.Type, 0).Value += add.Value;
}

// A multiplier of 0 leaves the entries in place with value 0; RemoveZeroValues filters those out.
void Multiple(std::vector<BonusStat>& totalBonus, int multiValue) {
    for (BonusStat& entry : totalBonus) entry.Value *= static_cast<float>(multiValue);
}

}  // namespace ListBonusUtil

namespace MapItemUtil {

// Adding 0 creates no entry, but a sum may still reach 0 and stay: A 2 followed by A -2 leaves A
// at 0.
void Add(MapItem& map, const std::string& key, int value) {
    if (value == 0 || key.empty()) return;
    map.data[key] += value;
}

void Add(MapItem& map, const MapItem& other) {
    for (const auto& [id, amount] : other.data) map.data[id] += amount;
}

// Parses into a separate map because Parse clears its target. The merge comes last, so empty or
// malformed text leaves `map` as it was.
void Add(MapItem& map, std::string_view itemStr) {
    MapItem parsed;
    if (Parse(itemStr, parsed)) Add(map, parsed);
}

// Clears `map` first, so earlier content is lost even when the text is empty. The result tells
// only whether there was text: "A-0" returns true with an empty map. Equal ids add up, and a
// malformed entry throws with the entries before it already in `map`.
bool Parse(std::string_view items, MapItem& map) {
    map.data.Clear();
    if (items.empty()) return false;
    for (const auto piece : CompactText::SplitNonEmpty(items, ";")) {
        const auto parts = CompactText::Split(piece, "-");
        if (parts.size() < 2) Fail("an item without amount", items);
        Add(map, std::string(parts[0]), WholeAmount(parts[1], items));
    }
    return true;
}

}  // namespace MapItemUtil

namespace StringWithStringUtil {

std::string ToString(const StringWithString& pair) {
    return pair.Item1 + "-" + pair.Item2;
}

// Compares against the joined form, letter case included: Item1 "a" with Item2 "b" equals "a-b".
bool Equals(const StringWithString& pair, std::string_view text) {
    return ToString(pair) == text;
}

bool Equals(const StringWithString& pair, const StringWithString& other) {
    return ToString(pair) == ToString(other);
}

}  // namespace StringWithStringUtil

}  // namespace Velkar
