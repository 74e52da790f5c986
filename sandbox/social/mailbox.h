#pragma once

#include <boost/json/object.hpp>
#include <cstdint>
#include <string>

namespace Velkar::Sandbox {

class Server;
struct Account;

/// The player's mailbox by mail id; the first look fills it with the sample letters.
boost::json::object& MailboxOf(Server& server, Account& account);

/// A letter from the game with rewards ("ID-amount;..."): its title and content are text keys
/// with ";"-joined arguments, as the client reads them.
boost::json::object SystemMail(std::string id, std::string title, std::string content,
                               std::string rewards, std::int64_t created, std::int64_t expires);

/// Puts a letter into the player's mailbox and announces it in the next answers.
void SendMail(Server& server, Account& account, boost::json::object mail);

}  // namespace Velkar::Sandbox
