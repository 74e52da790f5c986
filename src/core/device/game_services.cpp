/*
 * Loads the device settings from one JSON file into a single static record and writes that record
 * back. Init must come first, as it stores the folder that loading, saving and deleting use;
 * Profile then gives direct access to the record. A change made through Profile reaches the disk
 * only at the next SaveData.
 */
#include "core/device/game_services.h"

#include "engine/json/json.h"
#include "engine/log/log.h"
#include "platform/storage/files.h"

namespace Velkar {

namespace {

struct Held {
    const Platform::Files* files = nullptr;
    Device::ProfileData profile;
};

Held& State() {
    static Held held;
    return held;
}

// Throws before Init and after Shutdown, so callers never receive a null folder.
const Platform::Files& Files() {
    if (!State().files) throw std::logic_error("the device settings have no folder");
    return *State().files;
}

}  // namespace

void Device::ProfileData::DataDefault() {
    IsDoubleSpeed = false;
    ListSlotAutoSkill.assign(battleSlots, 1);
    IsSoundOn = true;
    IsMusicOn = true;
    CurrentLanguage = languageEnglish;
}

void GameServices::Init(const Platform::Files& files) {
    // Only the address is kept, so the folder object must outlive its use here, up to Shutdown.
    State().files = &files;
    State().profile = {};
    LoadData();
}

void GameServices::Shutdown() {
    State() = Held{};
}

Device::ProfileData& GameServices::Profile() {
    return State().profile;
}

void GameServices::LoadData() {
    const auto text = Files().Read(fileName);
    if (text) {
        try {
            // Parsing fills a separate record, so text that fails halfway leaves no partial values
            // in the held one.
            Device::ProfileData read;
            Engine::ReadJson(*text, read);
            // Fits the list to the five slots: three stored flags gain two automatic ones, and
            // seven lose the last two.
            read.ListSlotAutoSkill.resize(Device::battleSlots, 1);
            State().profile = std::move(read);
            return;
        } catch (const std::exception& error) {
            Engine::LogWarning(Engine::LogChannel::Saves, "{} is damaged, using defaults: {}",
                               fileName, error.what());
        }
    }
    // Reached when the file is absent or damaged; the save that follows writes the defaults in its
    // place.
    State().profile.DataDefault();
    SaveData();
}

std::string GameServices::SettingsText() {
    // The type names of the record and its slot list, each with the module that defines it.
    constexpr std::string_view recordType = "Velkar.Game.Profile.ProfileData, Drumvale";
    constexpr std::string_view slotListType = "Velkar.ListBool, Drumvale";
    const Device::ProfileData& profile = State().profile;
    Engine::JsonOut out;
    out.BeginObject();
    out.Key("$type");
    out.String(recordType);
    out.Key("IsDoubleSpeed");
    out.Bool(profile.IsDoubleSpeed);
    out.Key("ListSlotAutoSkill");
    out.BeginObject();
    out.Key("$type");
    out.String(slotListType);
    out.Key("$values");
    out.BeginArray();
    for (const auto automatic : profile.ListSlotAutoSkill) out.Bool(automatic != 0);
    out.EndArray();
    out.EndObject();
    out.Key("IsSoundOn");
    out.Bool(profile.IsSoundOn);
    out.Key("IsMusicOn");
    out.Bool(profile.IsMusicOn);
    out.Key("CurrentLanguage");
    out.Int(profile.CurrentLanguage);
    out.EndObject();
    return out.Take();
}

bool GameServices::SaveData() {
    return Files().Write(fileName, SettingsText());
}

void GameServices::DeleteData() {
    Files().Remove(fileName);
}

}  // namespace Velkar
