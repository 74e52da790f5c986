/*
 * Runs the roster screen, which shows one of four tab panels at a time and remembers the current
 * one in `tabIndex`. Opening the screen and the tab list's callback both go through
 * `OnToggleChange`, which saves a squad being left, switches the panels and then starts or
 * refreshes the one now shown. The squad, heroes and library panels are each set up on first
 * showing, tracked by an `isInit` flag that the squad save also reads. Returning to the top
 * refreshes the heroes or library tab, and hiding the screen saves the squad if its tab is open.
 */
#include "heroes/roster/formation_scene.h"
#include "services/menu/menu_texts.h"

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "heroes/popular/popular_heroes.h"
#include "heroes/roster/hero_panels.h"
#include "heroes/roster/library_panel.h"
#include "heroes/squad/panel_squad_formation.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "services/locale/localization_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "services/reddot/reddot_manager.h"
#include "widgets/heroes/character_3d_view_ui.h"

namespace Velkar {

void FormationScene::OnAwake() {
    listToggle->onTabChanged = Call(&FormationScene::OnToggleChange);
    buttonPopularity->onClick = Call(&FormationScene::OnClickButtonPopular);
}

void FormationScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    IsAsyncComplete = true;
    // The broadcast banner stays off the roster while it is shown.
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) menu->SetNotificationTransparent(false);
    // The roster keeps the menu's top and bottom bars only.
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ActiveShowSetting(OverlayShowSetting::Top | OverlayShowSetting::Bot);
    // Matching no tab, -1 gets the `OnToggleChange` call below past its same-tab check, so a
    // reopened screen sets its panels again even if it was last left on the heroes tab.
    tabIndex = -1;
    const bool popular = Utilities::CheckUnlockFeature("popularity");
    // The tab and the button are opposites: while the feature is locked the tab can't be used and
    // the button shows, so that a tap can explain the lock.
    tabPopular->SetInteractable(popular);
    buttonPopularity->GetNode()->SetActive(!popular);
    // Selecting silently keeps the callback from firing, which leaves the explicit call below as
    // the one that does the switch.
    listToggle->SelectWithoutNotify(kTabHeroes);
    OnToggleChange(kTabHeroes);
    ShowBadges();
}

void FormationScene::OnTopView() {
    Controller::OnTopView();
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::Top | OverlayShowSetting::Bot);
    // The tab hasn't changed, so `OnToggleChange` would return at once; the visible panel is
    // refreshed directly instead.
    if (tabIndex == kTabHeroes) OnCompanionVisible();
    if (tabIndex == kTabLibrary) OnLibraryVisible();
    ShowCachedBadges();
}

// The hero preview the roster's screens share goes with the roster, and a squad the player
// arranged is kept as the main formation.
void FormationScene::OnHidden() {
    Controller::OnHidden();
    // Hiding doesn't change `tabIndex`, so leaving the screen from the squad tab needs its own
    // save besides the one in `OnToggleChange`.
    if (tabIndex == kTabFormation) SaveSquad();
    if (Character3DViewUI* preview = Character3DViewUI::Instance()) preview->Hide();
}

void FormationScene::OnDisable() {
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) menu->SetNotificationTransparent(true);
    Controller::OnDisable();
}

void FormationScene::OnToggleChange(int index) {
    if (index == tabIndex) return;
    // This must come before `tabIndex` is overwritten, since the old value tells that the squad
    // tab is being left. Going from squad to library, for example, saves the squad, hides its
    // panel, shows the library and then starts or refreshes it.
    if (tabIndex == kTabFormation) SaveSquad();
    tabIndex = index;
    // A switch made from code may find the tab list on another entry; it is brought in line
    // without a notification, so this method isn't entered again.
    if (listToggle->Selected() != index) listToggle->SelectWithoutNotify(index);
    panelFormation->SetActive(index == kTabFormation);
    panelPopularity->SetActive(index == kTabPopularity);
    panelCompanion->SetActive(index == kTabHeroes);
    panelLibrary->SetActive(index == kTabLibrary);
    if (index == kTabFormation) OnSquadVisible();
    if (index == kTabHeroes) OnCompanionVisible();
    if (index == kTabLibrary) OnLibraryVisible();
}

// The squad is started the first time its tab shows and refreshed on every later showing, so
// the tab shows the player's team, its power and buffs, with every control answering.
void FormationScene::OnSquadVisible() {
    auto panel = panelFormation->Get<PanelSquadFormation>();
    // Returning before the flag is set means a missing panel doesn't use up the first start, and a
    // later showing tries again.
    if (!panel) return;
    if (!isInitSquad) {
        isInitSquad = true;
        panel->InitSquad(this);
    }
    panel->ShowSquad();
}

void FormationScene::SaveSquad() {
    // A squad panel that was never started has nothing arranged to keep. The save runs detached,
    // so switching tabs or hiding the screen doesn't wait for it to finish.
    if (auto panel = panelFormation->Get<PanelSquadFormation>(); panel && isInitSquad)
        Engine::RunDetached(panel->SaveIfArranged(), "keeping the arranged squad");
}

void FormationScene::OnCompanionVisible() {
    auto panel = panelCompanion->Get<CompanionPanel>();
    if (!panel) return;
    // Unlike the squad, which is shown after its start too, this panel gets either `Init` or
    // `RefreshView` on a showing, not both.
    if (isInitCompanion) {
        panel->RefreshView();
    } else {
        isInitCompanion = true;
        panel->Init();
    }
}

void FormationScene::OnLibraryVisible() {
    auto panel = panelLibrary->Get<LibraryPanel>();
    if (!panel) return;
    if (isInitLibrary) {
        panel->RefreshView();
    } else {
        isInitLibrary = true;
        panel->Init();
    }
}

void FormationScene::OnClickButtonPopular() {
    // An empty lock text brings up no toast.
    if (std::string lock = MenuTexts::UnlockTextOfFeature("popularity"); !lock.empty())
        ToastMessageController::Show(std::move(lock));
}

void FormationScene::ShowBadges() {
    // The check comes first because the badges below only read stored results.
    ReddotManager::Instance().CheckReddot(ReddotName::Roster);
    ShowCachedBadges();
}

// Back on top, the badges show what was last computed.
void FormationScene::ShowCachedBadges() {
    ReddotManager& reddots = ReddotManager::Instance();
    libraryRedDot->SetActive(reddots.HaveReddot(ReddotName::Library));
    heroesRedDot->SetActive(reddots.HaveReddot(ReddotName::Heroes));
}

void FormationScene::OnKeyBack() {
    ShowQuitPopup();
}

Engine::Task<> FormationScene::ShowQuitPopup() {
    auto message = PopupMessage::Notice("POPUP_EXIT", false, "STRING_CANCEL");
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene), message);
    // The game quits only on an explicit YES; a popup that returns no answer, or a different one,
    // leaves it running.
    if (answer && answer->Result == ReturnedData::YES) Engine::Loop::Current().Quit();
}

}  // namespace Velkar
