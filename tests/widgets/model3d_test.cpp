// Hero models: dressing a custom skin part by part (and nothing twice), the hand a weapon is
// held in, the animation set per weapon type, colours, and what an ordinary hero refuses.
#include <gtest/gtest.h>

#include <fstream>

#include "core/containers/pool_manager.h"
#include "engine/animation/clip/animator.h"
#include "engine/render3d/figure/figure_rig.h"
#include "engine/render3d/material.h"
#include "engine/scene/node.h"
#include "records/boot/look_config.h"
#include "records/heroes/hero_config.h"
#include "screens/assets/internal_resource_manager.h"
#include "tests/battle_view/battle_view_fixture.h"
#include "tests/support/scratch.h"
#include "widgets/heroes/character_3d_view_ui.h"
#include "widgets/model3d/character_3d_model.h"
#include "widgets/model3d/model_library.h"

namespace Velkar::Testing {
namespace {

class Model3dTest : public BattleViewTest {
public:
    Model3dTest() {
        // The counts live with the model library, which outlives a test: start from none tracked.
        InternalResourceManager::ForceStop();
        InternalResourceManager::ClearCachedUnusedFollower();
        InternalResourceManager::ClearCachedUnusedMainCharPart();
        root = scenes.FindDeep("Battle");
        custom = Character3DModel::SpawnCharacter3DModel("C1", root);
        skin = *GameData::Config().CustomSkinConfigRef.At("C1");
        dress = ModelDress::Of("C1");
    }
    void Dress() {
        dress.customSkin = std::make_shared<CustomSkinConfig>(skin);
        custom->InitData(dress, false);
    }
    ModelLibrary& Library() { return ModelLibrary::Instance(); }
    // Uses counted of a main-character part and of a hero's model; 0 when not tracked.
    static int PartUses(const std::string& name) {
        const int* uses = InternalResourceManager::CustomCharPartUsing().Find(name);
        return uses ? *uses : 0;
    }
    static int HeroUses(const std::string& heroId) {
        const int* uses = InternalResourceManager::FollowerUsing().Find(heroId);
        return uses ? *uses : 0;
    }

    std::shared_ptr<Engine::Node> root;
    std::shared_ptr<Character3DModel> custom;
    CustomSkinConfig skin;
    ModelDress dress;
};

TEST_F(Model3dTest, DressingReplacesOnlyWhatChanged) {
    EXPECT_TRUE(custom->IsCustomSkin());
    EXPECT_EQ(custom->CurrentBodyId(), "A01");
    EXPECT_EQ(custom->CurrentSex(), Sex::Female);
    EXPECT_EQ(custom->CurrentTattooId(), "3");
    EXPECT_EQ(PartUses("PRB_F_A01"), 1);
    EXPECT_EQ(PartUses("PRB_F_F01"), 1) << "the face: PRB_ + S + _F + id";
    EXPECT_EQ(PartUses("PRB_F_HG01"), 1) << "hair comes from the head gear id";
    EXPECT_EQ(PartUses("PRB_F_anim_W01"), 1);
    EXPECT_EQ(PartUses("PRB_TT3"), 1);
    EXPECT_NEAR(custom->CurrentSkinColor().r, 0xF2 / 255.0f, 1e-4);
    EXPECT_FLOAT_EQ(custom->CurrentSkinColor().a, 1);

    const int loads = Library().LoadCount();
    Dress();
    EXPECT_EQ(Library().LoadCount(), loads) << "the same row loads nothing";

    dress.sex = Sex::Male;
    Dress();
    EXPECT_EQ(PartUses("PRB_F_A01"), 0);
    EXPECT_EQ(PartUses("PRB_M_A01"), 1);
    EXPECT_EQ(PartUses("PRB_M_F01"), 1);
    EXPECT_EQ(PartUses("PRB_F_HG01"), 1) << "hair and weapon stay: their ids are the same";
    EXPECT_EQ(PartUses("PRB_TT3"), 1) << "the face brings its tattoo again";
    EXPECT_EQ(Library().LoadCount(), loads + 3) << "body, face and the face's tattoo";

    custom->UnRefResource(false);
    EXPECT_EQ(PartUses("PRB_M_A01"), 1) << "a custom skin keeps its parts without main";
    custom->UnRefResource(true);
    // Each part is given back under the name it was loaded with: the hair and the weapon kept
    // across the change of sex are the female ones.
    const std::pair<const char*, int> after[] = {
        {"PRB_M_A01", 0}, {"PRB_M_F01", 0},      {"PRB_F_HG01", 0}, {"PRB_F_W01x", 0},
        {"PRB_TT3", 0},   {"PRB_F_anim_W01", 0}, {"PRB_F_A01", 0},
    };
    for (const auto& [name, uses] : after) EXPECT_EQ(PartUses(name), uses) << name;
    EXPECT_FALSE(InternalResourceManager::CustomCharPartUsing().Contains("PRB_M_HG01"));
}

TEST_F(Model3dTest, WeaponsGoToTheirHandAndTypesKeepTheirAnimationSet) {
    const auto animator = custom->BaseAnimator->Controller();
    skin.weaponId = "W01y";  // same type "W01"
    Dress();
    EXPECT_EQ(custom->CurrentWeaponId(), "W01y");
    EXPECT_EQ(custom->BaseAnimator->Controller(), animator) << "same type, same animation set";
    EXPECT_EQ(PartUses("PRB_F_anim_W01"), 1);
    // Find a weapon type that the library holds in the left hand (bows) and one in the right.
    bool sawLeft = false, sawRight = false;
    for (int i = 0; i < 40 && !(sawLeft && sawRight); ++i) {
        skin.weaponId = "X" + std::to_string(10 + i) + "z";
        Dress();
        (custom->WeaponHand() == 0 ? sawLeft : sawRight) = true;
    }
    EXPECT_TRUE(sawLeft && sawRight);
    EXPECT_NE(custom->BaseAnimator->Controller(), animator) << "another type, another set";
    EXPECT_EQ(PartUses("PRB_F_anim_W01"), 0);
    EXPECT_TRUE(custom->AllMaterials.Contains("Weapon0"));
}

// Each dress part is drawn with a material of its own, set up as the skin shader needs it:
// the body fills the skin channel, the face all four, the hair and the weapon none.
TEST_F(Model3dTest, EveryPartHasItsOwnMaterialWithItsOwnChannels) {
    using Engine::MaterialKeyword::kBlueFill;
    using Engine::MaterialKeyword::kGreenFill;
    using Engine::MaterialKeyword::kRedFill;
    using Engine::MaterialKeyword::kTattooFill;
    namespace Property = Engine::MaterialProperty;
    const auto rgb = [](int r, int g, int b) { return glm::vec4(r, g, b, 255) / 255.0f; };
    const glm::vec4 skinS1 = rgb(0xF2, 0xC8, 0xA0), eyeE1 = rgb(0x30, 0x70, 0xFF),
                    hairR1 = rgb(0xAA, 0x20, 0x20), tattooT1S1 = rgb(0x20, 0x20, 0x20);
    const auto& materials = custom->AllMaterials;
    ASSERT_GE(materials.Size(), 4u);
    EXPECT_EQ(materials.KeyAt(0), "Body");
    EXPECT_EQ(materials.KeyAt(1), "Face");
    EXPECT_EQ(materials.KeyAt(2), "Hair");
    EXPECT_EQ(materials.KeyAt(3), "Weapon0");
    const auto body = materials.At("Body"), face = materials.At("Face"),
               hair = materials.At("Hair"), weapon = materials.At("Weapon0");
    EXPECT_NE(body, face);
    EXPECT_NE(face, hair);
    EXPECT_NE(hair, weapon);
    EXPECT_NE(body, Engine::FigureBodyMaterial()) << "not the material every figure shares";

    struct Fills {
        const char* part;
        std::shared_ptr<Engine::Material> material;
        bool red, green, tattoo;
    };
    for (const Fills& f :
         {Fills{"body", body, false, true, false}, Fills{"face", face, true, true, true},
          Fills{"hair", hair, false, false, false}, Fills{"weapon", weapon, false, false, false}}) {
        SCOPED_TRACE(f.part);
        EXPECT_EQ(f.material->IsKeywordEnabled(kRedFill), f.red);
        EXPECT_EQ(f.material->IsKeywordEnabled(kGreenFill), f.green);
        EXPECT_EQ(f.material->IsKeywordEnabled(kTattooFill), f.tattoo);
    }
    EXPECT_FALSE(body->IsKeywordEnabled(kBlueFill));
    EXPECT_TRUE(face->IsKeywordEnabled(kBlueFill));
    EXPECT_FALSE(weapon->IsKeywordEnabled(kBlueFill));
    EXPECT_EQ(body->GetColor(Property::kMaskFillColorGreen), skinS1);
    EXPECT_EQ(face->GetColor(Property::kMaskFillColorRed), eyeE1);
    EXPECT_EQ(face->GetColor(Property::kMaskFillColorGreen), skinS1);
    EXPECT_EQ(face->GetColor(Property::kMaskFillColorBlue), hairR1);
    EXPECT_EQ(face->GetColor(Property::kTattooColor), tattooT1S1);
    EXPECT_EQ(hair->GetColor(Property::kMaskFillColorBlue), hairR1);

    // Each colour goes to the parts the shader table names, and to no other.
    const glm::vec4 pick{0.1f, 0.2f, 0.3f, 1};
    custom->ChangeEyeColor(pick);
    EXPECT_EQ(face->GetColor(Property::kMaskFillColorRed), pick);
    EXPECT_NE(body->GetColor(Property::kMaskFillColorRed), pick);
    custom->ChangeSkinColor(pick);
    EXPECT_EQ(body->GetColor(Property::kMaskFillColorGreen), pick);
    EXPECT_EQ(face->GetColor(Property::kMaskFillColorGreen), pick);
    EXPECT_NE(hair->GetColor(Property::kMaskFillColorGreen), pick);
    custom->ChangeHairColor(pick);
    EXPECT_EQ(hair->GetColor(Property::kMaskFillColorBlue), pick);
    EXPECT_EQ(face->GetColor(Property::kMaskFillColorBlue), pick);
    EXPECT_NE(weapon->GetColor(Property::kMaskFillColorBlue), pick);
}

// A weapon's own tips become the model's weapon points; a hand the weapon leaves empty keeps
// the point the previous weapon gave it.
TEST_F(Model3dTest, TheWeaponsOwnTipsBecomeTheWeaponPoints) {
    ModelLibrary::DescribeGear("BOWt1", {Engine::FigureRole::Archer, Engine::FigureWeapon::Bow});
    ModelLibrary::DescribeGear("SWDt1", {Engine::FigureRole::Warrior, Engine::FigureWeapon::Sword});
    const auto tipOf = [](Engine::FigureWeapon weapon, const char* locator) {
        Engine::FigureRecipe recipe;
        recipe.weapon = weapon;
        const Engine::FigureModel figure = Engine::BuildFigure(recipe);
        return figure.locators[static_cast<std::size_t>(figure.LocatorIndex(locator))].offset;
    };
    const auto handOf = [](const std::shared_ptr<Engine::Node>& point) {
        return point && point->Parent() ? point->Parent()->Name() : std::string();
    };

    skin.weaponId = "BOWt1";
    Dress();
    EXPECT_EQ(custom->WeaponHand(), 0);
    EXPECT_EQ(handOf(custom->LocatorLeftWeaponPoint), Engine::FigureBoneName::kHandL);
    EXPECT_EQ(custom->LocatorLeftWeaponPoint->LocalPosition(),
              tipOf(Engine::FigureWeapon::Bow, Engine::FigureLocatorName::kWeaponL));

    skin.weaponId = "SWDt1";
    Dress();
    EXPECT_EQ(handOf(custom->LocatorRightWeaponPoint), Engine::FigureBoneName::kHandR);
    EXPECT_EQ(custom->LocatorRightWeaponPoint->LocalPosition(),
              tipOf(Engine::FigureWeapon::Sword, Engine::FigureLocatorName::kWeaponR));
    EXPECT_EQ(custom->LocatorLeftWeaponPoint->LocalPosition(),
              tipOf(Engine::FigureWeapon::Bow, Engine::FigureLocatorName::kWeaponL))
        << "a sword leaves the bow's left tip where it was";
}

TEST_F(Model3dTest, ColoursAndWhatOrdinaryHeroesRefuse) {
    EXPECT_EQ(Character3DModel::GetColorByColorId("BAD"), glm::vec4(0)) << "does not read";
    EXPECT_THROW(Character3DModel::GetColorByColorId("none"), std::exception);
    EXPECT_NEAR(Character3DModel::GetTattooColor("T1", "S2").r, 0xE0 / 255.0f, 1e-4);
    skin.skinColorId = "S2";
    Dress();
    EXPECT_NEAR(custom->CurrentSkinColor().r, 0x8A / 255.0f, 1e-4);

    const auto plain = Character3DModel::SpawnCharacter3DModel("H1", root);
    EXPECT_FALSE(plain->IsCustomSkin());
    EXPECT_EQ(plain->FollowerId(), "H1");
    EXPECT_TRUE(plain->AllMaterials.Contains("0"));
    const auto before = plain->Rig->GetMaterial("Body")->GetColor("_MaskFillColorRed");
    plain->ChangeEyeColor({1, 0, 0, 1});
    EXPECT_EQ(plain->Rig->GetMaterial("Body")->GetColor("_MaskFillColorRed"), before);
    EXPECT_EQ(HeroUses("H1"), 1);
    plain->UnRefResource(false);
    EXPECT_EQ(HeroUses("H1"), 0);
}

// The shipped table says what creature a hero or boss is; its look takes that kind, and ids the
// table does not name, unknown kinds and a table that does not read keep the common look.
TEST_F(Model3dTest, HeroesAndBossesTakeTheFigureKindTheTableNames) {
    const ScratchFolder folder("figures");
    const auto table = folder.Path() / "figures.json";
    std::ofstream(table) << R"({"CB01": "Boar", "B1": "Furnace", "H1": "Dragon", "X1": 7})";
    ModelLibrary::LoadFigureKinds(table);
    FollowerCharacter boar;
    boar.followerId = "CB01";
    boar.race = RaceCharacterType::Beast;
    EXPECT_EQ(ModelLibrary::LookOf(boar).recipe.kind, Engine::FigureKind::Boar);
    EXPECT_EQ(ModelLibrary::LookOf("B1").recipe.kind, Engine::FigureKind::Furnace) << "a boss";
    EXPECT_EQ(ModelLibrary::LookOf("H1").recipe.kind, Engine::FigureKind::Auto) << "no such kind";
    EXPECT_EQ(ModelLibrary::FigureKindOf("X1"), Engine::FigureKind::Auto);
    EXPECT_EQ(ModelLibrary::FigureKindOf("CM01"), Engine::FigureKind::Auto) << "not named";

    std::ofstream(table) << "{ not json";
    ModelLibrary::LoadFigureKinds(table);
    EXPECT_EQ(ModelLibrary::FigureKindOf("CB01"), Engine::FigureKind::Auto);
    ModelLibrary::LoadFigureKinds(folder.Path() / "missing.json");
    EXPECT_EQ(ModelLibrary::FigureKindOf("CB01"), Engine::FigureKind::Auto);
}

TEST_F(Model3dTest, ThePreviewKeepsItsHeroAndTurnsUnderTheFinger) {
    auto previewNode = std::make_shared<Engine::Node>("preview");
    auto preview = previewNode->Add<Character3DViewUI>();
    preview->root3DChar = root->CreateChild("turning");
    root->AddChild(previewNode);
    EXPECT_EQ(Character3DViewUI::Instance(), preview.get());
    EXPECT_FALSE(previewNode->ActiveSelf()) << "hidden until a hero is loaded";
    preview->LoadCharacter("H1");
    Character3DModel* first = preview->CurrentModel();
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->GetNode()) << "detached after load";
    auto other = root->CreateChild("other");
    preview->LoadCharacter("H1", other);
    EXPECT_EQ(preview->CurrentModel(), first) << "the same id keeps its model";
    EXPECT_EQ(first->GetNode()->Parent(), other.get()) << "and only moves it";
    preview->LoadCharacter("H2");
    EXPECT_NE(preview->CurrentModel(), first);
    EXPECT_EQ(HeroUses("H1"), 0) << "the old hero is given back";
    preview->LoadCharacter("", true, other);
    ASSERT_TRUE(preview->CustomCharacter3DModel());
    EXPECT_FALSE(preview->CurrentModel()->GetNode()->ActiveSelf());

    ui.SetScreenSize({1200, 1920});
    auto wide = std::make_shared<Engine::Node>("wide");
    auto turner = wide->Add<Character3DViewUI>();
    root->AddChild(wide);
    turner->OnBeginDrag3DView({0, 0});
    turner->OnDrag3DView({100, 0});
    EXPECT_FLOAT_EQ(turner->CurrentSpeed(), 20);
    turner->OnDrag3DView({400, 0});
    EXPECT_FLOAT_EQ(turner->CurrentSpeed(), 30) << "clamped";
}

TEST_F(Model3dTest, HeroesNoLongerShownAreLetGoOnceMoreThanTwentyAreTracked) {
    // H1's copy has its effects pooled, as a battle view's model has.
    auto shown = Character3DModel::SpawnCharacter3DModel("H1", root);
    shown->CachedData();
    ViewConfigTemplates pooled;
    CollectTemplates(shown->CurrentNormalAttackConfig.get(), pooled);
    CollectTemplates(shown->CurrentSkillViewConfig.get(), pooled);
    ASSERT_FALSE(pooled.effects.empty());
    const auto effect = pooled.effects.front();
    ASSERT_GT(PoolManager::Instance().PoolSize(effect), 0u);

    // Twenty more heroes on show: twenty-one tracked, none let go.
    std::vector<std::shared_ptr<Character3DModel>> others;
    for (int i = 0; i < 20; ++i)
        others.push_back(Character3DModel::SpawnCharacter3DModel("V" + std::to_string(i), root));
    EXPECT_EQ(InternalResourceManager::FollowerUsing().Size(), 21u);
    EXPECT_TRUE(Library().HasTemplate("PRB_H1"));

    // H1 loaded twice and given back once is still in use; the twenty are given back.
    auto second = Character3DModel::SpawnCharacter3DModel("H1", root);
    second->UnRefResource(false);
    for (const auto& other : others) other->UnRefResource(false);
    EXPECT_EQ(HeroUses("V0"), 0);
    EXPECT_TRUE(Library().HasTemplate("PRB_V0")) << "kept until the next load past the limit";

    // The next hero past the limit lets the twenty go, their effects with them.
    Character3DModel::SpawnCharacter3DModel("NEW", root);
    EXPECT_EQ(InternalResourceManager::FollowerUsing().Size(), 2u);
    EXPECT_EQ(HeroUses("H1"), 1);
    EXPECT_EQ(HeroUses("NEW"), 1);
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(Library().HasTemplate("PRB_V" + std::to_string(i)));
    EXPECT_TRUE(Library().HasTemplate("PRB_H1"));

    // A forced stop counts every model as unused: the next load past the limit lets all go
    // but the one being loaded.
    for (int i = 0; i < 19; ++i)
        Character3DModel::SpawnCharacter3DModel("W" + std::to_string(i), root);
    InternalResourceManager::ForceStop();
    Character3DModel::SpawnCharacter3DModel("LAST", root);
    EXPECT_EQ(InternalResourceManager::FollowerUsing().Size(), 1u);
    EXPECT_EQ(HeroUses("LAST"), 1);
    EXPECT_FALSE(Library().HasTemplate("PRB_H1"));
    EXPECT_TRUE(Library().HasTemplate("PRB_LAST"));
    EXPECT_EQ(PoolManager::Instance().PoolSize(effect), 0u) << "a released model's effects go";
    // A copy on show keeps its own meshes: it still has its figure after its template went.
    EXPECT_TRUE(shown->Rig);
}

TEST_F(Model3dTest, TheLaterFrameLoadCountsAtOnceAndCopiesInTheNextFrame) {
    auto later = ModelLibrary::LoadFollowerAsync("H1");
    EXPECT_EQ(HeroUses("H1"), 1);
    EXPECT_FALSE(later.IsDone());
    loop.RunUntil([&] { return later.IsDone(); }, 1000);
    ASSERT_TRUE(later.IsDone());
    const auto node = later.Result();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->Name(), "PRB_H1");
    EXPECT_TRUE(node->Get<Character3DModel>());
}

TEST_F(Model3dTest, UnusedMainCharacterPartsAreLetGoOnceMoreThanTwentyOneAreTracked) {
    // The dressed custom skin holds six parts.
    Dress();
    const std::size_t held = InternalResourceManager::CustomCharPartUsing().Size();
    ASSERT_EQ(held, 6u);
    std::vector<std::pair<std::string, bool>> released;
    const auto bound = InternalResourceManager::releaseModel;
    InternalResourceManager::releaseModel = [&](const std::string& name, bool clearEffects) {
        released.emplace_back(name, clearEffects);
        bound(name, clearEffects);
    };
    // Fifteen more parts given back make twenty-one tracked; the next one is the twenty-second.
    for (int i = 0; i < 14; ++i) {
        const std::string name = "PRB_F_P" + std::to_string(i);
        Library().LoadPart(name, Engine::FigureSlot::kBody);
        Library().UnRefCustomCharResource(name);
    }
    Library().LoadWeapon("PRB_M_W77");
    Library().UnRefCustomCharResource("PRB_M_W77");
    EXPECT_TRUE(released.empty()) << "twenty-one tracked";
    Library().LoadPart("PRB_F_NEXT", Engine::FigureSlot::kBody);
    EXPECT_EQ(released.size(), 15u);
    EXPECT_EQ(released.front(), std::make_pair(std::string("PRB_F_P0"), false));
    EXPECT_EQ(released.back(), std::make_pair(std::string("PRB_M_W77"), true))
        << "a weapon's effects are released";
    EXPECT_EQ(InternalResourceManager::CustomCharPartUsing().Size(), 7u);
    EXPECT_EQ(PartUses("PRB_F_A01"), 1) << "a part in use stays";
    InternalResourceManager::releaseModel = bound;
}

// The library goes with the battle world, on a restart and at the game's end: its counts go
// with it, so the next library starts with nothing tracked and lets none of the old names go.
TEST_F(Model3dTest, ALibraryThatGoesTakesItsCountsWithIt) {
    Dress();
    std::vector<std::shared_ptr<Character3DModel>> shown;
    for (int i = 0; i < 20; ++i)
        shown.push_back(Character3DModel::SpawnCharacter3DModel("V" + std::to_string(i), root));
    ASSERT_EQ(InternalResourceManager::FollowerUsing().Size(), 20u);
    ASSERT_EQ(InternalResourceManager::CustomCharPartUsing().Size(), 6u);
    // A restart's battle step stops the counts first, then the battle world goes.
    InternalResourceManager::ForceStop();
    ModelLibrary::Shutdown();
    EXPECT_EQ(InternalResourceManager::FollowerUsing().Size(), 0u);
    EXPECT_EQ(InternalResourceManager::CustomCharPartUsing().Size(), 0u);

    // The next library, as the next battle world makes it.
    Library();
    std::vector<std::string> released;
    const auto bound = InternalResourceManager::releaseModel;
    InternalResourceManager::releaseModel = [&](const std::string& name, bool clearEffects) {
        released.push_back(name);
        bound(name, clearEffects);
    };
    Character3DModel::SpawnCharacter3DModel("NEW", root);
    EXPECT_TRUE(released.empty()) << released.front();
    EXPECT_EQ(HeroUses("NEW"), 1);
    InternalResourceManager::releaseModel = bound;
}

}  // namespace
}  // namespace Velkar::Testing
