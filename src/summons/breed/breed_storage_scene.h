// The egg and box storage: tab 0 lists the openable box stacks, tab 1 the locked eggs with their
// countdowns. An egg unlocks into a box for a fee that falls with the time left, or for free once
// its time has come; a stack opens any number of its boxes into heroes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/manager/controller.h"

namespace Velkar {

class BreedResultView;
class PnEggBox;
class PnOpenBox;

// The storage's frame: the back key, the two tabs and the result layer the panels share.
class BreedBoxStorageScene : public Controller {
public:
    static constexpr std::string_view kScene = "S_BreedBoxStorage";
    static constexpr int kBoxTab = 0;
    static constexpr int kEggTab = 1;

    static BreedBoxStorageScene* Instance();
    ~BreedBoxStorageScene() override;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override { ListenerBtnBack(); }
    void OnToggleChange(int index, bool isOn);
    void ListenerBtnBack();
    int TabIndex() const { return tabIndex; }
    // Selects a tab as a tap on it would.
    void SelectTab(int index) { listToggle->Select(index); }
    PnEggBox& EggPanel() const { return *pnEgglock; }
    PnOpenBox& BoxPanel() const { return *pnOpenBox; }
    BreedResultView& Result() const { return *resultView; }

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    void ShowData();

    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Tabs, listToggle);
    VELKAR_BIND(PnOpenBox, pnOpenBox);
    VELKAR_BIND(PnEggBox, pnEgglock);
    VELKAR_BIND(BreedResultView, resultView);
    int tabIndex = -1;
};

}  // namespace Velkar
