/*
 * Turns battle state, the save and configuration rows into plain values a screen can show: texts,
 * a checked speed, pip looks and list entries. TeamBuffTableIds and CampaignPosition read shared
 * game data, and the other functions are given what they work on as arguments. The ids from
 * TeamBuffTableIds set the order in which TeamBuffPips lays its patterns, so a row's position in
 * that table, not its id, decides the picture.
 */
#include "services/battle_model/hud_rules.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/ui/core/ui_system.h"
#include "records/battle/battle_config.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "services/battle_model/battle_data.h"

namespace Velkar {

// Without a configuration the list is empty, and TeamBuffPips then leaves every pip unlit.
std::vector<std::string> TeamBuffTableIds() {
    std::vector<std::string> ids;
    if (const ConfigAll* config = BattleData::TryConfig()) {
        for (const auto& row : config->TeamBuff) ids.push_back(row->id);
    }
    return ids;
}

int CampaignPosition() {
    const auto save = GameData::TrySave();
    // A save that has no lb part yet also counts as position 0.
    if (!save || !save->lb) return 0;
    return save->lb->currentAreaStage;
}

std::string FormatBattleTimer(double remainSeconds) {
    // Written as a negated comparison so that NaN lands here too instead of reaching the integer
    // cast below.
    if (!(remainSeconds > 0)) return "00:00";
    const auto whole = static_cast<std::int64_t>(std::floor(remainSeconds));
    // 3725.9 seconds floors to 3725, which is 62 minutes and 5 seconds; the second % 60 drops the
    // hour and leaves "02:05".
    return fmt::format("{:02}:{:02}", whole / 60 % 60, whole % 60);
}

StageLine BattleStageLine(BattleState state, int stageValue, const Translate& translate) {
    switch (state) {
        case BattleState::BossLoop:
            return {true,
                    translate("STRING_STAGE") + " " + Utilities::AreaStageToString(stageValue)};
        case BattleState::Tower:
            return {true, fmt::format("{0} {1}", translate("STRING_FLOORS"), stageValue)};
        case BattleState::Challenge:
            // The translated text is itself the format string and is known only at run time, hence
            // fmt::runtime; a malformed placeholder in a translation makes fmt throw here.
            return {true, fmt::format(fmt::runtime(translate("STRING_CHALLENGE_STAGE_TITLE")),
                                      stageValue)};
        case BattleState::Pvp:
        case BattleState::TokensHunter:
            return {true, translate("STRING_BATTLE_PVP")};
        case BattleState::PrizeHunt:
            return {true, translate("STRING_PZ")};
        case BattleState::GuildSoloBoss:
        case BattleState::GuildTeamBoss:
        case BattleState::TwistedBoss:
            // A guild boss has no stage: the line is emptied, so that it never names the floor
            // or stage of the fight before.
            return {true, ""};
        // Here changes stays false, which tells the caller to keep the old line, unlike the boss
        // kinds above, whose empty text clears it.
        default:
            return {};
    }
}

float NormalizeTimeScale(float value) {
    // NaN needs its own test because both comparisons are false for it. The bounds themselves
    // pass: 0 and 2 are kept, 2.5 becomes 1.
    if (std::isnan(value) || value < 0 || value > 2) return 1;
    return value;
}

// Walks the table and looks each id up among the active ones, so the order of activeIds and
// repeated ids in it change nothing. Rows after the ninth have no pattern, and a negative count
// gives an empty row.
std::vector<BuffPip> TeamBuffPips(const std::vector<std::string>& tableIds,
                                  const std::vector<std::string>& activeIds, int count) {
    std::vector<BuffPip> pips(static_cast<size_t>(std::max(count, 0)));
    const auto all = [&](bool shown, bool red) {
        for (auto& pip : pips) pip = {shown, red};
    };
    // The first three pips and the rest are painted apart.
    const auto firstThree = [](size_t i) { return i < 3; };
    // Remembers that row 0 lit the first three pips, because row 5 must then leave them alone.
    bool firstRowActive = false;
    for (size_t k = 0; k < tableIds.size() && k < 9; ++k) {
        if (std::find(activeIds.begin(), activeIds.end(), tableIds[k]) == activeIds.end()) continue;
        switch (k) {
            case 0:
                for (size_t i = 0; i < pips.size(); ++i) pips[i] = {firstThree(i), false};
                firstRowActive = true;
                break;
            case 1:
                for (size_t i = 0; i < pips.size(); ++i) pips[i] = {true, !firstThree(i)};
                break;
            // Both rows light everything but the second pip; row 7 does it in red. Row 4 can fill
            // that gap later only after row 2, since it runs before row 7.
            case 2:
            case 7:
                all(true, k == 7);
                if (pips.size() > 1) pips[1].shown = false;
                break;
            case 3:
            case 8:
                all(true, k == 8);
                break;
            case 4:
                // Depends on what earlier rows left behind: a dark second pip is lit red,
                // otherwise the fifth one turns red. With five pips, rows 2 and 4 together light
                // all five with only the second red, while rows 3 and 4 make the fifth red.
                if (pips.size() > 1 && !pips[1].shown) {
                    pips[1] = {true, true};
                } else if (pips.size() > 4) {
                    pips[4] = {true, true};
                }
                break;
            case 5:
                for (size_t i = 0; i < pips.size(); ++i) {
                    if (!firstThree(i)) {
                        pips[i] = {true, true};
                    } else if (!firstRowActive) {
                        pips[i].shown = false;
                    }
                }
                break;
            case 6:
                for (size_t i = 0; i < pips.size(); ++i) pips[i] = {firstThree(i), true};
                break;
            default:
                break;
        }
    }
    return pips;
}

TeamBuffTexts BuildTeamBuffTexts(const std::vector<TeamBuffRowText>& rows,
                                 const std::vector<std::string>& activeIds, int fieldCount) {
    TeamBuffTexts texts;
    texts.fields.resize(static_cast<size_t>(std::max(fieldCount, 0)));
    texts.icons.assign(rows.size(), -1);
    // Leaves before the size() - 1 below could wrap around on an empty list; every icon then reads
    // -1.
    if (texts.fields.empty()) return texts;
    const size_t last = texts.fields.size() - 1;
    constexpr size_t kTranscendedField = 4;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        const bool active =
            std::find(activeIds.begin(), activeIds.end(), row.id) != activeIds.end();
        if (row.transcended) {
            // Numbered after the first four rows: the first Transcended row reads "1".
            const int number = static_cast<int>(i) - 3;
            // Active Transcended rows gather in one field whatever their position. With five
            // fields, active rows 4 and 5 stack there as lines "1" and "2", each ending in its own
            // line break.
            if (active) {
                texts.fields[std::min(kTranscendedField, last)] +=
                    fmt::format("{0}: <color=#00ffff>{1}</color>{2}", number, row.info, "\n");
            } else {
                // An inactive row stays at its own position, or in the last field when it lies
                // beyond it.
                texts.fields[std::min(i, last)] +=
                    fmt::format("<color=#f8eab2>{0}: {1}</color>{2}", number, row.info, "\n");
            }
            continue;
        }
        // Set before the bounds test, so a row with no field of its own still reports its icon.
        // The text below is assigned, not appended, and replaces what the field held.
        texts.icons[i] = active ? 1 : 0;
        if (i <= last)
            texts.fields[i] =
                fmt::format("<color=#{0}>{1}</color>", active ? "00ffff" : "f8eab2", row.info);
    }
    return texts;
}

}  // namespace Velkar
