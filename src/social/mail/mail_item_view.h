// The list cells of the mailbox: an ordinary mail, and the banner of a community mail.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"

namespace Velkar {

class AllItemView;
struct MailItem;

// One mail of the guild or inbox tab: its kind, title, time left, rewards, a dot while it needs
// the player and a grey cover once it is finished. The time left counts down under an hour.
class MailItemView : public Engine::Component {
public:
    VELKAR_CLONE(MailItemView)

    void SetData(Engine::Ref<MailItem> mail);
    const Engine::Ref<MailItem>& Mail() const { return mail; }
    // Shows the dot and the cover from the mail's current status.
    void RefreshStatus();
    std::function<void(const std::string& mailId)> OnClicked;

protected:
    void OnAwake() override;
    void Update() override;

private:
    void RefreshExpiry();
    // A letter without rewards gets a shorter card, with no empty strip under its title.
    void FitCard(bool rewards);
    VELKAR_BIND(Engine::Button, btnCell);
    VELKAR_BIND(Engine::Label, title);
    VELKAR_BIND(Engine::Label, expireAt);
    VELKAR_BIND(Engine::Node, rewardBG);
    VELKAR_BIND(Engine::UiImage, typeIcon);
    VELKAR_BIND(Engine::Badge, reddotIcon);
    VELKAR_BIND(Engine::Node, grayCover);
    VELKAR_BIND(Engine::Node, itemsContent);
    VELKAR_BIND(Engine::Node, itemPrefab);
    Engine::Ref<MailItem> mail;
    double expireNextTime = -1;
    std::vector<AllItemView*> rewardCells;
};

// A community mail: its banner picture, title, rewards and a dot while unread.
class MailBannerView : public Engine::Component {
public:
    VELKAR_CLONE(MailBannerView)

    void SetData(Engine::Ref<MailItem> mail);
    const Engine::Ref<MailItem>& Mail() const { return mail; }
    void RefreshStatus();
    std::function<void(const std::string& mailId)> OnClicked;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnCell);
    VELKAR_BIND(Engine::Label, title);
    VELKAR_BIND(Engine::UiImage, banner);
    VELKAR_BIND(Engine::Badge, reddotIcon);
    VELKAR_BIND(Engine::Node, itemsContent);
    VELKAR_BIND(Engine::Node, itemPrefab);
    Engine::Ref<MailItem> mail;
    std::vector<AllItemView*> rewardCells;
};

// Fills a row of reward cells cloned from `prefab` (a box holding an item cell) under its parent:
// the amounts in order, with a check mark once claimed and, with `showBonus`, the bonus mark of a
// multiplier above 1. The item cell is scaled to the box.
void FillRewardCells(Engine::Node& prefab, std::vector<AllItemView*>& cells, const MailItem& mail,
                     bool showBonus);

}  // namespace Velkar
