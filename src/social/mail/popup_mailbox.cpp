/*
 * Runs the mailbox popup: it lists one tab's mails, opens the tapped one, and claims or deletes in
 * bulk. Every reload goes through LoadData, which rebuilds the cells and then sizes the panel to
 * them; opening, a tab change, a mailbox change and the popup's own claims and deletions all end
 * there. InboxManager holds the mails, and cells are found again by mail id, so the handlers ask
 * it for the current mail instead of trusting what was drawn.
 */
#include "social/mail/popup_mailbox.h"

#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_ids.h"
#include "services/analytics/analytic_manager.h"
#include "services/links/outside_links.h"
#include "services/reddot/reddot_manager.h"
#include "social/mail/mail_item_view.h"
#include "social/mail/popup_mail_item.h"
#include "widgets/fitting/fitted_height.h"
#include "widgets/lists/scroll_rect_util.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {
namespace {

constexpr double kCommunityReadDelayMs = 1000;

// The order must match the tab buttons. An index outside 0 to 2 gives an empty type, for which
// ShowList shows the empty note unless it is handed a list.
std::string TabType(int index) {
    switch (index) {
        case 0:
            return std::string(InboxManager::kGuild);
        case 1:
            return std::string(InboxManager::kOthers);
        case 2:
            return std::string(InboxManager::kCommunity);
        default:
            return {};
    }
}

}  // namespace

// Returns false for a refused address, otherwise what OutsideLinks reports. The prefix must match
// in lower case, and a "mailto:" link, for instance, is refused.
bool OpenMailLink(const std::string& address) {
    // A mail is outside input: only web pages leave the game, never other kinds of address.
    const bool web = address.starts_with("https://") || address.starts_with("http://");
    if (!web) {
        LogWarning(Engine::LogChannel::General, "a mail link that is no web address is ignored");
        return false;
    }
    return OutsideLinks::OpenAddress(address);
}

void PopupMailbox::OnAwake() {
    listToggle->onTabChanged = [this](int index) { OnToggleChange(index, true); };
    // Selecting without notifying avoids a load here; OnActive does the first one.
    listToggle->SelectWithoutNotify(tabIndex);
    mailItemPrefab->GetNode()->SetActive(false);
    mailBannerPrefab->GetNode()->SetActive(false);
    claimAllButton->onClick = Call(&PopupMailbox::OnTapClaimAllButton);
    deleteAllButton->onClick = Call(&PopupMailbox::OnTapDeleteAllButton);
    changed = InboxManager::OnChanged().Connect([this](const InboxChanged& change) {
        // The change's own mails are used when the filter gives a list, even an empty one; only
        // without a list is the tab fetched from InboxManager.
        auto list = InboxManager::FilterMail(change.mails, currentType);
        LoadData(list ? std::move(list) : InboxManager::GetMails(currentType));
    });
}

void PopupMailbox::OnObjectDestroyed() {
    // The handler captures `this`, so the connection is let go before the base class tears down.
    changed = {};
    Controller::OnObjectDestroyed();
}

void PopupMailbox::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    LoadData();
    scrollItemsRect->SetVerticalNormalizedPosition(1);
    PlayUiSound(UiClipId::UI_pop);
    IsAsyncComplete = true;
}

void PopupMailbox::OnToggleChange(int index, bool isOn) {
    if (!isOn || index == tabIndex) return;
    tabIndex = index;
    currentType = TabType(index);
    // The new tab's letters show from the top. Brought up while the list still scrolls: a list
    // that fits stops scrolling, and would keep the place the last tab was scrolled to, its
    // first card cut by the edge.
    scrollItemsRect->SetVerticalNormalizedPosition(1);
    LoadData();
}

// The order matters: FitToList reads which buttons and whether the empty note are active, and
// ShowList sets both.
void PopupMailbox::LoadData(std::optional<std::vector<Engine::Ref<MailItem>>> list) {
    ShowList(std::move(list));
    FitToList();
}

void PopupMailbox::FitToList() {
    const bool actions =
        claimAllButton->GetNode()->ActiveSelf() || deleteAllButton->GetNode()->ActiveSelf();
    actionRow->SetActive(actions);
    float height = kEmptyHeight;
    if (!empty_prefab->ActiveSelf()) {
        height = ScrollRectUtil::FitFrameToContent(*scrollItemsRect, *listBody, kMostListHeight, 0);
    } else {
        FittedHeight::SetLayoutHeight(*listBody, height);
    }
    // Sums the height the panel lacks against its fullest form and shifts it by half. If the list
    // were 200 short and a hidden action row 100 tall, `shorter` would be 300 and the panel would
    // move by 150.
    const float shorter = kMostListHeight - height + (actions ? 0 : kActionsHeight);
    if (const auto panel = GetNode()->Require("panel")->Get<Engine::RectTransform>())
        panel->SetAnchoredPosition({0, shorter / 2});
}

void PopupMailbox::ShowList(std::optional<std::vector<Engine::Ref<MailItem>>> list) {
    for (const auto& [id, cell] : listMailView) cell->Destroy();
    for (const auto& [id, cell] : listBannerView) cell->Destroy();
    listMailView.Clear();
    listBannerView.Clear();
    // Only a missing list is fetched; a list that is given but empty stays empty and shows the
    // note.
    if (!list) list = currentType.empty() ? std::nullopt : InboxManager::GetMails(currentType);

    ReddotManager& dots = ReddotManager::Instance();
    dots.CheckReddot(ReddotName::Mail);
    // The tab dots are set before the early return below, so they are refreshed for an empty tab
    // too.
    reddotGuild->SetVisible(dots.HaveReddot(ReddotName::MailGuild));
    reddotInbox->SetVisible(dots.HaveReddot(ReddotName::MailInbox));
    reddotCommunity->SetVisible(dots.HaveReddot(ReddotName::MailCommunity));

    const bool empty = !list || list->empty();
    empty_prefab->SetActive(empty);
    // Hidden up front, so the empty list, the community tab and a list cut short by an exception
    // all leave them off.
    claimAllButton->GetNode()->SetActive(false);
    deleteAllButton->GetNode()->SetActive(false);
    if (empty) return;
    const auto parent = mailItemPrefab->GetNode()->ParentPtr();
    // One failing mail ends the list, not the popup: cells already built stay, and LoadData still
    // goes on to fit the panel.
    try {
        bool claimable = false;
        bool deletable = false;
        for (const auto& mail : *list) {
            if (currentType == InboxManager::kCommunity) {
                auto node = Engine::Instantiate(mailBannerPrefab->NodePtr(), parent);
                auto cell = node->Get<MailBannerView>();
                cell->OnClicked = [this](const std::string& id) { OnMailItemClicked(id); };
                node->SetActive(true);
                cell->SetData(mail);
                listBannerView.Set(mail->mailId, node);
                continue;
            }
            auto node = Engine::Instantiate(mailItemPrefab->NodePtr(), parent);
            auto cell = node->Get<MailItemView>();
            cell->OnClicked = [this](const std::string& id) { OnMailItemClicked(id); };
            node->SetActive(true);
            cell->SetData(mail);
            listMailView.Set(mail->mailId, node);
            const bool rewards = MailItemUtil::HasRewards(*mail);
            // These flags only decide whether the buttons appear; the tap handlers test each mail
            // again. A mail with unclaimed rewards counts as claimable even when read, and one
            // without rewards becomes deletable once read.
            if (rewards && !MailItemUtil::IsClaimed(*mail)) claimable = true;
            if ((rewards && MailItemUtil::IsClaimed(*mail)) ||
                (!rewards && MailItemUtil::IsRead(*mail))) {
                deletable = true;
            }
        }
        // Bulk actions belong to the inbox tab; on the guild tab the flags are worked out but both
        // buttons stay hidden.
        if (currentType == InboxManager::kOthers) {
            claimAllButton->GetNode()->SetActive(claimable);
            deleteAllButton->GetNode()->SetActive(deletable);
        }
    } catch (const std::exception& error) {
        LogError(Engine::LogChannel::General, "the mailbox list stops early: {}", error.what());
    }
}

// An ordinary mail is marked read before its popup opens, while a community mail is marked only
// after the delay in OpenCommunity.
void PopupMailbox::OnMailItemClicked(std::string mailId) {
    const auto mail = InboxManager::GetMail(mailId);
    if (!mail) return;
    if (mail->type == InboxManager::kCommunity) {
        OpenCommunity(std::move(mailId));
        return;
    }
    InboxManager::ReadMail(mailId);
    OpenMail(std::move(mailId));
}

Engine::Task<> PopupMailbox::OpenMail(std::string mailId) {
    auto data = std::make_shared<PopupMailItem::PopupMailItemData>();
    // The popup throws if it is opened without a mail.
    data->data = InboxManager::GetMail(mailId);
    data->OnClaimed = Call(&PopupMailbox::OnMailItemClaim);
    data->OnDeleted = [](std::string id) { InboxManager::DeteleMail(id); };
    co_await SceneManager::Instance().Popup(std::string(PopupMailItem::kScene), data);
}

// `mailId` is a copy because the list may be rebuilt during the wait, destroying the cell that
// supplied it.
Engine::Task<> PopupMailbox::OpenCommunity(std::string mailId) {
    const auto mail = InboxManager::GetMail(mailId);
    if (!mail->showLinks.empty()) OpenMailLink(mail->showLinks.front());
    co_await Engine::DelayRealtime(kCommunityReadDelayMs);
    InboxManager::ReadMail(mailId);
    // Fetched again, since the mail may have been claimed or removed during the wait. Banner cells
    // have no claim button, so a tap claims the rewards as well.
    const auto held = InboxManager::GetMail(mailId);
    if (held && MailItemUtil::HasRewards(*held) && !MailItemUtil::IsClaimed(*held)) {
        co_await ClaimOne(mailId);
    }
}

void PopupMailbox::OnMailItemClaim(std::string mailId) {
    ClaimOne(std::move(mailId));
}

// `mail` is held from before the claim because its title heads the reward popup. No rewards, or an
// empty map, ends here without a reload, popup or analytics entry.
Engine::Task<> PopupMailbox::ClaimOne(std::string mailId) {
    const auto mail = InboxManager::GetMail(mailId);
    if (!mail) co_return;
    const auto rewards = InboxManager::ClaimMail(mailId);
    if (!rewards || rewards->Empty()) co_return;
    LoadData();
    co_await ShowRewards(*rewards, MailItemUtil::Title(*mail));
    LogClaims(*rewards);
}

// Candidates come from the cells on show, not the whole mailbox, and CanClaim is asked of the
// current mail. Of three cells, one claimed, one without rewards and one claimable, only the last
// is sent.
Engine::Task<> PopupMailbox::OnTapClaimAllButton() {
    std::vector<std::string> ids;
    for (const auto& [id, cell] : listMailView) {
        const auto mail = InboxManager::GetMail(id);
        if (mail && MailItemUtil::CanClaim(*mail)) ids.push_back(id);
    }
    if (ids.empty()) co_return;
    const RewardMap rewards = InboxManager::ClaimMails(ids);
    if (rewards.Empty()) co_return;
    LogClaims(rewards);
    LoadData();
    co_await ShowRewards(rewards, MailItemUtil::Localize("STRING_MAIL_TITLE_CLAIM_ALL"));
}

Engine::Task<> PopupMailbox::OnTapDeleteAllButton() {
    auto question = PopupMessage::Notice("STRING_MAIL_DELETE_READ_MAIL", false, "STRING_CANCEL");
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene), question);
    if (!answer || answer->Result != PopupMessage::YES) co_return;
    // Collected after the answer, so a mail read or claimed while the question was open is judged
    // by its status now. Unread mails and those with rewards still to claim are kept.
    std::vector<std::string> ids;
    for (const auto& [id, cell] : listMailView) {
        const auto mail = InboxManager::GetMail(id);
        if (mail && !MailItemUtil::IsUnread(*mail) && !MailItemUtil::CanClaim(*mail)) {
            ids.push_back(id);
        }
    }
    if (ids.empty()) co_return;
    InboxManager::DeteleMails(ids);
    LoadData();
}

Engine::Task<> PopupMailbox::ShowRewards(RewardMap rewards, std::string mailTitle) {
    if (rewards.Empty()) co_return;
    auto data = std::make_shared<PopupReward::PopupRewardData>();
    for (const auto& [itemId, amount] : rewards) data->DictRewardItems.Set(itemId, amount);
    data->Title = std::move(mailTitle);
    co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), data);
}

// One entry covers the whole claim: claiming several mails at once logs their combined map a
// single time.
void PopupMailbox::LogClaims(const RewardMap& rewards) const {
    AnalyticManager::AnalyticEarnCurrency(rewards, "f_mail_box");
}

}  // namespace Velkar
