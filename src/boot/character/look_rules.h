// The rules of the main character's creation: the starting kit of each class, the colour
// options read from the configuration, the request that saves a look and what the save keeps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "records/heroes/hero_enums.h"

namespace Velkar {

struct ConfigAll;
struct CustomSkinConfig;
struct CustomizeMainCharacterRequest;
struct DicEquipmentCard;
struct MainCharacterData;

// The starting equipment of a class and the text that describes it.
struct ClassKit {
    std::string weapon;
    std::string armor;
    std::string headGear;
    std::string descriptionKey;
};

enum class MainCharacterClass { Warrior = 0, Ranger = 1, Mage = 2 };
inline constexpr int kClassCount = 3;
// Face, hair and tattoo each offer this many shapes, ids "1" to "7"; a skin colour offers at
// most this many tattoo colours.
inline constexpr int kShapeCount = 7;

// The kit of class `index` (0 warrior, 1 ranger, 2 mage); throws for any other index.
const ClassKit& StartingKit(int index);
// Tells the model library how each class's kit looks: the warrior's helm, mail and sword, the
// ranger's hood, leather and bow, the mage's hat, robe and staff.
void DescribeClassKitLooks();

// The gen id of the first owned card of `equipmentId`, in the inventory's order; empty if none.
std::string FirstCardOf(const DicEquipmentCard& cards, std::string_view equipmentId);

// "#" + `hex` + "FF" read as a colour; white when it does not read.
glm::vec4 SwatchOf(std::string_view hex);

// The tattoo colours offered with one skin colour.
struct SkinColorPreset {
    glm::vec4 SkinColor{1};
    std::vector<glm::vec4> TattooColors;
};

// Every colour option of the creation screen, in the configuration's order.
struct LookOptions {
    std::vector<glm::vec4> skinColorSwatches;
    std::vector<std::string> skinColorIDs;
    std::vector<glm::vec4> hairColorSwatches;
    std::vector<std::string> hairColorIDs;
    std::vector<glm::vec4> eyeColorSwatches;
    std::vector<std::string> eyeColorIDs;
    // One entry per distinct skin colour, in the order the tattoo colours first name it.
    std::vector<SkinColorPreset> skinTattooColorPresets;
};
LookOptions BuildLookOptions(const ConfigAll& config);

// Tattoo colour `index` (from 0) as an id: "TC001" ... "TC007".
std::string TattooColorIdOf(int index);
// The toggle position of a tattoo colour id: its last digit - 1 (0 for an id without one).
int TattooColorIndexOf(std::string_view tattooColorId);
// The toggle position of a face, hair or tattoo id "1" ... "7" (0 for anything else).
int ShapeIndexOf(std::string_view id);

// The look to start the screen from: the save's, with the first option wherever it is empty.
CustomSkinConfig InitialLook(const MainCharacterData& saved, const LookOptions& options);

// The request that saves `look` with the kit of `character` under `name`.
CustomizeMainCharacterRequest BuildCustomizeRequest(const CustomSkinConfig& look, Sex sex,
                                                    const MainCharacterData& character,
                                                    std::string name);
// What the save keeps once the server took the request.
void ApplySavedLook(const CustomizeMainCharacterRequest& request, MainCharacterData& character);

}  // namespace Velkar
