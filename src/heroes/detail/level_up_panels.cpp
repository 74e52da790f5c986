// The hero screen's panels: the name, rarity and lock at the top, the paging arrows and the
// aura in the middle, the stats at the bottom, the skill slots and the view tabs.
#include "engine/ui/core/graphic.h"
#include "heroes/detail/level_up_scene.h"
#include "heroes/lodge/hero_ui.h"
#include "services/menu/menu_texts.h"

#include "engine/animation/particles/ui_particles.h"
#include "engine/animation/tween/tweens.h"
#include "engine/text/letter_case.h"
#include "engine/ui/core/rect_transform.h"
#include "heroes/trial/hero_trial_popup.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"

#include <algorithm>
#include <charconv>

#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "core/text/number_format.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/input/pointer_target.h"
#include "engine/values/number.h"
#include "heroes/detail/level_up_support.h"
#include "heroes/detail/popup_character_stat_info.h"
#include "heroes/detail/popup_confirm_level_up_hero.h"
#include "net/endpoints/heroes/equipment_requests.h"
#include "net/endpoints/heroes/hero_requests.h"
#include "net/request/server_manager.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_requests.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/hero_wire.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/user_interface_lock.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/battle_model/character_info.h"
#include "services/gear/better_equipment.h"
#include "services/gear/hero_gear.h"
#include "services/locale/localization_manager.h"
#include "services/menu/overlay_visibility.h"
#include "services/power/combat_power.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_open_hero.h"
#include "services/roster/owned_heroes.h"
#include "services/tutorial/tutorial_manager.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/prices/price_item.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

using LevelUpSupport::InfoOf;

namespace {

// 720 degrees in 10 seconds is 72 degrees a second, or one turn every 5 seconds. A whole number of
// turns ends each loop at the angle it began, so the aura does not jump when the loop restarts.
constexpr float kAuraTurnDegrees = 720;
constexpr double kAuraSeconds = 10;
// The lock beside the hero's name, shut or open.
constexpr std::string_view lockedSprite = "🔒";
constexpr std::string_view unlockSprite = "🔓";

// Gives nullptr when the configuration is not there, the id has no entry or the entry holds no
// row, so callers test the result. The row is borrowed, not the caller's to free.
const FollowerCharacter* RowOf(const std::string& characterId) {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return nullptr;
    const auto* row = config->FollowerCharacterRef.Find(characterId);
    return row ? row->TryGet() : nullptr;
}

}  // namespace

// Reads entries of the form id-level. The split is at the last dash, so an id may hold dashes
// itself: "sword-a-12" gives the id "sword-a" and level 12. Malformed entries are dropped without
// a word, so the result can be shorter than the input.
std::vector<EquipmentInfo> LevelUpScene::MazeEquipment(const std::vector<std::string>& entries) {
    std::vector<EquipmentInfo> pieces;
    for (const std::string& entry : entries) {
        const auto dash = entry.rfind('-');
        // A dash in first place would leave an empty id.
        if (entry.empty() || dash == std::string::npos || dash == 0) continue;
        int level = 0;
        const char* first = entry.data() + dash + 1;
        const char* last = entry.data() + entry.size();
        const auto [end, error] = std::from_chars(first, last, level);
        // The number must run to the very end of the entry: "sword-12x" stops early, "sword-" has
        // no digits, and a number too large for an int reports an error. All three are skipped.
        if (error != std::errc() || end != last) continue;
        pieces.push_back({.equipmentId = entry.substr(0, dash), .level = level});
    }
    return pieces;
}

// The flag goes straight to SetActive, so true shows the objects despite the method's name.
// RefreshUI passes true for every view but the maze.
void LevelUpScene::HideObjectMazeView(bool active) {
    viewMazeInactive->SetActive(active);
}

// Each slot is set up for the hero and level before ShowSkillText, which takes the reached skill
// level from the slot's own id.
void LevelUpScene::RefreshSkills() {
    const std::string& id = currentCharacterCard->characterId;
    const int level = ShownLevel();
    skillActive->InitActiveSkill(id, level);
    ShowSkillText(*skillActive, id, false, *activeSkillName, *activeSkillText);
    const bool passive = SkillSlot::HasPassiveSkill(id);
    if (passive) {
        skillPassive->InitPassiveSkill(id, level);
        ShowSkillText(*skillPassive, id, true, *passiveSkillName, *passiveSkillText);
    } else {
        // A hero without a passive skill still gets its slot and labels reset, or the texts of the
        // hero shown before would stay in them.
        skillPassive->InitDisable();
        passiveSkillName->SetText(ScreenTexts::Tr("STRING_NO_PASSIVE_SKILL"));
        passiveSkillText->SetText(std::string());
    }
    passiveSkillPanel->SetActive(passive);
}

void LevelUpScene::ShowSkillText(const SkillSlot& slot, const std::string& characterId,
                                 bool isPassive, Engine::Label& name, Engine::Label& text) {
    // The slot's id ends with the skill level the hero has reached; 0 is not learnt yet.
    const std::string& skillId = slot.SkillId();
    // Only the last character counts, as a digit: an id ending in '3' gives 3. An empty id has no
    // last character to read and counts as 0.
    const int reached = skillId.empty() ? 0 : skillId.back() - '0';
    name.SetText(PopupSkillToolTip::GetNameText(characterId, reached, isPassive));
    const std::string description =
        PopupSkillToolTip::GetDescriptionText(characterId, reached, isPassive);
    if (reached >= 1) {
        text.SetText(HighlightNumbers(description));
        return;
    }
    // Not learnt yet: the level that teaches it is the first of the configured thresholds.
    const ConfigAll* config = GameData::TryConfig();
    // A copy is kept in a local string because the view parsed below points into it. Without a
    // configuration it is empty.
    const std::string levels = config && config->GameplayConfig
                                   ? (isPassive ? config->GameplayConfig->levelPassiveSkill
                                                : config->GameplayConfig->levelActiveSkill)
                                   : std::string();
    // With "10;60" the search finds position 2 and the number read is 10. Without a semicolon the
    // whole string is taken. When nothing can be parsed, the description stands alone without the
    // unlock tip.
    const auto first = Engine::ParseInt32(std::string_view(levels).substr(0, levels.find(';')));
    text.SetText("<color=#aaaaaa>" + description + "</color>" +
                 (first ? "\n" + PopupSkillToolTip::GetUnlockTipText(*first) : std::string()));
}

// Runs first among the panel refreshes, since RefreshBotUI reads whether the tabs are active to
// decide on the bar behind them.
void LevelUpScene::RefreshTabs() {
    const std::string& id = currentCharacterCard->characterId;
    // The current trial hero's story offers the trial in place of the page buttons.
    const bool trialStory =
        currentView == ViewType::Library && !id.empty() && id == Utilities::GetHeroTrialId();
    const bool detailsPage = currentView == ViewType::Skill && isDetailsLibrary;
    viewTabs->GetNode()->SetActive(!onlyLibraryView && currentView != ViewType::Maze &&
                                   !detailsPage && !trialStory);
    const int tab = currentView == ViewType::Skill ? 1 : currentView == ViewType::Library ? 2 : 0;
    // Selecting with a notification would run onTabChanged, whose handlers clear isDetailsLibrary
    // and can change the view in the middle of this refresh.
    viewTabs->SelectWithoutNotify(tab);
    const auto tabs = viewTabs->TabList();
    // The third tab opens the story. It is hidden for a trial hero, and the size test covers a tab
    // row with fewer entries.
    if (tabs.size() > 2) tabs[2]->GetNode()->SetActive(!currentCharacterCard->isTrialHero);
    RefreshView();
    // The bar behind the page tabs goes with them, never left standing empty.
    bottomBG->SetActive(viewTabs->GetNode()->ActiveSelf());
    bottomPanel->SetActive(trialStory);
    // isEventAvailable is a callable that may be unset, so it is tested before it is called; unset
    // counts as no event and hides the button.
    btnAdventure->GetNode()->SetActive(trialStory && HeroTrialPopup::isEventAvailable &&
                                       HeroTrialPopup::isEventAvailable());
    bool trialBadge = false;
    if (trialStory) {
        ReddotManager& badges = ReddotManager::Instance();
        for (ReddotName name :
             {ReddotName::HeroTrialEvent, ReddotName::HeroTrialQuest, ReddotName::HeroTrialStage})
            if (badges.IsRegistered(name)) badges.CheckReddot(name);
        trialBadge = badges.HaveReddot(ReddotName::HeroTrialStage) ||
                     badges.HaveReddot(ReddotName::HeroTrialQuest);
    }
    // Set on every refresh, false included, so paging away from the trial hero clears the badge.
    adventureRedDot->SetActive(trialBadge);
}

void LevelUpScene::RefreshTopUI() {
    const std::string& id = currentCharacterCard->characterId;
    nameText->SetText(ScreenTexts::Tr("TOOLTIP_NAME_" + id));
    titleText->SetText(ScreenTexts::Tr("TITLE_" + id));
    starText->SetText(Engine::FormatText("★ {0}", ShownStar()));
    rarityGem->Active(ShownStar());
    rarityStars->Active(ShownStar());
    // The icon follows the toggle, not the card's locked flag: OnValueBlockChange calls this
    // method as soon as the toggle flips. RefreshAll copies the card's flag into the toggle
    // beforehand.
    lockIcon->SetText(std::string(lockToggle->IsOn() ? lockedSprite : unlockSprite));
    const bool library = LibraryMode();
    lockIcon->GetNode()->SetActive(!library);
    lockToggle->GetNode()->SetActive(!library);
    btnReset->GetNode()->SetActive(!library);
    btnRetire->GetNode()->SetActive(!library);
    // A hero of the library is shown at its highest star and level, and says so.
    maxFormText->GetNode()->SetActive(library);
}

void LevelUpScene::RefreshMidUI() {
    const auto& list = PagingList();
    // Library cards have no genId and are objects apart from the owned ones, so they match by
    // characterId. Elsewhere genId decides, and empty ones are left out, or two cards without a
    // genId would pass for the same hero.
    const auto at = std::find_if(list.begin(), list.end(), [&](const auto& card) {
        return card == currentCharacterCard ||
               (LibraryMode() ? card->characterId == currentCharacterCard->characterId
                              : !card->genId.empty() && card->genId == currentCharacterCard->genId);
    });
    // A hero missing from the list gives -1, which hides both arrows, as does a list of one. In a
    // list of three, index 1 shows both.
    const auto index = at == list.end() ? -1 : static_cast<int>(at - list.begin());
    btnPrevious->GetNode()->SetActive(index > 0);
    btnNext->GetNode()->SetActive(index >= 0 && index < static_cast<int>(list.size()) - 1);
    // The aura behind the hero turns on the skill and library pages.
    auraTween.Kill();
    const bool auraShown = currentView == ViewType::Skill || currentView == ViewType::Library;
    aura->SetActive(auraShown);
    if (auraShown) {
        // Starts each refresh from the same angle, whatever angle the stopped tween left.
        aura->SetLocalRotation(glm::quat(glm::vec3(0)));
        auraTween = Engine::RotateBy(*aura, {0, 0, kAuraTurnDegrees}, kAuraSeconds)
                        .SetEase(Engine::Ease::Linear)
                        .SetLoops(Engine::kInfiniteLoops)
                        .SetLink(*this);
    }
}

// Fills one of two sets of labels from one set of computed stats. RefreshTabs must have run before
// it.
void LevelUpScene::RefreshBotUI() {
    CheckCanLevelUp();
    const FollowerCharacter* row = RowOf(currentCharacterCard->characterId);
    // Outside the library the level comes from sync, so the stats and power follow levels still
    // pending. In library mode the last argument strips gear, signature and artifact.
    CharacterInfo info = InfoOf(*currentCharacterCard, ShownLevel(), ShownStar(), LibraryMode());
    if (currentView == ViewType::Maze) {
        // A maze hero's gear is written on its card as text entries, so it is parsed and added
        // before the stats are computed.
        for (EquipmentInfo& piece : MazeEquipment(currentCharacterCard->equipments))
            info.Equipments.push_back(std::move(piece));
    }
    const BonusStatList stats = CalculatorCombatPower::GetAllStats(info);
    // The fraction is cut off, not rounded: 1234.9 is formatted as 1234.
    const auto money = [](float value) {
        return NumberFormatUtil::FormatMoney(static_cast<double>(Engine::TruncateToInt64(value)));
    };
    // The details page of a library entry has labels of its own, and the page buttons go.
    const bool details = currentView == ViewType::Skill && isDetailsLibrary;
    panelBot->SetActive(!details);
    panelBotDetails->SetActive(details);
    bottomBG->SetActive(!details && viewTabs->GetNode()->ActiveSelf());
    bottomButton->SetActive(!details);
    Engine::Label& race = details ? *detailsRaceText : *raceText;
    Engine::Label& range = details ? *detailsRangeText : *rangeText;
    Engine::UiImage& raceIcon = details ? *detailsRaceImage : *statRaceImage;
    Engine::UiImage& rangeIcon = details ? *detailsRangeImage : *rangeImage;
    // Without a configuration row the race and range labels and icons keep what they showed, while
    // the numbers below are still updated.
    if (row) {
        race.SetText(ScreenTexts::Tr(
            "STRING_RACE_" + Engine::ToUpperAscii(std::string(Engine::EnumName(row->race)))));
        const RangeType reach = RangeOfDistance(row->distanceAttack);
        range.SetText(
            ScreenTexts::Tr(reach == RangeType::Far ? "STRING_REACH_FAR" : "STRING_REACH_CLOSE"));
        if (IconManager* icons = IconManager::TryInstance()) {
            // A missing sprite leaves the icon as it was.
            if (const auto* sprite = icons->GetRaceIcon(row->race)) raceIcon.SetSprite(*sprite);
            if (const auto* sprite = icons->GetClassIcon(reach)) rangeIcon.SetSprite(*sprite);
        }
    }
    (details ? *detailsPowerText : *powerText)
        .SetText(NumberFormatUtil::FormatMoney(
            static_cast<double>(CalculatorCombatPower::FormalCombatPower(stats))));
    (details ? *detailsLevelText : *levelValueText).SetText(std::to_string(ShownLevel()));
    (details ? *detailsHpText : *hpText).SetText(money(StatValue(stats, StatType::MaxHp)));
    (details ? *detailsAttackText : *attackText).SetText(money(StatValue(stats, StatType::Attack)));
    (details ? *detailsDefenceText : *defenceText)
        .SetText(money(StatValue(stats, StatType::Defence)));
}

}  // namespace Velkar
