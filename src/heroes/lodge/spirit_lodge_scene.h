// The spirit lodge: three tabs where the player gives heroes up. Reset sets a hero back to
// level 1, retire removes up to five heroes for good, revert turns a spare copy of a 10-star
// hero back into materials; each pays back what the hero cost.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/object/signal.h"
#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/tabs.h"
#include "screens/manager/controller.h"

namespace Velkar {

// The lodge's frame: the back button and the tabs that show one panel at a time.
class SpiritLodgeScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_spiritLodge";
    enum Tab { kTabReset = 0, kTabRetire = 1, kTabRevert = 2 };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;
    void OnTapToggle(int index);
    int TabIndex() const { return toggleList->Selected(); }
    // The music of the screen that the first navigation after leaving the lodge opens.
    static void OnGotoSuccess(const std::string& featureName);
    bool ListensForNavigation() const { return gotoListener.IsConnected(); }

protected:
    void OnAwake() override;

private:
    // The first visit of a tab shows its short tutorial once.
    void ShowFirstVisitTutorial(int index);

    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Tabs, toggleList);
    VELKAR_BIND(Engine::Node, panelReset);
    VELKAR_BIND(Engine::Node, panelRetire);
    VELKAR_BIND(Engine::Node, panelRevert);

    // One listener at most, however often the lodge is left; it goes with the screen.
    Engine::Connection gotoListener;
};

}  // namespace Velkar
