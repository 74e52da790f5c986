/*
 * Shows what a hero, boss, main character or elder tree skill does at its various levels, and runs
 * the button that opens the tooltip for hero skills. SkillSlot turns a hero's level into a skill
 * id such as "H12-P2"; PopupSkillToolTip takes that id apart again to find the texts, so both have
 * to agree on its form. PopupSkillToolTipv2 instead receives the ids of its levels ready made from
 * the caller. In both popups the list of further levels is rich text: levels still locked are
 * grey, passed ones white and the current one cyan.
 */
#include "heroes/skills/popup_skill_tool_tip.h"

#include <regex>
#include <string>
#include <utility>

#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/text/format.h"
#include "heroes/lodge/hero_ui.h"
#include "records/battle/skill_manager.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_manager.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/character_model.h"

namespace Velkar {

namespace {

// A sign, percent sign or bracket next to a number goes with it.
const std::regex& NumberRegex() {
    // Compiled once, on first use. Each \S? takes at most one neighbouring non-space character, so
    // "+12.5%" matches whole, while "1,234,567" matches as "1,234," and then "567".
    static const std::regex pattern(R"(\S?\d+\.?,?\d*\S?)");
    return pattern;
}

// Splits a ';' list into numbers: "1;20;40" gives {1, 20, 40} and an empty text gives an empty
// list. Empty pieces are dropped, so what follows moves up a position: "1;;40" gives {1, 40}. The
// loop runs while start <= size because a trailing ';' leaves start exactly at the end, where
// substr still returns an empty piece.
std::vector<int> ParseLevels(const std::string& text) {
    std::vector<int> levels;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find(';', start);
        const std::string piece = text.substr(start, end == std::string::npos ? end : end - start);
        if (!piece.empty()) levels.push_back(std::atoi(piece.c_str()));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return levels;
}

// Reads 0 outside the list, so a skill level without a configured unlock level still gets a tip
// text.
int At(const std::vector<int>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : 0;
}

bool SkillExists(const std::string& id, bool isPassive) {
    const SkillManager* skills = nullptr;
    // A logic_error from the battle data counts as "no such skill", so callers can ask without
    // checking first that the skill tables are there.
    try {
        skills = &BattleData::Skills();
    } catch (const std::logic_error&) {
        return false;
    }
    return isPassive ? skills->DictPassiveSkill.Contains(id) : skills->DictActiveSkill.Contains(id);
}

// An empty text where the table has no translation.
std::string TranslateOrEmpty(const std::string& key) {
    const std::string text = ScreenTexts::Tr(key);
    // Without an interface a key reads as itself; a key the texts lack reads as "<KEY>".
    return text == key || text == "<" + key + ">" ? std::string() : text;
}

}  // namespace

// In the replacement $& stands for the whole match: "Deals +15% damage" becomes "Deals
// <color=green>+15%</color> damage". Pass it plain text only, because the digits in a tag such as
// <color=#00ffff> would be matched and wrapped too.
std::string HighlightNumbers(const std::string& description) {
    return std::regex_replace(description, NumberRegex(), "<color=green>$&</color>");
}

// ---- Hero skills ----------------------------------------------------------------------------

void PopupSkillToolTip::OnAwake() {
    closeButton->onClick = Call(&PopupSkillToolTip::OnKeyBack);
}

void PopupSkillToolTip::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    // The unlock levels are read on the first activation and kept for the later ones.
    if (!isInitialized) {
        isInitialized = true;
        const ConfigAll* config = GameData::TryConfig();
        if (config && config->GameplayConfig) {
            levelUnlockActives = ParseLevels(config->GameplayConfig->levelActiveSkill);
            levelUnlockPassives = ParseLevels(config->GameplayConfig->levelPassiveSkill);
        }
    }
    PlayUiSound(UiClipId::UI_pop);
    auto tip = std::dynamic_pointer_cast<SkillToolTipData>(data);
    // The cast gives null for missing data as well as for data of another type, so both end here.
    if (!tip) throw std::invalid_argument("the skill tooltip needs a skill id");
    Show(*tip);
    IsAsyncComplete = true;
}

// Takes a hero or boss skill id apart and fills the texts. "H12-P2" gives tail "P2", hence passive
// at level 2, and hero id "H12" once the last three characters are cut. Level 0 means the skill is
// not learnt yet. Ids starting with "A" or "W" have another form and go to ShowCharacterSkill.
void PopupSkillToolTip::Show(const SkillToolTipData& data) {
    const std::string& id = data.SkillId;
    // Switched on again on every call, since an earlier call for a boss leaves the panel hidden.
    nextLevelPanel->SetActive(true);
    if (id.starts_with("A") || id.starts_with("W")) {
        ShowCharacterSkill(id);
        return;
    }
    const size_t dash = id.find('-');
    const std::string tail = dash == std::string::npos ? std::string() : id.substr(dash + 1);
    const bool isPassive = !tail.empty() && tail[0] == 'P';
    // The level is a single digit right behind the 'A' or 'P'.
    const int level = tail.size() > 1 ? tail[1] - '0' : 0;
    const std::string heroId = id.size() > 3 ? id.substr(0, id.size() - 3) : id;
    std::vector<std::string> ids;
    for (int k = 1; k <= MaxLevelCharacterSkill; ++k) {
        const std::string levelId =
            Engine::FormatText(isPassive ? "{0}-P{1}" : "{0}-A{1}", heroId, k);
        // Only levels the skill table holds are listed, so a hero with two levels gets no entry
        // for a third.
        if (SkillExists(levelId, isPassive)) ids.push_back(levelId);
    }
    const std::vector<int>& unlock = isPassive ? levelUnlockPassives : levelUnlockActives;
    skillNameText->SetText(GetNameText(heroId, level, isPassive));
    const bool boss = id.starts_with("B");
    // A boss skill is described at its own level. A hero skill has its first level described here,
    // whatever level is reached, and the higher ones in the list below.
    const std::string desc = GetDescriptionText(heroId, boss ? level : 1, isPassive);
    // Numbers turn green only once the skill is learnt; before that the whole text is grey and
    // followed by the level that unlocks it, the first entry of the list.
    skillDescriptionText->SetText(level != 0 ? HighlightNumbers(desc)
                                             : "<color=#aaaaaa>" + desc + "</color>\n" +
                                                   GetUnlockTipText(At(unlock, 0)));
    passive->SetActive(isPassive);
    if (boss) {
        nextLevelPanel->SetActive(false);
        return;
    }
    std::string next;
    // Starts at the second id because the first level is already in the main description.
    for (size_t i = 1; i < ids.size(); ++i) {
        const std::string& levelId = ids[i];
        const size_t at = levelId.find('-');
        const int k = at == std::string::npos   ? levelId.back() - '0'
                      : at + 2 < levelId.size() ? levelId[at + 2] - '0'
                                                : 0;
        const std::string text = GetDescriptionText(heroId, k, isPassive);
        // With level 2 reached, k = 2 is cyan and k = 3 is grey with a red tip. The tip reads
        // entry k - 1, so with unlock levels {1, 20, 40} level 3 names 40.
        if (level < k) {
            next += "<color=#aaaaaa>" + text + "</color>\n" + GetUnlockTipText(At(unlock, k - 1)) +
                    "\n";
        } else {
            next += (k < level ? "<color=white>" : "<color=#00ffff>") + text + "</color>\n";
        }
    }
    nextLevelDescriptionText->SetText(std::move(next));
}

// Handles main character skills, whose text keys are the id with '_' for '-'. For "A01-2" the stem
// is "A01_2" and the level is its last character, 2. Here the main description is the one of the
// current level, and no unlock tips are added.
void PopupSkillToolTip::ShowCharacterSkill(const std::string& id) {
    const bool isPassive = id.starts_with("A");
    const char c = id.empty() ? '0' : id.back();
    std::string stem = id;
    std::replace(stem.begin(), stem.end(), '-', '_');
    const std::string namePrefix = isPassive ? "SKILL_PASSIVE_" : "SKILL_ACTIVE_";
    const std::string descPrefix = isPassive ? "DESC_SKILL_PASSIVE_" : "DESC_SKILL_ACTIVE_";
    skillNameText->SetText(Engine::FormatText("{0} ({1}{2})", ScreenTexts::Tr(namePrefix + stem),
                                              ScreenTexts::Tr("STRING_LV"), std::string(1, c)));
    passive->SetActive(isPassive);
    const std::string desc = ScreenTexts::Tr(descPrefix + stem);
    skillDescriptionText->SetText(c != '0' ? HighlightNumbers(desc)
                                           : "<color=#aaaaaa>" + desc + "</color>");
    const int level = c - '0';
    std::string next;
    // The stem without its level digit, so the loop can append each level: "A01_2" becomes "A01_",
    // and i = 3 asks for the key ending in "A01_3".
    const std::string base = stem.empty() ? stem : stem.substr(0, stem.size() - 1);
    for (int i = 2; i <= MaxLevelMainCharacterSkill; ++i) {
        const char* colour = level < i   ? "<color=#aaaaaa>"
                             : i < level ? "<color=white>"
                                         : "<color=#00ffff>";
        next += colour + ScreenTexts::Tr(Engine::FormatText("{0}{1}{2}", descPrefix, base, i)) +
                "</color>\n";
    }
    nextLevelDescriptionText->SetText(std::move(next));
}

std::string PopupSkillToolTip::GetNameText(const std::string& characterId, int level,
                                           bool isPassive) {
    // The keys start at level 1, so a skill not learnt yet borrows the first level's name, without
    // the level number behind it.
    const int keyLevel = level == 0 ? 1 : level;
    const std::string key = Engine::FormatText(
        isPassive ? "SKILL_PASSIVE_{0}_P{1}" : "SKILL_ACTIVE_{0}_A{1}", characterId, keyLevel);
    if (characterId.starts_with("B")) return ScreenTexts::Tr(key);
    return ScreenTexts::Tr(key) + " " +
           (level >= 1 ? Engine::FormatText("{0}{1}", ScreenTexts::Tr("STRING_LV"), level) : "");
}

std::string PopupSkillToolTip::GetDescriptionText(const std::string& characterId, int level,
                                                  bool isPassive) {
    const int keyLevel = level == 0 ? 1 : level;
    return ScreenTexts::Tr(
        Engine::FormatText(isPassive ? "DESC_SKILL_PASSIVE_{0}_P{1}" : "DESC_SKILL_ACTIVE_{0}_A{1}",
                           characterId, keyLevel));
}

// Also used by PopupSkillToolTipv2, which keeps the red tip the same in both popups.
std::string PopupSkillToolTip::GetUnlockTipText(int level) {
    return "<color=red>(" + Engine::FormatText(ScreenTexts::Tr("DESC_SKILL_LEVEL_TIP"), level) +
           ")</color>";
}

// ---- Elder tree skills ----------------------------------------------------------------------

void PopupSkillToolTipv2::OnAwake() {
    closeButton->onClick = Call(&PopupSkillToolTipv2::OnKeyBack);
    IsAsyncComplete = true;
}

void PopupSkillToolTipv2::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    auto tip = std::dynamic_pointer_cast<PopupData>(data);
    if (!tip) throw std::invalid_argument("the skill tooltip needs its skill levels");
    Show(*tip);
}

// Element j of passiveSkillIds describes level j + 1, and currentIndex is the level reached, with
// 0 for none. With three ids and currentIndex 2, the first id fills the main text, the second is
// cyan and the third is grey with its tip.
void PopupSkillToolTipv2::Show(const PopupData& data) {
    nextLevelPanel->SetActive(data.passiveSkillIds.size() > 1);
    // Without a sprite for the skill the image keeps the one it has.
    if (const auto* sprite = HeroUi::Sprite(data.skillId)) skillItem->SetSprite(*sprite);
    skillNameText->SetText(GetNameText(data.skillId));
    // Looks up by level, not by position, and gives 0 for a level the caller left out.
    const auto unlockAt = [&data](int level) {
        const auto found = data.unlockLevels.find(level);
        return found == data.unlockLevels.end() ? 0 : found->second;
    };
    const std::string desc =
        data.passiveSkillIds.empty() ? std::string() : GetDescriptionText(data.passiveSkillIds[0]);
    skillDescriptionText->SetText(data.currentIndex != 0
                                      ? HighlightNumbers(desc)
                                      : "<color=#aaaaaa>" + desc + "</color>\n" +
                                            PopupSkillToolTip::GetUnlockTipText(unlockAt(1)));
    std::string next;
    for (size_t j = 1; j < data.passiveSkillIds.size(); ++j) {
        const int k = static_cast<int>(j) + 1;
        const std::string text = GetDescriptionText(data.passiveSkillIds[j]);
        if (data.currentIndex < k) {
            next += "<color=#aaaaaa>" + text + "</color>\n" +
                    PopupSkillToolTip::GetUnlockTipText(unlockAt(k)) + "\n\n";
        } else {
            next += (k < data.currentIndex ? "<color=white>" : "<color=#00ffff>") + text +
                    "</color>\n\n";
        }
    }
    nextLevelDescriptionText->SetText(std::move(next));
}

std::string PopupSkillToolTipv2::GetNameText(const std::string& skillId) {
    return TranslateOrEmpty("SKILL_PASSIVE_" + skillId);
}

std::string PopupSkillToolTipv2::GetDescriptionText(const std::string& skillId) {
    return TranslateOrEmpty("DESC_SKILL_PASSIVE_" + skillId);
}

// ---- Skill slot -----------------------------------------------------------------------------

void SkillSlot::OnAwake() {
    button->onClick = [this] { OnTabButton(); };
    // Disable has no node of its own, so RefreshUI hides both the locked and the unlocked one for
    // it.
    dictSlotTypeObj = {{SlotType::Locked, lockedObject.Ptr().get()},
                       {SlotType::Unlock, unlockObject.Ptr().get()},
                       {SlotType::Disable, nullptr}};
}

void SkillSlot::InitActiveSkill(const std::string& characterId, int level) {
    InitSkill(characterId, level, false);
}

void SkillSlot::InitPassiveSkill(const std::string& characterId, int level) {
    InitSkill(characterId, level, true);
}

// Works out the skill level n from the hero's level and the configured unlock list, then builds
// the id the tooltip parses.
void SkillSlot::InitSkill(const std::string& characterId, int level, bool isPassive) {
    // Stays Unlock even when n is below 1, so a skill not learnt yet can still be tapped and its
    // tooltip shows the grey text with the unlock tip.
    currentType = SlotType::Unlock;
    const ConfigAll* config = GameData::TryConfig();
    const std::string levels = config && config->GameplayConfig
                                   ? (isPassive ? config->GameplayConfig->levelPassiveSkill
                                                : config->GameplayConfig->levelActiveSkill)
                                   : std::string();
    const int n = CharacterModel::GetLevelSkillByLevelChar(level, levels);
    // Keeps the real level, such as "H12-A0", because the tooltip tells an unlearnt skill by that
    // 0; only the picture falls back to level 1.
    currentIdSkill = Engine::FormatText(isPassive ? "{0}-P{1}" : "{0}-A{1}", characterId, n);
    if (auto* icons = IconManager::TryInstance()) {
        // A skill not learnt yet shows its first level's picture, greyed.
        const std::string pictured =
            n < 1 ? Engine::FormatText(isPassive ? "{0}-P1" : "{0}-A1", characterId)
                  : currentIdSkill;
        if (const auto* icon = icons->GetActiveSkillIcon(pictured)) skillImage->SetSprite(*icon);
    }
    // This lock sits on a skill that is not learnt; lockedObject is for a slot that InitLock has
    // closed altogether.
    lockSkill->SetActive(n < 1);
    skillImage->colour = n < 1 ? glm::vec4(0.5F, 0.5F, 0.5F, 1) : glm::vec4(1, 1, 1, 1);
    RefreshUI();
}

bool SkillSlot::HasPassiveSkill(const std::string& characterId) {
    return SkillExists(Engine::FormatText("{0}-P{1}", characterId, 1), true);
}

void SkillSlot::InitLock() {
    currentType = SlotType::Locked;
    currentIdSkill.clear();
    RefreshUI();
}

void SkillSlot::InitDisable() {
    currentType = SlotType::Disable;
    currentIdSkill.clear();
    RefreshUI();
}

// Shows the node of the current type and hides the others. It has to run after each change of
// currentType, as the Init methods do, and after OnAwake has filled the map.
void SkillSlot::RefreshUI() {
    for (const auto& [type, node] : dictSlotTypeObj) {
        if (node) node->SetActive(type == currentType);
    }
    button->SetInteractable(currentType == SlotType::Unlock);
}

void SkillSlot::OnTabButton() {
    if (currentType != SlotType::Unlock) return;
    // Runs before the popup is requested, so the owner of the slot can act first.
    if (OnBeforeShow) OnBeforeShow();
    auto data = std::make_shared<SkillToolTipData>();
    data->SkillId = currentIdSkill;
    SceneManager::Instance().Popup(std::string(PopupSkillToolTip::kScene), data);
}

}  // namespace Velkar
