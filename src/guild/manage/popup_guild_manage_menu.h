// The guild's management: the menu "s_popupGuildManageMenu" with the entries the player's role
// may use, the join applications "s_popupGuildApplications", and the member actions
// "s_popupGuildManageMember" that answer the member's profile screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/event_bus.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"
#include "records/heroes/hero_save.h"
#include "screens/manager/controller.h"
#include "widgets/avatar/avatar_ui.h"

namespace Velkar {

// Forward declarations are enough here because ViewData::From takes one by reference and the other
// by pointer. A source file that reads their fields must include the full definitions itself.
struct GuildApplicationListResponse;
struct GuildDetailResponse;

// The viewer's role arrives as text in ViewData, while each menu entry lists RoleType values, so
// the text has to be matched to a RoleType before an entry can be shown or hidden.
class PopupGuildManageMenu : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupGuildManageMenu";

    enum class ManageMenuType {
        Application = 0,
        Announcement = 1,
        Setting = 2,
        Mail = 3,
        SearchGuild = 4,
        LeaveGuild = 5
    };
    // Leader is 0 here but 2 in PopupGuildManageMember::TargetType, so the two enums must be
    // mapped by name. A numeric cast of Leader would give TargetType::Member, and Member would
    // give Leader; only Elder is 1 in both.
    enum class RoleType { Leader = 0, Elder = 1, Member = 2 };

    // One entry as laid out: its button and the roles that see it.
    struct MenuConfig {
        // A default entry already reads as Application although it has no button and no roles, so
        // set the three fields together.
        ManageMenuType type = ManageMenuType::Application;
        std::shared_ptr<Engine::Button> button;
        std::vector<RoleType> roles;
    };

    class ViewData : public Data {
    public:
        std::string role;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void Refresh();
    void OnTapMenu(ManageMenuType type);
    // Returns a task, so a caller that has to know when the action has ended can await it;
    // OnTapMenu returns nothing to wait on.
    Engine::Task<> TapMenu(ManageMenuType type);
    // Asks first; the leader disbands a guild only when no one else is in it.
    static Engine::Task<> LeaveOrDeleteGuild();

    // Refers to the popup's own vector: the reference ends with the popup, and a change to the
    // vector can invalidate iterators taken from it.
    const std::vector<MenuConfig>& Menu() const { return menu; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Badge, applicationReddot);

    std::vector<MenuConfig> menu;
    // Starts as an empty object instead of null, so the role can be read, as empty text, before
    // OnActive has delivered data.
    std::shared_ptr<ViewData> viewData = std::make_shared<ViewData>();
};

// One applicant.
struct PopupGuildApplicationItemData {
    std::string playerId;
    std::string playerName;
    std::string avatarId;
    std::string frameId;
    // Needs 64 bits once a value passes 2,147,483,647, the largest a 32-bit int can hold, so keep
    // the type when copying or formatting it.
    std::int64_t combatPower = 0;
    std::string serverId;
    int level = 0;
    int vipLevel = 0;
    int stage = 0;
    std::string description;
    std::vector<InventoryCharacterCard> primaryHeroes;
};

// One applicant's row. It decides nothing itself: the three callbacks given to Init carry the
// accept, reject and info taps to the owner.
class GuildApplicationItem : public Engine::Component {
public:
    VELKAR_CLONE(GuildApplicationItem)
    void Init(PopupGuildApplicationItemData data,
              std::function<void(PopupGuildApplicationItemData)> onAccept,
              std::function<void(PopupGuildApplicationItemData)> onReject,
              std::function<void(PopupGuildApplicationItemData)> onTapInfo);
    void Refresh();
    const PopupGuildApplicationItemData& Data() const { return data; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(AvatarUi, avatarUi);
    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(Engine::Label, powerText);
    VELKAR_BIND(Engine::Label, serverText);
    VELKAR_BIND(Engine::Button, acceptButton);
    VELKAR_BIND(Engine::Button, rejectButton);
    VELKAR_BIND(Engine::Button, rowButton);

    // The row's own copy, which Data() exposes by reference. A change made to the popup's list
    // does not reach it until Init is called again.
    PopupGuildApplicationItemData data;
    // The callbacks take the applicant by value, so a handler keeps valid data even if the row is
    // reused or destroyed while it runs.
    std::function<void(PopupGuildApplicationItemData)> onAccept;
    std::function<void(PopupGuildApplicationItemData)> onReject;
    std::function<void(PopupGuildApplicationItemData)> onTapInfo;
};

// Shows as many applicants as the guild has free places, at most 100.
class PopupGuildApplications : public Controller, public IRegister {
public:
    static constexpr std::string_view kScene = "s_popupGuildApplications";
    static constexpr int kMaxShown = 100;
    // The list's frame at its tallest, its height while it holds only the empty notice, and
    // the measures of its rows as the layout gives them.
    static constexpr float kMostListHeight = 900;
    static constexpr float kEmptyListHeight = 340;
    // Four rows take 4 * 170 + 3 * 14 = 722 before padding and fit the 900 frame. Five take 5 *
    // 170 + 4 * 14 = 906 and do not, so a change to any of these measures moves the point where
    // the list needs scrolling.
    static constexpr float kRowHeight = 170;
    static constexpr float kRowGap = 14;
    static constexpr float kListPadding = 12;

    class ViewData : public Data {
    public:
        std::string status;
        int guildLevel = 0;
        int currentMember = 1;
        bool autoReject = false;
        std::vector<PopupGuildApplicationItemData> items;
        static std::shared_ptr<ViewData> From(const GuildApplicationListResponse& list,
                                              const GuildDetailResponse* guild);
    };

    std::string SceneName() const override { return std::string(kScene); }
    std::string RegisterName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;
    void OnEvent(const EventBase& eventBase) override;

    void ExportInternalData();
    void Refresh();
    void OnTapAccept(PopupGuildApplicationItemData data);
    void OnTapReject(PopupGuildApplicationItemData data);
    void OnTapAcceptAll();
    void OnTapRejectAll();
    // Both strings are taken by value because a coroutine keeps its own copies across a wait,
    // whereas a reference could outlive the caller's string.
    Engine::Task<> ManageApplication(std::string type, std::string userId);
    Engine::Task<> ManageAllApplication(std::string type);
    Engine::Task<> OnAutoChange(bool value);
    Engine::Task<> OnTapInfo(PopupGuildApplicationItemData data);
    Engine::Task<> RefreshAsync();

    int MaxMembers() const { return maxMembers; }
    const std::vector<PopupGuildApplicationItemData>& Shown() const { return shown; }

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Button, acceptAllButton);
    VELKAR_BIND(Engine::Button, rejectAllButton);
    VELKAR_BIND(Engine::Toggle, autoRejectToggle);
    VELKAR_BIND(Engine::Label, membersText);
    VELKAR_BIND(Engine::Label, limitText);
    VELKAR_BIND(Engine::Node, noApplicantPanel);
    VELKAR_BIND(GuildApplicationItem, applicationTemplate);
    VELKAR_BIND(Engine::ScrollView, scrollApplications);
    VELKAR_BIND(Engine::Node, listFrame);

    std::shared_ptr<ViewData> viewData = std::make_shared<ViewData>();
    // Zero until a limit is stored, so MaxMembers() reports no places before that.
    int maxMembers = 0;
    // Kept apart from viewData->items, so limiting what is displayed does not discard applicants
    // that were received.
    std::vector<PopupGuildApplicationItemData> shown;
    std::vector<std::shared_ptr<Engine::Node>> pool;
    std::string BUST_HANDLE;
    EventSubscription guildChanges;
};

// Asks to confirm a promotion, a demotion or a removal and answers the choice.
class PopupGuildManageMember : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_popupGuildManageMember";
    // Continues after ActionType's 0 and 1 as a plain int. Removal has no target role, so it has
    // its own handler, OnTapRemove, and no ActionType enumerator.
    static constexpr int REMOVE = 2;

    enum class ActionType { Promote = 0, Demote = 1 };
    enum class TargetType { Member = 0, Elder = 1, Leader = 2 };

    // Ties a button to an action and a new role, the same pair that Offers returns, so the
    // laid-out buttons can be matched against its result.
    struct UIConfig {
        ActionType actionType = ActionType::Promote;
        TargetType targetRole = TargetType::Member;
        std::shared_ptr<Engine::Button> button;
    };

    class ViewData : public Data {
    public:
        glm::vec3 position{0, 0, 0};
        std::string currentRole;
        std::string enemyRole;
        std::string playerName;
    };

    class ReturnData : public ReturnedData {
    public:
        // The defaults are real choices: an untouched answer reads as a promotion to Member. Check
        // the inherited Result before using either field.
        ActionType actionReturned = ActionType::Promote;
        TargetType targetReturned = TargetType::Member;
    };

    std::string SceneName() const override { return std::string(kScene); }
    // Hands out the popup's own object, created with the popup, so it is not null at the start
    // even if no choice was made. Shared ownership keeps it readable after the popup is gone.
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnData; }
    void OnActive(std::shared_ptr<Data> data) override;
    void Refresh();
    Engine::Task<> OnTapButton(ActionType action, TargetType target);
    Engine::Task<> OnTapRemove();

    // The buttons the viewer's role offers for the member's role, as (action, new role).
    static std::vector<std::pair<ActionType, TargetType>> Offers(std::string_view viewer,
                                                                 std::string_view member);
    const std::vector<UIConfig>& Buttons() const { return configs; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, removeButton);
    VELKAR_BIND(Engine::Button, btnClose);

    std::vector<UIConfig> configs;
    std::shared_ptr<ViewData> viewData = std::make_shared<ViewData>();
    std::shared_ptr<ReturnData> returnData = std::make_shared<ReturnData>();
};

}  // namespace Velkar
