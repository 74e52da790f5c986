#include "heroes/stand/hero_stand.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/render/gl/gl.h"
#include "engine/render3d/scene/camera3d.h"
#include "engine/render3d/scene/model_stage.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/ui_image.h"
#include "widgets/model3d/character_3d_model.h"

namespace Velkar {

namespace {

// Each stage stands apart from the others, so no stage camera sees a neighbour's hero.
constexpr float kStageSpacing = 40.0f;
constexpr float kStageDepth = -500.0f;
// Picture pixels per canvas unit: sharp enough on a phone, cheap in tests.
constexpr float kPixelsPerUnit = 0.75f;
constexpr glm::vec2 kDefaultSize{196, 260};
constexpr float kMargin = 0.04f;
constexpr int kRetryFrames = 30;
int stagesMade = 0;

}  // namespace

void HeroStand::OnAwake() {
    picture = GetNode()->Get<Engine::RawImage>();
    if (picture) picture->SetEnabled(false);
}

bool HeroStand::EnsureStage() {
    if (stage) return true;
    if (retryIn > 0) return false;
    Engine::Scene* scene = GetNode()->GetScene();
    if (!scene || !scene->Root()) return false;
    // The laid-out size once there is one; before the first layout, a stand's usual shape.
    glm::vec2 size = kDefaultSize;
    if (auto rect = GetNode()->Get<Engine::RectTransform>();
        rect && rect->Size().x >= kDefaultSize.x / 2 && rect->Size().y >= kDefaultSize.y / 2)
        size = rect->Size();
    const glm::ivec2 pixels(std::max(32, static_cast<int>(std::lround(size.x * kPixelsPerUnit))),
                            std::max(32, static_cast<int>(std::lround(size.y * kPixelsPerUnit))));
    const float x = kStageSpacing * static_cast<float>(++stagesMade % 64);
    try {
        stageNode = Engine::ModelStage::Create(kLayer, pixels, {x, kStageDepth, 0.0f});
    } catch (const Engine::RenderError& error) {
        // Without a drawing context (a test run, or before the first picture) the stand keeps
        // only its hero and tries again a little later.
        if (!warned) LogInfo(Engine::LogChannel::General, "no stage yet: {}", error.what());
        warned = true;
        retryIn = kRetryFrames;
        return false;
    }
    scene->Root()->AddChild(stageNode);
    stage = stageNode->Get<Engine::ModelStage>();
    stage->margin = kMargin;
    // Every stand is drawn on a pedestal at the bottom of its rectangle.
    stage->standOnFloor = true;
    if (fieldOfView) stage->Camera().fieldOfView = *fieldOfView;
    return true;
}

void HeroStand::SetFieldOfView(float degrees) {
    fieldOfView = degrees;
    if (!stage) return;
    stage->Camera().fieldOfView = degrees;
    stage->Frame();
}

void HeroStand::Show(const std::string& characterId) {
    if (characterId == shownId) return;
    if (model) {
        model->UnRefResource(false);
        if (stage) stage->Clear();
        model.reset();
    }
    shownId = characterId;
    Build();
}

void HeroStand::Build() {
    if (!model && !shownId.empty() && shownId != failedId && EnsureStage()) {
        try {
            model = Character3DModel::SpawnCharacter3DModel(shownId, stageNode);
            stage->Show(model->NodePtr());
        } catch (const std::exception& error) {
            LogWarning(Engine::LogChannel::General, "no model for hero {}: {}", shownId,
                       error.what());
            model.reset();
            failedId = shownId;
        }
    }
    Present();
}

void HeroStand::Update() {
    // A stand filled before its screen joined a scene, or before anything was drawn, builds its
    // stage once it can.
    if (retryIn > 0) --retryIn;
    if (!model && retryIn == 0 && !shownId.empty() && shownId != failedId) Build();
}

void HeroStand::Turn(float degrees) {
    if (stage) stage->Turn(degrees);
}

void HeroStand::Present() {
    if (!picture) return;
    const bool shown = model && stage;
    picture->SetEnabled(shown);
    if (shown) {
        const Engine::Sprite sprite = stage->Picture();
        picture->SetTexture(sprite.texture, true);
    }
}

void HeroStand::OnDestroy() {
    if (model) model->UnRefResource(false);
    model.reset();
    if (stageNode) stageNode->Destroy();
    stageNode.reset();
    stage.reset();
    Engine::Component::OnDestroy();
}

}  // namespace Velkar
