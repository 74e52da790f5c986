/*
 * Turns ids and enum values into sprite names and asks the resource manager for them, through
 * Bundle for bundle sprites and through Atlas for the shipped groups. Square portraits are cut out
 * of the small character cards and cached, and chat icons are cached by id; the other lookups ask
 * the resource manager on each call. Some lookups have a default picture for a name that finds
 * nothing, the rest hand the null on, so callers must expect null.
 */
#include "screens/icons/icon_manager.h"

#include <cctype>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/render/gl/texture.h"
#include "engine/render/sprite.h"
#include "engine/text/letter_case.h"
#include "screens/assets/resource_manager.h"

namespace Velkar {
namespace {

IconManager* instance = nullptr;

// How far below the small card's top the square portrait begins, in pixels of a full card.
constexpr float kPortraitTopInset = 50;

}  // namespace

// The uv holds left, top, right and bottom as fractions of the texture. The inset is meant for a
// card of OriginalSpriteHeight, so the height a shorter card lacks is taken off it. A card 200
// wide and 20 pixels short, with its top at 0.5 of a texture 1000 high, starts at 500 + 50 - 20 =
// 530 and ends at 730, giving 0.53 and 0.73.
glm::vec4 PortraitUv(glm::vec4 cardUv, glm::vec2 cardSize, glm::vec2 textureSize) {
    const float width = cardSize.x;
    const float top = cardUv.y * textureSize.y + kPortraitTopInset -
                      (IconManager::OriginalSpriteHeight - cardSize.y);
    return {cardUv.x, top / textureSize.y, cardUv.z, (top + width) / textureSize.y};
}

// RaceIconName builds sprite names from these words, so they must stay spelled as the race
// pictures are.
const char* RaceName(RaceCharacterType race) {
    switch (race) {
        case RaceCharacterType::Machine:
            return "Machine";
        case RaceCharacterType::Beast:
            return "Beast";
        case RaceCharacterType::Human:
            return "Human";
        case RaceCharacterType::Transcended:
            return "Transcended";
        case RaceCharacterType::Immortal:
            return "Immortal";
        case RaceCharacterType::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

IconManager::IconManager(ResourceManager& resources,
                         std::function<std::optional<std::string>(std::string_view)> overrideIcon)
    : resources(resources), overrideIcon(std::move(overrideIcon)) {}

IconManager::~IconManager() {
    // Destroying a manager that is not the registered one leaves the registered one in place.
    if (instance == this) instance = nullptr;
}

IconManager& IconManager::Instance() {
    if (!instance) throw std::logic_error("there is no icon manager");
    return *instance;
}

IconManager* IconManager::TryInstance() {
    return instance;
}

void IconManager::SetInstance(IconManager* manager) {
    instance = manager;
}

const Engine::Sprite* IconManager::Bundle(std::string_view name) {
    return resources.LoadSprite(name);
}

// Group "chat" is looked up as "atlas/chat".
const Engine::Sprite* IconManager::Atlas(std::string_view group, std::string_view name) {
    return resources.LoadBuiltinSprite(fmt::format("atlas/{}", group), name);
}

const Engine::Sprite* IconManager::GetItemIcon(std::string_view itemId) {
    // Calling an empty std::function would throw, hence the first test. An override that answers
    // nothing or an empty name leaves the item with the sprite of its own id.
    if (overrideIcon) {
        if (const auto name = overrideIcon(itemId); name && !name->empty()) return Bundle(*name);
    }
    return Bundle(itemId);
}

const Engine::Sprite* IconManager::GetFrameIcon(std::string_view id) {
    return Bundle(id);
}

const Engine::Sprite* IconManager::GetCharacterSmallCard(std::string_view characterId) {
    return Bundle(characterId);
}

const Engine::Sprite* IconManager::GetCharacterPosterCard(std::string_view characterId) {
    return Bundle(fmt::format("poster_{}", characterId));
}

const Engine::Sprite* IconManager::GetCharacterBigCard(std::string_view characterId) {
    return Bundle(fmt::format("char_big_{}", characterId));
}

Engine::Task<const Engine::Sprite*> IconManager::GetCharacterBigCardAsync(std::string characterId) {
    return resources.LoadSpriteAsync(fmt::format("char_big_{}", characterId));
}

// The cache owns each portrait through a unique_ptr, so a returned pointer stays good while the
// map grows. Only a portrait cut from a texture page is cached; the other outcomes are worked out
// again on the next call.
const Engine::Sprite* IconManager::GetCharacterIcon(std::string_view characterId) {
    if (characterId.empty()) return nullptr;
    if (const auto found = iconCharactersDic.find(characterId); found != iconCharactersDic.end())
        return found->second.get();
    const Engine::Sprite* card = GetCharacterSmallCard(characterId);
    std::unique_ptr<Engine::Sprite> portrait;
    if (card && card->texture) {
        const glm::vec2 texture = glm::vec2(card->texture->Size());
        const float width = card->size.x;
        const float height = card->size.y;
        // The square's top edge lies 50 pixels below the top of a full-height card.
        const float top =
            card->uv.y * texture.y + kPortraitTopInset - (OriginalSpriteHeight - height);
        // The copy keeps the card's texture, so the portrait is only a smaller window onto the
        // same page and no pixels are copied.
        portrait = std::make_unique<Engine::Sprite>(*card);
        portrait->uv = {card->uv.x, top / texture.y, card->uv.z, (top + width) / texture.y};
        portrait->size = {width, width};
        // The copied border was measured for the whole card, not for the square.
        portrait->border = {0, 0, 0, 0};
        portrait->name = fmt::format("{}_portrait", characterId);
    }
    if (!portrait && card) {
        // The card is not on a texture page yet: cut the square from its picture instead, so
        // the portrait shows once the page is made.
        const int top = int(kPortraitTopInset - (OriginalSpriteHeight - card->size.y));
        // Here `top` counts from the top of the card's own picture, not of a page: a card 20
        // pixels short of the full height gives 30. The result stays out of the cache, so a later
        // call can use the page instead.
        return resources.LoadSpriteSquare(characterId, fmt::format("{}_portrait", characterId),
                                          top);
    }
    // A card that is not there at all is asked again next time.
    if (!portrait) return nullptr;
    // Taken before the move, which leaves `portrait` null.
    const Engine::Sprite* result = portrait.get();
    iconCharactersDic.emplace(std::string(characterId), std::move(portrait));
    return result;
}

const Engine::Sprite* IconManager::GetMainCharacterIcon(std::string_view equipmentId) {
    // Only the first three characters count: "ABC123" asks for "Main_ABC". A shorter id is used
    // whole, as substr cuts only what is there.
    return GetCharacterIcon(fmt::format("Main_{}", equipmentId.substr(0, 3)));
}

const Engine::Sprite* IconManager::GetMainCharacterSmallCard(std::string_view equipmentId) {
    // Each call logs an error, yet the card is still looked up and returned.
    Engine::LogError(Engine::LogChannel::Render, "ko con main nua");
    return GetCharacterSmallCard(fmt::format("Main_{}", equipmentId.substr(0, 3)));
}

const Engine::Sprite* IconManager::GetMainCharacterBigCard(std::string_view equipmentId) {
    Engine::LogError(Engine::LogChannel::Render, "ko con main nua");
    return GetCharacterBigCard(fmt::format("Main_{}", equipmentId.substr(0, 3)));
}

std::string IconManager::RaceIconName(RaceCharacterType race) {
    return fmt::format("Race_{}", RaceName(race));
}

const Engine::Sprite* IconManager::GetRaceIcon(RaceCharacterType race) {
    return Bundle(RaceIconName(race));
}

const Engine::Sprite* IconManager::GetClassIcon(RangeType type) {
    switch (type) {
        case RangeType::Close:
            return Bundle("Close");
        case RangeType::Far:
            return Bundle("Far");
        case RangeType::Unknown:
            return Bundle("Unknown");
    }
    // Reached only by a number that is none of the named types.
    return nullptr;
}

const Engine::Sprite* IconManager::GetSignatureSkillIcon(std::string_view itemId) {
    return Bundle(fmt::format("SKILL_{}", itemId));
}

std::string IconManager::ActiveSkillIconName(std::string_view id) {
    std::string name(id);
    // An id with a dash loses its last character unless it starts with 'B': "A01-1a" becomes
    // "A01-1", while "B01-1a" and "A011a" stay whole. The dash is tested first, which also proves
    // the name is not empty before front() and pop_back().
    if (name.find('-') != std::string::npos && name.front() != 'B') name.pop_back();
    return name;
}

const Engine::Sprite* IconManager::GetActiveSkillIcon(std::string_view id) {
    // An empty id stops here, so no sprite is asked for under an empty name.
    if (id.empty()) return nullptr;
    return Bundle(ActiveSkillIconName(id));
}

const Engine::Sprite* IconManager::GetGuildAvatarIcon(std::string_view id) {
    // An unknown avatar id shows avatar 1 instead of an empty picture.
    if (const auto* sprite = Bundle(fmt::format("guild_avatar_{}", id))) return sprite;
    return Bundle("guild_avatar_1");
}

const Engine::Sprite* IconManager::GetGuildAvatarIcon(int id) {
    return GetGuildAvatarIcon(std::to_string(id));
}

const Engine::Sprite* IconManager::GetGuildRoleIcon(std::string_view name) {
    return Bundle(fmt::format("guild_role_{}", Engine::ToLowerAscii(name)));
}

const Engine::Sprite* IconManager::GetGuildRegionIcon(std::string_view regionName) {
    // Lower-cased because the flag names are: "English" finds "flag_english", also the flag shown
    // for a region without one.
    if (const auto* sprite = Bundle(fmt::format("flag_{}", Engine::ToLowerAscii(regionName))))
        return sprite;
    return Bundle("flag_english");
}

const Engine::Sprite* IconManager::GetFlatformIcon(std::string_view platformId) {
    // The platform id is lower-cased too, and one without a picture gets "icon_default".
    if (const auto* sprite =
            Atlas("setting", fmt::format("icon_{}", Engine::ToLowerAscii(platformId))))
        return sprite;
    return Atlas("setting", "icon_default");
}

const Engine::Sprite* IconManager::GetStatIcon(StatType type) {
    switch (type) {
        case StatType::Attack:
            return Atlas("general", "icon_attack");
        case StatType::Defence:
            return Atlas("general", "icon_armor");
        case StatType::Critical:
            return Atlas("general", "icon_critical-rate");
        case StatType::CriticalDamage:
            return Atlas("general", "icon_critical-damage");
        case StatType::AttackRate:
            return Atlas("general", "icon_info_char_speed");
        // Every other stat shows the hit point icon, so a new StatType needs its own case to look
        // different.
        default:
            return Atlas("general", "icon_info_char_hitpoint");
    }
}

const Engine::Sprite* IconManager::GetStarSprite() {
    return Atlas("star", "icon_info_char_star_0");
}

const Engine::Sprite* IconManager::GetBuffIcon(EquipmentStatType type) {
    // Ordered by the number of EquipmentStatType: value 3 gives "buff_criticaldamage". A new entry
    // needs the limit of 6 below raised with it.
    static constexpr const char* names[] = {"attack",         "defense", "critical",
                                            "criticaldamage", "hp",      "attackrate"};
    const int index = int(type);
    if (index >= 0 && index < 6) {
        if (const auto* sprite = Atlas("buff", fmt::format("buff_{}", names[index]))) return sprite;
    }
    // Serves both a type outside the table and a table name without a sprite.
    return Atlas("buff", "buff_attack");
}

const Engine::Sprite* IconManager::GetChatIcon(std::string_view iconId) {
    if (iconId.empty()) return nullptr;
    if (const auto found = iconChatsDic.find(iconId); found != iconChatsDic.end())
        return found->second;
    const auto* sprite = Atlas("chat", iconId);
    // A null is stored too, so an icon not found once is not looked up again by this manager.
    iconChatsDic.emplace(std::string(iconId), sprite);
    return sprite;
}

// Skips names whose sprite does not load, so the list holds no null but can be shorter than the
// list of names. It neither reads nor fills the chat icon cache.
std::vector<const Engine::Sprite*> IconManager::GetAllIcon() {
    std::vector<const Engine::Sprite*> stickers;
    for (const std::string& name : resources.BuiltinSpriteNames("atlas/chat")) {
        if (const auto* sprite = Atlas("chat", name)) stickers.push_back(sprite);
    }
    return stickers;
}

// The id is the sprite name as it stands, with no prefix, change of case or default picture;
// GetEventIcon works the same way.
const Engine::Sprite* IconManager::GetBundleIcon(std::string_view bundleId) {
    return Atlas("bundle", bundleId);
}

const Engine::Sprite* IconManager::GetEventIcon(std::string_view itemId) {
    return Atlas("event", itemId);
}

}  // namespace Velkar
