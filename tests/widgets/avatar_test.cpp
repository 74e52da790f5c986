// Avatar and frame ids and the small player picture.
#include "engine/log/log.h"
#include "tests/screens/screen_fixture.h"
#include "widgets/avatar/avatar_pictures.h"
#include "widgets/avatar/avatar_ui.h"

namespace Velkar::Testing {
namespace {

TEST(AvatarIds, PrefixesTellAvatarsFromFrames) {
    EXPECT_EQ(AvatarPictures::CharacterIdFromAvatarId("CHAR_CH01"), "CH01");
    EXPECT_EQ(AvatarPictures::AvatarIdFromCharacterId("LI02"), "CHAR_LI02");
    EXPECT_TRUE(AvatarPictures::IsAvatarIdValid("CHAR_CH01"));
    EXPECT_FALSE(AvatarPictures::IsAvatarIdValid("FRAME01"));
    EXPECT_TRUE(AvatarPictures::IsFrameAvatarIdValid("FRAME03"));
    EXPECT_FALSE(AvatarPictures::IsFrameAvatarIdValid("CHAR_CH01"));
    // The capture starts after the id checks above, so the count below covers just the two failed
    // lookups.
    Engine::CaptureLog log;
    EXPECT_EQ(AvatarPictures::GetFrameAvatarById("CHAR_CH01"), nullptr);
    EXPECT_EQ(AvatarPictures::GetAvatarById("LH11"), nullptr);
    // The avatar and frame lookups report a miss with the same text. An avatar id asked for as a
    // frame gives one line, and a bare character id without its prefix gives the other.
    EXPECT_EQ(log.Count("Avatar not found for id: "), 2);
    EXPECT_EQ(AvatarPictures::GetAvatarById(""), nullptr);
}

class AvatarWidgetTest : public ScreenTest {
protected:
    // The base set-up runs first because the registration uses its layouts. The controller is
    // registered before the layout that needs it is loaded.
    void SetUp() override {
        ScreenTest::SetUp();
        layouts.RegisterController<AvatarUi>("AvatarUi");
        auto root = layouts.LoadString(
            R"(<Canvas><Box size="200,200"><Include layout="widgets/avatar_ui"/></Box></Canvas>)",
            "test/avatar.xml");
        scenes.CreateScene("avatar")->Root()->AddChild(root);
        Frame();
        avatar = root->GetInChildren<AvatarUi>().get();
    }
    // Not owned: the node tree in the scene keeps the widget alive. It is null when the layout
    // yields no AvatarUi, so a test asserts it before use.
    AvatarUi* avatar = nullptr;
};

TEST_F(AvatarWidgetTest, LevelZeroHidesTheLevelAndAnEmptyAvatarKeepsTheFrame) {
    ASSERT_NE(avatar, nullptr);
    avatar->SetData("CHAR_LH11", 46, "FRAME02");
    EXPECT_TRUE(avatar->PortraitShown());
    EXPECT_TRUE(avatar->LevelShown());
    EXPECT_EQ(Node("lvlText").Get<Engine::Label>()->Text(), "46");
    EXPECT_EQ(avatar->ShownFrame(), "FRAME02");

    // The same widget is filled again, so nothing of the level 46 or FRAME02 may remain. An empty
    // frame id falls back to FRAME01.
    avatar->SetData("CHAR_LH11", 0, "");
    EXPECT_TRUE(avatar->PortraitShown());
    EXPECT_FALSE(avatar->LevelShown());
    EXPECT_EQ(Node("lvlText").Get<Engine::Label>()->Text(), "???");
    EXPECT_EQ(avatar->ShownFrame(), "FRAME01");

    // Level 12 would show beside a portrait; without an avatar it is hidden too.
    avatar->SetData("", 12, "FRAME03");
    EXPECT_FALSE(avatar->PortraitShown());
    EXPECT_FALSE(avatar->LevelShown());
    EXPECT_EQ(avatar->ShownFrame(), "FRAME03");
}

}  // namespace
}  // namespace Velkar::Testing
