// The popups of guild hunting: the result of a boss fight or a raid, the quick battle (raid) that
// spends every ticket left at once, the guild's fight log against a boss with one row per fight,
// and the team boss opening notice that the leader confirms.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/modes/battle_result_data.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "engine/values/ordered_map.h"
#include "guild/boss/guild_boss_battle_handler.h"
#include "records/guild/guild_wire.h"
#include "records/net/base_response.h"
#include "screens/manager/controller.h"
#include "widgets/avatar/avatar_ui.h"
#include "widgets/items/all_item_view.h"
#include "widgets/overlay/overlay_popup.h"

namespace Velkar {

class PopupCombatReportPvpData;

// The result of a guild boss fight or raid: the damage against the milestone reached, the chest
// and the rewards; for the twisted realm the damage figures and the boss's portrait.
class PopupResultBattleGuildBoss : public Controller {
public:
    static constexpr std::string_view kScene = "s_resultBattleGuildBoss";
    using PopupData = PopupResultGuildBossData;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override { OnBgButtonClicked(); }

    void ShowDamageUI();
    void HideDamageUI();
    // The hero whose portrait stands for a twisted boss; none for an unknown one.
    std::optional<std::string> BossIdMapping(const std::string& inputString) const;
    void ShowRewards(const DicItem& dictReward);
    void HandleRaidUI(bool isRaid, int raidCount);
    void OnBgButtonClicked();
    Engine::Task<> OnLogButtonClicked();
    void AnalyticEndBattle();
    Engine::Task<> RefreshBattlePass();
    static void AnalyticEarnCurrency(const DicItem& reward, std::string_view featureName,
                                     bool skipZero);

    std::size_t ShownRewards() const;
    const PopupData& Shown() const { return *popupData; }

protected:
    void OnAwake() override;

private:
    std::shared_ptr<PopupData> popupData = std::make_shared<PopupData>();
    OrderedMap<std::string, std::string> bossMaping;
    std::vector<std::shared_ptr<AllItemView>> rewardPool;

    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Button, logButton);
    VELKAR_BIND(Engine::Node, chestGroup);
    VELKAR_BIND(Engine::Node, rewardGroup);
    VELKAR_BIND(Engine::Node, damageGroup);
    VELKAR_BIND(Engine::Node, raidGroup);
    VELKAR_BIND(Engine::Node, portraitFrame);
    VELKAR_BIND(Engine::Label, txtRaid);
    VELKAR_BIND(Engine::Label, txtChestCount);
    VELKAR_BIND(Engine::UiImage, milestoneImage);
    VELKAR_BIND(Engine::Node, progressFill);
    VELKAR_BIND(Engine::Label, txtProgress);
    VELKAR_BIND(Engine::Label, txtHighestDamage);
    VELKAR_BIND(Engine::Label, txtNextRank);
    VELKAR_BIND(Engine::Label, txtNextMilestone);
    VELKAR_BIND(AllItemView, rewardTemplate);
};

// The quick battle: the last fight's damage repeated with every ticket left, without a battle.
class PopupGuildBossRaid : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupGuildBossRaid";

    class PopupGuildBossRaidData : public Data {
    public:
        BossStatus bossStatus = BossStatus::SoloBoss;
        int remainTicket = 0;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    Engine::Task<> OnOkButtonClicked();
    static void AnalyticEarnCurrency(const DicItem& reward);
    int Milestone() const { return milestone; }

protected:
    void OnAwake() override;

private:
    std::shared_ptr<PopupGuildBossRaidData> viewData = std::make_shared<PopupGuildBossRaidData>();
    int milestone = 0;
    BaseResponse response;

    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Button, okButton);
    VELKAR_BIND(Engine::Label, txtOk);
    VELKAR_BIND(Engine::Label, txtPreviousDamage);
    VELKAR_BIND(Engine::Label, txtPreviousRewards);
};

// One fight of the log: the member, the damage and the way to its combat report.
class GuildBossLogView : public Engine::Component {
public:
    VELKAR_CLONE(GuildBossLogView)
    void UpdateUI(const GuildBossLogResponseDto& data, BossStatus status);
    std::shared_ptr<PopupCombatReportPvpData> GetDetailCombatReportPvpData() const;
    Engine::Task<> OnResultButtonClicked();

protected:
    void OnAwake() override;

private:
    GuildBossLogResponseDto log;
    BossStatus bossStatus = BossStatus::SoloBoss;

    VELKAR_BIND(Engine::Label, txtName);
    VELKAR_BIND(Engine::Label, txtDamage);
    VELKAR_BIND(AvatarUi, avatar);
    VELKAR_BIND(Engine::Button, resultButton);
};

class PopupGuildBossLog : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupGuildBossLog";

    class PopupGuildBossLogData : public Data {
    public:
        BossStatus bossStatus = BossStatus::SoloBoss;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;
    Engine::Task<> Load();
    std::size_t ShownLogs() const;

protected:
    void OnAwake() override;

private:
    BossStatus bossStatus = BossStatus::SoloBoss;
    GuildBossLogsRespone res;
    std::vector<std::shared_ptr<GuildBossLogView>> cells;

    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::ScrollView, scrollLogs);
    VELKAR_BIND(GuildBossLogView, logTemplate);
    VELKAR_BIND(Engine::Node, emptyPanel);
};

// The team boss opening: the guild's activity points against the points needed; the leader may
// confirm, the others only read it. The answer is YES only for a confirm with enough points.
class PopupOpenBossEvent : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_popupOpenBossEvent";

    class PopupData : public Data {
    public:
        bool isLeader = false;
        int activityPoint = 0;
        int maxActivityPoint = 0;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnData; }
    Engine::Task<> Ask(std::shared_ptr<PopupData> data);

private:
    std::shared_ptr<ReturnedData> returnData = std::make_shared<ReturnedData>();

    VELKAR_BIND(Engine::Label, txtActivity);
    VELKAR_BIND(WarningPanel, warningPanel);
};

}  // namespace Velkar
