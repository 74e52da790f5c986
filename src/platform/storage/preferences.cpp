/*
 * Holds the preferences as one JSON object in memory, loaded once by the constructor. Getters read
 * only that object, and a change is followed at once by a write of the whole object through Files.
 * The outcome of the latest write is kept for Saved(), as the setters return nothing.
 */
#include "platform/storage/preferences.h"

#include <boost/json.hpp>

#include <cmath>
#include <limits>

#include "engine/log/log.h"
#include "platform/storage/files.h"

namespace Velkar::Platform {

namespace json = boost::json;

struct Preferences::Impl {
    // Held by reference, so the Files object must outlive the preferences.
    const Files& files;
    std::string fileName;
    json::object values;
    bool saved = true;

    Impl(const Files& files, std::string fileName) : files(files), fileName(std::move(fileName)) {}

    void Load() {
        const auto text = files.Read(fileName);
        // No file, as at a first start, leaves the object empty without a warning.
        if (!text) return;
        boost::system::error_code error;
        // With an error code given, malformed text is reported through it instead of by an
        // exception.
        json::value parsed = json::parse(*text, error);
        if (error || !parsed.is_object()) {
            Engine::LogWarning(Engine::LogChannel::Saves,
                               "preferences: {} is damaged; starting with an empty store",
                               fileName);
            return;
        }
        values = std::move(parsed.as_object());
    }

    void Save() {
        saved = files.Write(fileName, json::serialize(values));
        if (!saved)
            Engine::LogError(Engine::LogChannel::Saves, "preferences: could not write {}",
                             fileName);
    }

    // The pointer leads into `values` and may dangle after a change, so the getters copy what they
    // need at once.
    const json::value* Find(std::string_view key) const { return values.if_contains(key); }
};

Preferences::Preferences(const Files& files, std::string fileName)
    : impl(std::make_unique<Impl>(files, std::move(fileName))) {
    impl->Load();
}

// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares it.
Preferences::~Preferences() = default;

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const json::value* value = impl->Find(key);
    if (!value || !value->is_string()) return std::string(fallback);
    return std::string(value->get_string());
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const json::value* value = impl->Find(key);
    if (!value || !value->is_int64()) return fallback;
    const std::int64_t number = value->get_int64();
    // The stored number is 64 bits wide: 3000000000 is a valid int64 but exceeds the int maximum
    // of 2147483647, so it gives the fallback instead of a cut value.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return fallback;
    }
    return static_cast<int>(number);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const json::value* value = impl->Find(key);
    // A number held as an integer, as SetInt leaves it, is not a double and gives the fallback.
    if (!value || !value->is_double()) return fallback;
    return static_cast<float>(value->get_double());
}

bool Preferences::HasKey(std::string_view key) const {
    return impl->Find(key) != nullptr;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    impl->values[key] = json::string(value);
    impl->Save();
}

void Preferences::SetInt(std::string_view key, int value) {
    impl->values[key] = static_cast<std::int64_t>(value);
    impl->Save();
}

void Preferences::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity; such a value is stored as 0 rather than breaking the file.
    impl->values[key] = std::isfinite(value) ? static_cast<double>(value) : 0.0;
    impl->Save();
}

void Preferences::DeleteKey(std::string_view key) {
    // Deleting an absent key writes nothing, so Saved() still tells of the earlier write.
    if (impl->values.erase(key) > 0) impl->Save();
}

void Preferences::DeleteAll() {
    impl->values.clear();
    impl->Save();
}

bool Preferences::Saved() const {
    return impl->saved;
}

}  // namespace Velkar::Platform
