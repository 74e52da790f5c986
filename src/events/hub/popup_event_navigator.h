// The popup of an event that makes an existing feature more rewarding for a while (the idle
// chest, the arena): its title, the multiplier, the time left and a way to the feature.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/events/event_save.h"
#include "screens/manager/controller.h"

namespace Velkar {

class PopupEventNavigator : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupEventNavigator";

    class EventNagivatorData : public Data {
    public:
        EventId eventid = EventId::Unknown;
        std::int64_t ends_in_time = 0;
        // A feature key of the feature navigator.
        std::string nextNavigator;
        int multipleReward = 0;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;

    void HandleIncomingData(std::shared_ptr<EventNagivatorData> data);
    void OnButtonGoClicked();
    void HandleNavigation(std::string nextNavigator);
    void OnEventEnd();

    static Engine::Task<> OpenIdleReward();
    static Engine::Task<> OpenArenaEvent();

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, txt_title);
    VELKAR_BIND(Engine::Label, txt_ends_in);
    VELKAR_BIND(Engine::Node, bg_ends_in);
    VELKAR_BIND(Engine::Label, txt_description1);
    VELKAR_BIND(Engine::Label, txt_description2);
    VELKAR_BIND(Engine::Button, btn_GO);
    VELKAR_BIND(Engine::UiImage, imgHeader);
    VELKAR_BIND(Engine::Node, imglight);

    std::shared_ptr<EventNagivatorData> _data;
};

}  // namespace Velkar
