// Keeps marked panels inside the display's safe area (notches, rounded corners, home bars): a
// whole-run service watches the safe area and moves the anchors of every registered panel set,
// and each set fills the bands outside it with the screen's ground.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/rect.h"
#include "engine/scene/component.h"
#include "engine/values/ordered_map.h"

namespace Velkar::Engine {
class RectTransform;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class SafeAreaHelper;

// The whole-run service that applies the safe area to every registered panel set.
class SafeAreaManager : public Engine::Component {
public:
    static constexpr std::string_view kNodeName = "[General] SafeAreaManager";
    // How often the display's safe area is read, in milliseconds of real time.
    static constexpr double kCheckIntervalMs = 500;

    // Made once at start-up, under the scenes that survive every load; later calls answer it.
    static std::shared_ptr<SafeAreaManager> Create(Engine::SceneLoader& scenes);
    static SafeAreaManager* Instance();

    // The safe area as normalised anchors of a display of `display` pixels.
    static std::pair<glm::vec2, glm::vec2> Anchors(const Engine::Rect& safeArea, glm::vec2 display);

    // A set registered twice is kept once; a new one gets the current anchors at once.
    void Register(SafeAreaHelper& safeArea);
    void UnRegister(SafeAreaHelper& safeArea);
    void ApplySafeAreaAll();
    // Reads the display's safe area and applies it when it changed; true when it did.
    bool CheckSafeArea();
    std::size_t RegisteredCount() const { return dictCanvasSafeAreas.Size(); }

protected:
    void OnStart() override;
    void OnObjectDestroyed() override;

private:
    Engine::Task<> CheckLoop();

    Engine::OrderedMap<std::uintptr_t, std::weak_ptr<SafeAreaHelper>> dictCanvasSafeAreas;
    Engine::Rect lastSafeArea{};
    glm::vec2 anchorMin{0, 0};
    glm::vec2 anchorMax{1, 1};
};

// On a screen's root: its listed rectangles follow the safe area, and each gets the two bands
// that cover what lies outside it. With no rectangle listed, its own is used.
class SafeAreaHelper : public Engine::Component {
public:
    VELKAR_CLONE(SafeAreaHelper)
    std::vector<std::shared_ptr<Engine::RectTransform>> safeAreas;

    void ApplySafeArea(glm::vec2 anchorMin, glm::vec2 anchorMax);
    // Back to the full screen.
    void UnApplySafeArea();
    // Puts one top and one bottom band behind the content of every listed rectangle.
    void CreateTopBotSafe();
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnAwake() override;
    void OnStart() override { CreateTopBotSafe(); }
    void OnDestroy() override;
};

}  // namespace Velkar
