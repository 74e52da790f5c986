// The mailbox endpoints of the server service.
#include "net/endpoints/account/mail_requests.h"

#include <string>
#include <string_view>

#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/social/mail_records.h"

namespace Velkar {
namespace {

// Loads and updates the mailbox over one path: the two calls differ in their verb and records, a
// GET for the load and a POST for the update.
const std::string kMailBox = GameApi("/mail-box");

}  // namespace

Engine::Task<MailboxGetResponse> MailRequests::MailboxGet(MailboxGetRequest dataRequest) {
    return ServerManager::Instance().UserApiGet<MailboxGetResponse>(std::move(dataRequest),
                                                                    std::string(kMailBox));
}

Engine::Task<MailboxUpdateResponse> MailRequests::MailboxUpdate(MailboxUpdateRequest dataRequest) {
    // The request is moved on because this by-value parameter is not read again; the path is
    // copied, so the shared constant stays whole for the next call.
    return ServerManager::Instance().UserApiPost<MailboxUpdateResponse>(std::move(dataRequest),
                                                                        std::string(kMailBox));
}

}  // namespace Velkar
