/*
 * Fills the treasure screen from the response the manager has cached and links its tab buttons to
 * one shared page. OnActive takes that response, builds the buttons through RefreshReddot, then
 * hands the current tab to the page through ShowSelectPage. A tap travels from the button's
 * OnClickButton to OnToggleDayClick, which moves the highlight and fills the page again. The page
 * in turn gets callbacks to press its own tab or to refresh the badges. currenNumberTab ties these
 * steps together, as both the highlight and the opening page are read from it.
 */
#include "events/treasure/treasure_scene.h"

#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "events/treasure/treasure_manager.h"
#include "screens/manager/scene_manager.h"
#include "services/events/event_helper.h"
#include "services/menu/menu_texts.h"
#include "services/menu/overlay_menu_service.h"
#include "services/reddot/reddot_manager.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

namespace {

const std::vector<std::string> kCurrency = {"TMP"};
constexpr std::string_view kCountdownColour = "#00FAFF";

}  // namespace

// ---- Tab button ----

void MysticalTreasureButtonToggleTreasure::OnAwake() {
    btnToggleTreasure->onClick = Call(&MysticalTreasureButtonToggleTreasure::OnClickButton);
}

void MysticalTreasureButtonToggleTreasure::InitItem(int id, const MysticalTreasureTabResponse& tab,
                                                    const std::string& title, Click onClick) {
    pageId = id;
    OnClick = std::move(onClick);
    txtTitle->SetText(title);
    txtTitleLock->SetText(title);
    txtTitleLockActive->SetText(title);
    // The lock is set before the selection because ShowSelect reads it back from lockObject. The
    // button leaves here unselected, so the caller has to highlight the current tab afterwards.
    LockPage(!MysticalTreasureUtils::IsAvailablePage(tab));
    ShowSelect(false);
    const bool badge = MysticalTreasureUtils::CheckPageRedot(tab);
    Engine::LogDebug(Engine::LogChannel::Events, "mystical treasure tab {}: badge {}", id, badge);
    ShowRedot(badge);
}

void MysticalTreasureButtonToggleTreasure::ShowSelect(bool on) {
    obSelect->SetActive(on);
    // Dark on the gold of the chosen tab, light on the blue of the others.
    txtTitle->SetStyle(on ? "tabButtonDark" : "tabButtonLight");
    // At most one of the three titles shows: txtTitle on an open tab, txtTitleLock on a locked
    // one, txtTitleLockActive on a locked one that is chosen. ShowSelect handles the two locked
    // titles and LockPage handles all three.
    const bool locked = lockObject->ActiveSelf();
    lockActive->SetActive(on && locked);
    txtTitleLock->GetNode()->SetActive(locked && !on);
    txtTitleLockActive->GetNode()->SetActive(locked && on);
}

void MysticalTreasureButtonToggleTreasure::ShowRedot(bool on) {
    reddot->SetActive(on);
}

// Does not touch lockActive, which only ShowSelect sets. After locking or unlocking a chosen
// button, call ShowSelect again.
void MysticalTreasureButtonToggleTreasure::LockPage(bool on) {
    lockObject->SetActive(on);
    txtTitle->GetNode()->SetActive(!on);
    txtTitleLock->GetNode()->SetActive(on && !obSelect->ActiveSelf());
    txtTitleLockActive->GetNode()->SetActive(on && obSelect->ActiveSelf());
}

void MysticalTreasureButtonToggleTreasure::OnClickButton() {
    if (OnClick) OnClick(*this);
}

// ---- Screen ----

void MysticalTreasureScene::OnAwake() {
    Controller::OnAwake();
    backButton->onClick = Call(&MysticalTreasureScene::OnTabBack);
    btnExchange->onClick = Call(&MysticalTreasureScene::onClickExchangeButton);
    // The bound button is only the template the pool is built from, so it stays hidden itself.
    togleDayPrefabs->GetNode()->SetActive(false);
}

void MysticalTreasureScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    IsAsyncComplete = false;
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
    const auto* manager = MysticalTreasureManager::TryInstance();
    // An empty response stands in when nothing is cached, so the other methods can read
    // MysticalTreasureData without a null check. The screen then shows txtEmpty in place of the
    // page.
    MysticalTreasureData = manager && manager->GetCacheMysticalTreasureRespone()
                               ? manager->GetCacheMysticalTreasureRespone()
                               : Engine::MakeRef<MysticalTreasureResponse>();
    const bool empty = MysticalTreasureData->treasures.empty();
    txtEmpty->SetActive(empty);
    MysticalTreasureUI->GetNode()->SetActive(!empty);
    RefreshReddot();
    if (!empty) ShowSelectPage(currenNumberTab);
    insertResource();
    SetTimeView();
    // The tab that holds a reward is shown at the next opening.
    if (auto* utils = MysticalTreasureUtils::TryInstance())
        currenNumberTab = utils->getNumberTabHaveReward();
    IsAsyncComplete = true;
}

void MysticalTreasureScene::OnTopView() {
    Controller::OnTopView();
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
    RefreshReddot();
}

void MysticalTreasureScene::OnHidden() {
    Controller::OnHidden();
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) menu->CheckRedDotSideBar();
}

// Runs InitItem on the buttons again, which renews locks and badges together. It also serves as
// the page's refresh callback.
void MysticalTreasureScene::RefreshReddot() {
    const auto& tabs = MysticalTreasureData->treasures;
    ContainerUtilities::UpdateContainer<MysticalTreasureButtonToggleTreasure>(
        poolButtonToggles, togleDayPrefabs.Ptr(), *togleDayPrefabs->GetNode()->Parent(),
        static_cast<int>(tabs.size()),
        [this, &tabs](MysticalTreasureButtonToggleTreasure& button, int k) {
            button.InitItem(
                k, *tabs[static_cast<size_t>(k)],
                MenuTexts::TrFormat("STRING_MYSTICAL_TREASURE_TAB", k + 1),
                [this](MysticalTreasureButtonToggleTreasure& tapped) { OnToggleDayClick(tapped); });
        });
    // InitItem has just cleared the highlight, so it is put back here. The double bound keeps the
    // loop within both the tabs and the pool.
    for (size_t i = 0; i < tabs.size() && i < poolButtonToggles.size(); ++i)
        poolButtonToggles[i]->ShowSelect(static_cast<int>(i) == currenNumberTab);
    ReddotManager& badges = ReddotManager::Instance();
    badges.CheckReddot(ReddotName::MysticalTreasureExchangeIcon);
    goReddotExchange->SetActive(badges.HaveReddot(ReddotName::MysticalTreasureExchangeIcon));
}

void MysticalTreasureScene::ShowSelectPage(int page) {
    const auto& tabs = MysticalTreasureData->treasures;
    // An index outside the list falls back to the first tab: with three tabs, 3 or -1 shows tab 0.
    // The callback below captures the corrected index.
    if (page < 0 || page >= static_cast<int>(tabs.size())) page = 0;
    if (tabs.empty()) return;
    MysticalTreasureUI->Init(
        tabs[static_cast<size_t>(page)],
        [this, page] {
            if (page < static_cast<int>(poolButtonToggles.size()))
                poolButtonToggles[static_cast<size_t>(page)]->OnClickButton();
        },
        [this] { RefreshReddot(); });
}

void MysticalTreasureScene::OnToggleDayClick(MysticalTreasureButtonToggleTreasure& button) {
    for (const auto& other : poolButtonToggles) other->ShowSelect(false);
    button.ShowSelect(true);
    // Stored before the page is filled, so a RefreshReddot coming from the page highlights the new
    // tab.
    currenNumberTab = button.pageId;
    ShowSelectPage(button.pageId);
    MysticalTreasureUI->InitData();
}

void MysticalTreasureScene::SetTimeView() {
    // Ends the countdown of an earlier opening, so that two never write to the same label.
    StopRoutines();
    const std::int64_t endTime = MysticalTreasureData->endTime;
    // An end time of 0 means the event has no end, so no countdown starts and nothing closes the
    // screen by itself.
    if (endTime == 0) {
        refreshText->SetTextKey("STRING_EVENT_UNLIMITED");
        return;
    }
    StartRoutine(EventHelper::CountdownTimer(
        endTime, refreshText.Ptr(), [this] { onEndEvent(); }, std::string(kCountdownColour),
        "STRING_END_COUNT"));
}

void MysticalTreasureScene::onEndEvent() {
    SceneManager::Instance().Close(kScene);
}

void MysticalTreasureScene::insertResource() {
    itemContainer->Init(kCurrency);
}

void MysticalTreasureScene::onClickExchangeButton() {
    StartRoutine(SceneManager::Instance().AsyncView(std::string(kExchangeScene), true));
}

}  // namespace Velkar
