/*
 * Holds the data and conversions behind the creation of a main character. The class kits feed the
 * model library and can be looked up by index. Configuration rows become parallel lists of
 * swatches and ids, from which a starting look is filled in; the chosen look then becomes a
 * request, and the request is copied back into the character. Ids and toggle positions are
 * converted in both directions, with position 0 as the fallback for an id that does not parse.
 * Nothing here keeps state between calls apart from constant tables.
 */
#include "boot/character/look_rules.h"

#include <array>
#include <stdexcept>

#include "core/text/number_format.h"
#include "records/boot/account_save.h"
#include "records/boot/look_config.h"
#include "records/core/config_all.h"
#include "records/equipment/equipment_save.h"
#include "records/net/account_records.h"
#include "widgets/model3d/model_library.h"

namespace Velkar {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const ClassKit& StartingKit(int index) {
    static const std::array<ClassKit, kClassCount> kKits{{
        {"W0101", "A0201", "H0101", "CLASS_DESC_WARRIOR"},
        {"W0201", "A0301", "H0201", "CLASS_DESC_RANGER"},
        {"W0501", "A0101", "H0301", "CLASS_DESC_MAGE"},
    }};
    // Checked while `index` is still signed: the cast below would turn -1 into a huge position.
    if (index < 0 || index >= kClassCount) {
        throw std::out_of_range("no main-character class " + std::to_string(index));
    }
    return kKits[static_cast<std::size_t>(index)];
}

// Pairs two tables by class index: index 1 describes H0201 and A0301 as Archer, and W0201 as
// Archer with a Bow.
void DescribeClassKitLooks() {
    struct ClassLook {
        Engine::FigureRole role;
        Engine::FigureWeapon weapon;
    };
    // Rows must stay in the order of the kits in StartingKit; swapping two rows here would give
    // one class the look of another.
    static constexpr std::array<ClassLook, kClassCount> kLooks{{
        {Engine::FigureRole::Warrior, Engine::FigureWeapon::Sword},
        {Engine::FigureRole::Archer, Engine::FigureWeapon::Bow},
        {Engine::FigureRole::Mage, Engine::FigureWeapon::Staff},
    }};
    for (int index = 0; index < kClassCount; ++index) {
        const ClassKit& kit = StartingKit(index);
        const ClassLook& look = kLooks[static_cast<std::size_t>(index)];
        ModelLibrary::DescribeGear(kit.headGear, {.role = look.role});
        ModelLibrary::DescribeGear(kit.armor, {.role = look.role});
        ModelLibrary::DescribeGear(kit.weapon, {.role = look.role, .weapon = look.weapon});
    }
}

// Linear search that skips null cards. The returned id is a copy, so it stays valid when the
// inventory changes.
std::string FirstCardOf(const DicEquipmentCard& cards, std::string_view equipmentId) {
    for (std::size_t i = 0; i < cards.Size(); ++i) {
        const auto& card = cards.ValueAt(i);
        if (card && card->equipmentId == equipmentId) return card->genId;
    }
    return {};
}

// The configuration gives the colour without alpha; the added FF makes it opaque, so "FF8000" is
// parsed as "#FF8000FF".
glm::vec4 SwatchOf(std::string_view hex) {
    TextColour colour;
    if (!ColorUtilitites::ParseHtmlColour("#" + std::string(hex) + "FF", colour))
        return glm::vec4(1);
    return {colour.r, colour.g, colour.b, colour.a};
}

// Makes two passes: the customize colours are sorted by type into lists, then the tattoo colours
// are grouped under the skin colour they refer to.
LookOptions BuildLookOptions(const ConfigAll& config) {
    LookOptions options;
    for (const auto& row : config.CustomizeColor) {
        if (!row) continue;
        const glm::vec4 swatch = SwatchOf(row->color);
        switch (row->type) {
            case TypeCustomizeColor::SkinColor:
                // Swatch and id are pushed together in every case, so position i means the same
                // option in both lists. Keep the pair together when adding a type.
                options.skinColorSwatches.push_back(swatch);
                options.skinColorIDs.push_back(row->id);
                break;
            case TypeCustomizeColor::EyeColor:
                options.eyeColorSwatches.push_back(swatch);
                options.eyeColorIDs.push_back(row->id);
                break;
            case TypeCustomizeColor::HairColor:
                options.hairColorSwatches.push_back(swatch);
                options.hairColorIDs.push_back(row->id);
                break;
        }
    }
    // Presets are filed by the skin colour's value, so two rows of one colour share a preset.
    for (const auto& row : config.TattooColor) {
        if (!row) continue;
        // A tattoo row whose skin colour cannot be found is filed under white, together with the
        // presets of a truly white skin.
        glm::vec4 skin(1);
        if (const auto* found = config.CustomizeColorRef.Find(row->skinColorId); found && *found) {
            skin = SwatchOf((*found)->color);
        }
        SkinColorPreset* preset = nullptr;
        for (auto& known : options.skinTattooColorPresets) {
            // Exact comparison of floats works because both sides come from SwatchOf: the same hex
            // text gives the same four values.
            if (known.SkinColor == skin) preset = &known;
        }
        if (!preset) {
            options.skinTattooColorPresets.push_back({.SkinColor = skin, .TattooColors = {}});
            // Taken after push_back, which may move the elements; the pointer is looked up afresh
            // for every row and never kept across a push.
            preset = &options.skinTattooColorPresets.back();
        }
        preset->TattooColors.push_back(SwatchOf(row->color));
    }
    return options;
}

// The "00" is fixed text, so the id has three digits for indexes 0 to 8: index 0 gives "TC001",
// index 6 gives "TC007".
std::string TattooColorIdOf(int index) {
    return "TC00" + std::to_string(index + 1);
}

// Reads just the last character: "TC003" gives 2. A last character outside 1 to 9 gives 0, as in
// "TC010".
int TattooColorIndexOf(std::string_view tattooColorId) {
    if (tattooColorId.empty()) return 0;
    const char last = tattooColorId.back();
    if (last < '1' || last > '9') return 0;
    return last - '1';
}

int ShapeIndexOf(std::string_view id) {
    // The length is tested first, so id[0] is never read from an empty id. With seven shapes the
    // upper bound is '7': "7" gives 6, while "8" and "12" give 0.
    if (id.size() != 1 || id[0] < '1' || id[0] > '0' + kShapeCount) return 0;
    return id[0] - '1';
}

// Fills gaps field by field, so a partly saved look keeps what it has. Ids that are present are
// not checked against the options.
CustomSkinConfig InitialLook(const MainCharacterData& saved, const LookOptions& options) {
    const auto orFirst = [](const std::string& value, const std::vector<std::string>& ids) {
        // With no options to choose from, the empty value is passed on, since front() of an empty
        // list is undefined.
        if (!value.empty() || ids.empty()) return value;
        return ids.front();
    };
    const auto shape = [](const std::string& value) { return value.empty() ? "1" : value; };
    CustomSkinConfig look;
    look.faceId = shape(saved.faceId);
    look.hairId = shape(saved.hairId);
    look.tattoId = shape(saved.tattooId);
    look.skinColorId = orFirst(saved.skinColorId, options.skinColorIDs);
    look.eyeColorId = orFirst(saved.eyeColorId, options.eyeColorIDs);
    look.hairColorId = orFirst(saved.hairColorId, options.hairColorIDs);
    look.tattoColorId = saved.tattooColorId.empty() ? TattooColorIdOf(0) : saved.tattooColorId;
    look.active = 1;
    return look;
}

// The look comes from the screen, but the three inventory ids are taken from `character`, so
// saving a look leaves the equipment as it was.
CustomizeMainCharacterRequest BuildCustomizeRequest(const CustomSkinConfig& look, Sex sex,
                                                    const MainCharacterData& character,
                                                    std::string name) {
    CustomizeMainCharacterRequest request;
    request.faceId = look.faceId;
    request.hairId = look.hairId;
    request.tattooId = look.tattoId;
    request.eyeColorId = look.eyeColorId;
    request.skinColorId = look.skinColorId;
    request.hairColorId = look.hairColorId;
    request.tattooColorId = look.tattoColorId;
    // Female is sent as 1 and any other value as 0.
    request.sexIndex = sex == Sex::Female ? 1 : 0;
    request.weaponInventoryId = character.weaponInventoryId;
    request.armorInventoryId = character.armorInventoryId;
    request.headGearInventoryId = character.headGearInventoryId;
    request.nickName = std::move(name);
    return request;
}

// Copies from the request rather than from the screen, so the character holds exactly what was
// sent even if the selection has changed since. The nickname is not copied here. A field added to
// the request for saving needs a line here too.
void ApplySavedLook(const CustomizeMainCharacterRequest& request, MainCharacterData& character) {
    character.faceId = request.faceId;
    character.hairId = request.hairId;
    character.tattooId = request.tattooId;
    character.eyeColorId = request.eyeColorId;
    character.skinColorId = request.skinColorId;
    character.hairColorId = request.hairColorId;
    character.tattooColorId = request.tattooColorId;
    character.sexIndex = request.sexIndex;
    character.weaponInventoryId = request.weaponInventoryId;
    character.armorInventoryId = request.armorInventoryId;
    character.headGearInventoryId = request.headGearInventoryId;
}

}  // namespace Velkar
