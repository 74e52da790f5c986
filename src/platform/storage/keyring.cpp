/*
 * Keeps secrets in a map for the run and, in the system form, also in the desktop's secret service
 * through libsecret. SystemKeyring puts a MemoryKeyring in front of the service: each operation
 * works on the memory first and goes on to the service only while it is available. The first error
 * reported by the service ends its use for the life of the object, and Persistent() turns false
 * with it.
 */
#include "platform/storage/keyring.h"

#include <libsecret/secret.h>

#include "engine/log/log.h"

namespace Velkar::Platform {

void MemoryKeyring::Store(std::string_view key, std::string_view secret) {
    secrets.insert_or_assign(std::string(key), std::string(secret));
}

std::optional<std::string> MemoryKeyring::Load(std::string_view key) {
    // The map's std::less<> lets a string_view be looked up without building a string.
    const auto found = secrets.find(key);
    if (found == secrets.end()) return std::nullopt;
    return found->second;
}

void MemoryKeyring::Erase(std::string_view key) {
    if (const auto found = secrets.find(key); found != secrets.end()) secrets.erase(found);
}

namespace {

const SecretSchema* Schema() {
    static const SecretSchema schema = {
        "org.drumvale.Secret",
        SECRET_SCHEMA_NONE,
        {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &schema;
}

class SystemKeyring final : public Keyring {
public:
    void Store(std::string_view key, std::string_view secret) override {
        // Memory takes the secret before the service is tried, so a failed store still leaves it
        // readable for this run.
        memory.Store(key, secret);
        if (!available) return;
        const std::string name(key);
        const std::string value(secret);
        const std::string label = "Drumvale " + name;
        GError* error = nullptr;
        // The attribute pairs after the error argument are variadic and end with a null pointer;
        // the names must match those in Schema().
        secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                   value.c_str(), nullptr, &error, "key", name.c_str(), nullptr);
        Check(error);
    }

    std::optional<std::string> Load(std::string_view key) override {
        if (auto known = memory.Load(key)) return known;
        if (!available) return std::nullopt;
        const std::string name(key);
        GError* error = nullptr;
        gchar* found =
            secret_password_lookup_sync(Schema(), nullptr, &error, "key", name.c_str(), nullptr);
        Check(error);
        // Null means either no such secret or a failed lookup; only a failure has changed
        // `available`, through Check.
        if (!found) return std::nullopt;
        std::string value(found);
        secret_password_free(found);
        // Later loads of this key are answered from memory without asking the service again.
        memory.Store(key, value);
        return value;
    }

    void Erase(std::string_view key) override {
        memory.Erase(key);
        if (!available) return;
        const std::string name(key);
        GError* error = nullptr;
        secret_password_clear_sync(Schema(), nullptr, &error, "key", name.c_str(), nullptr);
        Check(error);
    }

    bool Persistent() const override { return available; }

private:
    // Takes ownership of the error and frees it; null means the call succeeded.
    void Check(GError* error) {
        if (!error) return;
        // The reason names the service, never the secret.
        Engine::LogWarning(
            Engine::LogChannel::Platform,
            "keyring: secret service unavailable ({}); secrets stay in memory for this run",
            error->message);
        g_error_free(error);
        available = false;
    }

    MemoryKeyring memory;
    bool available = true;
};

}  // namespace

std::unique_ptr<Keyring> MakeSystemKeyring() {
    return std::make_unique<SystemKeyring>();
}

}  // namespace Velkar::Platform
