/*
 * Shows the guild's missions through a shared quest panel and, on request, a ranking of
 * contributors. The panel uses the scene as its delegate: GetData turns the guild's mission record
 * and the configuration into a page model, and the claim methods forward to GuildManager.
 * BuildData depends only on its arguments, with the clock passed in as a function. The search
 * button fetches the contributors first and opens the ranking popup only if that succeeds; the
 * popup then clones one hidden template row per member.
 */
#include "guild/missions/guild_mission_scene.h"

#include <algorithm>
#include <charconv>

#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "guild/screens/guild_screen_util.h"
#include "guild/service/guild_manager.h"
#include "net/request/server_manager.h"
#include "net/time/time_manager.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/guild/guild_config.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "services/events/event_helper.h"
#include "services/menu/overlay_menu_service.h"

namespace Velkar {

namespace {

// Reads the leading digits and ignores what follows: "25" and "25x" both give 25. Text that does
// not start with a number, is empty or overflows an int gives 0; a leading space or plus sign also
// counts as no number.
int WholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value : 0;
}

}  // namespace

// ---- Missions -----------------------------------------------------------------------------

QuestPanelData GuildMissionScene::BuildData(const GuildMissionDataResponse& data,
                                            const ConfigAll& config,
                                            const std::function<bool(std::int64_t)>& unlocked) {
    QuestPanelData panel;
    panel.mileStonePoint = Item(std::string(kPointItem), static_cast<float>(data.point));
    const auto& chests = config.GuildGloriousChestConfig;
    // The two lists are paired by index, so the shorter one sets the limit: 5 configured chests
    // with 3 claimed marks give 3 milestones at most.
    const std::size_t count = std::min(chests.size(), data.specialClaimed.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!chests[i]) continue;
        panel.mileStoneList.push_back({.requirePoint = WholeNumber(chests[i]->point),
                                       .rewards = chests[i]->rewards,
                                       .claimed = data.specialClaimed[i] != 0});
    }
    // The conditional yields a temporary vector, either a copy of the days or an empty one.
    // Binding it to a const reference keeps it alive until the function returns.
    const auto& days = data.days ? *data.days : std::vector<Ref<DayTraining>>{};
    for (std::size_t i = 0; i < days.size(); ++i) {
        const std::string id = std::to_string(i);
        // A null day still gets a page, locked and without quests, so that page ids keep matching
        // day positions: the third day is "2" whatever came before it.
        const bool open = days[i] && unlocked(days[i]->timeUnlock);
        panel.pageList.push_back({.id = id, .unlocked = open});
        // Indexing creates the list if it is absent. Doing so before the null check gives a page
        // without missions an empty list instead of no entry.
        auto& quests = panel.dictPageListQuest[id];
        if (!days[i]) continue;
        for (const auto& quest : days[i]->quests) {
            if (!quest) continue;
            const auto* row = config.GuildGloriousMissionConfigRef.Find(quest->id);
            if (row == nullptr) continue;
            quests.push_back({.questId = quest->id, .rewards = (*row)->reward});
        }
    }
    return panel;
}

void GuildMissionScene::OnAwake() {
    Controller::OnAwake();
    // The panel calls back into this scene for its data and claims, so this must be set before
    // OnActive reloads the panel.
    questPanel->Delegate = this;
    btnClose->onClick = [this] { OnKeyBack(); };
    searchButton->onClick = Call(&GuildMissionScene::OnTapSearch);
}

void GuildMissionScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    IsAsyncComplete = true;
    questPanel->ReloadView();
    StartCountdown();
}

void GuildMissionScene::StartCountdown() {
    // Ends the countdown of an earlier activation first; otherwise two would write to the same
    // label.
    StopRoutines();
    const auto* guild = GuildManager::TryInstance();
    const auto missions = guild ? guild->GetMissionData() : nullptr;
    // With no mission record or an end time of 0 there is nothing to count down to, so a
    // placeholder is shown and no routine starts.
    if (!missions || missions->endTime == 0) {
        refreshText->SetText("???");
        return;
    }
    (void)StartRoutine(EventHelper::CountdownGuildTimer(
        missions->endTime, refreshText.Ptr(), [] { SceneManager::Instance().Close(kScene); },
        std::string(kCountdownColour)));
}

QuestPanelData GuildMissionScene::GetData() {
    const auto* guild = GuildManager::TryInstance();
    const auto missions = guild ? guild->GetMissionData() : nullptr;
    const ConfigAll* config = GameData::TryConfig();
    if (!missions || config == nullptr) return {};
    return BuildData(*missions, *config, [](std::int64_t time) {
        // Without a TimeManager every day counts as locked.
        return TimeManager::HasInstance() && TimeManager::Instance().BeforeGuildNow(time);
    });
}

Engine::Task<std::optional<BaseResponse>> GuildMissionScene::OnClaim(std::string questId) {
    // Holds the scene in the coroutine frame so that it stays alive while the claim is awaited.
    auto keep = Self<GuildMissionScene>();
    const auto answer = co_await GuildManager::Instance().ClaimGuildQuest(std::move(questId));
    if (!answer) co_return std::nullopt;
    // Only the BaseResponse part is passed on; the panel's delegate interface knows nothing of the
    // claim's own fields.
    co_return static_cast<BaseResponse>(*answer);
}

Engine::Task<std::optional<BaseResponse>> GuildMissionScene::OnClaimChest(int index) {
    auto keep = Self<GuildMissionScene>();
    const auto answer = co_await GuildManager::Instance().ClaimGuildChest(index);
    if (!answer) co_return std::nullopt;
    co_return static_cast<BaseResponse>(*answer);
}

Engine::Task<> GuildMissionScene::OnTapSearch() {
    LoadingSession loading;
    const auto answer = co_await GuildManager::Instance().GetContributors(EmptyRequest{});
    // Ended by hand because the coroutine goes on to await a dialog or popup, and the session
    // would otherwise last until that finishes.
    loading.End();
    // The contributors tell no error themselves: the player hears why the list stays shut.
    if (answer.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(answer);
        co_return;
    }
    auto data = std::make_shared<GuildContributerScene::GuildContributorData>();
    data->contributors = answer.contributors;
    co_await SceneManager::Instance().Popup(std::string(GuildContributerScene::kScene), data);
}

// ---- Contributors -------------------------------------------------------------------------

void ContributerItems::InitItem(int rank, const GuildMemberResponse& member) {
    const auto& badges = rankBadges->Children();
    // Rank counts from 0. With three badges, ranks 0 to 2 light their badge, while rank 3 lights
    // none and is written out as "4".
    const bool badged = rank >= 0 && static_cast<std::size_t>(rank) < badges.size();
    for (std::size_t i = 0; i < badges.size(); ++i)
        badges[i]->SetActive(badged && static_cast<int>(i) == rank);
    rankText->GetNode()->SetActive(!badged);
    if (!badged) rankText->SetText(std::to_string(rank + 1));
    avatarUi->SetData(member.avatarId, member.level, "FRAME01");
    nameText->SetText(member.name);
    // The cast to a whole number drops any fraction, so 12.7 points would be shown as 12.
    scoreText->SetText(
        GuildScreens::TrFormat("STRING_GUILD_GLORIOUS_TOKEN",
                               {std::to_string(static_cast<long long>(member.activityPoint))}));
}

int ContributerItems::BadgeShown() const {
    const auto& badges = rankBadges->Children();
    for (std::size_t i = 0; i < badges.size(); ++i)
        if (badges[i]->ActiveSelf()) return static_cast<int>(i);
    return -1;
}

void GuildContributerScene::OnAwake() {
    // The template only serves as a source for clones and must not appear as a row itself.
    rowTemplate->GetNode()->SetActive(false);
}

void GuildContributerScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    // Data of another type, or none, leaves the previous viewData in place. It starts as an empty
    // object, so InitContributor can read it without a null check.
    if (auto view = std::dynamic_pointer_cast<GuildContributorData>(data))
        viewData = std::move(view);
    InitContributor();
    IsAsyncComplete = true;
}

void GuildContributerScene::InitContributor() {
    // Rows of an earlier fill are destroyed before the list is cleared, so calling this again
    // replaces the ranking instead of adding to it.
    for (const auto& row : rows) row->GetNode()->Destroy();
    rows.clear();
    const auto parent = rowTemplate->GetNode()->ParentPtr();
    // Ranks follow the order of the received list; nothing is sorted here. Null entries use up no
    // rank: A, null, B gives A rank 0 and B rank 1.
    int rank = 0;
    for (const auto& member : viewData->contributors) {
        if (!member) continue;
        auto node = Engine::Instantiate(rowTemplate->NodePtr(), parent);
        // The clone comes from a template that OnAwake switched off, so it has to be switched on.
        node->SetActive(true);
        auto row = node->Get<ContributerItems>();
        row->InitItem(rank++, *member);
        rows.push_back(std::move(row));
    }
    emptyPanel->SetActive(rows.empty());
    contributorScroll->SetVerticalNormalizedPosition(1);
}

void GuildContributerScene::OnHidden() {
    Controller::OnHidden();
    if (auto* menu = IOverlayMenu::TryInstance()) menu->CheckRedDotSideBar();
}

}  // namespace Velkar
