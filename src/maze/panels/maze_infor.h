// The slot panel of the maze screen: opens the detail view that belongs to a tapped slot, runs
// the player's choice there as a maze action and takes the step that follows (the reward, the
// token's move, the battle, the relic choice, the next floor, the completion popup).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "maze/panels/maze_merchant.h"
#include "maze/panels/maze_views.h"
#include "records/maze/maze_wire.h"

namespace Velkar {

class HexPathfinder;

class MazeInfor : public Engine::Component {
public:
    VELKAR_CLONE(MazeInfor)
    using MoveAction = std::function<void(Vector3Int)>;

    void Init(Engine::Ref<MazeSlotData> slot, MoveAction onMove, bool isActive,
              std::function<void()> onNextStage);
    bool IsHavePopup() const;
    bool IsCloseLastTime() const;
    void HideAll();
    void OnTouchToClose() { HideAll(); }
    // Hides the first shown view; false when none was shown.
    bool HideFirstShown();
    void SetBoard(std::weak_ptr<HexPathfinder> board) { hexaPath = std::move(board); }

    // Sends one maze action for a slot and merges the answer; true when the server took it.
    Engine::Task<bool> UpdateUsingMaze(Engine::Ref<MazeSlotData> slot, MazeAction action, int index,
                                       bool NextStage);
    Engine::Task<> IsDefeatEnemy(Engine::Ref<MazeSlotData> slot);
    void OnstartBattle(Engine::Ref<MazeSlotData> slot);
    Engine::Task<> OpenScene(Engine::Ref<MazeSlotData> slot);
    Engine::Task<> ConfirmCampSite(Engine::Ref<MazeSlotData> slot, int index);
    void OnGoClick();
    void OnUsedRejuvenation();
    void OnUsedResurrection();
    void OnAbandonRejuvenation();
    void OnAbandonResurrection();
    void OnAbandonMerchant();
    Engine::Task<> WaitForRemove(Vector3Int cell);
    Engine::Task<> OnNomalGateClickAsync();
    Engine::Task<> OnHardGateClick();
    void AnalyticMaze(const MazeSlotData& slot) const;

    // Set on the screen: a campsite hire goes on to its reward and move even when refused.
    bool autopass = false;
    bool isStartOpenscene = false;
    const Engine::Ref<MazeSlotData>& Data() const { return data; }

    MazeInforEnemy& EnemyView() const { return *rootBoot; }
    MazeInorCampsite& CampsiteView() const { return *rootCampsite; }
    MazeMerchantInfor& MerchantView() const { return *merchantInfor; }
    MazeGate& GateView() const { return *gate; }
    JawBreaerHouse& MiniBossView() const { return *jawBreaerHouse; }
    MazeInforGuadionCampsite& GuardedCampsiteView() const { return *guardionCampsite; }
    ShrineOfRejuvenationInfor& HealingView() const { return *shrineOfRejuvenationInfor; }
    ShrineOfResurrectionInfor& RevivalView() const { return *shrineOfResurrectionInfor; }

protected:
    void OnAwake() override;
    void Update() override;

private:
    Engine::Task<ArcanmazeUseModelReponse> SendMazeAction(Engine::Ref<MazeSlotData> slot,
                                                          MazeAction action, int index);
    Engine::Task<bool> ApplyMazeAction(Engine::Ref<MazeSlotData> slot,
                                       ArcanmazeUseModelReponse answer, bool NextStage);
    Engine::Task<> UseShrine(Engine::Ref<MazeSlotData> slot, MazeAction action);
    Engine::Task<> GateFlow(bool hard);
    void Show(bool shown);

    VELKAR_BIND(Engine::Button, btnBackground);
    VELKAR_BIND(MazeInforEnemy, rootBoot);
    VELKAR_BIND(MazeInorCampsite, rootCampsite);
    VELKAR_BIND(ShrineOfRejuvenationInfor, shrineOfRejuvenationInfor);
    VELKAR_BIND(ShrineOfResurrectionInfor, shrineOfResurrectionInfor);
    VELKAR_BIND(MazeMerchantInfor, merchantInfor);
    VELKAR_BIND(MazeGate, gate);
    VELKAR_BIND(MazeInforGuadionCampsite, guardionCampsite);
    VELKAR_BIND(JawBreaerHouse, jawBreaerHouse);

    Engine::Ref<MazeSlotData> data;
    std::shared_ptr<HexPathfinder> Board() const { return hexaPath.lock(); }
    std::weak_ptr<HexPathfinder> hexaPath;
    MoveAction OnProcessMove;
    std::function<void()> OnNextStage;
};

}  // namespace Velkar
