// The friend service: the one cached friend record of the log-in, every friend request, the
// friend error texts and the refresh after a friend push.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/containers/temporary.h"
#include "core/registry/ingame_registry.h"
#include "engine/object/object.h"
#include "engine/task/task.h"
#include "records/social/friend_push.h"
#include "records/social/friend_records.h"

namespace Velkar {

struct CharacterInfo;
struct FriendFormationResponse;
struct FriendConstant;

// Every friend screen reaches the server through it. The server holds the friend state; the
// service keeps one copy, hands it out while it is fresh, fetches it again once a push marked
// it stale, and merges every answer of a friend operation into it. Operations that answer
// "record or nothing" give the cached record after the merge, or nothing once the error was
// shown.
class FriendManager : public Engine::Object, public SingletonIngameHandler<FriendManager> {
public:
    static constexpr std::string_view KEY_FRIEND = "KEY_FRIENDS";
    static constexpr std::string_view kFriendPath = "/user/friend";
    static constexpr double kMinimumRefreshMs = 200;
    static constexpr int kFormationSlots = 5;
    static constexpr int kUnlockArenaCode = 4223;
    static constexpr int kBadRequest = 400;

    // Friend error code to text key.
    static const std::vector<std::pair<int, std::string_view>>& DicError();
    // The key of a friend error code; empty for a code the table lacks.
    static std::string_view ErrorKey(int code);

    // The log-in load: seeds an empty record, marks it stale and fetches.
    Engine::Task<> InitData();
    // The cached record while fresh, else the fetched one; nothing when the fetch failed.
    Engine::Task<Ref<FriendDataResponse>> CheckFriendDataChange();
    Engine::Task<std::optional<FriendRows>> FriendList();
    Engine::Task<std::optional<FriendRows>> FriendRequest();
    Engine::Task<std::optional<FriendRows>> FriendAdd();
    Engine::Task<std::optional<FriendRows>> FriendBlock();
    int FriendCount() const;
    // The cached record, stale or not; empty before the log-in load.
    Ref<FriendDataResponse> TempData() const;
    Ref<FriendDataResponse> Data() const { return TempData(); }

    Engine::Task<Ref<FriendDataResponse>> Accept(FriendAcceptRequest request);
    Engine::Task<Ref<FriendDataResponse>> Reject(FriendRejectRequest request);
    Engine::Task<Ref<FriendDataResponse>> AddFriend(FriendAddRequest request);
    Engine::Task<Ref<FriendDataResponse>> UnFriend(FriendUnRequest request);
    Engine::Task<Ref<FriendDataResponse>> Block(FriendBlockRequest request);
    Engine::Task<Ref<FriendDataResponse>> Unblock(FriendUnblockRequest request);
    Engine::Task<Ref<FriendDataResponse>> SendPoint(FriendSentPointRequest request);
    // Not merged and not reported: the caller merges the rewards.
    Engine::Task<FriendBaseResponse> ReceivePoint(FriendReceivePointRequest request);
    // By id for a whole number, else by name; at least 200 ms; nothing on a failed answer.
    Engine::Task<std::optional<FriendRows>> Search(std::string text);
    Engine::Task<std::optional<FriendFormationResponse>> FriendFormation(
        FriendFormationRequest request);

    // The friendly-battle formation, at least five slots; it is the cached list itself, so
    // formation upkeep changes it in place. Without a record, five empty slots not kept.
    std::vector<std::string>& GetAttackFormation();
    // Whether `formation` differs from the cached one; it becomes the cached one.
    bool SaveFriendFormation(std::vector<std::string> formation);

    // The common handling of friend answers: merge, then judge. `completion` hears the outcome.
    Engine::Task<Ref<FriendDataResponse>> HandleResponse(FriendBaseResponse reply,
                                                         std::function<void(bool)> completion);
    // A "FriendNotification" push: stale, begin event, refetch (at least 200 ms), end event.
    Engine::Task<> HandleWsMessages(FriendNotificationMessage message);
    Engine::Task<> ShowError(int errorCode, std::string errorMessage);
    void Analytic(const FriendDataResponse& data) const;

    // The friend constants of the configuration, or their defaults.
    static const FriendConstant& Constants();

    void OnStart() override;

private:
    Engine::Task<Ref<FriendDataResponse>> ListChanging(FriendBaseResponse reply);

    Temporary internalData;
    std::vector<std::string> detachedFormation;
};

namespace FriendRules {

// Merges what `reply` carries into `cached`: every list and counter it holds replaces the
// cached one; what it leaves out stays.
void Merge(FriendDataResponse& cached, const FriendBaseResponse& reply);
// The search request for a typed text: a whole 64-bit number searches by id (written back in
// decimal), anything else by name as typed.
FriendSearchRequest SearchRequestOf(std::string_view text);
// "id-name" rows joined by ";".
std::string AnalyticList(const std::optional<FriendRows>& rows);
// Whether two formations differ (length or any slot).
bool FormationDiffers(const std::vector<std::string>& a, const std::vector<std::string>& b);
// A row of `list` with this user id; null when there is none.
Ref<FriendDetailResponse> FindUser(const std::optional<FriendRows>& list, std::string_view userId);

}  // namespace FriendRules

// Turns a friend's formation into battle characters, slot by slot (an empty slot stays null).
class FriendUtil : public SingletonIngameHandler<FriendUtil> {
public:
    static std::vector<Ref<CharacterInfo>> GetEnemyFormation(
        const FriendFormationResponse& response);
};

// Binds the friend push to the service.
void BindFriendService();

}  // namespace Velkar
