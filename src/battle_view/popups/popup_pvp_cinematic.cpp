/*
 * Shows both sides of a player battle for a fixed time and then closes by itself. The player's
 * name and avatar come from the save, while the power values, the enemy and the team buffs come
 * from the data passed in. Activation fills the widgets, switches the animated object on and
 * starts the closing routine; hiding switches that object off again.
 */
#include "battle_view/popups/popup_pvp_cinematic.h"

#include "battle_view/hud/scene_boss_battle.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/task/wait.h"
#include "records/boot/account_save.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
#include "widgets/avatar/avatar_pictures.h"

namespace Velkar {

void PopupPvpCinematic::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    DontHaveShield = true;
    IsAsyncComplete = true;
    const auto versus = std::dynamic_pointer_cast<PopupPvpCinematicData>(data);
    if (!versus) return;
    const User* save = GameData::TrySave();
    txtPlayerName->SetText(save ? save->name : std::string());
    txtPlayerCp->SetText(NumberFormatUtil::FormatMoney(static_cast<double>(versus->PlayerCp)));
    txtEnemyName->SetText(versus->EnemyName);
    txtEnemyCp->SetText(NumberFormatUtil::FormatMoney(static_cast<double>(versus->EnemyCp)));
    // Each pointer is tested before the next is followed; if one is missing, the avatar id is
    // empty and ShowAvatar falls back to the mark.
    const bool known = save && save->inventory && save->inventory->mainCharacter;
    ShowAvatar(*imgPlayerAvatar, *txtPlayerMark,
               known ? save->inventory->mainCharacter->avatarId : std::string());
    ShowAvatar(*imgEnemyAvatar, *txtEnemyMark, versus->EnemyAvt);
    PaintTeamBuffPips(*playerTeamBuff, versus->ListPlayerBuffId);
    PaintTeamBuffPips(*enemyTeamBuff, versus->ListEnemyBuffId);
    animatorObj->SetActive(true);
    StartRoutine(CloseLater());
}

// Shows either the picture or the mark, not both. An empty id skips the lookup, and a lookup that
// yields null ends the same way, with the mark visible.
void PopupPvpCinematic::ShowAvatar(UiImage& image, Label& mark, const std::string& avatarId) {
    const Engine::Sprite* sprite =
        avatarId.empty() ? nullptr : AvatarPictures::GetBigAvatarById(avatarId);
    image.GetNode()->SetActive(sprite != nullptr);
    mark.GetNode()->SetActive(sprite == nullptr);
    if (sprite) image.SetSprite(*sprite);
}

Engine::Task<> PopupPvpCinematic::CloseLater() {
    co_await Engine::DelayRealtime(TIME_CLOSE_POPUP * 1000);
    SceneManager::Instance().Close(kScene);
}

void PopupPvpCinematic::OnHidden() {
    animatorObj->SetActive(false);
    Controller::OnHidden();
}

}  // namespace Velkar
