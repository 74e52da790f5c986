// Save sections of the social features: the ban state, tutorial progress and the profile.
#pragma once

#include "records/core/record_types.h"

namespace Velkar {

enum class EBanUserStatus { Unknown = -1, NORMAL = 0, BANNED = 1, PERMANENTLY = 2 };
VELKAR_ENUM(EBanUserStatus, Unknown, NORMAL, BANNED, PERMANENTLY)
VELKAR_EXACT_ENUM_JSON(EBanUserStatus)

// The ban state of the account.
struct BanLockUser {
    bool isBan = false;
    EBanUserStatus status = EBanUserStatus::NORMAL;
    std::int64_t timeStartBan = 0;
    std::int64_t timeEndBan = 0;
    std::string reason;
    VELKAR_RECORD(BanLockUser, isBan, status, timeStartBan, timeEndBan, reason)
};

// The server form of one feature's tutorial progress.
struct Tutorial {
    int id = 0;
    std::string feature;
    int part = 0;
    VELKAR_RECORD(Tutorial, id, feature, part)
};

// Completed tutorial part by feature. The server sends a list of Tutorial.
struct TutorialData {
    OrderedMap<std::string, int> features;
    VELKAR_RECORD(TutorialData, features)
};

// The profile text and the heroes shown on the profile.
struct ProfileData {
    std::string description;
    std::vector<std::string> primaryHeroes;
    VELKAR_RECORD(ProfileData, description, primaryHeroes)
};

VELKAR_CUSTOM_JSON(TutorialData)

}  // namespace Velkar
