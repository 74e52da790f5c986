// The menu that stays over every main screen: the player's bar at the top (portrait, name,
// level, experience, combat power, currencies) and the four main tabs at the bottom.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"
#include "social/avatar/avatar_ui.h"

namespace Velkar {

// What the top bar shows of the player.
struct PlayerSummary {
    std::string name;
    int level = 1;
    float experience = 0;
    float experienceToNext = 1;
    std::int64_t combatPower = 0;
    double gold = 0;
    double gems = 0;
};

// The main tabs in the order of the bottom bar.
enum class MainTab { Base = 0, Mode = 1, Home = 2, Formation = 3, ComingSoon = 4 };

class OverlayMenu : public Controller {
public:
    static constexpr std::string_view kScene = "s_overlay_menu";
    static constexpr int kTabCount = 5;
    // Screens the tabs open; the formation belongs to the heroes feature and the last tab only
    // tells that more is coming.
    static constexpr std::array<std::string_view, kTabCount> kTabScenes{
        "s_base_menu", "s_mode_menu", "s_idle_menu", "s_formation", ""};

    static OverlayMenu& Instance();
    static OverlayMenu* TryInstance();

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    void ShowPlayer(const PlayerSummary& player);
    const PlayerSummary& Player() const { return player; }

    // Closes every screen on the stack and turns the tab on, which opens its screen.
    void ChangeToggle(MainTab tab);
    MainTab SelectedTab() const { return selected; }
    // The tab whose screen was last switched to.
    int LastToggleOn() const { return lastToggleOn; }

    void PopupToastMessage(std::string message);
    // The quest button of the side bar.
    void OnTapQuest();

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnObjectDestroyed() override;

private:
    void StartSocial();
    void ShowAvatar();
    void RefreshMailBadge();
    void OnMailClicked();
    void OnMenuToggleChanged(int index);
    Engine::Task<> SwitchTab(int index);
    void OnAvatarClicked();
    void OnAddGemsClicked();

    VELKAR_BIND(Button, btnAvatar);
    VELKAR_BIND(AvatarUi, avatarUi);
    VELKAR_BIND(Button, btnMail);
    VELKAR_BIND(Badge, badgeMail);
    VELKAR_BIND(Label, txtName);
    VELKAR_BIND(Label, txtLevel);
    VELKAR_BIND(Bar, barExp);
    VELKAR_BIND(Label, txtCombatPower);
    VELKAR_BIND(Label, txtGold);
    VELKAR_BIND(Label, txtGems);
    VELKAR_BIND(Button, btnAddGems);
    VELKAR_BIND(Button, btnQuest);
    VELKAR_BIND(Tabs, tabsMain);

    PlayerSummary player;
    MainTab selected = MainTab::Home;
    int lastToggleOn = int(MainTab::Home);
    bool isSwitchToggle = false;
    Engine::Connection mailChanged;
};

}  // namespace Velkar
