/*
 * Draws the short quest lines of a battle result. The list hands its pool, the line template and
 * the data to the container helper, whose callback runs Init on a line. Init chooses between the
 * ready message and a sentence built from the quest, and a tap travels back through Onclick to the
 * list's callback.
 */
#include "events/quests/lines/quest_progress_views.h"

#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "events/quests/all_quest_util.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

void ItemQuestProgressView::OnAwake() {
    // The button stays hidden; the listener is attached once for hosts that show it.
    btnClick->onClick = [this] {
        if (Onclick) Onclick(*this);
    };
}

void ItemQuestProgressView::Init(const ProgressObjectQuest& line, ClickAction onClick) {
    data = line;
    btnClick->GetNode()->SetActive(false);
    check->SetActive(false);
    Onclick = std::move(onClick);
    txtContent->SetText(data.message);
    if (data.isCompleteFeature) check->SetActive(true);
    // A line without a quest ends here with its ready message, and its tick depends on
    // isCompleteFeature alone.
    if (!data.unitQuest) return;
    const QuestUnitData& quest = *data.unitQuest;
    Engine::LogDebug(Engine::LogChannel::Events, "result line of quest {} {} {}/{}", quest.id,
                     quest.type, quest.progress, quest.requiredNumber);
    std::string text = AllQuestUtil::GetDescriptionText(quest.group, quest.id, true);
    // 5 of 5 wraps the sentence in the green tags and ticks it; 4 of 5 leaves it uncoloured.
    if (quest.progress >= quest.requiredNumber) {
        text = std::string(QuestHelper::kGreen) + text + std::string(QuestHelper::kEndColour);
        check->SetActive(true);
    }
    txtContent->SetText(text);
}

bool ItemQuestProgressView::Ticked() const {
    return check->ActiveSelf();
}

const std::string& ItemQuestProgressView::Text() const {
    return txtContent->Text();
}

void ListQuestProgressViewWinning::InitProgress(
    const std::vector<ProgressObjectQuest>& lines,
    std::function<void(ItemQuestProgressView&)> onProcessClick) {
    ContainerUtilities::UpdateContainer<ItemQuestProgressView, ProgressObjectQuest>(
        pool, lineTemplate.Ptr(), *lineTemplate->GetNode()->Parent(), lines,
        [onProcessClick](ItemQuestProgressView& view, const ProgressObjectQuest& line) {
            view.Init(line, [onProcessClick](ItemQuestProgressView& clicked) {
                if (onProcessClick) onProcessClick(clicked);
            });
        });
}

}  // namespace Velkar
