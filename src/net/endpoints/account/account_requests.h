// The account, sign-in, profile and tutorial requests.
#pragma once

#include "engine/task/task.h"
#include "records/net/request_records.h"

namespace Velkar {

// Forward declarations are enough because the class below only declares functions, and a
// declaration may use incomplete types as parameters and as template arguments of the returned
// task. A file that calls a method needs the full records, as account_requests.cpp gets from its
// includes.
struct User;
struct BaseResponse;
struct SupportReViewRequest;
struct SupportReViewReponse;
struct ForceUpdateRespone;
struct FeatureFlagResponse;
struct DateTimeNowRequest;
struct DateTimeNowResponse;
struct RefreshTimeRequest;
struct RefreshTimeResponse;
struct CheckDeviceRequest;
struct CheckDeviceResponse;
struct AutoLoginRequest;
// Shares its name with a method of the class below, as does SkipTutorialRequest; this is why those
// two parameters are qualified.
struct SignInRequest;
struct SignInUserServerResponse;
struct AnonSendPasscodeRequest;
struct AnonSendPasscodeResponse;
struct AnonSwitchAccountRequest;
struct AnonSwitchAccountResponse;
struct SendPassCodeRequest;
struct SendPasscodeRespose;
struct LinkAccountRequest;
struct LinkGoogleAccountResponse;
struct SwitchAccoutRequest;
struct GetSwitchAccountResponse;
struct UserProfileRequest;
struct UserProfileResponse;
struct ChangeAvatarRequest;
struct ChangeAvatarResponse;
struct ChangeFrameAvatarRequest;
struct ChangeFrameAvatarResponse;
struct ChangeProfileNameRequest;
struct ChangeProfileNameResponse;
struct ChangeProfileIntroRequest;
struct ChangeProfileIntroResponse;
struct ChangeShowHeadgearRequest;
struct ChangeShowHeadgearResponse;
struct CustomizeMainCharacterRequest;
struct CustomizeMainCharacterResponse;
// One pair of records serves both the character and the guild name check.
struct CheckNameRequest;
struct CheckNameResponse;
struct SetCompletedTutorialRequest;
struct SetCompletedTutorialResponse;
struct SkipTutorialRequest;
struct SkipTutorialResponse;
struct RedeemGiftCodeRequest;
struct RedeemGiftCodeResponse;

// The account, sign-in, profile, tutorial, gift-code and server-time requests. Each yields the
// request core's envelope unchanged and shows no box of its own.
// Every one goes through the request core of the server service (ServerManager), which
// never throws to the caller: a failure is an envelope whose `errorMessage` is not empty.
class AccountRequests {
public:
    // There is nothing to construct: the methods are static and the class holds no data. What
    // state a request needs lives in the ServerManager instance.
    AccountRequests() = delete;

    // Requests are taken by value, so a caller can move a record in or keep its own copy. The
    // returned task must be awaited to obtain the envelope.
    static Engine::Task<SupportReViewReponse> GetReviewHost(SupportReViewRequest dataRequest);
    static Engine::Task<ForceUpdateRespone> GetForceUpdate(ClassEmptyRequest dataRequest);
    static Engine::Task<CheckDeviceResponse> CheckDevice(CheckDeviceRequest dataRequest);
    // On success yields the full User, unlike SignInRequest, which yields its own response record.
    static Engine::Task<User> AutoLoginUser(AutoLoginRequest dataRequest);
    // The qualifier keeps the type distinct from the method. Without it, the name would refer to
    // the record first and then to this member inside the same class.
    static Engine::Task<SignInUserServerResponse> SignInRequest(Velkar::SignInRequest dataRequest);
    // Takes no id. UserProfile is the one to call for a player identified by userId.
    static Engine::Task<User> GetUserProfile(EmptyRequest dataRequest);
    // Use this and AnonSwitchAccount for the anonymous paths; SendPassCode and ChangeAccount are
    // their counterparts on the account paths.
    static Engine::Task<AnonSendPasscodeResponse> AnonSendPasscode(
        AnonSendPasscodeRequest dataRequest);
    static Engine::Task<AnonSwitchAccountResponse> AnonSwitchAccount(
        AnonSwitchAccountRequest dataRequest);
    static Engine::Task<SendPasscodeRespose> SendPassCode(SendPassCodeRequest dataRequest);
    static Engine::Task<LinkGoogleAccountResponse> LinkToAccount(LinkAccountRequest dataRequest);
    static Engine::Task<GetSwitchAccountResponse> ChangeAccount(SwitchAccoutRequest dataRequest);
    static Engine::Task<BaseResponse> DeleteAccount(EmptyRequest dataRequest);
    // The userId must be set, since it becomes part of the path and is not checked for being empty
    // before that.
    static Engine::Task<UserProfileResponse> UserProfile(UserProfileRequest dataRequest);
    static Engine::Task<ChangeAvatarResponse> ChangeAvatar(ChangeAvatarRequest dataRequest);
    static Engine::Task<ChangeFrameAvatarResponse> ChangeFrameAvatar(
        ChangeFrameAvatarRequest dataRequest);
    static Engine::Task<ChangeProfileNameResponse> ChangeProfileName(
        ChangeProfileNameRequest dataRequest);
    static Engine::Task<ChangeProfileIntroResponse> ChangeIntroName(
        ChangeProfileIntroRequest dataRequest);
    static Engine::Task<ChangeShowHeadgearResponse> ChangeShowHeadgear(
        ChangeShowHeadgearRequest dataRequest);
    static Engine::Task<CustomizeMainCharacterResponse> CustomizeMainCharacter(
        CustomizeMainCharacterRequest dataRequest);
    // The answer describes the moment of the check and reserves nothing in this class, so a later
    // name change must still have its own envelope checked for an error.
    static Engine::Task<CheckNameResponse> CheckName(CheckNameRequest dataRequest);
    static Engine::Task<CheckNameResponse> CheckGuildName(CheckNameRequest dataRequest);
    static Engine::Task<SetCompletedTutorialResponse> SetCompletedTutorial(
        SetCompletedTutorialRequest dataRequest);
    // Qualified in the same way as the parameter of SignInRequest.
    static Engine::Task<SkipTutorialResponse> SkipTutorialRequest(
        Velkar::SkipTutorialRequest dataRequest);
    static Engine::Task<RedeemGiftCodeResponse> RedeemGiftCode(RedeemGiftCodeRequest dataRequest);
    // Needs no input, hence the shared empty record. Nothing is cached here, so a repeated call
    // makes a new request.
    static Engine::Task<FeatureFlagResponse> GetFeatureFlag(EmptyRequest dataRequest);
    static Engine::Task<DateTimeNowResponse> DateTimeNow(DateTimeNowRequest dataRequest);
    // Yields its own record type, so it cannot stand in for DateTimeNow where a caller expects
    // that response.
    static Engine::Task<RefreshTimeResponse> RefreshTime(RefreshTimeRequest dataRequest);
};

}  // namespace Velkar
