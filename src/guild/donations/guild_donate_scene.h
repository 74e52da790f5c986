// The donation building "s_guildDonate": the guild's open shard requests, one row each, where a
// member gives one shard of another member's request per tap and sees the time left until the
// next request of their own; the request button asks the guild for a shard, the history button
// lists the shards received.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "core/events/event_bus.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"
#include "widgets/avatar/avatar_ui.h"
#include "widgets/items/all_item_view.h"
#include "widgets/prices/currency_widgets.h"

namespace Velkar {

struct GuildRequestDonateInfoListResponse;

// One open request.
class GuildDonateItem : public Engine::Component {
public:
    VELKAR_CLONE(GuildDonateItem)

    struct ViewData {
        std::string itemId;
        std::string avatarId;
        std::string playerName;
        std::string playerId;
        std::int64_t requestTime = 0;
        int donated = 0;
        std::function<void()> onDonateClick;
    };
    // What the row derives from its data when it is drawn.
    struct InternalData {
        int amount = 0;
        int maxAmount = 0;
        bool self = false;
        int numberItem = 0;
    };

    static InternalData Derive(const ViewData& data);
    // "{0}/{1}", the received amount in red while nothing has been given.
    static std::string ProgressText(int amount, int maxAmount);
    // The time left of the own cooldown, "hh'h:'mm'm:'ss's'"; the hours of the day only.
    static std::string CooldownText(std::int64_t secondsLeft);
    // Another member's request takes a shard while the player holds one and it is not full.
    static bool CanDonate(const InternalData& data);

    void Init(ViewData data);
    InternalData ExportInternalData() const { return internalData; }
    const ViewData& Data() const { return viewData; }
    void OnTapButton();
    glm::vec3 ButtonPosition() const;
    bool DonateShown() const;
    bool DonateEnabled() const;
    bool CooldownShown() const;

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Task<> StartCooldown();

    VELKAR_BIND(Engine::Node, selfBackground);
    VELKAR_BIND(Engine::Node, otherBackground);
    VELKAR_BIND(AllItemView, shardCell);
    VELKAR_BIND(AvatarUi, avatarUi);
    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(Engine::Label, progressText);
    VELKAR_BIND(Engine::Bar, progressFill);
    VELKAR_BIND(Engine::Label, ownedText);
    VELKAR_BIND(Engine::Node, cooldownPanel);
    VELKAR_BIND(Engine::Label, cooldownText);
    VELKAR_BIND(Engine::Label, requestTimeText);
    VELKAR_BIND(Engine::Button, donateButton);
    VELKAR_BIND(Engine::Node, donatedPanel);

    bool hasData = false;
    ViewData viewData;
    InternalData internalData;
};

class GuildDonateScene : public Controller, public IRegister {
public:
    static constexpr std::string_view kScene = "s_guildDonate";
    static constexpr std::string_view kHeaderItem = "CUR10";
    static constexpr std::string_view kFeature = "f_guild";

    class ViewData : public Data {
    public:
        std::vector<GuildDonateItem::ViewData> items;
        static std::shared_ptr<ViewData> From(const GuildRequestDonateInfoListResponse& response);
    };

    std::string SceneName() const override { return std::string(kScene); }
    std::string RegisterName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;
    void OnEvent(const EventBase& eventBase) override;

    void Refresh();
    Engine::Task<> RefreshAsync(bool useCanvas);
    Engine::Task<> OnTapDonate(GuildDonateItem::ViewData row);
    Engine::Task<> OnTapRequest();
    Engine::Task<> OnTapHistory();

    // The request button may be used: the player's own record is known and its cooldown over.
    static bool CanRequest();
    const std::vector<std::shared_ptr<GuildDonateItem>>& Rows() const { return rows; }
    bool RequestEnabled() const;
    const std::string& Busy() const { return BUSY_HANDLE; }

    static void LogAnalyticDonate(const std::string& itemId, const std::string& receivedName);
    static void AnalyticRequestDonate(const std::string& itemId);

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    void ShowAnimation(const Engine::OrderedMap<std::string, float>& updatedItems,
                       glm::vec3 position);
    static std::string GetKey(const GuildDonateItem::ViewData& row) { return row.playerId; }

    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(ItemContainer, itemContainer);
    VELKAR_BIND(Engine::Button, requestButton);
    VELKAR_BIND(Engine::CanvasGroup, requestGroup);
    VELKAR_BIND(Engine::Badge, requestReddot);
    VELKAR_BIND(Engine::Button, historyButton);
    VELKAR_BIND(Engine::ScrollView, listPanel);
    VELKAR_BIND(GuildDonateItem, rowTemplate);
    VELKAR_BIND(Engine::Node, noRequestPanel);

    std::shared_ptr<ViewData> viewData = std::make_shared<ViewData>();
    std::vector<std::shared_ptr<GuildDonateItem>> rows;
    std::string BUSY_HANDLE;
    EventSubscription guildChanges;
};

}  // namespace Velkar
