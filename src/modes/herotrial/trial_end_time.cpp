#include "modes/herotrial/trial_end_time.h"

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/graphics/label.h"
#include "events/list/event_helper.h"
#include "modes/common/mode_screen.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

void ShowTrialEndTime(Engine::Component& screen, const std::shared_ptr<Engine::Label>& text,
                      std::int64_t endTime, Engine::Task<>& countdown,
                      std::function<void()> onEnd) {
    if (endTime == 0) {
        text->SetText(ModeText("STRING_EVENT_UNLIMITED"));
        return;
    }
    TextLabelUtilities::SetEndIn(*text, endTime, kTrialEndColour, "STRING_END_COUNT");
    if (countdown.IsValid() && !countdown.IsDone()) return;
    countdown = screen.StartRoutine(EventHelper::CountdownTimer(
        endTime, text, std::move(onEnd), std::string(kTrialEndColour), "STRING_END_COUNT"));
}

}  // namespace Velkar
