// The friend list screen "s_friends", the sorter popup and the base both friend screens share.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/event_bus.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/social/friend_records.h"
#include "screens/manager/controller.h"

namespace Velkar {

class AvatarUi;
class ItemContainer;

// A friend screen follows the friend refresh after a push while it is shown: the loading
// overlay from the begin event to the end event, then `OnFriendEndUpdateData`.
class FriendBaseController : public Controller, public IRegister {
public:
    FriendBaseController();
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;
    void OnEvent(const EventBase& eventBase) override;
    // After a push refresh; `data` is empty when the refetch failed.
    virtual void OnFriendEndUpdateData(Ref<FriendDataResponse> data) {}

protected:
    void OnObjectDestroyed() override;

private:
    void Subscribe();
    void Unsubscribe();
    std::string loadingKey;
    bool subscribed = false;
};

// One friend of the list: picture, name, server, power, stage and time since last seen, with the
// point buttons and the friendly battle.
class FriendItemView : public Engine::Component {
public:
    VELKAR_CLONE(FriendItemView)

    struct ViewData {
        std::string playerId;
        std::string avatarId;
        std::string frameId;
        std::string userName;
        std::string serverId;
        std::int64_t combatPower = 0;
        int areaStage = 0;
        std::int64_t lastOnline = 0;
        bool isOnline = false;
        bool sent = false;
        bool hasReceived = false;
        std::function<void()> onTapInfo;
        std::function<void()> onTapFight;
        std::function<void()> onTapSend;
        std::function<void()> onTapReceive;

        static std::shared_ptr<ViewData> From(const FriendDetailResponse& row);
    };

    void Init(std::shared_ptr<ViewData> data);
    void Refresh();
    const std::shared_ptr<ViewData>& Data() const { return viewData; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(AvatarUi, avatarUI);
    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(Engine::Label, serverText);
    VELKAR_BIND(Engine::Label, powerText);
    VELKAR_BIND(Engine::Label, areaStageText);
    VELKAR_BIND(Engine::Label, timeText);
    VELKAR_BIND(Engine::Button, mainButton);
    VELKAR_BIND(Engine::Button, fightButton);
    VELKAR_BIND(Engine::Button, receiveButton);
    VELKAR_BIND(Engine::Button, sendButton);
    VELKAR_BIND(Engine::UiImage, receiveImage);
    VELKAR_BIND(Engine::UiImage, sendImage);
    std::shared_ptr<ViewData> viewData;
};

namespace FriendRules {

inline constexpr int kSortStatus = 1;
inline constexpr int kSortName = 2;
inline constexpr int kSortPower = 3;

// The rows in the order of a sorter key (1 or anything unknown: last seen first; 2: name;
// 3: power), equal keys keeping the server's order.
std::vector<std::shared_ptr<FriendItemView::ViewData>> Sorted(
    std::vector<std::shared_ptr<FriendItemView::ViewData>> rows, int sorter);
// "{area}-{stage}".
std::string AreaStageText(int areaStage);
// The whole seconds since `lastOnline`.
std::int64_t SecondsAway(std::int64_t nowMs, std::int64_t lastOnline);

}  // namespace FriendRules

// The friend list.
class FriendScene : public FriendBaseController {
public:
    static constexpr std::string_view kScene = "s_friends";
    static constexpr std::string_view kFriendCoin = "CUR4";

    class ViewData : public Velkar::Data {};
    struct InternalData {
        InternalData();
        std::vector<std::shared_ptr<FriendItemView::ViewData>> currentFriends;
        int currentSorter;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Velkar::Data> data) override;
    void OnTopView() override;
    void OnFriendEndUpdateData(Ref<FriendDataResponse> data) override;

    void OnTapInfo();
    void OnTapSort();
    void OnTapSetting();
    Engine::Task<> OnTapSvR();
    Engine::Task<> OnTapSend(std::shared_ptr<FriendItemView::ViewData> row);
    Engine::Task<> OnTapReceive(std::shared_ptr<FriendItemView::ViewData> row);
    Engine::Task<> OnTapFight(std::shared_ptr<FriendItemView::ViewData> row);
    void OnTapSelectSoter(int key);
    Engine::Task<> RefreshAsync();
    void HandleDataToRefresh(const std::optional<FriendRows>& list);
    void Refresh();

    const std::vector<std::shared_ptr<FriendItemView::ViewData>>& Rows() const;
    int CurrentSorter() const { return internalData ? internalData->currentSorter : 1; }
    // The rows as shown, in order.
    std::vector<std::string> ShownIds() const;

protected:
    void OnAwake() override;

private:
    Engine::Task<> Send(std::shared_ptr<FriendItemView::ViewData> row);
    Engine::Task<> Receive(std::shared_ptr<FriendItemView::ViewData> row);

    VELKAR_BIND(Engine::Label, friendListText);
    VELKAR_BIND(ItemContainer, itemContainer);
    VELKAR_BIND(Engine::Button, infoButton);
    VELKAR_BIND(Engine::Button, sortButton);
    VELKAR_BIND(Engine::Button, friendSettingButton);
    VELKAR_BIND(Engine::Button, sendAndReceiveButton);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Node, noFriendPanel);
    VELKAR_BIND(Engine::Node, haveFriendPanel);
    VELKAR_BIND(Engine::ScrollView, verticalLayout);
    VELKAR_BIND(FriendItemView, friendRowTemplate);
    VELKAR_BIND(Engine::Label, dailyMaximunText);
    VELKAR_BIND(Engine::Node, friendReddot);
    VELKAR_BIND(Engine::Node, friendSnRReddot);
    VELKAR_BIND(Engine::Node, friendSettingReddot);

    std::optional<InternalData> internalData;
    std::shared_ptr<ViewData> viewData;
    std::vector<std::pair<std::string, std::shared_ptr<Engine::Node>>> rows;
};

// Chooses the friend list's order; the choice stays on the device.
class PopupFriendSelectSorter : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupFriendSelectSorter";
    static constexpr std::string_view kHover = "sub_button_hover";
    static constexpr std::string_view kNormal = "sub_button_normal";

    class ViewData : public Data {
    public:
        int currentSorter = 1;
        std::function<void(int)> onSelect;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTapSorter(int key);
    int Current() const { return viewData ? viewData->currentSorter : 0; }

protected:
    void OnAwake() override;

private:
    void Redraw();

    VELKAR_BIND(Engine::Button, statusButton);
    VELKAR_BIND(Engine::Button, nameButton);
    VELKAR_BIND(Engine::Button, powerButton);
    std::vector<std::pair<int, Engine::Button*>> dictButton;
    std::shared_ptr<ViewData> viewData;
};

}  // namespace Velkar
