/*
 * Shows a window of tower floors as pooled cards and leads from a card to its stage popup or to
 * the battle lobby. Each build frees all cards, claims one per floor from the highest down, then
 * centres the current floor a frame later. The current floor comes from the save, and the rewards
 * and enemies from the tower table. Cards reach their screen through the live instance pointer,
 * mainly to raise the flag that stops a rebuild when an info popup or tooltip closes.
 */
#include "campaign/tower/scene_floor.h"
#include "services/menu/overlay_visibility.h"

#include <algorithm>
#include <array>

#include "battle/modes/mode_battles.h"
#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "campaign/tower/popup_stage_info.h"
#include "campaign/tower/tower_rules.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "records/campaign/campaign_save.h"
#include "records/campaign/tower_bounty_config.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/battle_model/hud_rules.h"
#include "services/battle_model/lobby_data.h"
#include "services/tutorial/tutorial_manager.h"
#include "shop/purchase/shop_notices.h"
#include "widgets/items/all_item_view.h"
#include "widgets/popups/info_scene.h"

namespace Velkar {
namespace {

SceneFloor* liveFloor = nullptr;

constexpr std::string_view kFree = "free";
constexpr std::string_view kUsing = "using";
constexpr int kTutorialStepChallenge = 4;
constexpr int kTutorialDone = 999;

// The floor to be fought next, counted from 1. A missing save, tower record or entry for this
// tower gives 1, and so does a stored 0.
int CurrentFloor(TowerType type) {
    const User* save = GameData::TrySave();
    if (!save || !save->tower) return 1;
    const auto* info = save->tower->towerInfos.Find(TowerName(type));
    return info && *info ? std::max(1, (*info)->floors) : 1;
}

std::string FloorTitle(int floor) {
    return Engine::FormatText("{0} {1}", ScreenTexts::Tr("STRING_FLOORS"), floor);
}

}  // namespace

Engine::PanelStyle FloorBackground(int index, Engine::PanelStyle base) {
    // Top and bottom of each tower kind's floor ground.
    static constexpr std::array<std::pair<glm::vec4, glm::vec4>, 6> kGrounds{{
        {{0.33f, 0.36f, 0.62f, 1}, {0.16f, 0.17f, 0.38f, 1}},
        {{0.72f, 0.55f, 0.24f, 1}, {0.40f, 0.27f, 0.10f, 1}},
        {{0.32f, 0.58f, 0.28f, 1}, {0.14f, 0.30f, 0.12f, 1}},
        {{0.26f, 0.52f, 0.70f, 1}, {0.10f, 0.25f, 0.40f, 1}},
        {{0.80f, 0.76f, 0.52f, 1}, {0.46f, 0.42f, 0.24f, 1}},
        {{0.42f, 0.26f, 0.52f, 1}, {0.18f, 0.10f, 0.26f, 1}},
    }};
    // Indices outside the table take the nearest end: -1 uses entry 0 and 9 uses entry 5. Only the
    // two colours change; the rest of the given style is kept.
    const auto& [top, bottom] = kGrounds[static_cast<std::size_t>(
        std::clamp(index, 0, static_cast<int>(kGrounds.size()) - 1))];
    base.top = top;
    base.bottom = bottom;
    return base;
}

// ---- FloorItem --------------------------------------------------------------------------------

void FloorItem::OnAwake() {
    Prepare();
}

void FloorItem::Prepare() {
    // Both OnAwake and SetView come through here, so whichever runs first does the wiring and the
    // other does nothing.
    if (prepared) return;
    prepared = true;
    rewardTemplate->SetActive(false);
    btnInfo->onClick = [this] { ListenerButtonInfo(); };
    btnChallenge->onClick = [this] { ListenerBtnChallenge(); };
}

void FloorItem::SetView(TowerType type, int floorNumber, bool isComplete, bool isChallenge,
                        int bg) {
    // Makes sure the template is hidden and the buttons are wired even if the card has not awoken
    // yet.
    Prepare();
    towerType = type;
    floor = floorNumber;
    floorBackground->style = FloorBackground(bg, floorBackground->style);
    txtFloor->SetText(FloorTitle(floorNumber));
    completedMark->SetActive(isComplete);
    btnChallenge->GetNode()->SetActive(isChallenge);
    rewardContainer->SetActive(!isComplete);
    btnInfo->GetNode()->SetActive(!isComplete);
    // Stays false for a cleared floor as well, because that path returns before the table is read.
    hasRow = false;
    // A cleared floor shows its mark alone.
    txtFloor->GetNode()->SetActive(!isComplete);
    if (isComplete) {
        floorContent->SetActive(true);
        txtComingSoon->GetNode()->SetActive(false);
        return;
    }
    // The table is keyed by tower name and floor together.
    const auto* row =
        GameData::Config().TowerConfigRef.Find(TowerRules::FloorKey(TowerName(type), floor));
    if (!row || !*row) {
        // A floor past the last row has no battle: neither its information nor its challenge
        // is offered.
        floorContent->SetActive(false);
        txtComingSoon->GetNode()->SetActive(true);
        // Undoes the state set from isChallenge above, since the current floor can lie past the
        // last row once the tower is finished.
        btnChallenge->GetNode()->SetActive(false);
        btnInfo->GetNode()->SetActive(false);
        return;
    }
    hasRow = true;
    floorContent->SetActive(true);
    txtComingSoon->GetNode()->SetActive(false);
    // Cells are reused between floors. A card that showed five rewards and now needs three fills
    // cells 0 to 2 and leaves 3 and 4 hidden.
    for (const auto& cell : rewardCells) cell->SetActive(false);
    std::size_t index = 0;
    for (const auto& [id, amount] : Utilities::ParseStringToDictReward((*row)->reward)) {
        if (index == rewardCells.size()) {
            auto cell = Engine::Instantiate(rewardTemplate.Ptr(), rewardContainer.Ptr());
            cell->GetInChildren<AllItemView>(true)->OnClicked = [] {
                // Looked up at the time of the click, because the screen may be gone; the flag
                // keeps the list in place on return.
                if (SceneFloor* screen = SceneFloor::Instance()) screen->isClickBtnInfo = true;
            };
            rewardCells.push_back(cell);
        }
        const auto& cell = rewardCells[index++];
        cell->SetActive(true);
        cell->GetInChildren<AllItemView>(true)->Init(id, static_cast<float>(amount));
    }
}

void FloorItem::ListenerButtonInfo() {
    SoundManager::PlayUi(UiClipId::UI_pop, this);
    ShowPopupInfoStage();
}

Engine::Task<> FloorItem::ShowPopupInfoStage() {
    // Raised before the popup opens, so that OnTopView already sees it when the popup closes.
    if (SceneFloor* screen = SceneFloor::Instance()) screen->isClickBtnInfo = true;
    const auto* row =
        GameData::Config().TowerConfigRef.Find(TowerRules::FloorKey(TowerName(towerType), floor));
    if (!row || !*row) co_return;
    auto data = std::make_shared<PopupStageInfo::PopupStageInfoData>();
    data->ListEnemyInfo = ParseStringToListCharacter((*row)->enemy);
    data->DictRewards = Utilities::ParseStringToDictReward((*row)->reward);
    data->Title = FloorTitle(floor);
    // Only the current floor can be fought from the popup; floors above it show their information
    // without the battle button.
    data->IsAvailable = floor == CurrentFloor(towerType);
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupStageInfo::kScene), data);
    // No answer, NO and an answer still waiting all end here, leaving the floor list as it was.
    if (!answer || answer->Result != ReturnedData::YES) co_return;
    // A YES leaves the popup open, so it is closed here before the lobby is opened.
    SceneManager::Instance().Close();
    ListenerBtnChallenge();
}

void FloorItem::ListenerBtnChallenge() {
    const User& save = GameData::Save();
    // The limit is checked first, so a refused challenge neither completes a tutorial nor opens
    // the lobby.
    if (UserSaveUtilities::IsLimitChallengeTower(save, TowerName(towerType))) {
        const auto& config = GameData::Config();
        const int limit = config.TowerConstant ? config.TowerConstant->limit : 0;
        ToastMessageController::Show(
            Engine::FormatText(ScreenTexts::Tr("STRING_TOWER_LIMITED"), limit));
        return;
    }
    if (auto* tutorial = TutorialManager::Instance()) {
        // At most one tutorial is completed per challenge: the general one is tried first, and the
        // loop stops at the first active one.
        for (const char* feature : {"generalTower", "raceTower"}) {
            if (tutorial->IsFeatureTutorialActive(feature)) {
                tutorial->SaveCompletedFeaturePart(feature, kTutorialDone);
                break;
            }
        }
    }
    auto data = std::make_shared<LobbyViewData>(BattleState::Tower);
    // The lobby takes the tower as a type name, not as the enum value.
    data->towerType = TowerRules::TypeName(towerType);
    SceneManager::Instance().AsyncView(std::string(SceneLobbyBattle3D::kScene), true, data);
}

// ---- SceneFloor -------------------------------------------------------------------------------

SceneFloor* SceneFloor::Instance() {
    return liveFloor;
}

void SceneFloor::OnAwake() {
    liveFloor = this;
    floorTemplate->GetNode()->SetActive(false);
    btnClose->onClick = [this] { ListenerBtnClose(); };
    btnTowerInfo->onClick = [this] { ListenerBtnInfo(); };
}

void SceneFloor::OnObjectDestroyed() {
    // Cleared only if it still points here, so destroying an old screen does not wipe the pointer
    // of a newer one.
    if (liveFloor == this) liveFloor = nullptr;
    Controller::OnObjectDestroyed();
}

void SceneFloor::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    ShowOverlayMenu(false);
    isClickBtnInfo = false;
    const auto open = std::dynamic_pointer_cast<SceneFloorData>(data);
    // Opened without floor data, the screen stays on the tower it last showed, which is All at the
    // start.
    Build(open ? open->TowerType : towerType);
    IsAsyncComplete = true;
}

// The pool is made at the first showing.
void SceneFloor::Prepare() {
    if (!listFloorItem.empty()) return;
    const auto parent = floorTemplate->GetNode()->ParentPtr();
    for (int i = 0; i < kPoolSize; ++i) {
        // The cards are made beside the template, under the same parent, and the node's name
        // records whether a card is free or in use.
        auto node = Engine::Instantiate(floorTemplate->NodePtr(), parent);
        node->SetActive(false);
        node->SetName(std::string(kFree));
        listFloorItem.push_back(node->Get<FloorItem>());
    }
    // The base has to follow the new cards among the siblings to stay below the lowest floor.
    zeroFloor->SetAsLastSibling();
}

void SceneFloor::Build(TowerType type) {
    Prepare();
    towerType = type;
    const ConfigAll& config = GameData::Config();
    const std::string lower = TowerName(type);
    txtTitle->SetText(ScreenTexts::Tr("TITLE_TOWER_" + TowerRules::UpperName(type)));
    zeroFloorImage->style =
        FloorBackground(TowerRules::BackgroundIndex(type), zeroFloorImage->style);
    const int current = CurrentFloor(type);
    const auto window = TowerRules::FloorWindowOf(current, TowerRules::FloorCount(config, lower));
    // All cards must be free before the list is filled, so that they are claimed from the start of
    // the pool and their sibling order matches the floor order.
    RemoveAllObject();
    ShowListFloorItem(window.from, window.to, current);
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial) return;
    for (const char* feature : {"generalTower", "raceTower"}) {
        if (!tutorial->IsFeatureTutorialActive(feature)) continue;
        for (const auto& item : listFloorItem) {
            // The step needs a visible challenge button. If the current floor has no table row
            // there is none, and no step is shown.
            if (!item->GetNode()->ActiveSelf() || !item->Challenge().GetNode()->ActiveSelf())
                continue;
            tutorial->ShowStageTutorial(feature, kTutorialStepChallenge,
                                        item->Challenge().GetNode(), {});
            break;
        }
        break;
    }
}

void SceneFloor::ShowListFloorItem(int from, int to, int availableFloor) {
    const int bg = TowerRules::BackgroundIndex(towerType);
    // Runs downwards because the first card claimed stands at the top. For a window of 3 to 7 with
    // floor 5 current, the cards read 7, 6, 5, 4, 3: floors 3 and 4 are complete, 5 has the
    // challenge, and 6 and 7 have neither.
    for (int f = to; f >= from; --f)
        InitFloorItem().SetView(towerType, f, f < availableFloor, f == availableFloor, bg);
    StartRoutine(CentreLater(availableFloor));
}

FloorItem& SceneFloor::InitFloorItem() {
    for (const auto& item : listFloorItem) {
        if (item->GetNode()->Name() != kFree) continue;
        item->GetNode()->SetName(std::string(kUsing));
        item->GetNode()->SetActive(true);
        return *item;
    }
    // The pool has run out, so it grows by one card, which later builds reuse. The card lands
    // after the base, so the base is moved to the end again.
    auto node =
        Engine::Instantiate(floorTemplate->NodePtr(), floorTemplate->GetNode()->ParentPtr());
    node->SetName(std::string(kUsing));
    node->SetActive(true);
    zeroFloor->SetAsLastSibling();
    listFloorItem.push_back(node->Get<FloorItem>());
    return *listFloorItem.back();
}

void SceneFloor::RemoveAllObject() {
    for (const auto& item : listFloorItem) {
        // Hiding and renaming go together: InitFloorItem looks only at the name, ShownFloors only
        // at the active flag.
        item->GetNode()->SetActive(false);
        item->GetNode()->SetName(std::string(kFree));
    }
}

std::vector<FloorItem*> SceneFloor::ShownFloors() const {
    // Pool order is also top to bottom order, as floors are claimed from the highest down.
    std::vector<FloorItem*> shown;
    for (const auto& item : listFloorItem) {
        if (item->GetNode()->ActiveSelf()) shown.push_back(item.get());
    }
    return shown;
}

Engine::Task<> SceneFloor::CentreLater(int availableFloor) {
    zeroFloor->SetAsLastSibling();
    // The cards just filled need a frame before their positions can be used. The floor is searched
    // for only afterwards, so if the cards were freed meanwhile nothing scrolls.
    co_await Engine::NextFrame();
    for (const auto& item : listFloorItem) {
        if (item->GetNode()->ActiveSelf() && item->floor == availableFloor) {
            ScrollToCenter(*item->GetNode());
            break;
        }
    }
}

void SceneFloor::ScrollToCenter(Engine::Node& target) {
    auto* ui = Engine::UiSystem::TryCurrent();
    // The rectangles read below are only right once the content has been laid out with the new
    // cards.
    if (ui) ui->ForceLayout(*scrollView->ContentNode());
    const auto card = target.Get<Engine::RectTransform>();
    const auto viewport = scrollView->GetNode()->Get<Engine::RectTransform>();
    const auto content = scrollView->ContentNode()->Get<Engine::RectTransform>();
    if (!card || !viewport || !content) return;
    const Engine::Rect cardRect = card->WorldRect();
    const Engine::Rect viewRect = viewport->WorldRect();
    // The distance the content can travel; zero or less means that everything fits, and leaving
    // then also avoids dividing by zero.
    const float scrollable = content->WorldRect().height - viewRect.height;
    if (scrollable <= 0) return;
    const float d = (viewRect.y + viewRect.height / 2) - (cardRect.y + cardRect.height / 2);
    const float position = scrollView->NormalizedPosition().y;
    // The offset between the two centres is turned into a share of the travel. With the view's
    // centre at 500, the card's at 300 and 1000 of travel, d is 200, so a position of 0.5 becomes
    // 0.3. The clamp stops at the ends, so the first and last floors may sit off centre.
    scrollView->SetVerticalNormalizedPosition(std::clamp(position - d / scrollable, 0.f, 1.f));
}

void SceneFloor::OnTopView() {
    Controller::OnTopView();
    ShowOverlayMenu(false);
    // Coming back from an info popup or tooltip keeps the cards and the scroll position; otherwise
    // the list is rebuilt, so a floor won meanwhile shows as cleared.
    if (isClickBtnInfo) return;
    Build(towerType);
}

void SceneFloor::OnHidden() {
    Controller::OnHidden();
    // The cards are freed below, so the flag must not hold back the next build.
    isClickBtnInfo = false;
    RemoveAllObject();
}

void SceneFloor::OnKeyBack() {
    ListenerBtnClose();
}

void SceneFloor::ListenerBtnInfo() {
    isClickBtnInfo = true;
    // The tower's rules in the common help popup.
    auto data = std::make_shared<PopupInfoData>();
    data->contentLocalizedKey = "POPUP_" + TowerRules::UpperName(towerType) + "_INFO";
    SceneManager::Instance().Popup(std::string(InfoScene::kScene), data);
}

void SceneFloor::ListenerBtnClose() {
    // Calls the base class by name, since this class's own OnKeyBack leads back here and would
    // recurse without end.
    Controller::OnKeyBack();
}

}  // namespace Velkar
