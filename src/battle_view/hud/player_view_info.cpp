/*
 * Drives one hero panel of the battle HUD: a character model fills it once, then charge, health,
 * cast, death and revive calls repaint it. A small state value decides which of those calls may
 * change the skill button, so a charge update cannot interrupt a running cast or wake a dead
 * hero's button. Button presses go out through the in-game menu, and the look of a cast comes back
 * separately through ActiveSkill. The auto buttons of separate panels share one file-level list
 * and start time, which keeps their spin in phase.
 */
#include "battle_view/hud/player_view_info.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "battle/core/core_manager.h"
#include "battle_view/texts/in_game_menu.h"
#include "core/device/game_services.h"
#include "core/progress/progress_utils.h"
#include "engine/animation/tween/ease.h"
#include "engine/animation/tween/tweens.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/theme/theme.h"
#include "screens/icons/frame_border_manager.h"
#include "screens/icons/icon_manager.h"
#include "screens/sound/sound_manager.h"
#include "services/battle_model/actions.h"
#include "services/battle_model/character_model.h"

namespace Velkar {
namespace {

// The spinning parts of the panels whose auto is on. They all turn by one shared angle that runs
// on real time, so a paused battle keeps them turning; it starts from 0 whenever the first part
// joins an empty list.
std::vector<std::weak_ptr<Engine::Node>>& RunningList() {
    static std::vector<std::weak_ptr<Engine::Node>> list;
    // Pruning on each access lets callers trust the size and emptiness of the list even after a
    // panel's node was destroyed without leaving it.
    std::erase_if(list, [](const auto& part) { return part.expired(); });
    return list;
}
double spinStartMs = 0;

constexpr std::array<std::string_view, 6> kRarityNames{"common", "uncommon",  "rare",
                                                       "epic",   "legendary", "mythic"};
// A hero's face on the panel until its portrait art is loaded: the race's mark.
constexpr std::array<std::string_view, 5> kRaceFaces{"🤖", "🐺", "🧑", "👼", "🧛"};

// Gives 0 when there is no core or the hook is unset, which the checks for parts 2 and 3 read as
// no restriction.
int IntroTutorialPart() {
    const CoreManager* core = CoreManager::TryInstance();
    return core && core->hooks.tutorialCurrentPart ? core->hooks.tutorialCurrentPart() : 0;
}

double RealNowMs() {
    const Engine::Loop* loop = Engine::Loop::TryCurrent();
    return loop ? loop->Time().RealTimeMs() : 0;
}

// A plate behind the big card in the colour of the hero's race, when the race has no frame art.
constexpr std::array<std::uint32_t, 5> kRaceTints{0x7f8da8, 0x5fae4a, 0x4a86d8, 0xe8c25a, 0x9a4ad8};

// An image without its picture is hidden rather than drawn blank.
void ShowSprite(UiImage& image, const Engine::Sprite* sprite) {
    // The node is switched both ways, so a panel reused for another hero shows its image again
    // after an earlier one had none.
    image.GetNode()->SetActive(sprite != nullptr);
    if (sprite) image.SetSprite(*sprite);
}

}  // namespace

int PlayerViewInfo::SpinningCount() {
    return static_cast<int>(RunningList().size());
}

// The angle is worked out from the time since the shared start, not added up per frame, so panels
// that ask at the same moment get the same value. With a 2 second turn, 0.5 s gives -90 degrees,
// and 2.5 s gives -90 again because fmod drops the full turn.
double PlayerViewInfo::autoButtonRotateAngle() {
    if (RunningList().empty()) return 0;
    const double seconds = (RealNowMs() - spinStartMs) / 1000.0;
    return -360.0 * std::fmod(seconds, SpinSeconds) / SpinSeconds;
}

void PlayerViewInfo::SetAutoRotation(double degrees) {
    autoRotation = static_cast<float>(degrees);
    autoButtonRotation->SetLocalEulerDegrees({0, 0, autoRotation});
}

void PlayerViewInfo::OnAwake() {
    bigCard->SetActive(false);
    btnSkill->onClick = Call(&PlayerViewInfo::PlaySkill);
    btnAuto->onClick = Call(&PlayerViewInfo::ListenerClickBtnAutoPlaySkill);
}

void PlayerViewInfo::OnEnable() {
    Component::OnEnable();
    // The battle runs on under screens that hide this panel. A skill cast there, or a burst cut
    // short by hiding it, has no routine left to end its active state, which would keep the
    // button from ever showing ready again.
    if (stateAnim == StateAnimButton::Active) {
        SetState(StateAnimButton::None);
        animActiveSkill(deActiveSkillKey);
    }
}

void PlayerViewInfo::OnObjectDestroyed() {
    // Takes this panel's part out of the shared list, so the spin count drops at once instead of
    // waiting for the node to expire.
    PlaySpin(false);
    Component::OnObjectDestroyed();
}

bool PlayerViewInfo::IsFree() const {
    return GetNode() && GetNode()->Name().starts_with(kFree);
}

void PlayerViewInfo::Update() {
    if (spinning) SetAutoRotation(autoButtonRotateAngle());
}

// Binds the panel to a hero and puts it in the not-ready state. The auto setting is only read
// here; the spin that shows it starts in ShowButtonSkill.
void PlayerViewInfo::InitData(const CharacterModel& model) {
    // This id is what later damage and heal reports are matched against, and what the menu
    // receives on a press.
    playerId = model.IdInGame;
    ChangeBg(static_cast<int>(model.Rarity), model.Star);
    btnSkill->onClick = Call(&PlayerViewInfo::PlaySkill);
    btnAuto->onClick = Call(&PlayerViewInfo::ListenerClickBtnAutoPlaySkill);
    txtName->SetTextKey("CHARACTER_" + model.IdInConfig);
    IconManager* icons = IconManager::TryInstance();
    const Engine::Sprite* portrait =
        icons ? icons->GetCharacterSmallCard(model.IdInConfig) : nullptr;
    ShowSprite(*imgAvatar, portrait);
    // A hero without a portrait of its own shows its race's mark.
    const auto race = static_cast<int>(model.Race);
    txtRaceMark->GetNode()->SetActive(portrait == nullptr);
    // A race outside the table gets the shield mark here, while the plate tint below clamps
    // instead: race 7 would show the shield on the colour of index 4.
    const std::string raceMark =
        race >= 0 && race < int(kRaceFaces.size()) ? std::string(kRaceFaces[race]) : "🛡️";
    txtRaceMark->SetText(raceMark);
    // The big card that rises as the skill goes off: portrait in the race's frame.
    const Engine::Sprite* bigPortrait =
        icons ? icons->GetCharacterBigCard(model.IdInConfig) : nullptr;
    ShowSprite(*imgAvatarBig, bigPortrait);
    txtRaceMarkBig->GetNode()->SetActive(bigPortrait == nullptr);
    txtRaceMarkBig->SetText(raceMark);
    const FrameBorderManager* frames = FrameBorderManager::TryInstance();
    ShowSprite(*imgFrameBig,
               frames ? frames->GetSpriteCharacterBigBackground(model.Race) : nullptr);
    const std::uint32_t tint = kRaceTints[size_t(std::clamp(race, 0, int(kRaceTints.size()) - 1))];
    // Unpacks 0xRRGGBB into 0..1 channels: 0x5fae4a gives 95, 174 and 74, so about 0.37, 0.68 and
    // 0.29. The bottom colour is the same at 45% brightness with alpha kept at 1.
    const glm::vec4 plate{((tint >> 16) & 0xff) / 255.0F, ((tint >> 8) & 0xff) / 255.0F,
                          (tint & 0xff) / 255.0F, 1};
    bigCardPlate->style.top = plate;
    bigCardPlate->style.bottom = plate * glm::vec4(0.45F, 0.45F, 0.45F, 1);
    bigCard->SetActive(false);
    const int extraStars = Utilities::FixNumberStarView(model.Star);
    int index = 0;
    // Lights the first extraStars children and switches the rest off; with 2, children 0 and 1
    // show.
    for (const auto& star : starRow->Children()) star->SetActive(index++ < extraStars);
    SetGreyed(false);
    const auto& profile = GameServices::Profile();
    // A negative slot is treated as slot 0, and a slot past the end of the saved list means auto
    // is off.
    const auto slot = static_cast<size_t>(std::max(model.SlotIndex, 0));
    isAutoPlaySkill = slot < profile.ListSlotAutoSkill.size() && profile.ListSlotAutoSkill[slot];
    const int part = IntroTutorialPart();
    // These two tutorial parts start with auto off whatever the profile says; the profile itself
    // is not changed.
    if (part == 2 || part == 3) isAutoPlaySkill = false;
    GetNode()->SetSiblingIndex(std::max(model.SlotIndex, 0));
    btnSkill->SetInteractable(false);
    SetState(StateAnimButton::None);
    animActiveSkill(deActiveSkillKey);
}

// The star count picks the frame and ground, and the rarity only picks the rim colour. Rarity is
// clamped into the name table, so -1 reads as common and 9 as mythic.
void PlayerViewInfo::ChangeBg(int rarity, int star) {
    const FrameBorderManager* frames = FrameBorderManager::TryInstance();
    ShowSprite(*borderImage, frames ? frames->GetSpriteCharacterBigBorder(star) : nullptr);
    ShowSprite(*backgroundImage, frames ? frames->GetSpriteCharacterBigBackground(star) : nullptr);
    const auto index = std::clamp(rarity, 0, int(kRarityNames.size()) - 1);
    if (const auto* ui = Engine::UiSystem::TryCurrent()) {
        const glm::vec4 colour = ui->GetTheme().Rarity(kRarityNames[size_t(index)]);
        lineBar->style.rim = colour;
        backgroundLineBar->style.rim = colour;
    }
}

void PlayerViewInfo::ShowButtonSkill() {
    GetNode()->SetActive(true);
    btnSkill->SetInteractable(false);
    // A health tween still running from earlier would go on writing the fill and undo the full bar
    // set next.
    healthTween.Kill();
    healthBar->SetFillAmount(1);
    SetState(StateAnimButton::None);
    animActiveSkill(deActiveSkillKey);
    PlaySpin(isAutoPlaySkill);
}

// The auto setting is kept, so the next ShowButtonSkill starts the spin again if it was on.
void PlayerViewInfo::HideButtonSkill() {
    GetNode()->SetActive(false);
    PlaySpin(false);
}

// Meant to be called repeatedly: the fill follows each call, but the button and its animation
// change only when readiness flips, so the ready pulse is not restarted by each update. During
// Active or Die the fill still moves and readiness is ignored; a skill that became ready meanwhile
// is picked up by the first update after the state returns to None.
void PlayerViewInfo::UpdateCooldownSkill(float percentCooldown, bool isSkillReady) {
    manaBar->SetFillAmount(std::clamp(percentCooldown, 0.0F, 1.0F));
    if (stateAnim == StateAnimButton::Active || stateAnim == StateAnimButton::Die) return;
    const StateAnimButton wanted = isSkillReady ? StateAnimButton::Ready : StateAnimButton::None;
    if (stateAnim == wanted) return;
    SetState(wanted);
    if (isSkillReady) {
        btnSkill->SetInteractable(true);
        // A ready skill shows a full bar even if the reported percent is slightly below 1.
        manaBar->SetFillAmount(1);
        animActiveSkill(skillReadyKey);
    } else {
        animActiveSkill(deActiveSkillKey);
        btnSkill->SetInteractable(false);
    }
}

void PlayerViewInfo::ActiveSkill() {
    btnSkill->SetInteractable(false);
    animActiveSkill(activeSkillKey);
    SoundManager::PlayUi(UiClipId::ActiveSkill);
    SetState(StateAnimButton::Active);
    // Each cast gets its own number. If a second cast comes 1 s after the first, the first routine
    // wakes at 2 s, sees a newer number and leaves the state alone; the second one ends it at 3 s.
    StartRoutine(BackToNoneAfterActive(++activation));
}

Engine::Task<> PlayerViewInfo::BackToNoneAfterActive(std::uint64_t run) {
    co_await Engine::Delay(ActiveSkillSeconds * 1000);
    // The state check also keeps a late wake-up from turning Die into None when the hero fell
    // during the cast.
    if (run == activation && stateAnim == StateAnimButton::Active) SetState(StateAnimButton::None);
}

void PlayerViewInfo::OnTakeDamage(const std::string& characterId, float healPercent) {
    if (characterId == playerId) RunHealth(healPercent, true);
}

void PlayerViewInfo::OnHealHP(const std::string& characterId, float healPercent) {
    if (characterId == playerId) RunHealth(healPercent, false);
}

void PlayerViewInfo::OnTakeDamage(const ActionTakeDamage& data) {
    OnTakeDamage(data.CharacterActionId, data.HealPercent);
}

void PlayerViewInfo::OnHealHP(const ActionHealHP& data) {
    OnHealHP(data.CharacterActionId, data.HealPercent);
}

void PlayerViewInfo::RunHealth(float value, bool afterDamage) {
    const float target = std::clamp(value, 0.0F, 1.0F);
    healthTween.Kill();
    healthTween = Engine::FillTo(*healthBar, target, HealthAnimDuration);
    // The callback holds the panel weakly, so a pending tween neither keeps it alive nor touches
    // it after it is destroyed.
    healthTween.OnComplete([weak = std::weak_ptr(Self<PlayerViewInfo>()), target, afterDamage] {
        const auto self = weak.lock();
        if (!self || self->IsDestroyed()) return;
        // An older delayed run must stop before either branch, or it would keep writing its own
        // target over the new one.
        self->delayHealthTween.Kill();
        if (afterDamage) {
            self->delayHealthTween =
                Engine::FillTo(*self->healthBarDelayed, target, HealthAnimDuration);
        } else {
            self->healthBarDelayed->SetFillAmount(target);
        }
    });
}

void PlayerViewInfo::ForceHp(float percent) {
    healthTween.Kill();
    healthBar->SetFillAmount(std::clamp(percent, 0.0F, 1.0F));
}

// The Die state makes UpdateCooldownSkill stop after the fill, so charge reports cannot make the
// button ready until a revive or a fresh setup resets the state.
void PlayerViewInfo::DisableSkillWhenPlayerDie() {
    manaBar->SetFillAmount(0);
    SetState(StateAnimButton::Die);
    Disable();
}

void PlayerViewInfo::EnableSkillWhenPlayRevive() {
    manaBar->SetFillAmount(0);
    SetState(StateAnimButton::None);
    EnableSkill();
}

// Only asks the menu to cast. The button's state and animation change when ActiveSkill is called
// on the panel.
void PlayerViewInfo::PlaySkill() {
    if (InGameMenu* menu = InGameMenu::TryInstance()) menu->ListenerClickPlaySkill(playerId);
}

void PlayerViewInfo::ListenerClickBtnAutoPlaySkill() {
    if (IntroTutorialPart() == 3) return;
    SoundManager::PlayUi(UiClipId::UI_tap);
    InGameMenu* menu = InGameMenu::TryInstance();
    if (!menu) return;
    // The panel takes over the value the menu returns instead of flipping its own flag, so the two
    // cannot drift apart.
    isAutoPlaySkill = menu->ListenerClickAutoPlaySkill(playerId);
    PlaySpin(isAutoPlaySkill);
}

void PlayerViewInfo::SetState(StateAnimButton state) {
    stateAnim = state;
}

// Each key first stops the pulse and resets the glow, so a switch never leaves it half scaled. The
// ready key then starts the endless pulse, the active key plays the burst and the big card, and
// the deactivate key ends with the reset.
void PlayerViewInfo::animActiveSkill(std::string_view key) {
    lastSkillAnimation = key;
    readyPulse.Kill();
    Engine::Node& glow = *readyGlow;
    glow.SetLocalScale(glm::vec3(1));
    glow.SetActive(key == skillReadyKey);
    if (key == skillReadyKey) {
        readyPulse = Engine::ScaleTo(glow, 1.06F, ReadyPulseSeconds / 2)
                         .SetEase(Engine::Ease::InOutSine)
                         .SetLoops(Engine::kInfiniteLoops, Engine::LoopType::Yoyo);
        return;
    }
    if (key != activeSkillKey) return;
    Engine::Node& button = *btnSkill->GetNode();
    skillBurst.Kill();
    // A burst cut short leaves the button partly swollen; without this reset the new one would
    // start from, and settle back to, that size. Two yoyo loops of 0.15 s take it to 1.2 and back
    // to 1.
    button.SetLocalScale(glm::vec3(1));
    skillBurst = Engine::ScaleTo(button, SkillBurstScale, SkillBurstSeconds / 2)
                     .SetEase(Engine::Ease::OutQuad)
                     .SetLoops(2, Engine::LoopType::Yoyo);
    // The hero's big card rises out of the button and fades away above the panel.
    bigCardRun.Kill();
    Engine::Node& card = *this->bigCard;
    auto rect = card.Get<Engine::RectTransform>();
    auto group = card.Get<Engine::CanvasGroup>();
    if (!rect || !group) return;
    card.SetActive(true);
    rect->SetAnchoredPosition({0, 0});
    group->alpha = 1;
    card.SetLocalScale(glm::vec3(0.7F));
    // Timeline for a 0.9 s card: it rises for the whole time, grows from 0.7 to full size in the
    // first 0.3 s, and fades from 0.45 s to the end, when the callback hides the node.
    Sequence rise;
    rise.Append(Engine::AnchorTo(*rect, {0, BigCardRise}, BigCardSeconds)
                    .SetEase(Engine::Ease::OutCubic))
        .Join(Engine::ScaleTo(card, 1.0F, BigCardSeconds / 3).SetEase(Engine::Ease::OutBack))
        .Insert(BigCardSeconds / 2, Engine::FadeTo(*group, 0, BigCardSeconds / 2))
        .AppendCallback([weak = std::weak_ptr(card.Self<Engine::Node>())] {
            if (const auto node = weak.lock()) node->SetActive(false);
        });
    rise.SetLink(*this);
    bigCardRun = rise;
}

void PlayerViewInfo::Disable() {
    animActiveSkill(deActiveSkillKey);
    btnSkill->SetInteractable(false);
    SetGreyed(true);
}

void PlayerViewInfo::EnableSkill() {
    btnSkill->SetInteractable(true);
    SetGreyed(false);
}

void PlayerViewInfo::SetGreyed(bool greyed) {
    if (auto group = ContentPlayerView->Get<Engine::CanvasGroup>()) group->greyed = greyed;
}

void PlayerViewInfo::PlaySpin(bool on) {
    // Makes repeated calls harmless, such as hiding a panel that was not spinning.
    if (on == spinning) return;
    spinning = on;
    if (on) {
        PlayTweenRotate();
    } else {
        PauseTweenRotate();
    }
}

void PlayerViewInfo::PlayTweenRotate() {
    if (!autoButtonRotation) return;
    auto& list = RunningList();
    const auto part = autoButtonRotation.Ptr();
    // Remembered weakly so that stopping works on the very node that was started and copes with
    // that node being gone.
    spinningPart = part;
    if (std::any_of(list.begin(), list.end(), [&](const auto& p) { return p.lock() == part; }))
        return;
    // The emptiness test must come before the push, since only the first part may restart the
    // clock. A panel joining 0.5 s later takes over -90 degrees at once and turns in step.
    if (list.empty()) spinStartMs = RealNowMs();
    list.push_back(part);
    SetAutoRotation(autoButtonRotateAngle());
}

// Removes only this panel's part and sets it upright; the others keep turning on the unchanged
// start time.
void PlayerViewInfo::PauseTweenRotate() {
    const auto part = spinningPart.lock();
    spinningPart.reset();
    // A part already gone has left the list by itself.
    if (!part) return;
    std::erase_if(RunningList(), [&](const auto& p) { return p.lock() == part; });
    autoRotation = 0;
    part->SetLocalEulerDegrees({0, 0, 0});
}

}  // namespace Velkar
