#include "battle/modes/hidden_battlefield.h"

#include "battle/modes/mode_battle_screens.h"

namespace Velkar {

HiddenBattlefield::HiddenBattlefield() : found(ModeBattleScreens::Current().BattleCameraOn()) {
    ModeBattleScreens::Current().SetBattleCamera(false);
}

HiddenBattlefield::~HiddenBattlefield() {
    Release();
}

void HiddenBattlefield::Release() {
    if (!held) return;
    held = false;
    // A camera that was off stays off: whoever switched it off decides when it comes back.
    if (found) ModeBattleScreens::Current().SetBattleCamera(true);
}

}  // namespace Velkar
