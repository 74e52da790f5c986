/*
 * Looks up a boss's row by id and turns the skill ids in it into icons and a tooltip. Missing
 * configuration, row or icon manager ends in an empty result or an unchanged image.
 */
#include "guild/hunting/boss_skills.h"

#include <algorithm>
#include <memory>

#include "core/state/game_data.h"
#include "engine/ui/graphics/ui_image.h"
#include "heroes/skills/popup_skill_tool_tip.h"
#include "records/core/config_all.h"
#include "records/guild/guild_boss_config.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"

namespace Velkar::BossSkills {

Ref<DungeonBossConfig> Row(const std::string& bossId) {
    const ConfigAll* config = GameData::TryConfig();
    const auto* row = config ? config->DungeonBossConfigRef.Find(bossId) : nullptr;
    return row ? *row : Ref<DungeonBossConfig>();
}

// Splits the id list at semicolons and skips empty pieces, so "a;;b;" gives "a" and "b".
std::vector<std::string> Passives(const Ref<DungeonBossConfig>& row) {
    std::vector<std::string> ids;
    if (!row) return ids;
    const std::string& text = row->passiveSkillId;
    std::size_t start = 0;
    while (start <= text.size()) {
        // When no semicolon is left, find returns npos, and min turns that into the text's length.
        // The last id is then cut normally, and start becomes size + 1, which ends the loop.
        const std::size_t end = std::min(text.find(';', start), text.size());
        if (end > start) ids.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return ids;
}

void ShowIcon(Engine::UiImage& image, const std::string& skillId) {
    IconManager* icons = IconManager::TryInstance();
    if (const Engine::Sprite* sprite = icons ? icons->GetActiveSkillIcon(skillId) : nullptr)
        image.SetSprite(*sprite);
}

void OpenTip(const std::string& skillId) {
    auto data = std::make_shared<SkillToolTipData>();
    data->SkillId = skillId;
    (void)SceneManager::Instance().Popup(std::string(PopupSkillToolTip::kScene), data);
}

}  // namespace Velkar::BossSkills
