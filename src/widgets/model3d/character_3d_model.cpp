/*
 * Dresses and spawns hero models, gathers the effect and projectile templates of their view
 * records for the pool, and drives the hero animator. InitData takes one of two paths: an ordinary
 * hero exposes the materials its figure already has, while a custom skin goes through
 * InitCustomSkin, which compares each requested part with the attached one and loads just what
 * changed. The "loaded" names remember what each part was taken from the library under, so a part
 * must be released before its name is overwritten. The colour and tattoo setters work through
 * AllMaterials, so they take effect once the parts have registered their materials there.
 * CharacterAnimation is separate and tolerates having no animator.
 */
#include "widgets/model3d/character_3d_model.h"

#include <cctype>
#include <cstdio>

#include "core/config/config_queries.h"
#include "core/containers/pool_manager.h"
#include "core/state/game_data.h"
#include "engine/animation/clip/animator.h"
#include "engine/log/log.h"
#include "engine/render3d/figure/figure_rig.h"
#include "engine/render3d/material.h"
#include "engine/scene/node.h"
#include "records/boot/look_config.h"
#include "records/core/config_all.h"
#include "records/heroes/hero_config.h"
#include "widgets/model3d/model_library.h"

namespace Velkar {

namespace {

constexpr int kPooledCopies = 5;

// "#RRGGBBFF"; clear black when the text does not read.
glm::vec4 ParseHtmlColour(const std::string& hex) {
    unsigned r = 0, g = 0, b = 0, a = 0;
    // The length is checked first, so a short or long text fails before the scan. "#FF8000FF"
    // reads as 255, 128, 0, 255 and comes out as about (1, 0.5, 0, 1).
    if (hex.size() != 9 || hex[0] != '#' ||
        std::sscanf(hex.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a) != 4) {
        return glm::vec4(0);
    }
    // The scan alone is too lenient: %2x also takes a sign or leading blanks, so "+1" would count
    // as a channel. Each character after the '#' has to be a hex digit.
    for (std::size_t i = 1; i < hex.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(hex[i]))) return glm::vec4(0);
    }
    return glm::vec4(r, g, b, a) / 255.0f;
}

// Lists are taken as collected: a template used by two records appears twice and is passed to the
// pool twice.
void RegisterTemplates(const ViewConfigTemplates& templates) {
    PoolManager* pool = &PoolManager::Instance();
    for (const auto& t : templates.effects) pool->Cached(t, kPooledCopies);
    for (const auto& t : templates.projectiles) pool->Cached(t, kPooledCopies);
}

// Mirrors RegisterTemplates over the same two lists, so a kind of template added to one has to be
// added to the other.
void ClearTemplates(const ViewConfigTemplates& templates) {
    PoolManager* pool = &PoolManager::Instance();
    for (const auto& t : templates.effects) pool->ClearCache(t);
    for (const auto& t : templates.projectiles) pool->ClearCache(t);
}

// Moves parts carried by one hand to the other.
std::vector<Engine::FigurePart> ToHand(std::vector<Engine::FigurePart> parts, int fromBone,
                                       int toBone) {
    // The vector came in by value, so the library's shared weapon part keeps its bones. Parts on a
    // bone other than fromBone stay where they are.
    for (auto& part : parts) {
        if (part.bone == fromBone) part.bone = toBone;
    }
    return parts;
}

}  // namespace

// ---- View records ------------------------------------------------------------------------------

namespace {
// A record without a template adds nothing, so the lists never hold null.
void AddParticle(const ParticlePlayConfig& config, ViewConfigTemplates& into) {
    if (config.ParticleTemplate) into.effects.push_back(config.ParticleTemplate);
}
// The projectile's own effect is collected even when the projectile itself has no template.
void AddProjectile(const ProjectileConfig& config, ViewConfigTemplates& into) {
    if (config.ProjectileTemplate) into.projectiles.push_back(config.ProjectileTemplate);
    AddParticle(config.ParticlePlay, into);
}
// Begin groups hold only effects; hit groups hold one effect and a list of projectiles, each of
// which may bring an effect of its own.
void AddGroups(const std::vector<BeginFxGroup>& begin, const std::vector<HitFxGroup>& hits,
               ViewConfigTemplates& into) {
    for (const auto& group : begin) {
        for (const auto& particle : group.ParticlePlay) AddParticle(particle, into);
    }
    for (const auto& group : hits) {
        AddParticle(group.ParticlePlay, into);
        for (const auto& projectile : group.ProjectileConfigs) AddProjectile(projectile, into);
    }
}
}  // namespace

void CollectTemplates(const NormalAttackConfig* normalAttack, ViewConfigTemplates& into) {
    if (normalAttack) AddGroups(normalAttack->BeginFxGroups, normalAttack->HitFxGroups, into);
}

// Walks each place in a skill record that can name a template. A field added to the record that
// carries an effect or projectile must be added here, or neither CachedData nor ClearData will see
// it.
void CollectTemplates(const SkillViewConfig* skill, ViewConfigTemplates& into) {
    if (!skill) return;
    AddGroups(skill->BeginFxGroups, skill->HitFxGroups, into);
    AddProjectile(skill->BounceConfig, into);
    AddProjectile(skill->LinearBounceConfig, into);
    AddProjectile(skill->LinearBounceEndConfig, into);
    // MultiShot has the shape of hit groups, so it goes through the same walk with no begin
    // groups.
    AddGroups({}, skill->MultiShot, into);
}

// ---- Model -------------------------------------------------------------------------------------

const SkillViewConfig* Character3DModel::GetSkillViewConfig(int abilityType) const {
    // The pointer is borrowed from the model: it may dangle once the record is replaced, as
    // AttachWeapon does with the active one.
    if (abilityType == 0) return CurrentSkillViewConfig.get();
    if (abilityType == 1) return CurrentPassiveSkillViewConfig.get();
    return nullptr;
}

// The main character and a model already dressed as custom answer without the configuration.
// Otherwise the hero id is looked up, and with no configuration loaded the answer is false.
bool Character3DModel::IsCustomSkin() const {
    if (IsMainChar() || customSkin) return true;
    const ConfigAll* config = GameData::TryConfig();
    return config && ConfigAllUtilitites::IsCustomSkin(*config, followerId);
}

// The skin row is copied into the dress, so the dress does not depend on the configuration staying
// loaded. With no configuration or no skin row, customSkin stays empty and InitData treats the
// hero as ordinary.
ModelDress ModelDress::Of(const FollowerCharacter& row) {
    ModelDress dress{.idInConfig = row.followerId, .sex = row.sex};
    if (const ConfigAll* config = GameData::TryConfig()) {
        if (const auto* skin = config->CustomSkinConfigRef.Find(row.followerId); skin && *skin) {
            dress.customSkin = std::make_shared<CustomSkinConfig>(**skin);
        }
    }
    return dress;
}

// An unknown id, or no configuration, still gives a usable dress: the id alone, with the default
// sex and no custom skin.
ModelDress ModelDress::Of(const std::string& heroId) {
    if (const ConfigAll* config = GameData::TryConfig()) {
        if (const auto* row = config->FollowerCharacterRef.Find(heroId); row && *row) {
            return Of(**row);
        }
    }
    return {.idInConfig = heroId};
}

void Character3DModel::InitData(const ModelDress& dress, bool needCachedData) {
    followerId = dress.idInConfig;
    if (dress.customSkin) {
        // Set before dressing, because the colour and tattoo setters called from InitCustomSkin go
        // through RequireCustom, which refuses a model that has a hero id and no such flag.
        customSkin = true;
        InitCustomSkin(*dress.customSkin, dress.sex, needCachedData);
        return;
    }
    // The map is emptied first so that no material of an earlier dress stays reachable under its
    // old name.
    AllMaterials.Clear();
    if (Rig) {
        AllMaterials.Set("0", Rig->GetMaterial("Body"));
        AllMaterials.Set("1", Rig->GetMaterial("Glow"));
    }
    if (needCachedData) CachedData();
}

// Brings the figure from the attached dress to the requested one. Parts are loaded and their
// materials set up first, the figure is rebuilt once, then colours that still differ are applied.
// Calling it again with the same dress loads nothing.
void Character3DModel::InitCustomSkin(const CustomSkinConfig& skin, Velkar::Sex sex,
                                      bool needCachedData) {
    ModelLibrary& library = ModelLibrary::Instance();
    // All colours are looked up before any part is touched, so a missing colour row throws while
    // the attached parts and their names are still intact.
    const glm::vec4 skinColor = GetColorByColorId(skin.skinColorId);
    const glm::vec4 eyeColor = GetColorByColorId(skin.eyeColorId);
    const glm::vec4 hairColor = GetColorByColorId(skin.hairColorId);
    const glm::vec4 tattooColor = GetTattooColor(skin.tattoColorId, skin.skinColorId);
    const bool sexChanged = sex != currentSex;
    // Each dress part is drawn with a material of its own, as the shader table sets it up.
    if (Rig) {
        Rig->SplitSlots({Engine::FigureSlot::kFace, Engine::FigureSlot::kHair,
                         Engine::FigureSlot::kWeapon, Engine::FigureSlot::kOffHand});
    }
    // Every slot that changes is put on in one rebuild of the figure.
    std::vector<Engine::FigureRig::SlotParts> dressing;
    // Copies the parts into a list of their own, so the figure does not share the vector held by
    // the library's part.
    const auto wear = [&dressing](const std::string& slot, std::vector<Engine::FigurePart> parts) {
        dressing.push_back(
            {slot, std::make_shared<const std::vector<Engine::FigurePart>>(std::move(parts))});
    };

    // The sex is part of the body's resource name, so a change of sex reloads it even under the
    // same armour id. The same holds for the face below.
    if (skin.armorId != currentBodyId || sexChanged) {
        // Must run before loadedBody is overwritten, as the old name is what the use is given back
        // under. On the first dressing the name is empty and nothing is released.
        ReleasePart(loadedBody);
        loadedBody = BodyResource(sex, skin.armorId);
        const auto part = library.LoadPart(loadedBody, Engine::FigureSlot::kBody);
        wear(part->slot, part->parts);
        currentBodyId = skin.armorId;
        if (auto material = PartMaterial(Engine::FigureSlot::kBody)) {
            // The body fills only the green channel, which carries the skin colour. It is coloured
            // here because a new body with an unchanged skin colour would not reach
            // ChangeSkinColor further down.
            SetFills(*material, {false, true, false, false});
            material->SetColor(Engine::MaterialProperty::kMaskFillColorGreen, skinColor);
            AllMaterials.Set("Body", material);
        }
    }
    if (skin.faceId != currentFaceId || sexChanged) {
        ReleasePart(loadedFace);
        // The tattoo is drawn by the face's material, so it is released and loaded again along
        // with the face.
        ReleasePart(loadedTattoo);
        loadedFace = FaceResource(sex, skin.faceId);
        const auto part = library.LoadPart(loadedFace, Engine::FigureSlot::kFace);
        loadedTattoo = ModelLibrary::kTattooPrefix + skin.tattoId;
        const auto tattoo = library.LoadTattoo(loadedTattoo);
        wear(part->slot, part->parts);
        currentFaceId = skin.faceId;
        if (auto material = PartMaterial(Engine::FigureSlot::kFace)) {
            // The face uses all four masks: red for the eyes, green for the skin, blue for the
            // hair colour, and the tattoo with its own colour and texture.
            SetFills(*material, {true, true, true, true});
            material->SetColor(Engine::MaterialProperty::kMaskFillColorRed, eyeColor);
            material->SetColor(Engine::MaterialProperty::kMaskFillColorGreen, skinColor);
            material->SetColor(Engine::MaterialProperty::kMaskFillColorBlue, hairColor);
            material->SetColor(Engine::MaterialProperty::kTattooColor, tattooColor);
            material->SetTexture(Engine::MaterialProperty::kTattooTexture, tattoo->Texture);
            AllMaterials.Set("Face", material);
        }
        // Recording the eye colour and tattoo id here makes the comparisons at the end skip them.
        // For the tattoo that saves a second release and load of the same texture.
        currentEyeColor = eyeColor;
        currentTattooId = skin.tattoId;
    }
    // Compared by id alone: a change of sex with the same head gear keeps the attached hair and
    // the name it was loaded under.
    if (skin.headGearId != currentHairId) {
        ReleasePart(loadedHair);
        loadedHair = HairResource(sex, skin.headGearId);
        const auto part = library.LoadPart(loadedHair, Engine::FigureSlot::kHair);
        wear(part->slot, part->parts);
        currentHairId = skin.headGearId;
        if (auto material = PartMaterial(Engine::FigureSlot::kHair)) {
            // All fills start off; ChangeHairColor turns blue on below. It is sure to run, since
            // the colour is reset to -1 and parsed channels lie between 0 and 1, so even the same
            // hair colour counts as changed.
            SetFills(*material, {false, false, false, false});
            AllMaterials.Set("Hair", material);
        }
        // A fresh hair part takes the colour again.
        currentHairColor = glm::vec4(-1);
    }
    currentSex = sex;
    if (skin.weaponId != currentWeaponId) {
        ReleasePart(loadedWeapon);
        loadedWeapon = WeaponResource(sex, skin.weaponId);
        const auto weapon = library.LoadWeapon(loadedWeapon);
        currentWeaponId = skin.weaponId;
        if (Rig) {
            // Parts come made for the right hand and their off-hand piece for the left.
            const bool left = weapon->UsingLocator == WeaponPart::LocatorUsing::LeftHand;
            const int handR = Rig->Model().BoneIndex(Engine::FigureBoneName::kHandR);
            const int handL = Rig->Model().BoneIndex(Engine::FigureBoneName::kHandL);
            wear(Engine::FigureSlot::kWeapon,
                 left ? ToHand(weapon->parts, handR, handL) : weapon->parts);
            // Put on even when the weapon has no off-hand piece: the empty list replaces the slot,
            // so the previous weapon's piece does not remain.
            wear(Engine::FigureSlot::kOffHand,
                 left ? ToHand(weapon->offHand, handL, handR) : weapon->offHand);
        }
        const std::string typeId = WeaponTypeId(skin.weaponId);
        // The animator controller belongs to the weapon type, so changing between two weapons of
        // one type keeps the controller and its loaded resource.
        if (typeId != currentWeaponTypeId) {
            ReleasePart(loadedWeaponAnim);
            loadedWeaponAnim = WeaponAnimResource(sex, typeId);
            const auto animation = library.LoadAnimatorData(loadedWeaponAnim);
            if (BaseAnimator) BaseAnimator->SetController(animation->AnimatorOverride);
            currentWeaponTypeId = typeId;
        }
        // The only place where a custom skin reaches CachedData: the weapon brings the view
        // records, so an unchanged weapon registers nothing, whatever needCachedData says.
        AttachWeapon(*weapon, needCachedData);
    }
    if (Rig) Rig->ReplaceSlots(std::move(dressing));
    // Follows the slot change so that the pose is sampled onto the new meshes.
    RebindAnimator(BaseAnimator);
    // From here on only differences are applied, through AllMaterials, so these steps must come
    // after the parts have registered their materials. With a new armour and the same colours,
    // none of the setters runs.
    if (hairColor != currentHairColor) {
        ChangeHairColor(hairColor);
        currentHairColor = hairColor;
    }
    if (eyeColor != currentEyeColor) {
        ChangeEyeColor(eyeColor);
        currentEyeColor = eyeColor;
    }
    if (skinColor != currentSkinColor) {
        ChangeSkinColor(skinColor);
        currentSkinColor = skinColor;
    }
    if (tattooColor != currentTattooColor) {
        ChangeTattooColor(tattooColor);
        currentTattooColor = tattooColor;
    }
    // Reached with a different id only when the face was kept; the call records the new id itself.
    if (skin.tattoId != currentTattooId) ChangeTattooTexture(skin.tattoId);
}

std::shared_ptr<Engine::Material> Character3DModel::PartMaterial(const std::string& slot) const {
    return Rig ? Rig->OwnMaterial(slot) : nullptr;
}

// Writes all four keywords, on or off, so nothing set earlier on the material lingers.
void Character3DModel::SetFills(Engine::Material& material, const MaskFills& fills) {
    material.SetKeyword(Engine::MaterialKeyword::kRedFill, fills.red);
    material.SetKeyword(Engine::MaterialKeyword::kGreenFill, fills.green);
    material.SetKeyword(Engine::MaterialKeyword::kBlueFill, fills.blue);
    material.SetKeyword(Engine::MaterialKeyword::kTattooFill, fills.tattoo);
}

// Takes over everything the model derives from its weapon: the holding hand, the weapon points,
// the active skill and attack records and the "Weapon" materials. The passive skill record is left
// alone.
void Character3DModel::AttachWeapon(const WeaponPart& weapon, bool needCachedData) {
    const bool left = weapon.UsingLocator == WeaponPart::LocatorUsing::LeftHand;
    weaponHand = left ? 0 : 1;
    hasOffHand = !weapon.offHand.empty();
    // The weapon's own tips become the model's weapon points; a tip the weapon lacks leaves
    // the point where the previous weapon had it.
    if (Rig) {
        const int handR = Rig->Model().BoneIndex(Engine::FigureBoneName::kHandR);
        const int handL = Rig->Model().BoneIndex(Engine::FigureBoneName::kHandL);
        const auto take = [&](const std::optional<Engine::FigureLocator>& point,
                              std::shared_ptr<Engine::Node>& locator, const char* name) {
            if (!point) return;
            int bone = point->bone;
            // A weapon in the left hand carries its right-hand tip over with its parts.
            if (left && bone == handR) bone = handL;
            // A bone the figure does not have leaves the point as it was, and avoids indexing
            // outside the bone list.
            if (bone < 0 || bone >= static_cast<int>(Rig->Bones().size())) return;
            // The node is made once and reused by later weapons, so whoever holds the locator
            // keeps following the current weapon.
            if (!locator) locator = Engine::Make<Engine::Node>(name);
            Rig->Bones()[static_cast<std::size_t>(bone)]->AddChild(locator);
            locator->SetLocalPosition(point->offset);
        };
        take(weapon.LocatorLeftWeaponPoint, LocatorLeftWeaponPoint,
             Engine::FigureLocatorName::kWeaponL);
        take(weapon.LocatorRightWeaponPoint, LocatorRightWeaponPoint,
             Engine::FigureLocatorName::kWeaponR);
    }
    CurrentSkillViewConfig = weapon.CurrentSkillViewConfig;
    CurrentNormalAttackConfig = weapon.CurrentNormalAttackConfig;
    // Drops every weapon material before the new ones are added. After a weapon with an off-hand
    // piece, "Weapon1" would otherwise survive a change to a single weapon. The index stays put
    // after an erase because the next entry moves into its place.
    for (std::size_t i = 0; i < AllMaterials.Size();) {
        if (AllMaterials.KeyAt(i).rfind("Weapon", 0) == 0) {
            AllMaterials.Erase(AllMaterials.KeyAt(i));
        } else {
            ++i;
        }
    }
    // The weapon's renderers in order: the piece in the holding hand, then the off-hand piece.
    std::vector<std::string> pieces{Engine::FigureSlot::kWeapon};
    // The position in this list gives the material name: the held piece is "Weapon0", the off-hand
    // piece "Weapon1".
    if (hasOffHand) pieces.push_back(Engine::FigureSlot::kOffHand);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (auto material = PartMaterial(pieces[i])) {
            SetFills(*material, {false, false, false, false});
            AllMaterials.Set("Weapon" + std::to_string(i), material);
        }
    }
    // Runs after the records are replaced, so the templates registered are those of the new
    // weapon.
    if (needCachedData) CachedData();
}

void Character3DModel::RebindAnimator(const std::shared_ptr<Engine::Animator>& animator) {
    // A dress part changes meshes, never bones, so the animator keeps its bones and values; only
    // the pose is shown again.
    if (animator) animator->Sample();
}

// Without a configuration every id takes the ordinary path. Only the custom path registers
// templates with the pool; a caller that needs them for an ordinary hero has to call CachedData.
std::shared_ptr<Character3DModel> Character3DModel::SpawnCharacter3DModel(
    const std::string& characterId, const std::shared_ptr<Engine::Node>& parent) {
    ModelLibrary& library = ModelLibrary::Instance();
    const ConfigAll* config = GameData::TryConfig();
    std::shared_ptr<Engine::Node> node;
    if (config && ConfigAllUtilitites::IsCustomSkin(*config, characterId)) {
        node = library.LoadCustomCharacterBase();
        if (parent) parent->AddChild(node);
        const auto model = node->Get<Character3DModel>();
        model->InitData(ModelDress::Of(*config->FollowerCharacterRef.At(characterId)), true);
        // Switched on after dressing, so the bare base is not activated by this function before it
        // wears its parts.
        node->SetActive(true);
        return model;
    }
    node = library.LoadFollower(characterId);
    if (parent) parent->AddChild(node);
    const auto model = node->Get<Character3DModel>();
    // Only the id is passed, so customSkin is empty and InitData takes the ordinary path.
    model->InitData(ModelDress{.idInConfig = characterId}, false);
    return model;
}

// An ordinary hero gives back its whole template. A custom-dressed model, main character or not,
// gives back its parts only with includeMain; otherwise nothing is released.
void Character3DModel::UnRefResource(bool includeMain) {
    ModelLibrary& library = ModelLibrary::Instance();
    if (!IsCustomSkin()) {
        library.UnRefFollower(followerId);
        return;
    }
    if (!includeMain) return;
    ReleaseParts();
}

void Character3DModel::ReleasePart(const std::string& loaded) {
    if (!loaded.empty()) ModelLibrary::Instance().UnRefCustomCharResource(loaded);
}

// The names stay set, so a second call would give back the same uses again; call it once, just
// before the model is dropped.
void Character3DModel::ReleaseParts() {
    for (const std::string* loaded :
         {&loadedBody, &loadedFace, &loadedTattoo, &loadedHair, &loadedWeapon, &loadedWeaponAnim})
        ReleasePart(*loaded);
}

// Registers what the current records name. The records have to be in place first, which is why
// AttachWeapon calls this last.
void Character3DModel::CachedData() {
    ViewConfigTemplates templates;
    CollectTemplates(CurrentSkillViewConfig.get(), templates);
    CollectTemplates(CurrentPassiveSkillViewConfig.get(), templates);
    CollectTemplates(CurrentNormalAttackConfig.get(), templates);
    RegisterTemplates(templates);
}

// Collects from the records held now, so to clear the templates of a weapon's records it has to
// run before another weapon replaces them. Records that are null are skipped.
void Character3DModel::ClearData() {
    ClearData({CurrentSkillViewConfig.get(), CurrentPassiveSkillViewConfig.get()},
              CurrentNormalAttackConfig.get());
}

void Character3DModel::ClearData(const std::vector<const SkillViewConfig*>& skillViewConfigs,
                                 const NormalAttackConfig* normalAttackConfig) {
    ViewConfigTemplates templates;
    for (const auto* skill : skillViewConfigs) CollectTemplates(skill, templates);
    CollectTemplates(normalAttackConfig, templates);
    ClearTemplates(templates);
}

// Looks only at the model's own state, unlike IsCustomSkin: a hero the configuration lists as
// custom is still refused until InitData has dressed it.
bool Character3DModel::RequireCustom(const char* what) const {
    if (customSkin || IsMainChar()) return true;
    Engine::LogInfo(Engine::LogChannel::Battle, "For Custom Skin only ({})", what);
    return false;
}

void Character3DModel::ChangeHairColor(const glm::vec4& color) {
    if (!RequireCustom("hair")) return;
    if (auto hair = AllMaterials.Find("Hair")) {
        // The hair takes its colour through the blue channel, which the shader fills only
        // with its keyword on.
        (*hair)->EnableKeyword(Engine::MaterialKeyword::kBlueFill);
        (*hair)->SetColor(Engine::MaterialProperty::kMaskFillColorBlue, color);
    }
    // The face's blue mask carries the hair colour too, so both change together. Its keyword was
    // already turned on when the face was put on.
    if (auto face = AllMaterials.Find("Face"))
        (*face)->SetColor(Engine::MaterialProperty::kMaskFillColorBlue, color);
}
void Character3DModel::ChangeEyeColor(const glm::vec4& color) {
    if (!RequireCustom("eyes")) return;
    if (auto face = AllMaterials.Find("Face"))
        (*face)->SetColor(Engine::MaterialProperty::kMaskFillColorRed, color);
}
void Character3DModel::ChangeSkinColor(const glm::vec4& color) {
    if (!RequireCustom("skin")) return;
    // Skin shows on both parts, so both take the colour. The tattoo colour also depends on the
    // skin colour id but is not updated here; InitCustomSkin looks it up for the pair.
    for (const char* part : {"Body", "Face"}) {
        if (auto material = AllMaterials.Find(part))
            (*material)->SetColor(Engine::MaterialProperty::kMaskFillColorGreen, color);
    }
}
void Character3DModel::ChangeTattooColor(const glm::vec4& color) {
    if (!RequireCustom("tattoo colour")) return;
    if (auto face = AllMaterials.Find("Face"))
        (*face)->SetColor(Engine::MaterialProperty::kTattooColor, color);
}

// Sets only the texture: the loaded name and tattoo id stay as they are. A null texture is logged
// and still passed to the material.
void Character3DModel::ChangeTattooTexture(const std::shared_ptr<Engine::Texture>& texture) {
    if (!RequireCustom("tattoo")) return;
    if (!texture) Engine::LogInfo(Engine::LogChannel::Battle, "Null texture tattoo");
    if (auto face = AllMaterials.Find("Face"))
        (*face)->SetTexture(Engine::MaterialProperty::kTattooTexture, texture);
}

// Swaps the held tattoo resource: the old one is released under its name before the name is
// replaced. The id is recorded last, so the next InitCustomSkin sees the tattoo as current.
void Character3DModel::ChangeTattooTexture(const std::string& tattooId) {
    if (!RequireCustom("tattoo")) return;
    ReleasePart(loadedTattoo);
    loadedTattoo = ModelLibrary::kTattooPrefix + tattooId;
    const auto tattoo = ModelLibrary::Instance().LoadTattoo(loadedTattoo);
    ChangeTattooTexture(tattoo->Texture);
    currentTattooId = tattooId;
}

// The row holds six hex digits without '#' or alpha: "FF8000" becomes "#FF8000FF", fully opaque.
glm::vec4 Character3DModel::GetColorByColorId(const std::string& colorId) {
    const auto& row = GameData::Config().CustomizeColorRef.At(colorId);
    return ParseHtmlColour("#" + row->color + "FF");
}

// The key joins both ids with a dash, so tattoo colour "3" on skin "2" reads row "3-2". Each pair
// in use needs a row of its own.
glm::vec4 Character3DModel::GetTattooColor(const std::string& tattooColorId,
                                           const std::string& skinColorId) {
    const auto& row = GameData::Config().TattooColorRef.At(tattooColorId + "-" + skinColorId);
    return ParseHtmlColour("#" + row->color + "FF");
}

// Points the clone's locators, animator and figure at its own copies rather than the source's. A
// new member that refers to a node or component of the model needs a line here too.
void Character3DModel::OnCloned(const Engine::CloneMap& map) {
    map.Remap(LocatorRightHand);
    map.Remap(LocatorLeftHand);
    map.Remap(LocatorTopPoint);
    map.Remap(LocatorHitPoint);
    map.Remap(LocatorExtraPoint);
    map.Remap(LocatorLeftWeaponPoint);
    map.Remap(LocatorRightWeaponPoint);
    for (auto& locator : LocatorWeapon) map.Remap(locator);
    map.Remap(BaseAnimator);
    map.Remap(Rig);
}

// ---- Animation ---------------------------------------------------------------------------------

void CharacterAnimation::SetAnimator(std::shared_ptr<Engine::Animator> animator) {
    baseAnimator = std::move(animator);
    if (!baseAnimator) return;
    // A length of 0 counts as no clip, so DeadAnimTime keeps its earlier value, 1 unless it was
    // changed.
    const float dead = baseAnimator->GetClipLength(kDeadClip);
    if (dead > 0) DeadAnimTime = dead;
}

// Returns the parameters to rest without changing the state being played; ResetData adds that.
void CharacterAnimation::ClearData() {
    if (!baseAnimator) return;
    baseAnimator->SetBool(kIsRun, false);
    for (const char* trigger :
         {kTriggerAttack, kTriggerDie, kTriggerSkill, kTriggerStopAttack, kTriggerStopSkill}) {
        baseAnimator->ResetTrigger(trigger);
    }
}

// Parameters are cleared before idle is played, so a trigger left waiting cannot pull the animator
// straight out of it.
void CharacterAnimation::ResetData() {
    ClearData();
    if (baseAnimator) baseAnimator->Play(kIdleState);
}

void CharacterAnimation::SetRun(bool isRun) {
    if (baseAnimator) baseAnimator->SetBool(kIsRun, isRun);
}
void CharacterAnimation::TriggerAttack() {
    if (baseAnimator) baseAnimator->SetTrigger(kTriggerAttack);
}
void CharacterAnimation::ResetTriggetAttack() {
    if (baseAnimator) baseAnimator->ResetTrigger(kTriggerAttack);
}
void CharacterAnimation::TriggerStopAttack() {
    if (baseAnimator) baseAnimator->SetTrigger(kTriggerStopAttack);
}
void CharacterAnimation::TriggerStopSkill() {
    if (baseAnimator) baseAnimator->SetTrigger(kTriggerStopSkill);
}
// ClearData comes first: it drops a waiting attack or skill that could compete with the death, and
// it also resets the die trigger, so the order cannot be reversed.
void CharacterAnimation::TriggerDead() {
    ClearData();
    if (baseAnimator) baseAnimator->SetTrigger(kTriggerDie);
}
// Stop triggers still waiting from an earlier action are dropped first, or they could end the
// skill as soon as it starts.
void CharacterAnimation::TriggerSkill() {
    if (!baseAnimator) return;
    baseAnimator->ResetTrigger(kTriggerStopSkill);
    baseAnimator->ResetTrigger(kTriggerStopAttack);
    baseAnimator->SetTrigger(kTriggerSkill);
}

}  // namespace Velkar
