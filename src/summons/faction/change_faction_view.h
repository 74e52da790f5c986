// The faction change of the faction summon: three race cards, the offered one lit, the bought
// ones free to switch to and the others for the change price, each counting down to the day the
// offer changes by itself.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

namespace Engine {
class CanvasGroup;
class Graphic;
}  // namespace Engine

struct FactionSummonHero;

// One race card of the faction change.
class ChangeFactionItem : public Engine::Component {
public:
    VELKAR_CLONE(ChangeFactionItem)
    static constexpr double kFadeInSeconds = 0.3;

    // Shows the frames and effects of the card's state: active, bought, or neither (greyed).
    void OnActive(bool isActive, bool bought);
    // Both countdown labels: the time until the offer changes, hours within the day.
    void SetTextCountDown();
    // Dresses the card for its race. The price of a change is told by the confirmation.
    void SetRace(RaceCharacterType race);

    bool IsOutOfTime() const { return isOutOftime; }
    bool ShowsActive() const;
    bool ShowsBought() const;
    bool ShowsUnactive() const;
    Engine::Button& Button() const { return *btnChoose; }

protected:
    void OnAwake() override;
    void OnEnable() override;

private:
    VELKAR_BIND(Engine::Label, txtResetTime);
    VELKAR_BIND(Engine::Label, txtResetTime2);
    VELKAR_BIND(Engine::Label, iconPrice);
    VELKAR_BIND(Engine::Label, txtPrice);
    VELKAR_BIND(Engine::Node, frameActive);
    VELKAR_BIND(Engine::Node, frameBought);
    VELKAR_BIND(Engine::Node, frameUnactive);
    VELKAR_BIND(Engine::Node, tintGroup);
    VELKAR_BIND(Engine::Label, raceIcon);
    VELKAR_BIND(Engine::Label, raceName);
    VELKAR_BIND(Engine::Node, effect);
    VELKAR_BIND(Engine::Button, btnChoose);

    std::shared_ptr<Engine::CanvasGroup> mainCanvasGroup;
    std::vector<Engine::Node*> frameActives;
    std::vector<Engine::Node*> frameBoughts;
    std::vector<Engine::Node*> frameUnactives;
    // Greyed while the card is neither offered nor bought.
    std::vector<Engine::CanvasGroup*> imgChangeColor;
    bool isOutOftime = false;
};

class ChangeFactionView : public Engine::Component {
public:
    VELKAR_CLONE(ChangeFactionView)
    static constexpr int kCards = 3;
    static constexpr double kCountdownMs = 1000;

    // Opens the popup; `onChooseFaction` hears the card of a change the server made.
    void Show(std::function<void(int)> onChooseFaction);
    Engine::Task<> OnItemClick(int itemId);
    void OnBackClick();
    bool IsShown() const;
    const ChangeFactionItem& Item(int index) const { return *items.at(static_cast<size_t>(index)); }

protected:
    void OnAwake() override;

private:
    void RefreshCards();
    Engine::Task<> Countdown();

    VELKAR_BIND(Engine::Node, contain);
    VELKAR_BIND(Engine::Button, btnFactionBack);

    std::vector<std::shared_ptr<ChangeFactionItem>> items;
    std::function<void(int)> OnFactionClick;
    bool busy = false;
};

}  // namespace Velkar
