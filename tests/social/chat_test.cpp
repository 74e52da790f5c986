// The chat, which nothing in the game opens, played by taps: a silent world invites the player
// to begin, a typed line and a sticker become the player's own bubbles, the line shown as typed,
// the friends filter hides the world, and the back key asks whether to leave the game.

#include <gtest/gtest.h>

#include "campaign/home/idle_scene.h"
#include "campaign/menu/overlay_menu.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/task.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "social/chat/chat_scene.h"
#include "tests/support/game_fixture.h"

namespace Velkar::Testing {
namespace {

class ChatFlow : public GameFixture {};

TEST_F(ChatFlow, TypedLinesAndStickersBecomeThePlayersOwnBubbles) {
    UseSave("veteran");
    Start();
    ASSERT_TRUE(RunUntil([this] {
        auto* manager = SceneManager::TryInstance();
        return manager != nullptr && OverlayMenu::TryInstance() != nullptr &&
               IdleScene::Instance() != nullptr && !Client().Scenes().IsLoaded("s_loading") &&
               !manager->ActiveShield();
    })) << Tree();
    // No control of the game opens the chat: the screen is reached by its name alone.
    EXPECT_EQ(Client().Scenes().FindDeep("btnChat"), nullptr);
    Engine::RunDetached(SceneManager::Instance().AsyncView(std::string(ChatScene::kScene), true),
                        "the chat screen");
    Wait("s_chat");
    auto* chat = dynamic_cast<ChatScene*>(SceneManager::Instance().Find(ChatScene::kScene));
    ASSERT_NE(chat, nullptr);
    ChatBar* world = chat->World().Bar(std::string(ChatScene::kWorld));
    ASSERT_NE(world, nullptr);
    EXPECT_FALSE(Client().Scenes().FindDeep("btnSend")->ActiveSelf()) << "nothing to send yet";
    const auto invitation = [this] {
        return Tree().find("No one has spoken yet.") != std::string::npos;
    };
    EXPECT_TRUE(invitation()) << "a silent world invites the player to begin";

    Type("inputChat", "Hello <b>{0}</b>");
    Tap("btnSend");
    ASSERT_EQ(world->Count(), 1u);
    EXPECT_FALSE(invitation()) << "the first line ends the invitation";
    EXPECT_TRUE(world->Bubbles()[0]->isMine);
    EXPECT_EQ(world->Bubbles()[0]->GetNode()->FindDeep("contentText")->Get<Engine::Label>()->Text(),
              "Hello <b>{0}</b>");
    EXPECT_FALSE(Client().Scenes().FindDeep("btnSend")->ActiveSelf()) << "the input emptied";

    // A bubble grows with its text: a line that wraps twice stands taller than one line, and
    // one line leaves no empty band under it.
    Type("inputChat", "Who else is up for the guild boss tonight after the arena season ends?");
    Tap("btnSend");
    ASSERT_EQ(world->Count(), 2u);
    RunFor(300);
    const auto height = [world](std::size_t i) {
        return world->Bubbles()[i]->GetNode()->Get<Engine::RectTransform>()->Size().y;
    };
    EXPECT_GE(height(0), 110) << "one line beside its avatar";
    EXPECT_LT(height(0), 130);
    EXPECT_GT(height(1), height(0) + 30);

    // The picker offers the shipped stickers, in their atlas's order, and a tapped one is drawn.
    Tap("btnIcon");
    std::vector<std::string> offered;
    for (const Engine::Sprite* sticker : IconManager::Instance().GetAllIcon())
        offered.push_back(sticker->name);
    EXPECT_EQ(offered,
              (std::vector<std::string>{"sticker_cheer", "sticker_gg", "sticker_heart",
                                        "sticker_smile", "sticker_sword", "sticker_thumb"}));
    for (const std::string& name : offered)
        EXPECT_NE(Client().Scenes().FindDeep(name), nullptr) << name << " is offered";
    Tap("sticker_cheer");
    ASSERT_EQ(world->Count(), 3u);
    const Engine::Sprite* drawn = world->Bubbles()[2]
                                      ->GetNode()
                                      ->FindDeep("stickerImage")
                                      ->Get<Engine::UiImage>()
                                      ->GetSprite();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->name, "sticker_cheer");

    EXPECT_EQ(world->Bubbles()[2]->GetNode()->FindDeep("senderText")->Get<Engine::Label>()->Text(),
              "Player name")
        << "stickers go out under the mock's own name";

    chat->OnFilter(ChatScene::FilterType::Friend);
    EXPECT_FALSE(Client().Scenes().FindDeep("worldTab")->ActiveSelf());
    // The back key asks whether to leave the game; declining keeps the chat.
    Back();
    Wait("s_popupMessage");
    EXPECT_NE(Tree().find("Leave Drumvale?"), std::string::npos) << Tree();
    Tap("noButton0");
    ASSERT_TRUE(RunUntil([] {
        const Controller* top = SceneManager::Instance().Top();
        return top != nullptr && top->SceneName() == ChatScene::kScene;
    })) << "the chat stays";
}

}  // namespace
}  // namespace Velkar::Testing
