/*
 * Turns per-hero totals into report rows in two passes. The first pass builds the rows and raises
 * one shared `Best`; the second divides each row's totals by it. Both passes cover the two sides
 * together, so a bar on one side can be compared with a bar on the other. Live characters and
 * stored text entries differ only in how their rows are read.
 */
#include "battle/report/combat_report_rules.h"

#include <algorithm>
#include <charconv>

#include "records/modes/modes_save.h"

namespace Velkar {
namespace {

// Holds a separate maximum for each of the three totals, so the rows at 1.0 may be different
// heroes. `Apply` gives final fractions only after `Raise` has seen every row.
struct Best {
    std::int64_t dealt = 0;
    std::int64_t heal = 0;
    std::int64_t taken = 0;
    void Raise(const CharacterReport& report) {
        dealt = std::max(dealt, report.TotalDamageDeal);
        heal = std::max(heal, report.TotalHeal);
        taken = std::max(taken, report.TotalDamageTaken);
    }
    void Apply(ReportPercents& row, const CharacterReport& report) const {
        row.PercentDamageDeal = ReportFraction(report.TotalDamageDeal, dealt);
        row.PercentHpHeal = ReportFraction(report.TotalHeal, heal);
        row.PercentDamageTaken = ReportFraction(report.TotalDamageTaken, taken);
    }
};

bool ReadInt(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12a" parses 12 but stops before the "a" and fails. `value`
    // may already be changed by then.
    return error == std::errc() && end == text.data() + text.size();
}

// "id-level-star", parts split at "-" or blanks.
bool ReadKey(std::string_view key, CombatReportRowPvp& row) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Runs one step past the end so that the last part is closed too; the length test comes first
    // and keeps `key[i]` in range.
    for (size_t i = 0; i <= key.size(); ++i) {
        if (i == key.size() || key[i] == '-' || key[i] == ' ') {
            // Empty parts are dropped, so doubled separators count as one.
            if (i > start) parts.push_back(key.substr(start, i - start));
            start = i + 1;
        }
    }
    if (parts.size() < 3) return false;
    row.CharacterId = std::string(parts[0]);
    return ReadInt(parts[1], row.Level) && ReadInt(parts[2], row.Star);
}

std::vector<CombatReportRowPvp> ReadSide(
    const Engine::OrderedMap<std::string, std::vector<std::int64_t>>& side, BattleState state,
    Best& best) {
    std::vector<CombatReportRowPvp> rows;
    for (const auto& [key, values] : side) {
        CombatReportRowPvp row;
        // Skipped entries never reach `Raise`, so they cannot lower the others' fractions.
        if (values.size() < 3 || !ReadKey(key, row)) continue;
        row.Report = {values[0], values[1], values[2]};
        row.battleState = state;
        best.Raise(row.Report);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

float ReportFraction(std::int64_t value, std::int64_t best) {
    if (best < 1) return 0;
    // Converted before dividing, as integer division would turn 300 / 1200 into 0 instead of 0.25.
    return static_cast<float>(value) / static_cast<float>(best);
}

PopupCombatReportData GetDetailCombatReportData(
    const std::vector<std::shared_ptr<Character>>& listAllChar, std::string title, bool isPlayerWin,
    std::int64_t totalPlayerCp, std::int64_t totalEnemyCp, BattleState state) {
    PopupCombatReportData data;
    data.Stage = std::move(title);
    data.IsPlayerWin = isPlayerWin;
    data.TotalPlayerCp = totalPlayerCp;
    data.TotalEnemyCp = totalEnemyCp;
    data.battleState = state;
    Best best;
    for (const auto& character : listAllChar) {
        if (!character) continue;
        best.Raise(character->Report);
        CombatReportRow row;
        row.CharModel = character->Model;
        row.Report = character->Report;
        row.battleState = state;
        (character->Model.TeamId == IdTeam::Enemy ? data.ListReportEnemy : data.ListReportPlayer)
            .push_back(std::move(row));
    }
    // Needs its own loop, since a later character can still raise the best.
    for (auto* list : {&data.ListReportPlayer, &data.ListReportEnemy}) {
        for (auto& row : *list) best.Apply(row, row.Report);
    }
    return data;
}

PvpReportRows ReadPvpReport(const PvpReport& report, BattleState state) {
    Best best;
    PvpReportRows rows;
    rows.attacker = ReadSide(report.attackerReport, state, best);
    rows.defender = ReadSide(report.defenderReport, state, best);
    for (auto* list : {&rows.attacker, &rows.defender}) {
        for (auto& row : *list) best.Apply(row, row.Report);
    }
    return rows;
}

}  // namespace Velkar
