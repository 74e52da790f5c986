/*
 * Puts two groups of hero models on an off-screen 3D stage and shows its picture in the panel, so
 * the frame rate can be read under a chosen load. Opening the screen fills the pickers and spawns
 * at once; afterwards changed amounts or heroes appear when the spawn button rebuilds the whole
 * group. The stage needs a drawing context, so each frame retries until it exists and then keeps
 * the picture pointed at its texture. Motion and effects act on the spawned list, so a respawn
 * applies them again. The display handlers keep their choices in fields, from which ShowDisplay
 * writes the labels.
 */
#include "boot/dev/performance_checking.h"

#include <algorithm>
#include <cmath>

#include "boot/dev/dev_rules.h"
#include "core/state/game_data.h"
#include "engine/animation/clip/animator.h"
#include "engine/animation/tween/tween.h"
#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/render/gl/gl.h"
#include "engine/render/gl/render_target.h"
#include "engine/render3d/figure/effects.h"
#include "engine/render3d/scene/camera3d.h"
#include "engine/render3d/scene/model_stage.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/text/format.h"
#include "engine/time/clock.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/core/config_all.h"
#include "records/heroes/hero_config.h"
#include "screens/manager/scene_manager.h"
#include "widgets/model3d/character_3d_model.h"

namespace Velkar {
namespace {

using Engine::LogChannel;

// Where group g's i-th hero stands, in figure units.
constexpr float kGroupSpacing = 1.8f;
// Groups stand side by side along x and their heroes line up along z: hero 2 of group 1 (both
// counted from 0) stands at (1.8, 0, 7.2).
constexpr float kRowSpacing = 3.6f;
constexpr float kRunDistance = 5.0f;
constexpr double kRunSeconds = 1.0;
constexpr glm::ivec2 kPicture{960, 720};
constexpr int kHeroChoices = 8;
// The first option of each hero picker.
constexpr int kFirstChoice = 1;

}  // namespace

// The index follows the order of the options set in OnAwake: no cap, 60, 30. 0 means no cap, and
// so does an index outside the list; ShowDisplay relies on that 0.
int PerformanceSettings::FrameCapOf(int index) {
    switch (index) {
        case 1:
            return 60;
        case 2:
            return 30;
        default:
            return 0;
    }
}

// The dropdown index is the exponent: 0, 1, 2, 3 give 1, 2, 4, 8 samples. The clamp also keeps the
// shift count from going negative, which would be undefined.
int PerformanceSettings::SampleCountOf(int value) {
    return 1 << std::clamp(value, 0, 3);
}

// Inverse of SampleCountOf, by counting halvings: 8 gives 3. A count between powers of two rounds
// down (6 becomes 3, then 1, so 2, the entry for 4x), 1 or less gives 0, and anything above 8
// stops at 3.
int PerformanceSettings::AntiAliasValueOf(int samples) {
    int value = 0;
    while (samples > 1 && value < 3) {
        samples /= 2;
        ++value;
    }
    return value;
}

int PerformanceSettings::Decrease(int amount) {
    return std::max(0, amount - 1);
}

// Scales by the ratio of the two densities and rounds each side up: 1281x721 going from 320 to 160
// becomes 641x361. A density of zero or below returns the size as it was, which also avoids
// dividing by zero.
glm::ivec2 PerformanceSettings::ApplyDpi(glm::ivec2 size, float recordedDpi, float newDpi) {
    if (recordedDpi <= 0 || newDpi <= 0) return size;
    const float factor = newDpi / recordedDpi;
    return {int(std::ceil(size.x * factor)), int(std::ceil(size.y * factor))};
}

std::string PerformanceSettings::DpiText(glm::ivec2 screen, float dpi) {
    return Engine::FormatText("{0}x{1} dpi: {2}", screen.x, screen.y, dpi);
}

std::string PerformanceSettings::ScaleDpiText(glm::ivec2 resolution, float scale) {
    return Engine::FormatText("{0}x{1} scaleFixDPI: {2}", resolution.x, resolution.y, scale);
}

// Gives three lines: the system size, the recorded size with its dpi, then the rendering size.
std::string PerformanceSettings::SystemSizeText(glm::ivec2 system, glm::ivec2 recorded, float dpi,
                                                glm::ivec2 rendering) {
    return Engine::FormatText("{0}x{1}{2}{3}x{4} dpi:{5}", system.x, system.y, "\n", recorded.x,
                              recorded.y, dpi) +
           Engine::FormatText("{0}{1}x{2}", "\n", rendering.x, rendering.y);
}

PerformanceChecking::PerformanceChecking() = default;
PerformanceChecking::~PerformanceChecking() = default;

void PerformanceChecking::OnAwake() {
    closeButton->onClick = [] { SceneManager::Instance().Close(std::string(kScene)); };
    spawnButton->onClick = Call(&PerformanceChecking::OnSpawnButtonClicked);
    auto* node = GetNode();
    // Node names count from 1 while groups count from 0, so btnAdd1 changes group 0. The loop
    // index is captured by value because the handlers run long after the loop has ended.
    for (int g = 0; g < kGroups; ++g) {
        const std::string n = std::to_string(g + 1);
        node->FindDeep("btnAdd" + n)->Get<Engine::Button>()->onClick = [this, g] {
            OnAddAmount(g);
        };
        node->FindDeep("btnSubtract" + n)->Get<Engine::Button>()->onClick = [this, g] {
            OnSubtractAmount(g);
        };
    }
    node->FindDeep("btnApplyDpi")->Get<Engine::Button>()->onClick = [this] { OnApplyDpi(); };
    node->FindDeep("btnResolutionUp")->Get<Engine::Button>()->onClick = [this] {
        OnResolution(true);
    };
    node->FindDeep("btnResolutionDown")->Get<Engine::Button>()->onClick = [this] {
        OnResolution(false);
    };
    node->FindDeep("btnDpiScaleUp")->Get<Engine::Button>()->onClick = [this] { OnDpiScale(true); };
    node->FindDeep("btnDpiScaleDown")->Get<Engine::Button>()->onClick = [this] {
        OnDpiScale(false);
    };
    toggleMoving->onValueChanged = [this](bool on) { SetMoving(on); };
    toggleEffect1->onValueChanged = [this](bool on) { OnShowEffect1(on); };
    toggleEffect2->onValueChanged = [this](bool on) { OnShowEffect2(on); };
    toggleShadows->onValueChanged = [this](bool on) { OnShadows(on); };
    maxFpsDropdown->SetOptions({"No cap", "60 fps", "30 fps"});
    maxFpsDropdown->onValueChanged = [this](int index) { OnMaxFpsChanged(index); };
    antiAliasDropdown->SetOptions({"Off", "2x", "4x", "8x"});
    antiAliasDropdown->onValueChanged = [this](int value) { OnAntiAliasChanged(value); };
    textureSizeDropdown->SetOptions({"Full", "Half", "Quarter", "Eighth"});
    textureSizeDropdown->onValueChanged = [this](int value) { OnTextureSizeChanged(value); };
    // Only stores the number; the resolution changes when OnApplyDpi runs. std::stof reads a
    // leading number and ignores what follows, so "320x" gives 320. Text with no number, or one
    // out of range, throws and leaves the former value in place.
    dpiInputField->onEndEdit = [this](const std::string& text) {
        try {
            newDpi = std::stof(text);
        } catch (const std::exception&) {
            return;
        }
        customDpiText->SetText(Engine::FormatText("{0}", newDpi));
    };
}

// The pickers and amounts must be set before the spawn call, which reads both. Without a
// configuration the id list stays empty and no hero is spawned.
void PerformanceChecking::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    if (auto* ui = Engine::UiSystem::TryCurrent()) systemSize = ui->ScreenSize();
    resolution = systemSize;
    availableCharacterIds.clear();
    if (const ConfigAll* config = GameData::TryConfig()) {
        for (std::size_t i = 0; i < config->FollowerCharacterRef.Size() &&
                                int(availableCharacterIds.size()) < kHeroChoices;
             ++i) {
            availableCharacterIds.push_back(config->FollowerCharacterRef.KeyAt(i));
        }
    }
    for (Engine::Dropdown* picker : {&*characterIdDropdown1, &*characterIdDropdown2}) {
        picker->SetOptions(availableCharacterIds);
        picker->SetValueWithoutNotify(kFirstChoice);
    }
    characterAmounts[0] = characterAmounts[1] = PerformanceSettings::kStartAmount;
    ShowAmounts();
    OnSpawnButtonClicked();
    // These two pickers are set from the fields, so they show the settings in force. The frame cap
    // goes the other way: its picker is set silently, so the field has to be reset by hand beside
    // it.
    antiAliasDropdown->SetValueWithoutNotify(PerformanceSettings::AntiAliasValueOf(sampleCount));
    textureSizeDropdown->SetValueWithoutNotify(textureLimit);
    maxFpsDropdown->SetValueWithoutNotify(0);
    frameCap = 0;
    ShowDisplay();
    IsAsyncComplete = true;
}

// The stage node hangs under the scene root, not under this screen's node, so it has to be
// destroyed explicitly.
void PerformanceChecking::OnObjectDestroyed() {
    if (stageNode) stageNode->Destroy();
    if (group) group->Destroy();
    Controller::OnObjectDestroyed();
}

void PerformanceChecking::Update() {
    if (auto* loop = Engine::Loop::TryCurrent()) {
        deltaTimeFps = SmoothFrameTime(deltaTimeFps, loop->Time().RealDeltaMs() / 1000.0);
    }
    fpsText->SetText(FpsText(deltaTimeFps));
    // Retries a stage that could not be made earlier; once it exists this costs one null test a
    // frame.
    if (!stage) MakeStage();
    if (!stage) return;
    auto picture = rootSpawnTransform->Get<Engine::RawImage>();
    const auto* target = stage->Camera().TargetTexture();
    // The texture is set only when it differs from the one on show, which covers both the first
    // frame and a changed render target.
    if (picture && target && picture->GetTexture() != &target->Colour()) {
        picture->SetTexture(&target->Colour(), true);
    }
}

// Called from both the spawn and Update, so it does nothing when a stage exists or there is no
// group to show yet.
void PerformanceChecking::MakeStage() {
    if (stage || !group) return;
    try {
        stageNode = Engine::ModelStage::Create(kModelLayer, kPicture, {0.0f, -900.0f, 0.0f});
        if (auto* scene = GetNode()->GetScene()) scene->Root()->AddChild(stageNode);
        stage = stageNode->Get<Engine::ModelStage>();
        stage->pitch = 30.0f;
        stage->Show(group);
    } catch (const Engine::RenderError& failure) {
        // No drawing context yet; tried again next frame.
        stageNode.reset();
        // The stage pointer is set before Show, so a failure there would leave it filled; clearing
        // it is what lets Update try again.
        stage.reset();
    }
}

// Rebuilds everything from the pickers and amounts. Effects are children of the hero holders and
// go with the old group, so their lists are just emptied; otherwise ShowEffect would later destroy
// nodes of a group already gone.
void PerformanceChecking::OnSpawnButtonClicked() {
    for (auto& effects : effectObjects) effects.clear();
    spawnedCharacterViews.clear();
    if (group) group->Destroy();
    group = std::make_shared<Engine::Node>("PerformanceGroup");
    const Engine::Dropdown* pickers[kGroups] = {&*characterIdDropdown1, &*characterIdDropdown2};
    for (int g = 0; g < kGroups; ++g) {
        const auto& options = pickers[g]->Options();
        const int chosen = pickers[g]->Value();
        // A picker with no valid choice, such as one with an empty list, leaves its group empty
        // while the other still spawns.
        if (chosen < 0 || chosen >= int(options.size())) continue;
        for (int i = 0; i < characterAmounts[g]; ++i) {
            auto holder = group->CreateChild(options[chosen] + "_" + std::to_string(i));
            holder->SetLocalPosition({kGroupSpacing * g, 0.0f, kRowSpacing * i});
            Character3DModel::SpawnCharacter3DModel(options[chosen], holder);
            spawnedCharacterViews.push_back(holder);
        }
    }
    if (stage) {
        stage->Show(group);
    } else {
        // The new group already exists here, which MakeStage requires. If it fails, Update later
        // shows this same group.
        MakeStage();
    }
    // The new holders have no tweens or effects yet, so the current toggle states are applied to
    // them.
    SetMoving(isMoving);
    if (toggleEffect1->IsOn()) ShowEffect(0, true);
    if (toggleEffect2->IsOn()) ShowEffect(1, true);
}

void PerformanceChecking::OnAddAmount(int g) {
    ++characterAmounts[g];
    ShowAmounts();
}

void PerformanceChecking::OnSubtractAmount(int g) {
    characterAmounts[g] = PerformanceSettings::Decrease(characterAmounts[g]);
    ShowAmounts();
}

void PerformanceChecking::ShowAmounts() {
    characterAmountText1->SetText(std::to_string(characterAmounts[0]));
    characterAmountText2->SetText(std::to_string(characterAmounts[1]));
}

// Sends each hero back and forth along z without end: one starting at 3.6 reaches 8.6 in a second
// and returns in the next. Old tweens are killed first, so two never drive the same position. The
// start is read from where the hero stands now, and a respawn puts it back in its row.
void PerformanceChecking::SetMoving(bool on) {
    isMoving = on;
    for (const auto& view : spawnedCharacterViews) {
        Engine::KillTweensOf(*view);
        auto model = view->GetInChildren<Character3DModel>();
        if (on) {
            const glm::vec3 at = view->LocalPosition();
            Engine::MoveLocal(*view, at + glm::vec3(0, 0, kRunDistance), kRunSeconds)
                .SetLoops(Engine::kInfiniteLoops, Engine::LoopType::Yoyo);
        }
        // The model or its animator may be absent, in which case the holder still moves but no run
        // animation is switched.
        if (model && model->BaseAnimator) model->BaseAnimator->SetBool("IsRun", on);
    }
}

// Here g picks the effect, not a hero group: 0 is the aura and 1 the heal, and either goes on the
// heroes of both groups. Existing ones are removed first, so switching on twice does not stack
// them.
void PerformanceChecking::ShowEffect(int g, bool on) {
    for (const auto& effect : effectObjects[g]) effect->Destroy();
    effectObjects[g].clear();
    if (!on) return;
    const auto shape = g == 0 ? Engine::EffectShape::Aura : Engine::EffectShape::Heal;
    const glm::vec4 colour = g == 0 ? glm::vec4(1.0f, 0.8f, 0.3f, 1) : glm::vec4(0.4f, 1, 0.6f, 1);
    for (const auto& view : spawnedCharacterViews) {
        auto effect = Engine::BuildEffect(shape, colour);
        view->AddChild(effect);
        // Effects go on the same layer the stage was created with, children included.
        Engine::SetLayerInChildren(*effect, kModelLayer);
        effectObjects[g].push_back(effect);
    }
}

void PerformanceChecking::OnMaxFpsChanged(int index) {
    frameCap = PerformanceSettings::FrameCapOf(index);
    ShowDisplay();
}

void PerformanceChecking::OnAntiAliasChanged(int value) {
    sampleCount = PerformanceSettings::SampleCountOf(value);
    ShowDisplay();
}

void PerformanceChecking::OnTextureSizeChanged(int value) {
    textureLimit = std::clamp(value, 0, 3);
    // Writes the clamped value back to the picker without notifying, so this handler is not
    // entered again.
    textureSizeDropdown->SetValueWithoutNotify(textureLimit);
}

// The old density must be read before it is overwritten, as the factor is new over old. Going from
// 320 to 160 halves the resolution; applying 160 again gives a factor of 1 and changes nothing.
void PerformanceChecking::OnApplyDpi() {
    resolution = PerformanceSettings::ApplyDpi(resolution, CurrentScreenDpi, newDpi);
    CurrentScreenDpi = newDpi;
    ShowDisplay();
}

// Steps from the current resolution, so presses add up; the log holds the size before the step.
void PerformanceChecking::OnResolution(bool up) {
    Engine::LogInfo(LogChannel::Ui, "current: {}x{}", resolution.x, resolution.y);
    resolution =
        up ? PerformanceSettings::Doubled(resolution) : PerformanceSettings::Halved(resolution);
    ShowDisplay();
}

void PerformanceChecking::OnDpiScale(bool up) {
    // The scale stops at zero when stepped down.
    dpiScale = std::max(0.0f, dpiScale + (up ? 1 : -1) * PerformanceSettings::kDpiScaleStep);
    ShowDisplay();
}

void PerformanceChecking::OnShadows(bool on) {
    shadows = on;
    ShowDisplay();
}

// Rewrites the labels from the fields, so a handler changes its field first and then calls this. A
// cap of 0 reads "no fps cap".
void PerformanceChecking::ShowDisplay() {
    dpiText->SetText(PerformanceSettings::DpiText(systemSize, CurrentScreenDpi));
    scaleDpiText->SetText(PerformanceSettings::ScaleDpiText(resolution, dpiScale));
    systemSizeText->SetText(
        PerformanceSettings::SystemSizeText(systemSize, resolution, CurrentScreenDpi, resolution) +
        Engine::FormatText("\n{0} fps cap, {1}x samples, shadows {2}",
                           frameCap == 0 ? std::string("no") : std::to_string(frameCap),
                           sampleCount, shadows ? std::string("on") : std::string("off")));
    customDpiText->SetText(Engine::FormatText("{0}", newDpi));
}

}  // namespace Velkar
