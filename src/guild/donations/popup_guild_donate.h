// The two popups of the donation building: the choice of the shard to ask the guild for
// "s_popupGuildDonateRequest", and the shards the player received "s_popupGuildDonateHistory".
#pragma once

#include <functional>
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
#include "records/core/items.h"
#include "screens/manager/controller.h"
#include "widgets/avatar/avatar_ui.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

// A forward declaration is enough here, since the header only takes the response by reference.
struct GuildDonateLogListResponse;

// One shard the player may ask for.
class GuildDonateRequestItem : public Engine::Component {
public:
    VELKAR_CLONE(GuildDonateRequestItem)
    void Init(const Item& item, std::function<void()> onClick);
    // Shows or hides the mark only; blocking touches is a separate call, and the popup's Refresh
    // makes both.
    void SetSelected(bool flag);
    // The touch blocker covers the cell while the flag is false.
    void SetInterate(bool flag);
    AllItemView& ItemCell() const { return *shardCell; }
    // Reads the mark's own active state, so there is no second flag to keep in step with the
    // picture.
    bool Selected() const;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, chooseButton);
    VELKAR_BIND(AllItemView, shardCell);
    VELKAR_BIND(Engine::Node, selectedMark);
    VELKAR_BIND(Engine::Node, touchBlocker);
    // Set by Init and called by the handler that OnAwake puts on chooseButton.
    std::function<void()> onClick;
};

// Offers the items of its ViewData and returns at most one item id. Its state is the choice in
// internalData; the cells are redrawn from it and hold no choice of their own.
class PopupGuildDonateRequest : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_popupGuildDonateRequest";
    static constexpr int CHOOSED = 1;

    class ViewData : public Data {
    public:
        std::vector<Item> itemList;
    };
    struct InternalData {
        // The id of the chosen item; the empty text means that nothing is chosen, which also
        // disables sending.
        std::string choosedItem;
    };
    class ReturnData : public ReturnedData {
    public:
        // Filled only by OnTapRequest and emptied by OnActive, so a choice that was marked but not
        // sent does not reach the opener.
        std::string itemChoosed;
    };

    std::string SceneName() const override { return std::string(kScene); }
    // Hands out the popup's own object, not a copy.
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnData; }
    void OnActive(std::shared_ptr<Data> data) override;

    // Redraws everything from viewData and internalData; call it after changing either.
    void Refresh();
    // Choosing the chosen shard again leaves nothing chosen.
    void OnClickItem(const Item& item);
    // Does nothing while no item is chosen, even if it is called without the button.
    void OnTapRequest();
    const std::string& Chosen() const { return internalData.choosedItem; }
    const std::vector<std::shared_ptr<GuildDonateRequestItem>>& Cells() const { return cells; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Button, cancelButton);
    VELKAR_BIND(Engine::Button, sendButton);
    VELKAR_BIND(Engine::ScrollView, itemScroll);
    VELKAR_BIND(Engine::Node, listFrame);
    VELKAR_BIND(GuildDonateRequestItem, cellTemplate);
    VELKAR_BIND(Engine::Node, emptyPanel);

    // Starts as an empty list rather than null, so Refresh works even when the popup is opened
    // without data.
    std::shared_ptr<ViewData> viewData = std::make_shared<ViewData>();
    InternalData internalData;
    std::shared_ptr<ReturnData> returnData = std::make_shared<ReturnData>();
    // A pool that may be longer than the item list; cells past the end of the list are hidden, so
    // its size is not the number of shards offered.
    std::vector<std::shared_ptr<GuildDonateRequestItem>> cells;
};

// One log entry as the history shows it.
struct PopupGuildDonateHistoryEntry {
    std::string donatorId;
    std::string avatarId;
    std::string frameId;
    std::string playerName;
    Item item;
};

// One gift received.
class GuildDonateHistoryItem : public Engine::Component {
public:
    VELKAR_CLONE(GuildDonateHistoryItem)
    void Init(const PopupGuildDonateHistoryEntry& entry);

private:
    VELKAR_BIND(Engine::Label, contentText);
    VELKAR_BIND(AvatarUi, avatarUi);
    VELKAR_BIND(AllItemView, shardCell);
};

// Shows the newest data it was given and reloads itself on a donation history change. The
// subscription lasts from OnActive or OnTopView until OnHidden or destruction.
class PopupGuildDonateHistory : public Controller, public IRegister {
public:
    static constexpr std::string_view kScene = "s_popupGuildDonateHistory";
    // The most entries that get a row; the rest stay in ViewData.
    static constexpr std::size_t kShown = 30;

    using ViewItemData = PopupGuildDonateHistoryEntry;
    class ViewData : public Data {
    public:
        std::vector<ViewItemData> item;
        static std::shared_ptr<ViewData> From(const GuildDonateLogListResponse& response);
    };
    // The entries cut down for display, kept apart from viewData so that the full list survives.
    struct InternalData {
        std::vector<ViewItemData> item;
    };

    std::string SceneName() const override { return std::string(kScene); }
    std::string RegisterName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;
    void OnEvent(const EventBase& eventBase) override;

    // Must follow each change of viewData; Refresh reads only the shortened copy made here.
    void PrepareInternalData();
    void Refresh();
    // Fetches the history again and rebuilds the rows, keeping the present ones if no answer
    // comes.
    Engine::Task<> RefreshAync();
    std::size_t ShownRows() const { return rows.size(); }

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::ScrollView, historyScroll);
    VELKAR_BIND(GuildDonateHistoryItem, rowTemplate);
    VELKAR_BIND(Engine::Node, noRequestPanel);

    std::shared_ptr<ViewData> viewData = std::make_shared<ViewData>();
    InternalData internalData;
    // One node per entry on show, owned here so that the next Refresh can destroy them; the
    // template is not among them.
    std::vector<std::shared_ptr<Engine::Node>> rows;
    // Passed to the busy handle of a reload; OnEvent starts a reload only while this is empty.
    std::string BUSY_HANDLE;
    EventSubscription guildChanges;
};

}  // namespace Velkar
