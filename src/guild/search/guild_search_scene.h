// The guild search "s_guildSearch": guilds a batch at a time, searched by name, with applying,
// a guild's info and, for a player without a guild, founding one.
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
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "guild/service/guild_screen_data.h"
#include "screens/manager/controller.h"
#include "widgets/filters/search_controller.h"
#include "widgets/prices/currency_widgets.h"

namespace Velkar {

// One guild of the list.
class GuildSearchItem : public Engine::Component {
public:
    VELKAR_CLONE(GuildSearchItem)
    using GuildSearchItemData = Velkar::GuildSearchItemData;
    using ApplyStatus = GuildSearchItemData::ApplyStatus;

    void Init(GuildSearchItemData data, std::function<void(GuildSearchItemData)> onTapApply,
              std::function<void(GuildSearchItemData)> onTapMain);
    void Refresh();
    const GuildSearchItemData& Data() const { return currentData; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::UiImage, avatarImage);
    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(Engine::Label, memberInfoText);
    VELKAR_BIND(Engine::Label, levelText);
    VELKAR_BIND(Engine::Label, activityText);
    VELKAR_BIND(Engine::Node, applyPanel);
    VELKAR_BIND(Engine::Node, awaitingPanel);
    VELKAR_BIND(Engine::Node, disableNotAccessPanel);
    VELKAR_BIND(Engine::Node, disableAppliedPanel);
    VELKAR_BIND(Engine::Button, applyButton);
    VELKAR_BIND(Engine::Button, mainGuildButton);
    // Where the apply button would stand, a player already in a guild sees that the row opens.
    VELKAR_BIND(Engine::Node, viewHint);

    GuildSearchItemData currentData;
    std::function<void(GuildSearchItemData)> onTapApply;
    std::function<void(GuildSearchItemData)> onTapMain;
};

// Waits on the player's own request before it follows a join notice, so an approval that
// arrives while an application is answered cannot open the grounds twice.
class GuildSearchScene : public Controller, public IRegister {
public:
    static constexpr std::string_view kScene = "s_guildSearch";
    // The list's distance from the screen's foot, with and without the founding button there.
    static constexpr float kListFootWithFounding = 260;
    static constexpr float kListFootInGuild = 40;
    std::string SceneName() const override { return std::string(kScene); }
    std::string RegisterName() const override { return std::string(kScene); }

    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;
    void OnKeyBack() override;
    void OnEvent(const EventBase& eventBase) override;

    // The rows the list shows before it scrolls.
    static int GetAmountContentSize();
    // False, after telling the player, while the wait after leaving a guild runs.
    bool CheckEnoughCDJoinGuild();
    // The time left as the wait notice writes it: "02h03m04s", or "30m05s" within the hour.
    static std::string WaitText(std::int64_t leftMs);

    Engine::Task<> OnTapRefreshList();
    Engine::Task<> OnTapSearch(std::string text);
    Engine::Task<> OnTapApply(GuildSearchItemData row);
    Engine::Task<> OnTapMain(GuildSearchItemData row);
    Engine::Task<> OnTapCreateBuild();
    void Refresh();

    const std::vector<GuildSearchItemData>& CurrentGuildList() const { return currentGuildList; }
    const std::string& Busy() const { return BUSSY_HANDLE; }

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    Engine::Task<> FollowEvent(std::string type);
    Engine::Task<> OpenGroundAndClose();

    VELKAR_BIND(ItemContainer, itemContainer);
    VELKAR_BIND(SearchController, searcher);
    VELKAR_BIND(Engine::Node, titleSeachPanel);
    VELKAR_BIND(Engine::Node, disableJoinedObjectList);
    VELKAR_BIND(GuildSearchItem, guildTemplate);
    VELKAR_BIND(Engine::ScrollView, contentScrollRect);
    VELKAR_BIND(Engine::Node, emptyPanel);
    VELKAR_BIND(Engine::Button, createBuildButton);
    VELKAR_BIND(Engine::Button, refreshListButton);
    VELKAR_BIND(Engine::Button, backButton);

    std::vector<GuildSearchItemData> currentGuildList;
    std::vector<std::shared_ptr<Engine::Node>> pool;
    std::string currentSearch;
    std::string BUSSY_HANDLE;
    EventSubscription guildChanges;
};

}  // namespace Velkar
