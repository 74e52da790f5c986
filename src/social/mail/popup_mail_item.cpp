/*
 * Shows one mail in a popup and passes a claim back to whoever opened it. OnActive takes the mail
 * and the claim callback from the data, then fills texts, rewards and link buttons. The popup does
 * not claim anything itself: tapping the button closes it and calls the callback with the mail's
 * id.
 */
#include "social/mail/popup_mail_item.h"

#include "engine/scene/node.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_ids.h"
#include "social/mail/mail_item_view.h"
#include "social/mail/popup_mailbox.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

void PopupMailItem::OnAwake() {
    claimButton->onClick = Call(&PopupMailItem::OnTapClaimButton);
    hyperLinkButtonPrefab->GetNode()->SetActive(false);
}

void PopupMailItem::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    auto open = std::dynamic_pointer_cast<PopupMailItemData>(data);
    // Checked before any member is replaced, so the functions below can dereference `mail` freely.
    if (!open || !open->data) throw std::invalid_argument("the mail popup needs a mail");
    PlayUiSound(UiClipId::UI_pop);
    mail = open->data;
    OnClaimed = open->OnClaimed;
    items->SetActive(MailItemUtil::HasRewards(*mail));
    SetMail();
    BuildLinks();
    IsAsyncComplete = true;
}

void PopupMailItem::SetMail() {
    const std::string icon = MailItemUtil::IconName(*mail);
    mailIcon->GetNode()->SetActive(!icon.empty());
    if (!icon.empty()) mailIcon->SetSprite(icon);
    title->SetText(MailItemUtil::Title(*mail));
    txtContent->SetText(MailItemUtil::Content(*mail));
    create->SetText(MailItemUtil::CreatedAtText(*mail));
    expire->SetText(MailItemUtil::ExpireAtText(*mail).second);
    const bool rewards = MailItemUtil::HasRewards(*mail);
    claimButton->GetNode()->SetActive(rewards);
    // The button shows for any mail with rewards but can be pressed only while they are claimable;
    // a claimed mail keeps it as a label.
    claimButton->SetInteractable(MailItemUtil::CanClaim(*mail));
    claimButton->SetTextKey(MailItemUtil::IsClaimed(*mail) ? "STRING_MAIL_CLAIMED"
                                                           : "STRING_MAIL_CLAIM");
    if (rewards) {
        FillRewardCells(*itemPrefab, rewardCells, *mail, true);
    } else {
        itemPrefab->SetActive(false);
    }
}

// Buttons are pooled across openings. With three in the pool and one link now, button 0 is
// refilled and 1 and 2 are hidden; empty link texts are dropped first and take no button.
void PopupMailItem::BuildLinks() {
    std::vector<std::string> links;
    for (const std::string& link : mail->showLinks) {
        if (!link.empty()) links.push_back(link);
    }
    hyperLinkContainer->SetActive(!links.empty());
    for (size_t i = 0; i < links.size(); ++i) {
        if (i == hyperLinkButtonPool.size()) {
            hyperLinkButtonPool.push_back(
                Engine::Instantiate(hyperLinkButtonPrefab->NodePtr(), hyperLinkContainer.Ptr())
                    ->Get<HyperLinkButton>()
                    .get());
        }
        // A link of the community table reads as its platform; any other text is an address.
        HyperLinkButton& button = *hyperLinkButtonPool[i];
        button.GetNode()->SetActive(true);
        button.InitData(links[i]);
    }
    for (size_t i = links.size(); i < hyperLinkButtonPool.size(); ++i) {
        hyperLinkButtonPool[i]->GetNode()->SetActive(false);
    }
}

void PopupMailItem::OnTapClaimButton() {
    claimButton->SetInteractable(false);
    // Id and callback are copied before OnKeyBack, so the call after closing needs nothing from
    // this popup. Closing first also keeps this popup from covering the rewards shown by the
    // callback.
    const std::string id = mail->mailId;
    auto claimed = OnClaimed;
    OnKeyBack();
    if (claimed) claimed(id);
}

}  // namespace Velkar
