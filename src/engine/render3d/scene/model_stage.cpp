#include "engine/render3d/scene/model_stage.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/gl/render_target.h"
#include "engine/render3d/scene/camera3d.h"
#include "engine/render3d/scene/mesh_renderer.h"
#include "engine/scene/node.h"

namespace Velkar::Engine {

void SetLayerInChildren(Node& node, int layer) {
    node.SetLayer(layer);
    for (const auto& child : node.Children()) SetLayerInChildren(*child, layer);
}

std::shared_ptr<Node> ModelStage::Create(int layer, const glm::ivec2& pixels,
                                         const glm::vec3& place) {
    auto top = Make<Node>("ModelStage");
    top->SetLocalPosition(place);
    auto stage = top->Add<ModelStage>();
    stage->layer = layer;
    stage->cameraNode = top->CreateChild("StageCamera");
    stage->camera = stage->cameraNode->Add<Camera3D>();
    stage->camera->fieldOfView = 28.0f;
    stage->camera->cullingMask = 1u << (unsigned(layer) & 31u);
    stage->camera->clear = CameraClear::Color;
    stage->camera->clearColor = {0, 0, 0, 0};
    // A studio light: from the front left, no fog.
    Environment3D studio;
    studio.fog = false;
    studio.lightDirection = {-0.5f, -0.6f, -0.8f};
    studio.ambientSky = {0.62f, 0.64f, 0.74f};
    stage->camera->environment = studio;
    stage->camera->SetTargetTexture(pixels.x, pixels.y);
    SetLayerInChildren(*top, layer);
    stage->Frame();
    return top;
}

void ModelStage::Show(std::shared_ptr<Node> value) {
    if (model && model != value) model->Destroy();
    model = std::move(value);
    if (!model) return;
    GetNode()->AddChild(model);
    model->SetLocalPosition(glm::vec3(0.0f));
    model->SetLocalRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)));
    SetLayerInChildren(*model, layer);
    Frame();
}

void ModelStage::Clear() {
    if (model) model->Destroy();
    model.reset();
}

void ModelStage::Turn(float degrees) {
    turn = std::fmod(turn + degrees, 360.0f);
    if (model) model->SetLocalRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)));
}

void ModelStage::Frame() {
    // The model's box in stage space, from its renderers.
    Bounds3D bounds;
    if (model) {
        const glm::mat4 toStage = glm::inverse(GetNode()->WorldMatrix());
        for (const auto& renderer : model->GetAllInChildren<MeshRenderer>(true)) {
            bounds.Add(renderer->WorldBounds().Transformed(toStage));
        }
    }
    if (bounds.empty) {
        bounds.Add(glm::vec3(-0.5f, 0.0f, -0.5f));
        bounds.Add(glm::vec3(0.5f, 2.0f, 0.5f));
    }
    // The camera aims at the middle of the box across and up, and at the model's own place in
    // depth (it stands at the stage's origin), so that what it holds out toward the camera
    // neither draws it back nor makes it small.
    glm::vec3 centre = bounds.Center();
    const glm::vec3 size = bounds.Size();
    if (model) centre.z = 0.0f;
    const RenderTarget* texture = camera->TargetTexture();
    const float aspect =
        texture ? float(texture->Size().x) / float(std::max(texture->Size().y, 1)) : 1.0f;
    // Far enough back that both the height and the width fit, with the margin around. The
    // width is what the camera sees across: a blade held out toward it takes no room there, and
    // counting it would draw its hero smaller than the heroes beside it.
    const float halfHeight = size.y * (0.5f + margin);
    const float halfWidth = size.x * (0.5f + margin);
    const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    const float fitDistance = std::max(halfHeight / tanHalf, halfWidth / (tanHalf * aspect));
    // In front of the nearest point of the model, and as far back as ever for a plain one.
    const float reach = std::max(bounds.max.z - centre.z, 0.0f);
    const float distance = std::max(fitDistance + size.x * 0.5f, reach + fitDistance * 0.25f);
    const float tilt = glm::radians(pitch);
    // A model that the width bounds leaves room above and below; standing on the floor puts
    // all of it above the head by raising the camera along its own up.
    const float spare = standOnFloor ? std::max(0.0f, fitDistance * tanHalf - halfHeight) : 0.0f;
    const glm::vec3 up(0.0f, std::cos(tilt), -std::sin(tilt));
    cameraNode->SetLocalPosition(
        centre + glm::vec3(0.0f, std::sin(tilt), std::cos(tilt)) * distance + up * spare);
    cameraNode->SetLocalRotation(glm::angleAxis(-tilt, glm::vec3(1, 0, 0)));
    camera->nearPlane = std::max(0.05f, distance * 0.05f);
    camera->farPlane = distance * 4.0f + 10.0f;
}

Sprite ModelStage::Picture() const {
    const RenderTarget* texture = camera->TargetTexture();
    if (!texture) return {};
    return Sprite::FromTexture(texture->Colour(), true, "model stage");
}

void ModelStage::OnCloned(const CloneMap& map) {
    map.Remap(model);
    map.Remap(cameraNode);
    map.Remap(camera);
}

void ModelStage::OnDestroy() {
    model.reset();
    cameraNode.reset();
    camera.reset();
}

}  // namespace Velkar::Engine
