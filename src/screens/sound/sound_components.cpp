/*
 * Ties interface sounds to toggles and touches and leaves the playing to the sound service,
 * staying silent while there is none. Both handlers hold a weak reference to their component and
 * check it on each call, so a call that arrives after the component is gone plays nothing.
 */
#include "screens/sound/sound_components.h"

#include "engine/scene/node.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "screens/sound/sound_manager.h"

namespace Velkar {

void PlayUiSound::OnCloned(const Engine::CloneMap& map) {
    map.Remap(toggleListener);
}

void PlayUiSound::PlaySound() {
    if (auto* service = SoundManager::TryInstance()) service->PlayUiSound(uiClipId, GetNode());
}

void PlayUiSound::OnAwake() {
    if (!toggleListener) toggleListener = GetNode()->Get<Engine::Toggle>();
    if (!toggleListener) return;
    // The handler already on the toggle is kept and called first, for on and off alike, so the
    // sound is added without replacing it.
    toggleListener->onValueChanged = [weak = std::weak_ptr(Self<PlayUiSound>()),
                                      previous = toggleListener->onValueChanged](bool isOn) {
        if (previous) previous(isOn);
        const auto self = weak.lock();
        if (isOn && self && !self->IsDestroyed()) self->PlaySound();
    };
}

void PlaySoundOnTap::OnEnable() {
    auto* ui = Engine::UiSystem::TryCurrent();
    if (!ui) return;
    pressed = ui->PointerPressed().Connect(
        [ui, weak = std::weak_ptr(Self<PlaySoundOnTap>())](glm::vec2 point) {
            const auto self = weak.lock();
            if (!self || self->IsDestroyed()) return;
            const Engine::RectTransform* hit = ui->HitTest(point);
            // Climbs from the part that was hit, so a touch on a child counts; a hit elsewhere
            // runs out of parents.
            for (const Engine::Node* n = hit ? hit->GetNode() : nullptr; n; n = n->Parent()) {
                if (n != self->GetNode()) continue;
                if (auto* service = SoundManager::TryInstance())
                    service->PlayUiSound(self->clip, self->GetNode());
                return;
            }
        });
}

}  // namespace Velkar
