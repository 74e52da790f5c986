// The season-reward table "s_rewardArena": the rewards of ranks 1 to 3 and of every rank band,
// times the season multiplier.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

struct PvpRewardConfig;

// One row of the table: the ranks (a medal for each of the first three) and the reward's item
// cell.
class ArenaRewardRankItem : public Engine::Component {
public:
    VELKAR_CLONE(ArenaRewardRankItem)
    void InitReward(const std::string& idItem, int from, int to, const std::string& valueReward,
                    int multiple);
    const std::string& RankText() const { return txtRank->Text(); }
    const AllItemView& Reward() const { return *rewardItem; }
    // The medal shown (0 gold, 1 silver, 2 bronze), -1 for a band that shows its ranks only.
    int Medal() const;

private:
    VELKAR_BIND(Engine::Node, lstIconRank);
    VELKAR_BIND(Engine::Label, txtRank);
    VELKAR_BIND(AllItemView, rewardItem);
};

class SceneRewardArena : public Controller {
public:
    static constexpr std::string_view kScene = "s_rewardArena";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    void InitRankReward();
    // Row `i` of the configuration; an index past the end logs and gives row 0.
    const PvpRewardConfig* GetConfigRange(int i) const;
    std::string GetIDReward(int i) const;
    std::string GetRewardValue(int i) const;
    const std::vector<std::shared_ptr<ArenaRewardRankItem>>& Rows() const {
        return listRankRewards;
    }
    // The frame's height: as tall as the rows shown, up to the room the screen leaves it.
    float FrameHeight() const;

    // The frame's measures, as the layout draws them: its top and its least foot in the screen,
    // one row, the gap between two and the frame's paddings.
    static constexpr float kFrameTop = 340;
    static constexpr float kFrameLeastFoot = 120;
    static constexpr float kRowHeight = 176;
    static constexpr float kRowGap = 14;
    static constexpr float kFramePadding = 32;

protected:
    void OnAwake() override;
    // The screen has no height yet when it is filled the first time: the frame takes its
    // height once the screen has one, and again when the screen's height changes.
    void LateUpdate() override;

private:
    void FitFrame();

    VELKAR_BIND(Engine::Node, rankRewards);
    VELKAR_BIND(Engine::Node, rewardFrame);
    VELKAR_BIND(Engine::Button, btnBack);
    std::vector<std::shared_ptr<ArenaRewardRankItem>> listRankRewards;
    int shownRows = 0;
    float fittedScreenHeight = 0;
};

}  // namespace Velkar
