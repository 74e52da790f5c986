// The item-use screen "s_popupUsingConsumable": uses one kind of item any number of times in one
// request, with the count chosen on a slider, the room checks made first, and the rewards shown
// after. In a batch it is one page and only records the chosen count.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "equipment/inventory/batch_select_page.h"
#include "widgets/controls/button_long_press.h"

namespace Velkar {

class AllItemView;
class BatchSelectUI;
struct ConsumableItemConfig;

class UsingConsumableScene : public BatchSelectPage {
public:
    static constexpr std::string_view kScene = "s_popupUsingConsumable";
    static constexpr int kSecondsPerHour = 3600;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    void Show(const std::string& itemId);
    void OnSliderValueChanged(float value);
    void OnButtonAdd();
    void OnButtonMinus();
    void OnConfirmButtonClicked();
    bool CheckSlotInventory();
    void CheckShowIdleReward();
    void OnButtonClose();
    // The idle loot of `uses` uses, 0 for other kinds.
    float IdleRewardFor(int uses) const;
    int Count() const;
    bool Busy() const { return handlingData; }

    void OnBatchSelectPopupShow() override;
    void ApplyCachedRequest(const UseConsumableItemRequest& request) override;
    std::vector<Engine::Ref<Item>> GetRewardItems() override;
    UseConsumableItemRequest GetRequest() override;

protected:
    void OnAwake() override;

private:
    Engine::Task<> RequestServer();
    void Refresh(float value);

    std::string currentId;
    const ConsumableItemConfig* config = nullptr;
    std::string rewardIdleId;
    int rewardIdleIdTime = 0;
    bool handlingData = false;

    VELKAR_BIND(Engine::Node, panel);
    VELKAR_BIND(AllItemView, itemCell);
    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(Engine::Label, descriptionText);
    VELKAR_BIND(Engine::Slider, amountSlider);
    VELKAR_BIND(Engine::Label, textCount);
    VELKAR_BIND(Engine::Button, buttonConfirm);
    VELKAR_BIND(ButtonLongPress, buttonMinus);
    VELKAR_BIND(ButtonLongPress, buttonAdd);
    VELKAR_BIND(Engine::Button, buttonClose);
    VELKAR_BIND(Engine::Node, rewardObjectGroup);
    VELKAR_BIND(Engine::UiImage, rewardIconImage);
    VELKAR_BIND(Engine::Label, rewardValueText);
    VELKAR_BIND(BatchSelectUI, batchStrip);
};

}  // namespace Velkar
