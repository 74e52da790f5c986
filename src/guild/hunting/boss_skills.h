// A guild boss's row and skills as the hunting screens show them: the active skill and the
// passive skills listed in the boss's row, their icons, and the skill tooltip.
#pragma once

#include <string>
#include <vector>

#include "records/core/record_types.h"

namespace Velkar {

namespace Engine {
class UiImage;
}

struct DungeonBossConfig;

namespace BossSkills {

// The boss's configuration row; empty for an unknown boss.
Ref<DungeonBossConfig> Row(const std::string& bossId);
// The passive skill ids of the row, in order; none for an empty row.
std::vector<std::string> Passives(const Ref<DungeonBossConfig>& row);
void ShowIcon(Engine::UiImage& image, const std::string& skillId);
// Opens the skill tooltip; returns at once.
void OpenTip(const std::string& skillId);

}  // namespace BossSkills
}  // namespace Velkar
