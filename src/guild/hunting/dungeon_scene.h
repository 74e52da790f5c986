// The guild hunting screen "s_dungeon": one guild boss a page (the solo boss, the team boss and
// the current twisted-realm boss), with its model, skills, the player's best damage, what a fight
// can bring, the tickets or the guild's activity points, and the actions that fit the boss's
// state: challenge, quick battle, the fight log, opening the team boss, a ticket reset with gems,
// and on the twisted-realm page the mastery ladder, the next boss and the bounty pass.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/signal.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "guild/boss/guild_boss_battle_handler.h"
#include "heroes/stand/hero_stand.h"
#include "screens/manager/controller.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

// A forward declaration is enough, since this header only names a pointer to it.
class GuildManager;

// One object serves all three pages: currentBossStatus picks the page, and the drawing methods
// derive everything else from it. Status changes must be followed by Refresh, or the buttons act
// on one boss while the page shows another.
class DungeonScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_dungeon";
    // Fixed ids for two of the pages; the twisted realm's id comes from GuildBossBattleHandler.
    static constexpr std::string_view GUILD_SOLO_BOSS_ID = "B3";
    static constexpr std::string_view GUILD_TEAM_BOSS_ID = "B5";
    // Items are separated by semicolons. ShowRewards passes each cell the item's id with an amount
    // of 0, so the numbers in these strings are not displayed.
    static constexpr std::string_view kSoloRewards = "HG-0;CUR10-0;WC03-0;HC03-0;AC03-0;WF04-0";
    static constexpr std::string_view kOtherRewards = "HG-0;CUR10-0;WC04-0;HC04-0;AC04-0;WF06-0";
    static constexpr std::string_view kCountdownColour = "#00FAFF";
    // Compared with "greater than", so the counter values 0 to 2 each allow a refresh.
    static constexpr int kMaxTwistedRetries = 2;
    // Both quick battle limits must be exceeded, not just reached, and exceeding one of them is
    // enough.
    static constexpr int kQuickBattleArea = 10;
    static constexpr int kQuickBattleVip = 3;
    static constexpr float kTurnPerUnit = 0.4F;

    class DungeonSceneData : public Data {
    public:
        // The page to open on; without this data Activate uses the same default.
        BossStatus currentBossStatus = BossStatus::SoloBoss;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnKeyBack() override;

    // Started by OnActive and ReturnToTop by OnTopView, without being awaited there, so either can
    // still be running when a guild signal arrives.
    Engine::Task<> Activate(std::shared_ptr<Data> data);
    Engine::Task<> ReturnToTop();

    void Init();
    void Refresh();
    void ShowBoss();
    void ShowTextRewardsPanel();
    void ShowRewards(std::string_view rewardConfig);
    void ShowBossSkills();
    void SetTimeView();
    void ShowListButtons();
    void ShowTicketsAndButtons();
    void UpdateInfoText(int currentUsedTicket, int maxTicket);
    void SetStatusArrow();

    std::string GetBossGuildId() const;
    bool IsTeamBossOpenning() const;
    bool IsFirstPlay() const;
    static bool CanQuickBattle();
    std::string_view GetRewardsBasedOnBossState() const;
    std::string_view FakeReward() const { return GetRewardsBasedOnBossState(); }
    float ActivityPoint() const;
    static int OpenGuildTeamBossPoint();
    bool IsEnoughActivityPoint() const { return ActivityPoint() >= OpenGuildTeamBossPoint(); }
    bool IsGuildLeader() const;
    static GuildManager* GuildDataHandler();

    void SwitchToNextBoss();
    void SwitchToPreviousBoss();
    void OnActiveSkillButtonClicked();
    void OnPassiveSkillButtonClicked(int index);
    void OnClickBtnInfo();
    void OnExhaustedButtonClicked();
    void OnQuickBattleDeactiveClicked();
    void RefreshIfAtTeamBoss();

    Engine::Task<> ChallengeBoss();
    Engine::Task<> OnQuickBattleClicked();
    Engine::Task<> OnLogButtonClicked();
    Engine::Task<> OnOpenButtonClicked();
    Engine::Task<> OnClosedButtonClicked();
    Engine::Task<> OnUseDiamondClicked();
    Engine::Task<> OnClickedBounty();
    Engine::Task<> OnClickedRewards();
    Engine::Task<> OnClickedNextBoss();
    Engine::Task<> OnResetTwistedBossTime();

    BossStatus CurrentBossStatus() const { return currentBossStatus; }
    const std::string& BossId() const { return bossId; }
    bool PreventRefresh() const { return preventRefresh; }
    int RetryAttempt() const { return retryAttempt; }
    // Counts the visible reward cells; 0 while the reward panel is hidden, as on the twisted page.
    std::size_t ShownRewards() const;

    void OnHidden() override;

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    // The player's saved guild record; null before the save is read or without a guild.
    static GuildData* SavedGuild();
    // Calling it twice with true connects once, and calling it with false before any connection is
    // harmless.
    void Listen(bool on);
    // The daily-time check of the opening, the return and the countdown; false when it failed,
    // after the notice, with the screen left.
    Engine::Task<bool> CheckDay();
    Engine::Task<> LeaveWithNotice(std::string message);
    std::shared_ptr<Data> OpenBossData() const;
    std::vector<std::string> PassiveSkills() const;
    void OpenSkillTip(const std::string& skillId);

    // Written by Activate and the two switch methods; everything else reads it.
    BossStatus currentBossStatus = BossStatus::SoloBoss;
    // Written only by ShowBoss, so it names the boss on display and trails currentBossStatus until
    // the next redraw.
    std::string bossId;
    // Stays true for the rest of the object's life, so the button wiring survives later openings.
    bool isInitialized = false;
    // Set by handlers and used up by the next ReturnToTop, which clears it and skips one redraw.
    bool preventRefresh = false;
    // Counts countdown ends since the last opening; a return to the screen does not reset it.
    int retryAttempt = 0;
    std::shared_ptr<DungeonSceneData> dungeonSceneData;
    std::vector<std::string> allBossIds;
    // Starts with the template at index 0 and grows by cloning. Hidden cells stay in the list for
    // reuse.
    std::vector<std::shared_ptr<AllItemView>> inventoryItemList;
    // Also tells Listen whether the screen is connected at all, so both connections must change
    // together.
    Engine::Connection activityConnection;
    Engine::Connection openConnection;

    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Label, txtBossName);
    VELKAR_BIND(HeroStand, bossStand);
    VELKAR_BIND(Engine::Button, rightArrow);
    VELKAR_BIND(Engine::Button, leftArrow);
    VELKAR_BIND(Engine::Button, infoButton);
    VELKAR_BIND(Engine::Button, activeSkillButton);
    VELKAR_BIND(Engine::Button, passiveSkillButton0);
    VELKAR_BIND(Engine::Button, passiveSkillButton1);
    // The active skill's icon; the next two belong to the passives, so their numbers run one ahead
    // of the passive buttons.
    VELKAR_BIND(Engine::UiImage, skillImage0);
    VELKAR_BIND(Engine::UiImage, skillImage1);
    VELKAR_BIND(Engine::UiImage, skillImage2);
    VELKAR_BIND(Engine::Label, txtSavedDamage);
    VELKAR_BIND(Engine::Label, txtRemainChallenge);
    VELKAR_BIND(Engine::Label, txtActivity);
    VELKAR_BIND(Engine::Node, activityRow);
    VELKAR_BIND(Engine::Node, twistedButtons);
    VELKAR_BIND(Engine::Label, txtChallengeRewards);
    VELKAR_BIND(Engine::Label, txtEndsTime);
    VELKAR_BIND(Engine::Label, txtHighestDamage);
    VELKAR_BIND(Engine::Label, txtNextMilestone);
    // Its parent node is switched off at the highest rank, which hides the label beside it too.
    VELKAR_BIND(Engine::Label, txtNextRank);
    VELKAR_BIND(Engine::Node, rewardPanel);
    VELKAR_BIND(Engine::Node, damagePanel);
    VELKAR_BIND(Engine::Node, timePanel);
    // Both the pattern for new cells and the first cell shown, so it must stay in the scene.
    VELKAR_BIND(AllItemView, rewardItemTemplate);
    VELKAR_BIND(Engine::Button, rewardsButton);
    VELKAR_BIND(Engine::Button, nextBossButton);
    VELKAR_BIND(Engine::Button, bountyButton);
    // Takes the place of exhaustedButton on the twisted page once the tickets are used up.
    VELKAR_BIND(Engine::Button, useDiamondButton);
    VELKAR_BIND(Engine::Button, challengeButton);
    // Its parent is the slot that ShowTicketsAndButtons hides when neither this nor the locked
    // variant is visible, so it needs a parent of its own, apart from the other buttons.
    VELKAR_BIND(Engine::Button, quickButton);
    VELKAR_BIND(Engine::Button, quickLockedButton);
    VELKAR_BIND(Engine::Button, logButton);
    VELKAR_BIND(Engine::Button, exhaustedButton);
    // For a closed boss either this or openButton is visible, depending on whether the player
    // leads the guild.
    VELKAR_BIND(Engine::Button, closedButton);
    VELKAR_BIND(Engine::Button, openButton);
};

}  // namespace Velkar
