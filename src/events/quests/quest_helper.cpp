/*
 * Works on quests the server pushes and on the text shown for them. A push goes through the
 * QuestBook to the save's list and then to the AllQuestManager's keyed table; the result lines
 * read only that table, while the two locally counted quests are written straight to the save. For
 * a battle result, quests are filtered, ranked by group and cut to one per type, and the camp site
 * list puts the next feature unlock ahead of them. A missing save, config or manager gives an
 * empty result or no update.
 */
#include "events/quests/quest_helper.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "core/local/local_save_support.h"
#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/util/collections.h"
#include "engine/log/log.h"
#include "engine/text/format.h"
#include "engine/text/letter_case.h"
#include "engine/ui/graphics/label.h"
#include "engine/values/number.h"
#include "events/quests/all_quest_util.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/user.h"
#include "records/events/quest_config.h"
#include "services/quests/all_quest_manager.h"
#include "services/quests/quest_book.h"

namespace Velkar {

namespace {

// An exclusive bound: a quest at exactly half is not offered.
constexpr double kOfferedShare = 0.5;
constexpr int kFirstStage = 1001;
// An inclusive bound: an unlock three stages ahead still gets its line, one four ahead does not.
constexpr int kMaxStagesAhead = 3;

// Creates the list on first use, so null means there is no save at all. The pointer belongs to the
// save.
AllQuestList* SavedList() {
    User* save = GameData::TrySave();
    if (save == nullptr) return nullptr;
    if (!save->allQuest) save->allQuest = Engine::MakeRef<AllQuestList>();
    return save->allQuest.TryGet();
}

// The save's first entry of a type gets progress 1 when `done`, else 0.
void SetLocalProgress(AllQuestList& list, std::string_view type, bool done) {
    for (const auto& quest : list.quests) {
        if (!quest || quest->type != type) continue;
        // The listed entry is not edited in place: a copy takes the new progress and UpdateQuest
        // puts it in the list. The loop returns right after, so it never walks on over a list that
        // has just changed.
        auto changed = Engine::MakeRef<UnitQuest>(*quest);
        changed->progress = done ? 1 : 0;
        list.UpdateQuest(changed);
        return;
    }
}

// Takes quests in the order GetAllQuestToShow ranks them and stops at room, so the lowest ranked
// ones fall away. A room of 0 gives no lines.
std::vector<ProgressObjectQuest> QuestLines(BattleState battleKind, std::size_t room) {
    std::vector<ProgressObjectQuest> lines;
    for (const auto& quest : QuestHelper::GetAllQuestToShow(battleKind)) {
        if (lines.size() >= room) break;
        lines.push_back({.id = quest->id, .type = quest->type, .unitQuest = quest});
    }
    return lines;
}

}  // namespace

// The list check also covers the save: SavedList gives a list only when there is a save, so
// GameData::Save() is reached only then.
void QuestHelper::UpdateQuestLocal() {
    AllQuestList* list = SavedList();
    if (list == nullptr) return;
    SetLocalProgress(*list, "VisitFanpage",
                     LocalSaveSupport::GetIntData(LocalSaveKey::VisitFanpage) > 0);
    SetLocalProgress(*list, "LinkAccount", UserSaveUtilities::AccountLinked(GameData::Save()));
}

void QuestHelper::AddNewQuest(const Engine::Ref<UnitQuest>& quest) {
    AllQuestList* list = SavedList();
    if (list == nullptr || !quest) return;
    list->quests.push_back(quest);
}

void QuestHelper::UpdateListQuest(const std::vector<Engine::Ref<UnitQuest>>& quests) {
    QuestBook::UpdateListQuest(quests);
}

void QuestHelper::ApplyPush(const std::vector<Engine::Ref<UnitQuest>>& quests) {
    UpdateListQuest(quests);
    // The keyed table is updated only if its manager already exists; a push does not create one.
    if (auto* keeper = AllQuestManager::TryInstance()) keeper->UpdateQuest(quests);
}

// The table is keyed by the group's enum name together with the id. No manager or no record gives
// the unknown-quest text; a record whose sentence throws gives "#id_type", so a bad text never
// reaches the caller as an exception.
std::string QuestHelper::LocalizeQuest(const UnitQuest& quest) {
    const std::string group(Engine::EnumName(quest.group));
    const auto* keeper = AllQuestManager::TryInstance();
    auto record = keeper ? keeper->GetQuestData(group, quest.id) : Engine::Ref<QuestUnitData>{};
    if (!record) return std::string(AllQuestUtil::kUnknownQuest);
    try {
        return AllQuestUtil::Describe(*record, false);
    } catch (const std::exception& failure) {
        Engine::LogDebug(Engine::LogChannel::Events, "quest text of {} failed: {}", quest.id,
                         failure.what());
        return "#" + quest.id + "_" + quest.type;
    }
}

void QuestHelper::SetLocalizeQuest(Engine::Label& label, const UnitQuest& quest, bool) {
    label.SetText(LocalizeQuest(quest));
}

// Progress is capped at the requirement: 7 of "5" shows 5/5 in green, while 2 of "5" shows 2/5 in
// white or red, depending on the flag. A requirement that does not parse counts as 0 for the
// comparison but is still printed as given.
std::string QuestHelper::FormatNumber(int number1, const std::string& number2,
                                      bool colorTypeWhite) {
    const int target = Engine::ParseInt32(number2).value_or(0);
    const int shown = std::min(number1, target);
    const bool reached = shown >= target;
    std::string colour = reached ? "#C8E799" : (colorTypeWhite ? "#FFFFFF" : "#FF3300");
    // The white form starts with two spaces, the other with none.
    return std::string(colorTypeWhite ? "  (<color=" : "(<color=") + colour + ">" +
           std::to_string(shown) + "/" + number2 + "</color>)";
}

void QuestHelper::SetTextTypeByKey(Engine::Label& label, const std::string& type, int progress,
                                   const std::string& require, bool colorTypeWhite) {
    label.SetText(TypeText(type, require) + " " + FormatNumber(progress, require, colorTypeWhite));
}

std::string QuestHelper::TypeText(const std::string& type, const std::string& require) {
    const std::string text =
        Engine::FormatText(AllQuestUtil::Text("QUEST_" + Engine::ToUpperAscii(type)), require);
    // "time(s)" reads "time" for one and "times" for any other count.
    const bool one = require == "1";
    // Only the exact text "1" selects the singular; 0 stands here for every other count, whatever
    // its size.
    return AllQuestUtil::Plural(text, one ? 1 : 0);
}

// Ranks are negative so that the named groups sort ahead of any other, which gets 0. The names
// must match exactly, case included.
int QuestHelper::QuestShowEndBattle(std::string_view group) {
    if (group == "Daily") return -3;
    if (group == "Weekly") return -2;
    if (group == "Campaign") return -1;
    return 0;
}

// Filters first, then sorts, then drops repeated types. The order matters: the type check keeps
// the first quest it meets, so sorting beforehand is what lets a daily quest win over a weekly one
// of the same type.
std::vector<Engine::Ref<QuestUnitData>> QuestHelper::GetAllQuestToShow(BattleState battleKind) {
    const auto* keeper = AllQuestManager::TryInstance();
    const ConfigAll* config = GameData::TryConfig();
    if (keeper == nullptr || config == nullptr) return {};
    if (battleKind != BattleState::BossLoop && battleKind != BattleState::Tower &&
        battleKind != BattleState::Pvp) {
        return {};
    }
    std::vector<Engine::Ref<QuestUnitData>> offered;
    for (const auto& quest : keeper->GetQuestsData()) {
        // A zero requirement is never "more than half done".
        if (quest->requiredNumber <= 0 || quest->isClaimed) continue;
        // The cast avoids integer division, which would turn 6 of 10 into 0. With a requirement of
        // 10, progress 6 to 10 is offered; 5 and 11 are not.
        const double share = static_cast<double>(quest->progress) / quest->requiredNumber;
        if (share <= kOfferedShare || quest->progress > quest->requiredNumber) continue;
        const auto* row = config->QuestTypeRef.Find(quest->type);
        if (row == nullptr || !*row) continue;
        const int flag = battleKind == BattleState::BossLoop ? (*row)->showInCampain
                         : battleKind == BattleState::Tower  ? (*row)->showInTower
                                                             : (*row)->showInArena;
        if (flag == 1) offered.push_back(quest);
    }
    // A stable sort keeps the table's order among quests of the same group.
    Utilities::StableSort(offered, [](const auto& a, const auto& b) {
        return QuestShowEndBattle(a->group) < QuestShowEndBattle(b->group);
    });
    std::set<std::string> types;
    std::vector<Engine::Ref<QuestUnitData>> shown;
    for (const auto& quest : offered)
        if (types.insert(quest->type).second) shown.push_back(quest);
    return shown;
}

// Picks the nearest unlock at or after the next stage and words it by its distance. No value comes
// back when no row fits or the nearest one is too far ahead.
std::optional<ProgressObjectQuest> QuestHelper::GetUnlockFeature() {
    const ConfigAll* config = GameData::TryConfig();
    const User* save = GameData::TrySave();
    if (config == nullptr || save == nullptr) return std::nullopt;
    const int current = save->lb ? save->lb->currentAreaStage : 0;
    const int next = Utilities::GetNextAreaStage(current);
    const UnlockConfig* winner = nullptr;
    for (const auto& row : config->UnlockConfig) {
        if (!row || !row->showPopup || row->require <= kFirstStage || row->require < next) continue;
        // With equal requirements the later row wins, because the comparison also accepts a tie.
        if (winner == nullptr || row->require <= winner->require) winner = row.TryGet();
    }
    if (winner == nullptr) {
        Engine::LogDebug(Engine::LogChannel::Events,
                         "No UnlockConfigRef found with require greater than {}", next);
        return std::nullopt;
    }
    // The distance is taken between map indexes, not between the stage numbers themselves.
    const int ahead = Utilities::GetIndexMap(winner->require) - Utilities::GetIndexMap(next);
    if (ahead > kMaxStagesAhead) return std::nullopt;
    const std::string name =
        AllQuestUtil::Text("STRING_KEY_FEATURE_" + Engine::ToUpperAscii(winner->feature));
    ProgressObjectQuest line{.id = winner->feature + std::to_string(winner->require)};
    const std::string green(kGreen);
    const std::string end(kEndColour);
    // Rows below next were skipped, so a row that requires exactly next lands here with a distance
    // of 0 and is announced as unlocked.
    if (ahead <= 0) {
        line.message =
            green + Engine::FormatText(AllQuestUtil::Text("STRING_UNLOCK_FEATURE"), name) + end;
        line.isCompleteFeature = true;
    } else {
        const std::string key = ahead == 1 ? "STRING_COMPLETE_STAGE_X_UNLOCK_Y_UNIT"
                                           : "STRING_COMPLETE_STAGE_X_UNLOCK_Y";
        line.message = Engine::FormatText(AllQuestUtil::Text(key),
                                          green + std::to_string(ahead) + end, green + name + end);
    }
    return line;
}

std::vector<ProgressObjectQuest> QuestHelper::GetLineQuestCampSite() {
    std::vector<ProgressObjectQuest> lines;
    if (auto unlock = GetUnlockFeature()) lines.push_back(std::move(*unlock));
    // The unlock line uses up one of the three places, leaving two for quests; without it quests
    // get all three. The room is worked out once, before the loop starts adding to lines.
    for (auto& line : QuestLines(BattleState::BossLoop, kMaxResultLines - lines.size()))
        lines.push_back(std::move(line));
    return lines;
}

std::vector<ProgressObjectQuest> QuestHelper::GetLineQuestTower() {
    return QuestLines(BattleState::Tower, kMaxResultLines);
}

std::vector<ProgressObjectQuest> QuestHelper::GetLineQuestArena() {
    return QuestLines(BattleState::Pvp, kMaxResultLines);
}

}  // namespace Velkar
