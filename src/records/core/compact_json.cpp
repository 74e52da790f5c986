// Readers and writers of the compact texts in which the configuration writes items, lists,
// stat bonuses, vectors and colours ("CUR1-100;CUR2-5", "a;b|c", "Attack-10;Hp-200").
#include <algorithm>
#include <cctype>
#include <optional>

#define BOOST_STACKTRACE_GNU_SOURCE_NOT_REQUIRED
#include <boost/stacktrace.hpp>

#include "engine/json/json.h"
#include "engine/log/log.h"
#include "engine/log/log_budget.h"
#include "engine/text/rich_text.h"
#include "engine/values/number.h"
#include "records/campaign/grand_config.h"
#include "records/core/compact_text.h"
#include "records/core/items.h"
#include "records/heroes/hero_enums.h"
#include "records/heroes/union_config.h"

namespace Velkar {

namespace {

// Where the reader stood when a cell failed, for the developer log line of that cell.
std::string ReaderStack() {
    // Skips one frame, which is this function's own, and keeps at most 24. ReadOrLog and the race
    // reader call it from their catch blocks, after the stack has unwound, so the trace shows who
    // asked for the cell and not the helper that threw.
    return boost::stacktrace::to_string(boost::stacktrace::stacktrace(1, 24));
}

}  // namespace

namespace CompactText {

// The pieces are views into `text`, so the caller must keep that text alive while it uses them.
// There is one piece more than there are separators: "a;;b" gives "a", "" and "b", and an empty
// text gives a single empty piece. Callers rely on this when they read the first piece without
// checking the size.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        // The end of the text counts as a separator, which is how the last piece gets stored. The
        // size test has to come first, because text[i] must not be read at that position.
        if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

std::vector<std::string_view> SplitNonEmpty(std::string_view text, std::string_view separators) {
    auto pieces = Split(text, separators);
    std::erase_if(pieces, [](std::string_view piece) { return piece.empty(); });
    return pieces;
}

}  // namespace CompactText

namespace {

using CompactText::Split;
using CompactText::SplitNonEmpty;
using Engine::JsonError;
using Engine::JsonOut;
using Engine::JsonView;

// Throws and never returns, so the helpers below may use an optional's value straight after their
// `if (!value) Fail(...)` line. Callers pass the whole cell as `text`, not just the bad piece, so
// that the message shows where the piece came from.
[[noreturn]] void Fail(std::string_view what, std::string_view text) {
    throw JsonError(fmt::format("{}: \"{}\"", what, text));
}

int ReadInt(std::string_view text, std::string_view whole) {
    const auto value = Engine::ParseInt32(text);
    if (!value) Fail("not a whole number", whole);
    return *value;
}

float ReadDecimal(std::string_view text, std::string_view whole) {
    const auto value = Engine::ParseFloat(text);
    if (!value) Fail("not a number", whole);
    return *value;
}

// One "id-amount" piece of an item list; the amount is a whole number.
Item ReadListItem(std::string_view piece, std::string_view whole) {
    // Both "-" and a space separate here, so an id can contain neither. Parts after the second are
    // ignored: "CUR1-100-7" is read as 100 of CUR1.
    const auto parts = Split(piece, "- ");
    if (parts.size() < 2) Fail("item without amount", whole);
    // The amount is parsed as an integer, so "CUR1-2.5" does not pass as a list item, and is then
    // stored as a float. Above 16777216 a float can no longer hold each whole number exactly.
    return Item(std::string(parts[0]), static_cast<float>(ReadInt(parts[1], whole)));
}

// Item-list text: pieces at ";" and at spaces, each "id-amount"; an empty piece (a space after
// ";" makes one) or a piece without amount fails the whole text.
std::vector<Item> ReadItemList(std::string_view text) {
    std::vector<Item> items;
    for (const auto piece : Split(text, "; ")) items.push_back(ReadListItem(piece, text));
    return items;
}

std::string ItemText(const Item& item) {
    return item.itemId + "-" + Engine::FloatText(item.number);
}

template <class List>
std::string ItemListText(const List& items) {
    std::string text;
    for (const auto& item : items) {
        if (!text.empty()) text += ';';
        text += ItemText(item);
    }
    return text;
}

// Reads either the compact text or, for a document written by this client, a JSON array of
// {itemId, number} objects.
template <class List>
void ReadItems(const JsonView& from, List& to) {
    // Clearing first means that a null or empty cell gives an empty list instead of leaving the
    // entries of an earlier read.
    to.clear();
    if (from.IsNull()) return;
    if (from.IsArray()) {
        for (const JsonView element : from) {
            Item item;
            Engine::ReadValue(element, item);
            to.push_back(item);
        }
        return;
    }
    const std::string text = from.Text();
    if (text.empty()) return;
    // The text is parsed completely into a temporary list before anything is moved over, so a bad
    // piece in this form throws while `to` is still empty. The array form above appends as it goes
    // and depends on ReadOrLog to undo a partial read.
    for (auto& item : ReadItemList(text)) to.push_back(std::move(item));
}

// A cell that may be logged and read as empty: the reader logs what it cannot read.
template <class Value, class Reader>
void ReadOrLog(const JsonView& from, Value& to, Reader reader) {
    // Only JsonError is handled here; other exceptions pass on to the caller. Readers that do not
    // go through this wrapper, such as those of ItemFromConfig and MapItem, let their JsonError
    // travel up as well.
    try {
        reader();
    } catch (const JsonError& error) {
        // The budget limits only the log output. When it is used up the cell is still emptied
        // below, just without a line.
        if (Engine::LogLineBudget::Spend())
            Engine::LogError(Engine::LogChannel::General,
                             "Error Parse <color=white>{}</color> :{}\n{}", from.Text(),
                             error.Message(), ReaderStack());
        // Drops whatever the reader stored before it failed, so a cell is either read in full or
        // left at its default, never in part.
        to = Value{};
    }
}

// Equipment stat names of the equipment-stat bonus text and the stats they raise.
struct EquipmentStatName {
    std::string_view name;
    StatType stat;
};
// The position in this table is also the number by which a text may name the stat: "Hp-200" and
// "4-200" mean the same. Reordering the rows would therefore change the meaning of texts that use
// numbers.
constexpr EquipmentStatName equipmentStats[] = {
    {"Attack", StatType::Attack},     {"Defense", StatType::Defence},
    {"Critical", StatType::Critical}, {"CriticalDamage", StatType::CriticalDamage},
    {"Hp", StatType::MaxHp},          {"AttackRate", StatType::AttackRate},
};

// The equipment stat a piece names, by its exact name or its number; any number is taken here,
// and one past the table raises nothing.
int EquipmentStatNumber(std::string_view name, std::string_view whole) {
    // Names are tried before numbers and compared exactly, including case. The result is a table
    // position and not a StatType value; EquipmentStatOf does that conversion.
    for (size_t i = 0; i < std::size(equipmentStats); ++i) {
        if (equipmentStats[i].name == name) return static_cast<int>(i);
    }
    const auto number = Engine::ParseInt32(name);
    if (!number) Fail("unknown equipment stat", whole);
    return *number;
}

std::optional<StatType> EquipmentStatOf(int number) {
    // Numbers outside the table are legal input, so they yield no stat instead of an error. With
    // six rows, 5 is AttackRate and 6 gives nothing.
    if (number < 0 || number >= static_cast<int>(std::size(equipmentStats))) return std::nullopt;
    return equipmentStats[number].stat;
}

std::string_view EquipmentStatText(StatType stat) {
    for (const auto& entry : equipmentStats) {
        if (entry.stat == stat) return entry.name;
    }
    // A stat without an equipment name gives an empty view.
    return {};
}

// `equipmentNames` selects the vocabulary, which has to match the reader of the same list:
// ListBonusStat uses the equipment table, where MaxHp is written "Hp", while ListBonusStat2 uses
// the enum's own value names.
std::string BonusText(const std::vector<BonusStat>& bonuses, bool equipmentNames) {
    std::string text;
    for (const auto& bonus : bonuses) {
        if (!text.empty()) text += ';';
        const std::string name = equipmentNames ? std::string(EquipmentStatText(bonus.Type))
                                                : Engine::EnumName(bonus.Type);
        text += name + "-" + Engine::FloatText(bonus.Value);
    }
    return text;
}

void WriteText(JsonOut& to, std::string_view text) {
    to.String(text);
}

// An exact value name of RaceCharacterType, or a decimal number.
RaceCharacterType ReadRace(std::string_view text, std::string_view whole) {
    for (const auto& entry : Engine::EnumTableOf<RaceCharacterType>().entries) {
        if (entry.name == text) return static_cast<RaceCharacterType>(entry.value);
    }
    // Reached when no name matches. The number is cast as it is, without a look at the table, and
    // text that is no number either throws.
    return static_cast<RaceCharacterType>(ReadInt(text, whole));
}

// An HTML colour ("#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA") or a colour name the text engine
// knows ("red", "gold", a registered rarity colour).
std::optional<ColorRgba> ReadColour(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto colour = Engine::ParseColour(text);
    if (!colour) return std::nullopt;
    return ColorRgba{(*colour)[0], (*colour)[1], (*colour)[2], (*colour)[3]};
}

std::string ColourText(const ColorRgba& colour) {
    auto channel = [](float value) {
        // Clamping comes before scaling so that the result stays within two hex digits, and the
        // added 0.5 rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128, written 80, and 1.2
        // is clamped to 1 and written FF.
        return static_cast<int>(std::clamp(value, 0.0F, 1.0F) * 255.0F + 0.5F);
    };
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", channel(colour.r), channel(colour.g),
                       channel(colour.b), channel(colour.a));
}

}  // namespace

// ---- Items ---------------------------------------------------------------------------------

void Engine::Custom<ItemFromConfig>::Read(const JsonView& from, ItemFromConfig& to) {
    to = ItemFromConfig();
    if (from.IsNull()) return;
    if (from.IsObject()) {
        // The object form is read field by field; the text form is handled below.
        Engine::ReadRecordFields(from, to);
        return;
    }
    const std::string text = from.Text();
    if (text.empty()) return;
    const auto parts = Split(text, "- ");
    if (parts.size() < 2) Fail("item without amount", text);
    to.itemId = std::string(parts[0]);
    // A single item may have a fractional amount, unlike an item in a list: "CUR1-2.5" is valid
    // here. A failure throws to the caller, since this reader does not use ReadOrLog.
    to.number = ReadDecimal(parts[1], text);
}

void Engine::Custom<ItemFromConfig>::Write(JsonOut& to, const ItemFromConfig& from) {
    // An item with no id and no amount is written as an empty text, which Read turns back into an
    // empty item. Without this case it would come out as "-0".
    WriteText(to, from.itemId.empty() && from.number == 0 ? std::string() : ItemText(from));
}

void Engine::Custom<ListItemFromConfig>::Read(const JsonView& from, ListItemFromConfig& to) {
    // One bad piece costs the whole list: "CUR1-100;CUR2" logs an error and leaves the list empty,
    // without CUR1.
    ReadOrLog(from, to, [&] { ReadItems(from, to); });
}

void Engine::Custom<ListItemFromConfig>::Write(JsonOut& to, const ListItemFromConfig& from) {
    WriteText(to, ItemListText(from));
}

void Engine::Custom<ListItemFromServer>::Read(const JsonView& from, ListItemFromServer& to) {
    ReadOrLog(from, to, [&] { ReadItems(from, to); });
}

void Engine::Custom<ListItemFromServer>::Write(JsonOut& to, const ListItemFromServer& from) {
    WriteText(to, ItemListText(from));
}

namespace {

// Grouped item-list text: groups at "|", each an item-list text; an empty group fails.
template <class Groups>
void ReadItemGroups(const JsonView& from, Groups& to) {
    to.clear();
    if (from.IsNull()) return;
    const std::string text = from.Text();
    if (text.empty()) return;
    for (const auto group : Split(text, "|")) {
        // Split keeps empty pieces, so a leading, trailing or doubled "|" ends up here.
        // "A-1;B-2|C-3" gives two groups, of two items and one; "A-1|" fails.
        if (group.empty()) Fail("empty item group", text);
        typename Groups::value_type items;
        for (auto& item : ReadItemList(group)) items.push_back(std::move(item));
        to.push_back(std::move(items));
    }
}

template <class Groups>
std::string ItemGroupsText(const Groups& groups) {
    std::string text;
    for (size_t i = 0; i < groups.size(); ++i) {
        // Tests the index and not whether `text` is empty, because an empty first group adds no
        // characters and its separator would otherwise be lost.
        if (i > 0) text += '|';
        text += ItemListText(groups[i]);
    }
    return text;
}

}  // namespace

void Engine::Custom<ListItem2>::Read(const JsonView& from, ListItem2& to) {
    ReadOrLog(from, to, [&] { ReadItemGroups(from, to); });
}

void Engine::Custom<ListItem2>::Write(JsonOut& to, const ListItem2& from) {
    WriteText(to, ItemGroupsText(from));
}

void Engine::Custom<ListItem4>::Read(const JsonView& from, ListItem4& to) {
    ReadOrLog(from, to, [&] { ReadItemGroups(from, to); });
}

void Engine::Custom<ListItem4>::Write(JsonOut& to, const ListItem4& from) {
    WriteText(to, ItemGroupsText(from));
}

// ---- Plain lists ---------------------------------------------------------------------------

void Engine::Custom<ListInt>::Read(const JsonView& from, ListInt& to) {
    ReadOrLog(from, to, [&] {
        to.clear();
        if (from.IsArray()) {
            // The array form takes the numbers directly; Write produces the other form, such as
            // "3;7;12".
            for (const JsonView element : from) to.push_back(element.AsInt());
            return;
        }
        const std::string text = from.Text();
        if (text.empty()) return;
        for (const auto piece : Split(text, ";")) to.push_back(ReadInt(piece, text));
    });
}

void Engine::Custom<ListInt>::Write(JsonOut& to, const ListInt& from) {
    WriteText(to, fmt::format("{}", fmt::join(from, ";")));
}

void Engine::Custom<ListString>::Read(const JsonView& from, ListString& to) {
    to.clear();
    if (from.IsArray()) {
        for (const JsonView element : from) to.push_back(element.Text());
        return;
    }
    const std::string text = from.Text();
    if (text.empty()) return;
    // Empty pieces are kept as empty strings, so positions do not shift: "a;;b" gives three
    // entries. An entry must not contain ";" itself, or writing and reading it back would split it
    // in two.
    for (const auto piece : Split(text, ";")) to.emplace_back(piece);
}

void Engine::Custom<ListString>::Write(JsonOut& to, const ListString& from) {
    WriteText(to, fmt::format("{}", fmt::join(from, ";")));
}

void Engine::Custom<ListString2>::Read(const JsonView& from, ListString2& to) {
    to.clear();
    const std::string text = from.Text();
    if (text.empty()) return;
    for (const auto group : Split(text, "|")) {
        auto& pieces = to.emplace_back();
        // Within a group empty pieces are dropped, yet the group itself stays: "a;b||c" gives
        // three groups, of two, no and one entries.
        for (const auto piece : SplitNonEmpty(group, ";")) pieces.emplace_back(piece);
    }
}

void Engine::Custom<ListString2>::Write(JsonOut& to, const ListString2& from) {
    std::string text;
    for (size_t i = 0; i < from.size(); ++i) {
        // As with the item groups, the index decides about the bar, so an empty first group still
        // keeps its place: it is written "|c" and read back as two groups.
        if (i > 0) text += '|';
        text += fmt::format("{}", fmt::join(from[i], ";"));
    }
    WriteText(to, text);
}

void Engine::Custom<ListBool>::Read(const JsonView& from, ListBool& to) {
    to.clear();
    // The flags are stored as 1 and 0, and Write turns each one back into a JSON boolean. This
    // list has no compact text; both directions use a JSON array.
    for (const JsonView element : from.Items()) to.push_back(element.AsBool() ? 1 : 0);
}

void Engine::Custom<ListBool>::Write(JsonOut& to, const ListBool& from) {
    to.BeginArray();
    for (const auto flag : from) to.Bool(flag != 0);
    to.EndArray();
}

void Engine::Custom<SecretText>::Read(const JsonView& from, SecretText& to) {
    to.value = from.IsNull() ? std::string() : from.Text();
}

void Engine::Custom<SecretText>::Write(JsonOut& to, const SecretText& from) {
    // Never written: a logged or dumped record must not carry the secret.
    if (from.value.empty()) {
        to.Null();
    } else {
        // Shows only that a value is present. A written record cannot be used to restore it, since
        // Read would take this marker as the value.
        to.String("<hidden>");
    }
}

// ---- Stat bonuses --------------------------------------------------------------------------

void Engine::Custom<ListBonusStat>::Read(const JsonView& from, ListBonusStat& to) {
    to.clear();
    const std::string text = from.Text();
    // A stat named twice fails the text, also one that is then dropped.
    std::vector<int> seen;
    // Empty pieces are skipped, so a space after ";" does no harm here, whereas it fails an item
    // list.
    for (const auto piece : SplitNonEmpty(text, "; ")) {
        const auto parts = Split(piece, "- ");
        if (parts.size() < 2) Fail("stat without value", text);
        const int number = EquipmentStatNumber(parts[0], text);
        const float value = ReadDecimal(parts[1], text);
        // The comparison uses table numbers, so "Hp-1;4-2" counts as a repeat although the
        // spelling differs. Numbers past the table are remembered too: "9-5" alone raises nothing,
        // but "9-5;9-6" fails.
        if (std::find(seen.begin(), seen.end(), number) != seen.end()) Fail("stat twice", text);
        seen.push_back(number);
        if (const auto stat = EquipmentStatOf(number)) to.push_back({*stat, value});
    }
}

void Engine::Custom<ListBonusStat>::Write(JsonOut& to, const ListBonusStat& from) {
    WriteText(to, BonusText(from, true));
}

// Differs from ListBonusStat in two ways: names come from the StatType enum, and a stat may appear
// more than once, each occurrence staying a separate bonus.
void Engine::Custom<ListBonusStat2>::Read(const JsonView& from, ListBonusStat2& to) {
    to.clear();
    const std::string text = from.Text();
    for (const auto piece : SplitNonEmpty(text, "; ")) {
        const auto parts = Split(piece, "- ");
        if (parts.size() < 2) Fail("stat without value", text);
        const auto stat = Engine::ParseEnum<StatType>(parts[0]);
        if (!stat) Fail("unknown stat", text);
        // HpPercent is folded into MaxHp with its value unchanged, so "HpPercent-5" is stored as
        // MaxHp 5. After that the two can no longer be told apart, and Write gives the MaxHp name.
        to.push_back(
            {*stat == StatType::HpPercent ? StatType::MaxHp : *stat, ReadDecimal(parts[1], text)});
    }
}

void Engine::Custom<ListBonusStat2>::Write(JsonOut& to, const ListBonusStat2& from) {
    WriteText(to, BonusText(from, false));
}

// ---- Maps and pairs ------------------------------------------------------------------------

void Engine::Custom<DicItem>::Read(const JsonView& from, DicItem& to) {
    to.Clear();
    if (from.IsObject()) {
        for (size_t i = 0; i < from.Size(); ++i) {
            const auto [id, amount] = from.MemberAt(i);
            // In the object form the member name is the id and its value the amount. The array
            // form below is the one Write produces.
            to.Set(std::string(id), amount.AsFloat());
        }
        return;
    }
    // A repeated id is a fault of the sender; its amounts are summed rather than losing the
    // whole inventory to it.
    for (const JsonView element : from.Items()) {
        Item item;
        Engine::ReadValue(element, item);
        if (to.Contains(item.itemId)) {
            Engine::LogWarning(Engine::LogChannel::General,
                               "the item {} is listed twice; its amounts are summed", item.itemId);
        }
        // Two entries of 5 and 3 for the same id end as 8. The warning has to be decided before
        // this line, because afterwards the id is present in either case.
        to[item.itemId] += item.number;
    }
}

void Engine::Custom<DicItem>::Write(JsonOut& to, const DicItem& from) {
    to.BeginArray();
    for (const auto& [id, amount] : from) {
        to.BeginObject();
        to.Key("itemId");
        to.String(id);
        to.Key("number");
        to.Float(amount);
        to.EndObject();
    }
    to.EndArray();
}

void Engine::Custom<MapItem>::Read(const JsonView& from, MapItem& to) {
    to.data.Clear();
    if (from.IsObject()) {
        Engine::ReadRecordFields(from, to);
        return;
    }
    const std::string text = from.Text();
    for (const auto piece : SplitNonEmpty(text, ";")) {
        // Only ";" and "-" separate in this text, so a space is not removed and becomes part of
        // the id.
        const auto parts = Split(piece, "-");
        if (parts.size() < 2) Fail("item without amount", text);
        const int amount = ReadInt(parts[1], text);
        // The amount has been parsed by now, so an unreadable one fails the text even when the id
        // is empty. Zero amounts are left out and repeated ids add up: "A-5;A-3;B-0" gives A 8 and
        // no B.
        if (parts[0].empty() || amount == 0) continue;
        to.data[std::string(parts[0])] += amount;
    }
}

void Engine::Custom<MapItem>::Write(JsonOut& to, const MapItem& from) {
    std::string text;
    for (const auto& [id, amount] : from.data) {
        if (!text.empty()) text += ';';
        text += fmt::format("{}-{}", id, amount);
    }
    WriteText(to, text);
}

void Engine::Custom<StringWithString>::Read(const JsonView& from, StringWithString& to) {
    to = StringWithString();
    if (from.IsObject()) {
        Engine::ReadRecordFields(from, to);
        return;
    }
    const auto parts = Split(from.Text(), "-");
    if (parts.size() < 2) return;  // no pair: left empty
    to.Item1 = std::string(parts[0]);
    to.Item2 = std::string(parts[1]);
}

void Engine::Custom<StringWithString>::Write(JsonOut& to, const StringWithString& from) {
    // An empty pair is written as "-", which splits into two empty halves and so reads back as an
    // empty pair.
    WriteText(to, from.Item1 + "-" + from.Item2);
}

void Engine::Custom<Vector3>::Read(const JsonView& from, Vector3& to) {
    to = Vector3();
    if (from.IsObject()) {
        // The object form stays outside ReadOrLog, so its errors reach the caller, while a bad
        // text is logged and gives the default vector.
        Engine::ReadRecordFields(from, to);
        return;
    }
    ReadOrLog(from, to, [&] {
        const std::string text = from.Text();
        if (text.empty()) return;
        const auto parts = Split(text, "; ");
        if (parts.size() < 2) Fail("vector needs two numbers", text);
        to.x = ReadDecimal(parts[0], text);
        to.y = ReadDecimal(parts[1], text);
        // The third number is optional: "1;2" leaves z at the default set at the top. Parts after
        // the third are ignored.
        if (parts.size() > 2) to.z = ReadDecimal(parts[2], text);
    });
}

void Engine::Custom<Vector3>::Write(JsonOut& to, const Vector3& from) {
    // Written as an object, not as text, which Read accepts through its first branch.
    Engine::WriteRecordFields(to, from);
}

void Engine::Custom<ListColor>::Read(const JsonView& from, ListColor& to) {
    to.clear();
    const std::string text = from.Text();
    if (text.empty()) {
        // An empty cell gives four default colours and not an empty list. A filled cell gives as
        // many entries as it has pieces, which may be fewer than four.
        to.assign(4, ColorRgba{});
        return;
    }
    // A piece that is no colour becomes a default colour instead of being dropped, so later
    // colours keep their index: "red;;#00F" gives three entries with a default in the middle.
    for (const auto piece : Split(text, ";")) to.push_back(ReadColour(piece).value_or(ColorRgba{}));
}

void Engine::Custom<ListColor>::Write(JsonOut& to, const ListColor& from) {
    std::string text;
    for (const auto& colour : from) {
        if (!text.empty()) text += ';';
        text += ColourText(colour);
    }
    WriteText(to, text);
}

void Engine::Custom<ListRaceCharacter>::Read(const JsonView& from, ListRaceCharacter& to) {
    to.clear();
    const std::string text = from.Text();
    try {
        // The message built by Fail already quotes the whole cell, so the log line below does not
        // add the text again.
        for (const auto piece : SplitNonEmpty(text, ";")) to.push_back(ReadRace(piece, text));
    } catch (const JsonError& error) {
        if (Engine::LogLineBudget::Spend())
            Engine::LogError(Engine::LogChannel::General, "Error Parse :{}\n{}", error.Message(),
                             ReaderStack());
        // Races read before the bad piece are discarded, so one unknown name empties the list.
        to.clear();
    }
}

void Engine::Custom<ListRaceCharacter>::Write(JsonOut& to, const ListRaceCharacter& from) {
    std::string text;
    for (const auto race : from) {
        if (!text.empty()) text += ';';
        text += Engine::EnumName(race);
    }
    WriteText(to, text);
}

void Engine::Custom<DictRelicPercent>::Read(const JsonView& from, DictRelicPercent& to) {
    to.Clear();
    const std::string text = from.Text();
    // Entries read before a bad one are kept; the bad one ends the reading, silently.
    for (const auto piece : SplitNonEmpty(text, ";")) {
        // An empty key is skipped and reading goes on, but a missing value, a bad number or a
        // repeated key stops it. "a-5;b;c-7" keeps only a, and "a-5;a-6;c-7" keeps a at 5 and
        // never gets to c.
        const auto parts = Split(piece, "-");
        if (parts[0].empty()) continue;
        if (parts.size() < 2) return;
        const auto value = Engine::ParseFloat(parts[1]);
        if (!value || to.Contains(std::string(parts[0]))) return;
        to.Set(std::string(parts[0]), *value);
    }
}

void Engine::Custom<DictRelicPercent>::Write(JsonOut& to, const DictRelicPercent& from) {
    std::string text;
    for (const auto& [key, value] : from) {
        if (!text.empty()) text += ';';
        text += key + "-" + Engine::FloatText(value);
    }
    WriteText(to, text);
}

namespace {

// A number of a placement text, where "*" stands for a minus sign.
std::optional<float> PlacementNumber(std::string_view text) {
    std::string number(text);
    // The placement text already uses "-" between key and value, so a negative number needs
    // another sign: "positionX-*20" splits into "positionX" and "*20", which becomes -20 here.
    std::replace(number.begin(), number.end(), '*', '-');
    return Engine::ParseFloat(number);
}

std::string PlacementText(float value) {
    std::string text = Engine::FloatText(value);
    // Mirrors PlacementNumber. A minus left in the text would be taken for a separator and the
    // number would be lost on reading.
    std::replace(text.begin(), text.end(), '-', '*');
    return text;
}

}  // namespace

void Engine::Custom<DictHeroComboDetail>::Read(const JsonView& from, DictHeroComboDetail& to) {
    to.Clear();
    const std::string text = from.Text();
    if (text.empty()) return;
    const auto entries = Split(text, "|");
    // Each entry stands alone: an unreadable one is logged by its zero-based index and skipped,
    // and the others are kept. "heroId-H1;positionX-*20;positionY-35|scale-2" yields H1 at (-20,
    // 35) and reports index 1, which has no heroId.
    for (size_t index = 0; index < entries.size(); ++index) {
        OrderedMap<std::string, std::string> pairs;
        for (const auto pair : SplitNonEmpty(entries[index], ";")) {
            const auto parts = Split(pair, "-");
            // Pieces without "-" are ignored here, so only the keys looked up below decide whether
            // an entry is readable.
            if (parts.size() >= 2) pairs.Set(std::string(parts[0]), std::string(parts[1]));
        }
        auto detail = Engine::MakeRef<UnionComboHeroDetail>();
        bool readable = pairs.Contains("heroId");
        if (readable) detail->heroId = pairs.At("heroId");
        // The position is taken only when both coordinates are given. With just one of them it
        // stays at its default and the entry still counts as readable.
        if (readable && pairs.Contains("positionX") && pairs.Contains("positionY")) {
            const auto x = PlacementNumber(pairs.At("positionX"));
            const auto y = PlacementNumber(pairs.At("positionY"));
            readable = x && y;
            if (readable) detail->position = {*x, *y, 0};
        }
        if (readable && pairs.Contains("scale")) {
            const auto scale = PlacementNumber(pairs.At("scale"));
            readable = scale.has_value();
            if (readable) detail->scale = *scale;
        }
        if (readable && pairs.Contains("flip")) {
            std::string flip = pairs.At("flip");
            // Lower-casing lets the "True" and "False" that Write produces match the comparison
            // below. The parameter is unsigned char because std::tolower is undefined for negative
            // values other than EOF.
            std::transform(flip.begin(), flip.end(), flip.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            readable = flip == "true" || flip == "false";
            detail->flip = flip == "true";
        }
        // `readable` is tested first, so the lookup by id happens only for an entry that has one.
        // A second entry for the same hero is reported and dropped, and the first one stays.
        if (!readable || to.Contains(detail->heroId)) {
            Engine::LogError(Engine::LogChannel::General,
                             "Error when parse HeroComboDetail in index {}", index);
            continue;
        }
        to.Set(detail->heroId, detail);
    }
}

void Engine::Custom<DictHeroComboDetail>::Write(JsonOut& to, const DictHeroComboDetail& from) {
    std::string text;
    for (const auto& [id, detail] : from) {
        if (!text.empty()) text += '|';
        // The id comes from the map key, and the key names must match those Read looks up. Each
        // stored detail must be non-null, which holds for entries added by Read.
        text += fmt::format("heroId-{};positionX-{};positionY-{};scale-{};flip-{}", id,
                            PlacementText(detail->position.x), PlacementText(detail->position.y),
                            PlacementText(detail->scale), detail->flip ? "True" : "False");
    }
    WriteText(to, text);
}

}  // namespace Velkar
