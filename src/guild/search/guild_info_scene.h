// The guild info screen "s_guildInfo": one guild's emblem, name, level, activity, rules and
// members; for the player's own guild also its log, its management menu and the level tooltip.
#pragma once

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
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "guild/service/guild_screen_data.h"
#include "screens/manager/controller.h"
#include "widgets/avatar/avatar_ui.h"

namespace Velkar {

// One member row.
class GuildInfoItem : public Engine::Component {
public:
    VELKAR_CLONE(GuildInfoItem)
    void Init(GuildInfoItemData data);
    void Refresh();
    Engine::Task<> OnTap();
    const GuildInfoItemData& Data() const { return currentData; }
    // Reads back what Refresh decided, so it is also true for the player's own row when the member
    // record says offline.
    bool ShowsOnline() const { return statusTextOnline->GetNode()->ActiveSelf(); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, button);
    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(Engine::Label, serverText);
    VELKAR_BIND(Engine::Label, statusTextOnline);
    VELKAR_BIND(Engine::Label, statusTextOffline);
    VELKAR_BIND(Engine::UiImage, roleImage);
    VELKAR_BIND(Engine::Label, activityText);
    VELKAR_BIND(AvatarUi, avatarUi);

    // The row's own copy of the member. OnTap takes the member id and the guild id from it.
    GuildInfoItemData currentData;
    // Set by Init and never cleared; Refresh does nothing before that.
    bool hasData = false;
};

// Shows one guild at a time. Opening it with new data, or a successful reload, replaces the record
// as a whole.
class GuildInfoScene : public Controller, public IRegister {
public:
    // The search screen opens this scene through its own constant with the same text, so the two
    // must change together.
    static constexpr std::string_view kScene = "s_guildInfo";
    using GuildInfoSceneData = Velkar::GuildInfoSceneData;
    using GuildInfoItemData = Velkar::GuildInfoItemData;

    std::string SceneName() const override { return std::string(kScene); }
    std::string RegisterName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;
    void OnEvent(const EventBase& eventBase) override;

    static int GetAmountContentSize();
    // The player's own guild: more controls, and the announcement in place of the recruit text.
    bool OwnGuild() const;
    void Refresh();
    // Ends without redrawing if the guild is not the player's own, or if the answer is missing or
    // refused.
    Engine::Task<> RefreshTopView();
    Engine::Task<> OnTapLog();
    Engine::Task<> OnTapManage();
    Engine::Task<> OnTapLevel();

    const std::shared_ptr<GuildInfoSceneData>& ViewData() const { return viewDAta; }
    // Counts the cloned rows of the last Refresh; the template is not in the pool.
    std::size_t ShownMembers() const { return pool.size(); }

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    VELKAR_BIND(Engine::UiImage, avatarImage);
    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(Engine::Label, activityPointText);
    VELKAR_BIND(Engine::Label, idText);
    VELKAR_BIND(Engine::Label, levelText);
    VELKAR_BIND(Engine::Label, progressLevelText);
    VELKAR_BIND(Engine::Bar, progressLevelImage);
    VELKAR_BIND(Engine::Label, messageText);
    VELKAR_BIND(Engine::Label, membersText);
    VELKAR_BIND(Engine::Label, guildMembersText);
    VELKAR_BIND(Engine::Label, minLevelText);
    VELKAR_BIND(Engine::Label, regionText);
    VELKAR_BIND(Engine::UiImage, regionImage);
    VELKAR_BIND(Engine::Label, requiredTypeText);
    // The source of the member rows. OnAwake switches it off, and clones are placed under its
    // parent and switched on one by one.
    VELKAR_BIND(GuildInfoItem, memberTemplate);
    VELKAR_BIND(Engine::ScrollView, contentScrollRect);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Button, logButton);
    VELKAR_BIND(Engine::Button, manageButton);
    VELKAR_BIND(Engine::Button, levelButton);
    // Refresh switches this node and the next in opposition, so one of the two is on at a time.
    VELKAR_BIND(Engine::Node, infoObjectsOutGuild);
    VELKAR_BIND(Engine::Node, infoObjectsInGuild);
    VELKAR_BIND(Engine::Badge, menuReddot);
    VELKAR_BIND(Engine::Badge, levelReddot);

    // The rows made by the last Refresh, in the order of the member list.
    std::vector<std::shared_ptr<Engine::Node>> pool;
    // OwnGuild and Refresh dereference this without a check. It starts as an empty record and must
    // only ever be replaced by a non-null pointer.
    std::shared_ptr<GuildInfoSceneData> viewDAta = std::make_shared<GuildInfoSceneData>();
    // Empty means that no reload or log request is running; OnEvent relies on that before it
    // starts a reload.
    std::string BUSY_HANDLE;
    // Taken in OnActive and OnTopView, and given up in OnHidden and on destruction, so a hidden
    // screen does not react to changes.
    EventSubscription guildChanges;
};

}  // namespace Velkar
