#include "widgets/prices/price_item.h"

#include "engine/task/wait.h"
#include "engine/ui/core/ui_system.h"
#include "screens/icons/icon_manager.h"
#include "widgets/common/view_helpers.h"
#include "widgets/common/widget_data.h"
#include "widgets/common/widget_texts.h"

namespace Velkar {

void PriceItem::Write(const std::string& itemId, std::string text) {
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
    for (Engine::Node* rect : updateRects) {
        if (ui && rect) ui->ForceLayout(*rect);
        co_await Engine::NextFrame();
    }
}

}  // namespace Velkar
