// Requests and answers of the account, sign-in, profile and tutorial endpoints.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/boot/account_save.h"
#include "records/heroes/hero_save.h"
#include "records/net/base_response.h"
#include "records/net/server_records.h"

namespace Velkar {

// How an account-link or passcode request ended.
enum class EAccountLinkStatus {
    // Zero is also the starting value of the status fields in the answers below, so a record that
    // was never filled says SUCCESS. Test Failed() before trusting the status.
    SUCCESS = 0,
    ALREADY_LINK = 1,
    WRONG_PASS_CODE = 2,
    EMAIL_IS_NOT_EXITS = 3,
    CAN_NOT_LINK = 4,
    EXPIRED_PASSCODE = 5,
};
VELKAR_ENUM(EAccountLinkStatus, SUCCESS, ALREADY_LINK, WRONG_PASS_CODE, EMAIL_IS_NOT_EXITS,
            CAN_NOT_LINK, EXPIRED_PASSCODE)

// How an account switch ended.
enum class ESwitchAccountStatus { SUCCESS = 0, WRONG_PASS_CODE = 1, EXPIRED_PASSCODE = 2 };
// The numbers differ from EAccountLinkStatus: 2 is EXPIRED_PASSCODE here but WRONG_PASS_CODE
// there. Never cast one enum to the other.
VELKAR_ENUM(ESwitchAccountStatus, SUCCESS, WRONG_PASS_CODE, EXPIRED_PASSCODE)

// What a passcode mail is for; sent as its number.
enum class ESendPasscodeType { LINK_ACCOUNT = 0, SWITCH_ACCOUNT = 1 };
VELKAR_ENUM(ESendPasscodeType, LINK_ACCOUNT, SWITCH_ACCOUNT)

// ---- Before and at sign-in ----------------------------------------------------------------

// The store-review host list is fetched with a bare GET.
struct SupportReViewRequest {
    VELKAR_RECORD(SupportReViewRequest)
};

// The forced-version answer; only `mobileVersion` is examined, on every platform.
struct ForceUpdateRespone : BaseResponse {
    std::vector<UpdateVersion> mobileVersion;
    std::vector<UpdateVersion> iosVersion;
    VELKAR_RECORD_DERIVED(ForceUpdateRespone, BaseResponse, mobileVersion, iosVersion)
};

// Asks by device alone, so it can be sent before any account id is known.
struct CheckDeviceRequest {
    std::string deviceId;
    VELKAR_RECORD(CheckDeviceRequest, deviceId)
};
struct CheckDeviceResponse : BaseResponse {
    // Starts false, so an answer that failed looks the same as a device without an account. Rule
    // out Failed() first.
    bool hasAccount = false;
    VELKAR_RECORD_DERIVED(CheckDeviceResponse, BaseResponse, hasAccount)
};

// The sign-in with the device account; the answer is the whole player record.
struct AutoLoginRequest {
    std::string accountId;
    std::string deviceId;
    std::string deviceModel;
    std::string country;
    VELKAR_RECORD(AutoLoginRequest, accountId, deviceId, deviceModel, country)
};

// The server sign-in of the maintenance notice: the account's server id and the server's clock.
struct SignInRequest {
    // The same fields as AutoLoginRequest without `country`.
    std::string accountId;
    std::string deviceId;
    std::string deviceModel;
    VELKAR_RECORD(SignInRequest, accountId, deviceId, deviceModel)
};
struct SignInUserServerResponse : BaseResponse {
    std::int64_t id = 0;
    // Both times come from the server, so the wait is their difference, whatever the device clock
    // says: 1,700,000,600,000 - 1,700,000,000,000 = 600,000 ms, or ten minutes.
    std::int64_t finishMaintenanceTime = 0;  // Unix ms
    std::int64_t now = 0;                    // Unix ms
    VELKAR_RECORD_DERIVED(SignInUserServerResponse, BaseResponse, id, finishMaintenanceTime, now)
};

// ---- Passcodes, links and switches ----------------------------------------------------------
// `accountType` carries the name of the account kind ("GG", "FB", "GC", "DRUMVALE", ...).

struct AnonSendPasscodeRequest {
    std::string email;
    // Defaults to linking; a caller that wants a switch passcode has to set SWITCH_ACCOUNT itself.
    ESendPasscodeType type = ESendPasscodeType::LINK_ACCOUNT;
    VELKAR_RECORD(AnonSendPasscodeRequest, email, type)
};
// The status is an EAccountLinkStatus even when the passcode was requested for a switch.
struct AnonSendPasscodeResponse : BaseResponse {
    EAccountLinkStatus status = EAccountLinkStatus::SUCCESS;
    VELKAR_RECORD_DERIVED(AnonSendPasscodeResponse, BaseResponse, status)
};

// `accountType` says which kind of account is meant, while each provider's credential has its own
// field. Changing the type therefore doesn't move an id from one field to another.
struct AnonSwitchAccountRequest {
    std::string accountType;
    std::string deviceId;
    std::string googleId;
    std::string gameCenterId;
    std::string facebookId;
    Ref<DrumvalePass> drumvalePass;
    VELKAR_RECORD(AnonSwitchAccountRequest, accountType, deviceId, googleId, gameCenterId,
                  facebookId, drumvalePass)
};
struct AnonSwitchAccountResponse : BaseResponse {
    std::string accountId;
    bool isSameAccount = false;
    // The account id and `isSameAccount` have meaning once this is SUCCESS; a wrong or expired
    // passcode is reported here and not necessarily in `errorMessage`.
    ESwitchAccountStatus status = ESwitchAccountStatus::SUCCESS;
    VELKAR_RECORD_DERIVED(AnonSwitchAccountResponse, BaseResponse, accountId, isSameAccount, status)
};

// Has the same fields as AnonSendPasscodeRequest but is a separate type, so a field added to one
// does not reach the other.
struct SendPassCodeRequest {
    std::string email;
    ESendPasscodeType type = ESendPasscodeType::LINK_ACCOUNT;
    VELKAR_RECORD(SendPassCodeRequest, email, type)
};
struct SendPasscodeRespose : BaseResponse {
    EAccountLinkStatus status = EAccountLinkStatus::SUCCESS;
    VELKAR_RECORD_DERIVED(SendPasscodeRespose, BaseResponse, status)
};

// Carries neither `deviceId` nor `country`, unlike the switch request below.
struct LinkAccountRequest {
    std::string accountType;
    std::string googleId;
    std::string gameCenterId;
    std::string facebookId;
    Ref<DrumvalePass> drumvalePass;
    VELKAR_RECORD(LinkAccountRequest, accountType, googleId, gameCenterId, facebookId, drumvalePass)
};
struct LinkGoogleAccountResponse : BaseResponse {
    // Named `accountLinkStatus`, where the passcode answers say `status`. The field name is the
    // JSON key, so the two can't be unified on the client alone.
    EAccountLinkStatus accountLinkStatus = EAccountLinkStatus::SUCCESS;
    Ref<LinkAccountData> accountLink;
    VELKAR_RECORD_DERIVED(LinkGoogleAccountResponse, BaseResponse, accountLinkStatus, accountLink)
};

// The fields of AnonSwitchAccountRequest plus `country`; keep the shared ones in step.
struct SwitchAccoutRequest {
    std::string accountType;
    std::string deviceId;
    std::string googleId;
    std::string gameCenterId;
    std::string facebookId;
    Ref<DrumvalePass> drumvalePass;
    std::string country;
    VELKAR_RECORD(SwitchAccoutRequest, accountType, deviceId, googleId, gameCenterId, facebookId,
                  drumvalePass, country)
};
// Repeats the fields of AnonSwitchAccountResponse without sharing a base beyond BaseResponse, so
// code that handles both needs an overload or a template.
struct GetSwitchAccountResponse : BaseResponse {
    std::string accountId;
    bool isSameAccount = false;
    ESwitchAccountStatus status = ESwitchAccountStatus::SUCCESS;
    VELKAR_RECORD_DERIVED(GetSwitchAccountResponse, BaseResponse, accountId, isSameAccount, status)
};

// ---- Profiles -------------------------------------------------------------------------------

// Only `userId` is used: it goes into the path.
struct UserProfileRequest {
    std::string userId;
    VELKAR_RECORD(UserProfileRequest, userId)
};
// `userId` is text here and in the request, while SignInUserServerResponse holds its id as a
// 64-bit number; convert before comparing them.
struct UserProfileResponse : BaseResponse {
    std::string userId;
    int vipLevel = 0;
    std::string avatarId;
    std::int64_t combatPower = 0;
    // Area 12, stage 7 is 12007: dividing by 1000 gives the area and the remainder gives the
    // stage. This holds while stage numbers stay below 1000.
    int stage = 0;  // area × 1000 + stage
    std::string name;
    std::string description;
    // These are hero cards in the server's form, with `id` and `followerId`, not the character
    // cards that the client keeps for owned heroes.
    std::vector<Ref<InventoryHeroCard>> primaryHeroes;
    VELKAR_RECORD_DERIVED(UserProfileResponse, BaseResponse, userId, vipLevel, avatarId,
                          combatPower, stage, name, description, primaryHeroes)
};

struct ChangeAvatarRequest {
    std::string avatarId;
    VELKAR_RECORD(ChangeAvatarRequest, avatarId)
};
// Adds nothing to the envelope: success is an empty `errorMessage`, and the new avatar id has to
// come from the request that was sent.
struct ChangeAvatarResponse : BaseResponse {
    VELKAR_RECORD_DERIVED(ChangeAvatarResponse, BaseResponse)
};

struct ChangeFrameAvatarRequest {
    std::string frameId;
    VELKAR_RECORD(ChangeFrameAvatarRequest, frameId)
};
// As with the avatar, the accepted frame is not echoed.
struct ChangeFrameAvatarResponse : BaseResponse {
    VELKAR_RECORD_DERIVED(ChangeFrameAvatarResponse, BaseResponse)
};

struct ChangeProfileNameRequest {
    std::string profileName;
    VELKAR_RECORD(ChangeProfileNameRequest, profileName)
};
struct ChangeProfileNameResponse : BaseResponse {
    DicItem itemsRemain;
    int renameTime = 0;  // renames done so far
    // Has three states: absent, false and true. Testing the optional itself tells whether the
    // field came, not whether the name is taken, so read its value as well.
    std::optional<bool> duplicateName;
    VELKAR_RECORD_DERIVED(ChangeProfileNameResponse, BaseResponse, itemsRemain, renameTime,
                          duplicateName)
};

struct ChangeProfileIntroRequest {
    std::string description;
    VELKAR_RECORD(ChangeProfileIntroRequest, description)
};
// Unlike the avatar and name answers, this one carries the new value back.
struct ChangeProfileIntroResponse : BaseResponse {
    std::string description;
    VELKAR_RECORD_DERIVED(ChangeProfileIntroResponse, BaseResponse, description)
};

struct ChangeShowHeadgearRequest {
    bool isShow = false;
    VELKAR_RECORD(ChangeShowHeadgearRequest, isShow)
};
// The setting is not echoed, so the caller keeps the `isShow` it sent.
struct ChangeShowHeadgearResponse : BaseResponse {
    VELKAR_RECORD_DERIVED(ChangeShowHeadgearResponse, BaseResponse)
};

struct CustomizeMainCharacterRequest {
    std::string faceId;
    std::string hairId;
    std::string eyeColorId;
    std::string hairColorId;
    std::string skinColorId;
    std::string tattooId;
    std::string tattooColorId;
    // Three equipment slots are sent here, while the saved main character has a fourth, the
    // trinket, which this request can't set.
    std::string weaponInventoryId;
    std::string armorInventoryId;
    std::string headGearInventoryId;
    std::string nickName;
    int sexIndex = 0;
    VELKAR_RECORD(CustomizeMainCharacterRequest, faceId, hairId, eyeColorId, hairColorId,
                  skinColorId, tattooId, tattooColorId, weaponInventoryId, armorInventoryId,
                  headGearInventoryId, nickName, sexIndex)
};
struct CustomizeMainCharacterResponse : BaseResponse {
    // Absent and false are different values, as in ChangeProfileNameResponse.
    std::optional<bool> duplicateName;
    VELKAR_RECORD_DERIVED(CustomizeMainCharacterResponse, BaseResponse, duplicateName)
};

// The duplicate-name check of player names and guild names alike.
struct CheckNameRequest {
    std::string name;
    VELKAR_RECORD(CheckNameRequest, name)
};
struct CheckNameResponse : BaseResponse {
    // A plain bool, unlike the optional `duplicateName` above: a missing field can't be told from
    // a free name, so check Failed() first.
    bool duplicate = false;
    VELKAR_RECORD_DERIVED(CheckNameResponse, BaseResponse, duplicate)
};

// ---- Tutorial and gift codes ----------------------------------------------------------------

struct SetCompletedTutorialRequest {
    int part = 0;
    std::string feature;
    VELKAR_RECORD(SetCompletedTutorialRequest, part, feature)
};
struct SetCompletedTutorialResponse : BaseResponse {
    VELKAR_RECORD_DERIVED(SetCompletedTutorialResponse, BaseResponse)
};

// One entry of a skip request, with the same two fields as SetCompletedTutorialRequest.
struct CompleteTutorialRequestDto {
    int part = 0;
    std::string feature;
    VELKAR_RECORD(CompleteTutorialRequestDto, part, feature)
};
struct SkipTutorialRequest {
    std::vector<CompleteTutorialRequestDto> tutorials;
    VELKAR_RECORD(SkipTutorialRequest, tutorials)
};
struct SkipTutorialResponse : BaseResponse {
    int stage = 0;
    // Read by the FormationData reader, which accepts either an object or the bare main formation.
    Ref<FormationData> formation;
    VELKAR_RECORD_DERIVED(SkipTutorialResponse, BaseResponse, stage, formation)
};

struct RedeemGiftCodeRequest {
    std::string giftCode;
    VELKAR_RECORD(RedeemGiftCodeRequest, giftCode)
};
// What an accepted code gives (for display) and the player's new totals of those items; a
// refused code names its reason in `invalid`.
struct RedeemGiftCodeResponse : BaseResponse {
    DicItem itemsReward;
    // These are totals, so they replace the held amounts: a player with 100 who redeems 50 gets 50
    // in `itemsReward` and 150 here. Adding this to the inventory would count the old amount
    // twice.
    DicItem itemsGet;
    // Failed() looks at `errorMessage` alone, so a refused code has to be checked for here too.
    std::string invalid;
    VELKAR_RECORD_DERIVED(RedeemGiftCodeResponse, BaseResponse, itemsReward, itemsGet, invalid)
};

}  // namespace Velkar
