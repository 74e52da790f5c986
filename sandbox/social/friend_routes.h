#pragma once

namespace Velkar::Sandbox {

class Router;

/// The friend family under "user/friend": lists, requests, points, search and formations.
void RegisterFriendRoutes(Router& router);

}  // namespace Velkar::Sandbox
