// The community popup and the one way the client opens a configured link.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/manager/controller.h"

namespace Velkar {

// Screen "s_popupCommunity": the product's social page and its chat community.
class PopupCommunity : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupCommunity";
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    // Opens the address configured for `key` in the browser; with no such link, the key itself
    // (which the browser opener refuses unless it is a web address). False when nothing opened.
    static bool OpenHyperLink(std::string_view key);
    // Opens an address in the browser (web addresses only).
    static bool OpenAddress(const std::string& address);
    // The configured address of `key`, or the key itself.
    static std::string LinkOf(std::string_view key);

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, facebookButton);
    VELKAR_BIND(Engine::Button, discordButton);
};

// A button that shows a link's platform name and icon and opens it (mails with a link use it).
class HyperLinkButton : public Engine::Component {
public:
    VELKAR_CLONE(HyperLinkButton)
    void InitData(std::string platformId);
    void OnTabAccess();
    const std::string& CurrentFlatform() const { return currentFlatform; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, localText);
    VELKAR_BIND(Engine::UiImage, iconImage);
    VELKAR_BIND(Engine::Button, accessButton);
    std::string currentFlatform;
};

}  // namespace Velkar
