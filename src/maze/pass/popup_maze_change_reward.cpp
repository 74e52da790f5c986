/*
 * Runs the popup that picks one reward set and hands the pick back to a waiting caller. Opening
 * clears the old cells, starts a fresh answer, then builds the slot and the grid. A tap on an
 * unlocked set writes the answer at once, while the flight and the slot's picture follow. Confirm
 * marks the answer YES and closes, and the waiting task ends once the popup is hidden or
 * destroyed. The lambdas given to cells, slot and flight hold weak pointers, as the screen may be
 * gone when they run.
 */
#include "maze/pass/popup_maze_change_reward.h"

#include "core/state/game_data.h"
#include "engine/animation/tween/tweens.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "records/campaign/campaign_save.h"
#include "records/core/user.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_ids.h"
#include "services/locale/localization_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

namespace {

PopupMazeChangeRewardScene* current = nullptr;

// Without a save or its lb part the stage is 0, so every set that asks for more than 0 is locked.
int CampaignStage() {
    const User* save = GameData::TrySave();
    return save && save->lb ? save->lb->currentAreaStage : 0;
}

}  // namespace

// ---- Flight ----

void MazeAnimationChooseItem::PlayAnimation(const std::string& itemId, Engine::Node& fromPos,
                                            std::function<void()> OnComplete) {
    item->Init(itemId, 0);
    // A flight under way stops where it is; only one that reaches the slot fills it.
    flight.Kill();
    Engine::Node& cell = *item->GetNode();
    cell.SetWorldPosition(fromPos.WorldPosition());
    cell.SetActive(true);
    std::weak_ptr<Engine::Node> weak = item->GetNode()->Self<Engine::Node>();
    // The target is read once, at the start; a slot that moves during the 0.5 s is not followed.
    flight = Engine::MoveTo(cell, toItem->WorldPosition(), kFlightSeconds);
    // The flying cell is hidden before done fills the slot. done runs even if that node is gone,
    // so the caller's action has to check its own objects.
    flight.OnComplete([weak, done = std::move(OnComplete)] {
        if (auto node = weak.lock()) node->SetActive(false);
        if (done) done();
    });
}

// ---- Popup ----

PopupMazeChangeRewardScene* PopupMazeChangeRewardScene::Instance() {
    return current;
}

PopupMazeChangeRewardScene::~PopupMazeChangeRewardScene() {
    // A newer popup may have registered itself by now, so an entry that is not this one stays.
    if (current == this) current = nullptr;
}

void PopupMazeChangeRewardScene::OnObjectDestroyed() {
    if (current == this) current = nullptr;
    Controller::OnObjectDestroyed();
}

void PopupMazeChangeRewardScene::OnAwake() {
    Controller::OnAwake();
    current = this;
    itemTemplate->GetNode()->SetActive(false);
    slotTemplate->GetNode()->SetActive(false);
    buttonConfirm->onClick = Call(&PopupMazeChangeRewardScene::OnTapConfirm);
    // The background acts as confirm, so with no set chosen it does not close the popup either.
    btnBackgroundBack->onClick = Call(&PopupMazeChangeRewardScene::OnTapConfirm);
}

void PopupMazeChangeRewardScene::OnActive(std::shared_ptr<Data> open) {
    Controller::OnActive(open);
    data = std::dynamic_pointer_cast<MazePopUpReward>(open);
    if (!data) data = std::make_shared<MazePopUpReward>();
    // The order of the steps matters: InitPlusButton reads returnedData, and OnTapPlus highlights
    // the slot that InitPlusButton made.
    ResetAll();
    closed = false;
    // Without this reset a second opening would still have group 0 selected, and OnTapPlus(0,
    // false) would return before it filled the grid.
    selectingGroupIndex = -1;
    // The answer is NO until confirm. Its index starts as the choice given at opening, so
    // confirming at once returns that one.
    returnedData = std::make_shared<MazePopUpRewardReturnData>(ReturnedData::NO);
    returnedData->selectItem = data->selectItem;
    InitPlusButton();
    IsAsyncComplete = true;
    if (!data->listItem.empty()) OnTapPlus(0, false);
}

void PopupMazeChangeRewardScene::OnHidden() {
    Controller::OnHidden();
    closed = true;
    if (returnedData && returnedData->Result == ReturnedData::WAITING)
        returnedData->Result = ReturnedData::NO;
}

Engine::Task<std::shared_ptr<ReturnedData>> PopupMazeChangeRewardScene::OnDataReturned() {
    // The task keeps the answer of this opening, since the next OnActive puts a new object into
    // returnedData.
    auto answer = returnedData;
    std::weak_ptr<Engine::Object> screen = weak_from_this();
    // The answer goes out once the popup has closed, whatever closed it.
    co_await Engine::WaitUntil([answer, screen] {
        const auto alive = screen.lock();
        // With the popup gone its closed flag can't be read, so the wait ends and the answer goes
        // out as it stands.
        if (!alive || alive->IsDestroyed()) return true;
        const auto* popup = static_cast<const PopupMazeChangeRewardScene*>(alive.get());
        return answer->Result != ReturnedData::WAITING && popup->closed;
    });
    co_return answer;
}

bool PopupMazeChangeRewardScene::IsSet(int index) const {
    return data && index >= 0 && index < static_cast<int>(data->listItem.size());
}

void PopupMazeChangeRewardScene::ResetAll() {
    for (const auto& slot : listButtonPlus) slot->GetNode()->Destroy();
    listButtonPlus.clear();
    for (const auto& cell : listItemSelectable) cell->GetNode()->Destroy();
    listItemSelectable.clear();
}

void PopupMazeChangeRewardScene::InitPlusButton() {
    slotTemplate->GetNode()->SetActive(false);
    auto node = Engine::Instantiate(slotTemplate->GetNode()->Self<Engine::Node>(),
                                    buttonContainer->Self<Engine::Node>());
    node->SetActive(true);
    auto slot = node->Get<MazeRewardSlot>();
    slot->Button().onClick = [weak = std::weak_ptr<Object>(weak_from_this())] {
        if (auto self = weak.lock(); self && !self->IsDestroyed())
            static_cast<PopupMazeChangeRewardScene*>(self.get())->OnTapPlus(0, false);
    };
    slot->SetHighlight(false);
    listButtonPlus.push_back(slot);
    const int chosen = returnedData->selectItem;
    slot->Cell().GetNode()->SetActive(IsSet(chosen));
    if (IsSet(chosen)) slot->Cell().Init(data->listItem[static_cast<size_t>(chosen)].reward, 0);
}

void PopupMazeChangeRewardScene::OnTapPlus(int groupIndex, bool isForceLoad) {
    // There is one slot, so once it is selected a tap on it ends here and the grid keeps its
    // ticks.
    if (!isForceLoad && groupIndex == selectingGroupIndex) return;
    selectingGroupIndex = groupIndex;
    for (int i = 0; i < static_cast<int>(listButtonPlus.size()); ++i)
        SetHighLightButton(i, i == groupIndex);
    InitItem();
}

void PopupMazeChangeRewardScene::SetHighLightButton(int buttonIndex, bool status) {
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(listButtonPlus.size())) return;
    listButtonPlus[static_cast<size_t>(buttonIndex)]->SetHighlight(status);
}

void PopupMazeChangeRewardScene::InitItem() {
    itemTemplate->GetNode()->SetActive(false);
    const int stage = CampaignStage();
    // The tick comes from the choice at opening; later taps move it through UpdateSelectableItem.
    // A forced OnTapPlus would put it back.
    const int chosenAtOpening = data->selectItem;
    std::weak_ptr<Object> weak = weak_from_this();
    ContainerUtilities::UpdateContainer<AllItemView, MazeBattlePassSetRewardConfig>(
        listItemSelectable, itemTemplate.Ptr(), *itemContainer, data->listItem,
        [weak, stage, chosenAtOpening](AllItemView& cell, const MazeBattlePassSetRewardConfig& set,
                                       int i) {
            // A set of stage 30 is locked at stage 29 and open at 30. The tap action keeps this
            // result until the cells are filled again.
            const bool locked = stage < set.stage;
            cell.Init(set.reward, 0, [weak, i, locked] {
                if (auto self = weak.lock(); self && !self->IsDestroyed())
                    static_cast<PopupMazeChangeRewardScene*>(self.get())->OnTabItem(i, locked);
            });
            cell.Hot(false);
            cell.Choose(i == chosenAtOpening);
            cell.LightRotate(false);
            cell.Lock(locked);
        });
}

void PopupMazeChangeRewardScene::OnTabItem(int selectedIndex, bool needUnlock) {
    if (!IsSet(selectedIndex)) return;
    const MazeBattlePassSetRewardConfig& set = data->listItem[static_cast<size_t>(selectedIndex)];
    if (needUnlock) {
        ToastMessageController::Show(ScreenTexts::TrFormat(
            "STRING_MAZE_REWARD_UNLOCK", {LocalizationUtilitites::GetAreaStageText(set.stage)}));
        return;
    }
    // The choice counts from here, before the flight lands, so a confirm during the flight returns
    // it. Closing without confirm leaves the new index in the answer but Result at NO, so Result
    // tells whether it was confirmed.
    returnedData->selectItem = selectedIndex;
    UpdateSelectableItem(selectedIndex);
    std::weak_ptr<Object> weak = weak_from_this();
    // Relies on cell i showing set i, the order InitItem fills them in.
    AllItemView& from = *listItemSelectable[static_cast<size_t>(selectedIndex)];
    // Tap set 0 and then set 2 within 0.5 s: the first flight stops without its action, and only
    // set 2 reaches the slot.
    choseAnim->PlayAnimation(set.reward, *from.GetNode(), [weak, selectedIndex] {
        if (auto self = weak.lock(); self && !self->IsDestroyed())
            static_cast<PopupMazeChangeRewardScene*>(self.get())->UpdateSelectedItem(selectedIndex);
    });
}

void PopupMazeChangeRewardScene::UpdateSelectableItem(int index) {
    for (int i = 0; i < static_cast<int>(listItemSelectable.size()); ++i)
        listItemSelectable[static_cast<size_t>(i)]->Choose(i == index);
}

void PopupMazeChangeRewardScene::UpdateSelectedItem(int index) {
    if (!IsSet(index) || listButtonPlus.empty()) return;
    MazeRewardSlot& slot = *listButtonPlus.front();
    slot.Cell().GetNode()->SetActive(true);
    const int highlighted = selectingGroupIndex;
    std::weak_ptr<Object> weak = weak_from_this();
    slot.Cell().Init(data->listItem[static_cast<size_t>(index)].reward, 0, [weak, highlighted] {
        if (auto self = weak.lock(); self && !self->IsDestroyed())
            static_cast<PopupMazeChangeRewardScene*>(self.get())->OnTapItemInPlus(highlighted);
    });
}

void PopupMazeChangeRewardScene::OnTapItemInPlus(int groupIndex) {
    OnTapPlus(groupIndex, false);
}

void PopupMazeChangeRewardScene::OnTapConfirm() {
    if (returnedData->selectItem == -1) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_NEED_CHOOSE_REWARD"));
        return;
    }
    // Set before closing, because the waiting task may take the answer as soon as the popup is
    // hidden.
    returnedData->Result = ReturnedData::YES;
    PlayUiSound(UiClipId::UI_back_cancel_btn);
    SceneManager::Instance().Close(kConfirmClaimScene);
    Controller::OnKeyBack();
}

bool PopupMazeChangeRewardScene::Locked(int index) const {
    // Reads the stage as it is now, while the cells keep the lock from when they were filled. An
    // index outside the list counts as not locked.
    return IsSet(index) && CampaignStage() < data->listItem[static_cast<size_t>(index)].stage;
}

bool PopupMazeChangeRewardScene::Checked(int index) const {
    if (index < 0 || index >= static_cast<int>(listItemSelectable.size())) return false;
    return listItemSelectable[static_cast<size_t>(index)]->Chosen();
}

}  // namespace Velkar
