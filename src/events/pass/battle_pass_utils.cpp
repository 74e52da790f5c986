#include "events/pass/battle_pass_utils.h"

#include "core/state/game_data.h"
#include "records/core/user.h"
#include "records/events/event_save.h"

namespace Velkar::BattlePassUtils {

bool CheckActive() {
    const User* save = GameData::TrySave();
    if (!save || !save->battlePass) return false;
    const std::int64_t end = save->battlePass->endTime;
    return end == 0 || end > GameData::ServerUnixMsNow();
}

}  // namespace Velkar::BattlePassUtils
