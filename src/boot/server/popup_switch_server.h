// The server popup: the areas and their servers with the player's character on each, and the
// move to another server.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "records/net/server_records.h"
#include "screens/manager/controller.h"

namespace Velkar {

class AvatarUi;
class PNChooseServer;

// One area of the list.
class UIAreaItem : public Engine::Component {
public:
    VELKAR_CLONE(UIAreaItem)
    void OnInit(const AreaServer& area, std::function<void(UIAreaItem*)> callback);
    void AreaServerClick();
    void ResetSprite();
    const AreaServer& Data() const { return data; }
    bool IsSelected() const { return selected; }

protected:
    void OnAwake() override;
    void OnEnable() override;

private:
    VELKAR_BIND(Engine::Label, txtArenaName);
    VELKAR_BIND(Engine::Button, btnArea);
    // The item's look when it is not and when it is the selected area.
    VELKAR_BIND(Engine::Node, nomalSprite);
    VELKAR_BIND(Engine::Node, spriteActive);
    AreaServer data;
    std::function<void(UIAreaItem*)> onClick;
    std::string key;
    bool selected = false;
};

// One server of the selected area, with the player's character there (if any).
class ServerSlotItem : public Engine::Component {
public:
    VELKAR_CLONE(ServerSlotItem)
    void OnInit(const ServerUnit& server, std::function<void(ServerSlotItem*)> callback);
    void SetData(const ServerUnit& server, bool isActive = false);
    void SetStatusServer(ChooseServerStatus status);
    void OnServerClick();
    const ServerUnit& Data() const { return data; }

protected:
    void OnAwake() override;
    void OnEnable() override;

private:
    VELKAR_BIND(Engine::Label, serverIdText);
    VELKAR_BIND(Engine::Label, userNameText);
    VELKAR_BIND(Engine::Node, avatarRoot);
    VELKAR_BIND(Engine::Button, selectButton);
    VELKAR_BIND(Engine::Node, objectNew);
    VELKAR_BIND(Engine::Node, objCurrent);
    // The status marks, in the order GOOD, FULL, MAINTAIN.
    VELKAR_BIND(Engine::Node, objStatus);
    ServerUnit data;
    std::function<void(ServerSlotItem*)> onClick;
    std::string key;
};

// The list panel: area items on top, the servers of the selected area below.
class PNChooseServer : public Engine::Component {
public:
    VELKAR_CLONE(PNChooseServer)
    void InitData(const ChooseServerData& list);
    void OnArenaClick(UIAreaItem* item);
    void OnLoadRoom(const AreaServer& area);
    void OnserverItemClick(ServerSlotItem* item);
    // Not called by the flows: by level, then id, descending, new servers last.
    static void SortServers(ChooseServerData& list);
    int currentArea = 0;
    const std::vector<std::shared_ptr<ServerSlotItem>>& ServerItems() const {
        return listServerItems;
    }
    const std::vector<std::shared_ptr<UIAreaItem>>& AreaItems() const { return listItem; }

private:
    // The list's rows as the layout draws them.
    static constexpr float kAreaRowHeight = 104;
    static constexpr float kListGap = 24;
    static constexpr float kServerRowHeight = 176;
    static constexpr float kServerGap = 16;
    static constexpr int kRowsShown = 5;

    void FitToServers(std::size_t count);
    Engine::Task<> OnConfirmClickedAsync(ServerUnit server);
    VELKAR_BIND(UIAreaItem, objArea);
    VELKAR_BIND(Engine::Node, rootArea);
    VELKAR_BIND(ServerSlotItem, objRoom);
    VELKAR_BIND(Engine::Node, rootRoom);
    ChooseServerData choooseServerData;
    std::vector<std::shared_ptr<UIAreaItem>> listItem;
    std::vector<std::shared_ptr<ServerSlotItem>> listServerItems;
};

// Screen "s_popupSwitchServer". A list loaded less than a second ago is shown again as it is.
class PopupSwitchServerScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupSwitchServer";
    static constexpr double kReloadGapSeconds = 1;
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;
    Engine::Task<> LoadDataserver();
    int ServerState() const { return serverState; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, closeButton);
    VELKAR_BIND(PNChooseServer, pnChooseServer);
    int serverState = 0;
    double lastTimeLoadServer = std::numeric_limits<double>::lowest();
};

}  // namespace Velkar
