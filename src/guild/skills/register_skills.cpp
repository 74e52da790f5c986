/*
 * Registers the controllers and the two scenes of the guild skills and, when a gallery is given,
 * the coroutines that bring those scenes into the states to be pictured. ShowSkills opens the
 * screen; the detail, passives and maxLevel states then work on the screen already on top and
 * throw if it is another one. They drive it through its public tap methods, and each waits at the
 * end before it finishes. The reset popup is opened on its own with data built here.
 */
#include "guild/skills/register_skills.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/state/game_data.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "guild/guild_utilitites.h"
#include "guild/skills/guild_skill_scene.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/guild/guild_config.h"
#include "records/guild/guild_save.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"

namespace Velkar {
namespace {

Engine::Task<> ShowSkills() {
    co_await Gallery::Screens().AsyncView(std::string(GuildSkillScene::kScene), true);
    // The state counts as reached only after this further wait, not as soon as the view call
    // completes.
    co_await Engine::Delay(300);
}

// The close range's first skill chosen: its detail view and the level-up button.
Engine::Task<> ShowSkillDetail() {
    // The cast gives null both for an empty top and for a different screen, so the one check below
    // covers both before the pointer is used.
    auto* screen = dynamic_cast<GuildSkillScene*>(Gallery::Screens().Top());
    if (screen == nullptr) throw std::runtime_error("the guild skills are not on top");
    screen->OnTapSkill(RangeType::Close, "CS02");
    // OnTapSkill returns nothing to await, so a fixed wait stands in for its completion.
    co_await Engine::Delay(800);
}

// The final skill of the far range with its passive ladder.
Engine::Task<> ShowPassives() {
    auto* screen = dynamic_cast<GuildSkillScene*>(Gallery::Screens().Top());
    if (screen == nullptr) throw std::runtime_error("the guild skills are not on top");
    // The range change is awaited first, so the tap below comes after the far range's switch has
    // finished.
    co_await screen->OnTapRange(RangeType::Far);
    screen->OnTapSkill(RangeType::Far, "FS05");
    co_await Engine::Delay(800);
}

// The far range's final skill researched to its last level: no price, the short max text.
Engine::Task<> ShowMaxLevel() {
    auto* screen = dynamic_cast<GuildSkillScene*>(Gallery::Screens().Top());
    if (screen == nullptr) throw std::runtime_error("the guild skills are not on top");
    constexpr std::string_view kFinal = "FS05";
    const GuildSkillConfig& row = *GameData::Config().GuildSkillConfigRef.At(std::string(kFinal));
    // A reference into the loaded save, so the level set below stays in it after this state has
    // been shown.
    auto& skills = GameData::Save().guild->guildSkills;
    auto found = std::find_if(skills.begin(), skills.end(),
                              [&](const auto& skill) { return skill && skill->id == kFinal; });
    // A save without this skill gets a new record holding just the id; its level is set below, on
    // the same path as for an existing record.
    if (found == skills.end()) {
        auto skill = Engine::MakeRef<GuildSkillResponse>();
        skill->id = std::string(kFinal);
        skills.push_back(skill);
        // Adding to the list may invalidate the old iterator, which was the end in any case, so it
        // is taken again to point at the new record.
        found = std::prev(skills.end());
    }
    (*found)->level = row.maxLevel;
    // The screen was opened before the save changed, so it is activated again before the range and
    // the skill are chosen.
    screen->OnActive(nullptr);
    co_await screen->OnTapRange(RangeType::Far);
    screen->OnTapSkill(RangeType::Far, std::string(kFinal));
    co_await Engine::Delay(800);
}

// Both fields must name the same range, as the popup receives the refund ready-made.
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
    // Without a gallery the screens are still fully registered; only the pictures are left out.
    if (gallery == nullptr) return;
    gallery->Add(std::string(GuildSkillScene::kScene), ShowSkills);
    // This state and the two below need ShowSkills to have run, because they look for its screen
    // on top.
    gallery->AddState(GuildSkillScene::kScene, "detail", ShowSkillDetail);
    gallery->AddState(GuildSkillScene::kScene, "passives", ShowPassives);
    gallery->AddState(GuildSkillScene::kScene, "maxLevel", ShowMaxLevel);
    gallery->Add(std::string(PopupGuildResetSkill::kScene), ShowReset);
}

}  // namespace Velkar
