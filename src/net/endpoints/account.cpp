// The account, sign-in, profile and tutorial endpoints of the server service.
#include <string>
#include <string_view>

#include "net/endpoints/endpoint_paths.h"
#include "net/request/http_request.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "records/net/account_records.h"

namespace Velkar {

namespace {

// Paths after the API host; "v{version}" is filled by the transport.
const std::string kVersionControl = GameApi("/version-control");
// Paths made with GameApi are strings built during static initialization. The endpoints that use
// them must therefore not be called from another file's static initializer, where the strings may
// not exist yet.
const std::string kForceVersion = GameApi("/force-version");
const std::string kFeatureFlag = GameApi("/feature-flag");
const std::string kDateTimeNow = GameApi("/date-time-now");
const std::string kRefreshTime = GameApi("/refresh-time");
// Paths written out in full are compile-time views and need no start-up work. They do not go
// through GameApi, so a change there leaves them as they are.
constexpr std::string_view kCheckDevice = "/api/marketplace/game/anonymous/account/check-device";
// This path and the profile path carry the version placeholder; the sign-in-server path below has
// none.
constexpr std::string_view kSignInGame = "/api/v{version}/marketplace/custom/sign-in-game";
constexpr std::string_view kSignInServer = "/api/marketplace/game/user/server";
constexpr std::string_view kProfile = "/api/v{version}/marketplace/custom/profile";
constexpr std::string_view kAnonPasscode = "/api/marketplace/game/anonymous/account/passcode";
constexpr std::string_view kAnonSwitch = "/api/marketplace/game/anonymous/account/switch";
const std::string kPasscode = GameApi("/account/passcode");
const std::string kLink = GameApi("/account/link");
const std::string kSwitch = GameApi("/account/switch");
constexpr std::string_view kDelete = "/api/marketplace/game/account/delete";
// The placeholder must be spelled exactly as in UserProfile, which replaces it before the request
// is made. Unlike the version, it is not left for the transport.
const std::string kUserProfile = GameApi("/user/{userId}/profile");
const std::string kAvatar = GameApi("/main-character/avatar/change");
const std::string kFrame = GameApi("/main-character/frame/change");
const std::string kProfileName = GameApi("/main-character/profile-name/change");
const std::string kDescription = GameApi("/profile/change-description");
const std::string kHeadgear = GameApi("/main-character/show-headgear/change");
const std::string kCustomize = GameApi("/main-character/customize");
const std::string kCheckName = GameApi("/main-character/check-duplicate-name");
const std::string kCheckGuildName = GameApi("/guild/check-duplicate-name");
const std::string kTutorialCompleted = GameApi("/tutorial/completed");
const std::string kTutorialSkip = GameApi("/tutorial/skip");
const std::string kGiftCode = GameApi("/giftcode/redeem");

}  // namespace

// Like the other methods here, this is a plain function and not a coroutine: it hands back the
// request core's task, and the caller awaits that.
Engine::Task<SupportReViewReponse> ServerManager::GetReviewHost(SupportReViewRequest dataRequest) {
    // The explicit std::string makes a fresh copy for the call, so the shared constant is never
    // moved from.
    return UserApiGet<SupportReViewReponse>(dataRequest, std::string(kVersionControl));
}

Engine::Task<ForceUpdateRespone> ServerManager::GetForceUpdate(ClassEmptyRequest dataRequest) {
    // Uses the ClientApi calls, as the two sign-in methods do, while the remaining endpoints here
    // use the UserApi calls. Keep the family when editing, because the two are separate entry
    // points of the request core.
    return ClientApiGet<ForceUpdateRespone>(dataRequest, std::string(kForceVersion));
}

Engine::Task<CheckDeviceResponse> ServerManager::CheckDevice(CheckDeviceRequest dataRequest) {
    // The request is a by-value parameter that is not needed afterwards, so it is moved into the
    // post. A string_view does not convert to std::string implicitly, hence the explicit
    // conversion of the path.
    return UserApiPost<CheckDeviceResponse>(std::move(dataRequest), std::string(kCheckDevice));
}

// Yields the same User record as GetUserProfile, but by posting sign-in data, where that method
// reads the profile path with an empty request.
Engine::Task<User> ServerManager::AutoLoginUser(AutoLoginRequest dataRequest) {
    return ClientApiPost<User>(std::move(dataRequest), std::string(kSignInGame));
}

// The method has the same name as its request record. Inside the class scope the plain name finds
// the method, so the parameter type must be qualified with the namespace.
Engine::Task<SignInUserServerResponse> ServerManager::SignInRequest(
    Velkar::SignInRequest dataRequest) {
    return ClientApiPost<SignInUserServerResponse>(std::move(dataRequest),
                                                   std::string(kSignInServer));
}

Engine::Task<User> ServerManager::GetUserProfile(EmptyRequest dataRequest) {
    return UserApiGet<User>(dataRequest, std::string(kProfile));
}

// The anonymous counterpart of SendPassCode: a different path and different record types, so the
// two cannot be swapped without a compile error.
Engine::Task<AnonSendPasscodeResponse> ServerManager::AnonSendPasscode(
    AnonSendPasscodeRequest dataRequest) {
    return UserApiPost<AnonSendPasscodeResponse>(std::move(dataRequest),
                                                 std::string(kAnonPasscode));
}

Engine::Task<AnonSwitchAccountResponse> ServerManager::AnonSwitchAccount(
    AnonSwitchAccountRequest dataRequest) {
    return UserApiPost<AnonSwitchAccountResponse>(std::move(dataRequest), std::string(kAnonSwitch));
}

// Posts to the account passcode path built by GameApi, not the anonymous one.
Engine::Task<SendPasscodeRespose> ServerManager::SendPassCode(SendPassCodeRequest dataRequest) {
    return UserApiPost<SendPasscodeRespose>(std::move(dataRequest), std::string(kPasscode));
}

Engine::Task<LinkGoogleAccountResponse> ServerManager::LinkToAccount(
    LinkAccountRequest dataRequest) {
    return UserApiPost<LinkGoogleAccountResponse>(std::move(dataRequest), std::string(kLink));
}

// Switches through the account path; AnonSwitchAccount does it through the anonymous path with its
// own records.
Engine::Task<GetSwitchAccountResponse> ServerManager::ChangeAccount(
    SwitchAccoutRequest dataRequest) {
    return UserApiPost<GetSwitchAccountResponse>(std::move(dataRequest), std::string(kSwitch));
}

Engine::Task<BaseResponse> ServerManager::DeleteAccount(EmptyRequest dataRequest) {
    return UserApiGet<BaseResponse>(dataRequest, std::string(kDelete));
}

// Reads a player named by id, while GetUserProfile sends no id. The id travels in the path alone
// and the request record is not passed on: id 42 gives a path ending in /user/42/profile.
Engine::Task<UserProfileResponse> ServerManager::UserProfile(UserProfileRequest dataRequest) {
    // The id comes from another player's record: encoded, so it can only name a path segment.
    return UserApiGet<UserProfileResponse>(
        HttpRequest::FillPathValue(kUserProfile, "{userId}", dataRequest.userId));
}

Engine::Task<ChangeAvatarResponse> ServerManager::ChangeAvatar(ChangeAvatarRequest dataRequest) {
    return UserApiPost<ChangeAvatarResponse>(std::move(dataRequest), std::string(kAvatar));
}

Engine::Task<ChangeFrameAvatarResponse> ServerManager::ChangeFrameAvatar(
    ChangeFrameAvatarRequest dataRequest) {
    return UserApiPost<ChangeFrameAvatarResponse>(std::move(dataRequest), std::string(kFrame));
}

Engine::Task<ChangeProfileNameResponse> ServerManager::ChangeProfileName(
    ChangeProfileNameRequest dataRequest) {
    return UserApiPost<ChangeProfileNameResponse>(std::move(dataRequest),
                                                  std::string(kProfileName));
}

// Despite the method's name, this posts to the description path; the player's name is changed by
// ChangeProfileName.
Engine::Task<ChangeProfileIntroResponse> ServerManager::ChangeIntroName(
    ChangeProfileIntroRequest dataRequest) {
    return UserApiPost<ChangeProfileIntroResponse>(std::move(dataRequest),
                                                   std::string(kDescription));
}

Engine::Task<ChangeShowHeadgearResponse> ServerManager::ChangeShowHeadgear(
    ChangeShowHeadgearRequest dataRequest) {
    return UserApiPost<ChangeShowHeadgearResponse>(std::move(dataRequest), std::string(kHeadgear));
}

Engine::Task<CustomizeMainCharacterResponse> ServerManager::CustomizeMainCharacter(
    CustomizeMainCharacterRequest dataRequest) {
    return UserApiPost<CustomizeMainCharacterResponse>(std::move(dataRequest),
                                                       std::string(kCustomize));
}

// Shares its request and response types with CheckGuildName, so only the path tells the two apart.
// Mixing up the constants would still compile.
Engine::Task<CheckNameResponse> ServerManager::CheckName(CheckNameRequest dataRequest) {
    return UserApiPost<CheckNameResponse>(std::move(dataRequest), std::string(kCheckName));
}

Engine::Task<CheckNameResponse> ServerManager::CheckGuildName(CheckNameRequest dataRequest) {
    return UserApiPost<CheckNameResponse>(std::move(dataRequest), std::string(kCheckGuildName));
}

Engine::Task<SetCompletedTutorialResponse> ServerManager::SetCompletedTutorial(
    SetCompletedTutorialRequest dataRequest) {
    return UserApiPost<SetCompletedTutorialResponse>(std::move(dataRequest),
                                                     std::string(kTutorialCompleted));
}

// Qualified for the same reason as the sign-in request: the method name hides the record of that
// name.
Engine::Task<SkipTutorialResponse> ServerManager::SkipTutorialRequest(
    Velkar::SkipTutorialRequest dataRequest) {
    return UserApiPost<SkipTutorialResponse>(std::move(dataRequest), std::string(kTutorialSkip));
}

Engine::Task<RedeemGiftCodeResponse> ServerManager::RedeemGiftCode(
    RedeemGiftCodeRequest dataRequest) {
    return UserApiPost<RedeemGiftCodeResponse>(std::move(dataRequest), std::string(kGiftCode));
}

// Takes the shared empty request, as there is nothing to send beyond the path.
Engine::Task<FeatureFlagResponse> ServerManager::GetFeatureFlag(EmptyRequest dataRequest) {
    return UserApiGet<FeatureFlagResponse>(dataRequest, std::string(kFeatureFlag));
}

// Separate from RefreshTime, which has its own path and records; neither result is stored or
// combined here.
Engine::Task<DateTimeNowResponse> ServerManager::DateTimeNow(DateTimeNowRequest dataRequest) {
    return UserApiGet<DateTimeNowResponse>(dataRequest, std::string(kDateTimeNow));
}

Engine::Task<RefreshTimeResponse> ServerManager::RefreshTime(RefreshTimeRequest dataRequest) {
    return UserApiGet<RefreshTimeResponse>(dataRequest, std::string(kRefreshTime));
}

}  // namespace Velkar
