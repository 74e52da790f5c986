/*
 * Drives the result layer that the panels fill: box pictures by grade, star icons, and a hero
 * shown first as a flat picture and then as a model. ShowHero turns the picture on, and Update
 * turns it off once the stand has a model.
 */
#include "summons/breed/breed_storage_result.h"

#include "engine/scene/node.h"
#include "heroes/stand/hero_stand.h"
#include "screens/icons/icon_manager.h"
#include "summons/breed/breed_rules.h"
#include "widgets/common/view_helpers.h"
#include "widgets/model3d/character_3d_model.h"

namespace Velkar {

// The children of boxResult must stand in grade order, from 0; a grade without a child, or a
// negative one, throws.
Engine::Node& BreedResultView::BoxResult(int grade) const {
    return *boxResult->Children().at(static_cast<std::size_t>(grade));
}

HeroStand* BreedResultView::Stand() const {
    return heroStand->Get<HeroStand>().get();
}

void BreedResultView::SetStar(int star) {
    rootStar->SetActive(true);
    starImages->SetActive(star != 0);
    const int lit = BreedRules::LitStars(star);
    int i = 0;
    // With lit at 3, children 0 to 2 go on and the rest go off.
    for (const auto& icon : starImages->Children()) icon->SetActive(i++ < lit);
}

void BreedResultView::ShowHero(const std::string& characterId) {
    if (HeroStand* stand = Stand()) stand->Show(characterId);
    auto* icons = IconManager::TryInstance();
    const Engine::Sprite* picture = icons ? icons->GetCharacterBigCard(characterId) : nullptr;
    if (picture) WidgetViews::SetPicture(*heroPicture, picture);
    heroPicture->GetNode()->SetActive(picture != nullptr);
}

void BreedResultView::Update() {
    const HeroStand* stand = Stand();
    if (stand && stand->Model() != nullptr && heroPicture->GetNode()->ActiveSelf())
        heroPicture->GetNode()->SetActive(false);
}

int BreedResultView::LitStars() const {
    // A hidden row counts as 0, whatever state its icons were left in.
    if (!starImages->ActiveSelf()) return 0;
    int lit = 0;
    for (const auto& icon : starImages->Children()) lit += icon->ActiveSelf() ? 1 : 0;
    return lit;
}

}  // namespace Velkar
