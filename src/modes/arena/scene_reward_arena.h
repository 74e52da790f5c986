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

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Node, rankRewards);
    VELKAR_BIND(Engine::Button, btnBack);
    std::vector<std::shared_ptr<ArenaRewardRankItem>> listRankRewards;
};

}  // namespace Velkar
