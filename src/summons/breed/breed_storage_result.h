#pragma once

#include <string>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"

namespace Velkar {

class HeroStand;

// The result layer that the egg and box panels share: a title, a text, the box pictures of the
// three grades, a hero with its stars and the reveal effect.
class BreedResultView : public Engine::Component {
public:
    VELKAR_CLONE(BreedResultView)
    Engine::Node& Popup() const { return *resultPopup; }
    Engine::Node& Effect() const { return *effect; }
    Engine::Node& Content() const { return *content; }
    Engine::Node& RootResultEgg() const { return *rootResultEgg; }
    Engine::Node& ResultCharactor() const { return *resultCharactor; }
    Engine::Node& RootStar() const { return *rootStar; }
    Engine::Node& BoxResult(int grade) const;
    HeroStand* Stand() const;
    Engine::Label& TitleResult() const { return *txtTitleResult; }
    Engine::Label& TitleContent() const { return *txtTitlecontent; }
    Engine::Label& HeroName() const { return *txtHeroName; }
    Engine::Button& CloseButton() const { return *btnCloseResult; }
    // Lights the first `lit` star icons; the row shows only for a star other than 0.
    void SetStar(int star);
    int LitStars() const;
    // The hero's picture stands in for its model until the model is drawn.
    void ShowHero(const std::string& characterId);

protected:
    void Update() override;

private:
    VELKAR_BIND(Engine::Node, resultPopup);
    VELKAR_BIND(Engine::UiImage, heroPicture);
    VELKAR_BIND(Engine::Node, effect);
    VELKAR_BIND(Engine::Node, content);
    VELKAR_BIND(Engine::Node, rootResultEgg);
    VELKAR_BIND(Engine::Node, boxResult);
    VELKAR_BIND(Engine::Node, resultCharactor);
    VELKAR_BIND(Engine::Node, heroStand);
    VELKAR_BIND(Engine::Node, rootStar);
    VELKAR_BIND(Engine::Node, starImages);
    VELKAR_BIND(Engine::Label, txtTitleResult);
    VELKAR_BIND(Engine::Label, txtTitlecontent);
    VELKAR_BIND(Engine::Label, txtHeroName);
    VELKAR_BIND(Engine::Button, btnCloseResult);
};

}  // namespace Velkar
