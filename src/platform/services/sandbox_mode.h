// The one rule that lets the stand-in services succeed.
#pragma once

#include <string_view>

namespace Velkar::Platform {

// True only when the settings mark the server as the sandbox and the game server's address is
// on this machine: a settings file that claims the sandbox for a remote host gets none of the
// test purchases, ads or sign-ins.
bool SandboxMode(bool settingsSaySandbox, std::string_view apiBase);

}  // namespace Velkar::Platform
