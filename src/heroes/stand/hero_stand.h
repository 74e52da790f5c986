// A hero standing in a UI rectangle: its 3D model on a small stage of its own, away from the
// battlefield, drawn into the rectangle's picture. Squad places and the totem use it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace Velkar {

namespace Engine {
class ModelStage;
class Node;
class RawImage;
}  // namespace Engine

class Character3DModel;

class HeroStand : public Engine::Component {
public:
    VELKAR_CLONE(HeroStand)
    // The layer the stands' models are drawn on; the battle cameras leave it out by distance.
    static constexpr int kLayer = 9;

    // Shows the hero `characterId`; the same hero keeps its model, an empty id clears the stand.
    void Show(const std::string& characterId);
    void Clear() { Show(std::string()); }
    // The hero the stand stands for (its model is drawn where a drawing context exists).
    const std::string& ShownId() const { return shownId; }
    // Turns the hero about its vertical axis (a drag over the stand).
    void Turn(float degrees);
    Character3DModel* Model() const { return model.get(); }
    // The stand camera's vertical view in degrees; the stage keeps its own until one is given.
    void SetFieldOfView(float degrees);
    std::optional<float> FieldOfView() const { return fieldOfView; }

protected:
    void OnAwake() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool EnsureStage();
    void Build();
    void Present();

    std::shared_ptr<Engine::Node> stageNode;
    std::shared_ptr<Engine::ModelStage> stage;
    std::shared_ptr<Engine::RawImage> picture;
    std::shared_ptr<Character3DModel> model;
    std::string shownId;
    int retryIn = 0;
    bool warned = false;
    std::string failedId;
    std::optional<float> fieldOfView;
};

}  // namespace Velkar
