// Configuration rows of profiles, forbidden words, the mailbox and friends.
#pragma once

#include "records/core/record_types.h"

namespace Velkar {

// An avatar frame that exists.
struct FrameConfig {
    std::string itemId;
    VELKAR_RECORD(FrameConfig, itemId)
};

// A forbidden word of names and texts.
struct BanWords {
    std::string word;
    VELKAR_RECORD(BanWords, word)
};

// Mailbox limits and sync delays; zero or less means the default.
struct MailboxConfig {
    int displayLimit = 0;
    float autoReload = 0;
    float readUpdate = 0;
    float deleteUpdate = 0;
    float claimUpdate = 0;
    VELKAR_RECORD(MailboxConfig, displayLimit, autoReload, readUpdate, deleteUpdate, claimUpdate)
};

struct FriendConstant {
    int maxFriend = 30;
    int maxDailyPoint = 30;
    int maxRequestList = 100;
    int maxAddList = 100;
    int maxDailySent = 30;
    VELKAR_RECORD(FriendConstant, maxFriend, maxDailyPoint, maxRequestList, maxAddList,
                  maxDailySent)
};

// One step of the intro script: part x 1000 + step number, the speaker and the message key.
struct IntroTutorialConfig {
    int partId = 0;
    std::string characterId;
    int avatarPosition = 0;
    std::string message;
    bool buttonFocus = false;
    float background = 0;
    VELKAR_RECORD(IntroTutorialConfig, partId, characterId, avatarPosition, message, buttonFocus,
                  background)
};

// One step of a feature tutorial; `featurePartId` is the feature, "-" and the step number.
struct StageTriggerTutorialConfig {
    std::string featurePartId;
    std::string characterId;
    int avatarPosition = 0;
    std::string message;
    bool buttonFocus = false;
    float background = 0;
    VELKAR_RECORD(StageTriggerTutorialConfig, featurePartId, characterId, avatarPosition, message,
                  buttonFocus, background)
};

// The client's built-in document of the tutorial script.
struct LocalConfigAll {
    using IntroStep = ::Velkar::IntroTutorialConfig;
    using FeatureStep = ::Velkar::StageTriggerTutorialConfig;

    std::vector<IntroStep> IntroTutorialConfig;
    std::vector<FeatureStep> StageTriggerTutorialConfig;
    // Built by PrepareData: the intro steps by `partId`, the feature steps by `featurePartId`.
    OrderedMap<int, IntroStep> IntroTutorialConfigRef;
    OrderedMap<std::string, FeatureStep> StageTriggerTutorialConfigRef;

    // Builds the two indexes; throws ConfigError on a key met twice or an empty feature key.
    void PrepareData();

    VELKAR_RECORD(LocalConfigAll, IntroTutorialConfig, StageTriggerTutorialConfig)
};

// Constant tables arrive as a one-row list.
VELKAR_CUSTOM_JSON(Ref<FriendConstant>)

}  // namespace Velkar
