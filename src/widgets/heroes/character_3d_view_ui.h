// The rotatable 3D preview of one hero on the hero screens, and the touch surface whose drags
// turn it: a drag spins the hero, and after the finger lets go it runs on and slows down.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/scene/component.h"

namespace Velkar {

namespace Engine {
class Node;
}

class Character3DModel;
class DragAccelerator;

class Character3DViewUI : public Engine::Component {
public:
    static constexpr float kTilt = -25;
    static constexpr float kFacingDegrees = 180;

    // The preview made last, or null.
    static Character3DViewUI* Instance();

    // The turning root the models stand under; set before the preview wakes.
    std::shared_ptr<Engine::Node> root3DChar;

    void LoadCharacter(const std::string& id);
    void LoadCharacter(const std::string& id, const std::shared_ptr<Engine::Node>& root);
    // With `isMain` the player's own character (made once and kept) is shown instead.
    void LoadCharacter(const std::string& id, bool isMain,
                       const std::shared_ptr<Engine::Node>& root);
    void ForceRotateAngle(float angle);
    void ChangeRoot3DAngle(float angle);
    void Hide();
    void OnBeginDrag3DView(glm::vec2 position);
    void OnDrag3DView(glm::vec2 position);
    void OnEndDrag3DView();

    Character3DModel* CurrentModel() const { return currentModel.get(); }
    Character3DModel* CustomCharacter3DModel() const { return customCharacter3DModel.get(); }
    const std::string& CurrentId() const { return currentId; }
    float CurrentAngle() const;
    float CurrentSpeed() const;

protected:
    void OnAwake() override;
    void Update() override;
    void OnObjectDestroyed() override;

private:
    void DropModel();
    std::shared_ptr<DragAccelerator> drag;
    std::shared_ptr<Character3DModel> currentModel;
    std::shared_ptr<Character3DModel> customCharacter3DModel;
    std::shared_ptr<Engine::Node> customCharacterNode;
    std::string currentId;
};

// The touch surface over the preview: its drags turn Character3DViewUI::Instance().
class Character3DViewImage : public Engine::Component {
protected:
    void OnAwake() override;
};

}  // namespace Velkar
