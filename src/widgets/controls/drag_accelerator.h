// Drag-to-rotate with a spin that runs on and slows down after the finger lets go.
#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "engine/scene/component.h"

namespace Velkar {

namespace Engine {
class Node;
}

// Turns a root about its vertical axis: a drag sets the speed from the pointer's horizontal
// movement, the angle follows, and after the drag the speed decays to rest.
class DragAccelerator : public Engine::Component {
public:
    VELKAR_CLONE(DragAccelerator)

    Engine::Node* rootRotateTransform = nullptr;
    // -1 turns the other way.
    int flip = 1;
    float speedAccelerate = 30;
    float maxRotateSpeed = 30;
    std::function<void(float angle)> onDragValue;

    // Degrees per pixel of drag: 240 over the screen's width.
    void SetScreenWidth(float pixels) { dragUnit = 240.0f / pixels; }
    void ChangeRoot3DAngle(float angle);
    void ForceAngle(float angle);
    void OnBeginDrag3DView(glm::vec2 position);
    void OnDrag3DView(glm::vec2 position);
    void OnEndDrag3DView();
    // One frame of free spin.
    void Spin(float deltaSeconds);

    float CurrentAngle() const { return currentRotateAngle; }
    float CurrentSpeed() const { return currentRotateSpeed; }
    bool IsFreeRotating() const { return isFreeRotating; }

protected:
    void OnEnable() override { ForceAngle(0); }
    void Update() override;

private:
    float currentRotateSpeed = 0;
    bool isFreeRotating = false;
    float currentRotateAngle = 0;
    glm::vec2 previousDragPos{0, 0};
    float dragUnit = 0.2f;
};

}  // namespace Velkar
