/*
 * Draws one quest row of the bounty board and reports taps on its button. SetData fills the row
 * from the quest and its configuration and lays it out as sent or not sent; UpdateState then
 * redraws a sent quest against the clock. For a sent quest UpdateState has to follow SetData,
 * which writes neither the time left nor the bar value.
 */
#include "campaign/bounty/bounty_row_view.h"

#include <algorithm>
#include <array>

#include "campaign/bounty/bounty_rules.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "records/campaign/campaign_save.h"
#include "records/campaign/tower_bounty_config.h"
#include "screens/common/screen_texts.h"
#include "services/battle_model/hud_rules.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

void ShowStar(int grade, Engine::Node& parentStar) {
    const int shown = BountyRules::ShownStars(grade);
    int index = 0;
    for (const auto& star : parentStar.Children()) star->SetActive(index++ < shown);
}

Engine::PanelStyle GradeBackground(int gradeIndex, Engine::PanelStyle base) {
    // Grades 1 to 5 from plain to golden; grade 6 and above take the last.
    static constexpr std::array<std::pair<glm::vec4, glm::vec4>, 5> kGrounds{{
        {{0.33f, 0.40f, 0.55f, 1}, {0.18f, 0.22f, 0.34f, 1}},
        {{0.24f, 0.52f, 0.34f, 1}, {0.11f, 0.28f, 0.17f, 1}},
        {{0.22f, 0.42f, 0.74f, 1}, {0.10f, 0.20f, 0.44f, 1}},
        {{0.52f, 0.30f, 0.76f, 1}, {0.27f, 0.12f, 0.44f, 1}},
        {{0.82f, 0.58f, 0.18f, 1}, {0.48f, 0.29f, 0.06f, 1}},
    }};
    // Clamping keeps the lookup inside the table: -1 reads entry 0, and index 5 (grade 6) reads
    // entry 4.
    const auto index =
        static_cast<std::size_t>(std::clamp(gradeIndex, 0, static_cast<int>(kGrounds.size()) - 1));
    base.top = kGrounds[index].first;
    base.bottom = kGrounds[index].second;
    return base;
}

void BountyRowView::OnAwake() {
    // The handler reads questId and grade at the moment of the tap, so it reports whatever SetData
    // stored last.
    btnAction->onClick = [this] {
        if (onAction) onAction(questId, grade);
    };
}

void BountyRowView::SetData(const BountyQuest& quest, const BountyConfig& row) {
    questId = quest.id;
    grade = row.level;
    rowBackground->style = GradeBackground(row.level - 1, rowBackground->style);
    ShowStar(row.level, *starRow);
    txtDesc->SetText(ScreenTexts::Tr(Engine::FormatText("DESC_BOUNTY_{0}", quest.id)));
    rewardCell->GetInChildren<AllItemView>(true)->Init(row.reward.itemId, row.reward.number);
    progressGroup->SetActive(quest.startTime != 0);
    btnAction->GetNode()->SetActive(quest.startTime == 0);
    btnAction->SetTextKey("STRING_DISPATCH");
    txtDuration->GetNode()->SetActive(true);
    txtDuration->SetText(BountyRules::DurationText(row.durationMinutes * BountyRules::kMinuteMs));
}

BountyRowView::State BountyRowView::UpdateState(const BountyQuest& quest, const BountyConfig& row,
                                                std::int64_t nowMs) {
    // Nothing is redrawn here, because SetData already shows the dispatch button and the duration
    // of a quest not sent.
    if (quest.startTime < 1) return State::NotSent;
    const std::int64_t left = BountyRules::EndMs(quest, row) - nowMs;
    if (left <= 0) {
        progressGroup->SetActive(false);
        btnAction->GetNode()->SetActive(true);
        btnAction->SetTextKey("STRING_CLAIM");
        txtDuration->GetNode()->SetActive(false);
        return State::Finished;
    }
    const double total = static_cast<double>(row.durationMinutes) * BountyRules::kMinuteMs;
    progressGroup->SetActive(true);
    // A 60-minute quest with 45 minutes left gives 1 - 2,700,000 / 3,600,000 = 0.25. The guard
    // avoids dividing by a zero duration and shows a full bar instead.
    progressBar->SetValue(total > 0 ? static_cast<float>(1.0 - static_cast<double>(left) / total)
                                    : 1.f);
    txtTimeLeft->SetText(BountyRules::DurationText(left));
    btnAction->GetNode()->SetActive(false);
    txtDuration->GetNode()->SetActive(false);
    return State::Running;
}

}  // namespace Velkar
