// What other routes ask of the battle pass: the progress of its page quests and the store
// products that unlock its premium pass and pages.
#pragma once

#include <cstdint>
#include <string_view>

#include <boost/json/value.hpp>

namespace Velkar::Sandbox {

class Router;
class Server;
struct Account;
struct Context;

// Adds `amount` to the player's page quests of `questType`, up to what each needs, and pushes
// the changed quests to the player's sockets.
void CountPassQuestActivity(Server& server, Account& account, std::string_view questType,
                            int amount);
// The pass points "CUR17" a quest chest paid: the season's points and level rise by them.
inline constexpr std::string_view kPassPointItem = "CUR17";
void AddPassPoints(Server& server, Account& account, std::int64_t points);
// The player's pass record as the client reads it.
boost::json::value PassRecord(Server& server, Account& account);
// Applies a pass product: the battle pass's "BPPM", "BPP_0n" and "BPPM_BPP_0n", and the premium
// unlocks of the shop passes; false for any other id.
bool GrantPassProduct(Context& context, std::string_view product);
// The shop passes' part of the store: the pass record a shop tab carries (null for other tabs),
// the premium unlocks, and the claim and set-choice routes.
boost::json::value PassShopData(Context& context, std::string_view shop);
bool GrantPassShopProduct(Context& context, std::string_view product);
void RegisterPassShopRoutes(Router& router);

}  // namespace Velkar::Sandbox
