// The glorious missions "s_guildMission": the guild's day pages of missions on the shared quest
// page, the chests of mission points and the time left of the period; and the members ranked by
// what they contributed "s_guildContributer".
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "events/quests/panel/quest_panel.h"
#include "screens/manager/controller.h"
#include "widgets/avatar/avatar_ui.h"

namespace Velkar {

struct ConfigAll;
struct GuildMemberResponse;
struct GuildMissionDataResponse;

class GuildMissionScene : public Controller, public IQuestPanelDelegate {
public:
    static constexpr std::string_view kScene = "s_guildMission";
    static constexpr std::string_view kGroup = "GuildGloriousMission";
    static constexpr std::string_view kPointItem = "GMP";
    static constexpr std::string_view kCountdownColour = "#00FAFF";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    Engine::Task<std::optional<BaseResponse>> OnClaim(std::string questId) override;
    Engine::Task<std::optional<BaseResponse>> OnClaimChest(int index) override;
    QuestPanelData GetData() override;
    std::string GetGroup() override { return std::string(kGroup); }

    // The page model: the points as "GMP", as many chests as both the chest table and the
    // claimed marks have, one page per day (open once its time has passed on the guild clock,
    // as `unlocked` answers) with the day's missions that have a configuration row.
    static QuestPanelData BuildData(const GuildMissionDataResponse& data, const ConfigAll& config,
                                    const std::function<bool(std::int64_t)>& unlocked);
    Engine::Task<> OnTapSearch();
    QuestPanel& Panel() { return *questPanel; }
    std::string RefreshText() const { return refreshText->Text(); }

protected:
    void OnAwake() override;

private:
    void StartCountdown();

    VELKAR_BIND(QuestPanel, questPanel);
    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Button, searchButton);
    VELKAR_BIND(Engine::Label, refreshText);
};

// One member of the ranking.
class ContributerItems : public Engine::Component {
public:
    VELKAR_CLONE(ContributerItems)
    void InitItem(int rank, const GuildMemberResponse& member);
    // Which badge shows (-1 for none) and whether the rank is written out.
    int BadgeShown() const;
    bool RankTextShown() const { return rankText->GetNode()->ActiveSelf(); }

private:
    VELKAR_BIND(Engine::Node, rankBadges);
    VELKAR_BIND(Engine::Label, rankText);
    VELKAR_BIND(AvatarUi, avatarUi);
    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(Engine::Label, scoreText);
};

class GuildContributerScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_guildContributer";

    class GuildContributorData : public Data {
    public:
        std::vector<Ref<GuildMemberResponse>> contributors;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    void InitContributor();
    const std::vector<std::shared_ptr<ContributerItems>>& Rows() const { return rows; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::ScrollView, contributorScroll);
    VELKAR_BIND(ContributerItems, rowTemplate);
    VELKAR_BIND(Engine::Node, emptyPanel);

    std::shared_ptr<GuildContributorData> viewData = std::make_shared<GuildContributorData>();
    std::vector<std::shared_ptr<ContributerItems>> rows;
};

}  // namespace Velkar
