// The common part of an item-use popup that can be one page of a batch: the back key ends the
// whole batch, the close button drops only this page, every change of choice updates the batch's
// rewards, and a page shown inside a batch sits higher, above the batch strip, with its shields
// inert.
#pragma once

#include <glm/vec2.hpp>

#include "equipment/inventory/batch_select.h"
#include "screens/manager/controller.h"

namespace Velkar {

class BatchSelectPage : public Controller, public IBatchSelectPopup {
public:
    // The back key on a batch page ends the whole batch.
    void OnKeyBack() override;
    void CloseBatchSelectPopup() override;
    void CloseAndRemovePopupFromBatchSelect() override;
    void OnChangeRewards() override;
    Controller& Screen() override { return *this; }

protected:
    // The close button: drops this page from a running batch, else closes the popup.
    void OnCloseClicked();
    // Remembers where the panel sits outside a batch; called once the panel is bound.
    void RememberPanelPosition(Engine::Node& panel);
    // Registers the page with the batch and lays it out for the mode it is shown in; returns
    // whether a batch is running.
    bool ShowAsBatchPage(Engine::Node& panel, BatchSelectUI& strip);

private:
    glm::vec2 panelDefaultPos{0, 0};
    float panelYOffset = 220;
};

}  // namespace Velkar
