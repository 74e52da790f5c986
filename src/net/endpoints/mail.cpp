// The mailbox endpoints of the server service.
#include <string>
#include <string_view>

#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/social/mail_records.h"

namespace Velkar {
namespace {

// Reads and updates the mailbox through one shared path, where only the verb tells the two calls
// apart: MailboxGet sends a GET and MailboxUpdate a POST, so a path change affects both.
const std::string kMailBox = GameApi("/mail-box");

}  // namespace

Engine::Task<MailboxGetResponse> ServerManager::MailboxGet(MailboxGetRequest dataRequest) {
    return UserApiGet<MailboxGetResponse>(std::move(dataRequest), std::string(kMailBox));
}

Engine::Task<MailboxUpdateResponse> ServerManager::MailboxUpdate(MailboxUpdateRequest dataRequest) {
    return UserApiPost<MailboxUpdateResponse>(std::move(dataRequest), std::string(kMailBox));
}

}  // namespace Velkar
