// The mailbox popup: guild mail, the inbox and the community banners in three tabs, with bulk
// claim and delete on the inbox.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/signal.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/tabs.h"
#include "engine/values/ordered_map.h"
#include "screens/manager/controller.h"
#include "social/mail/inbox_manager.h"

namespace Velkar {

class MailBannerView;
class MailItemView;

// Holds no mail of its own: every action goes through the mail service and every list is
// rebuilt from its display list. It stays loaded and subscribed while closed.
class PopupMailbox : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupMailbox";
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    void OnToggleChange(int index, bool isOn);
    void OnMailItemClicked(std::string mailId);
    void OnMailItemClaim(std::string mailId);
    Engine::Task<> OnTapClaimAllButton();
    Engine::Task<> OnTapDeleteAllButton();
    void LoadData(std::optional<std::vector<Engine::Ref<MailItem>>> list = std::nullopt);
    Engine::Task<> ShowRewards(RewardMap rewards, std::string mailTitle);

    int TabIndex() const { return tabIndex; }
    const std::string& CurrentType() const { return currentType; }
    std::size_t ShownCells() const { return listMailView.Size() + listBannerView.Size(); }

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    // The list at its tallest, the room of the empty hint, and the actions' row with its gap.
    static constexpr float kMostListHeight = 1060;
    static constexpr float kEmptyHeight = 420;
    static constexpr float kActionsHeight = 120 + 28;

    void ShowList(std::optional<std::vector<Engine::Ref<MailItem>>> list);
    // As tall as the shown mails up to the tallest list; the top stays where the tallest
    // popup's is, so that the tabs do not move when another is chosen.
    void FitToList();
    Engine::Task<> OpenMail(std::string mailId);
    Engine::Task<> ClaimOne(std::string mailId);
    Engine::Task<> OpenCommunity(std::string mailId);
    void LogClaims(const RewardMap& rewards) const;

    VELKAR_BIND(Engine::Button, claimAllButton);
    VELKAR_BIND(Engine::Button, deleteAllButton);
    VELKAR_BIND(Engine::Badge, reddotGuild);
    VELKAR_BIND(Engine::Badge, reddotInbox);
    VELKAR_BIND(Engine::Badge, reddotCommunity);
    VELKAR_BIND(MailItemView, mailItemPrefab);
    VELKAR_BIND(MailBannerView, mailBannerPrefab);
    VELKAR_BIND(Engine::Node, empty_prefab);
    VELKAR_BIND(Engine::Tabs, listToggle);
    VELKAR_BIND(Engine::ScrollView, scrollItemsRect);
    VELKAR_BIND(Engine::Node, listBody);
    VELKAR_BIND(Engine::Node, actionRow);

    Engine::OrderedMap<std::string, std::shared_ptr<Engine::Node>> listMailView;
    Engine::OrderedMap<std::string, std::shared_ptr<Engine::Node>> listBannerView;
    int tabIndex = 1;
    std::string currentType = std::string(InboxManager::kOthers);
    Engine::Connection changed;
};

// Opens an address from a mail: only web addresses go to the system's opener.
bool OpenMailLink(const std::string& address);

}  // namespace Velkar
