// What the summon hall's files share: the save and configuration they read, the looks of the
// summon groups, and the small lookups of texts and pictures in the layout.
#pragma once

#include <string>
#include <string_view>

#include "records/heroes/hero_enums.h"
#include "records/summons/summon_records.h"

namespace Velkar {

class ServerManager;
struct ConfigAll;
struct User;
namespace Engine {
class Label;
class Node;
class UiImage;
}  // namespace Engine

namespace GachaSupport {

// The colour of the countdowns and of the time named in the hall's toasts.
inline constexpr std::string_view kTimeColour = "#b2d175";

ServerManager& Server();
User& Save();
const ConfigAll& Config();

// The text key of a race's name ("STRING_RACE_HUMAN"); a value that names no race is the unknown
// race ("STRING_RACE_UNKNOWN"), never a key of its number.
std::string RaceKey(RaceCharacterType race);

// The faction whose header the faction summon shows: Beast and Human their own, any other race
// Machine's, as the hall has headers for these three only.
RaceCharacterType HeaderFaction(RaceCharacterType race);

// The group on offer as the banner shows it: its title, hint and emblem.
struct GroupLook {
    std::string_view title;
    std::string_view hint;
    std::string_view emblem;
};

GroupLook LookOf(ESummonGroupType group);

// The text or picture at a path below a node; a bare name is looked for at any depth.
Engine::Label* LabelAt(Engine::Node& root, std::string_view path);
Engine::UiImage* ImageAt(Engine::Node& root, std::string_view path);

// A currency shows the item's own picture, as the bag and every price show it.
void ShowItemIcon(Engine::UiImage& image, const std::string& itemId);

// The name of a chosen hero, "+" for a slot still empty.
std::string HeroName(const std::string& heroId);

}  // namespace GachaSupport
}  // namespace Velkar
