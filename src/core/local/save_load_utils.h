// Records kept one per file "<name>.dat" in the data folder, each stamped with the version of
// the form it was written in. LocalPersistentService keeps one record the same way by a name of
// its own choosing; nothing in the game stores through either yet.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/json/record.h"
#include "platform/storage/files.h"

namespace Velkar {

// The base of a record kept by SaveLoadUtils: the version of its form when it was written.
struct SaveModelBase {
    int Version = 0;
    virtual int GetNewestVersion() const { return 1; }
    VELKAR_RECORD_POLY(SaveModelBase, Version)
};

class SaveLoadUtils {
public:
    // Named beside the store; no path uses it.
    static constexpr std::string_view SaveFolder = "save";

    // The data folder; empty when there is none.
    static std::string GetSaveFolderPath(const Platform::Files& files) {
        return files.DataFolder().string();
    }
    static std::string GetSavedPath(const Platform::Files& files, std::string_view fileName) {
        return GetSaveFolderPath(files) + "/" + FileName(fileName);
    }

    // Stamps `data` with its newest version and writes it whole, the folder made when missing;
    // false when the disk would not take it (the old file stays).
    template <class T>
    static bool Save(const Platform::Files& files, std::string_view fileName, T& data) {
        data.Version = data.GetNewestVersion();
        return files.Write(FileName(fileName), Engine::ToJson(data));
    }

    // A new T when the file is missing, and, with one error line, when it holds no T.
    template <class T>
    static T Load(const Platform::Files& files, std::string_view fileName) {
        const auto text = files.Read(FileName(fileName));
        if (!text) return T{};
        try {
            return Engine::FromJson<T>(*text);
        } catch (const std::exception& failure) {
            LogLoadFailure(failure);
            return T{};
        }
    }

private:
    static std::string FileName(std::string_view name) { return std::string(name) + ".dat"; }
    static void LogLoadFailure(const std::exception& failure);
};

}  // namespace Velkar
