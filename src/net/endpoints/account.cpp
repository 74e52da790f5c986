// The account, sign-in, profile and tutorial endpoints of the server service.
#include <string>
#include <string_view>

#include "net/request/http_request.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "records/net/account_records.h"

namespace Velkar {

namespace {

// Paths after the API host; "v{version}" is filled by the transport.
constexpr std::string_view kVersionControl = "/api/v{version}/marketplace/game/version-control";
constexpr std::string_view kForceVersion = "/api/v{version}/marketplace/game/force-version";
constexpr std::string_view kFeatureFlag = "/api/v{version}/marketplace/game/feature-flag";
constexpr std::string_view kDateTimeNow = "/api/v{version}/marketplace/game/date-time-now";
constexpr std::string_view kRefreshTime = "/api/v{version}/marketplace/game/refresh-time";
constexpr std::string_view kCheckDevice = "/api/marketplace/game/anonymous/account/check-device";
constexpr std::string_view kSignInGame = "/api/v{version}/marketplace/custom/sign-in-game";
constexpr std::string_view kSignInServer = "/api/marketplace/game/user/server";
constexpr std::string_view kProfile = "/api/v{version}/marketplace/custom/profile";
constexpr std::string_view kAnonPasscode = "/api/marketplace/game/anonymous/account/passcode";
constexpr std::string_view kAnonSwitch = "/api/marketplace/game/anonymous/account/switch";
constexpr std::string_view kPasscode = "/api/v{version}/marketplace/game/account/passcode";
constexpr std::string_view kLink = "/api/v{version}/marketplace/game/account/link";
constexpr std::string_view kSwitch = "/api/v{version}/marketplace/game/account/switch";
constexpr std::string_view kDelete = "/api/marketplace/game/account/delete";
constexpr std::string_view kUserProfile = "/api/v{version}/marketplace/game/user/{userId}/profile";
constexpr std::string_view kAvatar =
    "/api/v{version}/marketplace/game/main-character/avatar/change";
constexpr std::string_view kFrame = "/api/v{version}/marketplace/game/main-character/frame/change";
constexpr std::string_view kProfileName =
    "/api/v{version}/marketplace/game/main-character/profile-name/change";
constexpr std::string_view kDescription =
    "/api/v{version}/marketplace/game/profile/change-description";
constexpr std::string_view kHeadgear =
    "/api/v{version}/marketplace/game/main-character/show-headgear/change";
constexpr std::string_view kCustomize = "/api/v{version}/marketplace/game/main-character/customize";
constexpr std::string_view kCheckName =
    "/api/v{version}/marketplace/game/main-character/check-duplicate-name";
constexpr std::string_view kCheckGuildName =
    "/api/v{version}/marketplace/game/guild/check-duplicate-name";
constexpr std::string_view kTutorialCompleted =
    "/api/v{version}/marketplace/game/tutorial/completed";
constexpr std::string_view kTutorialSkip = "/api/v{version}/marketplace/game/tutorial/skip";
constexpr std::string_view kGiftCode = "/api/v{version}/marketplace/game/giftcode/redeem";

}  // namespace

Engine::Task<SupportReViewReponse> ServerManager::GetReviewHost(SupportReViewRequest dataRequest) {
    return UserApiGet<SupportReViewReponse>(dataRequest, std::string(kVersionControl));
}

Engine::Task<ForceUpdateRespone> ServerManager::GetForceUpdate(ClassEmptyRequest dataRequest) {
    return ClientApiGet<ForceUpdateRespone>(dataRequest, std::string(kForceVersion));
}

Engine::Task<CheckDeviceResponse> ServerManager::CheckDevice(CheckDeviceRequest dataRequest) {
    return UserApiPost<CheckDeviceResponse>(std::move(dataRequest), std::string(kCheckDevice));
}

Engine::Task<User> ServerManager::AutoLoginUser(AutoLoginRequest dataRequest) {
    return ClientApiPost<User>(std::move(dataRequest), std::string(kSignInGame));
}

Engine::Task<SignInUserServerResponse> ServerManager::SignInRequest(
    Velkar::SignInRequest dataRequest) {
    return ClientApiPost<SignInUserServerResponse>(std::move(dataRequest),
                                                   std::string(kSignInServer));
}

Engine::Task<User> ServerManager::GetUserProfile(EmptyRequest dataRequest) {
    return UserApiGet<User>(dataRequest, std::string(kProfile));
}

Engine::Task<AnonSendPasscodeResponse> ServerManager::AnonSendPasscode(
    AnonSendPasscodeRequest dataRequest) {
    return UserApiPost<AnonSendPasscodeResponse>(std::move(dataRequest),
                                                 std::string(kAnonPasscode));
}

Engine::Task<AnonSwitchAccountResponse> ServerManager::AnonSwitchAccount(
    AnonSwitchAccountRequest dataRequest) {
    return UserApiPost<AnonSwitchAccountResponse>(std::move(dataRequest), std::string(kAnonSwitch));
}

Engine::Task<SendPasscodeRespose> ServerManager::SendPassCode(SendPassCodeRequest dataRequest) {
    return UserApiPost<SendPasscodeRespose>(std::move(dataRequest), std::string(kPasscode));
}

Engine::Task<LinkGoogleAccountResponse> ServerManager::LinkToAccount(
    LinkAccountRequest dataRequest) {
    return UserApiPost<LinkGoogleAccountResponse>(std::move(dataRequest), std::string(kLink));
}

Engine::Task<GetSwitchAccountResponse> ServerManager::ChangeAccount(
    SwitchAccoutRequest dataRequest) {
    return UserApiPost<GetSwitchAccountResponse>(std::move(dataRequest), std::string(kSwitch));
}

Engine::Task<BaseResponse> ServerManager::DeleteAccount(EmptyRequest dataRequest) {
    return UserApiGet<BaseResponse>(dataRequest, std::string(kDelete));
}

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

Engine::Task<SkipTutorialResponse> ServerManager::SkipTutorialRequest(
    Velkar::SkipTutorialRequest dataRequest) {
    return UserApiPost<SkipTutorialResponse>(std::move(dataRequest), std::string(kTutorialSkip));
}

Engine::Task<RedeemGiftCodeResponse> ServerManager::RedeemGiftCode(
    RedeemGiftCodeRequest dataRequest) {
    return UserApiPost<RedeemGiftCodeResponse>(std::move(dataRequest), std::string(kGiftCode));
}

Engine::Task<FeatureFlagResponse> ServerManager::GetFeatureFlag(EmptyRequest dataRequest) {
    return UserApiGet<FeatureFlagResponse>(dataRequest, std::string(kFeatureFlag));
}

Engine::Task<DateTimeNowResponse> ServerManager::DateTimeNow(DateTimeNowRequest dataRequest) {
    return UserApiGet<DateTimeNowResponse>(dataRequest, std::string(kDateTimeNow));
}

Engine::Task<RefreshTimeResponse> ServerManager::RefreshTime(RefreshTimeRequest dataRequest) {
    return UserApiGet<RefreshTimeResponse>(dataRequest, std::string(kRefreshTime));
}

}  // namespace Velkar
