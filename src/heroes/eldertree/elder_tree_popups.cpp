/*
 * Runs the two elder tree popups, one that claims woken spirits and one that confirms a branch
 * reset. The claim popup takes a snapshot of the saved spirits when it opens, feeds it row by row
 * to a recycling list, and sends the claim through the manager. Emptying that snapshot is what
 * lets the popup close, since the back key claims while any cell remains. The reset popup only
 * asks: it shows the refund and the fee and records YES, and does not perform the reset itself.
 */
#include "heroes/eldertree/elder_tree_popups.h"

#include <algorithm>
#include <stdexcept>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/race_text.h"
#include "core/util/collections.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/layout/layout_group.h"
#include "heroes/eldertree/elder_tree_manager.h"
#include "heroes/eldertree/elder_tree_util.h"
#include "heroes/lodge/hero_ui.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/heroes/elder_tree_config.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "screens/popups/popup_message.h"
#include "screens/shortcuts/scene_utilities.h"
#include "services/locale/localization_manager.h"
#include "widgets/fitting/fitted_height.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/prices/price_colours.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

// Shows just the first item of a list; an empty list shows the placeholder item with an amount of
// 0.
void ShowFirstPlus(PriceItem& price, const std::vector<Item>& items) {
    if (items.empty()) {
        price.InitPlusNormal(std::string(PopupClaimElderTree::kEmptyItem), 0);
    } else {
        price.InitPlusNormal(items.front().itemId, items.front().number);
    }
}

// Rows of spirits the popup shows before its list scrolls, and the well's padding around them.
constexpr int kMostRowsShown = 2;
// Added once to the height of the list, not once per row.
constexpr float kListPadding = 32;

}  // namespace

// ---- Spirit cells ---------------------------------------------------------------------------

void ClaimElderTreeItem::ShowData(const ViewData& data) {
    currentViewData = data;
    CharacterCardViewItem& card = HeroUi::CardIn(*cardBox);
    card.SetItemData(data.characterId, data.star);
    // The handler captures nothing and reads the hero from the tapped card, so a cell reused for
    // another spirit opens the hero it shows now.
    card.OnClickedSelf = [](CharacterCardViewItem& tapped) {
        ElderTreeUtil::ShowHeroPage(tapped.CurrentCharacterId);
    };
    ShowFirstPlus(*priceItem, data.items);
}

// Fills the pointer array on first use. All three are set together, so testing the first is
// enough.
const std::array<ClaimElderTreeItem*, ClaimElderTreeCellView::kCells>&
ClaimElderTreeCellView::Cells() {
    if (!rowCellViews[0]) rowCellViews = {cell0.Ptr().get(), cell1.Ptr().get(), cell2.Ptr().get()};
    return rowCellViews;
}

// Shows the cells from `first` on. With 4 spirits and first = 3, the first cell shows spirit 3 and
// the other two are hidden, as 4 and 5 lie past the end. Each cell's active state is set on every
// call, because a recycled row may have hidden cells before.
void ClaimElderTreeCellView::ShowRow(const std::vector<ClaimElderTreeItem::ViewData>& list,
                                     int first) {
    const auto& cells = Cells();
    for (int i = 0; i < kCells; ++i) {
        const int index = first + i;
        const bool shown = index < static_cast<int>(list.size());
        cells[i]->GetNode()->SetActive(shown);
        if (shown) cells[i]->ShowData(list[index]);
    }
}

// ---- Spirit popup ---------------------------------------------------------------------------

PopupClaimElderTree::ViewData PopupClaimElderTree::MakeViewData() {
    ViewData data;
    const ConfigAll& config = GameData::Config();
    if (auto* spirits = ElderTreeManager::Instance().GetElderTreeSpiritData()) {
        for (const auto& spirit : *spirits) {
            if (!spirit) continue;
            // Each star makes its own cell, so a spirit with two stars that both have reward rows
            // appears twice.
            for (int star : spirit->stars) {
                const auto* row = config.ElderTreeSpiritConfigRef.Find(star);
                if (!row || !*row) continue;
                std::vector<Item> items((*row)->reward.begin(), (*row)->reward.end());
                // The items join the total before the next line moves them into the cell; after
                // the move the local list could no longer be counted.
                UserSaveUtilities::Join(data.total, items);
                data.spiritData.push_back({spirit->followerId, star, std::move(items)});
            }
        }
    }
    // Ids are compared as text, so at equal stars "9" comes before "10". Cells equal in both star
    // and id keep their saved order.
    Utilities::StableSort(data.spiritData, [](const ClaimElderTreeItem::ViewData& a,
                                              const ClaimElderTreeItem::ViewData& b) {
        if (a.star != b.star) return a.star > b.star;
        return a.characterId > b.characterId;
    });
    return data;
}

// Rounds up: 7 cells at 3 a row give (7 - 1) / 3 + 1 = 3 rows, and 3 cells give 1. A row size
// below 1 is treated as one cell per row, which also avoids dividing by zero.
int PopupClaimElderTree::RowCount(int cells, int numberOfRow) {
    // Integer division towards zero: no cells still make one row.
    return numberOfRow < 1 ? cells : (cells - 1) / numberOfRow + 1;
}

void PopupClaimElderTree::OnAwake() {
    claimButton->onClick = Call(&PopupClaimElderTree::OnTapClaim);
    backgroundButton->onClick = Call(&PopupClaimElderTree::OnKeyBack);
    scroller->delegate = this;
    rowTemplate->SetActive(false);
    // The template's own height is used for every row; without a rect the default height stays.
    if (auto rect = rowTemplate->Get<Engine::RectTransform>()) verticalSize = rect->SizeDelta().y;
    IsAsyncComplete = true;
}

void PopupClaimElderTree::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    // The snapshot must be taken before Refresh, which counts its rows from it.
    currentData = MakeViewData();
    IsAsyncComplete = true;
    Refresh();
}

void PopupClaimElderTree::Refresh() {
    // The well holds the rows there are, up to kMostRowsShown, so one row of spirits leaves no
    // empty band under it; more rows scroll.
    const RowsFit fit{.rowHeight = verticalSize, .chrome = kListPadding, .most = kMostRowsShown};
    FittedHeight::SetLayoutHeight(*listBox, fit.Height(GetNumberOfCells(*scroller)));
    scroller->ReloadData();
    ShowFirstPlus(*priceItem, currentData.total);
    // The button is off when there is nothing to claim and while a claim is running.
    claimButton->SetInteractable(!currentData.spiritData.empty() && !claiming);
}

int PopupClaimElderTree::GetNumberOfCells(RecyclingListView&) {
    return RowCount(static_cast<int>(currentData.spiritData.size()), numberOfRow);
}

float PopupClaimElderTree::GetCellViewSize(RecyclingListView&, int) {
    return verticalSize;
}

std::shared_ptr<Engine::Node> PopupClaimElderTree::GetCellView(RecyclingListView& list,
                                                               int dataIndex) {
    auto view = list.GetCellView(rowTemplate.Ptr());
    // Turns a row index into the index of its first spirit: row 2 at 3 a row starts at spirit 6.
    // The lower bound of 1 matches RowCount, which gives every cell its own row when the row size
    // is below 1.
    if (auto row = view->Get<ClaimElderTreeCellView>())
        row->ShowRow(currentData.spiritData, dataIndex * std::max(numberOfRow, 1));
    return view;
}

Engine::Task<> PopupClaimElderTree::OnTapClaim() {
    // The flag is set before the first await, so a second tap or a back key press during the
    // request returns here and sends nothing.
    if (claiming) co_return;
    claiming = true;
    LoadingSession loading;
    const auto envelope = co_await ElderTreeManager::Instance().ClaimAllSpirit();
    loading.End();
    claiming = false;
    if (!envelope) {
        // The player must be able to leave a popup whose claim was refused.
        auto message = PopupMessage::Notice("STRING_ELDER_SPIRIT_CLAIM_FAILED");
        // With the snapshot empty, the back key closes the popup instead of sending the claim
        // again. The saved spirits are untouched by a refusal, so opening the popup again lists
        // them again.
        currentData.spiritData.clear();
        Refresh();
        co_await SceneManager::Instance().PopupWithReturnedData(std::string(PopupMessage::kScene),
                                                                message);
        co_return;
    }
    // Emptied before the reward is shown, so that OnKeyBack below closes the popup rather than
    // starting another claim.
    currentData.spiritData.clear();
    auto reward = std::make_shared<PopupReward::PopupRewardData>();
    reward->DictRewardItems = envelope->rewards;
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), reward);
    OnKeyBack();
}

void PopupClaimElderTree::OnKeyBack() {
    // Leaving with spirits left claims them.
    if (!currentData.spiritData.empty()) {
        // Starts the claim and returns without closing; OnTapClaim closes the popup itself once
        // the claim succeeds.
        OnTapClaim();
        return;
    }
    if (claiming) return;
    Controller::OnKeyBack();
}

// ---- Reset popup ----------------------------------------------------------------------------

std::shared_ptr<PopupElderTreeResetSkill::ViewData> PopupElderTreeResetSkill::MakeViewData(
    RaceCharacterType race) {
    // Refund and fee are fixed at this moment, and the popup shows and checks these figures for as
    // long as it is open.
    auto data = std::make_shared<ViewData>();
    data->race = race;
    data->items = ElderTreeUtil::Instance().GetAllItemWhenResetBranch(race);
    data->cost = ElderTreeUtil::Instance().GetFeeResetSkill();
    return data;
}

void PopupElderTreeResetSkill::OnAwake() {
    confirmButton->onClick = Call(&PopupElderTreeResetSkill::OnTapConfirm);
    cancelButton->onClick = Call(&PopupElderTreeResetSkill::OnKeyBack);
    // This item is the template for the refund row, so it stays hidden itself.
    priceItem->GetNode()->SetActive(false);
}

void PopupElderTreeResetSkill::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    currentData = std::dynamic_pointer_cast<ViewData>(data);
    // Data that is missing or of another type fails the cast and throws here, before Refresh reads
    // it.
    if (!currentData) throw std::invalid_argument("the reset popup needs its branch");
    Refresh();
    IsAsyncComplete = true;
}

void PopupElderTreeResetSkill::Refresh() {
    // The price views are kept in poolPrice between refreshes, so the container can reuse them.
    ContainerUtilities::UpdateContainer<PriceItem, Item>(
        poolPrice, priceItem.Ptr(), *refundRow, currentData->items,
        [](PriceItem& price, const Item& item) { price.InitNormal(item.itemId, item.number); });
    if (auto* icons = IconManager::TryInstance()) {
        if (const auto* sprite = icons->GetRaceIcon(currentData->race))
            raceImage->SetSprite(*sprite);
    }
    const std::vector<Item>& cost = currentData->cost;
    // A free reset hides the description and the fee icon, and the button carries a plain
    // confirmation text.
    desText->GetNode()->SetActive(!cost.empty());
    iconConfirmButton->GetNode()->SetActive(!cost.empty());
    if (cost.empty()) {
        textConfirmButton->SetText(ScreenTexts::Tr("STRING_CONFIRMATION"));
        textConfirmButton->SetTextColour(kPriceOnGold);
        return;
    }
    // The button has room for the first cost item only; the description lists the whole cost, and
    // OnTapConfirm checks all of it.
    const Item& fee = cost.front();
    if (auto* icons = IconManager::TryInstance()) {
        if (const auto* sprite = icons->GetItemIcon(fee.itemId))
            iconConfirmButton->SetSprite(*sprite);
    }
    const User* save = GameData::TrySave();
    // With no save loaded the fee counts as not affordable.
    const bool affordable =
        save && UserSaveUtilities::GetItemAmount(*save, fee.itemId) >= fee.number;
    textConfirmButton->SetText(Engine::FormatText("{0:N0}", fee.number));
    textConfirmButton->SetTextColour(PriceColourOnGold(affordable));
    // The coloured race name needs the race utility; without it the plain localized name is used.
    const std::string raceName =
        RaceCharacterUtil::TryInstance()
            ? RaceCharacterUtil::Instance().GetTextWithColor(currentData->race)
            : LocalizationUtilitites::GetNameText(currentData->race);
    desText->SetText(Engine::FormatText(ScreenTexts::Tr("STRING_ELDER_LEVEL_RESET_DESC"),
                                        LocalizationUtilitites::GetItemTextWithNumber(cost),
                                        raceName));
}

Engine::Task<> PopupElderTreeResetSkill::OnTapConfirm() {
    const User* save = GameData::TrySave();
    // Checked against the save at the moment of the tap, not against the colour drawn earlier,
    // since the amounts held may have changed in between.
    if (save && UserSaveUtilities::EnoughItems(*save, currentData->cost)) {
        // YES is written before the popup closes, so the result is in place for whoever reads it.
        // Cancel goes straight to OnKeyBack and leaves the result as it was.
        returnData->Result = ReturnedData::YES;
        OnKeyBack();
        co_return;
    }
    // Too few gems: the player is asked whether to buy some.
    co_await SceneUtilitites::ShowAskGotoIAP(nullptr);
}

}  // namespace Velkar
