// The VIP detail popup browsed by taps: the rewards of reaching a level, its perks and the
// arrows at both ends of the table.

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/scene_manager.h"
#include "shop/vip/popup_vip_info.h"
#include "tests/support/game_fixture.h"
#include "widgets/items/item_views.h"

namespace Velkar::Testing {
namespace {

class VipInfo : public GameFixture {
protected:
    PopupVipInfo& Open(int level) {
        UseSave("veteran");
        Start();
        EXPECT_TRUE(RunUntil([this] {
            auto* manager = SceneManager::TryInstance();
            return manager != nullptr && !manager->ActiveShield() &&
                   !Client().Scenes().IsLoaded("s_loading");
        }));
        auto data = std::make_shared<PopupVipInfo::PopupVipInfoData>();
        data->vipLevel = level;
        SceneManager::Instance().Popup(std::string(PopupVipInfo::kScene), data);
        Wait("s_popupVipInfo");
        return *dynamic_cast<PopupVipInfo*>(SceneManager::Instance().Top());
    }

    bool Shown(std::string_view node) {
        return SceneManager::Instance().Top()->GetNode()->FindDeep(node)->ActiveInHierarchy();
    }

    std::string Text(std::string_view node) {
        return SceneManager::Instance()
            .Top()
            ->GetNode()
            ->FindDeep(node)
            ->Get<Engine::Label>()
            ->Text();
    }
};

TEST_F(VipInfo, ArrowsBrowseTheLevelsWithTheirRewardsAndPerks) {
    PopupVipInfo& popup = Open(1);
    EXPECT_FALSE(Shown("btnPrev"));
    EXPECT_TRUE(Shown("btnNext"));
    EXPECT_EQ(Text("txtVipReward"), "VIP 1");
    Tap("btnNext");
    Tap("btnNext");
    ASSERT_EQ(popup.CurrentVipLevel(), 3);
    EXPECT_TRUE(Shown("btnPrev"));
    // Reaching VIP 3 gives 100 gems and 20 000 gold.
    const auto cells = popup.ShownCells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]->CurrentId(), "CUR2");
    EXPECT_FLOAT_EQ(cells[0]->CurrentStack(), 100);
    EXPECT_EQ(cells[1]->CurrentId(), "CUR1");
    EXPECT_FALSE(Shown("txtNoReward"));
    // Every perk of the level, risen ones first: gold from idle loot rises with each level.
    const std::string perks = Text("txtContentBenefit");
    EXPECT_EQ(perks.rfind("Gold from idle loot: <color=#00FFFC>", 0), 0u) << perks;
    EXPECT_NE(perks.find("Hero slots: "), std::string::npos);
    Tap("btnNext");
    EXPECT_TRUE(popup.ShownCells().empty());  // no VIP quest ends at level 4
    EXPECT_TRUE(Shown("txtNoReward"));
    while (popup.CurrentVipLevel() < popup.MaxLevelVip()) Tap("btnNext");
    EXPECT_FALSE(Shown("btnNext"));
    Tap("btnOk");
    RunFor(500);
    const Controller* top = SceneManager::Instance().Top();
    EXPECT_TRUE(top == nullptr || top->SceneName() != "s_popupVipInfo") << "the popup closed";
}

}  // namespace
}  // namespace Velkar::Testing
