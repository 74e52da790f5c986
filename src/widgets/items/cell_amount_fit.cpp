#include "widgets/items/cell_amount_fit.h"

#include <algorithm>
#include <cmath>

#include <glm/vec3.hpp>

#include "engine/scene/node.h"
#include "engine/text/text_layout.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/theme/theme.h"

namespace Velkar {

glm::vec2 CellAmountGrowth(glm::vec2 drawnScale, float restSize) {
    if (restSize <= 0 || drawnScale.x <= 0 || drawnScale.y <= 0) return {1, 1};
    // The scale the text is drawn at: the cell's smaller one, or what the smallest size needs.
    const float text =
        std::max(std::min(drawnScale.x, drawnScale.y), Engine::Theme::minTextSize / restSize);
    return {std::min(text / drawnScale.x, CellAmountFit::kMaxGrowth),
            std::min(text / drawnScale.y, CellAmountFit::kMaxGrowth)};
}

void CellAmountFit::Widen(float units) {
    Fit();
    baseLeft -= units;
    fittedWidth = -1;
    Fit();
}

void CellAmountFit::Fit() {
    const auto label = GetNode()->Get<Engine::Label>();
    const auto rect = GetNode()->Get<Engine::RectTransform>();
    const Engine::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (!label || !parent) return;
    // The view's own scale is left out: the label's is what this sets.
    const glm::vec2 drawn = glm::abs(parent->WorldScale());
    const float width = parent->Size().x;
    if (drawn == fittedScale && width == fittedWidth && label->Text() == fittedText) return;
    if (!measured) {
        measured = true;
        baseLeft = rect->OffsetMin().x;
        baseMinSize = label->Style().minSize;
        const glm::vec2 low = rect->OffsetMin();
        const glm::vec2 high = rect->OffsetMax();
        rect->SetPivot({1, 0});
        rect->SetOffsets(low, high);
    }
    fittedScale = drawn;
    fittedWidth = width;
    fittedText = label->Text();

    // The band the layout gives the amount, and the size its text takes there.
    const float span = (rect->AnchorMax().x - rect->AnchorMin().x) * width;
    const float band = std::max(0.0F, span + rect->OffsetMax().x - baseLeft);
    Engine::TextStyle rest = label->Style();
    rest.minSize = baseMinSize;
    float restSize = rest.size;
    const Engine::UiSystem* ui = Engine::UiSystem::TryCurrent();
    if (ui && ui->Fonts() && !fittedText.empty())
        restSize =
            Engine::LayoutText(*ui->Fonts(), fittedText, rest, {band, rect->Size().y}).fontSize;
    const glm::vec2 grow = CellAmountGrowth(drawn, restSize);

    // Narrowed by its growth, the scaled box covers the band again.
    rect->SetOffsets({rect->OffsetMax().x + span - band / grow.x, rect->OffsetMin().y},
                     rect->OffsetMax());
    // A long amount shrinks no further on the screen than it did before it grew.
    if (Engine::TextStyle fitted = label->Style(); fitted.minSize != baseMinSize / grow.y) {
        fitted.minSize = baseMinSize / grow.y;
        label->SetStyle(fitted);
    }
    GetNode()->SetLocalScale({grow.x, grow.y, 1});
}

}  // namespace Velkar
