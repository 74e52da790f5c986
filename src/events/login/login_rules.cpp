/*
 * Works out row states and the window start purely from the counts passed in, with no state of its
 * own.
 */
#include "events/login/login_rules.h"

namespace Velkar::LoginRules {

TypeCompleteButton SevenDayState(int index, int dayClaimed, int totalLoginDay) {
    // With 2 days claimed and 3 logged, rows 0 and 1 are complete, row 2 is ready and row 3 waits.
    if (index < dayClaimed) return TypeCompleteButton::Complete;
    if (index == dayClaimed && index < totalLoginDay) return TypeCompleteButton::Ready;
    return TypeCompleteButton::InComplete;
}

int ThirtyDayWindowStart(int chestsClaimed) {
    // Whole division: 0 or 1 claimed chests give 0, 2 or 3 give 30.
    return kWindowStep * (chestsClaimed / 2);
}

TypeCompleteButton ThirtyDayState(int k, int dayClaimed, int totalLoginDay, int chestsClaimed) {
    if (k < dayClaimed) return TypeCompleteButton::Complete;
    // With 15 days claimed and no chest, 15 < 15 fails and day index 15 waits; claiming the chest
    // raises the limit to 30.
    if (k == dayClaimed && dayClaimed < totalLoginDay &&
        dayClaimed < kDaysPerChest * chestsClaimed + kDaysPerChest)
        return TypeCompleteButton::Ready;
    return TypeCompleteButton::InComplete;
}

TypeCompleteButton ThirtyChestState(int j, int chestDay, int dayClaimed, int chestsClaimed) {
    if (j < chestsClaimed) return TypeCompleteButton::Complete;
    // Chests open in order: a later chest waits for the one before it, even when enough days are
    // claimed.
    if (j == chestsClaimed && dayClaimed >= chestDay) return TypeCompleteButton::Ready;
    return TypeCompleteButton::InComplete;
}

}  // namespace Velkar::LoginRules
