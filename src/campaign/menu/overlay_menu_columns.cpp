// The menu's folding side columns: which buttons the left one lists, how both open and close,
// their countdowns and badges, and the screens their buttons open.
#include "campaign/menu/overlay_menu.h"

#include <algorithm>

#include "campaign/home/idle_scene.h"
#include "core/local/local_data.h"
#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/layout/layout_group.h"
#include "events/pass/battle_pass_utils.h"
#include "net/endpoints/shop/store_requests.h"
#include "net/request/server_manager.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/events/event_save.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_ids.h"
#include "services/analytics/analytic_manager.h"
#include "services/menu/menu_texts.h"
#include "services/reddot/reddot_manager.h"
#include "services/tutorial/tutorial_manager.h"
#include "shop/offers/flash_sale_helper.h"
#include "social/friends/friend_screens.h"
#include "widgets/common/day_refresh.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {
namespace {

// Resizing a column, turning its arrow and sliding it in share this length, so the parts of one
// movement end together.
constexpr double kColumnSeconds = 0.5;
constexpr int kHandPointStage = 1002;
constexpr glm::vec3 kArrowCollapsed{0, 0, 180};
// Opening either of these two screens first needs the day's refresh check: this one in
// OpenSceneFlow, the quest one in PopupSceneFlow. The match is on the exact name, so a renamed
// scene would skip the check without any error.
constexpr std::string_view kSevenDaysLoginScene = "s_sevenDaysLogin";
constexpr std::string_view kQuestScene = "s_quest";

// Reads as locked until both the config and the save are loaded. The order matters: the short
// circuit keeps CheckUnlockFeature from running before that data is there.
bool Unlocked(std::string_view feature) {
    return GameData::TryConfig() && GameData::TrySave() && Utilities::CheckUnlockFeature(feature);
}

// The node a left-column button stands for: its group when it has a countdown under it.
Engine::Node& ColumnEntry(Button& button) {
    // The link is made by name alone: a button node "offer" under a parent "offerGroup" yields the
    // parent, under any other parent the node itself. Renaming one of the two would make the
    // column switch the button without its countdown.
    Engine::Node& node = *button.GetNode();
    Engine::Node* parent = node.Parent();
    return parent && parent->Name() == node.Name() + "Group" ? *parent : node;
}

// Judged by the server's clock in milliseconds, not the device's. An event whose end equals the
// current time is already over, and a save without seven-day data counts as no event.
bool SevenDayEventActive() {
    const User* save = GameData::TrySave();
    return save && save->sevenDays && save->sevenDays->endTime > GameData::ServerUnixMsNow();
}

// Real time in seconds, for spacing out the relayouts in UpdateCountdowns; 0 when no loop is
// running.
double LoopSeconds() {
    const auto* loop = Engine::Loop::TryCurrent();
    return loop ? loop->Time().RealTimeMs() / 1000.0 : 0;
}

}  // namespace

const ColumnLayout& OverlayMenu::RightLayout() {
    // Closed, only the arrow shows; every button adds its height and the gap under it.
    static const ColumnLayout layout{{136, 88}, {136, 0}, {0, 124}};
    return layout;
}

// Same steps as the right column, only 200 wide instead of 136.
const ColumnLayout& OverlayMenu::LeftLayout() {
    static const ColumnLayout layout{{200, 88}, {200, 0}, {0, 124}};
    return layout;
}

// Has to run while both popup roots still stand at their authored positions, because it records
// them as the homes that SlideIn returns to. Run after a slide had begun, it would store a
// displaced position for good.
void OverlayMenu::BindSideColumns() {
    friendButton->onClick = Call(&OverlayMenu::OnTapFriend);
    minimizeButton->onClick = Call(&OverlayMenu::OnTapMinimizeButton);
    minimizeLeftButton->onClick = Call(&OverlayMenu::OnTapMinimizeLeftButton);
    eventsButton->onClick = Call(&OverlayMenu::OnTapEvents);
    iapShopButton->onClick = Call(&OverlayMenu::OnTapIapShop);
    firstPurchaseButton->onClick = Call(&OverlayMenu::OnTapFirstPurchaseGift);
    bostterBundleButton->onClick = Call(&OverlayMenu::OnTapBostterBundle);
    bostterBundleSelect->onClick = Call(&OverlayMenu::OnTapBostterBundleSelect);
    battlePass->onClick = Call(&OverlayMenu::OnTapBattlePass);
    sevendayEventButton->onClick = Call(&OverlayMenu::OnTapSevenDaysEvent);
    mapRewardButton->onClick = Call(&OverlayMenu::OnTapMapReward);
    vipPointButton->onClick = Call(&OverlayMenu::OnVipPointClick);
    thirtyDayButton->onClick = Call(&OverlayMenu::OnThirtyDayClick);
    giftConsumptionButton->onClick = Call(&OverlayMenu::OnClickGiftConsumption);
    freeRewardButton->onClick = Call(&OverlayMenu::OnTapFreeReward);
    btnOpenGMTool->onClick = Call(&OverlayMenu::OnClickOpenGMTool);
    btnOpenGMTool->GetNode()->SetActive(false);
    circleReconnect->SetActive(false);
    appVersion->SetText("");
    breedBoxButton->onClick = Call(&OverlayMenu::OnBreedBoxClick);
    // The open right column takes its height from the size of this list, so a button added to or
    // dropped from the column must be added or dropped here as well.
    listHidden = {questButton->GetNode(), inventoryButton->GetNode(), mailButton->GetNode(),
                  friendButton->GetNode(), breedBoxButton->GetNode()};
    rightHome = popupRightRoot->Get<Engine::RectTransform>()->AnchoredPosition();
    leftHome = popupLeftRoot->Get<Engine::RectTransform>()->AnchoredPosition();
    // The offer buttons join the left column only while their offers run; the events, pass and
    // reward ladder buttons are always there.
    for (Button* button : {firstPurchaseButton.Ptr().get(), bostterBundleButton.Ptr().get(),
                           bostterBundleSelect.Ptr().get(), sevendayEventButton.Ptr().get(),
                           mapRewardButton.Ptr().get(), iapShopButton.Ptr().get()})
        ColumnEntry(*button).SetActive(false);
    // From here on AddLeft does the switching on, so that the list and the visible nodes agree;
    // the offer entries hidden above join later through the Check methods.
    AddLeft(*eventsButton->GetNode());
    AddLeft(*battlePass->GetNode());
    for (Button* button : {vipPointButton.Ptr().get(), thirtyDayButton.Ptr().get(),
                           giftConsumptionButton.Ptr().get(), freeRewardButton.Ptr().get()})
        AddLeft(*button->GetNode());
    // Both columns are laid out closed without touching the expand flags, so the flags must be
    // false at this point to agree with what is shown.
    rightTarget = CollapsedSize(RightLayout());
    LayColumn(*hiddenRectTransform, *dropDownListRectTransform, *minimizeIcon, rightTarget, false);
    // Needs leftHome from above, since the room for the left column is measured from it.
    LayLeftColumn(CollapsedSize(LeftLayout()), false);
}

// ---- Pinned headers ----

void OverlayMenu::ChangeHeader(Engine::Node& target) {
    PinHeader(target, header, headerIndex, *parrentDropdown, *parrentMain);
}

void OverlayMenu::ChangeHeaderLeft(Engine::Node& target) {
    PinHeader(target, leftHeader, leftHeaderIndex, *parrentDropdownLeft, *parrentMainLeft);
}

void OverlayMenu::PinHeader(Engine::Node& target, Engine::Node*& current, int& currentIndex,
                            Engine::Node& dropdown, Engine::Node& main) {
    // The target is already pinned, so its remembered place in the dropdown stays as it is.
    if (current == &target) return;
    // The previous header goes back to its old place only if it still sits in the main node; one
    // that was moved elsewhere in the meantime is left there.
    if (current && current->Parent() == &main) {
        dropdown.AddChild(current->Self<Engine::Node>(), currentIndex);
    }
    // Read only after the previous header is back. Take a dropdown A, B, C with A pinned: pinning
    // C first restores A, so C is remembered at 2. Read earlier, it would be 1, and C would later
    // return between A and B. A target from outside the dropdown is remembered as -1.
    currentIndex = target.Parent() == &dropdown ? target.SiblingIndex() : -1;
    // Index 1 puts the header behind the first child of the main node, which keeps its place.
    main.AddChild(target.Self<Engine::Node>(), 1);
    current = &target;
}

// ---- Left column membership ----

void OverlayMenu::AddLeft(Engine::Node& target) {
    // The Check methods run again and again, and the open column's height follows the number of
    // entries, so a node may be listed only once. A node already listed is left untouched, its
    // active state included.
    if (IsLeftListed(target)) return;
    // The list holds plain pointers and owns nothing. Its order does not place the buttons; that
    // comes from their order as children of the dropdown.
    listLeftHidden.push_back(&target);
    target.SetActive(true);
}

// Fine to call for a node that is not listed: the erase then finds nothing and the node is simply
// switched off. The column keeps its size until it is laid out again.
void OverlayMenu::RemoveLeft(Engine::Node& target) {
    std::erase(listLeftHidden, &target);
    target.SetActive(false);
}

bool OverlayMenu::IsLeftListed(const Engine::Node& target) const {
    return std::find(listLeftHidden.begin(), listLeftHidden.end(), &target) != listLeftHidden.end();
}

void OverlayMenu::CheckClaimPurchaseGift() {
    // Once a claim has been seen the button is gone for the life of this menu, and later calls
    // stop here.
    if (removedFirstPurchase) return;
    const User* save = GameData::TrySave();
    // A save or progress record that is not loaded yet counts as unclaimed, so the button shows
    // until a claim is known.
    if (save && save->progress && save->progress->claimFirstPurchaseNumber >= 1) {
        removedFirstPurchase = true;
        RemoveLeft(*firstPurchaseButton->GetNode());
    } else {
        AddLeft(*firstPurchaseButton->GetNode());
    }
}

void OverlayMenu::CheckBosterBundle() {
    // Works on the entry rather than the button, so that the countdown under it appears and
    // disappears with it.
    Engine::Node& booster = ColumnEntry(*bostterBundleButton);
    if (FlashSaleHelper::CheckAvailableFlashSale()) {
        AddLeft(booster);
    } else {
        RemoveLeft(booster);
    }
    // Fetched whether or not an offer is available: UpdateCountdowns reads this and
    // MinbundleSelect, and an empty result clears the label there. The countdowns therefore follow
    // the offers as of the last call to this method.
    minBundle = FlashSaleHelper::GetMinFlashSale();
    Engine::Node& select = ColumnEntry(*bostterBundleSelect);
    if (FlashSaleHelper::CheckAvailableBoosterSelectBundle()) {
        AddLeft(select);
    } else {
        RemoveLeft(select);
    }
    MinbundleSelect = FlashSaleHelper::GetMinOfferSelect();
}

void OverlayMenu::CheckSevenDayEventVisible() {
    Engine::Node& entry = ColumnEntry(*sevendayEventButton);
    // Both conditions must hold: an event still running on the server's clock and the feature
    // unlocked for this player.
    if (SevenDayEventActive() && Unlocked("sevendayEvent")) {
        AddLeft(entry);
    } else {
        RemoveLeft(entry);
    }
}

void OverlayMenu::CheckIapShopVisible() {
    // Listed even while the shop is locked; OnTapIapShop then tells the player what unlocks it.
    AddLeft(*iapShopButton->GetNode());
}

void OverlayMenu::CheckMapReward() {
    const User* save = GameData::TrySave();
    // Without a save or config the stage cannot be judged, so the button stays. A save without a
    // stage record is judged as stage 0.
    const bool last = save && GameData::TryConfig() &&
                      Utilities::IsLastAreaStage(save->lb ? save->lb->currentAreaStage : 0);
    if (last) {
        RemoveLeft(*mapRewardButton->GetNode());
    } else {
        AddLeft(*mapRewardButton->GetNode());
    }
}

// ---- Laying the columns out ----

void OverlayMenu::LayColumn(Engine::Node& hidden, Engine::Node& dropdown, Engine::Node& arrow,
                            const ColumnSize& size, bool expanded) {
    auto outer = hidden.Get<Engine::RectTransform>();
    auto list = dropdown.Get<Engine::RectTransform>();
    // A tap within the half second finds the previous movement still running. Without these calls
    // the old and new tweens would both write the same sizes and rotation.
    Engine::KillTweensOf(*outer);
    Engine::KillTweensOf(*list);
    Engine::KillTweensOf(arrow);
    Engine::SizeTo(*outer, size.hidden, kColumnSeconds).SetEase(Engine::Ease::InOutQuad);
    Engine::SizeTo(*list, size.dropdown, kColumnSeconds).SetEase(Engine::Ease::InOutQuad);
    Engine::RotateTo(arrow, expanded ? glm::vec3(0) : kArrowCollapsed, kColumnSeconds)
        .SetEase(Engine::Ease::InOutQuad);
}

void OverlayMenu::OnTapMinimizeButton() {
    const bool expand = !isRightDropdownExpand;
    rightTarget =
        expand ? ExpandedSize(RightLayout(), int(listHidden.size())) : CollapsedSize(RightLayout());
    LayColumn(*hiddenRectTransform, *dropDownListRectTransform, *minimizeIcon, rightTarget, expand);
    PlayUiSound(expand ? UiClipId::UI_open_droplistMenu : UiClipId::UI_close_droplistMenu);
    // Set before the badges are refreshed, because the arrow's badge depends on whether the column
    // is open.
    isRightDropdownExpand = expand;
    CheckRedDotSideBar();
}

// Lays the column out again in its present state, without a sound, for when its contents have
// changed.
void OverlayMenu::UpdateMinimizeButton() {
    rightTarget = isRightDropdownExpand ? ExpandedSize(RightLayout(), int(listHidden.size()))
                                        : CollapsedSize(RightLayout());
    LayColumn(*hiddenRectTransform, *dropDownListRectTransform, *minimizeIcon, rightTarget,
              isRightDropdownExpand);
    CheckRedDotSideBar();
}

void OverlayMenu::UpdateMinimizeLeftButton() {
    // Membership is settled before anything is measured: the count and the active flags passed on
    // below are results of these checks.
    CheckBosterBundle();
    CheckSevenDayEventVisible();
    CheckIapShopVisible();
    // One flag stands for both offer entries: it is true when either of them is showing.
    const bool booster = ColumnEntry(*bostterBundleButton).ActiveSelf() ||
                         ColumnEntry(*bostterBundleSelect).ActiveSelf();
    // The last three arguments to LeftExpandedSize are plain bools in the order booster, battle
    // pass, seven days. A swap would compile and only show as a wrong height.
    LayLeftColumn(isLeftDropdownExpand
                      ? LeftExpandedSize(LeftLayout(), int(listLeftHidden.size()), booster,
                                         battlePass->GetNode()->ActiveSelf(),
                                         ColumnEntry(*sevendayEventButton).ActiveSelf())
                      : CollapsedSize(LeftLayout()),
                  isLeftDropdownExpand);
    CheckRedDotLeftSideBar();
}

void OverlayMenu::OnTapMinimizeLeftButton() {
    // The result is not awaited: the column is laid out below from the data at hand, so the tap
    // does not wait for the server.
    if (ServerManager::HasInstance()) (void)StoreRequests::RefreshBattlePass();
    CheckBosterBundle();
    CheckIapShopVisible();
    const bool expand = !isLeftDropdownExpand;
    const bool booster = ColumnEntry(*bostterBundleButton).ActiveSelf() ||
                         ColumnEntry(*bostterBundleSelect).ActiveSelf();
    LayLeftColumn(expand ? LeftExpandedSize(LeftLayout(), int(listLeftHidden.size()), booster,
                                            battlePass->GetNode()->ActiveSelf(),
                                            ColumnEntry(*sevendayEventButton).ActiveSelf())
                         : CollapsedSize(LeftLayout()),
                  expand);
    PlayUiSound(expand ? UiClipId::UI_open_droplistMenu : UiClipId::UI_close_droplistMenu);
    // The new state is passed to LayLeftColumn as an argument and stored only afterwards, but
    // before the badges, which read the stored flag.
    isLeftDropdownExpand = expand;
    CheckRedDotLeftSideBar();
}

// Gives the height the column may take before it meets the floor node. With a safe area 1920 high,
// a home at y -200 and a floor 300 high, that is 1920 - 200 - 300 = 1420. The home is used instead
// of the current position, so a slide in progress does not change the result.
float OverlayMenu::LeftColumnRoom() const {
    const auto safe = safeRoot->Get<Engine::RectTransform>();
    const auto floor = sideColumnFloor->Get<Engine::RectTransform>();
    // The column hangs from its home position below the top of the safe area.
    return safe->Size().y + leftHome.y - floor->Size().y;
}

// Two visible entries 100 high with a gap of 24 give bottoms at 100 and 224. A header pinned by
// ChangeHeaderLeft is no longer a child of the dropdown and is not counted.
std::vector<float> OverlayMenu::LeftButtonBottoms() const {
    // The list lays its entries out top down at their declared heights and its gap.
    const auto group = parrentDropdownLeft->Get<Engine::LayoutGroup>();
    const float gap = group ? group->spacing.y : 0;
    std::vector<float> bottoms;
    float top = 0;
    for (const auto& entry : parrentDropdownLeft->Children()) {
        const auto rect = entry->Get<Engine::RectTransform>();
        // Hidden entries take up no place, so they must add neither their height nor a gap.
        if (!entry->ActiveSelf() || !rect) continue;
        bottoms.push_back(top + rect->DeclaredSize().y);
        top = bottoms.back() + gap;
    }
    return bottoms;
}

void OverlayMenu::LayLeftColumn(const ColumnSize& wanted, bool expanded) {
    // The unclipped size is kept beside leftTarget, which may end up shorter.
    leftWanted = wanted;
    // Measured anew on each layout, because the sizes it rests on can change between calls.
    leftRoom = LeftColumnRoom();
    leftTarget = FitColumnToRoom(wanted, LeftLayout(), leftRoom);
    // True only when the fit shortened the list. The cut is then moved to the bottom of a button,
    // so that none is left half visible. A closed list has height 0 and is not affected.
    if (leftTarget.dropdown.y < wanted.dropdown.y)
        leftTarget = EndAtWholeButton(leftTarget, LeftButtonBottoms());
    LayColumn(*hiddenLeftRectTransform, *dropDownLeftListRectTransform, *minimizeLeftIcon,
              leftTarget, expanded);
}

void OverlayMenu::SlideIn(Engine::Node& column, glm::vec2 home, float fromX) {
    auto rect = column.Get<Engine::RectTransform>();
    Engine::KillTweensOf(*rect);
    // Starts fromX away from home: with home x 20 and fromX -300 the column sets off at -280. The
    // y is put back as well, so an interrupted slide leaves no drift.
    rect->SetAnchoredPosition({home.x + fromX, home.y});
    Engine::AnchorTo(*rect, home, kColumnSeconds).SetEase(Engine::Ease::OutQuad);
}

// The three countdowns under the offer buttons; a countdown that ran out lays the left column
// out again, at most once per few seconds.
void OverlayMenu::UpdateCountdowns() {
    const User* save = GameData::TrySave();
    // No end time means no offer, which must not count as one that ran out: the label is cleared
    // and false returned, so it triggers no relayout.
    const auto count = [](Label& text, std::optional<std::int64_t> end) {
        if (!end) {
            text.SetText("");
            return false;
        }
        return TextLabelUtilities::CountTimeEnd(text, *end);
    };
    refCheckSelect =
        count(*coodownBotsterSelect,
              MinbundleSelect ? std::optional(MinbundleSelect->endTime) : std::nullopt);
    refCheckButer =
        count(*coodownBotster, minBundle ? std::optional(minBundle->endTime) : std::nullopt);
    refCheckSevenday =
        count(*coodownSevenday,
              save && save->sevenDays ? std::optional(save->sevenDays->endTime) : std::nullopt);
    // The three results are stored first and combined here. Chaining the calls themselves with ||
    // would stop at the first ended countdown and leave the labels after it stale.
    const bool ended = refCheckButer || refCheckSelect || refCheckSevenday;
    // The relayout also fetches the offers again, which can replace the ended one. If it is still
    // ended, the limit matters: a relayout restarts the half-second tweens, so one on every update
    // would keep the column from ever reaching its size.
    if (countdownRelayout.Tick(ended, LoopSeconds())) UpdateMinimizeLeftButton();
}

// ---- Badges ----

void OverlayMenu::CheckRedDotSideBar() {
    ReddotManager& dots = ReddotManager::Instance();
    // Quest and the dropdown are worked out again before anything is read; mail, inventory and
    // friends get no check of their own here.
    dots.CheckReddot(ReddotName::Quest);
    dots.CheckReddot(ReddotName::RightDropdown);
    questRedDot->SetVisible(dots.HaveReddot(ReddotName::Quest));
    mailRedDot->SetVisible(dots.HaveReddot(ReddotName::Mail));
    inventoryRedDot->SetVisible(dots.HaveReddot(ReddotName::Inventory));
    friendReddot->SetVisible(dots.HaveReddot(ReddotName::Friend));
    // The arrow carries a badge only while the column is closed; once it is open, the buttons show
    // their own.
    rightDropdownRedDot->SetVisible(!isRightDropdownExpand &&
                                    dots.HaveReddot(ReddotName::RightDropdown));
}

void OverlayMenu::CheckRedDotLeftSideBar() {
    ReddotManager& dots = ReddotManager::Instance();
    dots.CheckReddot(ReddotName::Event);
    dots.CheckReddot(ReddotName::LeftDropDown);
    // No gate lists the VIP login points: the column works them out itself.
    dots.CheckReddot(ReddotName::VipPoint);
    eventRedDot->SetVisible(dots.HaveReddot(ReddotName::Event));
    vipPointRedDot->SetVisible(dots.HaveReddot(ReddotName::VipPoint));
    battlePassReddot->SetVisible(dots.HaveReddot(ReddotName::BattlePass));
    // Worked out under the column's gate, which stays shut until the events unlock.
    sevenDayEventRedDot->SetVisible(dots.HaveReddot(ReddotName::LeftDropDown) &&
                                    dots.HaveReddot(ReddotName::SevendayEvent));
    iapShopRedDot->SetVisible(dots.HaveReddot(ReddotName::Shop));
    leftDropdownRedDot->SetVisible(!isLeftDropdownExpand &&
                                   dots.HaveReddot(ReddotName::LeftDropDown));
}

// ---- Buttons ----

// On the stage of the first boss the tutorial's pointer waits on the home's battle button; any
// entry of the menu takes it away.
void OverlayMenu::CloseHandPointTutorial() {
    const User* save = GameData::TrySave();
    // On any other stage, or before the stage is known, the tutorial is left alone.
    if (!save || !save->lb || save->lb->currentAreaStage != kHandPointStage) return;
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial) return;
    // The home scene may not exist at this moment; only the highlight depends on it, and the
    // pointer is hidden either way.
    if (IdleScene* home = IdleScene::Instance(); home && home->BattleButton())
        tutorial->RemoveHightlight(*home->BattleButton());
    tutorial->HideTutorialHandPoint();
}

void OverlayMenu::OnTapFriend() {
    CloseHandPointTutorial();
    AnalyticManager::AnalyticsSelectContent("friends", "friends");
    OpenScene(std::string(FriendScene::kScene), true, std::make_shared<FriendScene::ViewData>());
}

void OverlayMenu::OnTapEvents() {
    CloseHandPointTutorial();
    const User* save = GameData::TrySave();
    // Checked before the gate, so that missing event data costs no wait.
    if (!save || !save->events) {
        Engine::LogInfo(Engine::LogChannel::Scenes, "null data");
        return;
    }
    // The lambda captures nothing on purpose: the closure is gone once this statement ends, while
    // the coroutine may still be suspended. The menu comes in as a parameter, which is copied into
    // the coroutine's frame.
    [](OverlayMenu* menu) -> Engine::Task<> {
        // Holds the menu alive across the wait, so that it can still be used afterwards.
        auto keep = menu->Self<OverlayMenu>();
        if (!co_await menu->FeatureGate("event")) co_return;
        // The save is fetched again because it may have changed or gone during the wait; the
        // pointer from before the gate must not be reused.
        const User* now = GameData::TrySave();
        if (now && now->events && !now->events->eventList.empty()) {
            menu->OpenScene("s_Events", true, nullptr);
        } else {
            Engine::LogInfo(Engine::LogChannel::Scenes, "null data");
        }
    }(this);
}

void OverlayMenu::OnTapIapShop() {
    CloseHandPointTutorial();
    if (Unlocked("shop")) {
        OpenScene("s_iap");
    } else {
        PopupToastMessage(MenuTexts::UnlockTextOfFeature("shop"));
    }
}

void OverlayMenu::OnTapFirstPurchaseGift() {
    CloseHandPointTutorial();
    OpenScene("s_firstPurchaseGift", true, nullptr);
}

void OverlayMenu::OnTapBostterBundle() {
    CloseHandPointTutorial();
    // The button may still be listed from an earlier check although the offer has since ended, so
    // an empty result is a normal case and gets a notice.
    if (const auto offer = FlashSaleHelper::GetRandomeBosterBundle()) {
        FlashSaleHelper::OpenFlashSale(offer->id, BundleType::BoosterBundle, offer->localizeKey,
                                       true);
    } else {
        PopupToastMessage(MenuTexts::Tr("STRING_NOT_AVAILABLE_RIGHTNOW"));
    }
}

void OverlayMenu::OnTapBostterBundleSelect() {
    CloseHandPointTutorial();
    if (const auto offer = FlashSaleHelper::GetRandomBosterSelectBundle()) {
        // Unlike the booster bundle, which brings its own localizeKey, selectable bundles all open
        // under one fixed text key.
        FlashSaleHelper::OpenFlashSale(offer->id, BundleType::SelectableBundle,
                                       "STRING_BOOSTER_BUNDLE_SELECT_NORMAL_TEXT", true);
    } else {
        PopupToastMessage(MenuTexts::Tr("STRING_NOT_AVAILABLE_RIGHTNOW"));
    }
}

void OverlayMenu::OnTapBattlePass() {
    CloseHandPointTutorial();
    // A pass not yet open says which stage opens it, as the locked shop does.
    if (!Unlocked("battlePass")) {
        PopupToastMessage(MenuTexts::UnlockTextOfFeature("battlePass"));
        return;
    }
    const User* save = GameData::TrySave();
    // With no active pass, or no pass data in the save, the tap does nothing and shows no notice.
    if (!BattlePassUtils::CheckActive() || !save || !save->battlePass) return;
    // Stored before the gate, so the unlock counts as checked even when the gate then refuses.
    FeatureCheckUnlockLocalData().SaveFeatureCheckedUnlock("battlePass", "reddot");
    [](OverlayMenu* menu) -> Engine::Task<> {
        auto keep = menu->Self<OverlayMenu>();
        if (co_await menu->FeatureGate("battlePass"))
            menu->OpenScene("s_BattlePass", true, nullptr);
    }(this);
}

void OverlayMenu::OnTapSevenDaysEvent() {
    CloseHandPointTutorial();
    AnalyticManager::AnalyticsSelectContent("sevendayEvent", "sevendayEvent");
    OpenScene("s_SevendayEvent", true, nullptr);
}

// Goes straight to the scene manager's popup, so neither the input hold nor the registration check
// of OpenSceneFlow applies.
void OverlayMenu::OnTapMapReward() {
    CloseHandPointTutorial();
    AnalyticManager::AnalyticsSelectContent("sevendayEvent", "rewardMap");
    (void)SceneManager::Instance().Popup("s_RewardMap", nullptr);
}

// A plain open-data that tells the opened screen it came from the home tab.
std::shared_ptr<Data> FromHomeTab() {
    auto data = std::make_shared<Data>();
    data->URLTapIndex = "2-0";
    return data;
}

void OverlayMenu::OnThirtyDayClick() {
    CloseHandPointTutorial();
    OpenScene("s_Thirtyday_Login", true, FromHomeTab());
}

void OverlayMenu::OnVipPointClick() {
    CloseHandPointTutorial();
    OpenScene("s_VIP_point_reward", true, FromHomeTab());
}

void OverlayMenu::OnClickGiftConsumption() {
    CloseHandPointTutorial();
    OpenScene("s_GiftForConsumption", true, FromHomeTab());
}

void OverlayMenu::OnTapFreeReward() {
    CloseHandPointTutorial();
    OpenScene("s_Free_Reward", true, nullptr);
}

void OverlayMenu::OnBreedBoxClick() {
    OpenScene("s_BreedBox");
}

void OverlayMenu::OnComingSoonButtonClicked() {
    PopupToastMessage(MenuTexts::Tr("STRING_COMING_SOON"));
}

void OverlayMenu::ShowCommingSoon() {
    PopupToastMessage(MenuTexts::Tr("STRING_COMING_SOON"));
}

void OverlayMenu::ShowDevMode() {
    PopupToastMessage(MenuTexts::Tr("Function in develop mode please try again later"));
}

void OverlayMenu::OnClickOpenGMTool() {
    constexpr int kTapsToOpen = 6;
    // Taps one to five only count; the sixth opens the tool. The count is not reset here, so every
    // further tap opens it again. With no openGMTool set, nothing happens.
    if (++countGMTool >= kTapsToOpen && openGMTool) openGMTool();
}

void OverlayMenu::SetCircleReconnect(bool isActibe) {
    circleReconnect->SetActive(isActibe);
}

void OverlayMenu::SetNotificationTransparent(bool isOn) {
    wsNotification->SetActive(isOn);
}

// ---- Opening screens ----

// The day's refresh check; a refusal is shown as the server wrote it. True when it passed.
Engine::Task<bool> OverlayMenu::PassRefreshCheck() {
    // The check can outlast other references to the menu, so the coroutine keeps its own.
    auto keep = Self<OverlayMenu>();
    co_return co_await DayRefresh::Pass();
}

// Every entry of the menu opens a screen that the game registers; a name that is not there is a
// slip, told once in the log while the player gets the usual notice instead of a dead button.
void OverlayMenu::NoScreen(const std::string& sceneName) {
    Engine::LogError(Engine::LogChannel::Scenes, "no screen is registered as {}", sceneName);
    PopupToastMessage(MenuTexts::Tr("STRING_COMING_SOON"));
}

void OverlayMenu::OpenScene(std::string sceneName, bool fullScene, std::shared_ptr<Data> data) {
    StartRoutine(OpenSceneFlow(std::move(sceneName), fullScene, std::move(data)));
}

// The name and data are taken by value because the flow can suspend after its caller has returned;
// references could dangle by then.
Engine::Task<> OverlayMenu::OpenSceneFlow(std::string sceneName, bool fullScene,
                                          std::shared_ptr<Data> data) {
    // A scope object, so it covers the refresh check as well as the opening, and ends on every way
    // out, the early returns included.
    const CanvasEventsOff inputOff(this);
    if (sceneName == kSevenDaysLoginScene && !co_await PassRefreshCheck()) co_return;
    SceneManager& screens = SceneManager::Instance();
    if (!screens.IsRegistered(sceneName)) {
        NoScreen(sceneName);
        co_return;
    }
    // Awaited, so that inputOff lasts until the view call has finished and a second tap cannot
    // start the same screen meanwhile.
    co_await screens.AsyncView(sceneName, fullScene, std::move(data), true);
}

// The short form starts the view directly, with no hold on input and no refresh check. A screen
// that depends on the day's check has to go through the overload with three arguments.
void OverlayMenu::OpenScene(std::string sceneName) {
    SceneManager& screens = SceneManager::Instance();
    if (!screens.IsRegistered(sceneName)) {
        NoScreen(sceneName);
        return;
    }
    (void)screens.AsyncView(std::move(sceneName), true, nullptr, true);
}

void OverlayMenu::PopupScene(std::string sceneName) {
    StartRoutine(PopupSceneFlow(std::move(sceneName)));
}

Engine::Task<> OverlayMenu::PopupSceneFlow(std::string sceneName) {
    // The group is added on first use and found again on later calls.
    auto group = GetNode()->Get<Engine::CanvasGroup>();
    if (!group) group = GetNode()->Add<Engine::CanvasGroup>();
    group->interactable = false;
    // Gives the controls back when the coroutine ends, whether after the popup, on a refused check
    // or by being destroyed while suspended. It shares ownership of the group, so the group is
    // still valid then. The value is set to true outright, not to what it was before.
    struct ControlsBack {
        std::shared_ptr<Engine::CanvasGroup> group;
        ~ControlsBack() {
            if (group) group->interactable = true;
        }
    } back{group};
    // A refused check ends the flow without a popup, and the controls come back through the guard
    // above.
    if (sceneName == kQuestScene && !co_await PassRefreshCheck()) co_return;
    co_await SceneManager::Instance().Popup(sceneName, nullptr);
}

}  // namespace Velkar
