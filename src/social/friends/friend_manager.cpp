/*
 * Talks to the server about friends and keeps one cached record that screens, pushes and the
 * formation upkeep share. Reads of the lists go through CheckFriendDataChange, which fetches when
 * the record is stale. Changes other than ReceivePoint pass through Post, ListChanging and
 * HandleResponse, where the answer is merged into the cache before success or failure is judged. A
 * push marks the record stale, refetches it and tells the screens through a begin and an end
 * event. InitData seeds the record at log-in, before the first fetch.
 */
#include "social/friends/friend_manager.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "core/events/events.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/task/wait.h"
#include "net/endpoints/endpoint_paths.h"
#include "net/realtime/push_receivers.h"
#include "net/request/server_manager.h"
#include "records/battle/battle_end_records.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/social/social_config.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "services/analytics/analytic_events.h"
#include "services/analytics/analytic_manager.h"
#include "services/battle_model/character_info.h"
#include "services/gear/equipment_utils.h"

namespace Velkar {
namespace {

// The single key under which internalData holds the friend record; reading, writing and marking
// stale must all use it, or they would act on different entries.
const std::string kKey(FriendManager::KEY_FRIEND);

// Path("accept") asks GameApi for "/user/friend/accept"; an empty action leaves out the slash and
// names the friend record itself.
std::string Path(std::string_view action) {
    std::string rest(FriendManager::kFriendPath);
    if (!action.empty()) rest += "/" + std::string(action);
    return GameApi(rest);
}

// A wait that starts when it is called, so that a request awaited in between counts towards it.
Engine::Task<> MinimumTime(double ms) {
    co_await Engine::Delay(ms);
}

std::string OwnUserId() {
    const User* save = GameData::TrySave();
    return save ? save->id : std::string();
}

template <class REQUEST>
Engine::Task<FriendBaseResponse> Post(REQUEST request, std::string_view action) {
    return ServerManager::Instance().UserApiPost<FriendBaseResponse>(std::move(request),
                                                                     Path(action));
}

}  // namespace

const std::vector<std::pair<int, std::string_view>>& FriendManager::DicError() {
    // The keys are views of string literals, so a key handed out by ErrorKey stays valid for the
    // whole run.
    static const std::vector<std::pair<int, std::string_view>> table = {
        {4207, "STRING_FRIEND_YOU_IN_BLOCK_LIST"},   {4210, "STRING_FRIEND_IN_BLOCK_LIST"},
        {4211, "STRING_FRIEND_TARGET_NOT_FRIEND"},   {4212, "STRING_FRIEND_POINT_SENT_TODAY"},
        {4213, "STRING_FRIEND_LIST_LIMITED"},        {4214, "STRING_YOU_REQUEST_LIMITED"},
        {4215, "STRING_FRIEND_REQUEST_LIMITED"},     {4216, "STRING_FRIEND_REQUEST_ALLREADY"},
        {4218, "STRING_FRIEND_POINT_SENT_ALLREADY"}, {4220, "STRING_FRIEND_POINT_CLAIM_ALLREADY"},
        {4222, "STRING_OTHER_FRIEND_LIST_FULL"},     {4223, "STRING_USER_NOT_UNLOCK_ARENA"},
    };
    return table;
}

// Code 4213, for example, gives "STRING_FRIEND_LIST_LIMITED". ShowError takes an empty result as
// the sign to show the server's own text instead.
std::string_view FriendManager::ErrorKey(int code) {
    for (const auto& [known, key] : DicError()) {
        if (known == code) return key;
    }
    return {};
}

// The result refers into the loaded configuration when it has friend constants, so read it at once
// rather than keep it across a reload.
const FriendConstant& FriendManager::Constants() {
    static const FriendConstant defaults;
    const ConfigAll* config = GameData::TryConfig();
    if (config && config->FriendConstant) return *config->FriendConstant;
    return defaults;
}

Engine::Task<> FriendManager::InitData() {
    auto seeded = Engine::MakeRef<FriendDataResponse>();
    // Each list is set but empty, so readers see "no friends" rather than "unknown" until the
    // fetch answers.
    seeded->friends.emplace();
    seeded->requests.emplace();
    seeded->addList.emplace();
    seeded->blockedList.emplace();
    seeded->attackFormation.emplace();
    seeded->dailyPointReceived = 0;
    seeded->totalPointSentToday = 0;
    internalData.SetData(kKey, seeded);
    // Without this mark the empty seed would pass as fresh, and the check below would return it
    // instead of asking the server.
    internalData.SetChange(kKey);
    const auto fetched = co_await CheckFriendDataChange();
    if (!fetched)
        LogInfo(Engine::LogChannel::General, "There was an error while retrieving friend data");
}

// A fresh record is returned without a request. Otherwise the fetched answer goes through
// HandleResponse like that of any friend operation, so it is merged and reported to analytics as
// well.
Engine::Task<Ref<FriendDataResponse>> FriendManager::CheckFriendDataChange() {
    Ref<FriendDataResponse> fresh;
    if (internalData.TryGetTempDataIfNoChange(kKey, fresh) && fresh) co_return fresh;
    auto reply = co_await ServerManager::Instance().UserApiGet<FriendDataResponse>(Path(""));
    // A failed fetch ends before HandleResponse: nothing is merged, no error is shown from here,
    // and the record stays stale, so the next call tries again.
    if (!reply.errorMessage.empty()) co_return nullptr;
    bool success = false;
    // HandleResponse gets its own copy of the reply, because the original is moved into the cache
    // afterwards. The lambda may refer to the local flag since the call is awaited right here.
    auto merged = co_await HandleResponse(reply, [&success](bool ok) { success = ok; });
    if (success) {
        // The fetched record becomes the fresh content; the merged one holds the same lists.
        internalData.SetData(kKey, Engine::MakeRef<FriendDataResponse>(std::move(reply)));
    }
    co_return merged;
}

// Nothing means either that the fetch failed or that the record carries no such list; an empty
// list means that there are no friends. The three readers below work the same way on their own
// lists.
Engine::Task<std::optional<FriendRows>> FriendManager::FriendList() {
    const auto data = co_await CheckFriendDataChange();
    if (!data) co_return std::nullopt;
    co_return data->friends;
}

Engine::Task<std::optional<FriendRows>> FriendManager::FriendRequest() {
    const auto data = co_await CheckFriendDataChange();
    if (!data) co_return std::nullopt;
    co_return data->requests;
}

Engine::Task<std::optional<FriendRows>> FriendManager::FriendAdd() {
    const auto data = co_await CheckFriendDataChange();
    if (!data) co_return std::nullopt;
    co_return data->addList;
}

Engine::Task<std::optional<FriendRows>> FriendManager::FriendBlock() {
    const auto data = co_await CheckFriendDataChange();
    if (!data) co_return std::nullopt;
    co_return data->blockedList;
}

Ref<FriendDataResponse> FriendManager::TempData() const {
    return internalData.GetTempData<Ref<FriendDataResponse>>(kKey).value_or(nullptr);
}

// Counts from the cached record without fetching, so the figure can be out of date; no record and
// no list both give 0.
int FriendManager::FriendCount() const {
    const auto data = TempData();
    return data && data->friends ? static_cast<int>(data->friends->size()) : 0;
}

// The order matters: the record is made if missing, the reply is merged, and only then is the
// outcome judged. The completion is called once on each path, after an error has been shown, and
// it may be empty.
Engine::Task<Ref<FriendDataResponse>> FriendManager::HandleResponse(
    FriendBaseResponse reply, std::function<void(bool)> completion) {
    auto cached = TempData();
    if (!cached) {
        cached = Engine::MakeRef<FriendDataResponse>();
        internalData.SetData(kKey, cached);
    }
    // Lists that came with an error are taken over as well: they are the server's state.
    FriendRules::Merge(*cached, reply);
    // A 400 is treated as a refusal with a friend error code, which ShowError can put into words;
    // other failures go to the general error box below.
    if (reply.httpCode == kBadRequest) {
        co_await ShowError(reply.errorCode, reply.errorMessage);
        if (completion) completion(false);
        co_return nullptr;
    }
    // The caller gets the cached record itself, not a copy, so changes it makes to rows reach the
    // cache. SendPoint relies on this.
    if (reply.errorMessage.empty()) {
        if (completion) completion(true);
        Analytic(*cached);
        co_return cached;
    }
    co_await ServerManager::Instance().ShowErrorBox(reply);
    if (completion) completion(false);
    co_return nullptr;
}

// For operations whose callers judge by the returned record alone: null means that the failure was
// already shown, so they need no message of their own.
Engine::Task<Ref<FriendDataResponse>> FriendManager::ListChanging(FriendBaseResponse reply) {
    co_return co_await HandleResponse(std::move(reply), {});
}

Engine::Task<Ref<FriendDataResponse>> FriendManager::Accept(FriendAcceptRequest request) {
    co_return co_await ListChanging(co_await Post(std::move(request), "accept"));
}

Engine::Task<Ref<FriendDataResponse>> FriendManager::Reject(FriendRejectRequest request) {
    co_return co_await ListChanging(co_await Post(std::move(request), "reject"));
}

Engine::Task<Ref<FriendDataResponse>> FriendManager::AddFriend(FriendAddRequest request) {
    co_return co_await ListChanging(co_await Post(std::move(request), "add"));
}

Engine::Task<Ref<FriendDataResponse>> FriendManager::UnFriend(FriendUnRequest request) {
    co_return co_await ListChanging(co_await Post(std::move(request), "un-friend"));
}

Engine::Task<Ref<FriendDataResponse>> FriendManager::Block(FriendBlockRequest request) {
    co_return co_await ListChanging(co_await Post(std::move(request), "block"));
}

Engine::Task<Ref<FriendDataResponse>> FriendManager::Unblock(FriendUnblockRequest request) {
    co_return co_await ListChanging(co_await Post(std::move(request), "un-block"));
}

Engine::Task<Ref<FriendDataResponse>> FriendManager::SendPoint(FriendSentPointRequest request) {
    // Copied first, because the request is moved away by the call below while the id is still
    // needed to find the friend's row.
    const std::string receiver = request.receiverId;
    auto data = co_await ListChanging(co_await Post(std::move(request), "send-point"));
    if (!data) co_return data;
    // The friend may be absent from the merged list, for instance after being removed meanwhile;
    // then there is nothing to mark or to report.
    if (const auto row = FriendRules::FindUser(data->friends, receiver)) {
        AnalyticManager::LogEvent(
            "friend_send_point",
            {{"from", OwnUserId()}, {"to", row->userId}, {"amount", std::int32_t{1}}});
        // Marked in the cached row, so that a list rebuilt from the cache without a new fetch
        // shows the gift as sent.
        row->hasSent = true;
    }
    co_return data;
}

// The reply is returned whole because its rewards are the caller's to apply. It does not pass
// through HandleResponse, so no list is merged and no error is shown here.
Engine::Task<FriendBaseResponse> FriendManager::ReceivePoint(FriendReceivePointRequest request) {
    const std::string sender = request.senderId;
    auto reply = co_await Post(std::move(request), "receive-point");
    // Only an answer that came back counts; a refused collect is not reported.
    const auto cached = TempData();
    if (reply.errorMessage.empty() && cached) {
        if (const auto row = FriendRules::FindUser(cached->friends, sender)) {
            AnalyticManager::LogEvent(
                "friend_receive_point",
                {{"from", row->userId}, {"to", OwnUserId()}, {"amount", std::int32_t{1}}});
            // hasReceived means that a point is waiting to be collected, so a successful collect
            // clears it.
            row->hasReceived = false;
        }
    }
    co_return reply;
}

Engine::Task<std::optional<FriendRows>> FriendManager::Search(std::string text) {
    // The wait starts before the request and is awaited after it, so the two overlap: an answer
    // after 50 ms returns at about 200 ms, one after 300 ms without further delay.
    auto minimum = MinimumTime(kMinimumRefreshMs);
    auto reply = co_await ServerManager::Instance().UserApiPost<FriendSearchResponse>(
        FriendRules::SearchRequestOf(text), Path("friends-can-access"));
    co_await std::move(minimum);
    co_return reply.friendListData;
}

// The answer is not cached. Nothing is returned once an error has been handed to a popup or the
// error box, so a caller only has to stop.
Engine::Task<std::optional<FriendFormationResponse>> FriendManager::FriendFormation(
    FriendFormationRequest request) {
    auto reply = co_await ServerManager::Instance().UserApiPost<FriendFormationResponse>(
        std::move(request), Path("friend-formations"));
    if (reply.errorMessage.empty()) co_return reply;
    // The popup for a refusal is not awaited, so the caller gets its answer while the message may
    // still be open and can take its own loading overlay down. The general error box is awaited.
    if (reply.httpCode == kBadRequest) {
        (void)ShowError(reply.errorCode, reply.errorMessage);
    } else {
        co_await ServerManager::Instance().ShowErrorBox(reply);
    }
    co_return std::nullopt;
}

// The reference points into the cached record, and a later fetch puts another record there, so
// take it anew after an await instead of keeping it.
std::vector<std::string>& FriendManager::GetAttackFormation() {
    const auto data = TempData();
    if (!data) {
        // Cleared on each call, so what a caller wrote into the stand-by slots before is not seen
        // by the next one.
        detachedFormation.assign(kFormationSlots, std::string());
        return detachedFormation;
    }
    if (!data->attackFormation) data->attackFormation.emplace();
    // Short lists are filled up with empty ids, so indexes 0 to 4 can be used; three stored ids
    // become five slots, the last two empty. Longer lists are not cut.
    auto& formation = *data->attackFormation;
    while (formation.size() < kFormationSlots) formation.emplace_back();
    return formation;
}

// Stores the formation in the cache only and sends nothing; the result tells the caller whether
// there is a change at all.
bool FriendManager::SaveFriendFormation(std::vector<std::string> formation) {
    auto data = TempData();
    if (!data) {
        data = Engine::MakeRef<FriendDataResponse>();
        internalData.SetData(kKey, data);
    }
    // Copied before the assignment overwrites it. An unset formation counts as an empty list, so
    // five empty slots saved over it are reported as a difference.
    const std::vector<std::string> before =
        data->attackFormation.value_or(std::vector<std::string>{});
    const bool differs = FriendRules::FormationDiffers(before, formation);
    data->attackFormation = std::move(formation);
    return differs;
}

Engine::Task<> FriendManager::HandleWsMessages(FriendNotificationMessage) {
    // The mark has to come before the fetch, otherwise CheckFriendDataChange would hand back the
    // cached record and the push would change nothing.
    internalData.SetChange(kKey);
    EventObsever::Instance().BroadcastEvent(FriendBeginUpdateDataEvent());
    auto minimum = MinimumTime(kMinimumRefreshMs);
    Ref<FriendDataResponse> fetched;
    try {
        fetched = co_await CheckFriendDataChange();
    } catch (const Engine::TaskCanceled&) {
        // A cancelled task is passed on to the caller instead of being logged as a failed refresh.
        throw;
    } catch (const std::exception& error) {
        LogWarning(Engine::LogChannel::General, "the friend refresh failed: {}", error.what());
    }
    // Awaited after the try block, because C++ allows no co_await inside a handler; this way a
    // failed refresh keeps the minimum time too. The event below then carries a null record.
    co_await std::move(minimum);
    // The end comes in every case, so that screens take their loading overlay down.
    EventObsever::Instance().BroadcastEvent(FriendEndUpdateDataEvent(fetched));
}

Engine::Task<> FriendManager::ShowError(int errorCode, std::string errorMessage) {
    const std::string_view key = ErrorKey(errorCode);
    // A known code is shown in the player's language, an unknown one with the server's text. If
    // neither gives any text, nothing is shown.
    const std::string text = key.empty() ? errorMessage : ScreenTexts::Tr(key);
    if (text.empty()) co_return;
    // This one code gets a passing toast instead of a popup that has to be confirmed.
    if (errorCode == kUnlockArenaCode) {
        ToastMessageController::ShowMiddle(text);
        co_return;
    }
    auto message = std::make_shared<PopupMessage::MessageData>();
    message->Title = "STRING_NOTICE";
    message->Message = text;
    // The message is already final text, while title and button are still text keys; without this
    // flag the text would be looked up as a key again.
    message->MessageIsNotLocalization = true;
    message->Yes = "STRING_OK";
    message->No = "";
    if (auto* screens = SceneManager::TryInstance()) {
        co_await screens->Popup(std::string(PopupMessage::kScene), message);
    }
}

// Called after each successful merge, so the event describes the whole lists as they now stand and
// not what the operation changed.
void FriendManager::Analytic(const FriendDataResponse& data) const {
    FriendInfoAnalytic event;
    event.friend_list = FriendRules::AnalyticList(data.friends);
    event.friend_requested = FriendRules::AnalyticList(data.requests);
    event.friend_added = FriendRules::AnalyticList(data.addList);
    event.friend_blocked = FriendRules::AnalyticList(data.blockedList);
    AnalyticManager::LogEvent(event);
}

// ---- Rules ----

namespace FriendRules {

// Presence decides, not content: an empty request list in the reply clears the cached one, while a
// reply without that list leaves it alone.
void Merge(FriendDataResponse& cached, const FriendBaseResponse& reply) {
    if (reply.blockedList) cached.blockedList = reply.blockedList;
    if (reply.requests) cached.requests = reply.requests;
    if (reply.friends) cached.friends = reply.friends;
    if (reply.addList) cached.addList = reply.addList;
    if (reply.attackFormation) cached.attackFormation = reply.attackFormation;
    if (reply.dailyPointReceived) cached.dailyPointReceived = reply.dailyPointReceived;
    if (reply.totalPointSentToday) cached.totalPointSentToday = reply.totalPointSentToday;
}

FriendSearchRequest SearchRequestOf(std::string_view text) {
    FriendSearchRequest request;
    std::string_view digits = text;
    // std::from_chars accepts a minus sign but no plus, so a leading plus is dropped here: "+42"
    // searches for id 42.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::int64_t number = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, number);
    // The whole text has to be a number that fits. "007" becomes id "7"; "12ab" stops early, a
    // number beyond 64 bits gives an error and a lone "+" leaves no digits, so all three are
    // searched as names.
    if (!digits.empty() && error == std::errc() && stop == end) {
        request.id = std::to_string(number);
    } else {
        request.name = std::string(text);
    }
    return request;
}

// Rows 7/Ann and 9/Bo give "7-Ann;9-Bo"; null rows are skipped without leaving a separator, and an
// unset list gives the same empty text as an empty one.
std::string AnalyticList(const std::optional<FriendRows>& rows) {
    std::string out;
    if (!rows) return out;
    for (const auto& row : *rows) {
        if (!row) continue;
        if (!out.empty()) out += ";";
        out += row->userId + "-" + row->name;
    }
    return out;
}

// Order counts as well: the same heroes in other slots are a different formation.
bool FormationDiffers(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return a != b;
}

// Returns the reference held by the list, so callers can change the row in place. With a repeated
// id the first row wins.
Ref<FriendDetailResponse> FindUser(const std::optional<FriendRows>& list, std::string_view userId) {
    if (!list) return nullptr;
    for (const auto& row : *list) {
        if (row && row->userId == userId) return row;
    }
    return nullptr;
}

}  // namespace FriendRules

std::vector<Ref<CharacterInfo>> FriendUtil::GetEnemyFormation(
    const FriendFormationResponse& response) {
    std::vector<Ref<CharacterInfo>> team;
    for (const auto& hero : response.attackFormation) {
        // The gap is kept so that the index still names the slot: a hero, an empty slot and a hero
        // give three entries with null in the middle.
        if (!hero) {
            team.emplace_back();
            continue;
        }
        auto info = Engine::MakeRef<CharacterInfo>();
        info->CharacterId = hero->characterId;
        info->Level = hero->level;
        info->Star = hero->star;
        for (const std::string& text : hero->equipments) {
            // Empty equipment texts and those that cannot be parsed are left out, so Equipments
            // can be shorter than the hero's list and its indexes need not match.
            if (text.empty()) continue;
            if (auto piece = EquipmentUtils::ParseStringToEquipmentInfo(text))
                info->Equipments.push_back(std::move(*piece));
        }
        team.push_back(info);
    }
    return team;
}

namespace {

// A push that arrives while no friend service exists is dropped; InitData fetches at log-in in any
// case.
Engine::Task<> FriendPushReceived(FriendNotificationMessage message) {
    if (auto* friends = FriendManager::TryInstance()) {
        co_await friends->HandleWsMessages(std::move(message));
    }
}

// The record is checked first because GetAttackFormation would otherwise hand out its detached
// slots, and upkeep done on those would be lost.
std::vector<std::vector<std::string>*> FriendFormations() {
    if (auto* friends = FriendManager::TryInstance(); friends && friends->TempData())
        return {&friends->GetAttackFormation()};
    return {};
}

}  // namespace

// Until this has run, the push receivers have no handler from the friend service.
void BindFriendService() {
    PushReceivers::Instance().friends = &FriendPushReceived;
}

void FriendManager::OnStart() {
    // The friendly-battle formation takes part in the save's formation upkeep.
    if (ServerManager::HasInstance())
        ServerManager::Instance().SetExtraFormations(&FriendFormations);
}

}  // namespace Velkar
