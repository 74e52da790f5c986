// Save-list updates of pushed quests, quest labels and the quest lines of a battle result.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "records/battle/battle_enums.h"
#include "records/events/quest_save.h"

namespace Velkar {

namespace Engine {
class Label;
}

// One line of a battle result's quest list: a quest close to done, or the next feature unlock.
struct ProgressObjectQuest {
    std::string id;
    std::string type;
    std::string message;
    std::string navigate;
    Engine::Ref<QuestUnitData> unitQuest;
    bool isCompleteFeature = false;
};

// Static helpers over the save's quest list and the keyed quest table.
class QuestHelper {
public:
    static constexpr int kMaxResultLines = 3;
    static constexpr std::string_view kGreen = "<color=#C8E799>";
    static constexpr std::string_view kEndColour = "</color>";

    // Sets the two quests the client counts itself: the community-page visit and the link.
    static void UpdateQuestLocal();
    // Appends the quest to the save's list (the next quest of a campaign chain).
    static void AddNewQuest(const Engine::Ref<UnitQuest>& quest);
    // Replaces the matching entries of the save's list; quests it lacks are not added.
    static void UpdateListQuest(const std::vector<Engine::Ref<UnitQuest>>& quests);
    // Both stores take a push: the save's list its replacements, the keyed table every quest.
    static void ApplyPush(const std::vector<Engine::Ref<UnitQuest>>& quests);

    // The label shows the keyed quest's sentence, or "#id_type" when it cannot be built.
    static void SetLocalizeQuest(Engine::Label& label, const UnitQuest& quest, bool colorTypeWhite);
    static std::string LocalizeQuest(const UnitQuest& quest);
    static std::string FormatNumber(int number1, const std::string& number2, bool colorTypeWhite);
    static void SetTextTypeByKey(Engine::Label& label, const std::string& type, int progress,
                                 const std::string& require, bool colorTypeWhite);
    // The sentence of a quest type for its requirement, without the progress that
    // SetTextTypeByKey appends: for rows that show the count beside their own bar.
    static std::string TypeText(const std::string& type, const std::string& require);

    // Keyed quests more than half done, not over-complete nor claimed, that the battle kind
    // shows, daily first, one per type.
    static std::vector<Engine::Ref<QuestUnitData>> GetAllQuestToShow(BattleState battleKind);
    static std::optional<ProgressObjectQuest> GetUnlockFeature();
    static std::vector<ProgressObjectQuest> GetLineQuestCampSite();
    static std::vector<ProgressObjectQuest> GetLineQuestTower();
    static std::vector<ProgressObjectQuest> GetLineQuestArena();
    // The rank of a group in the result lines: daily -3, weekly -2, campaign -1, others 0.
    static int QuestShowEndBattle(std::string_view group);
};

}  // namespace Velkar
