// The account, sign-in, profile and tutorial endpoints of the server service.
#include "net/endpoints/account/account_requests.h"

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
// These names have internal linkage, so they do not clash with the same names in
// net/endpoints/account.cpp. The two tables are independent: a path edited here does not change
// there.
const std::string kForceVersion = GameApi("/force-version");
// GameApi runs at static initialization for these strings, so a request that needs one must wait
// until start-up initialization is done.
const std::string kFeatureFlag = GameApi("/feature-flag");
const std::string kDateTimeNow = GameApi("/date-time-now");
const std::string kRefreshTime = GameApi("/refresh-time");
// A compile-time view with the full path, so it is usable at any time and unaffected by GameApi.
constexpr std::string_view kCheckDevice = "/api/marketplace/game/anonymous/account/check-device";
// The version placeholder is left in the text on purpose, because filling it is the transport's
// job and not done in this class.
constexpr std::string_view kSignInGame = "/api/v{version}/marketplace/custom/sign-in-game";
constexpr std::string_view kSignInServer = "/api/marketplace/game/user/server";
constexpr std::string_view kProfile = "/api/v{version}/marketplace/custom/profile";
constexpr std::string_view kAnonPasscode = "/api/marketplace/game/anonymous/account/passcode";
constexpr std::string_view kAnonSwitch = "/api/marketplace/game/anonymous/account/switch";
const std::string kPasscode = GameApi("/account/passcode");
const std::string kLink = GameApi("/account/link");
const std::string kSwitch = GameApi("/account/switch");
constexpr std::string_view kDelete = "/api/marketplace/game/account/delete";
// The user id placeholder, by contrast, is filled in UserProfile. Renaming it in one place only
// would send the literal braces.
const std::string kUserProfile = GameApi("/user/{userId}/profile");
const std::string kAvatar = GameApi("/main-character/avatar/change");
const std::string kFrame = GameApi("/main-character/frame/change");
const std::string kProfileName = GameApi("/main-character/profile-name/change");
const std::string kDescription = GameApi("/profile/change-description");
const std::string kHeadgear = GameApi("/main-character/show-headgear/change");
const std::string kCustomize = GameApi("/main-character/customize");
const std::string kCheckName = GameApi("/main-character/check-duplicate-name");
// Differs from the character name path only in its prefix, and both checks share their record
// types, so the compiler cannot catch a mix-up.
const std::string kCheckGuildName = GameApi("/guild/check-duplicate-name");
const std::string kTutorialCompleted = GameApi("/tutorial/completed");
const std::string kTutorialSkip = GameApi("/tutorial/skip");
const std::string kGiftCode = GameApi("/giftcode/redeem");

}  // namespace

// The pattern for this class: fetch the ServerManager instance at the time of the call, name the
// response type as the template argument, and return the resulting task without awaiting it.
Engine::Task<SupportReViewReponse> AccountRequests::GetReviewHost(
    SupportReViewRequest dataRequest) {
    // The response type cannot be deduced from the arguments, so it must be written out and must
    // match the declared return type.
    return ServerManager::Instance().UserApiGet<SupportReViewReponse>(dataRequest,
                                                                      std::string(kVersionControl));
}

// One of three requests on the ClientApi calls, with AutoLoginUser and SignInRequest. The others
// here use the UserApi calls.
Engine::Task<ForceUpdateRespone> AccountRequests::GetForceUpdate(ClassEmptyRequest dataRequest) {
    return ServerManager::Instance().ClientApiGet<ForceUpdateRespone>(dataRequest,
                                                                      std::string(kForceVersion));
}

// The path is an anonymous one, yet the call belongs to the UserApi family; the path wording does
// not decide which family is used.
Engine::Task<CheckDeviceResponse> AccountRequests::CheckDevice(CheckDeviceRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<CheckDeviceResponse>(std::move(dataRequest),
                                                                      std::string(kCheckDevice));
}

// Signing in and reading the profile both produce a User, so a caller can handle the two results
// alike. This one posts the login record.
Engine::Task<User> AccountRequests::AutoLoginUser(AutoLoginRequest dataRequest) {
    return ServerManager::Instance().ClientApiPost<User>(std::move(dataRequest),
                                                         std::string(kSignInGame));
}

// The namespace qualifier is required: after the class name, the unqualified word means this very
// method and not the record.
Engine::Task<SignInUserServerResponse> AccountRequests::SignInRequest(
    Velkar::SignInRequest dataRequest) {
    return ServerManager::Instance().ClientApiPost<SignInUserServerResponse>(
        std::move(dataRequest), std::string(kSignInServer));
}

// Sends an empty request, so it carries no user id. To read a player by id, use UserProfile, which
// yields a different record.
Engine::Task<User> AccountRequests::GetUserProfile(EmptyRequest dataRequest) {
    return ServerManager::Instance().UserApiGet<User>(dataRequest, std::string(kProfile));
}

// Posts to the anonymous passcode path. Its records differ from those of SendPassCode, which keeps
// the two flows apart at compile time.
Engine::Task<AnonSendPasscodeResponse> AccountRequests::AnonSendPasscode(
    AnonSendPasscodeRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<AnonSendPasscodeResponse>(
        std::move(dataRequest), std::string(kAnonPasscode));
}

Engine::Task<AnonSwitchAccountResponse> AccountRequests::AnonSwitchAccount(
    AnonSwitchAccountRequest dataRequest) {
    // Moving is fine because the parameter is this function's own copy; the caller's record is
    // touched only if the caller moved it in.
    return ServerManager::Instance().UserApiPost<AnonSwitchAccountResponse>(
        std::move(dataRequest), std::string(kAnonSwitch));
}

// The path here is the GameApi-built account passcode, not the anonymous variant.
Engine::Task<SendPasscodeRespose> AccountRequests::SendPassCode(SendPassCodeRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<SendPasscodeRespose>(std::move(dataRequest),
                                                                      std::string(kPasscode));
}

// The response type names one sign-in provider, but the method and path are general and the
// request record is passed on unchanged.
Engine::Task<LinkGoogleAccountResponse> AccountRequests::LinkToAccount(
    LinkAccountRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<LinkGoogleAccountResponse>(std::move(dataRequest),
                                                                            std::string(kLink));
}

// Counterpart of AnonSwitchAccount on the account path, with its own request and response records.
Engine::Task<GetSwitchAccountResponse> AccountRequests::ChangeAccount(
    SwitchAccoutRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<GetSwitchAccountResponse>(std::move(dataRequest),
                                                                           std::string(kSwitch));
}

Engine::Task<BaseResponse> AccountRequests::DeleteAccount(EmptyRequest dataRequest) {
    return ServerManager::Instance().UserApiGet<BaseResponse>(dataRequest, std::string(kDelete));
}

// Only userId is read from the request, and it goes into the path: id 42 turns the template into
// one ending in /user/42/profile. Any field added to the record would not be sent unless this call
// is changed.
Engine::Task<UserProfileResponse> AccountRequests::UserProfile(UserProfileRequest dataRequest) {
    // The id comes from another player's record: encoded, so it can only name a path segment.
    return ServerManager::Instance().UserApiGet<UserProfileResponse>(
        HttpRequest::FillPathValue(kUserProfile, "{userId}", dataRequest.userId));
}

// Changes the picture alone; the frame around it has its own request, so changing both takes two
// calls.
Engine::Task<ChangeAvatarResponse> AccountRequests::ChangeAvatar(ChangeAvatarRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<ChangeAvatarResponse>(std::move(dataRequest),
                                                                       std::string(kAvatar));
}

Engine::Task<ChangeFrameAvatarResponse> AccountRequests::ChangeFrameAvatar(
    ChangeFrameAvatarRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<ChangeFrameAvatarResponse>(std::move(dataRequest),
                                                                            std::string(kFrame));
}

// Sends the name without checking it here. CheckName is a separate request that the caller makes
// if it wants the answer beforehand.
Engine::Task<ChangeProfileNameResponse> AccountRequests::ChangeProfileName(
    ChangeProfileNameRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<ChangeProfileNameResponse>(
        std::move(dataRequest), std::string(kProfileName));
}

// Posts to the description path, although the method speaks of a name. It is unrelated to
// ChangeProfileName.
Engine::Task<ChangeProfileIntroResponse> AccountRequests::ChangeIntroName(
    ChangeProfileIntroRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<ChangeProfileIntroResponse>(
        std::move(dataRequest), std::string(kDescription));
}

Engine::Task<ChangeShowHeadgearResponse> AccountRequests::ChangeShowHeadgear(
    ChangeShowHeadgearRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<ChangeShowHeadgearResponse>(
        std::move(dataRequest), std::string(kHeadgear));
}

Engine::Task<CustomizeMainCharacterResponse> AccountRequests::CustomizeMainCharacter(
    CustomizeMainCharacterRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<CustomizeMainCharacterResponse>(
        std::move(dataRequest), std::string(kCustomize));
}

Engine::Task<CheckNameResponse> AccountRequests::CheckName(CheckNameRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<CheckNameResponse>(std::move(dataRequest),
                                                                    std::string(kCheckName));
}

// Same records as CheckName but with the guild path, so the constant is the only thing that
// selects which kind of name is checked.
Engine::Task<CheckNameResponse> AccountRequests::CheckGuildName(CheckNameRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<CheckNameResponse>(std::move(dataRequest),
                                                                    std::string(kCheckGuildName));
}

// Reports completion on its own path; skipping goes through SkipTutorialRequest, and neither
// method calls the other.
Engine::Task<SetCompletedTutorialResponse> AccountRequests::SetCompletedTutorial(
    SetCompletedTutorialRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<SetCompletedTutorialResponse>(
        std::move(dataRequest), std::string(kTutorialCompleted));
}

// Method and record share a name here too, so the record is written with its namespace.
Engine::Task<SkipTutorialResponse> AccountRequests::SkipTutorialRequest(
    Velkar::SkipTutorialRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<SkipTutorialResponse>(std::move(dataRequest),
                                                                       std::string(kTutorialSkip));
}

// The code is forwarded as given: no trimming, case change or empty check takes place before the
// request.
Engine::Task<RedeemGiftCodeResponse> AccountRequests::RedeemGiftCode(
    RedeemGiftCodeRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<RedeemGiftCodeResponse>(std::move(dataRequest),
                                                                         std::string(kGiftCode));
}

Engine::Task<FeatureFlagResponse> AccountRequests::GetFeatureFlag(EmptyRequest dataRequest) {
    return ServerManager::Instance().UserApiGet<FeatureFlagResponse>(dataRequest,
                                                                     std::string(kFeatureFlag));
}

// Passes the reply through untouched, so applying the server's time to any local clock is up to
// the caller.
Engine::Task<DateTimeNowResponse> AccountRequests::DateTimeNow(DateTimeNowRequest dataRequest) {
    return ServerManager::Instance().UserApiGet<DateTimeNowResponse>(dataRequest,
                                                                     std::string(kDateTimeNow));
}

// Distinct from DateTimeNow in path and records; calling one does not update the result of the
// other.
Engine::Task<RefreshTimeResponse> AccountRequests::RefreshTime(RefreshTimeRequest dataRequest) {
    return ServerManager::Instance().UserApiGet<RefreshTimeResponse>(dataRequest,
                                                                     std::string(kRefreshTime));
}

}  // namespace Velkar
