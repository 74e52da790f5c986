// The toast: a one-line notice that fades in, stays a second and fades out; a new one replaces
// the one on screen. It stands in the lower third, or mid-screen for a notice that answers a
// tap in the middle of a screen.
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/task/task.h"
#include "engine/ui/graphics/label.h"

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class ToastMessageController : public Engine::Component {
public:
    static constexpr std::string_view kLayout = "screens/toast_message";
    static constexpr int kSortOrder = 19000;
    static constexpr double kFadeMs = 300;
    static constexpr double kStayMs = 1000;

    static ToastMessageController& Create(Engine::LayoutLoader& layouts,
                                          Engine::SceneLoader& scenes);
    static ToastMessageController& Instance();
    static ToastMessageController* TryInstance();
    // Shows an already translated message; the toast layer is made with the first toast of a
    // run. Without an interface to make it in, the message is only logged.
    static void Show(std::string message);
    // The same, mid-screen.
    static void ShowMiddle(std::string message);
    ~ToastMessageController() override;

    // Shows an already translated message.
    void PopupToastMessage(std::string message, bool middle = false);
    bool IsShowing() const { return borderFrame->ActiveSelf(); }
    bool InMiddle() const { return middle; }
    float Alpha() const;
    // How many messages were shown since the layer was made, for checks of what a tap answered.
    std::uint64_t MessagesShown() const { return run; }
    const std::string& Text() const { return textMessage->Text(); }
    // The plate the message stands on, as it is drawn.
    const Engine::Node& Plate() const { return *borderFrame; }

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    VELKAR_BIND(Engine::Node, borderFrame);
    VELKAR_BIND(Label, textMessage);

    static Engine::Task<> Run(ToastMessageController* self, std::uint64_t run);
    static void Show(std::string message, bool middle);
    void SetAlpha(float value);
    void Place(bool inMiddle);
    std::uint64_t run = 0;
    bool middle = false;
    // Where the layout puts the frame: the lower third.
    glm::vec2 lowAnchor{0.5F, 0};
    glm::vec2 lowPivot{0.5F, 0};
    glm::vec2 lowPosition{0, 0};
};

}  // namespace Velkar
