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
            Device::ProfileData read;
            Engine::ReadJson(*text, read);
            read.ListSlotAutoSkill.resize(Device::battleSlots, 1);
            State().profile = std::move(read);
            return;
        } catch (const std::exception& error) {
            Engine::LogWarning(Engine::LogChannel::Saves, "{} is damaged, using defaults: {}",
                               fileName, error.what());
        }
    }
    State().profile.DataDefault();
    SaveData();
}

bool GameServices::SaveData() {
    return Files().Write(fileName, Engine::ToJson(State().profile));
}

void GameServices::DeleteData() {
    Files().Remove(fileName);
}

}  // namespace Velkar
