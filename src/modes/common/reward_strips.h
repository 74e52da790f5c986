// Small reward displays the event boards share: the locked day page's strip with the sum of its
// quests' rewards, and the plus slot that shows a chosen reward or invites a choice.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/core/items.h"
#include "records/core/record_types.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

struct DayTraining;
struct TrainingCampQuestConfig;

// The rewards of a day page's quests summed by item id, in the order ids first appear; a quest
// without a configuration row adds nothing.
std::vector<Item> MergedPageRewards(const DayTraining& page,
                                    const Table<TrainingCampQuestConfig>& quests);

// Shown by a training-camp day page instead of its quests while the page is locked.
class LockPageReward : public Engine::Component {
public:
    VELKAR_CLONE(LockPageReward)
    // The list argument is not read: the strip sums the page's own quests.
    void InitItem(const DayTraining& page, const std::vector<Item>& unused);
    // The page's merged rewards from the configured quests.
    static std::vector<Item> GetListItem(const DayTraining& page);
    const std::vector<Item>& Shown() const { return shown; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Node, rewardItem);
    VELKAR_BIND(Engine::Label, txtDescription);
    std::vector<std::shared_ptr<AllItemView>> pool;
    std::vector<Item> shown;
};

struct PlusItemModel {
    std::optional<Item> item;
    bool isClaimed = false;
};

// A reward slot: a plus sign while empty, else the item with its claimed mark.
class PlusItemView : public Engine::Component {
public:
    VELKAR_CLONE(PlusItemView)
    void SetDataView(const PlusItemModel& model);
    void OnTap();
    std::function<void()> OnClick;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(AllItemView, allItemView);
    VELKAR_BIND(Engine::Node, groupPlus);
    VELKAR_BIND(Engine::Button, button);
    PlusItemModel _model;
};

}  // namespace Velkar
