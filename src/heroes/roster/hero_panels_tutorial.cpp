// The owned-hero list's tutorial steps: after the third stage the intro points at the new hero
// "LH12", and the upgrade reminder points at the first hero of the list.
#include <algorithm>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/ui/controls/scroll_view.h"
#include "heroes/roster/hero_panels.h"
#include "records/campaign/campaign_save.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "social/tutorial/tutorial_manager.h"
#include "widgets/controls/button_long_press.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar {
namespace {

constexpr int kTutorialStage = 1003;
constexpr std::string_view kTutorialHero = "LH12";
constexpr int kCardsInRow = 5;
// The reminder walks on from the formation tab's hint to this list's.
constexpr int kReminderListStep = 2;
constexpr float kReminderBackground = 0.1f;

}  // namespace

bool CompanionPanel::TutorialTakesHold() const {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial || tutorial->tutorialPart != TutorialManager::EquipItem) return false;
    // A hold while the intro points at a hero is no answer to the step.
    tutorial->IgnoreHoldButtonAtNext = true;
    return true;
}

void CompanionPanel::ScrollToRow(int row) {
    const int rows = (int(shown.size()) + kCardsInRow - 1) / kCardsInRow;
    const float share = rows > 1 ? float(row) / float(rows - 1) : 0.0f;
    heroScroll->SetVerticalNormalizedPosition(1.0f - std::clamp(share, 0.0f, 1.0f));
}

void CompanionPanel::CheckTutorial() {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial || pool.empty()) return;
    if (tutorial->remindTutorial && tutorial->remindTutorialStep == kReminderListStep) {
        tutorial->remindTutorialStep = kReminderListStep + 1;
        ScrollToRow(0);
        tutorial->ShowHighLightOnly(pool.front()->Button().GetNode(),
                                    TutorialManager::Position_Left, "", "", kReminderBackground,
                                    false);
        return;
    }
    const User* save = GameData::TrySave();
    if (!save || !save->lb || save->lb->currentAreaStage != kTutorialStage) return;
    const auto found = std::find_if(shown.begin(), shown.end(), [](const auto& card) {
        return card && card->characterId == kTutorialHero;
    });
    if (found == shown.end()) {
        Engine::LogDebug(Engine::LogChannel::General,
                         "User doesn't have LH 12 so we can't continues tutorial");
        return;
    }
    const auto index = size_t(found - shown.begin());
    ScrollToRow(int(index) / kCardsInRow);
    if (index >= pool.size()) return;
    tutorial->SetHighlightObject(TutorialManager::SelectCharactor,
                                 *pool[index]->Button().GetNode());
    tutorial->ResumeTutorial(TutorialManager::SelectCharactor);
}

}  // namespace Velkar
