// The wall of honour "s_wallOfHonor": the leader of each of the five ladders (campaign stage,
// world tower, and the human, beast and machine towers), each opening its leader board, and the
// claim of every reached milestone reward at once.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/core/items.h"
#include "records/modes/progression_config.h"
#include "screens/manager/controller.h"
#include "widgets/avatar/avatar_ui.h"

namespace Velkar {

struct UserLeaderBoardData;

// One ladder's leader block: the leader's picture, name and score, the race icon of the faction
// ladders, the badge and the button to the ladder's board.
class WoHTopData : public Engine::Component {
public:
    VELKAR_CLONE(WoHTopData)
    void SetData(const UserLeaderBoardData& entry, ProgressionType ladder);
    Engine::Button& ButtonDetail() const { return *buttonDetail; }
    Engine::Node& BaseView() const { return *baseView; }
    Badge& RedDot() const { return *redDot; }
    const std::string& PointText() const { return pointText->Text(); }
    const std::string& NickNameText() const { return nickNameText->Text(); }
    bool IsReadyData = false;

private:
    VELKAR_BIND(AvatarUi, avatarUi);
    VELKAR_BIND(Engine::Label, nickNameText);
    VELKAR_BIND(Engine::Label, pointText);
    VELKAR_BIND(Engine::Button, buttonDetail);
    VELKAR_BIND(Engine::Node, baseView);
    VELKAR_BIND(Engine::UiImage, raceImage);
    VELKAR_BIND(Badge, redDot);
};

class WallOfHonorScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_wallOfHonor";
    static constexpr std::string_view kFeature = "f_wall_of_honor";
    // The entrance: the side ladders slide in from these places while the three race masks grow.
    static constexpr float kStageStartX = -726;
    static constexpr float kWorldTowerStartX = 724;
    // The race columns below their titles on the reference screen; on a taller one they reach
    // down to the claim button.
    static constexpr float kMaskHeight = 708;
    static constexpr float kMaskTop = 52;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;
    void OnKeyBack() override { OnTapBackKey(); }

    Engine::Task<> RequestData();
    Engine::Task<> OnTapClaimAll();
    void OnTapBackKey();
    void OnTapStageLb();
    void OnTapWorldTowerLb();
    void OnTapHumanLb();
    void OnTapBeastLb();
    void OnTapMachineLb();

    WoHTopData& Block(ProgressionType ladder) const;
    bool ClaimAllShown() const;
    bool allowAnimation = true;
    double lastTimeRequest = 0;

protected:
    void OnAwake() override;

private:
    void ResetView();
    void resetAnimation(bool isActive);
    void RefreshData();
    void SetRedDots();
    void checkClaimAllActive();
    Engine::Task<> Animation();
    // The height the race columns grow to on this screen.
    float MaskHeight() const;
    void OpenLeaderBoard(ProgressionType ladder);
    void AnalyticEarnCurrency(const DicItem& reward) const;

    VELKAR_BIND(WoHTopData, stageData);
    VELKAR_BIND(WoHTopData, worldTowerData);
    VELKAR_BIND(WoHTopData, humanData);
    VELKAR_BIND(WoHTopData, beastData);
    VELKAR_BIND(WoHTopData, machineData);
    VELKAR_BIND(Engine::Button, claimAllButton);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Node, stageLadder);
    VELKAR_BIND(Engine::Node, worldTowerLadder);
    VELKAR_BIND(Engine::Node, humanMask);
    VELKAR_BIND(Engine::Node, beastMask);
    VELKAR_BIND(Engine::Node, machineMask);
    VELKAR_BIND(Engine::Node, goMiddle);
    VELKAR_BIND(Engine::Node, emptyWall);
    Controller* mainController = nullptr;
};

}  // namespace Velkar
