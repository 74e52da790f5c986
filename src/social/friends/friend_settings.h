// The friend settings popup "s_popupFriendSettings": players to add, the requests received and
// the blocked players, one tab each.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/graphics/label.h"
#include "social/friends/friend_screens.h"

namespace Velkar {

// AddTab holds it only through a shared_ptr, so this declaration is enough and the header needs no
// include for it.
class SearchController;

// One player of a settings tab: picture, name and power, with the tab's one or two actions.
class FriendSettingItemView : public Engine::Component {
public:
    VELKAR_CLONE(FriendSettingItemView)

    struct ViewData {
        std::string playerId;
        std::string avatarId;
        std::string frameId;
        std::string userName;
        std::int64_t combatPower = 0;
        // A request already sent to this player: the row stays where it was, its action spent.
        bool requestSent = false;
        // Empty until assigned. Calling an empty std::function throws std::bad_function_call, so
        // test each one before the call.
        std::function<void()> onTapInfo;
        std::function<void()> onTapButtonA;
        std::function<void()> onTapButtonB;
        static std::shared_ptr<ViewData> From(const FriendDetailResponse& row);
    };

    void Init(std::shared_ptr<ViewData> data);
    // Returns the member by reference, and the member starts out null: test it before use, and
    // copy the pointer if the row must outlive the view.
    const std::shared_ptr<ViewData>& Data() const { return viewData; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(AvatarUi, avatarUi);
    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(Engine::Label, powerText);
    VELKAR_BIND(Engine::Button, mainButton);
    VELKAR_BIND(Engine::Button, excuteButton);
    // Only the request rows have a second action.
    std::shared_ptr<Engine::Button> excuteButton2;
    std::string actionTextKey;
    std::shared_ptr<ViewData> viewData;
};

// Owns the three tabs by value and picks one by TabType. What the tabs share lives in BaseTab,
// which leaves the differences to virtual hooks, so a new kind of tab needs a subclass, a member,
// a panel and an enum value.
class PopupFriendSetting : public FriendBaseController {
public:
    static constexpr std::string_view kScene = "s_popupFriendSettings";
    static constexpr int kSearchLimit = 16;

    enum class TabType { Block = 0, Add = 1, Request = 2 };
    class ViewData : public Velkar::Data {
    public:
        // A ViewData left as constructed asks for the requests tab, the same tab currentTab starts
        // on.
        TabType tabType = TabType::Request;
    };
    using Row = std::shared_ptr<FriendSettingItemView::ViewData>;
    // A count line: a text key and its values.
    using CountLine = std::pair<std::string, std::vector<std::string>>;

    // The base of the three tabs: a list of rows with its empty panel, count lines above it
    // and an optional badge on its tab.
    class BaseTab {
    public:
        // Inside the initializer the parameter hides the member of the same name, so std::move
        // takes from the parameter.
        explicit BaseTab(std::string titleCode) : titleCode(std::move(titleCode)) {}
        virtual ~BaseTab() = default;
        void SetUp(PopupFriendSetting& popup, Engine::Node& root,
                   std::shared_ptr<Engine::Node> badge);
        void ShowPanel(bool on);
        void Active();
        void TopView();
        void Hidden();
        void OnFriendEndUpdateData(Ref<FriendDataResponse> data);
        Engine::Task<> RefreshAsync();
        void Refresh();
        // This is the tab's own vector, not a copy: iterators into it end when the rows are
        // refilled, so copy it before waiting on a task.
        const std::vector<Row>& Items() const { return items; }
        const std::string& TitleCode() const { return titleCode; }
        // Gives `body` the height of this tab's rows (or its empty panel) and what lies around
        // the list, at most `mostHeight`; the height given.
        float FitBody(Engine::Node& body, float mostHeight) const;

    protected:
        // The hooks from here on have empty or neutral defaults, so a tab overrides only those it
        // needs. GetData is the exception: it is pure, since the base has no source of rows.
        virtual void OnAwake() {}
        virtual void OnActive() {}
        virtual void OnHidden() {}
        virtual void OnPrepareInit(const Row& row) {}
        virtual void OnRefresh() {}
        virtual void OnRefreshAsync() {}
        // No badge by default; of the three tabs only RequestTab overrides this.
        virtual bool HaveReddot() const { return false; }
        virtual Engine::Task<std::vector<Row>> GetData() = 0;
        virtual std::vector<CountLine> PrepareContent() const { return {}; }
        // The vector is copied but the rows are shared pointers: sorting or filtering the result
        // leaves items alone, while changing a field of a row shows in both.
        virtual std::vector<Row> FinalData() const { return items; }
        void SetRows(const std::optional<FriendRows>& list);
        Row RowOf(const FriendDetailResponse& detail) const;

        std::string titleCode;
        // Not owning. The tabs are members of the popup, so it outlives them; null after
        // construction, because the constructor takes only the title.
        PopupFriendSetting* controller = nullptr;
        std::shared_ptr<Engine::Node> mainPanel;
        std::shared_ptr<Engine::Node> listView;
        std::shared_ptr<Engine::Node> list;
        std::shared_ptr<Engine::Node> rowTemplate;
        std::shared_ptr<Engine::Node> noItemPanel;
        std::shared_ptr<Engine::Node> reddot;
        std::vector<std::shared_ptr<Engine::Label>> contentText;
        std::vector<Row> items;
        std::vector<std::shared_ptr<Engine::Node>> shownRows;
    };

    // The one tab with a hook for becoming active, and the only one with a text search beside its
    // list.
    class AddTab : public BaseTab {
    public:
        AddTab() : BaseTab("ADD_FRIEND") {}
        Engine::Task<> Search(std::string text);
        // The row is taken by value, so the coroutine's frame keeps the player's data alive while
        // it waits, even if items is refilled meanwhile.
        Engine::Task<> OnTapApply(Row row);
        std::shared_ptr<SearchController> searchController;

    protected:
        void OnAwake() override;
        void OnActive() override;
        Engine::Task<std::vector<Row>> GetData() override;
        void OnPrepareInit(const Row& row) override;
        std::vector<CountLine> PrepareContent() const override;
    };

    // Differs from the other tabs in acting on the whole list as well as on one row, and in having
    // a badge and an extra refresh step.
    class RequestTab : public BaseTab {
    public:
        RequestTab() : BaseTab("FRIEND_REQUESTS") {}
        Engine::Task<> OnTapAccept(Row row);
        Engine::Task<> OnTabReject(Row row);
        Engine::Task<> OnTapAcceptAll();
        Engine::Task<> OnTapIgnoreAll();
        std::shared_ptr<Engine::Button> acceptAllButton;
        std::shared_ptr<Engine::Button> ignoreAllButton;

    protected:
        void OnAwake() override;
        void OnPrepareInit(const Row& row) override;
        bool HaveReddot() const override;
        void OnRefresh() override;
        Engine::Task<std::vector<Row>> GetData() override;
        std::vector<CountLine> PrepareContent() const override;

    private:
        // The ids come by value for the same reason as the rows: the caller's list may change
        // while the answer is under way.
        Engine::Task<> Answer(std::vector<std::string> ids, bool accept);
    };

    // Needs the least of its own: rows, their action and the count lines. Everything else stays
    // with the base defaults.
    class BlockTab : public BaseTab {
    public:
        BlockTab() : BaseTab("BLOCKED") {}
        Engine::Task<> OnTabUnLock(Row row);

    protected:
        void OnPrepareInit(const Row& row) override;
        Engine::Task<std::vector<Row>> GetData() override;
        std::vector<CountLine> PrepareContent() const override;
    };

    std::string SceneName() const override { return std::string(kScene); }
    // Arrives as the base type, while viewData holds only the nested ViewData, so the argument has
    // to be converted before it can be kept.
    void OnActive(std::shared_ptr<Velkar::Data> data) override;
    void OnTopView() override;
    void OnHidden() override;
    void OnFriendEndUpdateData(Ref<FriendDataResponse> data) override;
    void OnClickTab(TabType type);

    TabType CurrentTab() const { return currentTab; }
    // Gives the common face of a tab, for code that treats all three alike. The three typed
    // getters below are for members the base lacks, such as searchController or acceptAllButton.
    BaseTab& Tab(TabType type);
    AddTab& Adding() { return addTab; }
    RequestTab& Requests() { return requestTab; }
    BlockTab& Blocked() { return blockTab; }

protected:
    void OnAwake() override;

private:
    // The tab body at its tallest.
    static constexpr float kMostBodyHeight = 1120;

    void Redraw();
    void FitToCurrentTab();

    // The popup's own title and close button.
    std::shared_ptr<Engine::Label> titleText;
    VELKAR_BIND(Engine::Tabs, tabToggles);
    VELKAR_BIND(Engine::Node, tabBody);
    VELKAR_BIND(Engine::Node, blockTabPanel);
    VELKAR_BIND(Engine::Node, addTabPanel);
    VELKAR_BIND(Engine::Node, requestTabPanel);
    VELKAR_BIND(Engine::Node, addReddot);
    VELKAR_BIND(Engine::Node, requestReddot);
    VELKAR_BIND(Engine::Node, blockReddot);

    // Built and destroyed with the popup. A tab's coroutines reach their state through this, so
    // the popup has to live until they end.
    AddTab addTab;
    RequestTab requestTab;
    BlockTab blockTab;
    TabType currentTab = TabType::Request;
    std::shared_ptr<ViewData> viewData;
};

}  // namespace Velkar
