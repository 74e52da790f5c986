// The hero screen's level-up: the check and the price, a tap or a hold that levels the hero on
// the spot, the essence confirmation and its stat comparison, the effect, and the batched sync.
#include "engine/ui/core/graphic.h"
#include "heroes/detail/level_up_scene.h"
#include "heroes/lodge/hero_ui.h"
#include "services/menu/menu_texts.h"

#include "engine/animation/particles/ui_particles.h"
#include "engine/animation/tween/tweens.h"
#include "engine/text/letter_case.h"
#include "engine/ui/core/rect_transform.h"
#include "heroes/trial/hero_trial_popup.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"

#include <algorithm>
#include <charconv>

#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "core/text/number_format.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/input/pointer_target.h"
#include "engine/values/number.h"
#include "heroes/detail/level_up_support.h"
#include "heroes/detail/popup_character_stat_info.h"
#include "heroes/detail/popup_confirm_level_up_hero.h"
#include "net/endpoints/heroes/equipment_requests.h"
#include "net/endpoints/heroes/hero_requests.h"
#include "net/request/server_manager.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_requests.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/hero_wire.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/user_interface_lock.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/battle_model/character_info.h"
#include "services/gear/better_equipment.h"
#include "services/gear/hero_gear.h"
#include "services/locale/localization_manager.h"
#include "services/menu/overlay_visibility.h"
#include "services/power/combat_power.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_open_hero.h"
#include "services/roster/owned_heroes.h"
#include "services/tutorial/tutorial_manager.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/prices/price_item.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

using LevelUpSupport::InfoOf;

namespace {

// Distance the gain text climbs, in the local units of fxRoot. The climb takes the full
// kEffectSeconds, while the fades run inside that time.
constexpr float kEffectRise = 140;
constexpr double kEffectSeconds = 1;
constexpr double kEffectFadeSeconds = 0.25;
constexpr double kEffectFadeOutAt = 0.5;
// The level-up light flashes up and dies away under the hero.
constexpr double kGlowInSeconds = 0.15;
// Added to the rise of the light this makes 0.75 seconds for one flash, so it is over before the
// gain text has finished its one-second climb.
constexpr double kGlowOutSeconds = 0.6;
// Held while the cost confirmation is open, and while the gain of an essence level shows.
constexpr std::string_view kWaitPopupConfirm = "wait_popup_confirm";
// Each key is added to levelUpLocker and later removed under the same text, so the two waits in
// LevelUpLocal need different keys to be held and released independently.
constexpr std::string_view kWaitLevelGain = "wait_level_gain";
// The upgrade reminder dims the screen only lightly around the button.
constexpr float kRemindBackground = 0.1F;

}  // namespace

// Redoes the rule check for the hero and draws its outcome. LevelUpLocal does not check again: it
// trusts canLevelUp and check as left here, so this has to run after anything that changes the
// hero, its level or the player's resources.
void LevelUpScene::CheckCanLevelUp() {
    canLevelUp = false;
    std::vector<Item> cost;
    if (!LibraryMode()) {
        // The check takes the shown level, which includes levels not yet sent. A player with
        // pending levels is therefore judged and priced on the next level he sees, not on the last
        // one the server knows.
        check = LevelUpRules::CheckCanLevelUp(*currentCharacterCard, sync.ShownLevel());
        canLevelUp = check.canLevelUp;
        cost = check.cost;
    } else {
        // Clears what the previous hero left behind. With an empty check there is no reason text,
        // and the cost list stays empty, so no price is drawn either.
        check = {};
    }
    levelSection->SetActive(!LibraryMode() && currentView != ViewType::Maze);
    // A hero on loan cannot be levelled: its section keeps the price and the reason, without the
    // button. The screen is kept between heroes, so the next own hero gets the button back.
    levelUpGroup->GetNode()->SetActive(!currentCharacterCard->isTrialHero);
    errorText->SetText(check.errorKey.empty() ? std::string() : LevelUpRules::RefusalText(check));
    const User* save = GameData::TrySave();
    // One price view is shown for each item of the cost. Without a save the owned amount counts as
    // zero, so the price can still be drawn.
    ContainerUtilities::UpdateContainer<PriceItem, Item>(
        prices, priceTemplate.Ptr(), *priceContainer, cost,
        [save](PriceItem& view, const Item& item) {
            const float owned = save ? UserSaveUtilities::GetItemAmount(*save, item.itemId) : 0;
            view.InitCost(item.itemId, item.number, owned);
        });
    // A dimmed button still answers taps, with the reason.
    levelUpGroup->alpha = canLevelUp ? 1.0F : 0.5F;
    // Three outcomes for the upgrade reminder: a possible level may highlight the button, a
    // refusal with a reason leaves the reminder waiting, and a refusal without a reason switches
    // it off.
    if (canLevelUp) {
        CheckRemindUpgrade();
    } else if (check.errorKey.empty() && !LibraryMode()) {
        if (TutorialManager* tutorial = TutorialManager::Instance())
            tutorial->remindTutorial = false;
    }
}

// True means that a highlight was scheduled, not that it was shown: the screen may be hidden
// before the next frame. The flag is left set here, so a later check can schedule it again.
bool LevelUpScene::CheckRemindUpgrade() {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial || !tutorial->remindTutorial) return false;
    // A frame later, once the button stands where it is drawn.
    DelayOneFrame().Then([this](const Engine::Task<>& task) {
        // The failed wait is tested first, so that after a failure the screen's node is not
        // touched. The tutorial is fetched again below because a frame has passed since it was
        // tested.
        if (task.Failed() || !GetNode()->ActiveInHierarchy()) return;
        if (TutorialManager* shown = TutorialManager::Instance())
            shown->ShowHighLightOnly(btnLevelUp->GetNode(), 1, "", "", kRemindBackground, false);
    });
    return true;
}

Engine::Task<> LevelUpScene::DelayOneFrame() {
    co_await Engine::NextFrame();
}

void LevelUpScene::OnTapLevelUp() {
    PlayUiSound(UiClipId::Roster_levelup_Hero);
    LevelUpLocal();
}

// Shares the whole level-up with the tap but leaves out the tap's sound. A level that succeeds
// still plays its own sound in LevelUpLocal.
void LevelUpScene::OnHoldLevelUp() {
    LevelUpLocal();
}

// One level from start to end. Without a confirmation nothing here waits, so the level is applied
// and drawn within the same call; with one, it waits twice, for the answer and for the comparison
// to be closed. The tutorial step is resumed after a refusal, a declined confirmation and a
// success alike, so that it does not hang on one result.
Engine::Task<> LevelUpScene::LevelUpLocal() {
    ForceCompleteNotShowAgain();
    // While the lock is set a further tap or hold is dropped silently, with no toast and no
    // tutorial step.
    if (currentLevellockStatus) co_return;
    if (!canLevelUp) {
        ToastMessageController::Show(LevelUpRules::RefusalText(check));
        ResumeIntroStep(TutorialManager::TapEquipGear);
        co_return;
    }
    const int oldLevel = sync.ShownLevel();
    // The price belongs to the level being reached: a hero shown at 20 pays the cost of level 21.
    // It is taken once, so the popup shows exactly what ApplyLevel is given afterwards.
    const std::vector<Item> cost = LevelUpRules::CostOfLevel(oldLevel + 1);
    // Copied because check is replaced whenever CheckCanLevelUp runs, which may happen during the
    // waits, and the answer is needed again after the popup.
    const bool confirm = check.needsConfirmation;
    if (confirm) {
        // The pending levels go first, then the player confirms the essence.
        SyncData(false);
        auto data = std::make_shared<PopupConfirmLevelUpHero::ConfirmMergeHerroData>();
        // The text is translated here already, which is why isUseLocalize is turned off below
        // although the field is called a key.
        data->messageKey = ScreenTexts::Tr("STRING_USING_ESSEN_TO_LEVEL_UP_HERO");
        data->isUseLocalize = false;
        data->itemCourse = Utilities::ToDictionary(cost);
        levelUpLocker.AddRegister(std::string(kWaitPopupConfirm), true);
        std::shared_ptr<ReturnedData> answer;
        // The lock is released on the failing path too before the error goes on; otherwise the key
        // would stay registered and the button would remain blocked.
        try {
            answer = co_await SceneManager::Instance().PopupWithReturnedData(
                std::string(PopupConfirmLevelUpHero::kScene), data);
        } catch (...) {
            levelUpLocker.RemoveRegister(std::string(kWaitPopupConfirm));
            throw;
        }
        levelUpLocker.RemoveRegister(std::string(kWaitPopupConfirm));
        // A popup that returns no data counts as a refusal. Nothing has been paid or levelled by
        // then; only the earlier pending levels were handed over to be sent.
        if (!answer || answer->Result != ReturnedData::YES) {
            ResumeIntroStep(TutorialManager::TapEquipGear);
            co_return;
        }
    }
    // From here on sync.ShownLevel() is the new level, so the code below must use oldLevel
    // wherever it needs the one before.
    sync.ApplyLevel(cost);
    if (confirm) {
        // The confirmed level's comparison first; the effect follows once it is closed.
        ShowLevelGain(oldLevel, sync.ShownLevel());
        // No further level until then: the rule check is only redone below.
        levelUpLocker.AddRegister(std::string(kWaitLevelGain), true);
        try {
            // Waits for the panel itself to be hidden, so whatever closes the comparison has to
            // deactivate mainPanel. ShowLevelGain has switched it on before this line; in the
            // other order the wait would end at once.
            co_await Engine::WaitUntil([this] { return !mainPanel->ActiveSelf(); });
        } catch (...) {
            levelUpLocker.RemoveRegister(std::string(kWaitLevelGain));
            throw;
        }
        levelUpLocker.RemoveRegister(std::string(kWaitLevelGain));
    }
    ShowEffect(oldLevel, sync.ShownLevel());
    PlayUiSound(UiClipId::levelup_character);
    RefreshTopUI();
    RefreshMidUI();
    RefreshBotUI();
    // The skills' levels and the gear slots' marks follow the hero's level too.
    RefreshGear();
    RefreshSkills();
    // At the levels this rule names the batch is sent straight away; after other levels it stays
    // pending for a later SyncData.
    if (LevelUpRules::CheckLevelNeedUpdate(sync.ShownLevel())) SyncData(true);
    ResumeIntroStep(TutorialManager::TapEquipGear);
}

// The texts are filled before the panel appears, so the figures of an earlier comparison are not
// seen. LevelUpLocal then waits on this same panel.
void LevelUpScene::ShowLevelGain(int oldLevel, int newLevel) {
    SetStatConfirmInfoData(oldLevel, newLevel);
    mainPanel->SetActive(true);
}

// Compares the hero with itself at two levels. The second description is a copy of the first with
// only the level changed, so every difference shown comes from the level and none from stars or
// gear.
void LevelUpScene::SetStatConfirmInfoData(int oldLevel, int newLevel) {
    const CharacterInfo before =
        InfoOf(*currentCharacterCard, oldLevel, currentCharacterCard->star, false);
    CharacterInfo after = before;
    after.Level = newLevel;
    const BonusStatList was = CalculatorCombatPower::GetAllStats(before);
    const BonusStatList now = CalculatorCombatPower::GetAllStats(after);
    const auto power = [](const CharacterInfo& info) {
        return NumberFormatUtil::FormatMoney(
            static_cast<double>(CalculatorCombatPower::CalculatorCombatPowerFollower(info)));
    };
    confirmPowerText->SetText(power(before));
    confirmUpgradePowerText->SetText(power(after));
    const auto stat = [](const BonusStatList& stats, StatType type) {
        return CalculatorCombatPower::ToStringFormat(type, StatValue(stats, type));
    };
    confirmAttackText->SetText(stat(was, StatType::Attack));
    confirmUpgradeAttackText->SetText(stat(now, StatType::Attack));
    confirmDefenseText->SetText(stat(was, StatType::Defence));
    confirmUpgradeDefenseText->SetText(stat(now, StatType::Defence));
    confirmHpText->SetText(stat(was, StatType::MaxHp));
    confirmUpgradeHpText->SetText(stat(now, StatType::MaxHp));
}

// Hands the pending levels over together with the state of the lock toggle. It does nothing
// without a card, without an id or without a server manager, so it can be called at any time. The
// card tested is the one sync holds, since the pending levels belong to that one.
void LevelUpScene::SyncData(bool showFlashSale) {
    if (!sync.Card() || sync.Card()->genId.empty() || !ServerManager::HasInstance()) return;
    sync.SyncData(lockToggle->IsOn(), showFlashSale);
}

// Plays the effects in turn, so levels made in quick succession do not cut each other short. With
// three effects the index runs 0, 1, 2 and back to 0. The empty list must be turned away first, as
// the remainder by zero is undefined.
void LevelUpScene::PlayLevelUpParticle() {
    const auto& effects = particleList->Children();
    if (effects.empty()) return;
    Engine::Node& effect = *effects[particleListIndex % effects.size()];
    particleListIndex = (particleListIndex + 1) % effects.size();
    effect.SetActive(true);
    // Stopped before it is played, so an effect whose turn comes round again while it still runs
    // starts from the beginning.
    if (auto burst = effect.Require("burst")->Get<Engine::UiParticles>()) {
        burst->Stop(true);
        burst->Play();
    }
    if (auto glow = effect.Require("glow")->Get<Engine::UiImage>()) {
        // Starts from dark whatever an earlier flash left, so the light rises over its full range
        // each time.
        glow->colour.a = 0;
        Engine::Sequence flash;
        flash.Append(Engine::FadeTo(*glow, 1, kGlowInSeconds));
        flash.Append(Engine::FadeTo(*glow, 0, kGlowOutSeconds));
        flash.SetLink(*glow);
    }
}

// Shows what the level added as a column of gains over the hero. It needs both levels passed in,
// because the new one has already been applied when it is called.
void LevelUpScene::ShowEffect(int oldLevel, int newLevel) {
    PlayLevelUpParticle();
    CharacterInfo before =
        InfoOf(*currentCharacterCard, oldLevel, currentCharacterCard->star, false);
    // Signature and artifact are taken out before the copy is made, so both sides lack them and
    // the gains are the hero's without these two. The confirmation panel keeps them, so its
    // differences need not match these lines.
    before.Signature.reset();
    before.Artifact.reset();
    CharacterInfo after = before;
    after.Level = newLevel;
    const BonusStatList was = CalculatorCombatPower::GetAllStats(before);
    const BonusStatList now = CalculatorCombatPower::GetAllStats(after);
    std::string lines;
    // Walks the enum by number, both ends included, so the order of StatType decides the order of
    // the lines. A stat added between Attack and AttackRate would join the list by itself.
    for (int i = static_cast<int>(StatType::Attack); i <= static_cast<int>(StatType::AttackRate);
         ++i) {
        const auto type = static_cast<StatType>(i);
        std::string line;
        if (!GetStringStat(type, StatValue(now, type) - StatValue(was, type), line)) continue;
        if (!lines.empty()) lines += "\n";
        lines += line;
    }
    effectText->SetText(lines);
    effectText->GetNode()->SetActive(true);
    // The gains rise from the hero, fading in and out on the way.
    Engine::Node& root = *fxRoot->GetNode();
    root.SetLocalPosition(glm::vec3(0));
    fxRoot->alpha = 0;
    // A second level can come within the second that the last rise takes. Without this the old
    // sequence would go on moving and fading the same node against the new one.
    effectSequence.Kill();
    Engine::Sequence rise;
    // The climb sets the length of one second. The fade-in joins it at the start and is full at
    // 0.25; the fade-out is inserted at 0.5 and is done at 0.75, so the last quarter of the climb
    // is not seen.
    rise.Append(Engine::MoveLocal(root, {0, kEffectRise, 0}, kEffectSeconds));
    rise.Join(Engine::FadeTo(*fxRoot, 1, kEffectFadeSeconds));
    rise.Insert(kEffectFadeOutAt, Engine::FadeTo(*fxRoot, 0, kEffectFadeSeconds));
    rise.SetLink(*this);
    effectSequence = rise;
}

// Writes one coloured line for a changed stat. False means there is no line, for an unchanged stat
// or one without a name, and result is then empty, whatever it held before.
bool LevelUpScene::GetStringStat(StatType statType, float amount, std::string& result) {
    result.clear();
    const std::string name = PopupCharacterStatInfo::StatName(statType);
    if (amount == 0 || name.empty()) return false;
    // Cuts to one decimal towards zero instead of rounding, so a gain is not overstated: 12.37
    // becomes 123.7, then 123, and is shown from 12.3.
    const float shown = static_cast<float>(Engine::TruncateToInt(amount * 10)) / 10;
    result = Engine::FormatText("<color={0}> {1} {2}{3}</color>", shown > 0 ? "#00FF0A" : "#FF3300",
                                name, shown > 0 ? "+" : "",
                                CalculatorCombatPower::ToStringFormat(statType, shown));
    return true;
}

}  // namespace Velkar
