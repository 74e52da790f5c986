/*
 * Supplies the badge nodes that tell whether the open hero's gear, signature weapon or artifact
 * has something to do. AddGearReddots appends slot gates and the leaves they name, passing the
 * judging functions along as callbacks. Those callbacks receive the user and the config as const
 * references but take the hero from ReddotOpenHero(), so SetReddotOpenHero has to come before a
 * check. The signature and artifact level checks compare the amounts held with the price of the
 * next level.
 */
#include "equipment/screens/gear_reddots.h"

#include "core/save/user_save_utilities.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/equipment/equipment_save.h"
#include "records/equipment/signature_artifact_config.h"
#include "records/heroes/hero_save.h"
#include "services/gear/equipment_utils.h"
#include "services/gear/hero_gear.h"
#include "services/gear/signature_utils.h"
#include "services/reddot/reddot_checker.h"
#include "services/reddot/reddot_open_hero.h"

namespace Velkar {
namespace {

using N = ReddotName;
// Stands in a level price for the artifact's own fragment item; ArtifactCanLevelUp replaces it
// with the row's fragmentId.
constexpr std::string_view kFragment = "FRAGMENT";

const InventoryCharacterCard& RequireOpenHero() {
    // Checking a gear leaf before a hero was set ends in this exception, not in an unlit badge.
    if (!ReddotOpenHero()) throw Engine::NullRef("no hero detail screen was opened");
    return *ReddotOpenHero();
}

// The artifact the hero wears, or null when it names none the inventory holds (a record
// dropped from a spoilt answer): such a hero counts as wearing nothing.
const ArtifactModel* WornArtifact(const User& user, const InventoryCharacterCard& hero) {
    if (hero.artifactId.empty()) return nullptr;
    const auto* found = user.artifacts.Find(hero.artifactId);
    // Find may yield no entry or an entry holding a null reference; both become null. The raw
    // pointer is owned by the user's artifacts, so it must not be kept beyond the check.
    return found && *found ? found->Get() : nullptr;
}

bool ArtifactCanLevelUp(const User& user, const ConfigAll& config) {
    const ArtifactModel* artifact = WornArtifact(user, RequireOpenHero());
    if (!artifact) return false;
    const auto& row = config.ArtifactConfigRef.At(artifact->artifactId);
    // The cap is tested before the price lookup, so an artifact at its maximum level does not ask
    // for a row at level + 1.
    if (artifact->level == row->maxLevel) return false;
    // This is a copy on purpose: the loop below rewrites item ids, and doing that on the config's
    // own list would leave one artifact's fragment in the price of the others.
    std::vector<Item> resource = config.ArtifactLevelUpConfigRef.At(artifact->level + 1)->resource;
    if (resource.size() < 2) throw std::out_of_range("an artifact level needs two resources");
    for (Item& item : resource) {
        if (item.itemId == kFragment) item.itemId = row->fragmentId;
    }
    // Both amounts must be held in full; holding exactly the price is enough. Entries after the
    // second are not looked at.
    return UserSaveUtilities::GetItemAmount(user, resource[0].itemId) >= resource[0].number &&
           UserSaveUtilities::GetItemAmount(user, resource[1].itemId) >= resource[1].number;
}

bool ArtifactCanBeWorn(const User& user, const ConfigAll&) {
    // A worn artifact turns this badge off, while ArtifactCanLevelUp needs one, so the two
    // artifact leaves are not lit together for the same hero.
    if (WornArtifact(user, RequireOpenHero())) return false;
    for (const auto& [id, artifact] : user.artifacts) {
        // One artifact can serve several heroes: with totalSlot 3 and two heroes listed it still
        // has room, with three it is full. Null entries are skipped.
        if (artifact && int(artifact->heroes.size()) < artifact->totalSlot) return true;
    }
    return false;
}

// The open hero's weapon is below its race's cap and the price of its next level is held.
bool SignatureCanLevelUp(const User& user, const ConfigAll&) {
    const InventoryCharacterCard& hero = RequireOpenHero();
    if (!hero.signature) return false;
    const int level = hero.signature->level;
    if (level >= SignatureEquipmentUtils::GetSignatureMaxLevel(hero.characterId)) return false;
    const auto price = SignatureEquipmentUtils::GetPriceOfLevel(hero, level + 1);
    // A next level without a price counts as not affordable.
    return price && UserSaveUtilities::GetItemAmount(user, price->itemId) >= price->number;
}

}  // namespace

void AddGearReddots(ReddotNodes& nodes) {
    nodes.push_back(ReddotChecker::Gate(N::WeaponSlot, {N::WeaponStrengthen}));
    nodes.push_back(ReddotChecker::Gate(N::HeadgearSlot, {N::HeadgearStrengthen}));
    nodes.push_back(ReddotChecker::Gate(N::ArmorSlot, {N::ArmorStrengthen}));
    nodes.push_back(ReddotChecker::Gate(N::JewelrySlot, {N::JewelryStrengthen}));
    const std::pair<N, EquipType> slots[] = {{N::WeaponStrengthen, EquipType::Weapon},
                                             {N::HeadgearStrengthen, EquipType::Headgear},
                                             {N::ArmorStrengthen, EquipType::Armor},
                                             {N::JewelryStrengthen, EquipType::Jewelry}};
    for (const auto& [name, type] : slots) {
        // The type is captured by value because the leaf is called after this function has
        // returned and the local slots table is gone.
        nodes.push_back(ReddotChecker::Leaf(name, [type](const User&, const ConfigAll&) {
            const InventoryCharacterCard& hero = RequireOpenHero();
            const auto piece = InventoryCharacterCardUtilitites::WornPieceOfType(hero, type);
            // An empty slot leaves the badge unlit, and the piece is dereferenced only after that
            // test.
            return piece && EquipmentUtils::CheckReddotStrengthenEquipment(*piece, hero);
        }));
    }
    nodes.push_back(ReddotChecker::Gate(N::SignatureWeaponSlot, {N::SignatureWeaponEnhance}));
    nodes.push_back(ReddotChecker::Leaf(N::SignatureWeaponEnhance, SignatureCanLevelUp));
    nodes.push_back(
        ReddotChecker::Gate(N::ArtifactSlot, {N::ArtifactEnhance, N::ArtifactAvailable}));
    nodes.push_back(ReddotChecker::Leaf(N::ArtifactEnhance, ArtifactCanLevelUp));
    nodes.push_back(ReddotChecker::Leaf(N::ArtifactAvailable, ArtifactCanBeWorn));
}

}  // namespace Velkar
