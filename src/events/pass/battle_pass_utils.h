// The battle pass's level arithmetic and badge rule, read from the player's pass record and the
// season configuration that the server service holds.
#pragma once

#include <string>
#include <vector>

#include "records/core/items.h"

namespace Velkar {

struct BattlePassReponse;
struct RootBattlePass;

namespace BattlePassUtils {

// Store products of the season: the premium pass, and the premium pass sold with quest page n.
inline constexpr std::string_view kPremiumProduct = "BPPM";
inline constexpr std::string_view kFirstPageProduct = "BPP_01";
// "BPPM_BPP_0" followed by the 1-based page number: page 12 is "BPPM_BPP_012".
std::string ComboProduct(int page);

// The feature is unlocked, the save holds a pass record and its season has not ended (an end
// of 0 never ends).
bool CheckActive();
// The badge of the pass (see HaveRedot), for the signed-in player.
bool CheckHaveRedot();
// Levels reached by the player's points; 0 without a pass record.
int GetRealLevel();
// GetRealLevel() + 1; 1 without a pass record.
int GetScoreLevel();
// The points of the next level to reach; `score` when every level is reached, 1 without a
// pass record.
int GetMinScore(int score);

// The same on given records; `pass` may be none.
// Every level row whose points the pass's points reach, counted over the whole list.
int RealLevel(const BattlePassReponse* pass, const RootBattlePass& root);
int MinScore(const BattlePassReponse* pass, const RootBattlePass& root, int score);
// Lit when the player never opened the pass (`seen` false), or when a reached level's free
// reward, or with premium its premium reward, waits to be claimed.
bool HaveRedot(const BattlePassReponse* pass, const RootBattlePass& root, bool seen);

// The premium rewards of the first `levels` level rows summed by item id (ids in order of
// first appearance); a negative count takes every row.
std::vector<Item> PremiumRewards(const RootBattlePass& root, int levels = -1);
// The page reward of the first quest page sold as `product`; empty when none is.
std::vector<Item> PageRewards(const RootBattlePass& root, const std::string& product);

}  // namespace BattlePassUtils
}  // namespace Velkar
