#include "equipment/inventory/item_preview_popup.h"

#include "screens/sound/sound_ids.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/lists/scroll_rect_util.h"

namespace Velkar {

namespace {

// Three rows of rewards show at once; a longer batch scrolls.
constexpr float kMostObtainedHeight = 520;

}  // namespace

void PopupItemPreview::OnActive(std::shared_ptr<Data> data) {
    IsAsyncComplete = true;
    PlayUiSound(UiClipId::UI_pop);
    auto preview = std::dynamic_pointer_cast<PopupItemPreviewData>(data);
    if (!preview) preview = std::make_shared<PopupItemPreviewData>();
    ContainerUtilities::UpdateContainer<AllItemView, Engine::Ref<Item>>(
        usedCells, usedCell.Ptr(), *usedContainer, preview->usedItems,
        [](AllItemView& cell, const Engine::Ref<Item>& item) { cell.Init(item); });
    // The rewards only show what was chosen; tapping them does nothing here.
    ContainerUtilities::UpdateContainer<AllItemView, Engine::Ref<Item>>(
        obtainedCells, obtainedCell.Ptr(), *obtainedContainer, preview->obtainedItems,
        [](AllItemView& cell, const Engine::Ref<Item>& item) {
            cell.Init(item, [] {});
            cell.SetOptionDisableButton(true);
        });
    // A short batch leaves no empty well under its rewards.
    ScrollRectUtil::FitHeightToContent(*obtainedScroll, kMostObtainedHeight);
    obtainedScroll->SetVerticalNormalizedPosition(1);
}

}  // namespace Velkar
