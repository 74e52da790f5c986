/*
 * Runs the quest popup: a countdown to the end of the event and a row for each quest with its
 * progress, rewards and claim button. A claim marks the shared quest at once and then goes from
 * the row through the scene to the manager's request; success shows the rewards, a refusal takes
 * the mark back. A row must be given its quest through Init before its other methods read it. When
 * the countdown ends, the popup closes itself.
 */
#include "summons/wheel/fortune_wheel_quest_scene.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/ui/core/canvas.h"
#include "events/quests/quest_helper.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/events/event_helper.h"
#include "services/reddot/reddot_manager.h"
#include "summons/wheel/fortune_wheel_manager.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

constexpr std::string_view kEndColour = "#00FAFF";

// The alpha is set on a CanvasGroup, which is added if the node has none yet.
void SetAlpha(Engine::Node& node, float alpha) {
    auto group = node.Get<Engine::CanvasGroup>();
    if (!group) group = node.Add<Engine::CanvasGroup>();
    group->alpha = alpha;
}

}  // namespace

// ---- Row ----

void FortuneWheelQuestItem::OnAwake() {
    // This cell is the template that Init hands to UpdateContainer, so it stays hidden itself.
    rewardItem->GetNode()->SetActive(false);
    btnClaim->onClick = Call(&FortuneWheelQuestItem::OnClaimButtonClicked);
    // The row's own button stores this callback, so it holds the row weakly.
    btnIncompleted->onClick = [weak = std::weak_ptr<Object>(weak_from_this())] {
        if (auto self = weak.lock(); self && !self->IsDestroyed())
            SoundManager::PlayUi(UiClipId::UI_incomplete_btn, self.get());
    };
}

void FortuneWheelQuestItem::Init(Ref<UserQuestResponseDto> data, std::function<void(int)> onClaim) {
    // The quest must not be null, as it is read on the next line. SetQuestView filters null
    // entries out before they get here.
    _data = std::move(data);
    _id = _data->id;
    onClickClaimButton = std::move(onClaim);
    // Init may run again on a row that showed another quest, so the buttons, the completed mark
    // and the fade are first put back to a known state.
    btnClaim->GetNode()->SetActive(false);
    goCompleted->SetActive(false);
    btnIncompleted->GetNode()->SetActive(true);
    SetAlpha(*bg, 1);
    QuestHelper::SetTextTypeByKey(*descriptionText, _data->type, _data->progress,
                                  std::to_string(_data->requireNumber), false);
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        listRewardItems, rewardItem.Ptr(), *rewardItem->GetNode()->Parent(), _data->rewards,
        [](AllItemView& cell, const Item& item) { cell.Init(item.itemId, item.number); });
    if (_data->isClaimed) {
        goCompleted->SetActive(true);
        btnClaim->GetNode()->SetActive(false);
        SetAlpha(*bg, kClaimedAlpha);
    } else {
        // Unclaimed rows go to the top as they are filled.
        GetNode()->SetAsFirstSibling();
        btnClaim->GetNode()->SetActive(true);
        goCompleted->SetActive(false);
        SetAlpha(*bg, 1);
    }
    // Must come last: the branch above switches the claim button on for every unclaimed quest, and
    // this call hides it again while the progress is too low.
    SetQuestProgressUI();
}

void FortuneWheelQuestItem::SetQuestProgressUI() {
    const int progress = _data->progress;
    const int require = _data->requireNumber;
    txtProgress->SetText(std::to_string(progress) + "/" + std::to_string(require));
    // The bar is capped but the text is not: a progress of 12 with 10 required shows a full bar
    // and "12/10".
    progressBar->SetProgress(static_cast<float>(std::min(progress, require)),
                             static_cast<float>(require));
    // At most one of the two buttons shows: 4 of 10 gives the incomplete button, 10 of 10 the
    // claim button, and a finished quest already claimed neither.
    btnClaim->GetNode()->SetActive(progress >= require && !_data->isClaimed);
    btnIncompleted->GetNode()->SetActive(progress < require);
}

void FortuneWheelQuestItem::OnClaimButtonClicked() {
    // Set before the callback, so every holder of this shared quest sees it as claimed while the
    // request is under way. OnClaimQuest clears it again on a refusal.
    _data->isClaimed = true;
    if (onClickClaimButton) onClickClaimButton(_id);
}

// ---- Popup ----

void FortuneWheelQuestScene::OnAwake() {
    Controller::OnAwake();
    fortuneWheelQuestItem->GetNode()->SetActive(false);
    backButton->onClick = Call(&FortuneWheelQuestScene::OnKeyBack);
    bgButton->onClick = Call(&FortuneWheelQuestScene::OnKeyBack);
}

void FortuneWheelQuestScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    _data = std::dynamic_pointer_cast<FortuneWheelQuestSceneData>(data);
    // The cast gives null both for missing data and for data of another type, so either one ends
    // here.
    if (!_data) throw std::invalid_argument("the quest popup needs the event's quests");
    std::weak_ptr<Engine::Object> weak = weak_from_this();
    // The timer can outlast a single call by far, so its end callback holds the scene weakly and
    // does nothing once the scene is destroyed.
    StartRoutine(EventHelper::CountdownTimer(
        _data->endTime, endTimeText.Ptr(),
        [weak] {
            if (auto self = weak.lock(); self && !self->IsDestroyed())
                static_cast<FortuneWheelQuestScene*>(self.get())->OnEndEvent();
        },
        std::string(kEndColour), "STRING_END_COUNT"));
    SetQuestView();
}

void FortuneWheelQuestScene::SetQuestView() {
    std::weak_ptr<Engine::Object> weak = weak_from_this();
    // Each row keeps a copy of this function and the scene holds the rows, so a strong reference
    // would form a cycle.
    auto claim = [weak](int questId) {
        if (auto self = weak.lock(); self && !self->IsDestroyed())
            (void)static_cast<FortuneWheelQuestScene*>(self.get())->OnClaimQuest(questId);
    };
    ContainerUtilities::UpdateContainer<FortuneWheelQuestItem, Ref<UserQuestResponseDto>>(
        _fortuneWheelQuestItems, fortuneWheelQuestItem.Ptr(),
        *fortuneWheelQuestItem->GetNode()->Parent(), _data->quests,
        [claim](FortuneWheelQuestItem& row, const Ref<UserQuestResponseDto>& quest) {
            row.Init(quest, claim);
        },
        [](const Ref<UserQuestResponseDto>& quest) { return static_cast<bool>(quest); });
}

Engine::Task<> FortuneWheelQuestScene::OnClaimQuest(int questId) {
    auto keep = Self<FortuneWheelQuestScene>();
    const auto answer = co_await FortuneWheelManager::Instance().ClaimQuest(questId);
    if (IsDestroyed()) co_return;
    if (answer) {
        auto popup = std::make_shared<PopupReward::PopupRewardData>();
        popup->DictRewardItems = answer->rewards;
        co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
        if (IsDestroyed()) co_return;
        // By now ClaimQuest has put the server's rows into the manager's record, if one is loaded,
        // so a check that reads them sees the claim.
        ReddotManager::Instance().CheckReddot(ReddotName::EventSpecial);
    } else {
        // The row marked itself claimed before asking; the server refused, so the quest is still
        // there to claim and must not look taken until the next log-in.
        for (const auto& quest : _data->quests)
            if (quest && quest->id == questId) quest->isClaimed = false;
    }
    RefreshUI();
}

void FortuneWheelQuestScene::OnKeyBack() {
    Controller::OnKeyBack();
    PlayUiSound(UiClipId::UI_pop_close);
}

void FortuneWheelQuestScene::OnEndEvent() {
    // Closes the same way as the back button, closing sound included.
    OnKeyBack();
}

std::vector<FortuneWheelQuestItem*> FortuneWheelQuestScene::ShownRows() const {
    std::vector<FortuneWheelQuestItem*> rows;
    // Walks the children in sibling order, so the result follows the hierarchy, where Init moves
    // unclaimed rows to the front. The hidden template is a child too and is skipped as inactive.
    for (const auto& child : fortuneWheelQuestItem->GetNode()->Parent()->Children()) {
        if (!child->ActiveSelf()) continue;
        if (auto row = child->Get<FortuneWheelQuestItem>()) rows.push_back(row.get());
    }
    return rows;
}

}  // namespace Velkar
