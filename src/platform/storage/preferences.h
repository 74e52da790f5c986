// The key-value preference store of the game (texts, whole numbers and decimals).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Velkar::Platform {

class Files;

// Keeps every key in memory and writes the whole store to one file in the data folder after
// each change, aside and then renamed. A key read as another kind than it was stored gives the
// default. A damaged store file reads as an empty store.
class Preferences {
public:
    Preferences(const Files& files, std::string fileName = "preferences.json");
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    bool HasKey(std::string_view key) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Whether the last write reached the disk.
    bool Saved() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace Velkar::Platform
