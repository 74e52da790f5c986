// The tier-up screen's notice, stat panels and result played by taps against the sandbox: a
// hero step asks first (unless the player turned the question off) and ends with the hero's
// gains; a step into Tier1 needs no notice and shows no hero gains.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/text/rich_text.h"
#include "engine/ui/graphics/label.h"
#include "equipment/upgrade/equipment_strengthen_scene.h"
#include "equipment/upgrade/strengthen_panels.h"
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
    // A label's text without its colour tags.
    std::string Text(const std::string& node) {
        const auto found = Client().Scenes().FindDeep(node);
        if (!found) return "?";
        std::string plain;
        for (const auto& span : Engine::ParseRichText(found->Get<Engine::Label>()->Text()))
            plain += span.text;
        return plain;
    }
    // The showcase's two sides: "name / tier" of the piece and of its next tier.
    std::pair<std::string, std::string> Showcase() {
        const auto side = [this](const std::string& name, const std::string& tier) {
            return Text(name) + " / " + Text(tier);
        };
        return {side("txtNameOld", "txtTierOld"), side("txtNameNew", "txtTierNew")};
    }
    // A spare piece opens on the hero who wears `wornBy`.
    EquipmentStrengthenScene& OpenStrengthen(const std::string& genId,
                                             const std::string& wornBy = "") {
        auto open = std::make_shared<EquipmentStrengthenScene::EquipmentStrengthenSceneData>();
        open->inventoryEquipmentCard = GameData::Save().inventory->equipmentCards.At(genId);
        open->inventoryCharacterCard = Wearer(wornBy.empty() ? genId : wornBy);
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

// The showcase names the piece and its tier on either side of the step, moves on with the piece
// after a step, and shows a piece at the last tier alone.
TEST_F(StrengthenFlow, TheShowcaseNamesThePieceBeforeAndAfterItsStep) {
    auto& screen = OpenStrengthen("t0000001");
    EXPECT_EQ(Showcase(), std::make_pair(std::string("Exalted Bow / Tier II"),
                                         std::string("Sovereign Bow / Tier III")));
    EXPECT_TRUE(Shown("nextTierGroup"));
    Tap("btnStrengthen");
    Tap("noticeConfirm");
    ASSERT_TRUE(RunUntil([&screen] { return screen.Result().AttributesShown(); }));
    Tap("popUpButton");
    ASSERT_TRUE(RunUntil([this] { return !Shown("resultPopup"); }));
    EXPECT_EQ(Showcase(), std::make_pair(std::string("Sovereign Bow / Tier III"),
                                         std::string("Eternal Bow / Tier IV")));
    SceneManager::Instance().Close();
    RunFor(100);

    OpenStrengthen("t0000009", "t0000001");
    EXPECT_EQ(Showcase().first, "Eternal Bow / Tier IV");
    EXPECT_FALSE(Shown("nextTierGroup"));
    EXPECT_FALSE(Shown("tierArrow"));
    EXPECT_TRUE(Shown("groupMaxTier"));
}

}  // namespace
}  // namespace Velkar::Testing
