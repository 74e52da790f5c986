// The small popup an event screen opens when the player runs short of its currency: the places
// where more can be earned, each with a banner, a countdown and a go button.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/manager/controller.h"
#include "services/navigator/popup_navigator_data.h"

namespace Velkar {

// A row's cell: banner, title, "ends in" countdown and the go button.
class NavigatorItemView : public Engine::Component {
public:
    VELKAR_CLONE(NavigatorItemView)

    void SetDataView(const NavigatorItemViewModel& model,
                     std::function<void(ENavigatorType)> onClickGo);
    void OnClickGo();
    const NavigatorItemViewModel& Model() const { return _model; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(UiImage, background);
    VELKAR_BIND(Label, titleText);
    VELKAR_BIND(Label, endInText);
    VELKAR_BIND(Button, goButton);

    NavigatorItemViewModel _model;
    std::function<void(ENavigatorType)> _onClickGo;
};

class PopupNavigator : public Controller {
public:
    static constexpr std::string_view kScene = kPopupNavigatorScene;
    using PopupNavigatorData = Velkar::PopupNavigatorData;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;

    void RefreshUI();
    void OnClickGo(ENavigatorType navigatorType);
    // The rows shown now, in order.
    std::vector<NavigatorItemViewModel> ShownRows() const;

protected:
    void OnAwake() override;

private:
    Engine::Task<> GoDailyQuest();

    VELKAR_BIND(Engine::Node, navigatorItemView);
    VELKAR_BIND(Label, txtEmpty);

    std::vector<std::shared_ptr<NavigatorItemView>> _navigatorItems;
    std::shared_ptr<PopupNavigatorData> _sceneData;
};

}  // namespace Velkar
