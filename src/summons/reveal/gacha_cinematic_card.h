// One face-down card of the summon reveal: a back, the hero's poster on a race ground inside a
// border by rarity, a flip effect and sound by rarity, and the hero's name shortly after it
// turns.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/scene/binding.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/heroes/hero_enums.h"
#include "screens/sound/sound_ids.h"
#include "summons/reveal/gacha_cinematic.h"

namespace Velkar {

namespace Engine {
struct Sprite;
class Animator;
class Button;
}  // namespace Engine

struct FollowerCharacter;

// How a card of a rarity turns: the effect it shows, the flip trigger and the sound. Rarities
// without a look of their own (Rare, the plus ranks, Mythic and above) do nothing.
struct CardFlipLook {
    enum class Effect { None, Common, Elite };
    Effect effect = Effect::None;
    std::string_view trigger;
    std::optional<UiClipId> sound;
};
CardFlipLook FlipLookOf(RarityCharacter rarity);

class GachaCinematicCard : public Engine::Component {
public:
    VELKAR_CLONE(GachaCinematicCard)

    static constexpr std::string_view kTriggerCardFlip = "TriggerCardFlip";
    static constexpr std::string_view kTriggerLegendCard = "TriggerLegendCard";
    static constexpr std::string_view kIdleBlend = "IdleBlend";
    static constexpr float kDefaultNameDelay = 1.9f;

    // Dresses the card for one hero, face down. `borderTexture` is the face's border style,
    // `backSprite` the back's picture and `backMaterial` the back's style; `defaultTexture` is
    // taken for the callers' sake and not used.
    void SetData(const GachaCinamatic::GachaDetail& gachaDetail, std::string borderTexture,
                 std::string defaultTexture, std::string backSprite, std::string backMaterial);
    // Another dressing: the hero's picture `charAvatar` straight on the face inside the border
    // `borderTexture`, with the flip effect of `rarityEffect` already shown. The reveal deals
    // its cards with SetData.
    void SetRenderTexture(const Engine::Sprite* charAvatar, std::string borderTexture,
                          RarityCharacter rarityEffect,
                          const GachaCinamatic::GachaDetail& gachaDetail, bool isNewCard);
    // Where a picture lies in its texture, as fractions: width, height, left edge, bottom edge;
    // the whole texture without a picture.
    static glm::vec4 CharacterSpriteData(const Engine::Sprite* sprite);
    glm::vec4 SpriteData() const { return characterSpriteData; }

    // The idle sway, out of step with the other cards, and the card takes taps again.
    void Init();
    // Turns the card: effect, sound (once per dressing), no more taps, the name after a delay.
    void OpenCard();
    void ShowEffect();
    // Plays the flip sound unless it played since the card was dressed; true when it played.
    bool ShowSound();
    void ShowNameText();

    bool IsOpened() const { return isOpened; }
    bool IsNewCard() const { return isNewCard; }
    bool IsLegendaryCard() const { return isLegendaryCard; }
    bool HasPlayedSound() const { return hasPlayedSound; }
    const GachaCinamatic::GachaDetail& GachaDetail() const { return gachaDetail; }
    RarityCharacter Rarity() const;
    // Whether a tap reaches the card.
    bool TakesTaps() const;

    float nameTextShowDelay = kDefaultNameDelay;

protected:
    void OnAwake() override;

private:
    void EnsureAnimators();
    Engine::Task<> NameTextRoutine(float delay, Engine::CancellationToken token);

    VELKAR_BIND(Engine::Node, idleRoot);
    VELKAR_BIND(Engine::Node, flipRoot);
    VELKAR_BIND(Engine::Node, commonCardEffect);
    VELKAR_BIND(Engine::Node, eliteCardEffect);
    VELKAR_BIND(Engine::Node, legendCardEffect);
    VELKAR_BIND(Engine::Panel, cardRenderer);
    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(Engine::Node, objectNew);
    VELKAR_BIND(Engine::UiImage, cardAvatar);
    VELKAR_BIND(Engine::Label, cardAvatarGlyph);
    VELKAR_BIND(Engine::Panel, cardBackground);
    VELKAR_BIND(Engine::Label, cardBackgroundDecor);
    VELKAR_BIND(Engine::Label, starText);
    VELKAR_BIND(Engine::Panel, cardMeshBack);
    VELKAR_BIND(Engine::Label, cardSpriteBack);

    std::shared_ptr<Engine::Animator> flipAnimator;
    std::shared_ptr<Engine::Animator> idleAnimator;
    // The card's hit area takes taps; the button keeps its look, so an opened card stays bright.
    bool boxCollider = false;
    std::optional<Engine::CancellationSource> nameTextCoroutine;
    bool hasPlayedSound = false;
    bool isOpened = false;
    bool isNewCard = false;
    bool isLegendaryCard = false;
    GachaCinamatic::GachaDetail gachaDetail;
    std::string borderTexture;
    const FollowerCharacter* characterModel = nullptr;
    glm::vec4 characterSpriteData{1, 1, 0, 0};
};

// A decoration of the reveal that plays one of two actions on its animator.
enum class GachaCharacterAnimation { Action1 = 0, Action2 = 1 };

class GachaCharacter : public Engine::Component {
public:
    VELKAR_CLONE(GachaCharacter)
    static constexpr std::string_view kTriggerAction1 = "TriggerAction1";
    static constexpr std::string_view kTriggerAction2 = "TriggerAction2";

    void TriggerAnimation(GachaCharacterAnimation action);
};

}  // namespace Velkar
