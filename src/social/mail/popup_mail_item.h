// One mail opened from the mailbox: its texts, rewards and links, and its claim button.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/manager/controller.h"
#include "services/links/outside_links.h"
#include "social/mail/inbox_manager.h"

namespace Velkar {

class AllItemView;

class PopupMailItem : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupMailItem";
    // What the mailbox opens the popup with. Deleting one mail is not offered, so OnDeleted
    // is never called.
    class PopupMailItemData : public Data {
    public:
        Engine::Ref<MailItem> data;
        std::function<void(std::string)> OnClaimed;
        std::function<void(std::string)> OnDeleted;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTapClaimButton();

private:
    void SetMail();
    void BuildLinks();

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, claimButton);
    VELKAR_BIND(Engine::Node, hyperLinkContainer);
    VELKAR_BIND(HyperLinkButton, hyperLinkButtonPrefab);
    VELKAR_BIND(Engine::UiImage, mailIcon);
    VELKAR_BIND(Engine::Label, title);
    VELKAR_BIND(Engine::Label, txtContent);
    VELKAR_BIND(Engine::Label, create);
    VELKAR_BIND(Engine::Label, expire);
    VELKAR_BIND(Engine::Node, items);
    VELKAR_BIND(Engine::Node, itemPrefab);

    Engine::Ref<MailItem> mail;
    std::function<void(std::string)> OnClaimed;
    std::vector<AllItemView*> rewardCells;
    std::vector<HyperLinkButton*> hyperLinkButtonPool;
};

}  // namespace Velkar
