// Sells five more hero slots: the price of one expansion, which grows with every step of
// expansions bought up to its highest, against what the player holds.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/manager/controller.h"

namespace Velkar {

class PopupExpandSlotCharacter : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupExpandSlotCharacter";
    static constexpr int kSlotsPerExpansion = 5;

    // basePrice + (expansions bought / expandTime) steps of priceIncrease, at most maxPrice.
    static int CalculateExpandCost(int basePrice, int expandTime, int priceIncrease, int maxPrice,
                                   int timeBuySlotChar);

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    Engine::Task<> OnConfirmButtonClicked();
    int Cost() const { return cost; }
    const std::string& CurrencyId() const { return curId; }

protected:
    void OnAwake() override;

private:
    void ShowUi();

    VELKAR_BIND(Engine::Button, closeBtn);
    VELKAR_BIND(Engine::Button, confirmBtn);
    VELKAR_BIND(Engine::Label, currentCurAmountText);
    VELKAR_BIND(Engine::Label, costText);
    VELKAR_BIND(Engine::UiImage, curIcon);
    VELKAR_BIND(Engine::UiImage, curBtnIcon);

    std::string curId;
    int cost = 0;
};

}  // namespace Velkar
