/*
 * Runs the shop of a maze slot, from walking there to paying for a good. MazeMerchantInfor::Init
 * keeps the slot and fills pooled cells that point straight into its merchantItems; the run's
 * history decides whether the Go or the Abandon button is offered. A press on a cell passes its
 * time guard and balance check, then reaches OnBuyItem, which finds the good's index and sends it
 * through UpdateUsingMaze. Going to the slot uses the same request without a good. Sold-out marks,
 * the reward popup and the spending record follow only an accepted answer.
 */
#include "maze/panels/maze_merchant.h"
#include "net/endpoints/campaign/maze_requests.h"

#include <fmt/format.h>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "equipment/screens/equipment_info_scene.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/equipment/equipment_save.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/maze/maze_rules.h"
#include "services/maze/maze_run.h"
#include "services/menu/menu_bars_when_closed.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

// Milliseconds for Engine::Delay: 500 before OnWaitRemove and 1000 after it, so the shop is
// refilled about 1.5 seconds after the answer.
constexpr double kGoSettleMs = 500;
constexpr double kGoShownMs = 1000;
constexpr std::string_view kFeature = "f_the_maze";

double ClockSeconds() {
    return Engine::Loop::Current().Time().RealTimeMs() / 1000.0;
}

}  // namespace

// ---- One good -----------------------------------------------------------------------------

void MerchantItemview::OnAwake() {
    btnBuy->onClick = [this] { OnBuyItemClick(); };
}

// While no config is loaded this answers false, so the good gets no detail popup on tap.
bool MerchantItemview::IsEquipentInfor(const Item& item) {
    const ConfigAll* config = GameData::TryConfig();
    return config && config->EquipmentConfigP3Ref.Contains(item.itemId);
}

// The good is borrowed, not owned: it must outlive the cell's use of it. A null good returns after
// the callbacks are stored, and the click handlers then do nothing because they test data first.
void MerchantItemview::Init(MerchantItem* good, CellAction onClick, CellAction onBuyItem,
                            bool isCanBuy) {
    OnClick = std::move(onClick);
    OnBuyClick = std::move(onBuyItem);
    data = good;
    canBuy = isCanBuy;
    if (!data) return;
    // Stays empty for goods that are not equipment, so AllItemView gets no tap action. The lambda
    // reads canBuy when tapped, not when it is made.
    std::function<void()> tap;
    if (IsEquipentInfor(data->item))
        tap = [this] { Engine::RunDetached(OnBuyInfor(canBuy), "a maze flow"); };
    goodView->Init(data->item.itemId, data->item.number, std::move(tap));
    txtCoint->SetText(fmt::format("{}", data->price.number));
    if (auto* icons = IconManager::TryInstance())
        if (const Engine::Sprite* sprite = icons->GetItemIcon(data->price.itemId))
            iconPrice->SetSprite(*sprite);
    soldOut->SetActive(data->isBought);
    GetTag(*data);
}

// Cells are reused, so a good without a label must hide the tag and empty tagSprite, or the
// previous good's label would stay. A saleOff of 30 with a label reads "-30%".
void MerchantItemview::GetTag(const MerchantItem& good) {
    const auto icon = MazeUtil::SaleLabelIcon(good.saleOff);
    tag->GetNode()->SetActive(icon.has_value());
    tagSprite = icon.value_or("");
    if (!icon) return;
    txtSale->SetText(fmt::format("-{}%", good.saleOff));
    if (auto* icons = IconManager::TryInstance())
        if (const Engine::Sprite* sprite = icons->GetItemIcon(*icon)) tag->SetSprite(*sprite);
}

void MerchantItemview::OnBuyItemClick() {
    if (!data) return;
    // A good bought earlier only gets its mark shown again; no balance check or request follows.
    if (data->isBought) {
        soldOut->SetActive(true);
        return;
    }
    OnPurchaseButtonClicked();
}

void MerchantItemview::OnPurchaseButtonClicked() {
    const double now = ClockSeconds();
    // The time is stored before the balance check, so a press that ends in the toast also starts
    // the guard. After a press at 10.0 s, one at 10.6 is dropped without moving the stored time,
    // and one at 11.0 passes.
    if (now - lastTimeClick < kPressGuardSeconds) return;
    lastTimeClick = now;
    const User* save = GameData::TrySave();
    // No save counts as owning 0. Owning exactly the price is enough: 50 owned against a price of
    // 50 goes on to OnBuyClick.
    const float owned = save ? UserSaveUtilities::GetItemAmount(*save, data->price.itemId) : 0;
    if (owned >= data->price.number) {
        if (OnBuyClick) OnBuyClick(*this);
    } else {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_INSUFFICIENT_RESOURCE"));
    }
}

// Builds a level 0 card just for the popup, since the good is not in the inventory yet, and waits
// for the player's answer before any purchase starts.
Engine::Task<> MerchantItemview::OnBuyInfor(bool isCanbuy) {
    if (!data || data->isBought) co_return;
    auto card = Engine::MakeRef<InventoryEquipmentCard>();
    card->equipmentId = data->item.itemId;
    card->level = 0;
    card->bonusFaction = static_cast<RaceCharacterType>(-1);
    auto open = std::make_shared<EquipmentInfoV2Scene::EquipmentInfoV2SceneData>();
    open->inventoryEquipmentCard = card;
    open->buyable = isCanbuy;
    open->customBuy = true;
    open->price = data->price;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(EquipmentInfoV2Scene::kScene), open);
    // Only a CHANGE answer buys; a missing answer or another result leaves the good as it was. The
    // purchase then takes the same callback as the buy button.
    if (answer && answer->Result == ReturnedData::CHANGE && OnBuyClick) OnBuyClick(*this);
}

void MerchantItemview::SetSoldOut(bool isSoldout) {
    if (data) data->isBought = true;
    soldOut->SetActive(isSoldout);
}

// ---- The merchant -------------------------------------------------------------------------

void MazeMerchantInfor::OnAwake() {
    // Wires btnClose itself rather than through MazeSlotView::OnAwake; Close still records the
    // time and hides the view as the base handler does.
    btnClose->onClick = [this] {
        SoundManager::PlayUi(UiClipId::UI_back_cancel_btn, this);
        Close();
    };
    btnGo->onClick = [this] { OnButtonGoClick(); };
    btnAbandon->onClick = [this] { OnAbandonClick(); };
    // This node is the template FillCells hands to UpdateContainer, so it is hidden to keep it
    // from showing as a good of its own.
    rewardCell->SetActive(false);
}

void MazeMerchantInfor::Init(Engine::Ref<MazeSlotData> slot, std::function<void()> onAbandon,
                             bool reachable, std::function<void(Vector3Int)> onWaitRemove) {
    root->SetActive(true);
    OnAbandon = std::move(onAbandon);
    // Must be set before ShowObjectAbandon or ShowObjectGo, which end in HideGoAndAbandon and read
    // it there.
    isActive = reachable;
    OnWaitRemove = std::move(onWaitRemove);
    data = std::move(slot);
    const AcanmazeData* run = MazeRun::Get();
    // Without a run the slot counts as not visited, so the view offers Go and the goods cannot be
    // bought.
    const bool visited = run && MazeUtil::HistoryContains(*run, data->position);
    // Set before FillCells because each cell copies the value in its Init; a later change reaches
    // the cells only by filling them again.
    isCanBuy = visited;
    FillCells();
    if (visited) {
        ShowObjectAbandon();
    } else {
        ShowObjectGo();
    }
    imgDrak->SetActive(true);
}

void MazeMerchantInfor::FillCells() {
    // The pointers lead into data->merchantItems. Adding or removing goods there could leave the
    // cells pointing at freed memory until FillCells runs again.
    std::vector<MerchantItem*> goods;
    for (MerchantItem& good : data->merchantItems) goods.push_back(&good);
    ContainerUtilities::UpdateContainer<MerchantItemview, MerchantItem*>(
        poolRewards, rewardCell->Get<MerchantItemview>(), *rewardCell->ParentPtr(), goods,
        [this](MerchantItemview& cell, MerchantItem* const& good, int) {
            cell.Init(
                good,
                [this](MerchantItemview&) {
                    if (OnAbandon) OnAbandon();
                },
                [this](MerchantItemview& bought) {
                    Engine::RunDetached(OnBuyItem(&bought), "a maze flow");
                },
                isCanBuy);
        });
}

// Null for an index past the pool and for a pooled cell that is hidden, so callers see only goods
// on display.
MerchantItemview* MazeMerchantInfor::Cell(std::size_t index) const {
    return index < poolRewards.size() && poolRewards[index]->GetNode()->ActiveSelf()
               ? poolRewards[index].get()
               : nullptr;
}

void MazeMerchantInfor::ShowObjectAbandon() {
    root->SetActive(true);
    isCanBuy = true;
    btnAbandon->GetNode()->SetActive(true);
    btnGo->GetNode()->SetActive(false);
    // Comes last so that it can take back the button just shown when the slot is not reachable.
    HideGoAndAbandon();
}

void MazeMerchantInfor::ShowObjectGo() {
    isCanBuy = false;
    btnAbandon->GetNode()->SetActive(false);
    btnGo->GetNode()->SetActive(true);
    HideGoAndAbandon();
}

void MazeMerchantInfor::HideGoAndAbandon() {
    if (isActive) return;
    btnAbandon->GetNode()->SetActive(false);
    btnGo->GetNode()->SetActive(false);
}

void MazeMerchantInfor::RefreshToEquipmentBuy() {
    FillCells();
}

void MazeMerchantInfor::OnButtonGoClick() {
    SoundManager::PlayUi(UiClipId::UI_back_cancel_btn, this);
    RecordClose();
    // The request runs detached, so Close hides the view without waiting for the server's answer.
    Engine::RunDetached(OnSwitchAbandonClick(), "a maze flow");
    Close();
}

Engine::Task<> MazeMerchantInfor::OnSwitchAbandonClick() {
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    isCanBuy = true;
    // A reference of its own keeps the slot alive through the waits and gives OnWaitRemove the
    // position that was asked for, even if Init has put another slot in data.
    const Engine::Ref<MazeSlotData> slot = data;
    // Index -1 stands for no good: the action only brings the player to the slot. A purchase sends
    // the good's place, counted from 0.
    const bool went = co_await UpdateUsingMaze(slot, MazeAction::USE, -1);
    root->SetActive(false);
    imgDrak->SetActive(false);
    if (!went) {
        root->SetActive(true);
        imgDrak->SetActive(true);
        co_return;
    }
    co_await Engine::Delay(kGoSettleMs);
    if (OnWaitRemove) OnWaitRemove(slot->position);
    co_await Engine::Delay(kGoShownMs);
    // The cells took canBuy as false in Init; filling them again now hands them the true set
    // above.
    RefreshToEquipmentBuy();
    ShowObjectAbandon();
    imgDrak->SetActive(true);
}

Engine::Task<> MazeMerchantInfor::OnBuyItem(MerchantItemview* cell) {
    // The gate for both ways of buying, the button and the detail popup: nothing is sent before
    // the player has come to the merchant.
    if (!isCanBuy || !cell || !cell->Good()) co_return;
    const Engine::Ref<MazeSlotData> slot = data;
    MerchantItem* good = cell->Good();
    // Found by address, not by item id, so two goods with the same item and price stay distinct.
    // The third good gives 2; a good that is not in this slot leaves -1 and nothing is sent.
    int index = -1;
    for (std::size_t i = 0; i < slot->merchantItems.size(); ++i)
        if (&slot->merchantItems[i] == good) index = static_cast<int>(i);
    if (index < 0) co_return;
    // Item and price are copied before the request because the popup and the spending record need
    // them after it, when the good itself may be gone.
    const Item granted = good->item;
    const Item price = good->price;
    if (!co_await UpdateUsingMaze(slot, MazeAction::USE, index)) co_return;
    // The answer may have replaced the floors: the good is marked in the slot still shown.
    cell->SetSoldOut(true);
    auto reward = std::make_shared<PopupReward::PopupRewardData>();
    reward->DictRewardItems.Set(granted.itemId, granted.number);
    // The popup is awaited, so the spending is recorded only once it has returned.
    co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), reward);
    Engine::OrderedMap<std::string, float> spent;
    spent.Set(price.itemId, price.number);
    AnalyticManager::AnalyticSpendCurrency(spent, std::string(kFeature));
}

void MazeMerchantInfor::OnAbandonClick() {
    // Recorded before the callback, so CloseLastTime already answers false while OnAbandon runs.
    RecordClose();
    if (OnAbandon) OnAbandon();
    Close();
}

void MazeMerchantInfor::Close() {
    RecordClose();
    Hide();
}

// Sends one maze action and applies its answer to the inventory and the run. Returns false on
// refusal with nothing applied; the caller does its own marking and popups.
Engine::Task<bool> MazeMerchantInfor::UpdateUsingMaze(Engine::Ref<MazeSlotData> slot,
                                                      MazeAction action, int index) {
    ServerManager& server = ServerManager::Instance();
    ArcanmazeUseModelReponse answer;
    {
        // Lives only inside this block, so the loading session ends once the answer is in, before
        // rewards are handled.
        const LoadingSession loading;
        ArcanmazeUseModelRequest request;
        request.action = Engine::EnumName(action);
        request.position = slot->position;
        request.index = index;
        answer = co_await MazeRequests::UseArcanmaze(std::move(request));
    }
    // An error message that is not empty is what marks a refusal here.
    if (!answer.errorMessage.empty()) {
        Engine::LogInfo(Engine::LogChannel::Requests, "merchant action refused: {}",
                        answer.errorMessage);
        co_return false;
    }
    server.HandleRewardResponse(answer);
    for (const auto& [id, amount] : answer.remainItems) server.UpdateInventoryItem(id, amount);
    // The run is fetched after the wait rather than kept across it, since it may have been
    // replaced or ended meanwhile.
    if (AcanmazeData* run = MazeRun::Get()) MazeUtil::ApplyUseResponse(*run, answer);
    if (!answer.rewardItems.Empty())
        AnalyticManager::AnalyticEarnCurrency(answer.rewardItems, std::string(kFeature));
    co_return true;
}

}  // namespace Velkar
