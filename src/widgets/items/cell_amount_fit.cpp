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
    baseFar += pivotX > 0 ? -units : units;
    fittedWidth = -1;
    Fit();
}

Engine::Label* CellAmountFit::Text() const {
    if (const auto own = GetNode()->Get<Engine::Label>()) return own.get();
    // A badge: the panel grows, with the text it holds.
    const auto held = GetNode()->GetInChildren<Engine::Label>(true);
    return held ? held.get() : nullptr;
}

void CellAmountFit::Fit() {
    Engine::Label* label = Text();
    const auto rect = GetNode()->Get<Engine::RectTransform>();
    const Engine::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (!label || !parent) return;
    // The view's own scale is left out: the text's is what this sets.
    const glm::vec2 drawn = glm::abs(parent->WorldScale());
    const float width = parent->Size().x;
    if (drawn == fittedScale && width == fittedWidth && label->Text() == fittedText) return;
    if (!measured) {
        measured = true;
        // The text grows out of the corner it keeps: the edge it is anchored to, or across a
        // strip, the side its text is aligned to.
        const glm::vec2 lowAnchor = rect->AnchorMin();
        const glm::vec2 highAnchor = rect->AnchorMax();
        pivotX = lowAnchor.x == highAnchor.x
                     ? (lowAnchor.x < 0.5F ? 0.0F : 1.0F)
                     : (label->Style().align == Engine::HorizontalAlign::Left ? 0.0F : 1.0F);
        const float pivotY = lowAnchor.y == highAnchor.y && lowAnchor.y > 0.5F ? 1.0F : 0.0F;
        baseFar = pivotX > 0 ? rect->OffsetMin().x : rect->OffsetMax().x;
        baseMinSize = label->Style().minSize;
        const glm::vec2 low = rect->OffsetMin();
        const glm::vec2 high = rect->OffsetMax();
        rect->SetPivot({pivotX, pivotY});
        rect->SetOffsets(low, high);
    }
    fittedScale = drawn;
    fittedWidth = width;
    fittedText = label->Text();

    // The band the layout gives the text, and the size its text takes there.
    const float span = (rect->AnchorMax().x - rect->AnchorMin().x) * width;
    const float band = std::max(0.0F, pivotX > 0 ? span + rect->OffsetMax().x - baseFar
                                                 : span + baseFar - rect->OffsetMin().x);
    Engine::TextStyle rest = label->Style();
    rest.minSize = baseMinSize;
    float restSize = rest.size;
    const Engine::UiSystem* ui = Engine::UiSystem::TryCurrent();
    if (ui && ui->Fonts() && !fittedText.empty())
        restSize =
            Engine::LayoutText(*ui->Fonts(), fittedText, rest, {band, rect->Size().y}).fontSize;
    const glm::vec2 grow = CellAmountGrowth(drawn, restSize);

    // Narrowed by its growth, the scaled box of a strip covers the band again; a badge of its
    // own size grows whole out of its corner.
    if (span <= 0) {
    } else if (pivotX > 0)
        rect->SetOffsets({rect->OffsetMax().x + span - band / grow.x, rect->OffsetMin().y},
                         rect->OffsetMax());
    else
        rect->SetOffsets(rect->OffsetMin(),
                         {rect->OffsetMin().x - span + band / grow.x, rect->OffsetMax().y});
    // A long text shrinks no further on the screen than it did before it grew.
    if (Engine::TextStyle fitted = label->Style(); fitted.minSize != baseMinSize / grow.y) {
        fitted.minSize = baseMinSize / grow.y;
        label->SetStyle(fitted);
    }
    GetNode()->SetLocalScale({grow.x, grow.y, 1});
}

}  // namespace Velkar
