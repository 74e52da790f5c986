// One record kept in one JSON file of the data folder, loaded on demand and written whole.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/json/record.h"
#include "engine/log/log.h"
#include "platform/storage/files.h"

namespace Velkar {

template <class T>
class LocalPersistentService {
public:
    // `fileName` is relative to the data folder of `files`, which must outlive the service.
    LocalPersistentService(const Platform::Files& files, std::string fileName)
        : files(&files), fullPath(std::move(fileName)) {}
    LocalPersistentService(const Platform::Files& files, std::string fileName,
                           std::string_view content)
        : LocalPersistentService(files, std::move(fileName)) {
        SetRaw(content);
    }

    // Fills a newly made record before it is first saved.
    std::function<void(T&)> OnInitDefaultValue;

    T& Get() const {
        if (!held) throw std::logic_error("not loaded");
        return *held;
    }

    // Nothing when a record is held. A missing or damaged file gives a new record, saved at once.
    void Load() {
        if (held) return;
        const auto text = files->Read(fullPath);
        if (text) {
            try {
                auto read = std::make_shared<T>();
                Engine::ReadJson(*text, *read);
                held = std::move(read);
                return;
            } catch (const std::exception& error) {
                Engine::LogWarning(Engine::LogChannel::Saves, "{} is damaged, starting anew: {}",
                                   fullPath, error.what());
            }
        }
        Renew();
    }

    void Renew() {
        auto made = std::make_shared<T>();
        if (OnInitDefaultValue) OnInitDefaultValue(*made);
        held = std::move(made);
        Save();
    }

    // False when nothing is held or the disk would not take the file (the old one is kept).
    bool Save() const { return held && files->Write(fullPath, ToRaw()); }

    std::string ToRaw() const { return held ? Engine::ToJson(*held) : std::string(); }

    // Reads `content` into a new held record and saves it; throws when it is no such record,
    // leaving the held one as it was.
    void SetRaw(std::string_view content) {
        auto read = std::make_shared<T>();
        Engine::ReadJson(content, *read);
        held = std::move(read);
        Save();
    }

private:
    const Platform::Files* files;
    std::string fullPath;
    std::shared_ptr<T> held;
};

}  // namespace Velkar
