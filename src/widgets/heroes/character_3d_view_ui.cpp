/*
 * Shows one 3D character on a turning root and lets drags rotate it. Character3DViewImage forwards
 * pointer drags to the preview that woke last, which passes them to its DragAccelerator; the
 * accelerator hands angles back through a callback that rotates root3DChar, and Update keeps
 * feeding it time. Models sit in two slots: currentModel is replaced when another id is loaded,
 * while the player's own character is made once and then only shown or hidden. root3DChar has to
 * be set before OnAwake for its initial facing to apply.
 */
#include "widgets/heroes/character_3d_view_ui.h"

#include <glm/gtc/quaternion.hpp>

#include "core/config/config_queries.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/input/pointer_target.h"
#include "records/core/config_all.h"
#include "records/heroes/hero_config.h"
#include "widgets/controls/drag_accelerator.h"
#include "widgets/model3d/character_3d_model.h"
#include "widgets/model3d/model_library.h"

namespace Velkar {

namespace {
// Doesn't own the preview; set on waking and cleared on destruction, so a caller must check for
// null and not keep it.
Character3DViewUI* livePreview = nullptr;

// Replaces the node's whole local rotation, dropping any tilt on the other axes.
void SetYaw(Engine::Node& node, float degrees) {
    node.SetLocalEulerDegrees({0, degrees, 0});
}
}  // namespace

Character3DViewUI* Character3DViewUI::Instance() {
    return livePreview;
}

void Character3DViewUI::OnAwake() {
    livePreview = this;
    drag = std::make_shared<DragAccelerator>();
    // The accelerator is told the width only when a UI with a real size exists; otherwise it keeps
    // its own setting.
    if (const auto* ui = Engine::UiSystem::TryCurrent(); ui && ui->ScreenSize().x > 0) {
        drag->SetScreenWidth(static_cast<float>(ui->ScreenSize().x));
    }
    // The preview owns the accelerator, which holds this callback; a shared pointer here would
    // keep both alive forever.
    std::weak_ptr<Character3DViewUI> weak = Self<Character3DViewUI>();
    drag->onDragValue = [weak](float angle) {
        const auto preview = weak.lock();
        if (!preview || !preview->root3DChar) return;
        // The root's turn in the world, whatever its parent's.
        const Engine::Node* parent = preview->root3DChar->Parent();
        // The angle is meant in world space, so the parent's rotation is taken out: under a parent
        // turned 90 degrees about y, an angle of 30 becomes a local turn of -60.
        const glm::quat world = glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0));
        preview->root3DChar->SetLocalRotation(parent ? glm::inverse(parent->WorldRotation()) * world
                                                     : world);
    };
    if (root3DChar) SetYaw(*root3DChar, kFacingDegrees);
    // The preview starts hidden; LoadCharacter switches it on again.
    Hide();
}

void Character3DViewUI::OnObjectDestroyed() {
    // A newer preview may already have taken the place, and then it must stay.
    if (livePreview == this) livePreview = nullptr;
    // The models stand under roots the screen owns, which go with it; only the resources are
    // given back here.
    if (currentModel) currentModel->UnRefResource(false);
    currentModel.reset();
    customCharacter3DModel.reset();
    customCharacterNode.reset();
    Component::OnObjectDestroyed();
}

float Character3DViewUI::CurrentAngle() const {
    return drag ? drag->CurrentAngle() : 0;
}

float Character3DViewUI::CurrentSpeed() const {
    return drag ? drag->CurrentSpeed() : 0;
}

void Character3DViewUI::Hide() {
    GetNode()->SetActive(false);
}

void Character3DViewUI::ForceRotateAngle(float angle) {
    if (drag) drag->ForceAngle(angle);
}

void Character3DViewUI::ChangeRoot3DAngle(float angle) {
    if (drag) drag->ChangeRoot3DAngle(angle);
}

void Character3DViewUI::OnBeginDrag3DView(glm::vec2 position) {
    if (drag) drag->OnBeginDrag3DView(position);
}

void Character3DViewUI::OnDrag3DView(glm::vec2 position) {
    if (drag) drag->OnDrag3DView(position);
}

void Character3DViewUI::OnEndDrag3DView() {
    if (drag) drag->OnEndDrag3DView();
}

void Character3DViewUI::Update() {
    // Runs every frame, also between drags, which lets the turn run on after release. Spin gets
    // seconds.
    if (drag) drag->Spin(static_cast<float>(Engine::Loop::Current().Time().DeltaMs() / 1000.0));
}

// Gives back the resources while the model still exists, then destroys its node. The id is cleared
// too, so currentId never names a model that is gone.
void Character3DViewUI::DropModel() {
    if (!currentModel) return;
    currentModel->UnRefResource(false);
    currentModel->GetNode()->Destroy();
    currentModel.reset();
    currentId.clear();
}

void Character3DViewUI::LoadCharacter(const std::string& id) {
    LoadCharacter(id, root3DChar);
}

void Character3DViewUI::LoadCharacter(const std::string& id,
                                      const std::shared_ptr<Engine::Node>& root) {
    // The drag angle is reset before the yaw is set, so the yaw has the last word over any
    // rotation the reset may write to the root.
    ForceRotateAngle(0);
    if (root) SetYaw(*root, kTilt);
    GetNode()->SetActive(true);
    if (currentModel) {
        // The same character is reused instead of loaded again. It is put under the given root,
        // which may differ from last time, and switched on because showing the player's character
        // hides it.
        if (id == currentId) {
            if (root) root->AddChild(currentModel->NodePtr());
            currentModel->GetNode()->SetActive(true);
            return;
        }
        DropModel();
    }
    // An empty id has dropped the old model by now and leaves the preview active but bare.
    if (id.empty()) return;
    ModelLibrary& library = ModelLibrary::Instance();
    const ConfigAll* config = GameData::TryConfig();
    std::shared_ptr<Engine::Node> node;
    // A custom skin is the common base model dressed from its config row; other ids, and all ids
    // while there is no config, load a follower model of their own.
    if (config && ConfigAllUtilitites::IsCustomSkin(*config, id)) {
        node = library.LoadCustomCharacterBase();
        if (root) root->AddChild(node);
        currentModel = node->Get<Character3DModel>();
        currentModel->InitData(ModelDress::Of(*config->FollowerCharacterRef.At(id)), false);
    } else {
        node = library.LoadFollower(id);
        if (root) root->AddChild(node);
        currentModel = node->Get<Character3DModel>();
        currentModel->InitData(ModelDress{.idInConfig = id}, false);
    }
    // Recorded only once the model stands, so a currentModel goes with a non-empty id.
    currentId = id;
}

void Character3DViewUI::LoadCharacter(const std::string& id, bool isMain,
                                      const std::shared_ptr<Engine::Node>& root) {
    ForceRotateAngle(0);
    if (root) SetYaw(*root, 0);
    GetNode()->SetActive(true);
    if (isMain) {
        // Loaded on the first request and then kept, so later calls only move it under the root
        // and show it.
        if (!customCharacter3DModel) {
            auto node = ModelLibrary::Instance().LoadCustomCharacterBase();
            customCharacter3DModel = node->Get<Character3DModel>();
            customCharacterNode = node;
        }
        if (root) root->AddChild(customCharacterNode);
        customCharacter3DModel->GetNode()->SetActive(true);
        // Hidden, not dropped: currentId stays, and going back to the same hero needs no load.
        if (currentModel) currentModel->GetNode()->SetActive(false);
        return;
    }
    if (customCharacter3DModel) customCharacter3DModel->GetNode()->SetActive(false);
    // With an empty id neither slot is dropped, unlike in the two-argument form.
    if (id.empty()) return;
    LoadCharacter(id, root);
    // The call above left the root at kTilt; this form shows the hero at yaw 0.
    if (root) SetYaw(*root, 0);
}

void Character3DViewImage::OnAwake() {
    auto handlers = GetNode()->Get<Engine::PointerHandlers>();
    if (!handlers) handlers = GetNode()->Add<Engine::PointerHandlers>();
    // The preview is looked up at each event, so the surface may wake before it, and drags do
    // nothing while there is none.
    handlers->onBeginDrag = [](const Engine::PointerEvent& e) {
        if (auto* preview = Character3DViewUI::Instance()) preview->OnBeginDrag3DView(e.position);
    };
    handlers->onDrag = [](const Engine::PointerEvent& e) {
        if (auto* preview = Character3DViewUI::Instance()) preview->OnDrag3DView(e.position);
    };
    handlers->onEndDrag = [](const Engine::PointerEvent&) {
        if (auto* preview = Character3DViewUI::Instance()) preview->OnEndDrag3DView();
    };
}

}  // namespace Velkar
