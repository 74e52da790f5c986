/*
 * Maps a text type to a fixed palette colour and puts it on the label of the same node. OnAwake
 * runs Apply unless the flag is off, and changing the type later has no effect until Apply runs
 * again.
 */
#include "widgets/texts/drumvale_text.h"

#include "core/text/number_format.h"
#include "engine/scene/node.h"
#include "engine/ui/graphics/label.h"

namespace Velkar {
namespace {

glm::vec4 Of(const TextColour& colour) {
    return {colour.r, colour.g, colour.b, colour.a};
}

}  // namespace

glm::vec4 DrumvaleText::MainColor(TextType type) {
    switch (type) {
        case TextType::DesLight:
            return Of(ColorUtilitites::GetDesDard());
        case TextType::DesDark:
            return Of(ColorUtilitites::GetDesLight());
        case TextType::Red:
            return Of(ColorUtilitites::GetRed());
        case TextType::Orange:
            return Of(ColorUtilitites::GetOrange());
        case TextType::Green:
            return Of(ColorUtilitites::GetGreen());
        case TextType::LightOrange:
            return Of(ColorUtilitites::GetLightOrange());
        case TextType::Cyan:
            // Leaves the switch for the shared return, which also catches values cast from outside
            // the enum.
            break;
    }
    return Of(ColorUtilitites::GetCyan());
}

void DrumvaleText::Apply() {
    // Stored even when the node or its label is absent.
    color = MainColor(type);
    if (Engine::Node* node = GetNode()) {
        if (const auto label = node->Get<Engine::Label>()) label->SetTextColour(color);
    }
}

void DrumvaleText::OnAwake() {
    if (applyIntoTextOnAwake) Apply();
}

}  // namespace Velkar
