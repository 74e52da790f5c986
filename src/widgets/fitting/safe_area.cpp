/*
 * A polling service turns the display's safe area into anchors and pushes them to each registered
 * helper, which sets them on its rectangles. Helpers register when they wake and leave when
 * destroyed, so the service has to be created before the first of them wakes. The service holds
 * helpers weakly and is itself found through a weak pointer, so neither side keeps the other
 * alive.
 */
#include "widgets/fitting/safe_area.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "screens/assets/internal_resource_manager.h"

namespace Velkar {
namespace {

std::weak_ptr<SafeAreaManager> theService;

// The address serves as the key, so an entry must go when its helper does: a later helper could
// get the same address and be taken for registered.
std::uintptr_t Identity(const SafeAreaHelper& helper) {
    return reinterpret_cast<std::uintptr_t>(&helper);
}

}  // namespace

// ---- SafeAreaManager

std::shared_ptr<SafeAreaManager> SafeAreaManager::Create(Engine::SceneLoader& scenes) {
    if (auto held = theService.lock(); held && !held->IsDestroyed()) return held;
    auto node = std::make_shared<Engine::Node>(std::string(kNodeName));
    auto created = node->Add<SafeAreaManager>();
    scenes.DontDestroyOnLoad(node);
    theService = created;
    return created;
}

SafeAreaManager* SafeAreaManager::Instance() {
    auto held = theService.lock();
    return held && !held->IsDestroyed() ? held.get() : nullptr;
}

std::pair<glm::vec2, glm::vec2> SafeAreaManager::Anchors(const Engine::Rect& safeArea,
                                                         glm::vec2 display) {
    // The floor of 1 avoids a division by zero. On a 1000 by 2000 display, a safe area from (0,
    // 100) to (1000, 1900) gives anchors (0, 0.05) and (1, 0.95).
    const glm::vec2 size = glm::max(display, glm::vec2(1));
    return {safeArea.Min() / size, safeArea.Max() / size};
}

void SafeAreaManager::OnStart() {
    StartRoutine(CheckLoop());
}

void SafeAreaManager::OnObjectDestroyed() {
    dictCanvasSafeAreas.Clear();
    Component::OnObjectDestroyed();
}

Engine::Task<> SafeAreaManager::CheckLoop() {
    while (true) {
        // Checked before the first wait, so the anchors are right from the start and not half a
        // second later.
        CheckSafeArea();
        co_await Engine::DelayRealtime(kCheckIntervalMs);
    }
}

bool SafeAreaManager::CheckSafeArea() {
    const auto* ui = Engine::UiSystem::TryCurrent();
    // Leaves lastSafeArea untouched, so the area still counts as new once the UI system exists.
    if (!ui) return false;
    const Engine::Rect safeArea = ui->SafeAreaPixels();
    if (safeArea == lastSafeArea) return false;
    lastSafeArea = safeArea;
    std::tie(anchorMin, anchorMax) = Anchors(safeArea, glm::vec2(ui->ScreenSize()));
    ApplySafeAreaAll();
    return true;
}

void SafeAreaManager::ApplySafeAreaAll() {
    // Copied first: applying may destroy or register helpers.
    std::vector<std::shared_ptr<SafeAreaHelper>> helpers;
    std::vector<std::uintptr_t> gone;
    for (const auto& [key, weak] : dictCanvasSafeAreas) {
        auto helper = weak.lock();
        if (helper && !helper->IsDestroyed()) {
            helpers.push_back(std::move(helper));
        } else {
            // Erased after the loop, as removing entries while walking the map could upset the
            // iteration.
            gone.push_back(key);
        }
    }
    for (const auto key : gone) dictCanvasSafeAreas.Erase(key);
    for (const auto& helper : helpers) helper->ApplySafeArea(anchorMin, anchorMax);
}

void SafeAreaManager::Register(SafeAreaHelper& safeArea) {
    const auto key = Identity(safeArea);
    if (dictCanvasSafeAreas.Contains(key)) return;
    dictCanvasSafeAreas.Set(key, std::weak_ptr(safeArea.Self<SafeAreaHelper>()));
    safeArea.ApplySafeArea(anchorMin, anchorMax);
}

void SafeAreaManager::UnRegister(SafeAreaHelper& safeArea) {
    dictCanvasSafeAreas.Erase(Identity(safeArea));
}

// ---- SafeAreaHelper

void SafeAreaHelper::OnCloned(const Engine::CloneMap& map) {
    for (auto& rect : safeAreas) map.Remap(rect);
}

void SafeAreaHelper::OnAwake() {
    if (safeAreas.empty()) {
        if (auto own = GetNode()->Get<Engine::RectTransform>()) safeAreas.push_back(own);
    }
    // Full screen first, so the panels have defined anchors even when no service exists. Register
    // then replaces them at once.
    UnApplySafeArea();
    if (auto* service = SafeAreaManager::Instance()) service->Register(*this);
}

void SafeAreaHelper::OnDestroy() {
    if (auto* service = SafeAreaManager::Instance()) service->UnRegister(*this);
}

void SafeAreaHelper::ApplySafeArea(glm::vec2 anchorMin, glm::vec2 anchorMax) {
    for (const auto& rect : safeAreas) {
        if (!rect || rect->IsDestroyed()) continue;
        rect->SetAnchors(anchorMin, anchorMax);
        // With zero offsets the rectangle's edges lie exactly on its anchors.
        rect->SetOffsets({0, 0}, {0, 0});
        // Laid out at once, so sizes read right after this call already follow the new anchors.
        if (auto* ui = Engine::UiSystem::TryCurrent()) ui->ForceLayout(*rect->GetNode());
    }
}

void SafeAreaHelper::UnApplySafeArea() {
    ApplySafeArea({0, 0}, {1, 1});
}

void SafeAreaHelper::CreateTopBotSafe() {
    const auto top = InternalResourceManager::loadTopArea();
    const auto bottom = InternalResourceManager::loadBotArea();
    for (const auto& rect : safeAreas) {
        if (!rect || rect->IsDestroyed()) continue;
        const auto parent = rect->NodePtr();
        // Bottom first, then top, both at the front: drawn behind the panel's own content.
        for (const auto& band : {bottom, top}) {
            // A band that did not load is skipped and the other is still placed. Each call adds
            // new bands, so calling this again stacks a second pair.
            if (!band) continue;
            Engine::Instantiate(band, parent)->SetAsFirstSibling();
        }
    }
}

}  // namespace Velkar
