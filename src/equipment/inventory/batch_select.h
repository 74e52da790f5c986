// Using several ticked items in one go: each item's use popup is shown in turn, where the player
// makes the item's choices without sending; the strip in the popup moves between them, and at
// the end one request uses them all, once the roster and the bag have room for the results.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/object/signal.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/core/items.h"
#include "records/equipment/equipment_enums.h"
#include "records/equipment/equipment_requests.h"

namespace Velkar {

class AllItemView;
class Controller;
struct ConsumableItemConfig;
struct ItemConfig;

// A use popup that can be one page of a batch.
class IBatchSelectPopup {
public:
    virtual ~IBatchSelectPopup() = default;

    bool IsOnBatchSelecteMode() const;
    virtual void OnBatchSelectPopupShow() = 0;
    // Restores the choice a cached request describes.
    virtual void ApplyCachedRequest(const UseConsumableItemRequest& request) = 0;
    virtual void CloseBatchSelectPopup() = 0;
    virtual void CloseAndRemovePopupFromBatchSelect() = 0;
    virtual void OnChangeRewards() = 0;
    virtual std::vector<Engine::Ref<Item>> GetRewardItems() = 0;
    virtual UseConsumableItemRequest GetRequest() = 0;
    // The screen the page is, so that the batch can keep it while it is shown.
    virtual Controller& Screen() = 0;
};

// The coordinator of the one batch the game runs at a time.
class BatchSelectManager {
public:
    using ShowPopupAction = std::function<void(const ItemConfig&, const ConsumableItemConfig&)>;

    // Only usable items of these kinds can be ticked, in this order.
    static const std::vector<ConsumableItemType>& BATCH_SELECT_TYPES();

    static void Start(std::vector<Engine::Ref<Item>> items, ShowPopupAction showConsumablePopup);
    static void Stop();
    static bool IsProgessing() { return state().progressing; }
    static IBatchSelectPopup* CurBatchSelectPopup();
    static int CurrentIndex() { return state().index; }
    static int Count() { return static_cast<int>(state().batchItems.size()); }
    static const std::vector<UseConsumableItemRequest>& CachedRequests() {
        return state().requests;
    }

    // A page's own note (the choose-equipment chest's hero), kept with its position.
    static void SetPageNote(std::string note);
    static std::string PageNote();

    static void OnCurBatchSelectPopupShow(IBatchSelectPopup& popup);
    static void UpdateRewardAndRequest(IBatchSelectPopup& popup);
    static bool CanShowLeft();
    static bool CanShowRight();
    static std::string GetNextButtonText();
    static void ShowLeft();
    static void ShowRight();
    static void Next();
    static void BackToInventory();
    static void CloseAndRemovePopupFromBatchSelect(IBatchSelectPopup& popup);
    static std::vector<Engine::Ref<Item>> GetCachedRewardItemList();
    static std::vector<Item> GetUsedItems();
    static void ShowItemPreviewPopup();
    static Engine::Task<> HandleRewards();
    // Room in the bag and the roster for what the valid requests give.
    static bool CheckSlotInventory(const std::vector<UseConsumableItemRequest>& validRequests);

    // Raised with the combined reward list after every change.
    static Engine::Signal<const std::vector<Engine::Ref<Item>>&>& OnAllCachedRewardItemsChanged();

private:
    struct State {
        ShowPopupAction showConsumablePopupAction;
        int index = 0;
        std::vector<Engine::Ref<Item>> batchItems;
        std::vector<std::vector<Engine::Ref<Item>>> rewards;
        std::vector<UseConsumableItemRequest> requests;
        std::vector<std::string> notes;
        bool canUpdateRewardAndCost = true;
        std::shared_ptr<Controller> current;
        bool progressing = false;
    };
    static State& state();
    static void CloseCurrent();
    static Engine::Task<> ShowCurrent();
};

// The strip a batch page shows: where the batch stands, the rewards chosen so far, and the
// buttons that move through it.
class BatchSelectUI : public Engine::Component {
public:
    VELKAR_CLONE(BatchSelectUI)

    void Refresh();

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowRewards(const std::vector<Engine::Ref<Item>>& rewards);

    // Shared so that the view stays copyable as a template; each view connects its own.
    std::shared_ptr<Engine::Connection> subscription;
    std::vector<std::shared_ptr<AllItemView>> cells;

    VELKAR_BIND(Engine::Node, root);
    VELKAR_BIND(Engine::Button, leftButton);
    VELKAR_BIND(Engine::Button, rightButton);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Button, detailButton);
    VELKAR_BIND(Engine::Button, nextButton);
    VELKAR_BIND(Engine::Label, nextText);
    VELKAR_BIND(Engine::Node, rewardContainer);
    VELKAR_BIND(AllItemView, rewardCell);
    VELKAR_BIND(Engine::Label, emptyText);
};

}  // namespace Velkar
