// Paints a label in one of the game's fixed text colours, chosen by the kind of text and the
// ground it sits on.
#pragma once

#include <glm/vec4.hpp>

#include "engine/scene/component.h"

namespace Velkar {

class DrumvaleText : public Engine::Component {
public:
    VELKAR_CLONE(DrumvaleText)

    // Light-named types are for light grounds, so they paint dark text, and the other way round.
    enum class TextType {
        DesLight = 0,
        DesDark = 1,
        Red = 2,
        Orange = 3,
        Green = 4,
        LightOrange = 5,
        Cyan = 6
    };

    TextType type = TextType::DesLight;
    bool applyIntoTextOnAwake = true;
    glm::vec4 color{1, 1, 1, 1};

    // The colour of a type; cyan for any value outside the table.
    static glm::vec4 MainColor(TextType type);
    // Paints the label on this node with the type's colour.
    void Apply();

protected:
    void OnAwake() override;
};

}  // namespace Velkar
