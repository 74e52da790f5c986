/*
 * Connects the level panel and the quest page, and keeps both and the red dots in step. OnAwake
 * hands the scene to both children, so it must run before they are used; OnActive then draws them
 * through OnRefreshBuyBattlePass. The quest page calls that same method after a purchase or claim,
 * so every redraw takes one path.
 */
#include "events/battlepass/battle_pass_scene.h"

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "events/battlepass/battle_pass_quest_page.h"
#include "events/battlepass/panel_battle_pass.h"
#include "events/battlepass/popup_premium_battle_pass.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_ids.h"
#include "services/analytics/analytic_events.h"
#include "services/analytics/analytic_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "services/reddot/reddot_manager.h"
#include "shop/screen/popup_shop_diamond.h"

namespace Velkar {

void BattlePassScene::OnAwake() {
    Controller::OnAwake();
    btnBack->onClick = Call(&BattlePassScene::OnKeyBack);
    btnMoreCurrency->onClick = Call(&BattlePassScene::OnClickMoreCurrency);
    panelBattlePass->SetScene(this);
    battlePassQuestPage->SetScene(this);
}

void BattlePassScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
    const User* save = GameData::TrySave();
    // A missing pass is only logged; the scene still opens and the quest page shows its no-pages
    // text.
    if (!save || !save->battlePass)
        Engine::LogWarning(Engine::LogChannel::General, "battle pass: the save has no pass");
    IsAsyncComplete = true;
    OnRefreshBuyBattlePass();
    EventCustomEvents event;
    event.custom_event_name = "BattlePass";
    AnalyticManager::LogEvent(event);
}

void BattlePassScene::OnTopView() {
    Controller::OnTopView();
    // Applied again on return to the top, as a scene shown above may have changed the menu.
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
}

void BattlePassScene::OnKeyBack() {
    PlayUiSound(UiClipId::UI_back_cancel_btn);
    // Back closes one layer at a time: the first press hides the premium popup, and the next one
    // closes the scene.
    if (panelBattlePass->PremiumPopup().IsShowing()) {
        panelBattlePass->PremiumPopup().Hide();
        return;
    }
    panelBattlePass->ResetView();
    SceneManager::Instance().Close(kScene);
}

// Reads the server manager's current config each time, so both children work from the same one.
// Callers must update the save first, because the quest page draws from it.
void BattlePassScene::OnRefreshBuyBattlePass() {
    const auto& root = ServerManager::Instance().rootBattlePass;
    panelBattlePass->Init(root);
    battlePassQuestPage->Init(root);
    RefreshBadges();
}

void BattlePassScene::RefreshBadges() {
    ReddotManager::Instance().CheckReddot(ReddotName::BattlePass);
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) menu->CheckRedDotLeftSideBar();
}

void BattlePassScene::OnClickMoreCurrency() {
    auto data = std::make_shared<ShopItemScene::ShopItemData>();
    data->type = ShopType::HiddenGem;
    (void)SceneManager::Instance().AsyncView(std::string(ShopHiddenGemScene::kScene), true, data);
}

}  // namespace Velkar
