/*
 * Runs the island's board: tiles draw one cell each and play its animations, while the scene owns
 * the tiles, the popups and the calls to ImmortalIslandManager. Nothing of the game state is kept
 * here; each refresh reads it again through ImmortalIslandUtil, so a redraw after a server call is
 * enough to show the result. A tap goes from the tile to the scene, which opens the cell or moves
 * to the next floor. A new floor leads to choosing rewards, and the begin button then starts the
 * play. InitCellView must have filled currentCells before the cells can be refreshed.
 */
#include "modes/island/island_main_scene.h"

#include <algorithm>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/util/collections.h"
#include "engine/animation/tween/tweens.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "modes/common/mode_screen.h"
#include "modes/common/reward_strips.h"
#include "modes/island/island_exchange_scene.h"
#include "modes/island/island_manager.h"
#include "modes/island/island_select_items.h"
#include "records/core/user.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/user_interface_lock.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/popups/requirement_popups.h"
#include "widgets/rewards/popup_reward.h"
#include "widgets/rewards/reward_animation.h"

namespace Velkar {

namespace {

// Equal to the 400 ms waits in OnBegin. A longer tween would still be folding a face when OnBegin
// swaps it, so change them together.
constexpr double kTweenSeconds = 0.4;

ImmortalIslandUtil Util() {
    return ImmortalIslandUtil();
}

// Every tween of the tiles scales the X axis only, evenly. It runs on its own: the tile's
// animations wait their fixed times, never for a tween.
void ScaleX(Engine::Node& node, float x) {
    const glm::vec3 scale = node.LocalScale();
    Engine::ScaleTo(node, glm::vec3(x, scale.y, scale.z), kTweenSeconds)
        .SetEase(Engine::Ease::Linear);
}

// Sets the scale at once, for a face that must start whole or folded before it is shown or
// tweened.
void SetScaleX(Engine::Node& node, float x) {
    glm::vec3 scale = node.LocalScale();
    scale.x = x;
    node.SetLocalScale(scale);
}

// The node is turned on first because the scene keeps its opening effects hidden until they are
// used. Stopping before playing makes a repeated burst start over.
void Burst(Engine::UiParticles& effect) {
    effect.GetNode()->SetActive(true);
    effect.Stop(true);
    effect.Play();
}

}  // namespace

// ---- A tile ---------------------------------------------------------------------------------

void ImmortalIslandTile::OnAwake() {
    button->onClick = [this] { OnClickTile(); };
}

// Only stores the cell and the callback; nothing is drawn until Refresh.
void ImmortalIslandTile::SetDataView(ViewData model, std::function<void(int)> callback) {
    _model = model;
    _onClickTile = std::move(callback);
}

void ImmortalIslandTile::Refresh() {
    RefreshView(_model);
}

// RefreshView relies on this to end with a single face showing, as it only ever turns faces on.
void ImmortalIslandTile::HideAll() {
    tileAvailable->SetActive(false);
    tileDisabled->SetActive(false);
    allItemView->GetNode()->SetActive(false);
    gateObject->SetActive(false);
    specialGateObject->SetActive(false);
    lightOn = false;
}

// Leaves the other faces alone, so a caller that replaces the cover has to hide it itself. The
// item gets the tile's own click handler, so a tap on the icon counts as a tap on the tile.
void ImmortalIslandTile::ShowItem(const Item& item, bool light) {
    Engine::Node& node = *allItemView->GetNode();
    node.SetActive(true);
    allItemView->Init(item.itemId, item.number, [this] { OnClickTile(); });
    allItemView->LightRotate(light);
    lightOn = light;
}

void ImmortalIslandTile::RefreshView(const ViewData& model) {
    HideAll();
    const ImmortalIslandUtil util = Util();
    const int index = model.cellIndex;
    // The faces below always start from whole scales: an animation may have left one folded.
    SetScaleX(*tileAvailable, 1);
    SetScaleX(*allItemView->GetNode(), 1);
    if (util.IsStarted()) {
        // Asked first, so an unopened cell shows the plain cover whatever it holds. Once opened, a
        // special cell becomes the gate to the next floor, and any other cell shows the opened
        // face.
        if (!util.IsOpened(index)) {
            tileAvailable->SetActive(true);
        } else if (util.IsSpecialCell(index)) {
            (util.NextIsSpecialLevel() ? specialGateObject : gateObject)->SetActive(true);
        } else {
            tileDisabled->SetActive(true);
        }
        return;
    }
    std::optional<Item> review;
    // Before the start, a cell with a reward to preview shows it lit; the rest stay covered. The
    // item is read only when the call returns true.
    if (util.TryGetReviewReward(index, review)) {
        ShowItem(*review, true);
    } else {
        tileAvailable->SetActive(true);
    }
}

void ImmortalIslandTile::OnClickTile() {
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    const ImmortalIslandUtil util = Util();
    if (!util.IsStarted()) {
        ToastMessageController::Show(util.GetRequireBeginString());
        return;
    }
    // An opened cell has nothing more to give, except a special one, whose gate must still take
    // taps to reach the next floor.
    if (util.IsOpened(_model.cellIndex) && !util.IsSpecialCell(_model.cellIndex)) return;
    if (_onClickTile) _onClickTile(_model.cellIndex);
}

// The order decides when two faces are on at once, as in an animation: an item over a cover that
// is still active reads as Item.
ImmortalIslandTile::Face ImmortalIslandTile::Shown() const {
    if (gateObject->ActiveSelf()) return Face::Gate;
    if (specialGateObject->ActiveSelf()) return Face::SpecialGate;
    if (allItemView->GetNode()->ActiveSelf()) return Face::Item;
    if (tileDisabled->ActiveSelf()) return Face::Opened;
    if (tileAvailable->ActiveSelf()) return Face::Covered;
    return Face::None;
}

std::string ImmortalIslandTile::ShownItem() const {
    return allItemView->GetNode()->ActiveSelf() ? allItemView->ItemId() : std::string();
}

glm::vec3 ImmortalIslandTile::Position() const {
    return GetNode()->WorldPosition();
}

// Has no wait of its own. The item stays until the scene, after its own delay, refreshes the cells
// and turns this one into an opened face or a gate.
Engine::Task<> ImmortalIslandTile::OnGacha(Item reward) {
    ShowItem(reward, false);
    tileAvailable->SetActive(false);
    co_return;
}

// Folds the cover away, shows an item, then folds that and brings the cover back: 400 + 1000 + 400
// + 500 ms, 2.3 seconds in all. A special tile skips the swap and keeps the item it already shows
// from the preview.
Engine::Task<> ImmortalIslandTile::OnBegin(std::optional<Item> reward, bool isSpecial) {
    const auto cover = tileAvailable.Ptr();
    const auto item = allItemView->GetNode()->Self<Engine::Node>();
    ScaleX(*cover, 0);
    co_await Engine::Delay(400);
    if (!isSpecial) {
        cover->SetActive(false);
        // Folded before it is shown, so the item opens out from a line instead of flashing at full
        // width.
        SetScaleX(*item, 0);
        if (reward) ShowItem(*reward, false);
        ScaleX(*item, 1);
    }
    co_await Engine::Delay(1000);
    ScaleX(*item, 0);
    co_await Engine::Delay(400);
    // Made whole again before hiding: OnGacha later shows this same node without setting a scale,
    // and a folded item would be invisible.
    SetScaleX(*item, 1);
    item->SetActive(false);
    lightOn = false;
    cover->SetActive(true);
    // The cover's X scale is still 0 from the first fold, for special tiles too, so it unfolds
    // from nothing.
    ScaleX(*cover, 1);
    co_await Engine::Delay(500);
}

// Takes 1.3 seconds. The old floor's faces go first and the burst plays alone for 300 ms before
// the fresh cover appears.
Engine::Task<> ImmortalIslandTile::OnBeginNext(std::optional<Item> item) {
    gateObject->SetActive(false);
    specialGateObject->SetActive(false);
    tileDisabled->SetActive(false);
    Burst(*beginNextFloorFX);
    co_await Engine::Delay(300);
    SetScaleX(*tileAvailable, 1);
    tileAvailable->SetActive(true);
    co_await Engine::Delay(1000);
}

// The old face stays for 600 ms, so the change happens while the burst is playing. The item comes
// up unlit; the cell refresh that follows in ChangeSelectRewrdFX lights it.
Engine::Task<> ImmortalIslandTile::OnChangeSelect(Item item) {
    co_await Engine::Delay(200);
    Burst(*beginFX);
    co_await Engine::Delay(400);
    tileAvailable->SetActive(false);
    ShowItem(item, false);
}

// ---- The board ------------------------------------------------------------------------------

void ImmortalIslandMainScene::OnAwake() {
    changeRewardButton->onClick = Call(&ImmortalIslandMainScene::OnChangeRewardButtonClicked);
    rewardListButton->onClick = Call(&ImmortalIslandMainScene::OnRewardListButtonClicked);
    exchangeStoreButton->onClick = Call(&ImmortalIslandMainScene::OnExchangeStoreButtonClicked);
    beginButton->onClick = Call(&ImmortalIslandMainScene::OnBeginButtonClicked);
    keyButton->onClick = Call(&ImmortalIslandMainScene::OnKeyButtonClicked);
    backButton->onClick = Call(&ImmortalIslandMainScene::OnKeyBack);
    // The slot and the tile are the patterns handed to UpdateContainer, and the two effects wait
    // for Burst; none of them should show by themselves.
    reward->GetNode()->SetActive(false);
    tile->GetNode()->SetActive(false);
    openFX->GetNode()->SetActive(false);
    openSpecialFX->GetNode()->SetActive(false);
    itemContainer->Init(
        {std::string(ImmortalIslandUtil::kStone), std::string(ImmortalIslandUtil::kKey)});
    BuildNavigatorRows();
}

// The end times are copied when this runs, from OnAwake; without island data they are 0.
void ImmortalIslandMainScene::BuildNavigatorRows() {
    const auto* manager = ImmortalIslandManager::TryInstance();
    const ImmortalIslandData* data = manager ? manager->Data() : nullptr;
    _navigatorItemViewModels = {{.backgroundId = 1,
                                 .title = "STRING_DAILY_QUEST_CHESTS",
                                 .endTime = data ? data->endTimeDoQuest : 0,
                                 .navigationType = ENavigatorType::DailyQuest},
                                {.backgroundId = 2,
                                 .title = "STRING_DAILY_EVENT_DEALS",
                                 .endTime = data ? data->endTime : 0,
                                 .navigationType = ENavigatorType::PopupImmortalIslandShop}};
}

void ImmortalIslandMainScene::PlayMusic() {
    if (auto* sound = SoundManager::TryInstance()) {
        sound->SetBgm(BgmId::Combat);
        sound->SetBgmNonLoop(BgmId::Library);
    }
}

void ImmortalIslandMainScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    HideModeBarsFor(kScene);
    coveredByView = false;
    PlayMusic();
    IsAsyncComplete = true;
    // Must come before RefreshUI, which redraws the cells through currentCells.
    InitCellView();
    RefreshUI();
}

void ImmortalIslandMainScene::OnTopView() {
    Controller::OnTopView();
    HideModeBarsFor(kScene);
    // Back from a full-screen view that hid the board: it is enabled again.
    if (coveredByView) PlayMusic();
    coveredByView = false;
    RefreshUI();
}

void ImmortalIslandMainScene::OnHidden() {
    Controller::OnHidden();
    // Tells OnTopView to start the music again. A return to the top without having been hidden
    // leaves the music playing.
    coveredByView = true;
    ShowModeBarsWhenClosed(kScene);
}

void ImmortalIslandMainScene::InitCellView() {
    currentCells.clear();
    const auto* manager = ImmortalIslandManager::TryInstance();
    const int cells =
        manager && manager->Data() ? static_cast<int>(manager->Data()->cells.size()) : 0;
    ContainerUtilities::UpdateContainer<ImmortalIslandTile>(
        tilePool, tile.Ptr(), *tile->GetNode()->Parent(), cells,
        [this](ImmortalIslandTile& view, int index) {
            view.SetDataView({.cellIndex = index},
                             [this](int cellIndex) { OnClickTile(cellIndex); });
        });
    // Position in currentCells equals cell index, which GetCell relies on. Only the first `cells`
    // tiles are taken, so any pooled tile beyond the board is neither refreshed nor animated.
    for (int i = 0; i < cells; ++i) currentCells.push_back(tilePool[static_cast<std::size_t>(i)]);
}

void ImmortalIslandMainScene::RefreshUI() {
    const auto* manager = ImmortalIslandManager::TryInstance();
    const ImmortalIslandData* data = manager ? manager->Data() : nullptr;
    // Without data the countdown is left as it was, while the parts below still redraw and cope
    // with the missing data themselves.
    if (data)
        countdown.Start(*this, data->endTime, endInText.Ptr(), std::string(kCountdownColour),
                        [this] { OnEndEvent(); });
    RefreshTitle();
    RefreshSelectionRewards();
    RefreshQuantity();
    RefreshCellView();
    RefreshBeginButton();
    itemContainer->Refresh();
}

void ImmortalIslandMainScene::RefreshTitle() {
    titleText->SetText(Util().GetTitleString());
}

void ImmortalIslandMainScene::RefreshSelectionRewards() {
    const ImmortalIslandUtil util = Util();
    const auto* manager = ImmortalIslandManager::TryInstance();
    // The empty list that `slots` refers to when there is no data; it is a named local so that it
    // outlives the reference.
    const std::vector<SlotData> none;
    const auto& slots = manager && manager->Data() ? manager->Data()->slots : none;
    ContainerUtilities::UpdateContainer<PlusItemView, SlotData>(
        rewardPool, reward.Ptr(), *reward->GetNode()->Parent(), slots,
        [this, &util](PlusItemView& view, const SlotData& slot) {
            PlusItemModel model;
            // A slot without a selection keeps the default model, with no item and no claimed
            // mark.
            if (!slot.selectionId.empty()) {
                model.item = util.GetRewardSelection(slot.selectionId);
                model.isClaimed = slot.received;
            }
            view.SetDataView(model);
            // Each slot opens the same popup for all slots together, so the tap carries no slot
            // number.
            view.OnClick = [this] {
                Engine::RunDetached(OnChangeRewardButtonClicked(), "island slot");
            };
        });
}

void ImmortalIslandMainScene::RefreshQuantity() {
    quantityItem->InitCost(std::string(ImmortalIslandUtil::kKey), 1);
}

void ImmortalIslandMainScene::RefreshCellView() {
    for (const auto& view : currentCells) view->Refresh();
}

void ImmortalIslandMainScene::RefreshBeginButton() {
    beginButton->GetNode()->SetActive(!Util().IsStarted());
}

bool ImmortalIslandMainScene::BeginShown() const {
    return beginButton->GetNode()->ActiveSelf();
}

// Null for an index outside the board, such as any index before InitCellView has run; callers must
// check.
ImmortalIslandTile* ImmortalIslandMainScene::GetCell(int cellIndex) const {
    if (cellIndex < 0 || cellIndex >= static_cast<int>(currentCells.size())) return nullptr;
    return currentCells[static_cast<std::size_t>(cellIndex)].get();
}

void ImmortalIslandMainScene::OnRewardListButtonClicked() {
    auto data = std::make_shared<PopupAvailableReward::PopupAvailableRewardData>();
    for (const Item& item : Util().GetListItemAvailable())
        data->listRewards.push_back(Engine::MakeRef<Item>(item));
    Engine::RunDetached(
        SceneManager::Instance().Popup(std::string(PopupAvailableReward::kScene), data),
        "the island's reward list");
}

Engine::Task<> ImmortalIslandMainScene::OnExchangeStoreButtonClicked() {
    co_await SceneManager::Instance().AsyncView(
        std::string(ImmortalIslandItemExchangeScene::kScene), true);
}

void ImmortalIslandMainScene::OnKeyButtonClicked() {
    auto data = std::make_shared<PopupNavigatorData>();
    data->listNavigatorItemModel = _navigatorItemViewModels;
    data->showingView = std::string(kScene);
    Engine::RunDetached(SceneManager::Instance().Popup(std::string(kPopupNavigatorScene), data),
                        "the island's key navigator");
}

// The tile has already dropped taps before the start and on opened ordinary cells. What arrives is
// either a gate or a cell to open.
void ImmortalIslandMainScene::OnClickTile(int cellIndex) {
    if (Util().IsSpecialCell(cellIndex)) {
        StartRoutine(NextFloor());
    } else {
        StartRoutine(Gacha(cellIndex));
    }
}

// Opens one cell: checks the cost, asks the server, shows the find on the tile, then pays out. If
// it was the last cell, the board moves on by itself.
Engine::Task<> ImmortalIslandMainScene::Gacha(int index) {
    const User* save = GameData::TrySave();
    const ImmortalIslandUtil util = Util();
    // Checked against the local save first, so a player short of keys gets a message and no call
    // is made.
    if (!save || !UserSaveUtilities::EnoughItems(*save, util.GetCost())) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_INSUFFICIENT_ITEMS_2"));
        co_return;
    }
    ImmortalIslandTile* found = GetCell(index);
    if (!found) co_return;
    // GetCell returns a bare pointer; the tile's own handle is taken here for use after the waits.
    const auto view = found->Self<ImmortalIslandTile>();
    std::optional<GachaResponseUI> result;
    {
        // Held from the call until the cells are redrawn, so no second tap can open a cell during
        // the reveal. A failed call returns from inside the block, and the guard's destructor
        // still unlocks.
        const UserInterfaceLock lock(*this, &locks);
        result = co_await ImmortalIslandManager::Instance().Gacha(index);
        if (!result) co_return;
        Engine::UiParticles& effect = result->isSpecial ? *openSpecialFX : *openFX;
        // The board has one effect of each kind, so it is moved to the tapped tile before it
        // plays.
        effect.GetNode()->SetWorldPosition(view->Position());
        Burst(effect);
        PlayUiSound(result->isSpecial ? UiClipId::gacha_elite_card
                                      : UiClipId::UI_collect_ItemReward);
        co_await view->OnGacha(result->reward);
        co_await Engine::Delay(kOpenShowMs);
        // After the delay the shown item gives way to the cell's real state, opened or gate.
        RefreshCellView();
    }
    // A special find holds the flow until its popup is closed. Ordinary rewards fly from the tile
    // without being awaited, so the player can go on at once.
    if (result->isSpecial) {
        auto popup = std::make_shared<PopupReward::PopupRewardData>();
        for (const auto& [id, amount] : result->rewards) popup->DictRewardItems.Set(id, amount);
        co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), popup);
        itemContainer->Refresh();
    } else {
        auto flight = std::make_shared<RewardAnimationScene::RewardAnimationSceneData>();
        for (const auto& [id, amount] : result->rewards)
            flight->dicsItemPositions.Set(id, view->Position());
        Engine::RunDetached(
            SceneManager::Instance().ToolTip(std::string(RewardAnimationScene::kScene), flight),
            "the island's flying rewards");
    }
    RefreshQuantity();
    RefreshSelectionRewards();
    // With no cell left to open there is nothing to ask, so the confirmation of NextFloor is
    // skipped.
    if (Util().IsAllCellOpened()) co_await NextFloorTask();
}

Engine::Task<> ImmortalIslandMainScene::NextFloor() {
    auto ask = PopupMessage::Notice("STRING_II_ASK_TO_NEXT_FLOOR", false, "STRING_CANCEL");
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene), ask);
    // No answer, as well as any answer other than YES, leaves the floor as it is.
    if (!answer || answer->Result != ReturnedData::YES) co_return;
    co_await NextFloorTask();
}

Engine::Task<> ImmortalIslandMainScene::NextFloorTask() {
    std::optional<FinishFloorResponseUI> result;
    {
        const UserInterfaceLock lock(*this, &locks);
        result = co_await ImmortalIslandManager::Instance().FinishFloor();
    }
    // When the call fails, the board keeps its present floor and faces.
    if (!result) co_return;
    PlayUiSound(UiClipId::Ascending_FX);
    std::vector<Engine::Task<>> steps;
    for (const auto& view : currentCells) steps.push_back(view->OnBeginNext(std::nullopt));
    // The tiles animate together, so this takes the 1.3 seconds of one tile, not that times their
    // number.
    co_await Engine::WhenAll(std::move(steps));
    RefreshTitle();
    // A floor whose rewards are already chosen shows them at once. Otherwise the slots are redrawn
    // for the new floor and the player is sent to choose.
    if (Util().IsSelectedItems()) {
        co_await ChangeSelectRewrdFX();
    } else {
        RefreshSelectionRewards();
        co_await OnChangeRewardButtonClicked();
    }
}

Engine::Task<> ImmortalIslandMainScene::OnBeginButtonClicked() {
    const ImmortalIslandUtil util = Util();
    // The rewards must be chosen before the start; a board already started is then passed over
    // without a message.
    if (!util.IsSelectedItems()) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_II_REQUIRE_BEGIN"));
        co_return;
    }
    if (util.IsStarted()) co_return;
    {
        const UserInterfaceLock lock(*this, &locks);
        const auto begun = co_await ImmortalIslandManager::Instance().Begin();
        if (!begun) co_return;
    }
    {
        const UserInterfaceLock lock(*this, &locks);
        const int slots = util.GetAmountSelectionItems();
        std::vector<Item> pool = util.GetAllItemInPool();
        // The items dealt to the tiles below are for show only. What a cell really gives comes
        // later from the manager's answer in Gacha.
        pool = Utilities::ChoiceRandom(pool, pool.size());
        std::vector<Engine::Task<>> steps;
        for (const auto& view : currentCells) {
            // With 3 slots, cells 0 to 2 play as special tiles, and cells from 3 on each take the
            // next item of the pool. When the pool runs out, the remaining tiles get none.
            if (view->CellIndex() < slots) {
                steps.push_back(view->OnBegin(std::nullopt, true));
            } else {
                std::optional<Item> shown;
                if (!pool.empty()) {
                    shown = pool.front();
                    pool.erase(pool.begin());
                }
                steps.push_back(view->OnBegin(shown, false));
            }
        }
        co_await Engine::WhenAll(std::move(steps));
    }
    // The cells need no refresh here: OnBegin leaves each one covered, which is how a started
    // board with nothing opened is drawn.
    RefreshSelectionRewards();
    RefreshBeginButton();
}

Engine::Task<> ImmortalIslandMainScene::OnChangeRewardButtonClicked() {
    const ImmortalIslandUtil util = Util();
    // The choice may still change after the start, but only until a special reward has been
    // opened.
    if (util.IsStarted() && util.IsAnySpecialRewardOpened()) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_II_CHANGE_REWARD_FAILED"));
        co_return;
    }
    const std::vector<Item> items = util.GetCurrentSelectionItems();
    const int slots = util.GetAmountSelectionItems();
    if (slots == 0 || items.empty()) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_ERROR"));
        co_return;
    }
    auto data = std::make_shared<ImmortaiIslandSelectItem::ImmortaiIslandSelectItemData>();
    // Each slot gets a full list with items of its own, so the popup can offer every candidate in
    // every slot.
    for (int slot = 0; slot < slots; ++slot) {
        auto& list = data->dicItems[slot];
        for (const Item& item : items) list.push_back(Engine::MakeRef<Item>(item));
    }
    data->isSpecial = util.IsSpecialLevel();
    data->lockedItem = util.GetNotCurrentSelectionItems();
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(ImmortaiIslandSelectItem::kScene), data);
    // Also null when the popup gave no answer, so closing it without choosing ends the flow here.
    const auto chosen = std::dynamic_pointer_cast<SelectSlotsReturnData>(answer);
    if (!chosen) co_return;
    const auto& picked = chosen->listIndexSelected;
    // A -1 marks a slot with no pick. A partial choice such as {2, -1, 0} is dropped without a
    // message, and the server is not asked.
    if (picked.empty() || std::find(picked.begin(), picked.end(), -1) != picked.end()) co_return;
    {
        // Released before ChangeSelectRewrdFX, which takes a lock of its own for the animation.
        const UserInterfaceLock lock(*this, &locks);
        PlayUiSound(UiClipId::gacha_info_Hero);
        const bool changed =
            co_await ImmortalIslandManager::Instance().ChangeSelectedReward(picked);
        if (!changed) co_return;
    }
    co_await ChangeSelectRewrdFX();
}

// Only a board not yet started animates the new choice, because only then do its tiles preview the
// rewards. On a started one just the slots, cells and begin button are redrawn.
Engine::Task<> ImmortalIslandMainScene::ChangeSelectRewrdFX() {
    const ImmortalIslandUtil util = Util();
    if (!util.IsStarted()) {
        const int slots = util.GetAmountSelectionItems();
        const UserInterfaceLock lock(*this, &locks);
        std::vector<Engine::Task<>> steps;
        for (int i = 0; i < slots; ++i) {
            ImmortalIslandTile* view = GetCell(i);
            std::optional<Item> selected;
            // A missing tile or a slot with no reward to preview is skipped, so the dereference
            // below has an item to read.
            if (!view || !util.TryGetReviewReward(i, selected)) continue;
            steps.push_back(view->OnChangeSelect(*selected));
        }
        co_await Engine::WhenAll(std::move(steps));
    }
    RefreshSelectionRewards();
    RefreshCellView();
    RefreshBeginButton();
}

// Given to the countdown by RefreshUI and run once the event's end time is reached while the
// countdown is still going.
void ImmortalIslandMainScene::OnEndEvent() {
    ToastMessageController::Show(ScreenTexts::Tr("S_END_EVENT"));
    SceneManager::Instance().Close();
}

}  // namespace Velkar
