/*
 * Runs the chat screen: a tab with an input field and stickers, conversations inside it, and a
 * bubble for each message. Typed lines and stickers both start from OwnMessage and go through
 * ShowMessage, which finds or creates the conversation and lets it clone the fitting bubble.
 * Templates for conversations, bubbles and sticker buttons stay hidden, and their clones are
 * switched on. An empty content marks a message as a sticker throughout. The scene around the tab
 * handles the filter and the question before quitting.
 */
#include "social/chat/chat_scene.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "engine/animation/tween/tweens.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/layout/layout_group.h"
#include "records/boot/account_save.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"
#include "services/menu/overlay_menu_service.h"
#include "social/avatar/profile_scene.h"

namespace Velkar {
namespace {

constexpr double kBubbleGrowSeconds = 0.1;
constexpr std::string_view kStickerFallback = "icon_default";
// Stickers go out under this name, whoever sends them.
constexpr std::string_view kStickerSender = "Player name";
// A text bubble grows with its message: the sender's name above, a margin below, and never
// shorter than the avatar it hangs beside. Its text runs between the avatar and the far edge.
constexpr float kBubbleTextWidth = 675 - 18 - 110;
constexpr float kBubbleAboveText = 52;
constexpr float kBubbleBelowText = 20;
constexpr float kBubbleLeast = 110;

}  // namespace

// ---- Bubble ----

void ChatElement::SetData(const MessageData& message) {
    sentAt = message.unixTimeSent;
    senderText->SetText(message.senderName);
    if (const Engine::Sprite* picture = ProfileScene::GetAvatarById(message.senderIdAvatar)) {
        avatar->SetSprite(*picture);
    } else {
        avatar->SetSprite(std::string());
    }
    // The same test picks the template in ChatBar::Show, so the two must stay in step: each branch
    // fills only its own kind of bubble.
    if (message.content.empty()) {
        // Without an icon manager, or with an icon it doesn't know, the sticker falls back to the
        // default picture.
        auto* icons = IconManager::TryInstance();
        if (const Engine::Sprite* sticker = icons ? icons->GetChatIcon(message.iconID) : nullptr)
            stickerImage->SetSprite(*sticker);
        else
            stickerImage->SetSprite(std::string(kStickerFallback));
    } else {
        // What players type is shown as typed, never read as markup.
        contentText->SetText(message.content);
        if (auto item = GetNode()->Get<Engine::LayoutItem>()) {
            const float text = contentText->NaturalSize(kBubbleTextWidth).y;
            // A text 20 high gives 52 + 20 + 20 = 92 and is raised to 110; a text 100 high gives
            // 172.
            const float height = std::max(kBubbleLeast, kBubbleAboveText + text + kBubbleBelowText);
            // Minimum and preferred height are set together, while both widths stay as they were.
            item->SetMinSize({item->minSize.x, height});
            item->SetPreferredSize({item->preferredSize.x, height});
        }
    }
}

// ---- Conversation ----

void ChatBar::OnAwake() {
    for (auto* bubble :
         {&mineTextTemplate, &otherTextTemplate, &mineStickerTemplate, &otherStickerTemplate})
        (*bubble)->GetNode()->SetActive(false);
    // Show doesn't set this mark on a bubble, so it is put on the two templates of the player's
    // own messages.
    mineTextTemplate->isMine = true;
    mineStickerTemplate->isMine = true;
}

void ChatBar::Show(const MessageData& message, bool mine) {
    const bool sticker = message.content.empty();
    ChatElement& source = sticker ? (mine ? *mineStickerTemplate : *otherStickerTemplate)
                                  : (mine ? *mineTextTemplate : *otherTextTemplate);
    auto node = Engine::Instantiate(source.NodePtr(), GetNode()->Self<Engine::Node>());
    // The clone comes from a template that was switched off in OnAwake.
    node->SetActive(true);
    auto bubble = node->Get<ChatElement>();
    bubble->SetData(message);
    // Starts the bubble at nothing, so that the tween to full size is a visible growth over 0.1
    // seconds.
    node->SetLocalScale(glm::vec3(0));
    Engine::ScaleTo(*node, 1.0f, kBubbleGrowSeconds);
    bubbles.push_back(bubble);
}

// ---- Tab ----

void ChatTab::OnAwake() {
    barTemplate->SetActive(false);
    prIcon->GetNode()->SetActive(false);
    mainParrentIcon->SetActive(false);
    const auto icons = prIcon->GetNode()->ParentPtr();
    auto* iconManager = IconManager::TryInstance();
    // With no icon manager the list is empty and the panel simply gets no stickers.
    for (const Engine::Sprite* picture :
         iconManager ? iconManager->GetAllIcon() : std::vector<const Engine::Sprite*>()) {
        const std::string sticker = picture->name;
        auto node = Engine::Instantiate(prIcon->NodePtr(), icons);
        node->SetName(sticker);
        node->SetActive(true);
        if (auto image = node->FindDeep("icon")) image->Get<Engine::UiImage>()->SetSprite(*picture);
        // Captures its own copy of the name, because the loop's string is gone by the time the
        // button is tapped.
        node->Get<Engine::Button>()->onClick = [this, sticker] { PostSticker(sticker); };
    }
    btnIcon->onClick = [this] { mainParrentIcon->SetActive(!mainParrentIcon->ActiveSelf()); };
    // The send button posts nothing itself: Return does (and so does leaving the field, which
    // a tap on the button also does).
    inputChat->onValueChanged = [this](const std::string& text) { OnInputChanged(text); };
    // Return posts the line; so does leaving the field with text in it.
    inputChat->onEndEdit = [this](const std::string&) { Send(); };
    // Brings the send button and the field's width in line with the starting text, before any
    // change has been reported.
    OnInputChanged(inputChat->Text());
    // The world conversation is there from the start.
    MessageData none;
    none.id = std::string(ChatScene::kWorld);
    auto bar = Engine::Instantiate(barTemplate->Self<Engine::Node>(),
                                   barParent->GetNode()->Require("content"));
    bar->SetActive(true);
    // Stored under the id that OwnMessage uses, so the first message finds this conversation
    // instead of creating a second one.
    bars[none.id] = bar->Get<ChatBar>();
}

void ChatTab::OnInputChanged(const std::string& text) {
    const bool typing = !text.empty();
    btnSend->GetNode()->SetActive(typing);
    inputChat->GetNode()->Get<Engine::RectTransform>()->SetSizeDelta(
        {typing ? kTypingInputWidth : kEmptyInputWidth, kInputHeight});
}

MessageData ChatTab::OwnMessage() const {
    MessageData message;
    message.id = std::string(ChatScene::kWorld);
    // ShowMessage drops any message whose channel type isn't 0.
    message.typeChanel = 0;
    message.unixTimeSent = GameData::ServerUnixMsNow();
    // Without a save the sender fields keep their defaults, and without a main character just the
    // avatar id does.
    if (const User* save = GameData::TrySave()) {
        message.senderId = save->id;
        message.senderName = save->name;
        if (save->inventory && save->inventory->mainCharacter)
            message.senderIdAvatar = save->inventory->mainCharacter->avatarId;
    }
    return message;
}

void ChatTab::Send() {
    const std::string text = inputChat->Text();
    // Leaving an empty field also ends an edit, and that must not post a blank message, which
    // would be shown as a sticker.
    if (text.empty()) return;
    MessageData message = OwnMessage();
    message.content = text;
    // Emptied once the text is copied: after Return has posted a line, leaving the field finds
    // nothing and doesn't post it again.
    inputChat->SetText("");
    ShowMessage(message);
}

void ChatTab::PostSticker(const std::string& sticker) {
    MessageData message = OwnMessage();
    // Replaces the shown name alone; senderId still comes from the save, so the sticker appears on
    // the player's own side.
    message.senderName = std::string(kStickerSender);
    message.iconID = sticker;
    mainParrentIcon->SetActive(false);
    ShowMessage(message);
}

// Looks up without adding, and gives null for an unknown conversation.
ChatBar* ChatTab::Bar(const std::string& conversation) const {
    const auto found = bars.find(conversation);
    return found == bars.end() ? nullptr : found->second.get();
}

void ChatTab::ShowMessage(const MessageData& message) {
    if (message.typeChanel != 0) return;
    worldEmpty->SetActive(false);
    // Indexing adds an empty entry for an unknown id, and the reference lets the new conversation
    // be stored straight into it.
    auto& bar = bars[message.id];
    if (!bar) {
        // A new conversation comes first.
        auto node = Engine::Instantiate(barTemplate->Self<Engine::Node>(),
                                        barParent->GetNode()->Require("content"));
        node->SetAsFirstSibling();
        node->SetActive(true);
        bar = node->Get<ChatBar>();
    }
    const User* save = GameData::TrySave();
    // With no save loaded, a message counts as someone else's.
    bar->Show(message, save && message.senderId == save->id);
    barParent->SetVerticalNormalizedPosition(0);
}

// ---- Screen ----

void ChatScene::OnAwake() {
    Controller::OnAwake();
    // Selecting without notice means OnFilter doesn't run at the start, which is why the friend
    // panel is hidden by hand in this method.
    filter->SelectWithoutNotify(static_cast<int>(FilterType::Normal));
    filter->onTabChanged = [this](int index) { OnFilter(static_cast<FilterType>(index)); };
    backButton->onClick = [this] { OnKeyBack(); };
    friendEmpty->SetActive(false);
}

void ChatScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    if (auto* menu = IOverlayMenu::TryInstance()) menu->ChangeShowSetting(OverlayShowSetting::Bot);
    IsAsyncComplete = true;
}

void ChatScene::OnKeyBack() {
    // The key handler can't await the answer, so the question runs on as its own task.
    Engine::RunDetached(AskToQuit(), "the chat's quit question");
}

Engine::Task<> ChatScene::AskToQuit() {
    auto question = PopupMessage::Notice("POPUP_EXIT", false, "STRING_CANCEL");
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene), question);
    // A missing answer and every result other than YES leave the game running.
    if (answer && answer->Result == ReturnedData::YES)
        if (auto* loop = Engine::Loop::TryCurrent()) loop->Quit();
}

void ChatScene::OnFilter(FilterType type) {
    currentType = type;
    // Only the Friend filter hides the world tab; all other filters show it.
    worldTab->GetNode()->SetActive(type != FilterType::Friend);
    friendEmpty->SetActive(type == FilterType::Friend);
}

}  // namespace Velkar
