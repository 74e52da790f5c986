// The developer scene that measures drawing on a device: groups of hero models that run on the
// spot, effects on each, and the frame-rate cap, anti-aliasing, texture, resolution, DPI and
// shadow switches, with the live frame rate and display figures.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/binding.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"

namespace Velkar {

namespace Engine {
class ModelStage;
}

// The switches of the performance scene and what they amount to.
struct PerformanceSettings {
    static constexpr int kStartAmount = 5;
    static constexpr float kDpiScaleStep = 0.5f;

    // Frame-rate dropdown: 0 no cap (0), 1 sixty, 2 thirty frames per second.
    static int FrameCapOf(int index);
    // Anti-aliasing dropdown value v: 2^v samples; and back, log2 of a sample count.
    static int SampleCountOf(int value);
    static int AntiAliasValueOf(int samples);
    // One less, never below 0.
    static int Decrease(int amount);
    // The resolution for a new DPI: each side times newDpi / recordedDpi, rounded up.
    static glm::ivec2 ApplyDpi(glm::ivec2 size, float recordedDpi, float newDpi);
    static glm::ivec2 Doubled(glm::ivec2 size) { return size * 2; }
    static glm::ivec2 Halved(glm::ivec2 size) { return size / 2; }
    // "{0}x{1} dpi: {2}" and the other display lines.
    static std::string DpiText(glm::ivec2 screen, float dpi);
    static std::string ScaleDpiText(glm::ivec2 resolution, float scale);
    static std::string SystemSizeText(glm::ivec2 system, glm::ivec2 recorded, float dpi,
                                      glm::ivec2 rendering);
};

// Screen "s_performance", opened from the developer panel.
class PerformanceChecking : public Controller {
public:
    static constexpr std::string_view kScene = "s_performance";
    static constexpr int kGroups = 2;
    static constexpr int kModelLayer = 13;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    void OnSpawnButtonClicked();
    void OnAddAmount(int group);
    void OnSubtractAmount(int group);
    void SetMoving(bool on);
    void OnShowEffect1(bool on) { ShowEffect(0, on); }
    void OnShowEffect2(bool on) { ShowEffect(1, on); }
    void OnMaxFpsChanged(int index);
    void OnAntiAliasChanged(int value);
    void OnTextureSizeChanged(int value);
    void OnApplyDpi();
    void OnResolution(bool up);
    void OnDpiScale(bool up);
    void OnShadows(bool on);
    void ShowDisplay();

    int Amount(int group) const { return characterAmounts[group]; }
    int SpawnedCount() const { return int(spawnedCharacterViews.size()); }
    int EffectCount(int group) const { return int(effectObjects[group].size()); }
    glm::ivec2 Resolution() const { return resolution; }
    int FrameCap() const { return frameCap; }
    int SampleCount() const { return sampleCount; }

    PerformanceChecking();
    ~PerformanceChecking() override;

protected:
    void OnAwake() override;
    void Update() override;
    void OnObjectDestroyed() override;

private:
    void ShowEffect(int group, bool on);
    void ShowAmounts();
    void MakeStage();

    VELKAR_BIND(Engine::Node, rootSpawnTransform);
    VELKAR_BIND(Engine::Button, closeButton);
    VELKAR_BIND(Engine::Button, spawnButton);
    VELKAR_BIND(Engine::Dropdown, characterIdDropdown1);
    VELKAR_BIND(Engine::Dropdown, characterIdDropdown2);
    VELKAR_BIND(Engine::Label, characterAmountText1);
    VELKAR_BIND(Engine::Label, characterAmountText2);
    VELKAR_BIND(Engine::Label, fpsText);
    VELKAR_BIND(Engine::Label, dpiText);
    VELKAR_BIND(Engine::Label, scaleDpiText);
    VELKAR_BIND(Engine::Label, systemSizeText);
    VELKAR_BIND(Engine::Label, customDpiText);
    VELKAR_BIND(Engine::TextField, dpiInputField);
    VELKAR_BIND(Engine::Dropdown, antiAliasDropdown);
    VELKAR_BIND(Engine::Dropdown, textureSizeDropdown);
    VELKAR_BIND(Engine::Dropdown, maxFpsDropdown);
    VELKAR_BIND(Engine::Toggle, toggleMoving);
    VELKAR_BIND(Engine::Toggle, toggleEffect1);
    VELKAR_BIND(Engine::Toggle, toggleEffect2);
    VELKAR_BIND(Engine::Toggle, toggleShadows);

    std::vector<std::string> availableCharacterIds;
    int characterAmounts[kGroups] = {PerformanceSettings::kStartAmount,
                                     PerformanceSettings::kStartAmount};
    std::vector<std::shared_ptr<Engine::Node>> spawnedCharacterViews;
    std::vector<std::shared_ptr<Engine::Node>> effectObjects[kGroups];
    std::shared_ptr<Engine::Node> stageNode;
    std::shared_ptr<Engine::ModelStage> stage;
    std::shared_ptr<Engine::Node> group;
    bool isMoving = false;
    double deltaTimeFps = 1.0 / 60.0;
    glm::ivec2 systemSize{1080, 1920};
    glm::ivec2 resolution{1080, 1920};
    float CurrentScreenDpi = 160;
    float newDpi = 160;
    float dpiScale = 1;
    int frameCap = 0;
    int sampleCount = 1;
    int textureLimit = 0;
    bool shadows = false;
};

}  // namespace Velkar
