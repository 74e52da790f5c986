/*
 * Works out levels, badge state and rewards of the battle pass. The functions without a record
 * parameter gather the saved pass and the season configuration through SavedPass and Root, then
 * hand them to the ones that take both, so the rules sit in one place and can run on given
 * records. A missing pass or configuration gives a default result instead of an error.
 */
#include "events/pass/battle_pass_utils.h"

#include "core/local/local_data.h"
#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "records/events/battle_pass_config.h"
#include "records/events/event_save.h"

namespace Velkar::BattlePassUtils {

namespace {

const BattlePassReponse* SavedPass() {
    const User* save = GameData::TrySave();
    return save && save->battlePass ? save->battlePass.TryGet() : nullptr;
}

const RootBattlePass& Root() {
    // Static because the function returns a reference, which has to stay valid when no
    // configuration is loaded.
    static const RootBattlePass empty;
    if (!ServerManager::HasInstance() || !ServerManager::Instance().rootBattlePass) return empty;
    return *ServerManager::Instance().rootBattlePass;
}

void AddText(std::vector<Item>& total, const std::string& text) {
    Utilities::AddItemsToTotalItem(total, Utilities::ParseStringToListItem(text));
}

}  // namespace

std::string ComboProduct(int page) {
    return "BPPM_BPP_0" + std::to_string(page);
}

bool CheckActive() {
    const BattlePassReponse* pass = SavedPass();
    if (!pass || !Utilities::CheckUnlockFeature("battlePass")) return false;
    return pass->endTime > GameData::ServerUnixMsNow();
}

bool CheckHaveRedot() {
    const bool seen =
        FeatureCheckUnlockLocalData().CheckFeatureIsCheckUnlock("battlePass", "reddot");
    return HaveRedot(SavedPass(), Root(), seen);
}

int GetRealLevel() {
    return RealLevel(SavedPass(), Root());
}

int GetScoreLevel() {
    return GetRealLevel() + 1;
}

int GetMinScore(int score) {
    return MinScore(SavedPass(), Root(), score);
}

int RealLevel(const BattlePassReponse* pass, const RootBattlePass& root) {
    if (!pass) return 0;
    int reached = 0;
    // With rows at 100, 200 and 300 points, a pass holding 200 counts two rows, as an exact match
    // is reached.
    for (const auto& row : root.BattlePassServerConfig)
        if (row && row->point <= pass->point) ++reached;
    return reached;
}

int MinScore(const BattlePassReponse* pass, const RootBattlePass& root, int score) {
    if (!pass) return 1;
    // The first higher row in list order wins, so the rows must ascend for this to be the next
    // level: at 200 points of 100, 200, 300 it returns 300.
    for (const auto& row : root.BattlePassServerConfig)
        if (row && row->point > pass->point) return row->point;
    return score;
}

bool HaveRedot(const BattlePassReponse* pass, const RootBattlePass& root, bool seen) {
    if (!pass) return false;
    if (!seen) return true;
    // Claims are compared as level counts. With 5 levels reached, 5 free and 3 premium claims
    // light the badge only if premium is unlocked.
    const int reached = RealLevel(pass, root);
    return pass->freeClaimed < reached || (pass->isUnlockPremium && pass->premiumClaimed < reached);
}

std::vector<Item> PremiumRewards(const RootBattlePass& root, int levels) {
    std::vector<Item> total;
    const auto& rows = root.BattlePassServerConfig;
    // The sign is tested before the cast, since a negative number would turn into a huge unsigned
    // one. Null rows still use up a place in the count.
    const std::size_t count =
        levels < 0 ? rows.size() : std::min(rows.size(), static_cast<std::size_t>(levels));
    for (std::size_t i = 0; i < count; ++i)
        if (rows[i]) AddText(total, rows[i]->premiumReward);
    return total;
}

std::vector<Item> PageRewards(const RootBattlePass& root, const std::string& product) {
    for (const auto& page : root.BattlePassGroupQuestConfig)
        if (page && page->iapId == product) return Utilities::ParseStringToListItem(page->reward);
    return {};
}

}  // namespace Velkar::BattlePassUtils
