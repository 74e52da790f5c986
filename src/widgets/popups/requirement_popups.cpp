/*
 * Fills two list popups from their open-data. Each one hides its template at wake-up, then on
 * activation casts the data, gathers the entries in a vector and has UpdateContainer fill one view
 * per entry under the template's parent. An extra node is shown when the list is empty.
 */
#include "widgets/popups/requirement_popups.h"

#include <stdexcept>

#include "engine/scene/node.h"
#include "records/core/items.h"
#include "screens/common/screen_texts.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

void RequirementView::SetDataView(const std::string& text, bool met) {
    requireText->SetText(text);
    // Colour and checkmark come from the same flag, so they agree.
    requireText->SetTextColour(met ? kMetColour : kUnmetColour);
    checkmarkObject->SetActive(met);
}

bool RequirementView::Met() const {
    // The checkmark's own active state is the record of the result; no separate flag is kept.
    return checkmarkObject->ActiveSelf();
}

void PopupRequirement::OnAwake() {
    btnOk->onClick = Call(&PopupRequirement::OnKeyBack);
    requirementTemplate->GetNode()->SetActive(false);
}

void PopupRequirement::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    const auto info = std::dynamic_pointer_cast<PopupRequirementData>(data);
    if (!info) throw std::invalid_argument("the requirement popup needs its data");
    txtTitle->SetText(info->title);
    // Copied to a vector in the map's order, so the first requirement given is the first line
    // shown.
    std::vector<std::pair<std::string, bool>> lines(info->requirementDict.begin(),
                                                    info->requirementDict.end());
    ContainerUtilities::UpdateContainer<RequirementView, std::pair<std::string, bool>>(
        views, requirementTemplate.Ptr(), *requirementTemplate->GetNode()->Parent(), lines,
        [](RequirementView& view, const std::pair<std::string, bool>& line) {
            view.SetDataView(line.first, line.second);
        });
    emptyText->SetActive(lines.empty());
}

void AvailableRewardView::SetViewItem(const AvailableRewardModel& shown) {
    // The view keeps its own copy, which Model() returns later.
    model = shown;
    reward->Init(model.item);
    // Reads through the item, so it must not be null; the popup filters its list for this.
    itemName->SetText(ScreenTexts::Tr("TOOLTIP_NAME_" + model.item->itemId));
}

void PopupAvailableReward::OnAwake() {
    btnOk->onClick = Call(&PopupAvailableReward::OnKeyBack);
    rewardTemplate->GetNode()->SetActive(false);
}

void PopupAvailableReward::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    const auto info = std::dynamic_pointer_cast<PopupAvailableRewardData>(data);
    if (!info) throw std::invalid_argument("the reward list popup needs its data");
    std::vector<AvailableRewardModel> models;
    for (const auto& item : info->listRewards)
        if (item) models.push_back({item});
    ContainerUtilities::UpdateContainer<AvailableRewardView, AvailableRewardModel>(
        views, rewardTemplate.Ptr(), *rewardTemplate->GetNode()->Parent(), models,
        [](AvailableRewardView& view, const AvailableRewardModel& model) {
            view.SetViewItem(model);
        });
    // Counted after the filter: a list holding only null entries also shows the empty text.
    emptyText->SetActive(models.empty());
}

}  // namespace Velkar
