// The immortal island's stone exchange "s_immortalIslandItemExchange": the stones held, the time
// left, one row per offer whose stage is unlocked, the amount popup and the exchange, and the
// island's story.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "events/exchange/item_exchange_panel.h"
#include "screens/manager/controller.h"
#include "widgets/prices/currency_widgets.h"
#include "widgets/texts/end_countdown.h"

namespace Velkar {

class ImmortalIslandItemExchangeScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_immortalIslandItemExchange";
    static constexpr std::string_view kCountdownColour = "#00FAFF";
    static constexpr std::string_view kBanner = "banner_immortalisland";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;

    void RefreshUI();
    Engine::Task<> OnClickExchange(int index);
    void OnClickStory();

    ItemExchangePanel& Panel() { return *itemExchangePanel; }
    int CountdownsRunning() const { return countdown.Running(); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(ItemContainer, titleItem);
    VELKAR_BIND(Engine::Label, endInText);
    VELKAR_BIND(ItemExchangePanel, itemExchangePanel);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Button, storyButton);
    VELKAR_BIND(Engine::Node, emptyText);

    EndCountdown countdown;
};

}  // namespace Velkar
