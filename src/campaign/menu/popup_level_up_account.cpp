/*
 * Runs the account level-up celebration: OnActive fills the labels from the opener's data, the
 * save and the config, then starts the slide-in and the sound. It leaves IsAsyncComplete false;
 * OnHidden sets it to true and stops the sound. A tap on the background takes the same way out as
 * the back key.
 */
#include "campaign/menu/popup_level_up_account.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/state/game_data.h"
#include "engine/animation/tween/tweens.h"
#include "engine/text/format.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "screens/common/screen_texts.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"

namespace Velkar {

void PopupLevelUpAccount::OnAwake() {
    btnBackground->onClick = [this] { OnKeyBack(); };
}

void PopupLevelUpAccount::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    const auto levelUp = std::dynamic_pointer_cast<LevelUpAccountData>(data);
    const int oldLevel = levelUp ? levelUp->OldLevel : 0;
    const User* save = GameData::TrySave();
    // The new level comes from the save, not from the opener, so the save must already hold the
    // raised level. Without progress in the save both labels show the old level.
    const int newLevel = save && save->progress ? save->progress->currentLevel : oldLevel;
    txtOldLevel->SetText(fmt::format("{}", oldLevel));
    txtNewLevel->SetText(fmt::format("{}", newLevel));
    // What the next level asks, or that this one is the last.
    std::string next;
    if (const ConfigAll* config = GameData::TryConfig()) {
        const auto* row = config->AccountConfigRef.Find(newLevel);
        // The number of config rows serves as the top level: with 50 rows, level 49 still shows
        // what is missing and level 50 shows the last-level text.
        const bool last = newLevel >= static_cast<int>(config->AccountConfig.size());
        if (last) {
            next = ScreenTexts::Tr("STRING_LEVEL_UP_ACCOUNT_LAST");
        } else if (row && *row) {
            // The experience still missing, as the header's bar counts it.
            const std::int64_t held = save && save->progress ? save->progress->currentExp : 0;
            // At level 7 with expNeed 300 and 120 held, the text gets 180 and 8; holding more than
            // is needed gives 0 instead of a negative number.
            next =
                Engine::FormatText(ScreenTexts::Tr("STRING_LEVEL_UP_ACCOUNT_NEXT"),
                                   std::max<std::int64_t>(0, (*row)->expNeed - held), newLevel + 1);
        }
    }
    // Without a config or a row for the level this is empty, which clears the text of an earlier
    // showing.
    txtNextLevel->SetText(next);
    ShowAnimPlayerLevel();
    PlayUiSound(UiClipId::levelup_account);
    // The opener's wait lasts until the player has dismissed the celebration.
    IsAsyncComplete = false;
}

void PopupLevelUpAccount::OnHidden() {
    Controller::OnHidden();
    IsAsyncComplete = true;
    if (auto* sound = SoundManager::TryInstance())
        sound->StopUiSound(UiClipId::levelup_account, this);
}

// The panel fades in while it slides from the left; a second showing restarts it.
void PopupLevelUpAccount::ShowAnimPlayerLevel() {
    auto rect = statPanel->Get<Engine::RectTransform>();
    auto group = statPanel->Get<Engine::CanvasGroup>();
    if (!rect || !group) return;
    // A running tween is stopped before the start values are set, or it would keep writing alpha
    // and position against the new one.
    statFxSequence.Kill();
    group->alpha = 0;
    const glm::vec2 place{0, 0};
    rect->SetAnchoredPosition({kPanelStartX, place.y});
    const double length = double(statTimeFx * speedMultiplier);
    Engine::Sequence sequence;
    sequence.Append(Engine::FadeTo(*group, 1.0f, length).SetEase(fxEase));
    sequence.Join(Engine::AnchorTo(*rect, place, length).SetEase(fxEase));
    sequence.SetDelay(double((sequenceDelayStat + 0.25f) * speedMultiplier));
    statFxSequence = sequence;
}

}  // namespace Velkar
