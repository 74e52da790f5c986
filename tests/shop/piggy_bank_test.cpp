// The piggy bank: what the popup shows for a bank amount, the confirm rule, the widget's count,
// and buying the bank by taps from the home screen against the sandbox.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/shop/bundle_config.h"
#include "records/shop/shop_save.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "shop/piggy/piggy_bank.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

PiggyBankConfig Bank(int enough, int max) {
    PiggyBankConfig bank;
    bank.id = "piggy_bank";
    bank.enoughAmount = enough;
    bank.maxAmount = max;
    return bank;
}

TEST(PiggyBankRules, TheLookFollowsTheAmountAgainstBothThresholds) {
    struct Case {
        int amount, enough, max;
        bool purchased;
        float bar;
        bool full, enoughLook, maxCircle, soldOut;
        const char* description;
    };
    const Case cases[] = {
        {0, 100, 300, false, 0.0f, false, false, false, false, "STRING_PIGGYBANK_DES_NOT_ENOUGH"},
        {150, 100, 300, false, 0.5f, false, true, false, false, "STRING_PIGGYBANK_DES_ENOUGH"},
        {300, 100, 300, false, 1.0f, true, true, true, false, "STRING_PIGGYBANK_DES_MAX"},
        {350, 100, 300, false, 0.8f, true, true, true, false, "STRING_PIGGYBANK_DES_MAX"},
        {50, 100, 300, true, 1.0f / 6, false, false, false, true,
         "STRING_PIGGYBANK_DES_NOT_ENOUGH"},
        {10, 5, 0, false, 0.8f, true, true, true, false, "STRING_PIGGYBANK_DES_MAX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        const auto look = PiggyBankRules::Look(c.amount, Bank(c.enough, c.max), c.purchased);
        EXPECT_FLOAT_EQ(look.bar, c.bar);
        EXPECT_EQ(look.full, c.full);
        EXPECT_EQ(look.enough, c.enoughLook);
        EXPECT_EQ(look.maxCircle, c.maxCircle);
        EXPECT_EQ(look.soldOut, c.soldOut);
        EXPECT_EQ(look.descriptionKey, c.description);
    }
}

TEST(PiggyBankRules, OnlyAFractionBetweenTheThresholdsBuys) {
    const PiggyBankConfig bank = Bank(100, 300);
    EXPECT_FALSE(PiggyBankRules::ConfirmBuys(0.0f, bank));
    EXPECT_TRUE(PiggyBankRules::ConfirmBuys(100.0f / 300, bank));
    EXPECT_TRUE(PiggyBankRules::ConfirmBuys(1.0f, bank));
    EXPECT_FALSE(PiggyBankRules::ConfirmBuys(350.0f / 300, bank));
    EXPECT_FALSE(PiggyBankRules::ConfirmBuys(1.0f, Bank(0, 0)));
    EXPECT_EQ(PiggyBankRules::CountTarget(280, 50, 300), 300);
    EXPECT_EQ(PiggyBankRules::CountTarget(100, 50, 300), 150);
}

class PiggyBankFlow : public FlowFixture {
protected:
    void ReachHome() {
        UseSave("veteran");
        Start();
        ASSERT_TRUE(RunUntil([this] { return ScreensUp(); }));
        Wait("s_idle_menu");
        // The forced popups of the first visit go first.
        RunFor(2000);
        CloseOverlays();
    }

    void CloseOverlays() {
        // Only what lies over home behind a shield: a back press at home asks to leave the game.
        for (int i = 0; i < 6 && Top() != "s_idle_menu" && Top() != "s_overlay_menu" &&
                        SceneManager::Instance().ActiveShield();
             ++i) {
            Back();
            RunFor(1500);
        }
    }

    void OpenBank() {
        Tap("btnPiggyBank");
        ASSERT_TRUE(RunUntil([] { return Top() == PopupPiggyBank::kScene; }));
        RunFor(1200);
    }
};

TEST_F(PiggyBankFlow, AFullEnoughBankIsBoughtAndThenSoldOut) {
    ReachHome();
    // A bank past its threshold, on the client and the server alike.
    Save().progress->piggyBank = 800;
    auto* account = Server().GetState().FindById(GameData::Save().id);
    ASSERT_NE(account, nullptr);
    Sandbox::ObjectAt(account->save, "progress")["piggyBank"] = 800;
    const float gems = UserSaveUtilities::GetItemAmount(Save(), "HG");
    const int bank = Save().progress->piggyBank;
    ASSERT_GE(bank, GameData::Config().PiggyBankConfig->enoughAmount);
    OpenBank();
    Expect("curentAmountText", std::to_string(bank));
    Tap("buttonConfirm");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_popupTestPurchase"; }));
    RunFor(200);
    Tap("btnBuy");
    ASSERT_TRUE(RunUntil([this] {
        if (Top() == "s_popupReward" && !SceneManager::Instance().ActiveShield()) Back();
        return Save().iapData->piggyBankPurchased && Top() != PopupPiggyBank::kScene &&
               Top() != "s_popupReward";
    }));
    EXPECT_FLOAT_EQ(UserSaveUtilities::GetItemAmount(Save(), "HG"), gems + bank);
    RunFor(1500);
    // The home button is gone once the bank is bought; the popup still tells why.
    (void)SceneManager::Instance().Popup(std::string(PopupPiggyBank::kScene));
    ASSERT_TRUE(RunUntil([] { return Top() == PopupPiggyBank::kScene; }));
    RunFor(1200);
    Expect("buttonConfirmTxt", "Sold out");
    // A tap on a sold-out bank buys nothing.
    Tap("buttonConfirm");
    RunFor(500);
    EXPECT_NE(Top(), "s_popupTestPurchase");
}

// A bank the player has never bought still counts down to the server's next reset, a time to
// come, rather than reading nothing left.
TEST_F(PiggyBankFlow, ABankNeverBoughtCountsDownToTheNextReset) {
    ReachHome();
    ASSERT_FALSE(Save().iapData->piggyBankPurchased);
    OpenBank();
    const auto countdown = SceneManager::Instance().Top()->GetNode()->FindDeep("countdown");
    ASSERT_TRUE(countdown);
    const std::string text = countdown->Get<Engine::Label>()->Text();
    EXPECT_EQ(text.rfind("Resets in ", 0), 0u) << text;
    EXPECT_EQ(text.find("00d:00h:00m:00s"), std::string::npos) << text;
}

TEST_F(PiggyBankFlow, BelowTheThresholdTheButtonOnlyCloses) {
    ReachHome();
    Save().progress->piggyBank = 10;
    Save().iapData->timeResetPiggyBank = 0;
    OpenBank();
    Expect("buttonConfirmTxt", "OK");
    // The countdown runs whether or not the server has set a reset yet.
    const auto countdown = SceneManager::Instance().Top()->GetNode()->FindDeep("countdown");
    ASSERT_TRUE(countdown);
    EXPECT_TRUE(countdown->ActiveInHierarchy());
    EXPECT_EQ(countdown->Get<Engine::Label>()->Text().rfind("Resets in ", 0), 0u)
        << countdown->Get<Engine::Label>()->Text();
    Tap("buttonConfirm");
    ASSERT_TRUE(RunUntil([] { return Top() != PopupPiggyBank::kScene; }));
    EXPECT_FALSE(Save().iapData->piggyBankPurchased);
}

// The bank saves Heart Gems, and its popup draws them with the Heart Gems' own picture, never
// the ordinary gem's: beside the amount saved, and on the full pig too.
TEST_F(PiggyBankFlow, TheBankDrawsItsHeartGemsWithTheirOwnPicture) {
    ReachHome();
    struct Case {
        int saved;
        int pictures;
    };
    for (const Case& each : {Case{10, 1}, Case{2000, 2}}) {
        SCOPED_TRACE(each.saved);
        Save().progress->piggyBank = each.saved;
        OpenBank();
        int heartGems = 0;
        std::vector<std::string> gems;
        SceneManager::Instance().Top()->GetNode()->Visit(false, [&](const Engine::Node& node) {
            if (!node.ActiveInHierarchy()) return true;
            if (const auto image = node.Get<Engine::UiImage>();
                image && image->SpriteName() == "HG") {
                EXPECT_NE(image->GetSprite(), nullptr) << "the Heart Gems' picture is missing";
                ++heartGems;
            }
            if (const auto label = node.Get<Engine::Label>();
                label && label->Text().find("💎") != std::string::npos)
                gems.push_back(std::string(node.Name()));
            return true;
        });
        EXPECT_EQ(heartGems, each.pictures);
        EXPECT_EQ(gems, std::vector<std::string>{});
        Tap("buttonClose");
        ASSERT_TRUE(RunUntil([] { return Top() != PopupPiggyBank::kScene; }));
        RunFor(500);
    }
}

}  // namespace
}  // namespace Velkar::Testing
