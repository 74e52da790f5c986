// The stage information popup "s_popupStageInfo": a stage's enemy team with its power, its
// rewards and a title, with the battle button when the stage can be fought now. It answers
// YES for a battle and NO otherwise; the opener closes it after a YES.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/values/ordered_map.h"
#include "screens/manager/controller.h"
#include "services/battle_model/character_info.h"

namespace Velkar {

class CharacterCardViewItem;

class PopupStageInfo : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_popupStageInfo";
    static constexpr int kEnemyCards = 5;
    static constexpr int kRewardCells = 5;

    class PopupStageInfoData : public Data {
    public:
        CharacterInfoList ListEnemyInfo;
        Engine::OrderedMap<std::string, int> DictRewards;
        std::string Title;
        bool IsAvailable = false;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnedData; }

    void ShowEnemyFormation(const CharacterInfoList& listEnemyInfo);
    void ShowRewards(const Engine::OrderedMap<std::string, int>& dictRewards);
    void OnTapBtnClose();
    void OnTapBtnBattle();

    int ShownEnemies() const;
    int ShownRewards() const;

protected:
    void OnAwake() override;

private:
    void Prepare();

    VELKAR_BIND(Engine::Label, txtTitle);
    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Button, btnBattle);
    VELKAR_BIND(Engine::Label, txtCombatPower);
    VELKAR_BIND(Engine::Node, enemyTemplate);
    VELKAR_BIND(Engine::Node, enemyContainer);
    VELKAR_BIND(Engine::Node, rewardTemplate);
    VELKAR_BIND(Engine::Node, rewardContainer);

    std::vector<std::shared_ptr<Engine::Node>> listCharacterItems;
    std::vector<std::shared_ptr<Engine::Node>> listInventoryItems;
    std::shared_ptr<ReturnedData> returnedData = std::make_shared<ReturnedData>();
};

}  // namespace Velkar
