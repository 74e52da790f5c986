// The mailbox and the rest of the social features.

#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/server.h"
#include "sandbox/register.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

void RegisterSocialRoutes(Router& router) {
    router.Get("/api/v{version}/marketplace/game/mail-box", Access::Session, [](Context& context) {
        Account& account = context.Player();
        const json::object& mail = ObjectAt(account.Feature("social"), "mail");
        const auto count = static_cast<std::int64_t>(mail.size());
        if (account.mailWaiting) {
            account.mailWaiting = false;  // the client has seen what waits
            context.Changed();
        }
        return Ok(context, {{"mailbox", json::object{{"items", mail}, {"count", count}}}});
    });
}

}  // namespace Velkar::Sandbox
