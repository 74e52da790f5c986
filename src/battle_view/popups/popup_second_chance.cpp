/*
 * Runs the revive offer from showing to a single answer. Activation resets the shared answer
 * object, fills the labels and starts a countdown that each frame redraws from real time. The ad,
 * fee, close, back-key, timeout and hiding paths all end in CheckReturnDataOnClose, which answers
 * once and closes the scene. A path that grants a revive writes its status first; otherwise the
 * NONE set on activation stands.
 */
#include "battle_view/popups/popup_second_chance.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "records/boot/account_save.h"
#include "records/boot/ads_config.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/battle_services.h"
#include "services/battle_model/hud_rules.h"
#include "services/locale/localization_manager.h"
#include "widgets/prices/price_colours.h"

namespace Velkar {
namespace {

// Gives 0 when no loop is running; start and current time are then equal, so the countdown stays
// at its full value and never closes the popup.
double RealMs() {
    const Engine::Loop* loop = Engine::Loop::TryCurrent();
    return loop ? loop->Time().RealTimeMs() : 0;
}

}  // namespace

void PopupSecondChance::OnAwake() {
    adButton->onClick = Call(&PopupSecondChance::OnTapAd);
    feeButton->onClick = Call(&PopupSecondChance::OnTapFee);
    closeButton->onClick = Call(&PopupSecondChance::OnTapClose);
}

// The answer object is reused between showings, so Result and status are reset here before the
// countdown starts; a leftover RETURNED would block every way out. The first StepCountdown draws
// the ring and number at once instead of waiting for a frame.
void PopupSecondChance::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(std::move(data));
    countdownRunning = false;
    RefreshUI();
    returnData->Result = WAIT_FOR_RETURN;
    returnData->status = std::string(NONE);
    IsAsyncComplete = true;
    const ConfigAll* config = BattleData::TryConfig();
    // With no ad configuration the time is 0: the ring is empty and the offer closes as soon as
    // real time has moved past the start.
    fullTime = config && config->AdConstConfig ? config->AdConstConfig->reviveInSeconds : 0;
    beginRealMs = RealMs();
    countdownRunning = true;
    StepCountdown();
}

void PopupSecondChance::RefreshUI() {
    const ConfigAll* config = BattleData::TryConfig();
    const User* save = GameData::TrySave();
    const int daily = config && config->AdConstConfig ? config->AdConstConfig->reviveDaily : 0;
    const int used = save && save->progress && save->progress->teamReward
                         ? save->progress->teamReward->reviveUsed
                         : 0;
    // Clamped so that a lowered daily limit cannot show a negative count: 3 daily with 1 used
    // gives 2, 3 with 5 used gives 0.
    const int left = std::max(daily - used, 0);
    // Only the first configured price is used. The choice is kept in currentFee, so the label, the
    // affordability check and OnTapFee all work on the same item and amount.
    if (config && config->GameplayConfig && !config->GameplayConfig->revivePrice.empty()) {
        currentFee = config->GameplayConfig->revivePrice.front();
    } else {
        currentFee = Item(std::string(kDefaultFeeItem), kDefaultFeeAmount);
    }
    const bool enough =
        save && UserSaveUtilities::EnoughItem(*save, currentFee.itemId, currentFee.number);
    const bool adReady = BattleScreenServices::Current().IsRewardedAdReady();
    titleText->SetTextKey("STRING_TITLE_SECOND_CHANCE");
    askText->SetTextKey("STRING_REVIVE_QUESTION");
    freeText->SetTextKey("STRING_FREE");
    remainTimeText->SetText(
        fmt::format(fmt::runtime(ScreenTexts::Tr("STRING_REVIVE_CHANCE")), left));
    if (auto* icons = IconManager::TryInstance()) {
        if (const auto* sprite = icons->GetItemIcon(currentFee.itemId))
            feeImage->SetSprite(*sprite);
    }
    feeText->SetText(NumberFormatUtil::FormatMoney(currentFee.number));
    feeText->SetTextColour(PriceColourOnGold(enough));
    askText->GetNode()->SetActive(adReady);
    adButton->GetNode()->SetActive(adReady);
    feeButton->GetNode()->SetActive(enough);
}

void PopupSecondChance::Update() {
    if (countdownRunning) StepCountdown();
}

void PopupSecondChance::StepCountdown() {
    // Ring, glow and number all follow real time: the battle runs faster than real time while
    // the offer waits, and the offer must not close before its number reaches zero.
    const double elapsed = (RealMs() - beginRealMs) / 1000.0;
    const double left = fullTime - elapsed;
    const double remaining = std::max(left, 0.0);
    // With fullTime 10 and 4 seconds elapsed, remaining is 6, progress 0.4 and the ring 0.6 full.
    // The glow's alpha is progress itself, so it starts invisible and is opaque at the end. The
    // zero checks avoid a division by zero.
    const float progress = fullTime > 0 ? static_cast<float>(1 - remaining / fullTime) : 1.0F;
    glm::vec4 glow = glowNumberGradient.Evaluate(progress);
    glow.a = progress;
    glowImage->colour = glow;
    circleFillImage->SetFillAmount(fullTime > 0 ? static_cast<float>(remaining / fullTime) : 0);
    // Rounds to the nearest second: 9.6 shows 10, 0.4 shows 0.
    numberText->SetText(fmt::format("{}", static_cast<long long>(remaining + 0.5)));
    // Tests the unclamped value, since remaining never drops below zero.
    if (left < 0) CheckReturnDataOnClose();
}

// Result changes before Close, so a further call made while the scene is hiding, as from OnHidden,
// returns at the guard. Callers must set status beforehand.
void PopupSecondChance::CheckReturnDataOnClose() {
    if (returnData->Result != WAIT_FOR_RETURN) return;
    returnData->Result = RETURNED;
    countdownRunning = false;
    if (SceneManager* screens = SceneManager::TryInstance()) screens->Close(kScene);
}

void PopupSecondChance::OnKeyBack() {
    CheckReturnDataOnClose();
}

// Covers a popup hidden by something other than its own buttons: it still leaves RETURNED, with
// status NONE unless a choice was made.
void PopupSecondChance::OnHidden() {
    CheckReturnDataOnClose();
    ReturnController::OnHidden();
}

void PopupSecondChance::OnTapAd() {
    auto& services = BattleScreenServices::Current();
    if (!services.showRewardedAd) return;
    services.showRewardedAd(Call(&PopupSecondChance::OnWatchAd));
}

void PopupSecondChance::OnWatchAd(bool watched) {
    // An ad that ends after the popup has answered changes nothing.
    if (!watched || returnData->Result != WAIT_FOR_RETURN) return;
    returnData->status = std::string(AD);
    CheckReturnDataOnClose();
}

void PopupSecondChance::OnTapFee() {
    // Ignores taps after an answer, so one showing logs the spending event at most once.
    if (currentFee.itemId.empty() || returnData->Result != WAIT_FOR_RETURN) return;
    const User* save = GameData::TrySave();
    // Checked again at the tap because the button's visibility reflects the save as it was on
    // activation. Nothing is deducted here; status ITEM only reports the choice.
    if (save && UserSaveUtilities::EnoughItem(*save, currentFee.itemId, currentFee.number)) {
        BattleScreenServices::Current().LogEvent(
            "spend_virtual_currency",
            {{"virtual_currency_name", currentFee.itemId},
             {"item_name", ScreenTexts::Tr("TOOLTIP_NAME_" + currentFee.itemId)},
             {"value", static_cast<std::int64_t>(currentFee.number)},
             {"feature_name", std::string("f_second_change")}});
        returnData->status = std::string(ITEM);
        CheckReturnDataOnClose();
        return;
    }
    ToastMessageController::Show(LocalizationUtilitites::GetEnoughtText({currentFee}));
}

void PopupSecondChance::OnTapClose() {
    CheckReturnDataOnClose();
}

}  // namespace Velkar
