#include "guild/skills/register_skills.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "guild/guild_utilitites.h"
#include "guild/skills/guild_skill_scene.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"

namespace Velkar {
namespace {

Engine::Task<> ShowSkills() {
    co_await Gallery::Screens().AsyncView(std::string(GuildSkillScene::kScene), true);
    co_await Engine::Delay(300);
}

// The close range's first skill chosen: its detail view and the level-up button.
Engine::Task<> ShowSkillDetail() {
    auto* screen = dynamic_cast<GuildSkillScene*>(Gallery::Screens().Top());
    if (screen == nullptr) throw std::runtime_error("the guild skills are not on top");
    screen->OnTapSkill(RangeType::Close, "CS02");
    co_await Engine::Delay(800);
}

// The final skill of the far range with its passive ladder.
Engine::Task<> ShowPassives() {
    auto* screen = dynamic_cast<GuildSkillScene*>(Gallery::Screens().Top());
    if (screen == nullptr) throw std::runtime_error("the guild skills are not on top");
    co_await screen->OnTapRange(RangeType::Far);
    screen->OnTapSkill(RangeType::Far, "FS05");
    co_await Engine::Delay(800);
}

Engine::Task<> ShowReset() {
    auto data = std::make_shared<PopupGuildResetSkill::ViewData>();
    data->type = RangeType::Close;
    data->item = GuildUtilitites::GetItemReceiveReset(RangeType::Close);
    co_await Gallery::Screens().Popup(std::string(PopupGuildResetSkill::kScene), data);
}

}  // namespace

void RegisterGuildSkills(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                         Gallery* gallery) {
    layouts.RegisterController<GuildSkillScene>("GuildSkillScene");
    layouts.RegisterController<PanelSkillView>("PanelSkillView");
    layouts.RegisterController<SkillDetailView>("SkillDetailView");
    layouts.RegisterController<SkillItem>("SkillItem");
    layouts.RegisterController<SkillGrowUpView>("SkillGrowUpView");
    layouts.RegisterController<SkillDescriptionView>("SkillDescriptionView");
    layouts.RegisterController<SkillDescriptionPanel>("SkillDescriptionPanel");
    layouts.RegisterController<PopupGuildResetSkill>("PopupGuildResetSkill");
    layouts.RegisterScene(scenes, std::string(GuildSkillScene::kScene), "guild/skills_skill");
    layouts.RegisterScene(scenes, std::string(PopupGuildResetSkill::kScene), "guild/skills_reset");
    if (gallery == nullptr) return;
    gallery->Add(std::string(GuildSkillScene::kScene), ShowSkills);
    gallery->AddState(GuildSkillScene::kScene, "detail", ShowSkillDetail);
    gallery->AddState(GuildSkillScene::kScene, "passives", ShowPassives);
    gallery->Add(std::string(PopupGuildResetSkill::kScene), ShowReset);
}

}  // namespace Velkar
