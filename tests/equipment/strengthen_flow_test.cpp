// The tier-up screen's notice, stat panels and result played by taps against the sandbox: a
// hero step asks first (unless the player turned the question off) and ends with the hero's
// gains; a step into Tier1 needs no notice and shows no hero gains.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "equipment/screens/equipment_strengthen_scene.h"
#include "equipment/screens/strengthen_panels.h"
#include "records/equipment/equipment_save.h"
#include "tests/equipment/item_fixture.h"

namespace Velkar::Testing {
namespace {

// The veteran's first melee hero wears t0000001 (a Tier2 blade at its cap with its faction) and
// t0000002 (a Relic crown).
class StrengthenFlow : public ItemFixture {
protected:
    InventoryEquipmentCard& Piece(const std::string& genId) {
        return *GameData::Save().inventory->equipmentCards.At(genId);
    }
    Engine::Ref<InventoryCharacterCard> Wearer(const std::string& genId) {
        for (const auto& entry : GameData::Save().inventory->characterCards) {
            const auto& list = entry.second->equipments;
            if (std::find(list.begin(), list.end(), genId) != list.end()) return entry.second;
        }
        return {};
    }
    EquipmentStrengthenScene& OpenStrengthen(const std::string& genId) {
        auto open = std::make_shared<EquipmentStrengthenScene::EquipmentStrengthenSceneData>();
        open->inventoryEquipmentCard = GameData::Save().inventory->equipmentCards.At(genId);
        open->inventoryCharacterCard = Wearer(genId);
        (void)SceneManager::Instance().Popup(std::string(EquipmentStrengthenScene::kScene), open);
        Wait(EquipmentStrengthenScene::kScene);
        return *dynamic_cast<EquipmentStrengthenScene*>(
            SceneManager::Instance().Find(EquipmentStrengthenScene::kScene));
    }
};

TEST_F(StrengthenFlow, AHeroStepAsksFirstThenShowsTheHerosGains) {
    auto& screen = OpenStrengthen("t0000001");
    EXPECT_TRUE(Shown("groupExclusiveHero"));
    EXPECT_FALSE(Shown("groupRequireMaterials"));
    EXPECT_TRUE(Shown("priceItem"));
    EXPECT_GT(screen.HeroStats().ShownLines(), 0);
    Tap("btnStrengthen");
    ASSERT_TRUE(Shown("noticePopup"));
    EXPECT_EQ(Piece("t0000001").equipmentId, "WFT2") << "nothing is sent before the confirm";
    Tap("noticeConfirm");
    ASSERT_TRUE(RunUntil([&screen] { return screen.Result().AttributesShown(); }));
    EXPECT_EQ(Piece("t0000001").equipmentId, "WFT3");
    EXPECT_TRUE(screen.Result().HeroGroupShown());
    Tap("popUpButton");
    ASSERT_TRUE(RunUntil([this] { return !Shown("resultPopup"); }));
}

TEST_F(StrengthenFlow, TurningTheQuestionOffStepsAtOnce) {
    auto& screen = OpenStrengthen("t0000001");
    Tap("btnStrengthen");
    ASSERT_TRUE(Shown("noticePopup"));
    Tap("remindToggle");
    EXPECT_FALSE(screen.Notice().IsNotRemindAgain());
    Tap("noticeCancel");
    EXPECT_FALSE(Shown("noticePopup"));
    Tap("btnStrengthen");
    EXPECT_FALSE(Shown("noticePopup"));
    ASSERT_TRUE(RunUntil([this] { return Piece("t0000001").equipmentId == "WFT3"; }));
}

TEST_F(StrengthenFlow, AStepIntoTierOneNeedsNoNoticeAndShowsNoHeroGains) {
    auto& screen = OpenStrengthen("t0000002");
    EXPECT_FALSE(Shown("groupExclusiveHero"));
    EXPECT_TRUE(Shown("groupRequireMaterials"));
    EXPECT_FALSE(Shown("priceItem"));
    Tap("btnStrengthen");
    EXPECT_FALSE(Shown("noticePopup"));
    ASSERT_TRUE(RunUntil([&screen] { return screen.Result().AttributesShown(); }));
    EXPECT_EQ(Piece("t0000002").equipmentId, "HFT1");
    EXPECT_FALSE(screen.Result().HeroGroupShown());
}

}  // namespace
}  // namespace Velkar::Testing
