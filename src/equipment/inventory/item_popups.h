// Two small popups that other features open around items: "s_popupAskToUseItem" asks the player
// to spend a list of items and answers yes or no (sending them to the shop when gems are short);
// "s_popupFindItem" lists where an item is obtained and opens the chosen place.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "engine/values/ordered_map.h"
#include "screens/manager/controller.h"

namespace Velkar {

class PriceItem;
struct ItemFindConfig;

class PopupAskToUseItem : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_popupAskToUseItem";

    class ViewData : public Data {
    public:
        Engine::OrderedMap<std::string, float> cost;
        std::string titleText = "STRING_NOTICE";
        std::string messageText;
    };

    std::string SceneName() const override { return std::string(kScene); }
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnedData; }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnKeyBack() override;
    Engine::Task<> OnAccept();

    // A text that is a key ("STRING_...") is translated, any other is shown as it is.
    static std::string TextOf(const std::string& text);
    const std::vector<std::shared_ptr<PriceItem>>& CostCells() const { return costCells; }

protected:
    void OnAwake() override;

private:
    void Refresh();

    std::shared_ptr<ViewData> viewData;
    std::shared_ptr<ReturnedData> returnedData = std::make_shared<ReturnedData>();
    std::vector<std::shared_ptr<PriceItem>> costCells;

    VELKAR_BIND(Engine::Label, title);
    VELKAR_BIND(Engine::Label, content);
    VELKAR_BIND(Engine::Node, costList);
    VELKAR_BIND(PriceItem, costTemplate);
    VELKAR_BIND(Engine::Button, cancelButton);
    VELKAR_BIND(Engine::Button, acceptButton);
};

class PopupFindItem : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupFindItem";
    static constexpr float kRowHeight = 100;
    static constexpr float kPanelMargin = 20;

    class ViewData : public Data {
    public:
        std::string itemId;
    };

    // The ways to obtain `itemId`, in table order.
    static std::vector<ItemFindConfig> RowsFor(const std::string& itemId);
    // Opens the popup and ends when it has loaded.
    static Engine::Task<> Open(std::string itemId);
    // Readies a way in before its screen opens (the guild fetches the morale and missions the
    // game holds none of yet); false opens nothing. The guild sets it from its register.cpp;
    // unset, every way in opens as it is.
    static std::function<Engine::Task<bool>(std::string sceneName)> prepareScene;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    const std::vector<ItemFindConfig>& Rows() const { return rows; }
    float PanelHeight() const;
    Engine::Task<> Go(std::string sceneName, std::string sceneType);

protected:
    void OnAwake() override;

private:
    void Refresh();

    std::vector<ItemFindConfig> rows;
    std::vector<std::shared_ptr<Engine::Node>> rowViews;

    VELKAR_BIND(Engine::Node, panel);
    VELKAR_BIND(Engine::UiImage, itemImage);
    VELKAR_BIND(Engine::Label, titleText);
    VELKAR_BIND(Engine::Node, rowList);
    VELKAR_BIND(Engine::Node, rowTemplate);
    VELKAR_BIND(Engine::Button, closeButton);
};

}  // namespace Velkar
