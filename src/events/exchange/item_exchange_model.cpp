/*
 * Judges whether an offer's cost is held and its stage unlocked, anew on each call; without a save
 * the cost counts as not held.
 */
#include "events/exchange/item_exchange_model.h"

#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "records/core/user.h"

namespace Velkar {

bool ItemExchangeModel::EnoughtItems() const {
    const User* save = GameData::TrySave();
    return save && UserSaveUtilities::EnoughItems(*save, exchangeItemList);
}

// An offer with kNoStage passes without any unlock test.
bool ItemExchangeModel::PassStage() const {
    return stageRequire == kNoStage || Utilities::CheckUnlockStage(stageRequire);
}

}  // namespace Velkar
