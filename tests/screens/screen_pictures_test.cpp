// Pictures of the framework's screens in their states, written beside the build.
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/toast_message.h"
#include "screens/overlay/tool_tip.h"
#include "screens/popups/popup_message.h"
#include "tests/screens/screen_fixture.h"
#include "tests/screens/screen_picture.h"

namespace Velkar::Testing {
namespace {

// Each test brings up a piece of UI, runs the loop until it can be seen, writes a picture and then
// checks measurable facts such as text overflow. The pictures are not compared with anything, so a
// change in looks alone fails no test. The fonts come from the picture helper and are given to the
// UI before SetUp creates the manager.
class ScreenPicturesTest : public ScreenTest {
public:
    ScreenPicturesTest() { ui.SetFonts(&picture.Fonts()); }
    ScreenPicture picture;
};

TEST_F(ScreenPicturesTest, MessagePopupInEachLook) {
    const std::vector<std::pair<std::string, std::string>> looks{
        {"STRING_NOTICE", "POPUP_NOT_ENOUGH_CURRENCY"},
        {"STRING_WARNING", "STRING_SAMPLE_LEAVE_GUILD"},
        {"STRING_NOTICE", "STRING_SAMPLE_SAVED"},
    };
    // The index picks the texts, the popup's template and the suffix of its node names, so look 1
    // is checked through titleText1 and messageText1.
    for (int look = 0; look < 3; ++look) {
        auto data = std::make_shared<PopupMessage::MessageData>();
        data->Title = looks[look].first;
        data->Message = looks[look].second;
        data->Yes = look == 2 ? "STRING_OK" : "STRING_CONFIRMATION";
        data->No = look == 2 ? "" : "STRING_CANCEL";
        data->template_ = look;
        const auto answer = manager->PopupWithReturnedData(std::string(PopupMessage::kScene), data);
        Frame(4);
        // Look 0 keeps the plain scene name, while the others add their number, as in
        // s_popupMessage.2.
        const std::string name = "s_popupMessage" + (look ? "." + std::to_string(look) : "");
        picture.Write(ui, name);
        for (const char* label : {"titleText", "messageText"}) {
            const auto* text = Node(label + std::to_string(look)).Get<Label>().get();
            EXPECT_FALSE(text->Overflows()) << label << look << " overflows";
        }
        // The result of Back is ignored; Finish is what reports a popup that stayed open, before
        // the next look is shown.
        Back();
        Finish(answer);
    }
}

TEST_F(ScreenPicturesTest, MessageBoxAndLoadingOverlay) {
    auto& box = OverlayMessageBox::Create(layouts, scenes);
    const auto shown =
        box.ShowWithLocalize("STRING_NOTICE", "STRING_SAMPLE_CONNECTION_LOST", "STRING_OK");
    Frame(3);
    picture.Write(ui, "overlay_message_box");
    EXPECT_FALSE(Node("bodyText").Get<Label>()->Overflows());
    Tap("confirmButton");
    Finish(shown);
    // The returned key identifies this loading request and is needed again to hide it.
    const std::string key = box.ShowLoadingReturnSession();
    loop.RunFor(600, 16.67);
    picture.Write(ui, "overlay_message_box.loading");
    box.HideLoadingPopup(key);
}

TEST_F(ScreenPicturesTest, ToastAndTooltip) {
    ToastMessageController::Create(layouts, scenes).PopupToastMessage("Coming soon!");
    ToolTipController::Create(layouts, scenes)
        .ShowToolTipMessageAt("Gold: spent on hero levels, gear and the shop.", {860, 1500});
    loop.RunFor(400, 16.67);
    picture.Write(ui, "toast_and_tooltip");
    EXPECT_FALSE(Node("toolTipText").Get<Label>()->Overflows());
}

// The ascend screen's refusal is longer than a line: it wraps inside the screen instead of
// running off both edges.
TEST_F(ScreenPicturesTest, ALongToastWrapsInsideTheScreen) {
    // The at call throws if the text is missing, so the test cannot go on to measure the
    // translator's short placeholder instead.
    ToastMessageController::Create(layouts, scenes)
        .PopupToastMessage(texts.at("STRING_STAR_UPGRADE_CANT_USE"));
    loop.RunFor(400, 16.67);
    picture.Write(ui, "toast_long");
    const Engine::Rect plate = ui.ScreenRectOf(*Node("borderFrame").Get<Engine::RectTransform>());
    // A centred plate 1000 wide would span 40 to 1040 and pass; at 1200 wide it would span -60 to
    // 1140 and fail both checks.
    EXPECT_GE(plate.x, 0);
    EXPECT_LE(plate.Right(), 1080);
    const auto* text = Node("textMessage").Get<Label>().get();
    EXPECT_FALSE(text->Overflows());
    // Guards the test itself: a text short enough for one line would meet the other checks without
    // any wrapping.
    EXPECT_GT(text->Layout().lineCount, 1);
}

}  // namespace
}  // namespace Velkar::Testing
