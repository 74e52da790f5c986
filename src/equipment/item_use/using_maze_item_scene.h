// The maze blessing popup "s_popupMazeItem": what the maze currency is, and a sale page that
// turns a chosen number of it into gems through an ordinary item use.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"
#include "widgets/controls/button_long_press.h"

namespace Velkar {

class AllItemView;

class UsingMazeItemScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupMazeItem";
    static constexpr std::string_view kReceived = "CUR2";
    // Confirmations closer together than this send one sale.
    static constexpr double kDebounceMs = 1000;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    int Count() const;
    int MaxCount() const;

protected:
    void OnAwake() override;

private:
    void InitSellItem();
    void UpdateReward();
    void OnCountChanged();
    void OnConfirmSaleClick();
    Engine::Task<> RequestServer();

    std::string itemId;
    double lastTimeClick = -1e12;

    VELKAR_BIND(Engine::Node, obInfor);
    VELKAR_BIND(AllItemView, itemInfo);
    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(Engine::Label, descriptionText);
    VELKAR_BIND(Engine::Button, btnSell);
    VELKAR_BIND(Engine::Button, buttonClose);
    VELKAR_BIND(Engine::Node, obSell);
    VELKAR_BIND(AllItemView, itemSell);
    VELKAR_BIND(AllItemView, itemReceive);
    VELKAR_BIND(Engine::Slider, amountSlider);
    VELKAR_BIND(ButtonLongPress, buttonMinus);
    VELKAR_BIND(ButtonLongPress, buttonAdd);
    VELKAR_BIND(Engine::Label, textCount);
    VELKAR_BIND(Engine::Label, txtNumberSale);
    VELKAR_BIND(Engine::Label, totalReward);
    VELKAR_BIND(Engine::Button, btnConfirmSale);
    VELKAR_BIND(Engine::Button, btnCloseConfirmSale);
};

}  // namespace Velkar
