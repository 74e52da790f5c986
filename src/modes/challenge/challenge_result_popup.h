// The result of a challenge battle "s_challengeResult": victory or defeat, the stage's stars and
// conditions, and the ways on (try again, next stage, back), with the battle's statistics.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "modes/challenge/challenge_util.h"
#include "screens/manager/controller.h"

namespace Velkar {

class Character;
class ChallengeStar;
class PopupCombatReportData;

class ChallengeResultData : public Data {
public:
    bool IsWin = false;
    ChallengeDetaiData Challenge;
    std::vector<std::shared_ptr<Character>> ListAllCharacter;
    std::int64_t TotalEnemyCp = 0;
    std::int64_t TotalPlayerCp = 0;
};

class ChallengeResultPopup : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_challengeResult";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnedData; }

    bool NextShown() const;
    bool VictoryShown() const;
    const std::string& Condition(int index) const;
    // Whether the row of condition `index` (1..3) shows its star as earned.
    bool ConditionMetShown(int index) const;
    int StarsShown() const;
    // The combat report of the battle shown; none before a result.
    std::shared_ptr<PopupCombatReportData> ReportData() const;

protected:
    void OnAwake() override;

private:
    void Answer(int result);
    void Leave();
    std::string Title() const;

    VELKAR_BIND(Engine::Node, victoryGroup);
    VELKAR_BIND(Engine::Node, defeatGroup);
    VELKAR_BIND(Engine::Label, lbTitle);
    VELKAR_BIND(ChallengeStar, star1);
    VELKAR_BIND(ChallengeStar, star2);
    VELKAR_BIND(ChallengeStar, star3);
    VELKAR_BIND(Engine::Label, lbCondition1);
    VELKAR_BIND(Engine::Label, lbCondition2);
    VELKAR_BIND(Engine::Label, lbCondition3);
    VELKAR_BIND(ChallengeStar, conditionStar1);
    VELKAR_BIND(ChallengeStar, conditionStar2);
    VELKAR_BIND(ChallengeStar, conditionStar3);
    VELKAR_BIND(Engine::Button, btnTryAgain);
    VELKAR_BIND(Engine::Button, btnNextStage);
    VELKAR_BIND(Engine::Button, btnStatistic);
    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Button, btnContinue);

    std::shared_ptr<ReturnedData> returnedData = std::make_shared<ReturnedData>();
    std::shared_ptr<ChallengeResultData> result;
};

}  // namespace Velkar
