// The wish list's parts: one row per race with its wish slots, one slot with its hero card, and
// the component that places the wish-list popup for the screen's shape.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/object/signal.h"
#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/heroes/hero_enums.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar {

class GachaScene;

// One wish slot: the empty-slot picture, or the card of the wished hero.
class GachaSelectWishlist : public Engine::Component {
public:
    VELKAR_CLONE(GachaSelectWishlist)
    void SetCharacterCardView(const std::string& id, RaceCharacterType race);
    void SetActionButton(std::function<void()> action);
    // The hero shown, empty while the slot is empty.
    const std::string& HeroId() const { return heroId; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, baseButton);
    VELKAR_BIND(Engine::Node, defaultSpriteData);
    VELKAR_BIND(CharacterCardViewItem, characterCardViewItem);
    std::string heroId;
};

// One race's row: its toggle (one row of the three is chosen at a time), its name and icon, and
// its wish slots, which only the chosen row lets the player edit (a tap on another row chooses it).
class GachaWishListItem : public Engine::Component {
public:
    VELKAR_CLONE(GachaWishListItem)
    void SetData(GachaScene* scene, RaceCharacterType value, glm::vec4 colorRace,
                 const std::vector<std::string>& heroesChosen);
    void RefreshUI();
    void SetAvatarChosen(int index, const std::string& id);
    void OnHeroButtonClicked(int index);
    void OnWishListToggleChanged(bool isOn);

    RaceCharacterType Race() const { return race; }
    Engine::Toggle& CurrentToggle() const { return *currentToggle; }
    int Slots() const;
    const GachaSelectWishlist& Slot(int index) const;
    bool SlotsBlocked() const { return blockRaycaster->ActiveSelf(); }
    std::string RaceText() const { return raceText->Text(); }

protected:
    void OnAwake() override;
    void OnEnable() override;

private:
    // The slots, found on first use: a row can be filled before it first wakes.
    const std::vector<std::shared_ptr<GachaSelectWishlist>>& Buttons() const;

    VELKAR_BIND(Engine::UiImage, raceIcon);
    VELKAR_BIND(Engine::Label, raceText);
    VELKAR_BIND(Engine::Node, slots);
    VELKAR_BIND(Engine::Node, blockRaycaster);
    VELKAR_BIND(Engine::Toggle, currentToggle);

    mutable std::vector<std::shared_ptr<GachaSelectWishlist>> heroButtons;
    GachaScene* gachaScene = nullptr;
    RaceCharacterType race = RaceCharacterType::Unknown;
};

// Places the wish-list popup for the shape of the screen: higher on wide screens, lower on tall
// ones, so that it stays clear of the summon buttons' row.
class PopupWishListMultipleScreen : public Engine::Component {
public:
    VELKAR_CLONE(PopupWishListMultipleScreen)
    // The popup's height above the bottom for a screen's width / height.
    static float PositionFor(float aspect);
    void Place();

protected:
    void OnStart() override;
    void OnObjectDestroyed() override;

private:
    VELKAR_BIND(Engine::Node, root);
    // Shared by a copy until the copy starts and connects on its own.
    std::shared_ptr<Engine::Connection> resolution;
};

}  // namespace Velkar
