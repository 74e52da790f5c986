// The battle's effect and projectile templates, built from the effects kit, and the choice of
// what each hero's attacks and skills show: its colour follows its people, its missiles its way
// of fighting. Real effect assets would replace these templates under the same records.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render3d/figure/effects.h"
#include "widgets/model3d/model_library.h"
#include "widgets/model3d/view_configs.h"

namespace Velkar {

struct StatusEffectData;
struct ActionEffectData;

class EffectCatalogue {
public:
    // Seconds a one-shot effect lives.
    static constexpr float kBurstSeconds = 0.6f;
    static constexpr float kCastSeconds = 1.0f;

    EffectCatalogue();

    // A one-shot (or, with `loop`, a lasting) effect template of this shape and colour.
    NodeTemplate Effect(Engine::EffectShape shape, const glm::vec4& colour, bool loop = false);
    // A missile template: the shape flies, a trail follows.
    NodeTemplate Projectile(Engine::EffectShape shape, const glm::vec4& colour);

    // What a hero of this look shows.
    ModelViewConfigs ConfigsFor(const HeroLook& look);
    // The visual table of the statuses and of the heal, death and revival effects.
    std::vector<StatusEffectData> Statuses();
    std::vector<ActionEffectData> Actions();

    static glm::vec4 ColourOf(Engine::FigureRace race);

private:
    std::unordered_map<std::string, NodeTemplate> templates;
};

}  // namespace Velkar
