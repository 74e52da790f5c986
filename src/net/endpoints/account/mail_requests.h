// The mailbox requests.
#pragma once

#include "engine/task/task.h"

namespace Velkar {

struct MailboxGetRequest;
struct MailboxGetResponse;
struct MailboxUpdateRequest;
struct MailboxUpdateResponse;

// The mailbox requests. The load is a GET without a body; both leave errors to the caller.
// Every one goes through the request core of the server service (ServerManager), which
// never throws to the caller: a failure is an envelope whose `errorMessage` is not empty.
class MailRequests {
public:
    MailRequests() = delete;

    static Engine::Task<MailboxGetResponse> MailboxGet(MailboxGetRequest dataRequest);
    static Engine::Task<MailboxUpdateResponse> MailboxUpdate(MailboxUpdateRequest dataRequest);
};

}  // namespace Velkar
