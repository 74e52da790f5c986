// Watches a run for credentials that leave the client's memory: every token, passcode and
// receipt the client sends is noted, then looked for in the log and in every file of a folder.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/log.h"

namespace Velkar::Drive {

class Driver;

class LeakWatch {
public:
    // Keeps every log record from now on, at the level in force; passes them on as before.
    LeakWatch();

    // Notes the secrets the client sent since the last call (this takes the driver's traffic)
    // and those it holds now: its session token and the environment's access token.
    void Note(Driver& driver);
    // Notes one more, such as a receipt that the store keeps to itself.
    void Add(std::string secret) { secrets.insert(std::move(secret)); }
    // Where each noted secret appears, the secret itself hidden: a log record, or a file under
    // `folder` by its path relative to it. Empty when none does.
    std::vector<std::string> Leaks(const std::filesystem::path& folder) const;

    const std::set<std::string>& Secrets() const { return secrets; }

private:
    Engine::CaptureLog log{false};
    std::set<std::string> secrets;
};

}  // namespace Velkar::Drive
