/*
 * Shows the event's quest page by acting as the delegate of a shared quest panel: it turns the
 * manager's loaded data into panel data and forwards the panel's claims to the manager. OnAwake
 * wires the delegate and buttons once, and OnActive then chooses between the event view and the
 * empty view and starts the countdown. The event data stays in TheChallengeOfWisdomManager and is
 * looked up anew for each use, so nothing here has to be kept in step with a reload.
 */
#include "events/wisdom/scene_challenge_of_wisdom.h"

#include <charconv>

#include "core/save/user_save_utilities.h"
#include "engine/scene/node.h"
#include "events/wisdom/wisdom_manager.h"
#include "net/time/time_manager.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "services/events/event_helper.h"
#include "services/menu/overlay_menu_service.h"

namespace Velkar {

namespace {

const std::vector<std::string> kHeaderItems = {"CUR2", "HG"};
// Must match SceneBountiesWisdom::kScene, the name under which the pass track is opened.
constexpr std::string_view kPassTrack = "s_bountiesWisdom";

// Null when there is no manager or it has loaded nothing. The pointer leads into the manager's own
// data, so it must not be kept across a wait, during which RefreshData may drop that data.
const ChallengeWisdomData* Held() {
    const auto* manager = TheChallengeOfWisdomManager::TryInstance();
    return manager && manager->GetData() ? &manager->GetData()->challengeWisdom : nullptr;
}

// Without a TimeManager the moment itself counts as past: a time of 100 with the server at 100
// gives true.
bool InThePast(std::int64_t time) {
    return TimeManager::HasInstance() ? TimeManager::Instance().BeforeNow(time)
                                      : time <= EventHelper::ServerNow();
}

}  // namespace

void SceneChallengeOfWisdom::OnAwake() {
    Controller::OnAwake();
    // The panel reaches GetData, GetGroup and the claim methods through this pointer, so it has to
    // be set before OnActive reloads the panel.
    questPanel->Delegate = this;
    milestoneWisdomButton->onClick = Call(&SceneChallengeOfWisdom::OpenPassTrack);
    backButton->onClick = Call(&SceneChallengeOfWisdom::OnKeyBack);
    headerItem->Init(kHeaderItems);
}

void SceneChallengeOfWisdom::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
    training_banner->SetSprite(std::string(kBanner));
    IsAsyncComplete = true;
    const ChallengeWisdomData* event = Held();
    txtEmpty->SetActive(event == nullptr);
    milestoneWisdomButton->GetNode()->SetActive(event != nullptr);
    questPanel->GetNode()->SetActive(event != nullptr);
    if (event) questPanel->ReloadView();
    // Ends the countdown of an earlier activation; otherwise two would run on the same label.
    StopRoutines();
    // Zero stands both for no event and for an event without an end time, and both show the
    // time-out text instead of a countdown.
    const std::int64_t endTime = event ? event->endTime : 0;
    if (endTime == 0) {
        endTimeText->SetText(ScreenTexts::Tr("STRING_EVENT_TIME_OUT"));
        return;
    }
    StartRoutine(EventHelper::CountdownTimer(
        endTime, endTimeText.Ptr(), [] { SceneManager::Instance().Close(kScene); },
        std::string(kCountdownColour), "STRING_END_COUNT"));
}

void SceneChallengeOfWisdom::OpenPassTrack() {
    StartRoutine(SceneManager::Instance().AsyncView(std::string(kPassTrack), false));
}

std::string SceneChallengeOfWisdom::GetGroup() {
    return std::string(TheChallengeOfWisdomManager::kGroup);
}

// Works from its arguments and the clock, not from the manager, so it can be run on any event
// data.
QuestPanelData SceneChallengeOfWisdom::BuildData(const ChallengeWisdomData& data,
                                                 int wisdomPoints) {
    QuestPanelData panel;
    panel.mileStonePoint = Item(std::string(TheChallengeOfWisdomManager::kWisdomPoint),
                                static_cast<float>(wisdomPoints));
    for (const auto& chest : data.specialMilestonesData)
        panel.mileStoneList.push_back(
            {.requirePoint = chest.point, .rewards = chest.rewards, .claimed = chest.isClaimed});
    for (const auto& page : data.pages) {
        const std::string id = std::to_string(page.page);
        // The page's own time decides, not the flag loaded with it.
        panel.pageList.push_back({.id = id, .unlocked = InThePast(page.timeUnlock)});
        // The lookup creates the entry, so a page without quests still gets an empty list under
        // its id.
        auto& quests = panel.dictPageListQuest[id];
        for (const auto& quest : page.quests)
            quests.push_back({.questId = std::to_string(quest.questId), .rewards = quest.rewards});
    }
    return panel;
}

// The points come from the inventory, not from the wisdomPoint stored with the event. Without an
// event the panel gets empty data.
QuestPanelData SceneChallengeOfWisdom::GetData() {
    const ChallengeWisdomData* event = Held();
    return event ? BuildData(*event, TheChallengeOfWisdomUtil::GetWisdomPoint()) : QuestPanelData{};
}

// Undoes the to_string of BuildData to get the number the server expects. Text that does not start
// with a number, or a number too large for int, gives nothing and sends no request.
Engine::Task<std::optional<BaseResponse>> SceneChallengeOfWisdom::OnClaim(std::string questId) {
    auto keep = Self<SceneChallengeOfWisdom>();
    int id = 0;
    const auto parsed = std::from_chars(questId.data(), questId.data() + questId.size(), id);
    if (parsed.ec != std::errc() || !TheChallengeOfWisdomManager::TryInstance())
        co_return std::nullopt;
    auto answer = co_await TheChallengeOfWisdomManager::Instance().ClaimQuest(id);
    if (!answer) co_return std::nullopt;
    // The manager has already merged the full answer into its data, so the panel is handed only
    // the BaseResponse part.
    co_return static_cast<BaseResponse>(*answer);
}

// Every chest sends the same claim: the server decides which chests it opens.
Engine::Task<std::optional<BaseResponse>> SceneChallengeOfWisdom::OnClaimChest(int index) {
    auto keep = Self<SceneChallengeOfWisdom>();
    if (!TheChallengeOfWisdomManager::TryInstance()) co_return std::nullopt;
    auto answer = co_await TheChallengeOfWisdomManager::Instance().ClaimSpecialReward();
    if (!answer) co_return std::nullopt;
    co_return static_cast<BaseResponse>(*answer);
}

}  // namespace Velkar
