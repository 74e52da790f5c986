// The maze screen "s_Arcanemaze": the floor being played on the board, the run's countdown and
// floor title, the store, blessing, heroes and relic-bag tabs, and the slot panel. Each time it
// is on top again it plays the actions a maze battle queued.
#pragma once

#include <memory>
#include <string>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_types.h"

namespace Velkar {

class AcamazeCamera;
class HexPathfinder;
class MazeBlessingUI;
class MazeHeroesUI;
class MazeInfor;
struct AcanmazeData;
struct MazeSlotData;

// Works on a shared reference to the run, not on a copy, so changes made to it elsewhere show up
// here, and relics added by the replay reach the other holders.
class AcamazeScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_Arcanemaze";
    // The values double as positions in the button arrays of ShowSelectButton and SelectedTab, so
    // a new or moved tab has to change in all three places.
    enum Tab { Store = 0, Blessing = 1, Heroes = 2, Bag = 3 };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;
    void OnKeyBack() override;

    void ListenerBtnBack();
    void OnStoreClick();
    void OnMazeBlessingClick();
    void OnHeroesClick();
    void OnBagClick();
    void OnTapButtonInfo();
    void OnTapShopMazeBattlePass();
    void ComminSoon();
    void OnSlotClick(Engine::Ref<MazeSlotData> slot, bool isActive);
    void OnNextStage();
    void InitAcanmazeScene();
    // Takes a Tab value, or -1 to leave no tab selected.
    void ShowSelectButton(int active);
    // Can be called at any time: it returns at once while a replay is running or when nothing is
    // queued.
    Engine::Task<> CheckActions();

    HexPathfinder& Board() const { return *board; }
    MazeInfor& SlotPanel() const { return *mazeInfor; }
    MazeBlessingUI& BlessingPanel() const { return *mazeBlessing; }
    MazeHeroesUI& HeroesPanel() const { return *mazeHeroes; }
    bool IsCheckingAction() const { return isCheckingAction; }
    int SelectedTab() const;

protected:
    void OnAwake() override;
    void Update() override;

private:
    Engine::Task<> OpenSceneStore();
    Engine::Task<> OpenBag();
    // True while the blessing or heroes panel is shown; the board reads it through its
    // IsActiveObject callback.
    bool SidePanelOpen() const;

    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Button, btnMazeInfo);
    VELKAR_BIND(Engine::Button, btnMazeBattlePass);
    VELKAR_BIND(Engine::Label, txtResetIn);
    VELKAR_BIND(Engine::Label, txtStageTitle);
    VELKAR_BIND(MazeBlessingUI, mazeBlessing);
    VELKAR_BIND(MazeHeroesUI, mazeHeroes);
    VELKAR_BIND(Engine::Button, btnStore);
    VELKAR_BIND(Engine::Button, btnBlessing);
    VELKAR_BIND(Engine::Button, btnHeroes);
    VELKAR_BIND(Engine::Button, btnBag);
    VELKAR_BIND(HexPathfinder, board);
    VELKAR_BIND(MazeInfor, mazeInfor);
    VELKAR_BIND(AcamazeCamera, cam);

    // Null when there is no run. Assigned on activation and again when the next floor starts.
    Engine::Ref<AcanmazeData> dataArcanemaze;
    // True from the start of a replay pass to its end, including the time spent waiting on popups.
    bool isCheckingAction = false;
    // Set when OnActive hid the menu bars itself; OnHidden restores them only then.
    bool barsHidden = false;
};

}  // namespace Velkar
