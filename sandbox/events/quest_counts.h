// The server's own count of what the daily and weekly quests count. The client counts the same
// actions locally and posts its counts only when it claims something; the server counts them
// as it serves them, so a player who quits before the next claim keeps the progress.
#pragma once

#include <string_view>

namespace Velkar::Sandbox {

class Server;
struct Account;

// Adds `amount` to every daily and weekly quest of `questType` ("CollectLoot", "SummonHero", ...).
void CountQuestActivity(Server& server, Account& account, std::string_view questType,
                        int amount = 1);

}  // namespace Velkar::Sandbox
