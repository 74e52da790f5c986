// The challenge mode's stage screen "s_challenge": the season's time left, the star total, the
// ladder of stages with their stars and locks, the stage detail with its conditions and enemies,
// and the star milestones with their rewards.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"

namespace Velkar::Engine {
class ScrollView;
class UiImage;
}  // namespace Velkar::Engine

namespace Velkar {

class AllItemView;
class CharacterCardViewItem;
class ChallengeScene;
struct ChallengeDetaiData;
struct ChallengeMilestoneData;

// One of a stage's three stars.
class ChallengeStar : public Engine::Component {
public:
    VELKAR_CLONE(ChallengeStar)
    void Set(bool checked);
    bool Checked() const { return checked; }

private:
    VELKAR_BIND(Engine::Node, starOn);
    VELKAR_BIND(Engine::Node, starOff);
    bool checked = false;
};

class ChallengeItem : public Engine::Component {
public:
    VELKAR_CLONE(ChallengeItem)
    void Init(const ChallengeDetaiData& detail, ChallengeScene* owner);
    int Stage() const { return stage; }
    bool Locked() const;
    int StarsShown() const;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, lbRank);
    VELKAR_BIND(Engine::Label, lbTitle);
    VELKAR_BIND(Engine::Button, btnLock);
    VELKAR_BIND(Engine::Button, btnFight);
    VELKAR_BIND(ChallengeStar, star1);
    VELKAR_BIND(ChallengeStar, star2);
    VELKAR_BIND(ChallengeStar, star3);
    ChallengeScene* scene = nullptr;
    int stage = 0;
};

// The season's chest on top of the ladder; its button opens the star milestones.
class ChallengeFinalReward : public Engine::Component {
public:
    VELKAR_CLONE(ChallengeFinalReward)
    std::function<void()> onClaim;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnClaim);
};

// The stage detail: its stars, the three conditions, the enemies and the fight button.
class ChallengeDetailPopup : public Engine::Component {
public:
    VELKAR_CLONE(ChallengeDetailPopup)
    void Show(const ChallengeDetaiData& detail);
    void Hide();
    bool Shown() const;
    int Stage() const { return stage; }
    const std::string& Condition(int index) const;
    // Whether the row of condition `index` (1..3) shows its star as earned.
    bool ConditionMetShown(int index) const;
    int EnemiesShown() const;

protected:
    void OnAwake() override;

private:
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
    VELKAR_BIND(CharacterCardViewItem, enemyCard);
    VELKAR_BIND(Engine::Button, btnStartBattle);
    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Button, background);
    std::vector<std::shared_ptr<CharacterCardViewItem>> cards;
    int stage = 0;

    friend class ChallengeScene;
};

// One star milestone: the stars it needs, its rewards and whether it is taken.
class ChallengeRewardItem : public Engine::Component {
public:
    VELKAR_CLONE(ChallengeRewardItem)
    void Init(const ChallengeMilestoneData& milestone);
    int Id() const { return id; }
    bool DisableShown() const;
    bool CheckShown() const;

private:
    VELKAR_BIND(Engine::Label, lbStars);
    VELKAR_BIND(AllItemView, rewardCell);
    VELKAR_BIND(Engine::Node, check);
    VELKAR_BIND(Engine::Node, Disable);
    std::vector<std::shared_ptr<AllItemView>> cells;
    int id = 0;
};

class ChallengeRewardPopup : public Engine::Component {
public:
    VELKAR_CLONE(ChallengeRewardPopup)
    void Show();
    void Hide();
    bool Shown() const;
    void Refresh();
    const std::vector<std::shared_ptr<ChallengeRewardItem>>& Rows() const { return rows; }
    bool ClaimAllUsable() const;
    // The normalised scroll position the popup moves to: the first milestone not reached.
    static float ScrollTarget(int siblingIndex, int rows);

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::ScrollView, rewardScroll);
    VELKAR_BIND(ChallengeRewardItem, rewardRow);
    VELKAR_BIND(Engine::Button, btnClaimAll);
    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Button, background);
    std::vector<std::shared_ptr<ChallengeRewardItem>> rows;

    friend class ChallengeScene;
};

class ChallengeScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_challenge";
    static ChallengeScene* Instance();

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;
    void OnKeyBack() override;

    void Fill();
    void ShowDetail(int stage);
    Engine::Task<> OnStartBattle(int stage);
    Engine::Task<> ClaimAll();
    static void StageRefresh(bool showDetail);

    const std::vector<std::shared_ptr<ChallengeItem>>& Rows() const { return rows; }
    ChallengeDetailPopup& Detail() { return *detailPopup; }
    ChallengeRewardPopup& Rewards() { return *rewardPopup; }
    const std::string& TotalStarsText() const { return lbTotalStars->Text(); }
    const std::string& TimerText() const { return lbTimer->Text(); }
    int ScrollTargetStage() const { return scrollStage; }

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    void ScrollToStage(int stage);
    // The normalised position that moves a row `distance` (view centre minus row centre, upward
    // positive) to the view's centre, in a list that scrolls over `span`.
    static float CentredPosition(float position, float distance, float span);
    Engine::Task<> SeasonTimer();

    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Label, lbTotalStars);
    VELKAR_BIND(Engine::Label, lbTimer);
    VELKAR_BIND(Engine::ScrollView, challengeList);
    VELKAR_BIND(ChallengeItem, challengeItem);
    VELKAR_BIND(ChallengeFinalReward, finalReward);
    VELKAR_BIND(Engine::Node, emptyState);
    VELKAR_BIND(ChallengeDetailPopup, detailPopup);
    VELKAR_BIND(ChallengeRewardPopup, rewardPopup);

    std::vector<std::shared_ptr<ChallengeItem>> rows;
    Engine::Task<> timer;
    bool scrollBackOnHide = false;
    int scrollStage = 0;
};

}  // namespace Velkar
