/*
 * Turns hero, boss and gear ids into looks, builds 3D figures from those looks and hands out
 * copies. A hero load counts one use, finds or builds the template kept under the resource name
 * and returns a copy of it; dress parts, weapons, animation sets and tattoos are counted too, but
 * built afresh for each load. The counts live in InternalResourceManager, which reaches back into
 * Release through the hook that Instance installs. Figure kinds and gear descriptions are stored
 * outside the library object, so they can be set before it exists.
 */
#include "widgets/model3d/model_library.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "core/state/game_data.h"
#include "engine/animation/clip/figure_clips.h"
#include "engine/json/json.h"
#include "engine/log/log.h"
#include "engine/render3d/figure/figure_rig.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "platform/storage/files.h"
#include "records/core/config_all.h"
#include "records/guild/guild_boss_config.h"
#include "records/heroes/hero_config.h"
#include "screens/assets/internal_resource_manager.h"
#include "widgets/common/widget_texts.h"
#include "widgets/model3d/character_3d_model.h"

namespace Velkar {

namespace {

// Null until the first Instance call and again after Shutdown, so a reference from Instance must
// not be kept across a Shutdown.
std::unique_ptr<ModelLibrary> library;

// A stable seed from a name (FNV-1a): the same id always builds the same figure.
std::uint32_t SeedOf(const std::string& text) {
    std::uint32_t hash = 2166136261U;
    for (const char c : text) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would give a different seed on those platforms. The multiplication below wraps modulo
        // 2^32, as unsigned arithmetic does.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619U;
    }
    return hash;
}

// A race without a case of its own is drawn as a human.
Engine::FigureRace FigureRaceOf(RaceCharacterType race) {
    switch (race) {
        case RaceCharacterType::Machine:
            return Engine::FigureRace::Machine;
        case RaceCharacterType::Beast:
            return Engine::FigureRace::Beast;
        case RaceCharacterType::Transcended:
            return Engine::FigureRace::Transcended;
        case RaceCharacterType::Immortal:
            return Engine::FigureRace::Immortal;
        default:
            return Engine::FigureRace::Human;
    }
}

// Gives a tier from 0 to 4. Each P value shares the tier of its plain one, and a rarity without a
// case lands on 4, above Legendary; Unknown is listed by name so that it stays at 0 instead.
int FigureRarityOf(RarityCharacter rarity) {
    switch (rarity) {
        case RarityCharacter::Rare:
        case RarityCharacter::RareP:
            return 1;
        case RarityCharacter::Elite:
        case RarityCharacter::EliteP:
            return 2;
        case RarityCharacter::Legendary:
        case RarityCharacter::LegendaryP:
            return 3;
        case RarityCharacter::Unknown:
        case RarityCharacter::Common:
            return 0;
        default:
            return 4;
    }
}

// The role follows how a hero fights: spells make a mage; from afar piercing shots make an archer
// and blunt blessings a healer; up close blunt blows hold the line, piercing ones strike fast and
// blades make a warrior.
Engine::FigureRole RoleOf(bool ranged, TypeAttack attack) {
    switch (attack) {
        case TypeAttack::Magic:
            return Engine::FigureRole::Mage;
        case TypeAttack::Blunt:
            return ranged ? Engine::FigureRole::Healer : Engine::FigureRole::Guardian;
        case TypeAttack::Pierce:
            return ranged ? Engine::FigureRole::Archer : Engine::FigureRole::Assassin;
        // Takes Slash and every attack type not listed above, so a ranged Slash hero becomes an
        // Archer and a close one a Warrior.
        default:
            return ranged ? Engine::FigureRole::Archer : Engine::FigureRole::Warrior;
    }
}

Engine::FigureWeapon WeaponKindOf(const std::string& weaponTypeId) {
    static constexpr std::array kKinds{Engine::FigureWeapon::Sword,   Engine::FigureWeapon::Axe,
                                       Engine::FigureWeapon::Hammer,  Engine::FigureWeapon::Spear,
                                       Engine::FigureWeapon::Bow,     Engine::FigureWeapon::Staff,
                                       Engine::FigureWeapon::Daggers, Engine::FigureWeapon::Orb};
    // A seed of 12 gives 12 % 8 = 4, the Bow. Adding or reordering entries changes the weapon
    // drawn for ids that nobody described.
    return kKinds[SeedOf(weaponTypeId) % kKinds.size()];
}

Engine::FigureRole RoleOfWeapon(Engine::FigureWeapon kind) {
    switch (kind) {
        case Engine::FigureWeapon::Bow:
            return Engine::FigureRole::Archer;
        case Engine::FigureWeapon::Staff:
        case Engine::FigureWeapon::Orb:
            return Engine::FigureRole::Mage;
        case Engine::FigureWeapon::Daggers:
            return Engine::FigureRole::Assassin;
        case Engine::FigureWeapon::Hammer:
            return Engine::FigureRole::Guardian;
        default:
            return Engine::FigureRole::Warrior;
    }
}

// These are the kinds that RoleOfWeapon makes an Archer or a Mage. BuildWeapon uses both functions
// on one weapon, so a new ranged kind has to be entered in both.
bool IsRangedWeapon(Engine::FigureWeapon kind) {
    return kind == Engine::FigureWeapon::Bow || kind == Engine::FigureWeapon::Staff ||
           kind == Engine::FigureWeapon::Orb;
}

// Reads the fifth character of the name. Anything but 'F' there counts as male, and so does a name
// too short to have one; the size test keeps the index in range.
Velkar::Sex SexOfResource(const std::string& name) {
    // "PRB_F_..." is female.
    return name.size() > 4 && name[4] == 'F' ? Velkar::Sex::Female : Velkar::Sex::Male;
}

// The id that follows "PRB_S_" in a part's name.
std::string PartIdOf(const std::string& name) {
    // "PRB_F_1012" and "PRB_M_1012" both give "1012", so the two sexes of a piece share one seed
    // and one description. A name of six characters or fewer comes back whole.
    return name.size() > 6 ? name.substr(6) : name;
}

std::unordered_map<std::string, GearLook>& DescribedGear() {
    static std::unordered_map<std::string, GearLook> described;
    return described;
}

// The pointer leads into the map's own entry. Describing other gear leaves it valid, while
// describing the same id again changes what it shows.
const GearLook* DescriptionOf(const std::string& gearId) {
    const auto found = DescribedGear().find(gearId);
    return found == DescribedGear().end() ? nullptr : &found->second;
}

std::unordered_map<std::string, Engine::FigureKind>& FigureKinds() {
    static std::unordered_map<std::string, Engine::FigureKind> kinds;
    return kinds;
}

}  // namespace

// Replaces the whole map instead of merging into it. Templates already built keep their old kind,
// because TemplateOf builds a name once and then reuses it.
void ModelLibrary::SetFigureKinds(std::unordered_map<std::string, Engine::FigureKind> kinds) {
    FigureKinds() = std::move(kinds);
}

void ModelLibrary::LoadFigureKinds(const std::filesystem::path& file) {
    std::unordered_map<std::string, Engine::FigureKind> kinds;
    if (const auto text = Platform::Files::ReadWhole(file)) {
        try {
            const auto document = Engine::ParseJson(*text);
            const Engine::JsonView root = document.Root();
            // The IsObject test ends the loop before MemberAt is reached when the root is, say, an
            // array.
            for (std::size_t i = 0; i < root.Size() && root.IsObject(); ++i) {
                const auto [id, value] = root.MemberAt(i);
                if (!value.IsString()) continue;
                // The first entry wins if an id occurs twice, since emplace does not overwrite.
                if (const auto kind = Engine::FigureKindNamed(value.AsString()))
                    kinds.emplace(std::string(id), *kind);
            }
        } catch (const std::exception& error) {
            LogWarning(Engine::LogChannel::Render, "the figure kinds in {} do not read: {}",
                       file.string(), error.what());
        }
    }
    // Runs after a failed read as well, so kinds from an earlier load do not survive: a file that
    // does not parse leaves the map empty.
    SetFigureKinds(std::move(kinds));
}

Engine::FigureKind ModelLibrary::FigureKindOf(const std::string& id) {
    const auto found = FigureKinds().find(id);
    return found == FigureKinds().end() ? Engine::FigureKind::Auto : found->second;
}

// The key is the id without its "PRB_S_" prefix, as PartIdOf returns it. A second description of
// the same id replaces the first.
void ModelLibrary::DescribeGear(const std::string& gearId, GearLook look) {
    DescribedGear()[gearId] = look;
}

Engine::FigureRecipe ModelLibrary::GearRecipe(const std::string& name) {
    Engine::FigureRecipe recipe;
    recipe.race = Engine::FigureRace::Human;
    recipe.female = SexOfResource(name) == Velkar::Sex::Female;
    const std::string id = PartIdOf(name);
    // The seed comes from the id and not from the full name; hashing the name would give the male
    // and female versions of one piece different roles and rarities.
    recipe.seed = SeedOf(id);
    static constexpr std::array kRoles{Engine::FigureRole::Warrior, Engine::FigureRole::Guardian,
                                       Engine::FigureRole::Mage, Engine::FigureRole::Assassin};
    recipe.role = kRoles[recipe.seed % kRoles.size()];
    // Role and rarity use the same remainder: a seed of 10 gives 10 % 4 = 2, so role Mage and
    // rarity 2.
    recipe.rarity = static_cast<int>(recipe.seed % 4);
    // A description overrides only the role; seed and rarity still come from the id.
    if (const GearLook* look = DescriptionOf(id)) recipe.role = look->role;
    return recipe;
}

ModelLibrary& ModelLibrary::Instance() {
    if (!library) {
        // A new library starts with viewConfigSource and textureFactory unbound, so both have to
        // be bound again after a Shutdown.
        library = std::make_unique<ModelLibrary>();
        // The counts' clean-up lets go what this library keeps.
        InternalResourceManager::releaseModel = [](const std::string& name, bool clearEffects) {
            // The hook stays installed after Shutdown, hence the test; calling Instance here would
            // create a new library merely to release something from it.
            if (library) library->Release(name, clearEffects);
        };
    }
    return *library;
}

void ModelLibrary::Shutdown() {
    if (!library) return;
    // Destroyed explicitly, because a shared pointer held elsewhere could keep a node alive after
    // the map is gone.
    for (auto& entry : library->templates) entry.second->Destroy();
    library.reset();
    // The counts were of the templates just let go.
    InternalResourceManager::ForgetAll();
}

HeroLook ModelLibrary::LookOf(const FollowerCharacter& row) {
    HeroLook look;
    // A row with a projectile speed fights from afar: a Pierce hero with speed 12 becomes an
    // Archer, with speed 0 an Assassin.
    look.ranged = row.projectileSpeed > 0;
    look.attackType = row.attackType;
    look.skillType = row.skillType;
    look.scale = row.size > 0 ? row.size : 1;
    look.recipe.race = FigureRaceOf(row.race);
    look.recipe.seed = SeedOf(row.followerId);
    look.recipe.role = RoleOf(look.ranged, row.attackType);
    look.recipe.rarity = FigureRarityOf(row.rarity);
    look.recipe.female = row.sex == Velkar::Sex::Female;
    look.recipe.kind = FigureKindOf(row.followerId);
    return look;
}

// Tries the follower rows first, then the boss rows, then falls back on the id alone, so an id
// present in both tables looks like the follower.
HeroLook ModelLibrary::LookOf(const std::string& heroId) {
    if (const ConfigAll* config = GameData::TryConfig()) {
        // Find returns a pointer to a stored pointer, and either may be null, so both are tested
        // before the row is used.
        if (const auto* row = config->FollowerCharacterRef.Find(heroId); row && *row) {
            return LookOf(**row);
        }
        if (const auto* boss = config->DungeonBossConfigRef.Find(heroId); boss && *boss) {
            // A boss fights at its own reach, so its blows alone choose its kind.
            HeroLook look;
            look.attackType = (*boss)->attackType;
            look.skillType = (*boss)->skillType;
            look.recipe.race = FigureRaceOf((*boss)->race);
            look.recipe.seed = SeedOf(heroId);
            look.recipe.role = RoleOf(false, (*boss)->attackType);
            look.recipe.rarity = 4;
            look.recipe.female = (*boss)->sex == Velkar::Sex::Female;
            look.recipe.kind = FigureKindOf(heroId);
            // A boss without a positive size is drawn at 1.5, where a hero in the same case gets
            // 1.
            look.scale = (*boss)->size > 0 ? (*boss)->size : 1.5f;
            return look;
        }
    }
    // Reached when there is no configuration or no row for the id. Close-range Slash makes the
    // figure a Warrior, and rarity, sex and scale keep their defaults.
    HeroLook look;
    look.recipe.race = FigureRaceOf(WidgetTexts::RaceFromHeroId(heroId));
    look.recipe.seed = SeedOf(heroId);
    look.recipe.role = RoleOf(false, TypeAttack::Slash);
    look.recipe.kind = FigureKindOf(heroId);
    return look;
}

// View records are chosen once, here, and stay with the template. Binding viewConfigSource later
// affects only templates that are not built yet or have been released since.
std::shared_ptr<Engine::Node> ModelLibrary::BuildModel(const HeroLook& look,
                                                       const std::string& name,
                                                       const std::string& followerId) {
    auto node = Engine::FigureRig::Spawn(look.recipe, name);
    auto rig = node->Get<Engine::FigureRig>();
    auto model = node->Add<Character3DModel>();
    model->Rig = rig;
    model->BaseAnimator = Engine::AnimateFigure(*node);
    model->LocatorTopPoint = rig->Locator(Engine::FigureLocatorName::kTop);
    model->LocatorHitPoint = rig->Locator(Engine::FigureLocatorName::kHit);
    model->LocatorLeftHand = rig->Locator(Engine::FigureLocatorName::kHandL);
    model->LocatorRightHand = rig->Locator(Engine::FigureLocatorName::kHandR);
    model->LocatorLeftWeaponPoint = rig->Locator(Engine::FigureLocatorName::kWeaponL);
    model->LocatorRightWeaponPoint = rig->Locator(Engine::FigureLocatorName::kWeaponR);
    model->LocatorExtraPoint = rig->Locator(Engine::FigureLocatorName::kExtra);
    model->LocatorWeapon[0] = rig->Locator(Engine::FigureLocatorName::kMuzzle);
    // The custom base passes an empty followerId and so takes no records here; a custom-skin hero
    // gets them from its WeaponPart.
    if (viewConfigSource && !followerId.empty()) {
        const ModelViewConfigs configs = viewConfigSource(look);
        model->CurrentNormalAttackConfig = configs.normalAttack;
        model->CurrentSkillViewConfig = configs.skill;
        model->CurrentPassiveSkillViewConfig = configs.passiveSkill;
        model->SkillAudioClip = configs.skillSound;
    }
    // The look's scale is not applied to the node, so the template has unit size whatever the row
    // says.
    node->SetLocalScale(glm::vec3(1));
    node->SetTemplate(true);
    return node;
}

// The look comes as a function so that the configuration is searched only when the template has to
// be built; later requests for the name skip it.
std::shared_ptr<Engine::Node> ModelLibrary::TemplateOf(const std::string& name,
                                                       const std::function<HeroLook()>& look,
                                                       const std::string& followerId) {
    auto found = templates.find(name);
    if (found == templates.end()) {
        found = templates.emplace(name, BuildModel(look(), name, followerId)).first;
    }
    return found->second;
}

std::shared_ptr<Engine::Node> ModelLibrary::CopyOf(const std::shared_ptr<Engine::Node>& original) {
    auto copy = Instantiate(original);
    copy->SetName(original->Name());
    return copy;
}

std::shared_ptr<Engine::Node> ModelLibrary::FollowerTemplate(const std::string& heroId) {
    // Hero "h1" is kept under "PRB_h1". Release strips the same prefix to get the id back, so the
    // two must change together.
    return TemplateOf(kFollowerPrefix + heroId, [heroId] { return LookOf(heroId); }, heroId);
}

std::shared_ptr<Engine::Node> ModelLibrary::LoadFollower(const std::string& heroId) {
    InternalResourceManager::RefFollower(heroId);
    ++loads;
    return CopyOf(FollowerTemplate(heroId));
}

// The id is taken by value because the coroutine still needs it after the yield, when a caller's
// string might be gone.
Engine::Task<std::shared_ptr<Engine::Node>> ModelLibrary::LoadFollowerAsync(std::string heroId) {
    InternalResourceManager::RefFollower(heroId);
    co_await Engine::Yield();
    // The library is looked up again: a restart may have replaced it meanwhile.
    ModelLibrary& self = Instance();
    ++self.loads;
    co_return CopyOf(self.FollowerTemplate(heroId));
}

// Only lowers the count. The template itself goes when Release is called for its name.
void ModelLibrary::UnRefFollower(const std::string& heroId) {
    InternalResourceManager::UnRefFollower(heroId);
}

std::shared_ptr<Engine::Node> ModelLibrary::LoadCustomCharacterBase() {
    ++loads;
    return CopyOf(TemplateOf(
        kCustomBase,
        [] {
            HeroLook look;
            look.recipe.race = Engine::FigureRace::Human;
            look.recipe.role = Engine::FigureRole::Warrior;
            // The base holds nothing, since its weapon is loaded separately as a WeaponPart.
            look.recipe.weapon = Engine::FigureWeapon::None;
            return look;
        },
        ""));
}

void ModelLibrary::CountPart(const std::string& name) {
    InternalResourceManager::RefCustomCharResource(name);
    ++loads;
}

std::shared_ptr<const SkinPart> ModelLibrary::LoadPart(const std::string& name,
                                                       const std::string& slot) {
    CountPart(name);
    auto part = std::make_shared<SkinPart>();
    part->slot = slot;
    part->parts = Engine::FigurePartsOf(GearRecipe(name), part->slot);
    return part;
}

// Does not count a use, which lets Release build a weapon just to read its records without raising
// the count of the name being let go.
std::shared_ptr<WeaponPart> ModelLibrary::BuildWeapon(const std::string& name) const {
    auto weapon = std::make_shared<WeaponPart>();
    Engine::FigureRecipe recipe = GearRecipe(name);
    const GearLook* described = DescriptionOf(PartIdOf(name));
    // A described weapon kind wins; Auto or no description falls back on the hash of the type id,
    // so undescribed weapons of one type share a kind.
    weapon->kind = described && described->weapon != Engine::FigureWeapon::Auto
                       ? described->weapon
                       : WeaponKindOf(WeaponTypeId(PartIdOf(name)));
    recipe.weapon = weapon->kind;
    // The described role holds even if the described weapon is Auto, so the kind can come from the
    // id while the role does not.
    recipe.role = described ? described->role : RoleOfWeapon(weapon->kind);
    // A whole figure is built and only its weapon pieces and tips are taken from it; body, face
    // and hair are dropped.
    const Engine::FigureModel built = Engine::BuildFigure(recipe);
    std::vector<Engine::FigurePart> held, other;
    for (const Engine::FigurePart& part : built.parts) {
        if (part.slot == Engine::FigureSlot::kWeapon) held.push_back(part);
        if (part.slot == Engine::FigureSlot::kOffHand) other.push_back(part);
    }
    // A bow is held in the left hand; everything else in the right. The bow is built in the
    // left hand already, so it is the held piece and has nothing for the other hand.
    const bool bow = weapon->kind == Engine::FigureWeapon::Bow;
    weapon->UsingLocator =
        bow ? WeaponPart::LocatorUsing::LeftHand : WeaponPart::LocatorUsing::RightHand;
    weapon->parts = bow ? other : held;
    weapon->offHand = bow ? held : other;
    // A hand carries a tip of the weapon when the weapon puts a piece into it.
    const auto tip = [&](const char* locator,
                         const char* hand) -> std::optional<Engine::FigureLocator> {
        const int bone = built.BoneIndex(hand);
        const int at = built.LocatorIndex(locator);
        const bool holds = std::ranges::any_of(built.parts, [&](const Engine::FigurePart& part) {
            return part.bone == bone && (part.slot == Engine::FigureSlot::kWeapon ||
                                         part.slot == Engine::FigureSlot::kOffHand ||
                                         part.slot == Engine::FigureSlot::kGlow);
        });
        // Having the locator is not enough: without a weapon, off-hand or glow piece on that
        // hand's bone the tip stays absent.
        if (at < 0 || !holds) return std::nullopt;
        return built.locators[static_cast<std::size_t>(at)];
    };
    weapon->LocatorLeftWeaponPoint =
        tip(Engine::FigureLocatorName::kWeaponL, Engine::FigureBoneName::kHandL);
    weapon->LocatorRightWeaponPoint =
        tip(Engine::FigureLocatorName::kWeaponR, Engine::FigureBoneName::kHandR);
    if (viewConfigSource) {
        // The records are chosen from the weapon alone. A Staff gives ranged Pierce attacks with a
        // Magic skill, an Orb ranged Pierce with a Blunt skill, and an Axe close Slash with a
        // Blunt skill.
        HeroLook look;
        look.recipe = recipe;
        look.ranged = IsRangedWeapon(weapon->kind);
        look.attackType = look.ranged ? TypeAttack::Pierce : TypeAttack::Slash;
        look.skillType =
            weapon->kind == Engine::FigureWeapon::Staff ? TypeAttack::Magic : TypeAttack::Blunt;
        const ModelViewConfigs configs = viewConfigSource(look);
        weapon->CurrentSkillViewConfig = configs.skill;
        weapon->CurrentNormalAttackConfig = configs.normalAttack;
    }
    return weapon;
}

std::shared_ptr<const WeaponPart> ModelLibrary::LoadWeapon(const std::string& name) {
    CountPart(name);
    return BuildWeapon(name);
}

std::shared_ptr<const AnimatorData> ModelLibrary::LoadAnimatorData(const std::string& name) {
    CountPart(name);
    auto data = std::make_shared<AnimatorData>();
    // "PRB_F_anim_101" gives "101". Without an underscore rfind returns npos, npos + 1 wraps to 0
    // and the whole name is used.
    const std::string typeId = name.substr(name.rfind('_') + 1);
    Engine::FigureRecipe recipe;
    recipe.female = SexOfResource(name) == Velkar::Sex::Female;
    // Hashes the same type id as BuildWeapon does, so the animations fit the kind of an
    // undescribed weapon.
    recipe.weapon = WeaponKindOf(typeId);
    const Engine::FigureRole role = RoleOfWeapon(recipe.weapon);
    recipe.role = role;
    data->AnimatorOverride = Engine::MakeFigureController(Engine::BuildFigure(recipe), role);
    return data;
}

std::shared_ptr<const TattooTexture> ModelLibrary::LoadTattoo(const std::string& name) {
    CountPart(name);
    auto tattoo = std::make_shared<TattooTexture>();
    // "PRB_TT07" asks the factory for "07". With a factory bound, a name shorter than the prefix
    // makes substr throw std::out_of_range.
    if (textureFactory)
        tattoo->Texture = textureFactory(name.substr(std::string(kTattooPrefix).size()));
    return tattoo;
}

void ModelLibrary::UnRefCustomCharResource(const std::string& name) {
    InternalResourceManager::UnRefCustomCharResource(name);
}

// Effects are cleared before the template is destroyed, because the records that lead to them are
// read from the model.
void ModelLibrary::Release(const std::string& name, bool clearEffects) {
    const auto found = templates.find(name);
    if (clearEffects) {
        if (InternalResourceManager::IsWeaponPart(name)) {
            // Weapons are not kept, so one is built again to find its records; the local pointer
            // keeps them alive during ClearData.
            const auto weapon = BuildWeapon(name);
            Character3DModel::ClearData({weapon->CurrentSkillViewConfig.get()},
                                        weapon->CurrentNormalAttackConfig.get());
        } else {
            // A hero's template, loaded again if it was let go before.
            const std::string heroId = name.substr(std::string(kFollowerPrefix).size());
            const auto kept = found != templates.end() ? found->second : FollowerTemplate(heroId);
            if (const auto model = kept->Get<Character3DModel>()) model->ClearData();
        }
    }
    // Parts are built anew on every load, so only a hero's template is kept to destroy.
    if (const auto kept = templates.find(name); kept != templates.end()) {
        kept->second->Destroy();
        templates.erase(kept);
    }
}

std::string SexLetter(Velkar::Sex sex) {
    return sex == Velkar::Sex::Female ? "F" : "M";
}
std::string BodyResource(Velkar::Sex sex, const std::string& armorId) {
    return "PRB_" + SexLetter(sex) + "_" + armorId;
}
// The "F" before the id marks a face and not the sex: face "02" of a male is "PRB_M_F02", and its
// gear id is "F02".
std::string FaceResource(Velkar::Sex sex, const std::string& faceId) {
    return "PRB_" + SexLetter(sex) + "_F" + faceId;
}
std::string HairResource(Velkar::Sex sex, const std::string& headGearId) {
    return "PRB_" + SexLetter(sex) + "_" + headGearId;
}
std::string WeaponResource(Velkar::Sex sex, const std::string& weaponId) {
    return "PRB_" + SexLetter(sex) + "_" + weaponId;
}
std::string WeaponAnimResource(Velkar::Sex sex, const std::string& weaponTypeId) {
    return "PRB_" + SexLetter(sex) + "_anim_" + weaponTypeId;
}
std::string WeaponTypeId(const std::string& weaponId) {
    // "1012" gives "101"; an id shorter than three characters is returned whole.
    return weaponId.substr(0, 3);
}

}  // namespace Velkar
