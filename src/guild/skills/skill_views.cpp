/*
 * Draws the parts of the guild skill screen from the view data given to them, the configuration
 * and the save. A range panel clones one slot for each skill and hands id, level and callback down
 * to the slot's cell; a tap travels back up through those callbacks. Levels are held in the view
 * data and not read from the save, so a gained level must be reported to both the panel and the
 * detail view through their OnLevelUp. The passive ladder keeps no data and writes its texts anew
 * on each Show.
 */
#include "guild/skills/skill_views.h"

#include <algorithm>

#include <fmt/format.h>
// Must stand before the include: it makes the generic PCRE2 names mean the 8-bit functions, which
// match the bytes of std::string.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "guild/guild_utilitites.h"
#include "guild/screens/guild_screen_util.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/guild/guild_config.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "widgets/fitting/fitted_height.h"

namespace Velkar {

namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kGrey{0.45f, 0.45f, 0.5f, 1};
constexpr glm::vec4 kRed{1, 0.35f, 0.35f, 1};
// The text of a skill at its last level.
constexpr std::string_view kMaxLevelText = "STRING_MAX_LV";

// Null when the configuration is not loaded, the id is unknown or the entry is empty, so callers
// must check. The row belongs to the configuration and must not be freed.
const GuildSkillConfig* Row(std::string_view skillId) {
    const ConfigAll* config = GameData::TryConfig();
    if (config == nullptr) return nullptr;
    const auto* row = config->GuildSkillConfigRef.Find(std::string(skillId));
    return row ? row->TryGet() : nullptr;
}

// Set both needs to -1 before the call. Afterwards a value of 0 or more is read as a requirement
// that is not met.
bool CanLevelUp(const std::string& id, int level, int& previousNeed, int& guildNeed) {
    return GuildUtilitites::IsCanLevelUp(id, level, previousNeed, guildNeed);
}

// For callers that want only the yes or no and not the reason.
bool CanLevelUpNow(const std::string& id, int level) {
    int previous = -1;
    int guild = -1;
    return CanLevelUp(id, level, previous, guild);
}

// A compiled pattern has to be released by PCRE2's own function, not by delete.
struct CodeFree {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};

const pcre2_code* NumberPattern() {
    // Compiled once, on the first call, and kept for the life of the program. If compiling fails
    // this stays null, and ColourNumbers then returns its text unchanged.
    static const std::unique_ptr<pcre2_code, CodeFree> code = [] {
        int error = 0;
        PCRE2_SIZE offset = 0;
        const std::string_view pattern = SkillDescriptionPanel::NumberRegex;
        // UTF mode makes the pattern's \S match a whole character and not a single byte of a
        // longer one. The size is passed along, so the view needs no terminating zero.
        return std::unique_ptr<pcre2_code, CodeFree>(
            pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), PCRE2_UTF,
                          &error, &offset, nullptr));
    }();
    return code.get();
}

}  // namespace

// ---- Cell ---------------------------------------------------------------------------------

void SkillItem::OnAwake() {
    // Set once and reads viewData at the time of the tap, so Init can replace the data without
    // wiring the button again.
    skillButton->onClick = [this] {
        SoundManager::PlayUi(UiClipId::UI_tap, this);
        // The cells in the detail view and the passive ladder are given no callback; a tap there
        // plays the sound and does nothing more.
        if (viewData.onClick) viewData.onClick();
    };
}

void SkillItem::Init(ViewData data) {
    // An unknown id is logged and leaves the cell as it was, with the earlier picture and
    // callback, because viewData is replaced only after this check.
    const GuildSkillConfig* row = Row(data.skillId);
    if (row == nullptr) {
        Engine::LogError(Engine::LogChannel::General, "skillId = {} not exist in config",
                         data.skillId);
        return;
    }
    // The argument is empty from here on, so the code below reads viewData instead.
    viewData = std::move(data);
    if (const Engine::Sprite* sprite = GuildUtilitites::GetSkillItem(*row)) {
        skillIcon->SetSprite(*sprite);
    } else {
        // With no ready sprite, the picture is looked up by the row's icon name, or by the skill's
        // id if that name is empty.
        skillIcon->SetSprite(row->icon.empty() ? row->id : row->icon);
    }
    levelText->SetText(fmt::format("{}/{}", viewData.currentLevel, row->maxLevel));
    const bool unlocked = GuildUtilitites::SkillUnlocked(viewData.skillId, viewData.currentLevel);
    skillIcon->colour = unlocked ? kWhite : kGrey;
}

// Init leaves this effect alone, so a reused cell has to be told again after each Init, as
// SkillDetailView::Init does.
void SkillItem::ShowFXUnlock(bool show) {
    fxUnlock->SetActive(show);
}

// ---- Slot ---------------------------------------------------------------------------------

float SkillDetailView::Progress(int level, int sliderLength, int maxLevel) {
    if (sliderLength < 1) return 0;
    // With a slider length of 5 and a maximum of 10, level 3 gives 3 / 5 = 0.6, and level 7 gives
    // 1.4, which is clamped to 1.
    const int span = std::min(sliderLength, maxLevel);
    // A maximum below 1 would otherwise end up as the divisor.
    if (span < 1) return 0;
    return std::clamp(static_cast<float>(level) / static_cast<float>(span), 0.0f, 1.0f);
}

void SkillDetailView::Init(const ViewData& data) {
    // OnTap of the panel compares against this id. The highlight itself is not touched here, so
    // the chosen slot stays highlighted when the panel is filled again.
    currentId = data.id;
    skillItem->Init({.skillId = data.id, .currentLevel = data.level, .onClick = data.onClick});
    skillItem->ShowFXUnlock(CanLevelUpNow(data.id, data.level));
    const GuildSkillConfig* row = Row(data.id);
    progressBar->SetValue(row ? Progress(data.level, row->sliderLength, row->maxLevel) : 0.0f);
}

void SkillDetailView::HighLight(bool show) {
    highlight->SetActive(show);
}

// ---- Range panel --------------------------------------------------------------------------

void PanelSkillView::ViewData::Add(const std::string& id, int level) {
    // The callback is copied as it is now, so onClick must be set before Add is called; setting it
    // later does not reach skills already added. Copying the id as well keeps the lambda
    // independent of this object's lifetime.
    skillData.push_back({.id = id, .level = level, .onClick = [tap = onClick, id] {
                             if (tap) tap(id);
                         }});
}

void PanelSkillView::OnAwake() {
    // The template is only a source for clones and is never filled itself.
    slotTemplate->GetNode()->SetActive(false);
}

void PanelSkillView::Init(std::shared_ptr<ViewData> data) {
    // Shared with the caller, so OnLevelUp and OnReset also change the caller's object. Null is
    // allowed and hides every slot.
    viewData = std::move(data);
    Fill();
}

void PanelSkillView::Fill() {
    const std::size_t count = viewData ? viewData->skillData.size() : 0;
    const auto parent = slotTemplate->GetNode()->ParentPtr();
    // Slots are added when needed and never removed. After five skills and then three, five slots
    // remain and the last two are inactive.
    while (slots.size() < count) {
        auto node = Engine::Instantiate(slotTemplate->NodePtr(), parent);
        slots.push_back(node->Get<SkillDetailView>());
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Clones are made from an inactive template, so a slot in use has to be switched on here.
        slots[i]->GetNode()->SetActive(i < count);
        if (i < count) slots[i]->Init(viewData->skillData[i]);
    }
}

void PanelSkillView::OnTap(const std::string& skillId) {
    for (const auto& slot : slots)
        slot->HighLight(!skillId.empty() && slot->CurrentId() == skillId);
}

// Adds exactly one level and checks no maximum, so call it once for each level really gained.
void PanelSkillView::OnLevelUp(const std::string& skillId) {
    if (!viewData) return;
    for (auto& skill : viewData->skillData)
        if (skill.id == skillId) ++skill.level;
    // Every slot is drawn again, not just the raised one, because a new level can meet another
    // skill's requirement and so change its unlock effect.
    Fill();
}

void PanelSkillView::OnReset() {
    if (!viewData) return;
    for (auto& skill : viewData->skillData) skill.level = 0;
    Fill();
}

// ---- Stat gain ----------------------------------------------------------------------------

std::string SkillGrowUpView::BonusText(float value, int level) {
    // The value is a fraction for one level: 0.015 at level 3 gives 0.015 * 3 * 100, shown as
    // "+4.50%".
    return fmt::format("+{:.2f}%", static_cast<double>(value) * level * 100);
}

void SkillGrowUpView::Init(const ViewData& data) {
    statText->SetText(GuildScreens::Tr(StatTypeUtilities::GetStaticName(data.statData.Type)));
    oldText->SetText(BonusText(data.statData.Value, data.oldLevel));
    newText->SetText(BonusText(data.statData.Value, data.nextLevel));
}

// The next level is written without a check, so it is meant for a skill below its maximum; Refresh
// uses InitMaxLevel otherwise.
void SkillGrowUpView::InitLevel(int level) {
    statText->SetText(GuildScreens::Tr("STRING_LV"));
    oldText->SetText(std::to_string(level));
    newText->SetText(std::to_string(level + 1));
}

void SkillGrowUpView::InitMaxLevel() {
    statText->SetText(GuildScreens::Tr("STRING_LV"));
    oldText->SetText(GuildScreens::Tr(kMaxLevelText));
    newText->SetText(GuildScreens::Tr(kMaxLevelText));
}

// ---- Detail -------------------------------------------------------------------------------

void SkillDescriptionView::OnAwake() {
    growTemplate->GetNode()->SetActive(false);
    priceTemplate->GetNode()->SetActive(false);
    levelEffect->SetActive(false);
}

void SkillDescriptionView::Init(ViewData value) {
    data = std::move(value);
    hasData = true;
    Refresh();
}

// Rebuilds everything from the stored id and level, so it can also be called alone when amounts in
// the save have changed. Before the first Init it does nothing.
void SkillDescriptionView::Refresh() {
    if (!hasData) return;
    // Price and error both start hidden, and the branches below show just one of them. For an
    // unknown id both stay hidden.
    errorText->GetNode()->SetActive(false);
    priceRow->SetActive(false);
    const GuildSkillConfig* row = Row(data.id);
    if (row == nullptr) return;
    descriptionText->SetText(GuildUtilitites::GetSkillDescription(*row));
    skillItem->Init({.skillId = data.id, .currentLevel = data.level});
    // The number of rows depends on the skill, so they are built anew. The nodes must be destroyed
    // before the list is cleared, since it holds the handles used to reach them.
    for (const auto& node : growRows) node->Destroy();
    growRows.clear();
    const auto growParent = growTemplate->GetNode()->ParentPtr();
    const bool final = GuildUtilitites::IsFinalSkill(data.id);
    const bool atMax = data.level >= row->maxLevel;
    auto addRow = [&] {
        auto node = Engine::Instantiate(growTemplate->NodePtr(), growParent);
        node->SetActive(true);
        growRows.push_back(node);
        return node->Get<SkillGrowUpView>();
    };
    // A final skill gets a single row with its level; the others get one row for each stat.
    if (final) {
        if (atMax) {
            addRow()->InitMaxLevel();
        } else {
            addRow()->InitLevel(data.level);
        }
    } else {
        // The next level is capped: at 10 of 10, min(11, 10) is 10, so both columns show the same
        // bonus.
        for (const BonusStat& stat : row->statPerLevel)
            addRow()->Init({.statData = stat,
                            .oldLevel = data.level,
                            .nextLevel = std::min(data.level + 1, row->maxLevel)});
    }
    for (const auto& node : priceCells) node->Destroy();
    priceCells.clear();
    // -1 means no complaint, which leaves 0 free as a real requirement.
    int previousNeed = -1;
    int guildNeed = -1;
    // Tested first because a skill at its maximum has no next level to price. It is no failure, so
    // the text is white and not red.
    if (atMax) {
        errorText->GetNode()->SetActive(true);
        errorText->colour = kWhite;
        errorText->SetText(GuildScreens::Tr(kMaxLevelText));
    } else if (CanLevelUp(data.id, data.level, previousNeed, guildNeed)) {
        priceRow->SetActive(true);
        const User* save = GameData::TrySave();
        const auto parent = priceTemplate->GetNode()->ParentPtr();
        for (const Item& price : GuildUtilitites::GetSkillCostResearch(data.id, data.level)) {
            auto node = Engine::Instantiate(priceTemplate->NodePtr(), parent);
            node->SetActive(true);
            // Without a save the player is treated as owning none of the item.
            const float owned = save ? UserSaveUtilities::GetItemAmount(*save, price.itemId) : 0;
            node->Get<PriceItem>()->InitCost(price.itemId, price.number, owned);
            priceCells.push_back(std::move(node));
        }
    } else {
        errorText->GetNode()->SetActive(true);
        errorText->colour = kRed;
        if (previousNeed >= 0)
            errorText->SetText(GuildScreens::TrFormat("STRING_GUILD_SKILL_NEED_LEVEL",
                                                      {std::to_string(previousNeed)}));
        // The guild's level is written last, so it is what the player reads when both apply.
        if (guildNeed >= 0)
            errorText->SetText(GuildScreens::TrFormat("STRING_GUILD_SKILL_NEED_LEVEL_2",
                                                      {std::to_string(guildNeed)}));
    }
    // The fixed 340 of a final skill equals the base of 240 plus one row of 100, which suits its
    // single row; the others grow with their number of stats.
    const RowsFit fit{.rowHeight = kRowHeight, .chrome = kBaseHeight, .fewest = 0};
    FittedHeight::SetRectHeight(
        *groupRect, final ? kFinalHeight : fit.Height(static_cast<int>(row->statPerLevel.size())));
}

void SkillDescriptionView::OnLevelUp() {
    // Raises this view's own copy of the level, which must happen before Refresh draws it.
    ++data.level;
    // Switched off and on again so that an effect still active from the previous level gets a
    // fresh activation when the button repeats.
    levelEffect->SetActive(false);
    levelEffect->SetActive(true);
    Refresh();
}

// ---- Passive ladder -----------------------------------------------------------------------

std::string SkillDescriptionPanel::GetNameText(const std::string& skillId) {
    return GuildScreens::Tr("SKILL_PASSIVE_" + skillId);
}

std::string SkillDescriptionPanel::GetDescriptionText(const std::string& skillId) {
    return GuildScreens::Tr("DESC_SKILL_PASSIVE_" + skillId);
}

std::string SkillDescriptionPanel::GetUnlockTipText(int level) {
    return "<color=red>(" +
           GuildScreens::TrFormat("DESC_SKILL_LEVEL_TIP", {std::to_string(level)}) + ")</color>";
}

std::string SkillDescriptionPanel::ColourNumbers(const std::string& text) {
    const pcre2_code* code = NumberPattern();
    if (code == nullptr || text.empty()) return text;
    // $0 is the whole match, including one character on either side that is not a space. "by 15%
    // for" becomes "by <color=green>15%</color> for", with the percent sign coloured too.
    const std::string replacement = "<color=green>$0</color>";
    // A first estimate. Each match adds 21 bytes of tags, so a text with many short numbers can
    // still need more.
    std::string out(text.size() * 4 + 64, '\0');
    PCRE2_SIZE length = out.size();
    int result =
        pcre2_substitute(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0,
                         PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH, nullptr,
                         nullptr, reinterpret_cast<PCRE2_SPTR>(replacement.data()),
                         replacement.size(), reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
    // Because of the overflow flag, the first call has stored the size it needs, terminating zero
    // included, in length. The second call therefore runs with a buffer that fits.
    if (result == PCRE2_ERROR_NOMEMORY) {
        out.assign(length, '\0');
        result =
            pcre2_substitute(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0,
                             PCRE2_SUBSTITUTE_GLOBAL, nullptr, nullptr,
                             reinterpret_cast<PCRE2_SPTR>(replacement.data()), replacement.size(),
                             reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
    }
    // Negative results are errors, such as text that is not valid UTF-8, and give the plain text
    // back. Zero only means that no number was found.
    if (result < 0) return text;
    // On success length leaves out the terminating zero, so this cuts off the unused rest of the
    // buffer.
    out.resize(length);
    return out;
}

std::string SkillDescriptionPanel::MainText(const ViewData& data) {
    if (data.passiveSkillIds.empty()) return {};
    const std::string text = GetDescriptionText(data.passiveSkillIds.front());
    // The first passive belongs to level 1, so only level 0 shows it grey with the unlock tip.
    if (data.currentIndex != 0) return ColourNumbers(text);
    return "<color=#aaaaaa>" + text + "</color>\n" + GetUnlockTipText(1);
}

std::string SkillDescriptionPanel::NextLevelText(const ViewData& data) {
    std::string text;
    for (std::size_t i = 1; i < data.passiveSkillIds.size(); ++i) {
        // The passive at index i belongs to level i + 1; index 0 is left to MainText. With four
        // passives at level 3, level 2 is white, level 3 is cyan, and level 4 is grey with its
        // unlock tip.
        const int level = static_cast<int>(i) + 1;
        const std::string description = GetDescriptionText(data.passiveSkillIds[i]);
        if (level > data.currentIndex) {
            text +=
                "<color=#aaaaaa>" + description + "</color>\n" + GetUnlockTipText(level) + "\n\n";
        } else if (level < data.currentIndex) {
            text += "<color=white>" + description + "</color>\n\n";
        } else {
            text += "<color=#00ffff>" + description + "</color>\n\n";
        }
    }
    return text;
}

void SkillDescriptionPanel::Show(const ViewData& data) {
    // With a single passive there is no ladder to show, as MainText already covers it.
    nextLevelBlock->SetActive(data.passiveSkillIds.size() > 1);
    skillItem->Init({.skillId = data.skillId, .currentLevel = data.currentIndex});
    nameText->SetText(data.passiveSkillIds.empty() ? std::string()
                                                   : GetNameText(data.passiveSkillIds.front()));
    mainText->SetText(MainText(data));
    nextLevelText->SetText(NextLevelText(data));
}

}  // namespace Velkar
