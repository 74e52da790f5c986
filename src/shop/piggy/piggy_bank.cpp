/*
 * Runs the piggy bank popup, where the player buys the saved amount, and the small widget that
 * animates points going into the bank. The rules at the top are pure functions of amount and
 * config: OnActive turns the result of Look into texts, badges and button state, and keeps the raw
 * fraction for OnConfirm to test later. Closing goes through Close, which plays the exit animation
 * before the scene is removed. The widget runs on its own sequence of awaited tweens, counts up to
 * a capped target and then reports the points to the server manager. Both read the current amount
 * from the save's progress.
 */
#include "shop/piggy/piggy_bank.h"

#include <algorithm>
#include <cmath>

#include "core/state/game_data.h"
#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/events/quest_define.h"
#include "records/shop/bundle_config.h"
#include "records/shop/shop_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "shop/offers/flash_sale_helper.h"
#include "shop/purchase/iap_manager.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace PiggyBankRules {

PopupLook Look(int amount, const PiggyBankConfig& config, bool purchased) {
    PopupLook look;
    // A maximum of 0 is handled apart to avoid dividing by it: an empty bank gives NAN, a positive
    // amount INFINITY.
    look.fraction = config.maxAmount == 0
                        ? (amount == 0 ? NAN : (amount > 0 ? INFINITY : -INFINITY))
                        : static_cast<float>(amount) / static_cast<float>(config.maxAmount);
    // NAN fails both comparisons, so it takes the fallback fill just as a fraction above 1 does.
    // An amount of 50 out of 200 gives a bar of 0.25.
    look.bar = look.fraction >= 0 && look.fraction <= 1 ? look.fraction : kOutOfRangeFill;
    look.full = amount >= config.maxAmount;
    look.enough = amount >= config.enoughAmount;
    if (!look.enough) {
        look.descriptionKey = "STRING_PIGGYBANK_DES_NOT_ENOUGH";
        look.descriptionTakesEnough = true;
    } else {
        look.maxCircle = look.fraction >= 1;
        look.descriptionKey =
            look.full ? "STRING_PIGGYBANK_DES_MAX" : "STRING_PIGGYBANK_DES_ENOUGH";
    }
    look.soldOut = purchased;
    return look;
}

// True from the threshold up to a full bank, both ends included. With enough at 60 and the maximum
// at 100, 0.6 and 1 pass while 0.59 does not.
bool ConfirmBuys(float hiddenGemPoint, const PiggyBankConfig& config) {
    if (config.maxAmount == 0) return false;
    const float enough =
        static_cast<float>(config.enoughAmount) / static_cast<float>(config.maxAmount);
    return hiddenGemPoint <= 1 && hiddenGemPoint >= enough;
}

// Caps the count at the maximum: 95 in the bank plus 10 points with a maximum of 100 ends at 100.
int CountTarget(int bank, int points, int maxAmount) {
    return std::min(bank + points, maxAmount);
}

}  // namespace PiggyBankRules

namespace {

constexpr double kTickMs = 1000;
constexpr float kPulseScale = 0.5f;
constexpr double kPulseSeconds = 1.5;

int BankAmount() {
    const User* save = GameData::TrySave();
    return save && save->progress ? save->progress->piggyBank : 0;
}

}  // namespace

// ---- Popup ----

void PopupPiggyBank::OnAwake() {
    buttonClose->onClick = [this] { (void)Close(); };
    panelOverlay->onClick = [this] { (void)Close(); };
    buttonConfirm->onClick = [this] { (void)OnConfirm(); };
}

void PopupPiggyBank::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    IsAsyncComplete = true;
    // Close sets this flag and ignores further calls while it is set, so each showing has to clear
    // it or the popup could not be closed again.
    closing = false;
    const ConfigAll* config = GameData::TryConfig();
    const User* save = GameData::TrySave();
    if (!config || !config->PiggyBankConfig) {
        Engine::LogError(Engine::LogChannel::General, "piggy bank: no PiggyBankConfig");
        return;
    }
    const PiggyBankConfig& bank = *config->PiggyBankConfig;
    const int amount = BankAmount();
    const bool purchased = save && save->iapData && save->iapData->piggyBankPurchased;

    // Fade in while the panel springs up from below.
    Engine::KillTweensOf(*canvasGroup);
    canvasGroup->alpha = 0;
    Engine::FadeTo(*canvasGroup, 1.0f, fadeTime).SetLink(*this);
    rectTransform->SetAnchoredPosition({0, -static_cast<float>(kSlideUnits)});
    Engine::AnchorTo(*rectTransform, {0, 0}, fadeTime)
        .SetEase(Engine::Ease::OutElastic)
        .SetLink(*this);
    // A pulse loops without end and may have been left at any scale by an earlier showing. It is
    // stopped and the scale put back to 1 before Pulse may start anew.
    Engine::KillTweensOf(*enoughCircle);
    Engine::KillTweensOf(*maxCircle);
    enoughCircle->SetLocalScale(glm::vec3(1));
    maxCircle->SetLocalScale(glm::vec3(1));

    const PiggyBankRules::PopupLook look = PiggyBankRules::Look(amount, bank, purchased);
    enoughAmount->SetText(std::to_string(bank.enoughAmount));
    maxAmount->SetText(std::to_string(bank.maxAmount));
    curentAmountText->SetText(look.full ? Tr(PiggyBankRules::kFullText) : std::to_string(amount));
    if (bank.maxAmount > 0) {
        // The threshold as a share of the bar's width: 60 of 100 puts both markers at 0.6. The
        // clamp keeps them on the bar when the threshold exceeds the maximum.
        const float enoughFraction = std::clamp(
            static_cast<float>(bank.enoughAmount) / static_cast<float>(bank.maxAmount), 0.0f, 1.0f);
        // The tick and, once reached, the "enough" badge stand over the threshold on the bar.
        if (auto tick = enoughSlider->Get<Engine::RectTransform>()) {
            tick->SetAnchors({enoughFraction, 1}, {enoughFraction, 1});
            tick->SetPivot({0.5f, 1});
        }
        if (auto marker = enoughCircle->Get<Engine::RectTransform>()) {
            marker->SetAnchors({enoughFraction, 1}, {enoughFraction, 1});
            marker->SetPivot({0.5f, 1});
        }
    }
    // Keeps the unclamped fraction, not the bar's fill, because OnConfirm decides by it whether
    // the button buys or just closes.
    hiddenGemPoint = look.fraction;
    progressBarReward->SetProgress(look.bar);
    desTxt->SetText(look.descriptionTakesEnough
                        ? Engine::FormatText(Tr(look.descriptionKey), bank.enoughAmount)
                        : Tr(look.descriptionKey));
    enoughCircle->SetActive(look.enough);
    maxCircle->SetActive(look.maxCircle);
    piggyBankNomal->SetActive(!look.enough);
    piggyBankFull->SetActive(look.enough);
    smallPigImg->SetActive(!look.enough);
    bigPigImg->SetActive(look.enough);
    if (look.enough) {
        Pulse(*enoughCircle);
        if (look.maxCircle) Pulse(*maxCircle);
        buttonConfirmTxt->SetText(FlashSaleHelper::PriceText(bank.id));
    } else {
        buttonConfirmTxt->SetText(Tr("STRING_OK"));
    }
    buttonConfirm->SetInteractable(!look.soldOut);
    // Has to follow the branch above, since it replaces the price or the OK text set there.
    if (look.soldOut) buttonConfirmTxt->SetText(Tr("STRING_SOLD_OUT"));
    const std::int64_t resetAt = save && save->iapData ? save->iapData->timeResetPiggyBank : 0;
    StartRoutine(Countdown(resetAt));
}

// Shrinks the badge to half size in 1.5 seconds and back in the same time, forever. The link to
// the circle ties the tween to that node.
void PopupPiggyBank::Pulse(Engine::Node& circle) {
    Engine::ScaleTo(circle, kPulseScale, kPulseSeconds)
        .SetEase(Engine::Ease::InCirc)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetLink(circle);
}

// Has no end of its own; OnHidden stops it through StopRoutines. The text is set before the first
// wait, so the time shows at once.
Engine::Task<> PopupPiggyBank::Countdown(std::int64_t resetAt) {
    while (true) {
        TextLabelUtilities::SetResetIn(*countdown, resetAt);
        co_await Engine::DelayRealtime(kTickMs);
    }
}

void PopupPiggyBank::OnHidden() {
    StopRoutines();
    Controller::OnHidden();
}

void PopupPiggyBank::OnKeyBack() {
    (void)Close();
}

Engine::Task<> PopupPiggyBank::Close() {
    if (closing) co_return;
    closing = true;
    // Holds the popup alive across the wait below.
    auto keep = Self<PopupPiggyBank>();
    Engine::FadeTo(*canvasGroup, 0.0f, fadeTime).SetEase(Engine::Ease::InOutQuint).SetLink(*this);
    Engine::AnchorTo(*rectTransform, {0, -static_cast<float>(kSlideUnits)}, fadeTime)
        .SetEase(Engine::Ease::InOutQuint)
        .SetLink(*this);
    // A fixed wait, not tied to the tweens' end: if fadeTime is made longer than this, the scene
    // closes in the middle of the fade.
    co_await Engine::Delay(kCloseWaitMs);
    SceneManager::Instance().Close(kScene);
}

Engine::Task<> PopupPiggyBank::OnConfirm() {
    auto keep = Self<PopupPiggyBank>();
    const ConfigAll* config = GameData::TryConfig();
    if (!config || !config->PiggyBankConfig ||
        !PiggyBankRules::ConfirmBuys(hiddenGemPoint, *config->PiggyBankConfig)) {
        co_await Close();
        co_return;
    }
    const bool bought =
        co_await IAPManager::Instance().BuyProductID(config->PiggyBankConfig->id, {});
    // A purchase that did not go through leaves the popup open, so the player can try again.
    if (!bought) co_return;
    co_await Close();
    if (ServerManager::HasInstance())
        ServerManager::Instance().OnQuestActivity.Emit(
            std::string(QuestDefine::QuestType::GET_PIGGY_BANK), 1);
}

// ---- Widget ----

Engine::Task<> PiggyBank::ShowAnimPiggyBank(int pointToUPdatePiggy) {
    auto keep = Self<PiggyBank>();
    const ConfigAll* config = GameData::TryConfig();
    // Without a config the cap is 0, so a bank of 0 or more counts as full and nothing is counted
    // up or reported.
    const int cap = config && config->PiggyBankConfig ? config->PiggyBankConfig->maxAmount : 0;
    const int bank = BankAmount();
    const bool full = bank >= cap;
    GetNode()->SetActive(true);
    canvasGroup->alpha = 1;
    curentAmountText->SetText(full ? Tr(PiggyBankRules::kFullText) : std::to_string(bank));
    closeFinish = false;
    pigyBank->SetLocalScale(glm::vec3(0.5f));
    co_await Engine::ScaleTo(*pigyBank, 1.0f, 0.3).SetLink(*this).Wait();
    imgDiamonAnim->SetWorldPosition(posStart->WorldPosition());
    imgDiamonAnim->SetActive(true);
    co_await Engine::MoveTo(*imgDiamonAnim, posAnimDestination->WorldPosition(), 1.0)
        .SetLink(*this)
        .Wait();
    imgDiamonAnim->SetActive(false);
    // Started without awaiting, so the hide delay runs alongside the count below. It starts before
    // the check for a full bank because the widget must be hidden in that case too.
    StartRoutine(HideLater());
    if (full) {
        curentAmountText->SetText(Tr(PiggyBankRules::kFullText));
        co_return;
    }
    const int target = PiggyBankRules::CountTarget(bank, pointToUPdatePiggy, cap);
    // The tween's callback holds the widget weakly, so the tween itself does not keep it alive.
    std::weak_ptr<PiggyBank> weak = Self<PiggyBank>();
    co_await Engine::MakeTween(
        1.0,
        [weak, bank, target](float t) {
            auto self = weak.lock();
            if (!self) return;
            // Interpolates from the old amount to the target, and the cast below drops the
            // fraction: from 95 to 100, halfway gives 97.5 and shows 97.
            const float shown = static_cast<float>(bank) + t * static_cast<float>(target - bank);
            self->curentAmountText->SetText(std::to_string(static_cast<int>(shown)));
        })
        .SetLink(*this)
        .Wait();
    // Reports the points as passed in; the cap above shapes just the number shown.
    if (ServerManager::HasInstance())
        ServerManager::Instance().UpdatePointPiggyBank(pointToUPdatePiggy);
}

Engine::Task<> PiggyBank::HideLater() {
    co_await Engine::Delay(kHideAfterMs);
    Engine::ScaleTo(*pigyBank, 0.5f, 0.3).SetLink(*this);
    ClosePiggyBank();
}

// Sets closeFinish, which ShowAnimPiggyBank clears at its start, so the flag is false for as long
// as a showing is under way.
void PiggyBank::ClosePiggyBank() {
    GetNode()->SetActive(false);
    closeFinish = true;
}

}  // namespace Velkar
