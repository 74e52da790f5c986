/*
 * Fills the tooltip's texts and views first and sets the panel's minimum height a frame later,
 * from the laid-out powers list. Show makes a new artifactModel on each call, and that object also
 * marks the latest request.
 */
#include "equipment/artifacts/artifact_tooltip.h"

#include <cmath>

#include "engine/task/wait.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/layout/layout_group.h"
#include "records/equipment/equipment_save.h"
#include "services/gear/equipment_utils.h"

namespace Velkar {

namespace {

Engine::LayoutItem& LayoutOf(Engine::Node& node) {
    auto item = node.Get<Engine::LayoutItem>();
    if (!item) item = node.Add<Engine::LayoutItem>();
    return *item;
}

}  // namespace

void ArtifactEquipmentTooltip::Show(const std::string& artifactId, int level) {
    GetNode()->SetActive(true);
    artifactModel = Engine::MakeRef<ArtifactModel>();
    artifactModel->artifactId = artifactId;
    artifactModel->level = level;
    StartRoutine(SetDataView());
}

Engine::Task<> ArtifactEquipmentTooltip::SetDataView() {
    const Engine::Ref<ArtifactModel> shown = artifactModel;
    nameText->SetText(EquipmentUtils::GetEquipmentName(shown->artifactId));
    artifactEquipmentView->SetDataView(shown->artifactId, shown->level);
    attributesView->ShowArtifactAttributes(*shown);
    powersView->ShowArtifactPowers(*shown);
    // The powers list has its height only once the layout has placed its lines.
    co_await Engine::NextFrame();
    // Another Show during the wait has replaced the model; its own routine will set the height, so
    // this one stops.
    if (artifactModel != shown) co_return;
    const auto rect = powersView->GetNode()->Get<Engine::RectTransform>();
    if (!rect) co_return;
    auto& item = LayoutOf(*layoutElement);
    // Rounds up so the list is never cut by a fraction: 120.3 gives 121. The minimum width stays
    // as it was.
    item.SetMinSize({item.minSize.x, std::ceil(rect->Size().y)});
}

float ArtifactEquipmentTooltip::MinimumHeight() const {
    const auto item = layoutElement->Get<Engine::LayoutItem>();
    // -1 means the node has no LayoutItem, as opposed to a measured height.
    return item ? item->minSize.y : -1;
}

}  // namespace Velkar
