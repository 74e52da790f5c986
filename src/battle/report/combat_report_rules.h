// The combat report's records and numbers: per hero what it dealt, healed and took, and each as
// a fraction of the best of the whole battle (both sides), built from a finished battle's
// characters or from a stored arena report.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/logic/character.h"
#include "records/battle/battle_enums.h"
#include "screens/manager/scene_types.h"
#include "services/battle_model/character_model.h"

namespace Velkar {

struct PvpReport;

// The combat report popup's scene name; it opens with either record below.
inline constexpr std::string_view kCombatReportScene = "s_combatReport";

struct ReportPercents {
    float PercentDamageDeal = 0;
    float PercentHpHeal = 0;
    float PercentDamageTaken = 0;
};

// One hero of a battle fought on this client.
struct CombatReportRow : ReportPercents {
    CharacterModel CharModel;
    CharacterReport Report;
    BattleState battleState = BattleState::BossLoop;
};

// One hero of a stored report.
struct CombatReportRowPvp : ReportPercents {
    std::string CharacterId;
    int Level = 1;
    int Star = 1;
    std::string idConfigHeadGear;
    CharacterReport Report;
    BattleState battleState = BattleState::BossLoop;
};

class PopupCombatReportData : public Data {
public:
    std::vector<CombatReportRow> ListReportPlayer;
    std::vector<CombatReportRow> ListReportEnemy;
    bool IsPlayerWin = false;
    std::string Stage;
    std::int64_t TotalPlayerCp = 0;
    std::int64_t TotalEnemyCp = 0;
    std::string NicknameDefender;
    std::string AvatarDefender;
    BattleState battleState = BattleState::BossLoop;
};

class PopupCombatReportPvpData : public Data {
public:
    std::shared_ptr<const PvpReport> Report;
    std::string NicknameAttacker;
    std::string NicknameDefender;
    std::string AvatarAttacker;
    std::string AvatarDefender;
    std::string KeyTitle;
    BattleState battleState = BattleState::Pvp;
};

// value / best, 0 when the best is below 1.
float ReportFraction(std::int64_t value, std::int64_t best);

// The report of a finished battle; rows keep the characters' order, split by side.
PopupCombatReportData GetDetailCombatReportData(
    const std::vector<std::shared_ptr<Character>>& listAllChar, std::string title, bool isPlayerWin,
    std::int64_t totalPlayerCp, std::int64_t totalEnemyCp, BattleState state);

// A stored report's two sides. A key is "id-level-star" ("-" or blanks); an entry whose key
// lacks a number or whose list has fewer than three values is skipped.
struct PvpReportRows {
    std::vector<CombatReportRowPvp> attacker;
    std::vector<CombatReportRowPvp> defender;
};
PvpReportRows ReadPvpReport(const PvpReport& report, BattleState state);

}  // namespace Velkar
