/*
 * Writes an event's end into a label, as a fixed text or as a running countdown.
 */
#include "modes/herotrial/trial_end_time.h"

#include <string>

#include "engine/ui/graphics/label.h"
#include "modes/common/mode_screen.h"
#include "screens/common/screen_texts.h"
#include "widgets/texts/end_countdown.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

void ShowTrialEndTime(Engine::Component& screen, const std::shared_ptr<Engine::Label>& text,
                      std::int64_t endTime, EndCountdown& countdown, std::function<void()> onEnd) {
    // 0 stands for no end. A countdown left from an earlier call has to stop here, or it would
    // write over the text.
    if (endTime == 0) {
        countdown.Stop();
        text->SetText(ScreenTexts::Tr("STRING_EVENT_UNLIMITED"));
        return;
    }
    TextLabelUtilities::SetEndIn(*text, endTime, kTrialEndColour, EndCountdown::kEndsInKey);
    countdown.Start(screen, endTime, text, std::string(kTrialEndColour), std::move(onEnd));
}

}  // namespace Velkar
