// The special offer popup "s_popupSpecialOffer": one live trigger offer of the player with its
// picture, rewards, the slots of a choice, the purchases left, its countdown and price, and a
// strip of the player's live offers to switch between.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/core/items.h"
#include "records/shop/shop_save.h"
#include "screens/manager/controller.h"
#include "shop/offers/offer_choice_slots.h"

namespace Velkar {

class AllItemView;
struct TriggerOfferConfig;

// One cell of an offer: a reward, or a slot whose option the player chooses (a plus sign while
// none is chosen).
class SpecialOfferItem : public Engine::Component {
public:
    VELKAR_CLONE(SpecialOfferItem)
    enum class ShowType { Plus = 0, Character = 1, Item = 2 };

    std::function<void()> OnClick;
    bool Select() const { return isSelect; }
    void SetSelect(bool value) { isSelect = value; }
    void ShowItem(ShowType show);
    void SetItemData(const std::string& itemId, float amount, bool have, bool hot);
    ShowType Shown() const { return shown; }
    std::string ItemId() const;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Node, itemCell);
    VELKAR_BIND(Engine::Button, btnPlus);
    bool isSelect = false;
    ShowType shown = ShowType::Plus;
};

// Which of the popup's two big-picture layouts an offer takes (1, the picture beside the texts;
// any other, the picture behind them). The list is set up with the screen.
struct TrigerOfferTemplate {
    std::string triggerID;
    int templateID = 1;
};

// A thumbnail of a live offer in the strip of the offer popup.
class ThumnailButtonSlide : public Engine::Component {
public:
    VELKAR_CLONE(ThumnailButtonSlide)
    std::function<void(ThumnailButtonSlide&)> OnClick;
    TriggerOfferData trigger;
    void InitItem(const TriggerOfferData& triggerOfferData,
                  std::function<void(ThumnailButtonSlide&)> onClick);
    void OnClickButton();
    void SelectButton();
    void UnSelectButton();
    bool Selected() const { return selected; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::UiImage, imgThumnail);
    VELKAR_BIND(Engine::Button, btnThumnail);
    bool selected = false;
};

class SpecialOfferScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupSpecialOffer";
    static constexpr int kCells = 10;
    // Left edges of the texts in the offer's card, by its big-picture layout, and their right
    // margin: beside the picture they fill the card's right part; over it they keep clear of the
    // tag on both sides, so that they stand over the middle of the picture.
    static constexpr float kTextsBesidePicture = 400;
    static constexpr float kTextsOverPicture = 240;
    static constexpr float kTextsRight = 24;

    class SpecialOfferData : public Data {
    public:
        std::string triggerOfferId;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;

    Engine::Task<> OnTapBuy();
    Engine::Task<> OnTapSelect();
    Engine::Task<> ChooseSlot(int slot);

    const std::string& TriggerOfferId() const { return triggerOfferId; }
    int AmountSelect() const { return amountSelect; }
    int AmountReward() const { return amountReward; }
    bool BuyShown() const { return buyButton->GetNode()->ActiveSelf(); }
    bool SelectShown() const { return selectButton->GetNode()->ActiveSelf(); }
    const std::string& PriceText() const { return priceText->Text(); }
    const std::vector<std::shared_ptr<SpecialOfferItem>>& Rewards() const { return items; }
    const std::vector<std::shared_ptr<SpecialOfferItem>>& Slots() const { return selectedItems; }
    const std::map<std::string, int>& Choices() const { return slots.Choices(); }
    const std::vector<std::shared_ptr<ThumnailButtonSlide>>& Thumbnails() const {
        return listSlideButton;
    }

    // A record is live while unbought and before its end (an end of 0 never comes).
    static bool IsLive(const TriggerOfferData& offer, std::int64_t now);
    // The layout of the first template of the offer; 1 when none names it.
    static int LayoutOf(const std::vector<TrigerOfferTemplate>& templates, std::string_view id);
    // "id:layout" pairs joined by ";", as the screen's layout lists them.
    static std::vector<TrigerOfferTemplate> ParseTemplates(std::string_view text);
    void SetTemplates(std::vector<TrigerOfferTemplate> value) { listTemplate = std::move(value); }
    // The big picture shown: 0 the first, 1 the second.
    int ShownBigImage() const;

protected:
    void OnAwake() override;
    void Update() override;

private:
    void Show();
    void ShowHeader();
    void ShowThumbnails();
    void ScrollThumbnailsTo(float place);
    void RefreshButtons();
    void StoreChoices();

    VELKAR_BIND(Engine::Label, titleText);
    VELKAR_BIND(Engine::Label, timeEndText);
    VELKAR_BIND(Engine::Label, congratulateText);
    VELKAR_BIND(Engine::Label, rewardText);
    VELKAR_BIND(Engine::Label, limitTimeText);
    VELKAR_BIND(Engine::Label, priceText);
    VELKAR_BIND(Engine::Label, tagText);
    VELKAR_BIND(Engine::UiImage, priceImage);
    VELKAR_BIND(Engine::UiImage, bigImage);
    VELKAR_BIND(Engine::UiImage, bigImageBehind);
    VELKAR_BIND(Engine::Node, textRect);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Button, buyButton);
    VELKAR_BIND(Engine::Button, selectButton);
    VELKAR_BIND(Engine::Node, specialOfferItemPrefab);
    VELKAR_BIND(Engine::Node, itemSelectContainer);
    VELKAR_BIND(Engine::Node, itemContainer);
    VELKAR_BIND(Engine::Node, rootSlideThumnail);
    VELKAR_BIND(Engine::Node, slideThumnailPrefabs);

    Engine::Ref<TriggerOfferConfig> triggerOfferConfig;
    Engine::Ref<TriggerOfferData> triggerOfferData;
    std::vector<std::shared_ptr<SpecialOfferItem>> items;
    std::vector<std::shared_ptr<SpecialOfferItem>> selectedItems;
    OfferChoiceSlots slots;
    int amountSelect = 0;
    int amountReward = 0;
    std::string triggerOfferId;
    bool outOfTime = false;
    std::shared_ptr<SpecialOfferData> data;
    std::vector<std::shared_ptr<ThumnailButtonSlide>> listSlideButton;
    std::vector<TrigerOfferTemplate> listTemplate;
};

}  // namespace Velkar
