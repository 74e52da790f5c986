// Save sections of the account: the main character's look, linked sign-in accounts and the
// ad-reward counters.
#pragma once

#include "records/core/record_types.h"

namespace Velkar {

// The look and gear of the player's main character.
struct MainCharacterData {
    int level = 0;
    std::string faceId;
    std::string hairId;
    std::string eyeColorId;
    std::string hairColorId;
    std::string skinColorId;
    std::string tattooId;
    std::string tattooColorId;
    std::string weaponInventoryId;
    std::string armorInventoryId;
    std::string headGearInventoryId;
    std::string trinketInventoryId;
    bool isShowHeadGear = false;
    std::string avatarId;
    std::string frameId;
    int renameTime = 0;
    int sexIndex = 0;
    // Weapon, armour, head gear and trinket gen ids; the four slot ids are taken from it.
    std::vector<std::string> equipmentCardIds;
    VELKAR_RECORD(MainCharacterData, level, faceId, hairId, eyeColorId, hairColorId, skinColorId,
                  tattooId, tattooColorId, weaponInventoryId, armorInventoryId, headGearInventoryId,
                  trinketInventoryId, isShowHeadGear, avatarId, frameId, renameTime, sexIndex,
                  equipmentCardIds)
};

// The e-mail sign-in of an account; both members are null until set.
struct DrumvalePass {
    std::optional<std::string> email;
    std::optional<std::string> passcode;
    VELKAR_RECORD(DrumvalePass, email, passcode)
};

// The identities tied to an account; a filled member means that identity is linked.
struct LinkAccountData {
    std::optional<std::string> googleId;
    std::optional<std::string> gameCenterId;
    std::optional<std::string> facebookId;
    Ref<DrumvalePass> drumvalePass;
    VELKAR_RECORD(LinkAccountData, googleId, gameCenterId, facebookId, drumvalePass)
};

struct FreeAdRewardProgress {
    std::string id;
    int acquireNumber = 0;
    bool isClaimed = false;
    VELKAR_RECORD(FreeAdRewardProgress, id, acquireNumber, isClaimed)
};

// The free-ad reward list's state.
struct FreeAdReward {
    std::int64_t resetTime = 0;
    std::vector<Ref<FreeAdRewardProgress>> progresses;
    VELKAR_RECORD(FreeAdReward, resetTime, progresses)
};

// Revives used today and the ad team buff.
struct TeamReward {
    int reviveUsed = 0;
    int buffAdNumber = 0;
    std::int64_t buffLastTime = 0;
    std::int64_t resetTime = 0;
    VELKAR_RECORD(TeamReward, reviveUsed, buffAdNumber, buffLastTime, resetTime)
};

VELKAR_CUSTOM_JSON(MainCharacterData)

}  // namespace Velkar
