// The hero slot purchase when the game drops it while its request is out: a refusal whose
// handling starts the game over, or the player closing the game, takes the popup and its
// waiting purchase with everything else. The purchase then ends quietly: no box of its own,
// nothing logged as an error, input free, and the slots and the price's currency as the server
// keeps them.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/core/ui_system.h"
#include "hero_flow_fixture.h"
#include "heroes/formation/popup_expand_slot_character.h"
#include "heroes/roster/formation_scene.h"
#include "net/endpoints/endpoint_paths.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/heroes/hero_config.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/popups/popup_message.h"

namespace Velkar::Testing {
namespace {

// How the game drops the purchase, and the boxes the player meets before it starts over: a
// refused session starts over without a word; maintenance says so first, and the game starts
// over once the player retries. A purchase whose answer never came is closed with the game; the
// server took it all the same, and the game started again shows it bought.
struct Drop {
    const char* name;
    const char* fault;  // what the server does with the purchase
    bool closed;        // the player closes the game while it waits
    std::vector<std::string> boxes;
    bool bought;
};

const Drop kDrops[] = {
    {"refused", "403", false, {}, false},
    {"maintenance", "503", false, {"maintenance"}, false},
    {"closed", "timeout", true, {}, true},
};

class ExpandSlotCancelFlow : public HeroFlow {
protected:
    // The hero slots and the amount held of the price's currency, `bought` slots and `paid`
    // taken from what the game shows.
    static std::string Holdings(int bought = 0, int paid = 0) {
        const User& save = GameData::Save();
        const std::string currency = GameData::Config().RosterConstant->price.front().itemId;
        return fmt::format("slots {} {} {}", save.inventory->maxSlotChar - bought, currency,
                           Held(currency) + static_cast<float>(paid));
    }
    // The price the popup shows on its button.
    int ShownPrice() {
        const auto text = Drive::Driver::TextOf(Driver().FindVisible("costText"));
        return text ? std::stoi(*text) : -1;
    }
    // From home by the roster's tab to the slot purchase.
    void OpenPurchase() {
        Tap("tabFormation");
        ASSERT_TRUE(RunUntil([] {
            auto* manager = SceneManager::TryInstance();
            return manager && !manager->ActiveShield() &&
                   manager->CurrentTabView() == FormationScene::kScene;
        }));
        RunFor(500);
        Tap("btnExpandSlot");
        ASSERT_TRUE(RunUntil([] { return Shown(PopupExpandSlotCharacter::kScene); }));
        RunFor(300);
    }
    // The message popup's text while one shows, empty otherwise.
    static std::string MessagePopupText() {
        auto* manager = SceneManager::TryInstance();
        auto* popup = manager ? manager->Find(PopupMessage::kScene) : nullptr;
        if (!popup || !popup->GetNode()->ActiveInHierarchy()) return {};
        for (const char* name : {"messageText0", "messageText1", "messageText2"}) {
            const auto node = popup->GetNode()->FindDeep(name);
            if (!node || !node->ActiveInHierarchy()) continue;
            if (const auto text = Drive::Driver::TextOf(*node)) return *text;
        }
        return "(a message popup)";
    }
    // Plays on until the game has started over and is home again, answering the common boxes
    // on the way; every box the player saw, in order.
    std::vector<std::string> BoxesOnTheWayHome() {
        std::vector<std::string> boxes;
        bool restarted = false;
        std::string lastPopup;
        OverlayMessageBox& overlay = OverlayMessageBox::Instance();
        const auto watch = [&] {
            const std::string popup = MessagePopupText();
            if (!popup.empty() && popup != lastPopup) boxes.push_back(popup);
            lastPopup = popup;
            restarted = restarted || !ScreensUp();
            return (restarted && ScreensUp()) || overlay.IsShowingBox();
        };
        for (int step = 0; step < 10; ++step) {
            EXPECT_TRUE(RunUntil(watch)) << "the game starts over";
            if (!overlay.IsShowingBox()) break;
            RunFor(500);  // the box opens
            if (overlay.IsShowingMaintenance()) {
                boxes.emplace_back("maintenance");
                // The retry shows once the countdown has run out.
                for (int second = 0; second < 90 && Tree().find("retryBtn") == std::string::npos;
                     ++second)
                    RunFor(1000);
                Tap("retryBtn");
                RunFor(300);
            } else {
                boxes.push_back(ConfirmMessageBox());
            }
        }
        RunUntil(
            [&] {
                watch();
                return false;
            },
            2000);
        return boxes;
    }
};

TEST_F(ExpandSlotCancelFlow, APurchaseTheGameDropsEndsQuietly) {
    StartVeteran();
    for (const Drop& drop : kDrops) {
        SCOPED_TRACE(drop.name);
        ASSERT_NO_FATAL_FAILURE(OpenPurchase());
        const std::string before = Holdings();
        const int price = ShownPrice();
        ASSERT_GT(price, 0);
        ASSERT_EQ(Control(fmt::format("fault {} {}", GameApi("/inventory/expand"), drop.fault)),
                  "ok");
        Tap("confirmBtn");
        if (drop.closed) {
            RunFor(500);
            ASSERT_TRUE(Shown(PopupExpandSlotCharacter::kScene)) << "the purchase still waits";
            CloseAndStartAgain();
        } else {
            EXPECT_EQ(BoxesOnTheWayHome(), drop.boxes);
        }
        ASSERT_NO_FATAL_FAILURE(ReachHome());
        RunFor(1000);
        const std::vector<std::string> errors = TakeErrors();
        std::string logged;
        for (const auto& line : errors) logged += line + "\n";
        EXPECT_TRUE(errors.empty()) << "logged:\n" << logged;
        EXPECT_TRUE(MessagePopupText().empty()) << "a box over home: " << MessagePopupText();
        EXPECT_FALSE(Client().Ui().InputLocked());
        constexpr int kSlotsBought = 5;
        EXPECT_EQ(drop.bought ? Holdings(kSlotsBought, price) : Holdings(), before);
    }
}

}  // namespace
}  // namespace Velkar::Testing
