// The item tooltip "s_popupItemTooltip": an item's cell, name and description, for any id (an
// item, an owned hero card or equipment piece, a hero, a piece of gear), with a sell button for
// the fragments of a completed artifact.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"
#include "widgets/items/item_views.h"

namespace Velkar {

class ItemTooltipScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupItemTooltip";

    // Opens the tooltip (does nothing while the tutorial runs); it reads the two values when it
    // opens.
    static void Show(std::string itemId, bool isSellable);
    // The id whose name and description are shown: an owned hero card's hero, an owned
    // equipment piece's configuration id, else the id itself.
    static std::string KeyId(const std::string& itemId);

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnClickSell();

    // What the equipment and tutorial features answer; bound by them when they register.
    struct Rules {
        std::function<bool()> isTutorialActive;
        std::function<bool(const std::string& fragmentId)> isArtifactMaxLevelByFragment;
        std::function<std::string(const std::string& artifactId)> equipmentName;
        // Opens the sell popup for the fragment and ends when it has closed.
        std::function<Engine::Task<>(std::string fragmentId)> openSellPopup;
    };
    static Rules rules;

    static inline std::string itemId;
    static inline bool isSellable = false;

protected:
    void OnAwake() override;

private:
    Engine::Task<> Sell();

    VELKAR_BIND(RewardItems, rewardItem);
    VELKAR_BIND(Engine::Button, sellButton);
    VELKAR_BIND(Engine::Button, btnOk);
    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(Engine::Label, descriptionText);
};

}  // namespace Velkar
