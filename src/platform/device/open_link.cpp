/*
 * Checks that an address is http or https, then starts the opener program with it and leaves a
 * detached thread to collect the child's exit status.
 */
#include "platform/device/open_link.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/log/log.h"
#include "platform/net/address.h"

extern char** environ;

namespace Velkar::Platform {

bool IsOpenableLink(std::string_view url) {
    const auto address = ParseAddress(url);
    return address && (address->scheme == "http" || address->scheme == "https");
}

DesktopLinkOpener::DesktopLinkOpener(std::string program) : program(std::move(program)) {}

bool DesktopLinkOpener::Open(std::string_view url) {
    if (!IsOpenableLink(url)) {
        Engine::LogWarning(Engine::LogChannel::Platform,
                           "open link: refused an address that is not http or https");
        return false;
    }
    std::string argument(url);
    // argv wants writable, null-terminated text, which a string_view does not promise; hence the
    // copy above.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // Searches PATH, and returns an error number instead of setting errno.
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Engine::LogError(Engine::LogChannel::Platform, "open link: could not start {}", program);
        return false;
    }
    // The opener returns at once; waiting for it elsewhere keeps it from lingering as a zombie.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

}  // namespace Velkar::Platform
