// The seven-day event: a reward per day that the server marks claimable; a tap on a claimable
// day claims what the server decides, and the screen closes when the event ends.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/events/event_save.h"
#include "screens/manager/controller.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

class SevendayEventItem : public Engine::Component {
public:
    VELKAR_CLONE(SevendayEventItem)

    void Init(Engine::Ref<EachDayItemRewardsData> data, int day,
              std::function<void(SevendayEventItem&)> onClick);
    // Days 3, 5 and 7 always turn their light, day 1 until it is claimed.
    static bool ShowsLight(int day, bool isClaimed);
    bool Claimable() const;

private:
    VELKAR_BIND(AllItemView, itemCell);
    VELKAR_BIND(Engine::Label, txtDay);
    VELKAR_BIND(Engine::Node, lightRotate);

    Engine::Ref<EachDayItemRewardsData> data;
    std::function<void(SevendayEventItem&)> OnClaim;
};

class SevendayEventScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_SevendayEvent";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnShown() override;

    void InitSevenday();
    void SetTimeView();
    void OnClick(SevendayEventItem& cell);
    const std::vector<std::shared_ptr<SevendayEventItem>>& Days() const { return cells; }

protected:
    void OnAwake() override;

private:
    Engine::Task<> Countdown();
    Engine::Task<> Claim();

    VELKAR_BIND(Engine::Label, timeEndText);
    VELKAR_BIND(Engine::Button, backgroundButton);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(SevendayEventItem, dayTemplate);
    VELKAR_BIND(Engine::Label, txtPriceTag);

    Engine::Ref<SevenDaysEventData> sevendayData;
    std::vector<std::shared_ptr<SevendayEventItem>> cells;
    bool isOutOftime = false;
    bool claiming = false;
};

}  // namespace Velkar
