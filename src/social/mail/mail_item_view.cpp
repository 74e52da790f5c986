/*
 * Fills the two kinds of mailbox cell from a mail and keeps dot, cover and time left in step with
 * it. SetData is the entry point: it stores the mail and derives the visible parts through
 * MailItemUtil; before it has run, taps, RefreshStatus and Update do nothing. Both cells share
 * FillRewardCells, which clones reward boxes as needed and keeps them in the caller's vector for
 * reuse. A tap hands the mail's id to OnClicked and then redraws the status, and the ordinary cell
 * also renews its expiry text from Update.
 */
#include "social/mail/mail_item_view.h"

#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/core/graphic.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/layout/layout_group.h"
#include "social/mail/inbox_manager.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {
namespace {

// A letter's card: tall enough for its strip of rewards, or only for its title and expiry.
constexpr float kCardHeight = 320;
constexpr float kCardHeightWithoutRewards = 150;
// The type icon stands at the card's top left, over the reward strip when there is one; a card
// without rewards is as tall as the icon and its margins.
constexpr glm::vec2 kIconBesideRewards{24, -19};
// Equal to kIconBesideRewards, so FitCard currently puts the icon in the same place on both kinds
// of card.
constexpr glm::vec2 kIconAlone{24, -19};

double FrameSeconds() {
    Engine::Loop* loop = Engine::Loop::TryCurrent();
    return loop ? loop->Time().GameTimeMs() / 1000.0 : 0;
}

}  // namespace

// `cells` belongs to the caller and only grows: entry i is the item cell inside the i-th box, so
// its parent is what gets shown or hidden. With three cells from an earlier call and two rewards
// now, the first two are refilled and the third is hidden. An empty item id is skipped without
// using up a cell.
void FillRewardCells(Engine::Node& prefab, std::vector<AllItemView*>& cells, const MailItem& mail,
                     bool showBonus) {
    prefab.SetActive(false);
    const RewardMap rewards = MailItemUtil::RewardItems(mail);
    size_t shown = 0;
    for (const auto& [itemId, amount] : rewards) {
        if (itemId.empty()) continue;
        if (shown == cells.size()) {
            auto box = Engine::Instantiate(prefab.Self<Engine::Node>(), prefab.ParentPtr());
            auto cell = box->GetInChildren<AllItemView>(true);
            // A box half as wide as the item cell's base width gives a scale of 0.5; height
            // follows the same factor.
            const float fit = box->Get<Engine::RectTransform>()->Size().x / AllItemView::baseSize.x;
            cell->GetNode()->SetLocalScale(glm::vec3(fit, fit, 1));
            cells.push_back(cell.get());
        }
        AllItemView& cell = *cells[shown++];
        cell.GetNode()->Parent()->SetActive(true);
        cell.Init(itemId, amount);
        cell.Check(MailItemUtil::IsClaimed(mail));
        cell.Bonus(showBonus && mail.multipleReward > 1, mail.multipleReward);
    }
    for (size_t i = shown; i < cells.size(); ++i) cells[i]->GetNode()->Parent()->SetActive(false);
}

namespace {

// A tap on a list cell opens its mail, wherever it lands: the reward cells across the card take
// none of it.
void KeepTapsForTheCard(const std::vector<AllItemView*>& cells) {
    for (AllItemView* cell : cells) {
        cell->SetOptionDisableButton(true);
        for (const auto& part : cell->GetNode()->Children()) {
            if (auto graphic = part->Get<Engine::Graphic>();
                graphic && part->Get<Engine::Selectable>())
                graphic->raycastTarget = false;
        }
    }
}

}  // namespace

// ---- Mail cell --------------------------------------------------------------------------------

void MailItemView::OnAwake() {
    btnCell->onClick = [this] {
        if (!mail) return;
        if (OnClicked) OnClicked(mail->mailId);
        RefreshStatus();
    };
}

void MailItemView::SetData(Engine::Ref<MailItem> shown) {
    mail = std::move(shown);
    title->SetText(MailItemUtil::Title(*mail));
    // Must precede RefreshExpiry, which adds to this value instead of reading the clock.
    expireNextTime = FrameSeconds();
    RefreshStatus();
    RefreshExpiry();
    const std::string icon = MailItemUtil::IconName(*mail);
    typeIcon->GetNode()->SetActive(!icon.empty());
    if (!icon.empty()) typeIcon->SetSprite(icon);
    const bool rewards = MailItemUtil::HasRewards(*mail);
    rewardBG->SetActive(rewards);
    itemsContent->SetActive(rewards);
    FitCard(rewards);
    if (rewards) {
        FillRewardCells(*itemPrefab, rewardCells, *mail, true);
        KeepTapsForTheCard(rewardCells);
    } else {
        itemPrefab->SetActive(false);
    }
}

void MailItemView::FitCard(bool rewards) {
    if (auto card = GetNode()->Get<Engine::LayoutItem>()) {
        // Only the height is replaced; the widths set on the layout item stay.
        const float height = rewards ? kCardHeight : kCardHeightWithoutRewards;
        card->SetMinSize({card->minSize.x, height});
        card->SetPreferredSize({card->preferredSize.x, height});
    }
    if (auto icon = typeIcon->GetNode()->Get<Engine::RectTransform>())
        icon->SetAnchoredPosition(rewards ? kIconBesideRewards : kIconAlone);
}

void MailItemView::RefreshStatus() {
    if (!mail) return;
    // A mail that is read but still claimable keeps its dot, so reading alone does not clear it.
    reddotIcon->SetVisible(MailItemUtil::IsUnread(*mail) || MailItemUtil::CanClaim(*mail));
    grayCover->SetActive(MailItemUtil::IsFinished(*mail));
}

void MailItemView::RefreshExpiry() {
    const auto [hint, text] = MailItemUtil::ExpireAtText(*mail);
    expireAt->SetText(text);
    // A hint of 1 books the next refresh one second after the last booked one, not after the
    // current frame, so late frames add no drift: booked at 50, run at 50.02, next at 51. Any
    // other hint stores -1, which stops Update until SetData runs again.
    if (hint == 1) {
        expireNextTime += 1;
    } else {
        expireNextTime = -1;
    }
}

void MailItemView::Update() {
    if (!mail || expireNextTime < 0 || FrameSeconds() < expireNextTime) return;
    RefreshExpiry();
}

// ---- Banner cell ------------------------------------------------------------------------------

void MailBannerView::OnAwake() {
    btnCell->onClick = [this] {
        if (!mail) return;
        if (OnClicked) OnClicked(mail->mailId);
        RefreshStatus();
    };
}

void MailBannerView::SetData(Engine::Ref<MailItem> shown) {
    mail = std::move(shown);
    title->SetText(MailItemUtil::Title(*mail));
    RefreshStatus();
    FillRewardCells(*itemPrefab, rewardCells, *mail, false);
    KeepTapsForTheCard(rewardCells);
    // Without a downloaded picture the image keeps the sprite it already has.
    if (const Engine::Sprite* picture = InboxManager::GetBanner(mail->bannerUrl)) {
        banner->SetSprite(*picture);
    }
}

void MailBannerView::RefreshStatus() {
    // A read news mail whose rewards wait still tells of them, as its tab does.
    if (mail)
        reddotIcon->SetVisible(MailItemUtil::IsUnread(*mail) || MailItemUtil::CanClaim(*mail));
}

}  // namespace Velkar
