// Rules of the battle screens that need no screen: the countdown text, the stage line, the speed
// values the battle bus may carry, and the looks of a row of team-buff pips.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "records/battle/battle_enums.h"

namespace Velkar {

using Translate = std::function<std::string(std::string_view)>;

// The campaign stage the player fights next (0 without a save).
int CampaignPosition();

// The countdown as minutes and seconds of the remaining time; hours are dropped and a time that
// ran out reads 00:00.
std::string FormatBattleTimer(double remainSeconds);

// The stage line of the in-battle screen; nullopt-like empty text means "leave it as it was".
struct StageLine {
    bool changes = false;
    std::string text;
};
StageLine BattleStageLine(BattleState state, int stageValue, const Translate& translate);

// A speed outside 0..2 from the battle bus counts as normal speed.
float NormalizeTimeScale(float value);

// Campaign positions up to this one keep pause and double speed hidden.
inline constexpr int kLastStageWithoutBattleControls = 1004;

// The ids of the configuration's team-buff table, in table order.
std::vector<std::string> TeamBuffTableIds();

// One pip of a team-buff row.
struct BuffPip {
    bool shown = false;
    bool red = false;
};
// Paints `count` pips from the team-buff table's ids (in table order) and the side's active
// ids: every row that is active applies the pattern of its position, later rows over earlier.
std::vector<BuffPip> TeamBuffPips(const std::vector<std::string>& tableIds,
                                  const std::vector<std::string>& activeIds, int count);

// The team-buff list's texts: one field per table position, the Transcended rows appended as
// numbered lines; and per position whether its icon group shows in colour (1), grey (0) or is
// left alone (-1, the Transcended rows).
struct TeamBuffRowText {
    std::string id;
    bool transcended = false;
    std::string info;
};
struct TeamBuffTexts {
    std::vector<std::string> fields;
    std::vector<int> icons;
};
TeamBuffTexts BuildTeamBuffTexts(const std::vector<TeamBuffRowText>& rows,
                                 const std::vector<std::string>& activeIds, int fieldCount);

}  // namespace Velkar
