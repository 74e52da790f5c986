// The big portrait card of a hero: the large picture on the race's ground, its star row, the
// race emblem and the marks for a trial hero and news; a tap reports the hero.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/ui_image.h"

namespace Velkar {

class CharacterBigCardView : public Engine::Component {
public:
    VELKAR_CLONE(CharacterBigCardView)
    static constexpr glm::vec4 inactiveColor{1, 1, 1, 0.3f};
    static constexpr glm::vec4 inactiveColor2{1, 1, 1, 0.5f};

    void SetView(const std::string& characterId, int star);
    void SetHighlight(bool on);
    void SetReddot(bool on);
    void OnButtonClicked();
    const std::string& CurrentCharacterId() const { return currentCharacterId; }
    // Star pictures showing.
    int ShownStars() const;

    std::function<void(const std::string& characterId)> OnClicked;

protected:
    void OnAwake() override;

private:
    // Not a routine of the card: a card hidden meanwhile still gets its picture.
    static Engine::Task<> LoadPortrait(std::weak_ptr<CharacterBigCardView> card,
                                       std::string characterId, std::uint64_t load);

    std::string currentCharacterId;
    // Counts portrait loads: an answer for an earlier one is dropped.
    std::uint64_t portraitLoads = 0;
    VELKAR_BIND(Engine::UiImage, backgroundImage);
    VELKAR_BIND(Engine::UiImage, avatarImage);
    VELKAR_BIND(Engine::Node, starImages);
    VELKAR_BIND(Engine::Node, notifyIcon);
    VELKAR_BIND(Engine::UiImage, raceIcon);
    VELKAR_BIND(Engine::Node, goHeroTrial);
    VELKAR_BIND(Engine::Button, button);
};

}  // namespace Velkar
