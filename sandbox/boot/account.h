#pragma once

namespace Velkar::Sandbox {

class Router;

/// Passcode mails, linked identities, account switches and gift codes.
void RegisterAccountRoutes(Router& router);

}  // namespace Velkar::Sandbox
