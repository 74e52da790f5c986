// The community popup.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "screens/manager/controller.h"
#include "services/links/outside_links.h"

namespace Velkar {

// Screen "s_popupCommunity": the product's social page and its chat community. Its link calls
// are the outside links'.
class PopupCommunity : public Controller, public OutsideLinks {
public:
    static constexpr std::string_view kScene = "s_popupCommunity";
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, facebookButton);
    VELKAR_BIND(Engine::Button, discordButton);
};

}  // namespace Velkar
