/*
 * Dresses one summon card face down, then turns it over with an effect, a sound and a delayed name
 * that depend on the hero's rarity. SetData looks up the hero's row and puts the card back into
 * its closed pose, Init starts the sway and lets taps in, and OpenCard turns the card; they are
 * meant to run in that order. The rarity read from the row picks the look, whose trigger selects a
 * clip in an animator controller that is built once in code and shared by the cards. Flip and sway
 * run on two separate nodes, so their scale curves do not overwrite each other.
 */
#include "summons/reveal/gacha_cinematic_card.h"

#include <algorithm>
#include <random>

#include <glm/vec4.hpp>

#include "core/util/collections.h"
#include "engine/animation/clip/animator.h"
#include "engine/animation/clip/clip.h"
#include "engine/log/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/theme/theme.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/heroes/hero_config.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/sound/sound_manager.h"
#include "widgets/common/view_helpers.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

constexpr std::string_view kClosed = "Closed";
constexpr std::string_view kFlip = "Flip";
constexpr std::string_view kLegendFlip = "LegendFlip";
constexpr std::string_view kIdle = "Idle";
constexpr float kFlipSeconds = 0.36f;
// The legend's swell keys, the last at 1.05 s, have to stay below this time, because the turn
// starts here. The whole clip lasts 1.4 + 0.36 = 1.76 s.
constexpr float kLegendBuildUp = 1.4f;
constexpr float kIdleSeconds = 2.4f;

glm::vec4 Scale(float x, float y) {
    return {x, y, 1, 0};
}

// An Active key carries its flag in the first component, 1 for shown and 0 for hidden.
glm::vec4 On(bool shown) {
    return {shown ? 1.0f : 0.0f, 0, 0, 0};
}

// The turn from back to face: the card narrows to an edge, changes side and widens again.
void AddTurn(Engine::Clip& clip, float start, float height) {
    // With start 1.4 the card is edge-on at 1.58 s and flat again at 1.76 s. `height` stretches it
    // a little at that midpoint.
    const float middle = start + kFlipSeconds / 2;
    auto& scale = clip.Curve("", Engine::ClipProperty::Scale);
    scale.Key(start, Scale(1, 1))
        .Key(middle, Scale(0, height))
        .Key(start + kFlipSeconds, Scale(1, 1));
    // Back and face swap at the moment the width is 0, so the change is not seen. Step
    // interpolation keeps each side fully on or off between keys, and the key at 0 holds the back
    // in view through any build-up before `start`.
    clip.Curve("cardMeshBack", Engine::ClipProperty::Active, Engine::Interpolation::Step)
        .Key(0, On(true))
        .Key(middle, On(false));
    clip.Curve("cardRenderer", Engine::ClipProperty::Active, Engine::Interpolation::Step)
        .Key(0, On(false))
        .Key(middle, On(true));
}

// Built on the first call and then handed to each card's flip animator, so a change to the plan
// affects all cards.
Engine::AnimatorControllerPtr FlipController() {
    static const Engine::AnimatorControllerPtr controller = [] {
        // The resting pose writes everything the two turns change: scale, back, face and flare.
        // Playing it therefore undoes an earlier turn when a card is dressed again.
        auto closed = std::make_shared<Engine::Clip>(std::string(kClosed), 0.1f, true);
        closed->Curve("", Engine::ClipProperty::Scale).Key(0, Scale(1, 1));
        closed->Curve("cardMeshBack", Engine::ClipProperty::Active, Engine::Interpolation::Step)
            .Key(0, On(true));
        closed->Curve("cardRenderer", Engine::ClipProperty::Active, Engine::Interpolation::Step)
            .Key(0, On(false));
        closed->Curve("legendFlare", Engine::ClipProperty::Active, Engine::Interpolation::Step)
            .Key(0, On(false));

        auto flip = std::make_shared<Engine::Clip>(std::string(kFlip), kFlipSeconds, false);
        AddTurn(*flip, 0, 1.06f);

        // A legend swells twice in a golden flare before it turns.
        auto legend = std::make_shared<Engine::Clip>(std::string(kLegendFlip),
                                                     kLegendBuildUp + kFlipSeconds, false);
        AddTurn(*legend, kLegendBuildUp, 1.12f);
        // This relies on AddTurn asking for the scale curve before the other two; reordering it
        // there would put the swell on the wrong curve.
        auto& swell = legend->curves.front();  // the turn's scale curve, at the node itself
        // The size goes 1, 1.12, 1, 1.14 and falls back to 1 at 1.4 s, where the turn's own first
        // key takes over.
        swell.Key(0, Scale(1, 1))
            .Key(0.35f, Scale(1.12f, 1.12f))
            .Key(0.7f, Scale(1, 1))
            .Key(1.05f, Scale(1.14f, 1.14f));
        // No later key switches the flare off, so it stays lit on the opened card until Closed
        // plays.
        legend->Curve("legendFlare", Engine::ClipProperty::Active, Engine::Interpolation::Step)
            .Key(0, On(true));

        auto plan = std::make_shared<Engine::AnimatorController>("gacha_card_flip");
        plan->Trigger(std::string(GachaCinematicCard::kTriggerCardFlip))
            .Trigger(std::string(GachaCinematicCard::kTriggerLegendCard));
        plan->State(std::string(kClosed), closed);
        plan->State(std::string(kFlip), flip);
        plan->State(std::string(kLegendFlip), legend);
        // Either turn can start from whatever state is playing. No transition leads back to
        // Closed, which is why SetData plays that state directly.
        plan->FromAny(std::string(kFlip), 0)
            .When(std::string(GachaCinematicCard::kTriggerCardFlip));
        plan->FromAny(std::string(kLegendFlip), 0)
            .When(std::string(GachaCinematicCard::kTriggerLegendCard));
        return plan;
    }();
    return controller;
}

Engine::AnimatorControllerPtr IdleController() {
    static const Engine::AnimatorControllerPtr controller = [] {
        auto idle = std::make_shared<Engine::Clip>(std::string(kIdle), kIdleSeconds, true);
        // The first and last keys are equal, so the loop restarts without a jump; the peak of 1.03
        // comes at 1.2 s.
        idle->Curve("", Engine::ClipProperty::Scale, Engine::Interpolation::Cubic)
            .Key(0, Scale(1, 1))
            .Key(kIdleSeconds / 2, Scale(1.03f, 1.03f))
            .Key(kIdleSeconds, Scale(1, 1));
        auto plan = std::make_shared<Engine::AnimatorController>("gacha_card_idle");
        plan->Float(std::string(GachaCinematicCard::kIdleBlend));
        plan->State(std::string(kIdle), idle);
        return plan;
    }();
    return controller;
}

// Null when the server manager or its configs are not there yet, or when the id has no usable row.
// The card keeps this pointer without owning it.
const FollowerCharacter* HeroRow(const std::string& id) {
    if (!ServerManager::HasInstance() || !ServerManager::Instance().DataConfigs) return nullptr;
    const auto* row = ServerManager::Instance().DataConfigs->FollowerCharacterRef.Find(id);
    return row ? row->TryGet() : nullptr;
}

// An empty name leaves the panel as it was. Without a running UI system only the style name is
// recorded.
void SetPanelStyle(Engine::Panel& panel, const std::string& name) {
    if (name.empty()) return;
    if (auto* ui = Engine::UiSystem::TryCurrent()) panel.style = ui->GetTheme().Panel(name);
    panel.styleName = name;
}

// The ground and emblem of a race's card face.
struct RaceGround {
    glm::vec4 top;
    glm::vec4 bottom;
    std::string_view emblem;
};

// The emblems match the ones in GachaCinamatic::cardBackSprites, so change both together. For any
// other race the result is empty and SetData skips the ground and emblem.
std::optional<RaceGround> GroundOf(RaceCharacterType race) {
    switch (race) {
        case RaceCharacterType::Machine:
            return RaceGround{{0.36f, 0.62f, 0.86f, 1}, {0.08f, 0.16f, 0.32f, 1}, "⚙️"};
        case RaceCharacterType::Beast:
            return RaceGround{{0.84f, 0.42f, 0.26f, 1}, {0.30f, 0.10f, 0.06f, 1}, "🐾"};
        case RaceCharacterType::Human:
            return RaceGround{{0.46f, 0.74f, 0.40f, 1}, {0.10f, 0.26f, 0.12f, 1}, "🛡️"};
        case RaceCharacterType::Transcended:
            return RaceGround{{0.98f, 0.88f, 0.56f, 1}, {0.54f, 0.38f, 0.10f, 1}, "☀️"};
        case RaceCharacterType::Immortal:
            return RaceGround{{0.58f, 0.40f, 0.80f, 1}, {0.16f, 0.08f, 0.26f, 1}, "💀"};
        default:
            return std::nullopt;
    }
}

// Out-of-range counts are clamped: -1 gives an empty text and 12 gives ten stars.
std::string Stars(int star) {
    std::string text;
    for (int i = 0; i < std::clamp(star, 0, 10); ++i) text += "★";
    return text;
}

}  // namespace

// Legendary names no effect because its flare is part of the LegendFlip clip. The default look has
// an empty trigger and no sound, which ShowEffect and ShowSound both test for.
CardFlipLook FlipLookOf(RarityCharacter rarity) {
    switch (rarity) {
        case RarityCharacter::Legendary:
            return {CardFlipLook::Effect::None, GachaCinematicCard::kTriggerLegendCard,
                    UiClipId::gacha_elite_card};
        case RarityCharacter::Elite:
            return {CardFlipLook::Effect::Elite, GachaCinematicCard::kTriggerCardFlip,
                    UiClipId::gacha_rare_card};
        case RarityCharacter::Common:
            return {CardFlipLook::Effect::Common, GachaCinematicCard::kTriggerCardFlip,
                    UiClipId::gacha_commom_card};
        default:
            return {};
    }
}

void GachaCinematicCard::OnAwake() {
    EnsureAnimators();
}

// Safe to repeat: an animator already held is skipped, and one already on the node is reused.
// SetData, Init and ShowEffect call it too, so they do not depend on OnAwake having run.
void GachaCinematicCard::EnsureAnimators() {
    if (!flipAnimator) {
        flipAnimator = flipRoot->Get<Engine::Animator>();
        if (!flipAnimator) flipAnimator = flipRoot->Add<Engine::Animator>();
        flipAnimator->SetController(FlipController());
    }
    if (!idleAnimator) {
        idleAnimator = idleRoot->Get<Engine::Animator>();
        if (!idleAnimator) idleAnimator = idleRoot->Add<Engine::Animator>();
        idleAnimator->SetController(IdleController());
    }
}

RarityCharacter GachaCinematicCard::Rarity() const {
    return characterModel ? characterModel->rarity : RarityCharacter::Unknown;
}

glm::vec4 GachaCinematicCard::CharacterSpriteData(const Engine::Sprite* sprite) {
    if (sprite == nullptr) return {1, 1, 0, 0};
    // Texture coordinates run down from the top; the face measures up from the bottom.
    const glm::vec4 uv = sprite->uv;
    // For uv (0.25, 0.1, 0.75, 0.4) this gives width 0.5, height 0.3, left edge 0.25 and bottom
    // edge 1 - 0.4 = 0.6.
    return {uv.z - uv.x, uv.w - uv.y, uv.x, 1.0f - uv.w};
}

// Leaves the hero row, the opened flag and the flip animator untouched, so Rarity() still answers
// for the last SetData. The new flag comes from `newCard`, not from `detail`.
void GachaCinematicCard::SetRenderTexture(const Engine::Sprite* charAvatar, std::string borderStyle,
                                          RarityCharacter rarityEffect,
                                          const GachaCinamatic::GachaDetail& detail, bool newCard) {
    isNewCard = newCard;
    gachaDetail.CharacterId = detail.CharacterId;
    gachaDetail.Star = detail.Star;
    characterSpriteData = CharacterSpriteData(charAvatar);
    if (charAvatar != nullptr) WidgetViews::SetPicture(*cardAvatar, charAvatar);
    // Picture and glyph exclude each other: the glyph stands in when there is no picture.
    cardAvatar->GetNode()->SetActive(charAvatar != nullptr);
    cardAvatarGlyph->GetNode()->SetActive(charAvatar == nullptr);
    borderTexture = std::move(borderStyle);
    SetPanelStyle(*cardRenderer, borderTexture);
    starText->SetText(Stars(gachaDetail.Star));
    commonCardEffect->SetActive(rarityEffect == RarityCharacter::Common);
    eliteCardEffect->SetActive(rarityEffect == RarityCharacter::Elite);
    legendCardEffect->SetActive(rarityEffect == RarityCharacter::Legendary);
}

void GachaCinematicCard::SetData(const GachaCinamatic::GachaDetail& detail, std::string borderStyle,
                                 std::string /*defaultTexture*/, std::string backSprite,
                                 std::string backMaterial) {
    EnsureAnimators();
    objectNew->SetActive(false);
    borderTexture = std::move(borderStyle);
    gachaDetail = {detail.CharacterId, detail.Star, detail.IsNew};

    // Has to come before the race and Rarity() are read below, since both go through this row.
    characterModel = HeroRow(gachaDetail.CharacterId);
    const Engine::Sprite* poster = nullptr;
    if (auto* icons = IconManager::TryInstance()) {
        poster = icons->GetCharacterPosterCard(gachaDetail.CharacterId);
    }
    WidgetViews::SetPicture(*cardAvatar, poster);
    cardAvatar->GetNode()->SetActive(poster != nullptr);
    const RaceCharacterType race =
        characterModel ? characterModel->race : RaceCharacterType::Unknown;
    cardAvatarGlyph->GetNode()->SetActive(poster == nullptr);

    isLegendaryCard = Rarity() == RarityCharacter::Legendary;
    // Only a Legendary hero counts as new here; a new Elite hero gives false.
    isNewCard = gachaDetail.IsNew && isLegendaryCard;
    hasPlayedSound = false;

    if (const auto ground = GroundOf(race)) {
        cardBackground->style.top = ground->top;
        cardBackground->style.bottom = ground->bottom;
        cardBackgroundDecor->SetText(std::string(ground->emblem));
        cardAvatarGlyph->SetText(std::string(ground->emblem));
    }
    SetPanelStyle(*cardRenderer, borderTexture);
    starText->SetText(Stars(gachaDetail.Star));

    SetPanelStyle(*cardMeshBack, backMaterial);
    cardSpriteBack->SetText(backSprite);
    commonCardEffect->SetActive(false);
    eliteCardEffect->SetActive(false);
    legendCardEffect->SetActive(false);
    nameText->GetNode()->SetActive(false);
    nameText->SetText(Tr("CHARACTER_" + gachaDetail.CharacterId));

    // A name routine still waiting from the previous dressing would otherwise show the name on the
    // face-down card.
    if (nameTextCoroutine) nameTextCoroutine->Cancel();
    nameTextCoroutine.reset();
    isOpened = false;
    // Taps stay off until Init, so a card can be dressed before it is dealt.
    boxCollider = false;
    flipAnimator->Play(std::string(kClosed));
}

// Does not touch the flip animator, the name or the sound flag, so SetData must come first to
// bring a used card back face down.
void GachaCinematicCard::Init() {
    EnsureAnimators();
    std::uniform_real_distribution<float> blend(0, 1);
    const float phase = blend(Utilities::SharedRandom());
    idleAnimator->SetFloat(std::string(kIdleBlend), phase);
    idleAnimator->Play(std::string(kIdle), phase);
    boxCollider = true;
    isOpened = false;
}

bool GachaCinematicCard::TakesTaps() const {
    return boxCollider && !isOpened;
}

// Does not check TakesTaps itself. A second call would set the trigger again and restart the name
// delay, though the sound would not repeat.
void GachaCinematicCard::OpenCard() {
    ShowEffect();
    ShowSound();
    boxCollider = false;
    isOpened = true;
    ShowNameText();
}

void GachaCinematicCard::ShowEffect() {
    EnsureAnimators();
    const CardFlipLook look = FlipLookOf(Rarity());
    if (look.effect == CardFlipLook::Effect::Elite) eliteCardEffect->SetActive(true);
    if (look.effect == CardFlipLook::Effect::Common) commonCardEffect->SetActive(true);
    if (!look.trigger.empty()) flipAnimator->SetTrigger(std::string(look.trigger));
}

bool GachaCinematicCard::ShowSound() {
    if (hasPlayedSound) return false;
    // Set before the look is checked, so a rarity without a sound also counts as played and later
    // calls return early.
    hasPlayedSound = true;
    const CardFlipLook look = FlipLookOf(Rarity());
    if (!look.sound) return false;
    SoundManager::PlayUi(*look.sound, this);
    return true;
}

void GachaCinematicCard::ShowNameText() {
    // Cancel comes before emplace, because replacing the source drops the only handle on the
    // routine that is still waiting.
    if (nameTextCoroutine) nameTextCoroutine->Cancel();
    nameTextCoroutine.emplace();
    // With the default 1.9 s the name follows a legend's 1.76 s turn by 0.14 s, and an ordinary
    // 0.36 s turn by 1.54 s.
    StartRoutine(NameTextRoutine(nameTextShowDelay, nameTextCoroutine->Token()));
}

Engine::Task<> GachaCinematicCard::NameTextRoutine(float delay, Engine::CancellationToken token) {
    // The delay is held in seconds and the wait takes milliseconds, so 1.9 becomes 1900.
    co_await Engine::Delay(static_cast<double>(delay) * 1000.0, token);
    nameText->GetNode()->SetActive(true);
}

// The animator is looked up on each call, so one added later is found, and a node without one
// ignores the action.
void GachaCharacter::TriggerAnimation(GachaCharacterAnimation action) {
    auto animator = GetNode()->Get<Engine::Animator>();
    if (!animator) return;
    switch (action) {
        case GachaCharacterAnimation::Action1:
            animator->SetTrigger(std::string(kTriggerAction1));
            break;
        case GachaCharacterAnimation::Action2:
            animator->SetTrigger(std::string(kTriggerAction2));
            break;
    }
}

}  // namespace Velkar
