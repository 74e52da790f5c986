/*
 * Turns an equipment stat text into a map from stat to value. Entries are split off first, then
 * each is split into a name and a number, and any malformed part throws instead of being skipped.
 */
#include "services/battle_model/equipment_model.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json/record.h"

namespace Velkar {
namespace {

// Every character of separators splits on its own. Empty pieces are kept, and an empty text gives
// one empty piece.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find_first_of(separators, start);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        pieces.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return pieces;
}

// Only stats listed here can be read from text; any other name throws.
constexpr EquipmentStatType kStats[] = {
    EquipmentStatType::Attack,         EquipmentStatType::Defense, EquipmentStatType::Critical,
    EquipmentStatType::CriticalDamage, EquipmentStatType::Hp,      EquipmentStatType::AttackRate};

EquipmentStatType StatNamed(std::string_view name) {
    for (const EquipmentStatType stat : kStats) {
        if (Engine::EnumName(stat) == name) return stat;
    }
    throw std::invalid_argument("no equipment stat \"" + std::string(name) + "\"");
}

float ValueOf(std::string_view text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text, so "5x" is refused although its start would parse.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("the equipment stat value \"" + std::string(text) +
                                    "\" is not a number");
    return value;
}

}  // namespace

// "Attack-12;Hp-300" gives 12 for Attack and 300 for Hp. A blank already ends an entry, so only
// "-" can part name and value here. That also rules out negative values: "Hp--5" yields an empty
// second piece, which throws.
Engine::OrderedMap<EquipmentStatType, float> EquipmentModel::ParseListStringToDictObject(
    std::string_view text) {
    Engine::OrderedMap<EquipmentStatType, float> stats;
    for (const std::string_view entry : Split(text, "; ")) {
        if (entry.empty()) continue;
        const auto parts = Split(entry, "- ");
        if (parts.size() < 2)
            throw std::invalid_argument("the equipment stat \"" + std::string(entry) +
                                        "\" has no value");
        const EquipmentStatType stat = StatNamed(parts[0]);
        // A repeated stat is refused, so a later value never silently replaces an earlier one.
        if (stats.Contains(stat))
            throw std::invalid_argument("the equipment stat \"" + std::string(parts[0]) +
                                        "\" is named twice");
        stats.Set(stat, ValueOf(parts[1]));
    }
    return stats;
}

}  // namespace Velkar
