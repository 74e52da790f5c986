// The chat screen "s_chat": the world conversation as chat bubbles, typed lines and stickers.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/manager/controller.h"

namespace Velkar {

// One chat message. Not the message box's open-data: that is PopupMessage::MessageData.
struct MessageData {
    std::string id;      // the conversation
    int typeChanel = 0;  // 0: the world
    std::int64_t unixTimeSent = 0;
    std::string senderName;
    std::string senderIdAvatar;
    std::string senderId;
    std::string content;
    std::string iconID;  // a sticker, when there is no content
};

// One bubble: the sender's picture and name, and the text or the sticker.
class ChatElement : public Engine::Component {
public:
    VELKAR_CLONE(ChatElement)
    void SetData(const MessageData& message);
    bool isMine = false;
    std::int64_t sentAt = 0;

private:
    VELKAR_BIND(Engine::UiImage, avatar);
    VELKAR_BIND(Engine::Label, senderText);
    VELKAR_BIND(Engine::Label, contentText);
    VELKAR_BIND(Engine::UiImage, stickerImage);
};

// The bubbles of one conversation, in the order they came.
class ChatBar : public Engine::Component {
public:
    VELKAR_CLONE(ChatBar)
    void Show(const MessageData& message, bool mine);
    std::size_t Count() const { return bubbles.size(); }
    const std::vector<std::shared_ptr<ChatElement>>& Bubbles() const { return bubbles; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(ChatElement, mineTextTemplate);
    VELKAR_BIND(ChatElement, otherTextTemplate);
    VELKAR_BIND(ChatElement, mineStickerTemplate);
    VELKAR_BIND(ChatElement, otherStickerTemplate);
    std::vector<std::shared_ptr<ChatElement>> bubbles;
};

// A chat tab: its conversations, the sticker picker and the input line.
class ChatTab : public Engine::Component {
public:
    VELKAR_CLONE(ChatTab)
    static constexpr float kEmptyInputWidth = 800;
    static constexpr float kTypingInputWidth = 700;
    static constexpr float kInputHeight = 100;

    // Shows a message in its conversation; messages of other channels are ignored.
    void ShowMessage(const MessageData& message);
    // Posts the input's text as the player's own message to the world and empties the input.
    void Send();
    void PostSticker(const std::string& sticker);
    ChatBar* Bar(const std::string& conversation) const;
    // The stickers of the chat's sticker set.

protected:
    void OnAwake() override;

private:
    void OnInputChanged(const std::string& text);
    MessageData OwnMessage() const;

    VELKAR_BIND(Engine::Node, barTemplate);
    VELKAR_BIND(Engine::ScrollView, barParent);
    VELKAR_BIND(Engine::Node, mainParrentIcon);
    VELKAR_BIND(Engine::Button, prIcon);
    VELKAR_BIND(Engine::Button, btnIcon);
    VELKAR_BIND(Engine::TextField, inputChat);
    VELKAR_BIND(Engine::Button, btnSend);
    VELKAR_BIND(Engine::Node, worldEmpty);
    std::map<std::string, std::shared_ptr<ChatBar>> bars;
};

class ChatScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_chat";
    static constexpr std::string_view kWorld = "world";
    enum class FilterType { Normal = 0, Friend = 1 };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    // Asks whether to leave the game.
    void OnKeyBack() override;
    void OnFilter(FilterType type);
    FilterType CurrentFilter() const { return currentType; }
    ChatTab& World() const { return *worldTab; }

protected:
    void OnAwake() override;

private:
    Engine::Task<> AskToQuit();

    VELKAR_BIND(Engine::Tabs, filter);
    VELKAR_BIND(ChatTab, worldTab);
    VELKAR_BIND(Engine::Node, friendEmpty);
    VELKAR_BIND(Engine::Button, backButton);
    FilterType currentType = FilterType::Normal;
};

}  // namespace Velkar
