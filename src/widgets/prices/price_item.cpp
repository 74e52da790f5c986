/*
 * Turns an item id and an amount into an icon, a hold tip and a text. The public forms differ in
 * the text they build and all end in Write, which starts a delayed layout pass if the component is
 * active. A label written while inactive gets that pass from OnEnable.
 */
#include "widgets/prices/price_item.h"

#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/core/ui_system.h"
#include "screens/icons/icon_manager.h"
#include "screens/overlay/tool_tip.h"
#include "widgets/common/view_helpers.h"
#include "widgets/common/widget_data.h"
#include "widgets/common/widget_texts.h"

namespace Velkar {

namespace {

// Inside a button (a buy button's price) the press belongs to the button.
bool InsideControl(const Engine::Node& node) {
    // The walk starts at the parent, so a Selectable on the price's own node does not count.
    for (const Engine::Node* above = node.Parent(); above; above = above->Parent()) {
        if (above->Get<Engine::Selectable>()) return true;
    }
    return false;
}

}  // namespace

void PriceItem::Write(const std::string& itemId, std::string text) {
    // The icon's hold tip is the item's short description.
    Engine::Node& icon = *iconImage->GetNode();
    auto tip = icon.Get<ToolTip>();
    if (!tip) tip = icon.Add<ToolTip>();
    tip->SetKeyForItem(itemId);
    // Worked out at each write, so a label moved into or out of a button needs another write.
    iconImage->raycastTarget = !InsideControl(*GetNode());
    IconManager* icons = IconManager::TryInstance();
    WidgetViews::SetPicture(*iconImage, icons ? icons->GetItemIcon(itemId) : nullptr);
    amountText->SetText(std::move(text));
    if (IsActiveAndEnabled()) StartRoutine(RebuildLayout());
}

void PriceItem::Init(const std::string& itemId, float amount) {
    Write(itemId, WidgetTexts::PriceText(amount, WidgetData::OwnedAmount(itemId)));
}

void PriceItem::InitCost(const std::string& itemId, float require, float maxAmount) {
    Write(itemId, WidgetTexts::CostText(require, maxAmount));
}

void PriceItem::InitCost(const std::string& itemId, float number) {
    InitNormal(itemId, number, WidgetData::OwnedAmount(itemId));
}

void PriceItem::InitNormal(const std::string& itemId, float amount, float maxAmount) {
    Write(itemId, WidgetTexts::NormalCostText(amount, maxAmount));
}

void PriceItem::InitNormal(const std::string& itemId, float amount) {
    Write(itemId, WidgetTexts::Amount(amount));
}

void PriceItem::InitPlusNormal(const std::string& itemId, float amount) {
    Write(itemId, "+" + WidgetTexts::Amount(amount));
}

const std::string& PriceItem::Text() const {
    return amountText->Text();
}

void PriceItem::OnEnable() {
    StartRoutine(RebuildLayout());
}

Engine::Task<> PriceItem::RebuildLayout() {
    co_await Engine::NextFrame();
    Engine::UiSystem* ui = Engine::UiSystem::TryCurrent();
    // One rectangle is laid out per frame, so a later one builds on the settled size of those
    // before it; three entries take three frames. A null entry is skipped but still takes its
    // frame.
    for (Engine::Node* rect : updateRects) {
        if (ui && rect) ui->ForceLayout(*rect);
        co_await Engine::NextFrame();
    }
}

}  // namespace Velkar
