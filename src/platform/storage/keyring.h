// Protected storage for secrets such as the session token.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Velkar::Platform {

// Holds secrets by key. A secret is never written to a plain file: where no protected store is
// available it lives in memory and is gone when the game quits.
class Keyring {
public:
    virtual ~Keyring() = default;

    virtual void Store(std::string_view key, std::string_view secret) = 0;
    virtual std::optional<std::string> Load(std::string_view key) = 0;
    virtual void Erase(std::string_view key) = 0;
    // Whether secrets survive a restart of the game.
    virtual bool Persistent() const = 0;
};

// Secrets for this run only; the fallback of the system keyring and the form tests use.
class MemoryKeyring final : public Keyring {
public:
    void Store(std::string_view key, std::string_view secret) override;
    std::optional<std::string> Load(std::string_view key) override;
    void Erase(std::string_view key) override;
    bool Persistent() const override { return false; }

private:
    std::map<std::string, std::string, std::less<>> secrets;
};

// The desktop's secret service. When it cannot be reached, the keyring says so once and keeps
// secrets in memory for the rest of the run.
std::unique_ptr<Keyring> MakeSystemKeyring();

}  // namespace Velkar::Platform
