#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace Velkar::Engine {

class Camera3D;
class Node;

// Puts `layer` on `node` and everything under it.
void SetLayerInChildren(Node& node, int layer);

// A small stage for one model shown inside a UI rectangle (hero details, summons, profiles):
// the model stands on a layer of its own, away from the battlefield, with a camera that frames
// it into a texture of `pixels`. The UI draws Picture(). The main camera must leave the layer out.
class ModelStage : public Component {
public:
    VELKAR_CLONE(ModelStage)

    // The stage's node; put it in a loaded scene. `place` is where in the world it stands.
    static std::shared_ptr<Node> Create(int layer, const glm::ivec2& pixels,
                                        const glm::vec3& place = {0.0f, -500.0f, 0.0f});

    // Replaces the model on show (it is moved onto the stage and its layer) and frames it.
    void Show(std::shared_ptr<Node> model);
    void Clear();
    const std::shared_ptr<Node>& Model() const { return model; }
    // Turns the model about its vertical axis, for a drag on the picture.
    void Turn(float degrees);
    // Frames the model again, for one that changed size.
    void Frame();

    // The picture to draw in the UI (flipped the way render targets are).
    Sprite Picture() const;
    Camera3D& Camera() const { return *camera; }
    int Layer() const { return layer; }

    // Room left around the model, as a fraction of its height.
    float margin = 0.12f;
    // Degrees the camera looks down at the model.
    float pitch = 8.0f;
    // Whether a model narrower than its picture stands on the picture's floor (above the
    // margin) instead of floating in the middle, so that a pedestal drawn under it meets its feet.
    bool standOnFloor = false;

    void OnCloned(const CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    int layer = 0;
    std::shared_ptr<Node> model;
    std::shared_ptr<Node> cameraNode;
    std::shared_ptr<Camera3D> camera;
    float turn = 0.0f;
};

}  // namespace Velkar::Engine
