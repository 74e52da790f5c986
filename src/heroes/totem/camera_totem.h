// Fits the totem's hero camera to the screen's shape: the taller the screen, the wider it sees.
#pragma once

#include "engine/object/signal.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"

namespace Velkar {

class Cameratotem : public Engine::Component {
public:
    VELKAR_CLONE(Cameratotem)
    Cameratotem() = default;
    // A copy listens on its own once enabled.
    Cameratotem(const Cameratotem& other) : Component(other) {}
    // Degrees of vertical view for a screen of width / height `aspect`.
    static float FieldOfViewFor(float aspect);
    // Gives every hero stand under this node the view for the current screen.
    void Apply();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Connection changed;
};

}  // namespace Velkar
