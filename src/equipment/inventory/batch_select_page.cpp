/*
 * Routes a popup's back key, close button and choice changes either to the running batch or to the
 * normal Controller behaviour, and sets the panel and shields to match.
 */
#include "equipment/inventory/batch_select_page.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/core/rect_transform.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

void BatchSelectPage::OnKeyBack() {
    if (IsOnBatchSelecteMode() && BatchSelectManager::CurBatchSelectPopup() == this) {
        BatchSelectManager::BackToInventory();
        return;
    }
    Controller::OnKeyBack();
}

void BatchSelectPage::CloseBatchSelectPopup() {
    // Calls the base directly: this class's own OnKeyBack would go to BackToInventory, which
    // closes the current page and so would come back here.
    Controller::OnKeyBack();
}

void BatchSelectPage::CloseAndRemovePopupFromBatchSelect() {
    BatchSelectManager::CloseAndRemovePopupFromBatchSelect(*this);
}

void BatchSelectPage::OnChangeRewards() {
    BatchSelectManager::UpdateRewardAndRequest(*this);
}

void BatchSelectPage::OnCloseClicked() {
    if (IsOnBatchSelecteMode()) {
        BatchSelectManager::CloseAndRemovePopupFromBatchSelect(*this);
        return;
    }
    OnKeyBack();
}

void BatchSelectPage::RememberPanelPosition(Engine::Node& panel) {
    if (auto rect = panel.Get<Engine::RectTransform>()) panelDefaultPos = rect->AnchoredPosition();
}

bool BatchSelectPage::ShowAsBatchPage(Engine::Node& panel, BatchSelectUI& strip) {
    BatchSelectManager::OnCurBatchSelectPopupShow(*this);
    const bool batch = IsOnBatchSelecteMode();
    // Always offset from the remembered position, so showing the page again does not add up: 220
    // in a batch, 0 outside.
    if (auto rect = panel.Get<Engine::RectTransform>())
        rect->SetAnchoredPosition(panelDefaultPos + glm::vec2(0, batch ? panelYOffset : 0));
    for (const auto& shield : Shields())
        if (auto button = shield->Get<Engine::Button>()) button->SetInteractable(!batch);
    strip.Refresh();
    return batch;
}

}  // namespace Velkar
