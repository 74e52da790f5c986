#pragma once

#include <memory>
#include <string>

namespace Velkar::Engine {

namespace AudioDetail {
struct Core;
}

// A named bus that scales and mutes every source routed to it and to the groups below it.
class MixerGroup {
public:
    MixerGroup(std::weak_ptr<AudioDetail::Core> core, std::string name,
               std::shared_ptr<MixerGroup> parent);

    const std::string& Name() const { return name; }
    const std::shared_ptr<MixerGroup>& Parent() const { return parent; }

    float Volume() const { return volume; }
    // Clamped to 0..1; sources hear the change at once.
    void SetVolume(float value);
    bool IsMuted() const { return muted; }
    void SetMuted(bool value);

    // The product of the volumes up to the master, 0 when any of them is muted.
    float EffectiveVolume() const;
    // True when this group is `other` or lies below it.
    bool IsWithin(const MixerGroup& other) const;

private:
    std::weak_ptr<AudioDetail::Core> core;
    std::string name;
    std::shared_ptr<MixerGroup> parent;
    float volume = 1.0f;
    bool muted = false;
};

using MixerGroupPtr = std::shared_ptr<MixerGroup>;

}  // namespace Velkar::Engine
