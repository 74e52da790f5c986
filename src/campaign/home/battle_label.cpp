/*
 * Looks a language number up in a short list and, on a match, hands back one fixed look; any other
 * number gives nullopt, so the caller leaves the label alone. Applying a look writes the text
 * style first, then the rectangle if the node has one.
 */
#include "campaign/home/battle_label.h"

#include <array>

#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"

namespace Velkar {
namespace {

constexpr int kChinese = 6;
constexpr int kJapanese = 22;
constexpr int kKorean = 23;
constexpr int kChineseSimplified = 40;
constexpr int kChineseTraditional = 41;
constexpr std::array kWideScriptLanguages{kChinese, kJapanese, kKorean, kChineseSimplified,
                                          kChineseTraditional};

constexpr float kWideScriptSpacing = 5;
constexpr glm::vec4 kWideScriptMargins{-26, 12, 32, 19};

}  // namespace

bool IsWideScriptLanguage(int language) {
    for (const int wide : kWideScriptLanguages)
        if (wide == language) return true;
    return false;
}

std::optional<BattleLabelLook> BattleLabelLookFor(int language) {
    if (!IsWideScriptLanguage(language)) return std::nullopt;
    return BattleLabelLook{kWideScriptSpacing, Engine::HorizontalAlign::Centre, kWideScriptMargins};
}

void ApplyBattleLabelLook(Engine::Label& label, const BattleLabelLook& look) {
    Engine::TextStyle style = label.Style();
    style.characterSpacing = look.characterSpacing;
    style.align = look.align;
    label.SetStyle(style);
    if (auto rect = label.GetNode()->Get<Engine::RectTransform>()) {
        // Margins shrink the text's room from each side; y grows upwards.
        rect->SetAnchors({0, 0}, {1, 1});
        // The far corner takes negated values because its offsets run inwards from the top right:
        // {-26, 12, 32, 19} gives {-26, 19} and {-32, -12}, so the left edge reaches 26 past the
        // parent.
        rect->SetOffsets({look.margins.x, look.margins.w}, {-look.margins.z, -look.margins.y});
    }
}

}  // namespace Velkar
