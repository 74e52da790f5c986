/*
 * Gives the summon hall its access to the loaded save and configuration, and turns races, summon
 * groups, item ids and hero ids into the text keys, emblems, pictures and names the screen shows.
 * Save and Config both go through Server, and the lookups fall back to a default or a null pointer
 * when nothing matches.
 */
#include "summons/screen/gacha_support.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "summons/screen/summon_emblems.h"

namespace Velkar::GachaSupport {

using ScreenTexts::Tr;

ServerManager& Server() {
    return ServerManager::Instance();
}

// SaveData must be set before the call, as it is dereferenced unchecked. The reference is to the
// live record: a write through it, such as the summon's counters, changes the player's save.
User& Save() {
    return *Server().SaveData;
}

const ConfigAll& Config() {
    return *Server().DataConfigs;
}

std::string RaceKey(RaceCharacterType race) {
    std::string name(Engine::EnumTableOf<RaceCharacterType>().NameOf(static_cast<int64_t>(race)));
    // Without this a value outside the enum's table would give the bare prefix "STRING_RACE_" as
    // its key.
    if (name.empty()) name = Engine::EnumName(RaceCharacterType::Unknown);
    std::transform(name.begin(), name.end(), name.begin(), ::toupper);
    return "STRING_RACE_" + name;
}

RaceCharacterType HeaderFaction(RaceCharacterType race) {
    switch (race) {
        case RaceCharacterType::Beast:
        case RaceCharacterType::Human:
            return race;
        default:
            return RaceCharacterType::Machine;
    }
}

// The views point at string literals, so a look stays valid after the call. A group without a case
// of its own gets the regular look.
GroupLook LookOf(ESummonGroupType group) {
    switch (group) {
        case ESummonGroupType::FactionSummon:
            return {"STRING_GROUP_FACTION", "STRING_HINT_FACTION",
                    SummonEmblemOf("gacha_small_faction")};
        case ESummonGroupType::FriendSummon:
            return {"STRING_GROUP_FRIEND", "STRING_HINT_FRIEND",
                    SummonEmblemOf("gacha_small_friend")};
        case ESummonGroupType::EmpoweredSummon:
            return {"STRING_GROUP_EMPOWERED", "STRING_HINT_EMPOWERED",
                    SummonEmblemOf("gacha_small_empowered")};
        default:
            return {"STRING_GROUP_REGULAR", "STRING_HINT_REGULAR",
                    SummonEmblemOf("gacha_small_all")};
    }
}

// The path is tried as written first; only a name without a slash is then searched for deeper. The
// result may be null, and the caller does not own it.
Engine::Label* LabelAt(Engine::Node& root, std::string_view path) {
    auto node = root.Find(path);
    if (!node && path.find('/') == std::string_view::npos) node = root.FindDeep(path);
    return node ? node->Get<Engine::Label>().get() : nullptr;
}

Engine::UiImage* ImageAt(Engine::Node& root, std::string_view path) {
    auto node = root.Find(path);
    if (!node && path.find('/') == std::string_view::npos) node = root.FindDeep(path);
    return node ? node->Get<Engine::UiImage>().get() : nullptr;
}

void ShowItemIcon(Engine::UiImage& image, const std::string& itemId) {
    IconManager* icons = IconManager::TryInstance();
    const Engine::Sprite* sprite = icons && !itemId.empty() ? icons->GetItemIcon(itemId) : nullptr;
    if (sprite) {
        image.SetSprite(*sprite);
    } else {
        // The image is set even without a sprite, so that a reused icon does not keep the previous
        // item's picture.
        image.SetSprite(std::string());
    }
}

std::string HeroName(const std::string& heroId) {
    return heroId.empty() ? std::string("+") : Tr("CHARACTER_" + heroId);
}

}  // namespace Velkar::GachaSupport
