// The battle pass's configuration, sent apart from the main configuration document and kept
// whole by the server service.
#pragma once

#include "records/core/items.h"

namespace Velkar {

// The season of the pass; only the first row's season is shown.
struct BattlePassInforConfig {
    std::string season;
    std::string seasonName;
    VELKAR_RECORD(BattlePassInforConfig, season, seasonName)
};

// A quest page: its store product, page reward (an item text) and the pass level it needs.
struct BattlePassGroupQuestConfig {
    std::string page;
    std::string iapId;
    std::string comboIap;
    std::string reward;
    std::string quests;
    int passLevel = 0;
    VELKAR_RECORD(BattlePassGroupQuestConfig, page, iapId, comboIap, reward, quests, passLevel)
};

// A level of the pass: the points it needs and its rewards (item texts). Rows come in level
// order: the row at position i is level i + 1.
struct BattlePassServerConfig {
    int level = 0;
    int point = 0;
    std::string normalReward;
    std::string premiumReward;
    std::string premiumSpecialReward;
    VELKAR_RECORD(BattlePassServerConfig, level, point, normalReward, premiumReward,
                  premiumSpecialReward)
};

// A quest of a premium page and the quest type behind its Go button.
struct PremiumquestConfig {
    std::string id;
    std::string type;
    std::string rangeCondition;
    VELKAR_RECORD(PremiumquestConfig, id, type, rangeCondition)
};

// One line of the premium purchase's information: a text key, the item shown and its amount.
struct PremiumBuyInforConfig {
    std::string keyLocalize;
    std::string ItemReward;
    std::string formatNumber;
    VELKAR_RECORD(PremiumBuyInforConfig, keyLocalize, ItemReward, formatNumber)
};

// The five lists of the pass's configuration; replaced whole by each load.
struct RootBattlePass {
    std::vector<Ref<BattlePassInforConfig>> BattlePassInforConfig;
    std::vector<Ref<BattlePassGroupQuestConfig>> BattlePassGroupQuestConfig;
    std::vector<Ref<BattlePassServerConfig>> BattlePassServerConfig;
    std::vector<Ref<PremiumquestConfig>> PremiumquestConfig;
    std::vector<Ref<PremiumBuyInforConfig>> PremiumBuyInforConfig;
    VELKAR_RECORD(RootBattlePass, BattlePassInforConfig, BattlePassGroupQuestConfig,
                  BattlePassServerConfig, PremiumquestConfig, PremiumBuyInforConfig)
};

}  // namespace Velkar
