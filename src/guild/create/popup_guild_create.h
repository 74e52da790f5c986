// Founding a guild: the creation popup "s_popupGuildCreate" with its emblem, name and price;
// the emblem chooser "s_popupGuildChooseAvatar", which the settings use too; and the name popup
// "s_popupGuildRename", which checks a name's form and asks the server whether it is free.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/manager/controller.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

// Holds the draft of the guild being founded, an emblem id and a name, as plain members.
// EnoughCost is static, so it cannot look at that draft and answers from game state alone.
class PopupGuildCreate : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupGuildCreate";
    static constexpr std::string_view kDefaultRegion = "English";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void Refresh();
    // The player holds the whole founding price.
    static bool EnoughCost();
    Engine::Task<> OnTapEditAvatar();
    Engine::Task<> OnTapEditName();
    Engine::Task<> OnTapConfrim();

    int AvatarId() const { return avatarId; }
    const std::string& CurrentName() const { return currentName; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Button, avatarButton);
    VELKAR_BIND(Engine::Button, editButton);
    VELKAR_BIND(Engine::Button, nameButton);
    VELKAR_BIND(Engine::Button, nameButton2);
    VELKAR_BIND(Engine::Button, confirmButton);
    VELKAR_BIND(Engine::Button, cancelButton);
    VELKAR_BIND(Engine::UiImage, avatarImage);
    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(PriceItem, priceTemplate);

    std::vector<std::shared_ptr<Engine::Node>> pool;
    // The draft starts with emblem 1, the same id the chooser's input data starts with, so an
    // untouched draft and default chooser data agree.
    int avatarId = 1;
    std::string currentName;
};

// One emblem of the chooser.
class GuildChooseAvatarItem : public Engine::Component {
public:
    VELKAR_CLONE(GuildChooseAvatarItem)
    void Init(int avatarId, int guildLevel, bool isChoosing, std::function<void(int)> callback);
    // Reads -1 until an id has been assigned to the cell.
    int Id() const { return currentId; }
    // Locked and Chosen have no flag of their own: the panel's active state is the record.
    // Toggling either panel just for its looks would also change what these two report.
    bool Locked() const { return unlockPanel->ActiveSelf(); }
    bool Chosen() const { return choosingPanel->ActiveSelf(); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Node, choosingPanel);
    VELKAR_BIND(Engine::Node, unlockPanel);
    VELKAR_BIND(Engine::Label, unlockText);
    VELKAR_BIND(Engine::Button, clickButton);
    VELKAR_BIND(Engine::UiImage, avatarIcon);

    // Empty until a callback is assigned, and calling an empty std::function throws
    // std::bad_function_call.
    std::function<void(int)> OnChoose;
    int currentId = -1;
};

class PopupGuildChooseAvatar : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_popupGuildChooseAvatar";
    static constexpr int CHANGE = 1;
    static constexpr int NOCHANGE = 2;
    static constexpr int WAIT = -1;

    class PopupGuildChooseAvatarData : public Data {
    public:
        int guildLevel = 1;
        int currentAvatarId = 1;
    };
    class PopupGuildChooseAvatarReturnData : public ReturnedData {
    public:
        // Starts at 0, which differs from both the input's default emblem 1 and the -1 of
        // currentChoosing, so a result nobody has filled in can be told apart from those.
        int avatarId = 0;
    };

    std::string SceneName() const override { return std::string(kScene); }
    // Hands out the popup's own object and not a copy, so a caller who keeps the pointer also sees
    // what is written to that object later.
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnData; }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    // Builds the name by plain joining with no range check: 7 gives "avatar_7" and -1 would give
    // "avatar_-1". Being static, it needs no open popup.
    static std::string GetName(int id) { return "avatar_" + std::to_string(id); }
    void Refresh();
    void OnChooseAvatar(int id);
    void OnTapConfirm();

    int CurrentChoosing() const { return currentChoosing; }
    // A reference to the popup's own vector: it must not outlive the popup, and iterators taken
    // from it break when cells are added or removed.
    const std::vector<std::shared_ptr<GuildChooseAvatarItem>>& Cells() const { return cells; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, levelText);
    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Button, confirmButton);
    VELKAR_BIND(GuildChooseAvatarItem, avatarTemplate);

    int guildLevel = 1;
    int currentChoosing = -1;
    std::vector<std::shared_ptr<GuildChooseAvatarItem>> cells;
    std::shared_ptr<PopupGuildChooseAvatarReturnData> returnData =
        std::make_shared<PopupGuildChooseAvatarReturnData>();
};

class PopupGuildRename : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_popupGuildRename";

    class ViewData : public Data {
    public:
        std::string name;
    };
    class ReturnData : public ReturnedData {
    public:
        std::string name;
    };

    std::string SceneName() const override { return std::string(kScene); }
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnData; }
    void OnActive(std::shared_ptr<Data> data) override;
    // A coroutine, unlike the chooser's plain OnTapConfirm, because the server's answer about the
    // name has to be awaited.
    Engine::Task<> OnTapConfirm();

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Label, contentText);
    VELKAR_BIND(Engine::Button, confirmNameButton);
    VELKAR_BIND(Engine::TextField, nameInput);

    // Both data objects exist from construction, so reading a name before any data arrives finds
    // an empty string and not a null pointer.
    std::shared_ptr<ViewData> viewData = std::make_shared<ViewData>();
    std::shared_ptr<ReturnData> returnData = std::make_shared<ReturnData>();
};

// The name rule's notice text, with the configured lengths.
std::string GuildNameRuleText();

}  // namespace Velkar
