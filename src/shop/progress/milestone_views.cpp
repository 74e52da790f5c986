/*
 * Turns a group of packages into milestone rows that pair a free with a premium package, and draws
 * those rows and the progress bar beside them. Rows does the pairing, and the other row rules rely
 * on both halves being present. A row view fills its two columns through one shared routine, with
 * hooks for derived views before and after each button is set. The side bar turns a reached count
 * and a total into a vertical scale, and its text variant adds a label per milestone.
 */
#include "shop/progress/milestone_views.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "core/util/collections.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "records/shop/store_wire.h"
#include "screens/common/screen_texts.h"
#include "shop/vip/vip_rules.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace MilestoneRules {

namespace {

// The text must be a number to its last character: "20" gives 20, while "20x", empty text and
// overflow give 0.
int ToInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

bool Takeable(const Engine::Ref<UserProgressPackageValueResponse>& package) {
    return package && package->isUnlock && !package->isBought;
}

}  // namespace

// Groups by milestone in order of first appearance. A free and a premium package at 10 plus a free
// one at 20 give a single row for 10. If two packages of the same kind share a milestone, the
// later one stays.
std::vector<Row> Rows(const UserProgressPackageResponse& group, std::string_view key, bool sorted) {
    std::vector<Row> rows;
    for (const auto& package : group.packages) {
        if (!package) continue;
        const std::string* text = package->conditionUnlock.Find(std::string(key));
        // Packages without the key all fall under milestone 0.
        const int milestone = text ? ToInt(*text) : 0;
        auto found = std::find_if(rows.begin(), rows.end(), [milestone](const Row& row) {
            return row.milestone == milestone;
        });
        if (found == rows.end()) {
            rows.push_back({milestone, nullptr, nullptr});
            // The insertion may move the vector's storage, so the iterator has to be taken anew.
            found = rows.end() - 1;
        }
        (package->isFree ? found->free : found->premium) = package;
    }
    // Half-filled rows must go, because Reached reads both packages without a null check.
    std::erase_if(rows, [](const Row& row) { return !row.free || !row.premium; });
    if (sorted) {
        Utilities::StableSort(rows,
                              [](const Row& a, const Row& b) { return a.milestone < b.milestone; });
    }
    return rows;
}

// Free rewards go first over the whole list: with a takeable premium in row 1 and a takeable free
// one in row 2, the result is 2. With nothing to take it is -1.
int ScrollTarget(const std::vector<Row>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (Takeable(rows[i].free)) return static_cast<int>(i);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (Takeable(rows[i].premium)) return static_cast<int>(i);
    return -1;
}

int Reached(const std::vector<Row>& rows) {
    // Counts rows unlocked on both sides, whether or not they were bought. Expects rows from Rows,
    // where neither package is null.
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const Row& row) {
        return row.free->isUnlock && row.premium->isUnlock;
    }));
}

}  // namespace MilestoneRules

// ---- The row ----

void ProgressMilestoneView::OnAwake() {
    itemPrefab->GetNode()->SetTemplate(true);
    itemPrefab->GetNode()->SetActive(false);
    // Gathering each column's nodes in one struct lets InitElement serve both; this must happen
    // before Init, which reads these pointers.
    freeView.itemContainer = freeItems.Ptr().get();
    freeView.button = freeButton.Ptr().get();
    freeView.clamedPanel = freeClaimed.Ptr().get();
    premiumView.itemContainer = premiumItems.Ptr().get();
    premiumView.button = premiumButton.Ptr().get();
    premiumView.clamedPanel = premiumClaimed.Ptr().get();
}

void ProgressMilestoneView::Init(std::shared_ptr<ProgressMilestoneViewData> data) {
    // Kept in the view because InitButton passes it to the hooks.
    currentData = std::move(data);
    // The limit label is optional. It shows the purchases left: a limit of 5 with 2 made reads 3.
    if (premiumLimitText && currentData->premium) {
        premiumLimitText->SetText(Engine::FormatText(
            Tr("STRING_LIMIT"), currentData->premium->limit - currentData->premium->timePurchase));
    }
    InitElement(freeView, currentData->free, false);
    InitElement(premiumView, currentData->premium, true);
    OnInit(*currentData);
}

void ProgressMilestoneView::InitElement(
    ProgressMilestoneElementView& view,
    const Engine::Ref<UserProgressPackageValueResponse>& package, bool isPremium) {
    // A column that cannot be filled keeps its look; the row goes on.
    try {
        // A missing package goes through the same container update with an empty list, so it needs
        // no separate path.
        const std::vector<Item> none;
        const std::vector<Item>& items = package ? package->items : none;
        const bool bought = package && package->isBought;
        const bool dot = package && package->isFree && package->isUnlock && !package->isBought;
        // Cells come from the column's pool and are set up again on each call, so both the check
        // and the dot are written even when false. The last function leaves VIP points out of the
        // reward cells.
        ContainerUtilities::UpdateContainer<AllItemView, Item>(
            view.itemPool, itemPrefab.Ptr(), *view.itemContainer, items,
            [bought, dot](AllItemView& cell, const Item& item) {
                cell.Init(item.itemId, item.number);
                cell.Check(bought);
                cell.Reddot(dot);
            },
            [](const Item& item) { return item.itemId != VipRules::kVipPoints; });
        InitButton(view, package, isPremium);
        view.clamedPanel->SetActive(bought);
    } catch (const Engine::TaskCanceled&) {
        // Cancellation has to reach the caller and not be handled as a column that failed to fill.
        throw;
    } catch (const std::exception& error) {
        Engine::LogWarning(Engine::LogChannel::General, "milestone column: {}", error.what());
    }
}

void ProgressMilestoneView::InitButton(ProgressMilestoneElementView& view,
                                       const Engine::Ref<UserProgressPackageValueResponse>& package,
                                       bool isPremium) {
    ShopButton& button = *view.button;
    // Without a package the button is hidden and no hook runs for it.
    button.GetNode()->SetActive(static_cast<bool>(package));
    if (!package) return;
    OnBeforeInitButton(button, *currentData);
    // Bought is tested before unlocked, since a bought package may still be marked unlocked and
    // would otherwise be offered again.
    if (package->isBought) {
        button.Init(ShopButton::ButtonStatus::Claimed);
        if (isPremium) button.SoldoutText();
    } else if (package->isUnlock) {
        button.Init(ShopButton::ButtonStatus::CanClaim);
        button.SetPackageId(package->packageId, true);
        button.SetReward(package->items);
    } else {
        button.Init(ShopButton::ButtonStatus::CantClaim);
        button.SetPackageId(package->packageId, true);
        // Runs after the locked state is set, so a derived view can replace what that state put on
        // the button.
        OnInitCantClaimButton(button, *currentData, isPremium);
    }
    OnInitButton(button, *currentData);
}

std::size_t ProgressMilestoneView::RewardCellsShown(bool premium) const {
    const auto& pool = premium ? premiumView.itemPool : freeView.itemPool;
    // The pool can hold inactive cells, so its size alone would not tell how many are shown.
    return static_cast<std::size_t>(std::count_if(
        pool.begin(), pool.end(), [](const auto& cell) { return cell->GetNode()->ActiveSelf(); }));
}

// ---- The side bar ----

std::optional<float> ProgressSideBar::Fill(TypeSlide typeSlide, int current, int total) {
    switch (typeSlide) {
        // Measures the gaps between milestones, not the milestones: 3 reached of 5 fills 2/4, or
        // 0.5. Fewer than two milestones have no gap, and the test also keeps the divisor above
        // zero.
        case TypeSlide::Mid:
            // No milestone reached leaves the bar empty rather than below it.
            return total >= 2 ? std::max(0.0f, static_cast<float>(current - 1) /
                                                   static_cast<float>(total - 1))
                              : 0.0f;
        case TypeSlide::Top:
            // Here each milestone counts as a full step, so 3 of 5 fills 0.6.
            return total != 0 ? static_cast<float>(current) / static_cast<float>(total) : 0.0f;
    }
    // A value outside the two cases gives no fill, and Init then leaves the bar's scale as it was.
    return std::nullopt;
}

void ProgressSideBar::Init(ProgressSideBarData& data) {
    if (const auto fill = Fill(typeSlide, data.current, data.total)) {
        shownFill = *fill;
        fillRect->SetLocalScale({1, shownFill, 0});
    }
    // The hook runs even when no fill was computed, so a derived bar still gets its data.
    OnInit(data);
}

void ProgressTextSideBar::OnAwake() {
    progressTextPrefab->GetNode()->SetTemplate(true);
    progressTextPrefab->GetNode()->SetActive(false);
}

void ProgressTextSideBar::OnInit(ProgressSideBarData& data) {
    // The pointer cast gives null for plain side bar data, which then leaves the labels untouched.
    auto* texts = dynamic_cast<TextSideBarData*>(&data);
    if (!texts) return;
    const std::string key = texts->textKey;
    ContainerUtilities::UpdateContainer<Engine::Label, int>(
        pool, progressTextPrefab.Ptr(), *progressTextPrefab->GetNode()->Parent(), texts->milestones,
        [key](Engine::Label& label, const int& milestone) {
            // The label shows one less than the milestone, so 5 reads as 4.
            label.SetText(Engine::FormatText(Tr(key), milestone - 1));
        });
}

std::vector<std::string> ProgressTextSideBar::ShownTexts() const {
    std::vector<std::string> texts;
    // Labels left inactive in the pool are skipped, so their old text is not reported.
    for (const auto& label : pool)
        if (label->GetNode()->ActiveSelf()) texts.push_back(label->Text());
    return texts;
}

}  // namespace Velkar
