/*
 * Works out what guild skills cost, when they may rise, what a reset gives back and which stat
 * bonuses they add. Most answers join two sources: the config row found by ConfigOf and the
 * player's levels found by SavedSkills. Both return null when their source is absent, which
 * callers turn into an empty price, a zero or a refusal. A level passed in to the price and
 * condition rules is the one held now, so they describe the step to the next. GuildBonusAdder
 * walks its own list or the save's and hands the skills of the wanted range to AddBonus.
 */
#include "guild/skills/guild_skill_rules.h"

#include <algorithm>
#include <set>

#include "core/save/guild_membership.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/values/number.h"
#include "guild/service/guild_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/guild/guild_config.h"
#include "records/guild/guild_save.h"
#include "screens/assets/internal_resource_manager.h"
#include "screens/common/screen_texts.h"

namespace Velkar {

namespace {

// Counted on the level being reached, not the one held: going from 9 to 10 pays the surcharge,
// going from 10 to 11 does not.
constexpr int kSurchargeEvery = 10;

// Null covers three cases alike: no config loaded, no row for the id, and a row whose reference is
// empty. Callers need just one check.
const GuildSkillConfig* ConfigOf(std::string_view skillId) {
    const ConfigAll* config = GameData::TryConfig();
    if (config == nullptr) return nullptr;
    const auto* row = config->GuildSkillConfigRef.Find(std::string(skillId));
    return row != nullptr && *row ? row->TryGet() : nullptr;
}

// Points into the save itself rather than at a copy, so use it at once and do not keep it. Null
// means no save or no guild, while a guild without skills gives an empty list.
const std::vector<Engine::Ref<GuildSkillResponse>>* SavedSkills() {
    const User* save = GameData::TrySave();
    if (save == nullptr || !save->guild) return nullptr;
    return &save->guild->guildSkills;
}

struct Condition {
    std::string skillId;
    int level = 0;
};

// The conditions of rising from `currentLevel`, read from "skill-level" texts; a text that does
// not read so, and a second condition on one skill, are skipped.
std::vector<Condition> ConditionsOf(const GuildSkillConfig& row, int currentLevel) {
    std::vector<Condition> conditions;
    if (row.unlockCondition.empty()) return conditions;
    // A level past the end uses the last entry: with 3 entries, level 5 reads index 2. Negative
    // levels read index 0. The empty list was turned away above, since size() - 1 would wrap
    // around on it.
    const std::size_t index = std::min(static_cast<std::size_t>(std::max(currentLevel, 0)),
                                       row.unlockCondition.size() - 1);
    std::set<std::string> named;
    for (const std::string& text : row.unlockCondition[index]) {
        if (text.empty()) continue;
        // The skill id, then its level; whatever follows a further "-" is not read.
        const auto dash = text.find('-');
        if (dash == std::string::npos) continue;
        const auto levelText = std::string_view(text).substr(dash + 1);
        // The text "atk-5-x" gives the id "atk" and the level 5.
        const auto level = Engine::ParseInt32(levelText.substr(0, levelText.find('-')));
        if (!level) continue;
        std::string id = text.substr(0, dash);
        // The set keeps the first condition on a skill, and only after its level has parsed, so an
        // unreadable text does not block a later good one for the same skill.
        if (!named.insert(id).second) continue;
        conditions.push_back({std::move(id), *level});
    }
    return conditions;
}

// The first condition (on a configured skill) that the saved levels do not meet.
const Condition* FirstUnmet(const std::vector<Condition>& conditions) {
    for (const Condition& condition : conditions) {
        if (ConfigOf(condition.skillId) == nullptr) continue;
        const auto* saved = SavedSkills();
        const GuildSkillResponse* record = nullptr;
        if (saved != nullptr)
            for (const auto& skill : *saved)
                if (skill && skill->id == condition.skillId) record = skill.TryGet();
        // A skill with no saved record fails its condition, even one that asks for level 0. The
        // pointer returned leads into the caller's vector and lasts no longer than it.
        if (record == nullptr || record->level < condition.level) return &condition;
    }
    return nullptr;
}

// The level of the player's guild, from the guild info the guild service caches; 0 without it.
int GuildLevelOfPlayer() {
    const GuildManager* guild = GuildManager::TryInstance();
    return guild != nullptr ? guild->GetLevel() : 0;
}

}  // namespace

// Prices the single step from currentLevel to the next level. An empty result can mean an unknown
// skill or one at its cap, so it must not be read as a free level without IsCanLevelUp.
std::vector<Item> GuildUtilitites::GetSkillCostResearch(std::string_view skillId,
                                                        int currentLevel) {
    std::vector<Item> price;
    const GuildSkillConfig* row = ConfigOf(skillId);
    if (row == nullptr || currentLevel >= row->maxLevel) return price;
    if (!row->cost.empty()) {
        // Clamped as in ConditionsOf: levels beyond the cost table go on paying its last entry.
        const std::size_t index =
            std::min(static_cast<std::size_t>(std::max(currentLevel, 0)), row->cost.size() - 1);
        Utilities::AddItemsToTotalItem(price, row->cost[index]);
    }
    // Added on top of the normal price, and also when the cost table is empty.
    if ((currentLevel + 1) % kSurchargeEvery == 0)
        Utilities::AddItemsToTotalItem(price, row->bonusCostTenLevel);
    return price;
}

bool GuildUtilitites::IsSkillMaxLevel(std::string_view skillId, int currentLevel) {
    const GuildSkillConfig* row = ConfigOf(skillId);
    return row != nullptr && currentLevel >= row->maxLevel;
}

// The final skill of a range is the last one listed for it in the config, so the order of the rows
// matters: appending a row to a range moves this role to it.
bool GuildUtilitites::IsFinalSkill(std::string_view skillId) {
    const GuildSkillConfig* row = ConfigOf(skillId);
    const ConfigAll* config = GameData::TryConfig();
    if (row == nullptr || config == nullptr) return false;
    const GuildSkillConfig* last = nullptr;
    for (const auto& entry : config->GuildSkillConfig)
        if (entry && entry->range == row->range) last = entry.TryGet();
    return last != nullptr && last->id == row->id;
}

bool GuildUtilitites::SkillUnlocked(std::string_view skillId, int currentLevel) {
    const GuildSkillConfig* row = ConfigOf(skillId);
    if (row == nullptr) return false;
    // A skill that already has a level stays unlocked, even if the conditions for its first level
    // are not met now.
    if (currentLevel >= 1) return true;
    return FirstUnmet(ConditionsOf(*row, 0)) == nullptr;
}

// The two outputs tell the caller why a rise is refused; -1 means that reason was not found. Both
// stay -1 for an unknown skill or one at its cap. The guild's cap is tested first, so when it
// refuses, the skill conditions are not looked at.
bool GuildUtilitites::IsCanLevelUp(std::string_view skillId, int currentLevel,
                                   int& previousLevelNeed, int& guildLevelNeed) {
    previousLevelNeed = -1;
    guildLevelNeed = -1;
    const GuildSkillConfig* row = ConfigOf(skillId);
    if (row == nullptr || IsSkillMaxLevel(skillId, currentLevel)) return false;
    // The final skill of a range is exempt from the guild's cap. For the others, a cap of 20 at
    // guild level 4 refuses a rise from 20, as 20 < 21, and reports guild level 5. A guild level
    // without a config row sets no limit.
    if (!IsFinalSkill(skillId)) {
        const int guildLevel = GuildLevelOfPlayer();
        const ConfigAll* config = GameData::TryConfig();
        const auto* cap = config != nullptr ? config->GuildLevelRef.Find(guildLevel) : nullptr;
        if (cap != nullptr && *cap && (*cap)->maxLevelSkills < currentLevel + 1) {
            guildLevelNeed = guildLevel + 1;
            return false;
        }
    }
    // Held in a local because FirstUnmet returns a pointer into it, which is read below.
    const auto conditions = ConditionsOf(*row, currentLevel);
    if (const Condition* unmet = FirstUnmet(conditions)) {
        previousLevelNeed = unmet->level;
        return false;
    }
    return true;
}

// Adds up saved levels, so skills at 3 and 5 give 8. Records whose id has no config row are left
// out.
int GuildUtilitites::GetWisdomLevel() {
    const auto* saved = SavedSkills();
    if (saved == nullptr) return 0;
    int total = 0;
    for (const auto& skill : *saved)
        if (skill && ConfigOf(skill->id) != nullptr) total += skill->level;
    return total;
}

int GuildUtilitites::GetWisdomLevel(RangeType rangeType) {
    const auto* saved = SavedSkills();
    if (saved == nullptr) return 0;
    int total = 0;
    for (const auto& skill : *saved) {
        const GuildSkillConfig* row = skill ? ConfigOf(skill->id) : nullptr;
        if (row != nullptr && row->range == rangeType) total += skill->level;
    }
    return total;
}

// Sums the price of every step taken so far at today's config prices. A skill at level 10 adds
// steps 0 to 9, and step 9 brings the surcharge. Steps at or above the configured maximum add
// nothing, because their price is empty.
std::vector<Item> GuildUtilitites::GetItemReceiveReset(RangeType type) {
    std::vector<Item> refund;
    const auto* saved = SavedSkills();
    if (saved == nullptr) return refund;
    for (const auto& skill : *saved) {
        const GuildSkillConfig* row = skill ? ConfigOf(skill->id) : nullptr;
        if (row == nullptr || row->range != type) continue;
        for (int level = 0; level < skill->level; ++level)
            Utilities::AddItemsToTotalItem(refund, GetSkillCostResearch(skill->id, level));
    }
    return refund;
}

namespace {

std::string TitleKeyOf(const std::string& skillId) {
    std::string key = "STRING_SKILL_TITLE_" + skillId;
    // The lambda takes unsigned char because toupper is undefined for negative char values other
    // than EOF.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return key;
}

}  // namespace

std::string GuildUtilitites::GetSkillDescriptionKey(const GuildSkillConfig& skillConfig) {
    if (!skillConfig.descriptionKey.empty()) return skillConfig.descriptionKey;
    return TitleKeyOf(skillConfig.id);
}

// The key is taken from the configured row with this id, not from the struct passed in; the struct
// supplies only the id.
std::string GuildUtilitites::GetSkillDescription(const GuildSkillConfig& skillConfig) {
    const GuildSkillConfig* row = ConfigOf(skillConfig.id);
    const bool ownKey = row != nullptr && !row->descriptionKey.empty();
    return ScreenTexts::Tr(ownKey ? row->descriptionKey : TitleKeyOf(skillConfig.id));
}

const Engine::Sprite* GuildUtilitites::GetSkillItem(const GuildSkillConfig& skillConfig) {
    const GuildSkillConfig* row = ConfigOf(skillConfig.id);
    if (row == nullptr) return nullptr;
    return InternalResourceManager::LoadSprite(row->icon.empty() ? row->id : row->icon);
}

std::string_view GuildUtilitites::GetBackgroundRangeSkill(int key) {
    return key != 0 ? "guild_morale_star_detail1" : "guild_morale_star_detail2";
}

// Bonuses grow in a straight line: a stat worth 0.5 per level adds 2 at level 4. The sum goes on
// top of what percentBonus already holds, so calling twice for one skill counts it twice.
void GuildUtilitites::AddBonus(std::vector<BonusStat>& percentBonus, std::string_view skillId,
                               int level) {
    const GuildSkillConfig* row = ConfigOf(skillId);
    if (row == nullptr) return;
    for (const BonusStat& stat : row->statPerLevel)
        Utilities::Get(percentBonus, stat.Type, 0).Value += stat.Value * static_cast<float>(level);
}

int GuildUtilitites::SavedLevel(std::string_view skillId) {
    if (const auto* saved = SavedSkills())
        for (const auto& skill : *saved)
            if (skill && skill->id == skillId) return skill->level;
    return 0;
}

bool GuildUtilitites::InGuild() {
    const User* save = GameData::TrySave();
    return save != nullptr && UserSaveUtilities::InGuild(*save);
}

GuildBonusAdder::GuildBonusAdder(std::vector<Engine::Ref<GuildSkillResponse>> data)
    : data(std::move(data)) {}

// The list starts empty on purpose: ownSave makes Skills() read the save, and the empty list is
// the fallback when there is no save or guild.
std::shared_ptr<GuildBonusAdder> GuildBonusAdder::BuildFromSave() {
    auto adder = std::make_shared<GuildBonusAdder>(std::vector<Engine::Ref<GuildSkillResponse>>{});
    adder->ownSave = true;
    return adder;
}

const std::vector<Engine::Ref<GuildSkillResponse>>& GuildBonusAdder::Skills() const {
    if (!ownSave) return data;
    // Read through the save at each use, so the adder never outlives the list it reads.
    const User* save = GameData::TrySave();
    return save != nullptr && save->guild ? save->guild->guildSkills : data;
}

// Adds nothing, since these bonuses belong to a range; AddToTotalWithRange carries them.
void GuildBonusAdder::AddToTotal(std::vector<BonusStat>&, std::vector<BonusStat>&) const {}

void GuildBonusAdder::AddToTotalWithRange(RangeType rangeType, std::vector<BonusStat>&,
                                          std::vector<BonusStat>& totalPercentBonus) const {
    if (ownSave && !GuildUtilitites::InGuild()) return;
    const ConfigAll* config = GameData::TryConfig();
    if (config == nullptr) return;
    for (const auto& skill : Skills()) {
        if (!skill) continue;
        const auto* row = config->GuildSkillConfigRef.Find(skill->id);
        if (row == nullptr || !*row || (*row)->range != rangeType) continue;
        GuildUtilitites::AddBonus(totalPercentBonus, skill->id, skill->level);
    }
}

void GuildBonusAdder::AddToTotalWithRace(RaceCharacterType, std::vector<BonusStat>&,
                                         std::vector<BonusStat>&) const {}

}  // namespace Velkar
