/*
 * Checks the settings flag first, then the address; text that does not parse gives false, as a
 * remote host does.
 */
#include "platform/services/sandbox_mode.h"

#include "platform/net/address.h"

namespace Velkar::Platform {

bool SandboxMode(bool settingsSaySandbox, std::string_view apiBase) {
    if (!settingsSaySandbox) return false;
    const auto address = ParseAddress(apiBase);
    return address && IsLoopbackHost(address->host);
}

}  // namespace Velkar::Platform
