/*
 * Builds the field table through which the JSON code reaches the members of the player's save. The
 * table is a function-local static, so it is made on the first call of User::RecordTable and
 * shared afterwards. The section headers come in here because user.h only forward-declares those
 * types.
 */
#include "records/core/user.h"
#include "records/core/user_sections.h"

namespace Velkar {

// A member added to User needs its name here too, or the table has no entry for it.
VELKAR_RECORD_DEFINE(User, BaseResponse, banlockUser, totem, quest, formationHeroes, progress,
                     inventory, combatPower, tower, bounty, dungeon, store, library, wallOfHonor,
                     eventData, vipPointLoginReward, tutorial, id, tokenAccess, serverId, name,
                     other, lb, currRegion, playFabMasterId, challenge, pvp, prizeHunt, firstLogin,
                     lastLogin, dailyLogin, currentServerTimeWhenRequest,
                     currentServerTimeWhenRequestByTimezone, isMaintenace, iapData, gacha,
                     accountId, marketplaceId, env, accountLogin, profile, randomPool, battlePass,
                     guild, events, trainingCamp, allQuest, collectHeroes, sevenDays, redDot,
                     artifacts, moraleData, heroTrial, flashSaleNew, flashSale)

}  // namespace Velkar
