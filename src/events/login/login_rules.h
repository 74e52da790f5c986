// The states of the rows of the log-in rewards, from the claimed and logged days.
#pragma once

#include "records/events/reward_row_state.h"

namespace Velkar {

namespace LoginRules {

inline constexpr int kSevenDays = 7;
inline constexpr int kDaysPerChest = 15;
// The thirty-day window moves 30 days forward after every second chest.
inline constexpr int kWindowStep = 30;

// Row `index` (from 0) of the seven-day log-in: the next day is claimable once logged in.
TypeCompleteButton SevenDayState(int index, int dayClaimed, int totalLoginDay);

// The index of the first day cell of the thirty-day window.
int ThirtyDayWindowStart(int chestsClaimed);
// Day index `k` (from 0): in order, up to the logged days, and no more than 15 days past the
// last claimed chest.
TypeCompleteButton ThirtyDayState(int k, int dayClaimed, int totalLoginDay, int chestsClaimed);
// Chest index `j` (from 0), which follows day `chestDay`.
TypeCompleteButton ThirtyChestState(int j, int chestDay, int dayClaimed, int chestsClaimed);

}  // namespace LoginRules

}  // namespace Velkar
