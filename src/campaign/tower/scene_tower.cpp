/*
 * Fills the tower cards and keeps them current. OnAwake collects the cards once; OnActive and
 * OnTopView then both run InitDataTower, which asks TowerRules for the open towers and hands each
 * card a yes or no. SetDataTower turns that answer, the feature unlock and the save into one of
 * three states: locked, open today or closed today, each with its own tap handler. The tutorial
 * step comes last because it reads the open flag the cards have just set.
 */
#include "campaign/tower/scene_tower.h"
#include "services/menu/overlay_visibility.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/modes/mode_battles.h"
#include "campaign/tower/scene_floor.h"
#include "campaign/tower/tower_rules.h"
#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/text/format.h"
#include "engine/time/clock.h"
#include "records/campaign/campaign_save.h"
#include "records/campaign/tower_bounty_config.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/user.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/battle_model/hud_rules.h"
#include "services/menu/menu_texts.h"
#include "services/tutorial/tutorial_manager.h"

namespace Velkar {
namespace {

constexpr int kTutorialStepCard = 3;
// The order matters: cards are collected in this order, and InitDataTower points the
// "generalTower" tutorial at the first one, so All has to stay in front. The names are node names
// below towerList.
constexpr std::array<std::pair<std::string_view, TowerType>, 4> kCards{
    {{"towerAll", TowerType::All},
     {"towerHuman", TowerType::Human},
     {"towerBeast", TowerType::Beast},
     {"towerMachine", TowerType::Machine}}};

// Gives null when there is no save, no tower record or no entry for this tower, so a caller has to
// handle a tower without saved progress.
const TowerInfo* InfoOf(TowerType type) {
    const User* save = GameData::TrySave();
    if (!save || !save->tower) return nullptr;
    const auto* info = save->tower->towerInfos.Find(TowerName(type));
    return info && *info ? info->TryGet() : nullptr;
}

// The stage to clear for a requirement: "Clear stage 3-9 to unlock." for stage 3010.
std::string UnlockText(int require) {
    return MenuTexts::UnlockTextToComplete(require);
}

// Each tower's emblem on its card.
std::string_view EmblemOf(TowerType type) {
    switch (type) {
        case TowerType::Human:
            return "👑";
        case TowerType::Beast:
            return "🐺";
        case TowerType::Machine:
            return "⚙️";
        case TowerType::Light:
            return "☀️";
        case TowerType::Dark:
            return "🌑";
        // All has no case of its own and takes this emblem.
        default:
            return "🗼";
    }
}

}  // namespace

// Called again on every refresh, so each path must set every part it depends on. The tap handler
// and both flags are cleared first; otherwise a card that was open before would keep counting, and
// still report Open(), after the early return for a locked feature.
void TowerItem::SetDataTower(bool isOpen) {
    txtEmblem->SetText(std::string(EmblemOf(towerType)));
    txtName->SetText(ScreenTexts::Tr("TITLE_TOWER_" + TowerRules::UpperName(towerType)));
    btnTower->onClick = nullptr;
    counting = false;
    open = false;
    const ConfigAll& config = GameData::Config();
    // The All tower skips this check, while every other kind hangs on the one feature "raceTower".
    // The lock wins over the opening day: isOpen is not looked at here.
    if (towerType != TowerType::All && !Utilities::CheckUnlockFeature("raceTower")) {
        txtFloors->GetNode()->SetActive(false);
        lockIcon->SetActive(true);
        lockCover->SetActive(true);
        txtOpenDay->GetNode()->SetActive(true);
        const auto* unlock = config.UnlockConfigRef.Find("raceTower");
        txtOpenDay->SetText(unlock && *unlock ? UnlockText((*unlock)->require) : "");
        // A tap on a locked tower says what opens it, as every locked feature does.
        btnTower->onClick = [this] { ToastMessageController::Show(txtOpenDay->Text()); };
        return;
    }
    const std::string lower = TowerName(towerType);
    const TowerInfo* info = InfoOf(towerType);
    // The saved number can run one past the last floor once a tower is finished: with 30 rows and
    // a saved 31 the card shows 30. Without saved progress it shows 1.
    const int floors = std::min(TowerRules::FloorCount(config, lower), info ? info->floors : 1);
    txtFloors->GetNode()->SetActive(true);
    txtFloors->SetText(Engine::FormatText("{0} {1}", ScreenTexts::Tr("STRING_FLOORS"), floors));
    txtOpenDay->GetNode()->SetActive(!isOpen);
    // Also lifts the lock and cover that the branch above put on while the feature was still
    // locked.
    SetLockView(!isOpen);
    if (isOpen) {
        open = true;
        btnTower->onClick = [this] { OnClickTower(false); };
        if (towerType != TowerType::All) {
            const User& save = GameData::Save();
            const std::int64_t reset = save.tower ? save.tower->resetTime : 0;
            // Both times are in milliseconds, so a reset 90000 ms ahead gives 90 seconds. The
            // server's clock is used, not the device's. The All tower never gets here, so its card
            // does not count down.
            remainSeconds = static_cast<double>(reset - GameData::ServerUnixMsNow()) / 1000.0;
            counting = true;
        }
        return;
    }
    const auto* opening = config.OpenTowerConfigRef.Find(lower);
    const std::string days =
        opening && *opening ? TowerRules::OpenDayText((*opening)->dayOpen, &ScreenTexts::Tr) : "";
    // The tap handler below keeps its own copy of this text, because it runs long after this call
    // has returned.
    txtOpenDay->SetText(days);
    // A tap on a tower closed today names the days it opens.
    btnTower->onClick = [days] {
        ToastMessageController::Show(
            Engine::FormatText(ScreenTexts::Tr("STRING_TOWER_CLOSED_TODAY"), days));
    };
}

void TowerItem::SetLockView(bool isLock) {
    lockCover->SetActive(isLock);
    lockIcon->SetActive(isLock);
}

// The argument has no effect. The tower kind travels in the scene data, which is how the floor
// scene learns which tower was tapped.
void TowerItem::OnClickTower(bool /*isForceOpen*/) {
    auto data = std::make_shared<SceneFloor::SceneFloorData>();
    data->TowerType = towerType;
    SceneManager::Instance().AsyncView(std::string(SceneFloor::kScene), true, data);
}

// The faction tower's time to its reset runs down while the card shows; the card does not
// display it.
void TowerItem::Update() {
    // Real elapsed milliseconds are taken off as seconds: a 16 ms frame takes 0.016. Without a
    // running loop the value stands still.
    if (!counting) return;
    if (const auto* loop = Engine::Loop::TryCurrent())
        remainSeconds -= loop->Time().RealDeltaMs() / 1000.0;
}

void SceneTower::OnAwake() {
    btnClose->onClick = Call(&SceneTower::OnClose);
    btnBack->onClick = Call(&SceneTower::OnClose);
    for (const auto& [name, type] : kCards) {
        auto item = towerList->FindDeep(name)->Get<TowerItem>();
        // The kind must be set before InitDataTower runs, since SetDataTower derives the name,
        // emblem, lock and floors from it.
        item->towerType = type;
        listTowerItem.push_back(item);
    }
}

void SceneTower::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    ShowOverlayMenu(false);
    IsAsyncComplete = true;
    InitDataTower();
}

// Repeats the fill of OnActive, so the cards pick up whatever changed in the save or in the list
// of open towers in the meantime.
void SceneTower::OnTopView() {
    Controller::OnTopView();
    ShowOverlayMenu(false);
    InitDataTower();
}

void SceneTower::OnHidden() {
    Controller::OnHidden();
    // On any other hiding the overlay menu stays off, as OnActive and OnTopView left it.
    if (IsClosePopup) ShowOverlayMenu(true);
}

void SceneTower::InitDataTower() {
    const std::vector<std::string> open = TowerRules::CheckOpenTower(GameData::Config());
    for (const auto& item : listTowerItem) {
        const std::string lower = TowerName(item->towerType);
        // CheckOpenTower returns lower-case names, so the kind is compared through TowerName and
        // not through its enum name.
        item->SetDataTower(std::find(open.begin(), open.end(), lower) != open.end());
    }
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial) return;
    // Only one of the two tutorials is served per refresh, and "generalTower" goes first.
    if (tutorial->IsFeatureTutorialActive("generalTower")) {
        tutorial->ShowStageTutorial("generalTower", kTutorialStepCard,
                                    listTowerItem.front()->ButtonClick().GetNode(), {});
    } else if (tutorial->IsFeatureTutorialActive("raceTower")) {
        for (const auto& item : listTowerItem) {
            // Open() is only up to date because the loop above has refilled every card. If no
            // faction tower is open today, no step is shown.
            if (item->towerType == TowerType::All || !item->Open()) continue;
            tutorial->ShowStageTutorial("raceTower", kTutorialStepCard,
                                        item->ButtonClick().GetNode(), {});
        }
    }
}

void SceneTower::OnKeyBack() {
    OnClose();
}

// Both buttons and the back key end here. The base class's OnKeyBack is called by its qualified
// name; a plain OnKeyBack() would come straight back to this method and never end.
void SceneTower::OnClose() {
    if (auto* sound = SoundManager::TryInstance()) sound->SetBgm(BgmId::ENV_Mission);
    Controller::OnKeyBack();
}

}  // namespace Velkar
