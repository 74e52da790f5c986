// The plain story popup "s_popupStory" of an event board: a banner, a title and the tale, all
// chosen and translated by the board that opens it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"

namespace Velkar::Engine {
class UiImage;
}  // namespace Velkar::Engine

namespace Velkar {

class PopupStory : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupStory";

    class PopupStoryData : public Data {
    public:
        std::string title;
        // The name of the banner's sprite.
        std::string bannerImage;
        std::string description;
    };

    // The tale's frame grows with the text up to this and scrolls past it; the insets of the
    // text inside it are added to the text's height.
    static constexpr float kTallestTale = 760;
    static constexpr float kTaleInsets = 20 + 20;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;

    const std::string& Title() const { return txtTitle->Text(); }
    const std::string& Description() const { return descriptionText->Text(); }
    const std::string& Banner() const { return banner; }
    // The height the tale's frame was given.
    float TaleHeight() const;
    bool TaleScrolls() const;

protected:
    void OnAwake() override;

private:
    // The popup frame's own title line.
    VELKAR_BIND(Engine::Label, txtTitle);
    VELKAR_BIND(Engine::Label, descriptionText);
    VELKAR_BIND(Engine::UiImage, storyBanner);
    VELKAR_BIND(Engine::Node, taleFrame);
    VELKAR_BIND(Engine::ScrollView, taleScroll);
    VELKAR_BIND(Engine::Button, confirmButton);
    std::string banner;
};

}  // namespace Velkar
