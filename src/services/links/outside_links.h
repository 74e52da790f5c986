// The one way the client opens an outside link: a community link configured by its key, a web
// address, and the game's page in the device's store; and the link button that mails show.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"

namespace Velkar::Platform {
class LinkOpener;
}

namespace Velkar {

class OutsideLinks {
public:
    // Opens the address configured for `key` in the browser; with no such link, the key itself
    // (which the browser opener refuses unless it is a web address). False when nothing opened.
    static bool OpenHyperLink(std::string_view key);
    // Opens an address in the browser (web addresses only).
    static bool OpenAddress(const std::string& address);
    // The configured address of `key`, or the key itself.
    static std::string LinkOf(std::string_view key);
    // Opens the game's page in the platform's store; only phones have one.
    static void ShowPopupAndroidUpdate();

    // The device's browser opener; start-up sets it with the platform's other services. With
    // none, no link opens.
    static void SetLinkOpener(Platform::LinkOpener* links);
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
