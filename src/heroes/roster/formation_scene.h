// The roster: the fourth main tab, with the squad, the popular heroes, the owned heroes and the
// hero library behind a row of tabs. It always opens on the owned heroes; a squad arranged on its
// tab is kept when the player leaves the tab.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"

namespace Velkar {

class CompanionPanel;
class LibraryPanel;

class FormationScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_formation";
    enum Tab { kTabFormation = 0, kTabPopularity = 1, kTabHeroes = 2, kTabLibrary = 3 };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;
    void OnKeyBack() override;

    int TabIndex() const { return tabIndex; }
    void OnToggleChange(int index);

protected:
    void OnAwake() override;
    void OnDisable() override;

private:
    void OnSquadVisible();
    void SaveSquad();
    void OnCompanionVisible();
    void OnLibraryVisible();
    void OnClickButtonPopular();
    void ShowBadges();
    void ShowCachedBadges();
    Engine::Task<> ShowQuitPopup();

    VELKAR_BIND(Engine::Tabs, listToggle);
    VELKAR_BIND(Engine::Node, panelFormation);
    VELKAR_BIND(Engine::Node, panelPopularity);
    VELKAR_BIND(Engine::Node, panelCompanion);
    VELKAR_BIND(Engine::Node, panelLibrary);
    VELKAR_BIND(Engine::Tab, tabPopular);
    // Covers the popularity tab while the boards are locked.
    VELKAR_BIND(Engine::Button, buttonPopularity);
    VELKAR_BIND(Engine::Node, heroesRedDot);
    VELKAR_BIND(Engine::Node, libraryRedDot);

    int tabIndex = -1;
    bool isInitSquad = false;
    bool isInitCompanion = false;
    bool isInitLibrary = false;
};

}  // namespace Velkar
