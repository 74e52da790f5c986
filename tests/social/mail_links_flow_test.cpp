// A letter's link played in the running game: the "Join our chat" button of the patch notes
// shows its own platform's icon, and a page the device cannot open is told, not swallowed.
#include <gtest/gtest.h>

#include <string_view>

#include "app/game.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/ui_image.h"
#include "platform/device/open_link.h"
#include "screens/overlay/toast_message.h"
#include "services/links/outside_links.h"
#include "social/mail/popup_mailbox.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

// A device with no browser: every page is refused.
class NoBrowser final : public Platform::LinkOpener {
public:
    bool Open(std::string_view url) override {
        ++asked;
        return false;
    }
    int asked = 0;
};

class MailLinksFlow : public FlowFixture {
protected:
    void TearDown() override {
        // The game's own opener again, for whatever runs after.
        OutsideLinks::SetLinkOpener(nullptr);
        FlowFixture::TearDown();
    }
};

TEST_F(MailLinksFlow, TheChatLinkShowsItsIconAndAPageThatCannotOpenIsTold) {
    ReachHome();
    Tap("mailButton");
    ASSERT_TRUE(RunUntil([] { return Shown(PopupMailbox::kScene); }));
    // The patch notes of the sample mail carry the chat link.
    Screen<PopupMailbox>(PopupMailbox::kScene)->OnMailItemClicked("m3");
    ASSERT_TRUE(RunUntil([] { return Shown("s_popupMailItem"); }));
    Expect("hyperLinkButtonPrefab/Row/localText", "Join our chat");
    const Engine::Sprite* sprite = Driver()
                                       .FindVisible("hyperLinkButtonPrefab/Row/iconImage")
                                       .Get<Engine::UiImage>()
                                       ->GetSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "icon_discord") << "the chat's own icon, not the default one";

    NoBrowser browser;
    OutsideLinks::SetLinkOpener(&browser);
    Tap("hyperLinkButtonPrefab/accessButton");
    EXPECT_EQ(browser.asked, 1);
    auto* toast = ToastMessageController::TryInstance();
    ASSERT_TRUE(toast && toast->IsShowing()) << "the player is told";
    EXPECT_EQ(toast->Text(), "This page can't be opened on this device.");
}

}  // namespace
}  // namespace Velkar::Testing
