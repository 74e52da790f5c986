// Device settings that belong to no player: sound and music, language, battle speed and the
// automatic skills of the five battle slots, kept in "localSave.json" of the data folder.
#pragma once

#include <string>

#include "records/core/items.h"

namespace Velkar {

namespace Platform {
class Files;
}

namespace Device {

// The engine's language number of English.
inline constexpr int languageEnglish = 10;
inline constexpr int battleSlots = 5;

// The settings record (not the profile section of the save, which shares the name).
struct ProfileData {
    bool IsDoubleSpeed = false;
    ListBool ListSlotAutoSkill;
    bool IsSoundOn = false;
    bool IsMusicOn = false;
    int CurrentLanguage = 0;
    // Normal speed, every slot automatic, sound and music on, English.
    void DataDefault();
    VELKAR_RECORD(ProfileData, IsDoubleSpeed, ListSlotAutoSkill, IsSoundOn, IsMusicOn,
                  CurrentLanguage)
};

}  // namespace Device

// Holds the device settings for the whole run and writes them back on every change.
class GameServices {
public:
    static constexpr const char* fileName = "localSave.json";

    // Loads the file (a missing or unreadable one gives the defaults, written at once). The
    // caller applies sound, music and language from Profile().
    static void Init(const Platform::Files& files);
    // Forgets the folder and the settings when the game that owns the folder goes.
    static void Shutdown();
    static Device::ProfileData& Profile();
    static void LoadData();
    // False when the disk would not take the file; the old file stays whole.
    static bool SaveData();
    // The file's text of the held settings: one object led by its type name, the slot list an
    // object of its type name and values. The reader takes this form and the plain one.
    static std::string SettingsText();
    static void DeleteData();
};

}  // namespace Velkar
