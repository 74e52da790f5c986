/*
 * Fills a hero card with stars, race, background and portrait for one character id, or clears it
 * for an empty id. SetView does all of this at once except the portrait, which LoadPortrait
 * fetches in a coroutine. The counter portraitLoads ties the two together: each SetView raises it,
 * and a load whose number is no longer the latest drops its result.
 */
#include "widgets/heroes/character_big_card_view.h"

#include "core/progress/progress_utils.h"
#include "engine/scene/node.h"
#include "engine/ui/core/canvas.h"
#include "records/heroes/hero_config.h"
#include "screens/icons/frame_border_manager.h"
#include "screens/icons/icon_manager.h"
#include "widgets/common/view_helpers.h"
#include "widgets/common/widget_data.h"
#include "widgets/common/widget_texts.h"

namespace Velkar {

using WidgetViews::SetPicture;

void CharacterBigCardView::OnAwake() {
    button->onClick = Call(&CharacterBigCardView::OnButtonClicked);
}

void CharacterBigCardView::SetView(const std::string& characterId, int star) {
    // Kept for OnButtonClicked, which reports it even when it is empty.
    currentCharacterId = characterId;
    const int shown = WidgetTexts::BigCardStars(star);
    IconManager* icons = IconManager::TryInstance();
    int index = 0;
    for (const auto& child : starImages->Children()) {
        // With 3 shown, children 0 to 2 are on and the rest off; the child order is the star
        // order.
        child->SetActive(index++ < shown);
        if (auto image = child->Get<Engine::UiImage>(); image && icons)
            SetPicture(*image, icons->GetStarSprite());
    }
    const FrameBorderManager* frames = FrameBorderManager::TryInstance();
    if (characterId.empty()) {
        // Makes a portrait load still under way out of date, so it can't bring a picture back to
        // the emptied card.
        ++portraitLoads;
        avatarImage->GetNode()->SetActive(false);
        SetPicture(*avatarImage, nullptr);
        raceIcon->GetNode()->SetActive(false);
        if (frames)
            SetPicture(*backgroundImage,
                       frames->GetSpriteCharacterBigBackground(RaceCharacterType::Human));
        goHeroTrial->SetActive(false);
        return;
    }
    // Without a config row the race is read from the id itself.
    const FollowerCharacter* row = WidgetData::FindHero(characterId);
    const RaceCharacterType race = row ? row->race : WidgetTexts::RaceFromHeroId(characterId);
    // The portrait shows once its picture has loaded.
    avatarImage->GetNode()->SetActive(true);
    // Disabled while loading, so the previous hero's portrait doesn't show under the new data.
    avatarImage->SetEnabled(false);
    // If hero A's load is number 4 and hero B is set before it ends, B gets 5 and A's result is
    // ignored, whichever finishes first.
    LoadPortrait(Self<CharacterBigCardView>(), characterId, ++portraitLoads);
    raceIcon->GetNode()->SetActive(true);
    SetPicture(*raceIcon, icons ? icons->GetRaceIcon(race) : nullptr);
    if (frames) SetPicture(*backgroundImage, frames->GetSpriteCharacterBigBackground(race));
    goHeroTrial->SetActive(characterId == Utilities::GetHeroTrialId());
}

// The id is taken by value and the card weakly, as the coroutine can outlive both the caller's
// string and the card.
Engine::Task<> CharacterBigCardView::LoadPortrait(std::weak_ptr<CharacterBigCardView> card,
                                                  std::string characterId, std::uint64_t load) {
    IconManager* icons = IconManager::TryInstance();
    if (!icons) co_return;
    // Everything about the card may have changed during this wait, hence the checks after it.
    const Engine::Sprite* sprite = co_await icons->GetCharacterBigCardAsync(characterId);
    // A newer hero (or none) has the last word; a destroyed card takes nothing.
    const auto view = card.lock();
    if (!view || view->IsDestroyed() || load != view->portraitLoads) co_return;
    const auto& image = view->avatarImage;
    if (!image || image->IsDestroyed()) co_return;
    SetPicture(*image, sprite);
    image->SetEnabled(true);
}

int CharacterBigCardView::ShownStars() const {
    int count = 0;
    // Counts each star's own flag, so the result holds even while the card itself is hidden.
    for (const auto& child : starImages->Children()) count += child->ActiveSelf() ? 1 : 0;
    return count;
}

void CharacterBigCardView::SetHighlight(bool on) {
    avatarImage->colour = on ? glm::vec4(1) : inactiveColor2;
    backgroundImage->colour = on ? glm::vec4(1) : inactiveColor;
}

void CharacterBigCardView::SetReddot(bool on) {
    notifyIcon->SetActive(on);
    // A card shown smaller (the library's rows) keeps its dot at a badge's size: the dot takes
    // back the scale of the places above it.
    float scale = 1;
    // Multiplies the scales from the card up to, but not including, the nearest canvas. A card at
    // 0.8 in a row at 0.5 gives 0.4, so the dot is set to 2.5.
    for (const Engine::Node* up = GetNode(); up && !up->Get<Engine::Canvas>(); up = up->Parent())
        scale *= up->LocalScale().x;
    // A scale of zero has no inverse, so the dot then keeps its last size.
    if (scale > 0) notifyIcon->SetLocalScale(glm::vec3(1 / scale, 1 / scale, 1));
}

void CharacterBigCardView::OnButtonClicked() {
    if (OnClicked) OnClicked(currentCharacterId);
}

}  // namespace Velkar
