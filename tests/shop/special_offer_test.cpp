// The special offer popup against the sandbox: the slots of a choice filled in the item picker
// and stored on the server, then the offer bought at the test store; an ended offer refused.

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "campaign/home/idle_scene.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "platform/services/store.h"
#include "records/core/user.h"
#include "records/shop/shop_save.h"
#include "records/shop/trigger_offer_text.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "shop/offers/offer_widgets.h"
#include "shop/offers/special_offer_scene.h"
#include "shop/purchase/iap_manager.h"
#include "shop/purchase/popup_test_purchase.h"
#include "tests/shop/shop_fixture.h"
#include "widgets/select/select_slots_scene.h"

namespace Velkar::Testing {
namespace {

// Drives the special offer popup through the scene manager, from the home screen to a choice, a
// purchase or a refusal. Open brings the popup up for one offer id, and Popup and Record then give
// access to the live scene and to the save's record of the choice offer. Tests change that record,
// or the offer list around it, to put an offer into a given state. The scene reads its data when
// it becomes active, so edits to the record come before the step that must notice them.
class SpecialOffer : public ShopFixture {
protected:
    // The id travels in the scene's data object, so the scene manager needs no knowledge of
    // offers. The return type has to stay void, because ASSERT_TRUE leaves the enclosing function
    // with a bare return.
    void Open(std::string id) {
        ReachHome();
        auto data = std::make_shared<SpecialOfferScene::SpecialOfferData>();
        data->triggerOfferId = std::move(id);
        (void)SceneManager::Instance().AsyncView(std::string(SpecialOfferScene::kScene), true,
                                                 data);
        // The scene's name alone is not enough: the popup can be on top while the shield is still
        // up, so both conditions must hold before a test taps anything.
        ASSERT_TRUE(RunUntil([] { return TopScene() == SpecialOfferScene::kScene && !Shield(); }));
        RunFor(300);
    }

    static bool Shield() { return SceneManager::Instance().ActiveShield(); }
    // Looks the scene up on each call, so a test that closes and reopens the popup gets the
    // current one. The popup must be open, since the pointer is dereferenced unchecked.
    SpecialOfferScene& Popup() {
        return *dynamic_cast<SpecialOfferScene*>(
            SceneManager::Instance().Find(SpecialOfferScene::kScene));
    }
    // Returns a reference into the save's own list, so a write through it changes what the game
    // reads. Throwing when the record is absent ends the test there instead of handing back an
    // empty one.
    TriggerOfferData& Record() {
        for (const auto& offer : *GameData::Save().iapData->listTriggerOffer)
            if (offer->id == "offer_choice") return *offer;
        throw std::logic_error("no offer_choice");
    }
};

TEST(SpecialOfferLayout, TheFirstTemplateOfAnOfferChoosesItsLayoutElseTheFirst) {
    const auto templates = SpecialOfferScene::ParseTemplates("offer_a:2;offer_b:1;offer_a:3");
    // Repeated ids are kept as separate entries: three pairs give three templates although offer_a
    // occurs twice. Choosing the first match, 2 rather than 3, is left to LayoutOf.
    ASSERT_EQ(templates.size(), 3u);
    EXPECT_EQ(SpecialOfferScene::LayoutOf(templates, "offer_a"), 2) << "the first entry wins";
    EXPECT_EQ(SpecialOfferScene::LayoutOf(templates, "offer_b"), 1);
    EXPECT_EQ(SpecialOfferScene::LayoutOf(templates, "offer_c"), 1) << "none names it";
    EXPECT_TRUE(SpecialOfferScene::ParseTemplates("").empty());
    // An empty text is a valid empty list, but an entry without a colon and a number is an error.
    EXPECT_THROW(SpecialOfferScene::ParseTemplates("offer_a"), std::invalid_argument);
}

// The popup's layout lists the choice offer with the picture behind its texts; the welcome
// offer has no entry and shows its picture beside them. A thumbnail switches the layout too.
TEST_F(SpecialOffer, EachOfferShowsTheBigPictureOfItsLayout) {
    Open("offer_choice");
    EXPECT_EQ(Popup().ShownBigImage(), 1);
    auto data = std::make_shared<SpecialOfferScene::SpecialOfferData>();
    data->triggerOfferId = "offer_welcome";
    // The wait below checks only the scene's name, so a popup still open on the first offer would
    // satisfy it at once.
    SceneManager::Instance().Close(SpecialOfferScene::kScene);
    RunFor(300);
    (void)SceneManager::Instance().AsyncView(std::string(SpecialOfferScene::kScene), true, data);
    ASSERT_TRUE(RunUntil([] { return TopScene() == SpecialOfferScene::kScene && !Shield(); }));
    RunFor(300);
    EXPECT_EQ(Popup().ShownBigImage(), 0);
}

TEST_F(SpecialOffer, TheHomeButtonShowsALiveOfferAndOpensTheOneItShows) {
    ReachHome();
    IdleScene& home = *IdleScene::Instance();
    // The same button object is watched throughout, so each later check sees what it has become
    // after a change to the save.
    const SpecialOfferButton& button =
        *home.GetNode()->FindDeep("specialButton")->Get<SpecialOfferButton>();
    auto timer = [&] { return home.GetNode()->FindDeep("rootText")->ActiveSelf(); };
    // The veteran's live offers never end: the title of the one shown stands under the button.
    const std::map<std::string, std::string> titles{{"offer_choice", "Pick Your Power"},
                                                    {"custom_pack", "Custom Pack"}};
    ASSERT_TRUE(button.Shown());
    // Either untimed offer may be the one on show, so the expected title is looked up by the id
    // the button reports.
    ASSERT_TRUE(titles.contains(button.CurrentOffer())) << button.CurrentOffer();
    EXPECT_EQ(button.Label(), titles.at(button.CurrentOffer()));
    EXPECT_FALSE(timer());

    // Bought since, with a timed offer added: the next visit home shows the timed one, counting.
    for (const auto& offer : *GameData::Save().iapData->listTriggerOffer) offer->timePurchased = 1;
    auto timed = Engine::MakeRef<TriggerOfferData>();
    timed->id = "offer_welcome";
    // Two hours less half a second is 7,199,500 ms, which the label cuts to 01h:59m:59s. The half
    // second keeps the reading away from a whole-second edge, where a few milliseconds of running
    // would change it.
    timed->endTime = GameData::ServerUnixMsNow() + 2 * 3600 * 1000 - 500;
    GameData::Save().iapData->listTriggerOffer->push_back(timed);
    home.CallInEnable();
    EXPECT_EQ(button.CurrentOffer(), "offer_welcome");
    EXPECT_TRUE(timer());
    EXPECT_EQ(button.Label(), "01h:59m:59s");
    // Waits just past one switch. The label falls by five seconds: 59.5 less 5.2 leaves 54.3,
    // shown as 54. With one live offer left, the switch stays on it.
    RunFor(SpecialOfferButton::kTimeChangeOffer * 1000 + 200);
    EXPECT_EQ(button.Label(), "01h:59m:54s");
    Tap("btnSpecialOffer");
    ASSERT_TRUE(RunUntil([] { return TopScene() == SpecialOfferScene::kScene && !Shield(); }));
    EXPECT_EQ(Popup().TriggerOfferId(), "offer_welcome");
    Back();
    ASSERT_TRUE(RunUntil([] { return TopScene() != SpecialOfferScene::kScene && !Shield(); }));

    // Once the server's list drops it, the next switch hides the button.
    GameData::Save().iapData->listTriggerOffer->clear();
    // CallInEnable is not called this time, so the button has to notice the empty list through its
    // own timer.
    RunFor(SpecialOfferButton::kTimeChangeOffer * 1000 + 200);
    EXPECT_FALSE(button.Shown());
}

TEST_F(SpecialOffer, ChoicesAreStoredThenTheOfferIsBought) {
    Open("offer_choice");
    SpecialOfferScene& popup = Popup();
    EXPECT_EQ(popup.AmountSelect(), 2);
    EXPECT_EQ(popup.AmountReward(), 2);
    EXPECT_TRUE(popup.SelectShown());
    // While a slot is empty the select button stands where a purchase would start, so the two are
    // checked as a pair here and again after the choice.
    EXPECT_FALSE(popup.BuyShown()) << "a purchase always follows a complete choice";

    Tap("selectButton");
    ASSERT_TRUE(RunUntil([] { return TopScene() == SelectItemScene::kScene && !Shield(); }));
    auto* picker = dynamic_cast<SelectItemScene*>(SceneManager::Instance().Top());
    // OnTabItem takes only an option's index, so the slot it fills has to be opened first with
    // OnTapPlus. Slot 0 gets option 1 and slot 1 gets option 0.
    picker->OnTapPlus(0, true);
    picker->OnTabItem(1);  // 1500 power essence
    picker->OnTapPlus(1, true);
    picker->OnTabItem(0);  // 3 scrolls
    ASSERT_TRUE(picker->CanConfirm());
    // Empties the list of sent requests, so that the count below covers only what confirming
    // sends.
    TakeSent();
    picker->OnTapConfirm();
    ASSERT_TRUE(RunUntil([] { return TopScene() == SpecialOfferScene::kScene && !Shield(); }));
    RunFor(300);
    // Each slot is keyed by its item id with a number after it, and the value is the index of the
    // chosen option, not an amount.
    EXPECT_EQ(popup.Choices().at("SELECT_GEAR-1"), 1);
    EXPECT_EQ(popup.Choices().at("SELECT_SCROLL-1"), 0);
    EXPECT_TRUE(popup.BuyShown());
    // Index 0 is a real choice, so the fallback for a missing slot is -1, which no option can
    // have.
    EXPECT_EQ(Record().selectedItems.Get("SELECT_GEAR-1", -1), 1);
    int updates = 0;
    for (const auto& sent : TakeSent())
        updates += sent.url.find("/trigger-offer/update-selected-item") != std::string::npos;
    // Both slots go to the server in a single request, not one for each slot.
    EXPECT_EQ(updates, 1);

    // Read before buying, because the check afterwards is on the gain of 300 and not on a fixed
    // balance.
    const float gems = UserSaveUtilities::GetItemAmount(GameData::Save(), "HG");
    Tap("buyButton");
    ASSERT_TRUE(RunUntil([] { return TopScene() == PopupTestPurchase::kScene && !Shield(); }));
    RunFor(100);
    // The sheet names the bundle and its price, not the store's id for it.
    EXPECT_NE(Tree().find("Pick Your Power"), std::string::npos);
    EXPECT_EQ(Tree().find("offer_choice"), std::string::npos) << Tree();
    Tap("btnBuy");
    // The condition also acts: it dismisses the reward popup whenever that is on top, as the
    // purchase flow cannot finish behind it. It holds only once the purchase is over and both the
    // reward and the offer have left the top.
    ASSERT_TRUE(RunUntil([this] {
        if (TopScene() == "s_popupReward" && !Shield()) Back();
        return !IAPManager::Instance().IsPurchaseInProgress() && TopScene() != "s_popupReward" &&
               TopScene() != SpecialOfferScene::kScene && !Shield();
    }));
    EXPECT_FLOAT_EQ(UserSaveUtilities::GetItemAmount(GameData::Save(), "HG"), gems + 300);
    EXPECT_FLOAT_EQ(UserSaveUtilities::GetItemAmount(GameData::Save(), "SELECT_GEAR"), 0)
        << "the server grants the chosen options, not the slots";
}

TEST_F(SpecialOffer, ARefusedChoiceIsToldOnce) {
    Open("offer_choice");
    Tap("selectButton");
    ASSERT_TRUE(RunUntil([] { return TopScene() == SelectItemScene::kScene && !Shield(); }));
    auto* picker = dynamic_cast<SelectItemScene*>(SceneManager::Instance().Top());
    picker->OnTapPlus(0, true);
    picker->OnTabItem(1);
    picker->OnTapPlus(1, true);
    picker->OnTabItem(0);
    ASSERT_TRUE(picker->CanConfirm());
    // The refusal must be in place before the confirm sends its request. The route is given in its
    // template form, with the version left as a placeholder.
    Answer("/api/v{version}/marketplace/game/trigger-offer/update-selected-item", 400,
           R"({"errorMessage":"STRING_OFFER_ENDED","errorCode":4301})");
    picker->OnTapConfirm();
    // A box that must not appear gives nothing to wait for, so a fixed stretch of time is run
    // before looking.
    RunFor(3'000);
    EXPECT_FALSE(OverlayMessageBox::Instance().IsShowingBox())
        << "a code without a box of its own only resynchronises";
}

TEST_F(SpecialOffer, AnOfferBoughtOutIsRefusedAndTheScreenCloses) {
    Open("offer_choice");
    Record().timePurchased = 1;
    // Both slots are filled in the record so that the popup offers the buy button; with a slot
    // empty the refusal could not be reached by a tap.
    Record().selectedItems.Set("SELECT_GEAR-1", 0);
    Record().selectedItems.Set("SELECT_SCROLL-1", 0);
    auto data = std::make_shared<SpecialOfferScene::SpecialOfferData>();
    data->triggerOfferId = "offer_choice";
    // The popup was opened before the record was edited, so it is activated again to read the
    // purchase count and the choices.
    Popup().OnActive(data);
    ASSERT_TRUE(Popup().BuyShown());
    Tap("buyButton");
    ASSERT_TRUE(RunUntil([] { return TopScene() == "s_popupMessage" && !Shield(); }));
    EXPECT_FALSE(IAPManager::Instance().IsPurchaseInProgress());
    EXPECT_NE(Tree().find("This offer has ended."), std::string::npos);
    // The offer closes as soon as the notice is up; the notice stays until it is read.
    ASSERT_TRUE(RunUntil([] {
        const Controller* offer = SceneManager::Instance().Find(SpecialOfferScene::kScene);
        // A closed scene may be gone from the manager or kept with its node inactive, and either
        // counts as closed.
        return !Shield() && (!offer || !offer->GetNode()->ActiveInHierarchy());
    }));
    EXPECT_EQ(TopScene(), "s_popupMessage");
    Tap("yesButton0");
    ASSERT_TRUE(RunUntil([] { return TopScene() != "s_popupMessage" && !Shield(); }));
}

// The veteran holds two live offers: the strip shows a thumbnail of each, side by side inside
// the strip, and a tap on either shows its offer, the first one again included.
TEST_F(SpecialOffer, EveryLiveOfferHasAThumbnailOfItsOwnThatATapReaches) {
    Open("offer_choice");
    SpecialOfferScene& popup = Popup();
    Engine::UiSystem& ui = Client().Ui();
    std::map<std::string, Engine::Rect> shown;
    std::shared_ptr<Engine::ScrollView> strip;
    for (const auto& button : popup.Thumbnails()) {
        // The strip can hold buttons that are not in use, and these have no place on screen to
        // measure.
        if (!button->GetNode()->ActiveInHierarchy()) continue;
        shown[button->trigger.id] =
            ui.ScreenRectOf(*button->GetNode()->Get<Engine::RectTransform>());
        if (!strip) strip = button->GetNode()->GetInParent<Engine::ScrollView>();
    }
    ASSERT_EQ(shown.size(), 2u);
    ASSERT_TRUE(strip);
    const Engine::Rect view = ui.ScreenRectOf(*strip->GetNode()->Get<Engine::RectTransform>());
    for (const auto& [id, rect] : shown) {
        // Checked before the containment test, since an empty rectangle says nothing about where
        // the thumbnail lies.
        EXPECT_FALSE(rect.Empty()) << id;
        // Cutting a rectangle to the strip's view leaves it unchanged only when it lies wholly
        // inside.
        EXPECT_EQ(rect.Intersect(view), rect) << id << " lies outside the strip";
    }
    EXPECT_TRUE(shown["offer_choice"].Intersect(shown["custom_pack"]).Empty());

    // A finger on the thumbnail where it stands once the strip has come to rest.
    const auto tap = [&](const std::string& id) {
        for (const auto& button : popup.Thumbnails()) {
            if (!button->GetNode()->ActiveInHierarchy() || button->trigger.id != id) continue;
            // The position is measured anew for each tap because the strip may have moved, then
            // used for both press and release so that the gesture is not a drag.
            const glm::vec2 point =
                ui.ScreenRectOf(*button->GetNode()->Get<Engine::RectTransform>()).Centre();
            Client().PointerDown(point);
            RunFor(50);
            Client().PointerUp(point);
        }
        RunFor(1000);
    };
    tap("custom_pack");
    EXPECT_EQ(popup.TriggerOfferId(), "custom_pack");
    tap("offer_choice");
    EXPECT_EQ(popup.TriggerOfferId(), "offer_choice");
}

// A thumbnail marks itself at once, switches the popup to its offer and logs that offer's
// record; buying logs the record shown.
TEST_F(SpecialOffer, AThumbnailSwitchesTheOfferAndLogsItsRecord) {
    Open("offer_choice");
    SpecialOfferScene& popup = Popup();
    const auto& strip = popup.Thumbnails();
    ThumnailButtonSlide* other = nullptr;
    for (const auto& button : strip) {
        if (button->GetNode()->ActiveSelf() && button->trigger.id == "custom_pack")
            other = button.get();
    }
    ASSERT_NE(other, nullptr);
    // Capturing starts before the click, as the choice is logged during it.
    Engine::CaptureLog log;
    other->OnClickButton();
    // No time is run after the click, so the mark, the switch and the log line must all come from
    // the call itself.
    EXPECT_TRUE(other->Selected());
    for (const auto& button : strip) {
        if (button.get() != other) EXPECT_FALSE(button->Selected()) << button->trigger.id;
    }
    EXPECT_EQ(popup.TriggerOfferId(), "custom_pack");
    EXPECT_TRUE(log.Contains("offer chosen in the strip: custom_pack - time : 0time end: 0"));

    Record().timePurchased = 1;  // bought out: the purchase is refused, the record still logged
    other = nullptr;
    for (const auto& button : strip) {
        if (button->GetNode()->ActiveSelf() && button->trigger.id == "offer_choice")
            other = button.get();
    }
    ASSERT_NE(other, nullptr);
    other->OnClickButton();
    RunFor(300);
    (void)popup.OnTapBuy();
    // Checked without running any further time, so the line has to be written before the purchase
    // waits on anything. The count of 1 is the one set on the record above.
    EXPECT_TRUE(log.Contains("buying the offer offer_choice - time : 1time end: 0"));
}

TEST(TriggerOfferText, NamesTheOfferItsPurchasesAndItsEnd) {
    TriggerOfferData offer;
    offer.id = "offer_welcome";
    offer.timePurchased = 2;
    // The end time is in milliseconds and does not fit in 32 bits, so it must be printed at full
    // width. The text puts no separator between the purchase count and the words that follow it.
    offer.endTime = 1700000000000;
    EXPECT_EQ(ToString(offer), "offer_welcome - time : 2time end: 1700000000000");
}

}  // namespace
}  // namespace Velkar::Testing
