// Components that let screens sound without code: a clip played on request or when a toggle
// turns on, a clip played when a touch goes down on a part, and the summon cards' flip listener.
#pragma once

#include <memory>

#include "engine/object/signal.h"
#include "engine/scene/component.h"
#include "screens/sound/sound_ids.h"

namespace Velkar::Engine {
class Toggle;
}

namespace Velkar {

// Plays `uiClipId` when asked; with a toggle (its own node's when none is given) it plays each
// time the toggle turns on, never when it turns off.
class PlayUiSound : public Engine::Component {
public:
    VELKAR_CLONE(PlayUiSound)
    UiClipId uiClipId = UiClipId::tap_button;
    std::shared_ptr<Engine::Toggle> toggleListener;

    void PlaySound();
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnAwake() override;
};

// Plays `clip` when a touch goes down on its node or anything inside it.
class PlaySoundOnTap : public Engine::Component {
public:
    VELKAR_CLONE(PlaySoundOnTap)
    PlaySoundOnTap() = default;
    PlaySoundOnTap(const PlaySoundOnTap& other) : Component(other), clip(other.clip) {}
    UiClipId clip = UiClipId::tap_button;

protected:
    void OnEnable() override;
    void OnDisable() override { pressed.Disconnect(); }

private:
    Engine::Connection pressed;
};

// Told when a summon card turns over; the cards make their own sounds, so it plays nothing.
class CardFlipSound : public Engine::Component {
public:
    VELKAR_CLONE(CardFlipSound)
    void FlipSound() {}
    void FlipCardEliteSound() {}
};

}  // namespace Velkar
