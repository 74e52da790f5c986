/*
 * Shows the training camp: a row of day buttons, the selected day's quest page and a countdown to
 * the camp's end. OnActive takes the camp from the save and either shows the ended notice or fills
 * the buttons, opens the remembered page and starts the countdown. A button reports its tap
 * through the callback given in InitItem, and the scene then moves the highlight and loads that
 * page. The page holds a callback to RefreshReddot, which sets up the buttons again. Scene and
 * page share the isJustClaimQuestReward flag, which is cleared when the scene is hidden.
 */
#include "modes/training/training_camp_scene.h"

#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/ui_image.h"
#include "events/quests/campain_quest_view.h"
#include "modes/common/mode_screen.h"
#include "modes/common/reward_strips.h"
#include "modes/training/training_cam_page.h"
#include "modes/training/training_camp_rules.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/user.h"
#include "records/modes/modes_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

namespace {

constexpr std::string_view kBanner = "banner_trainingcamp_inside";
constexpr double kSecondMs = 1000;

}  // namespace

// ---- A day's button -------------------------------------------------------------------------

void ButtonToggleDay::OnAwake() {
    button->onClick = [this] { OnClickButton(); };
}

void ButtonToggleDay::InitItem(int id, Ref<DayTraining> day, std::string title,
                               std::function<void(ButtonToggleDay&)> onClick) {
    pageId = id;
    // The parameter is moved from here, so the calls below read the member. It must not be null,
    // because they dereference it.
    page = std::move(day);
    OnClick = std::move(onClick);
    // Both labels get the same text because LockPage shows one and hides the other.
    txtTitle->SetText(title);
    txtTitleLock->SetText(title);
    LockPage(TrainingCampHelper::IsAvailablePage(*page));
    // Leaves the button unselected; RefreshReddot puts the highlight back once the whole row is
    // set up.
    ShowSelect(false);
    ShowRedot(TrainingCampHelper::CheckPageRedot(*page));
}

void ButtonToggleDay::LockPage(bool isLock) {
    lockObject->SetActive(isLock);
    txtTitle->GetNode()->SetActive(!isLock);
    txtTitleLock->GetNode()->SetActive(isLock);
}

void ButtonToggleDay::ShowSelect(bool isSelect) {
    obSelect->SetActive(isSelect);
}

void ButtonToggleDay::ShowRedot(bool isOn) {
    if (reddot) reddot->SetActive(isOn);
}

void ButtonToggleDay::OnClickButton() {
    // Calling an empty std::function throws, so a tap before InitItem has supplied a handler does
    // nothing.
    if (OnClick) OnClick(*this);
}

bool ButtonToggleDay::IsLocked() const {
    // The node's active flag is the only store of this state, so there is no separate bool to keep
    // in step with LockPage.
    return lockObject->ActiveSelf();
}
bool ButtonToggleDay::IsSelected() const {
    return obSelect->ActiveSelf();
}
bool ButtonToggleDay::BadgeShown() const {
    return reddot->ActiveSelf();
}

// ---- The camp -------------------------------------------------------------------------------

void TrainingCampScene::OnAwake() {
    // The template button is hidden; the row on screen is made of the buttons in poolDays.
    togleDayPrefabs->GetNode()->SetActive(false);
    backButton->onClick = [this] { OnKeyBack(); };
}

void TrainingCampScene::OnTopView() {
    Controller::OnTopView();
    // Done here as well as in OnActive, to cover a return to the top that does not pass through
    // OnActive.
    HideModeBarsFor(kScene);
}

void TrainingCampScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    HideModeBarsFor(kScene);
    const User* save = GameData::TrySave();
    // Without a save the Ref is empty, which is handled below like a camp with no pages.
    groupQuestData = save ? save->trainingCamp : Ref<TrainingCampData>();
    training_banner->SetSprite(std::string(kBanner));
    // Set before the early return, so it also holds when there is no camp to show.
    IsAsyncComplete = true;
    const bool hasCamp = groupQuestData && !groupQuestData->pages.empty();
    outOfTime->SetActive(!hasCamp);
    traningCampPage->GetNode()->SetActive(hasCamp);
    if (!hasCamp) {
        // The countdown label carries the ended message here. The countdown is not started on this
        // path, so this call does not set it going to overwrite the text.
        refreshText->SetText(ScreenTexts::Tr("STRING_EVENT_HAS_END"));
        return;
    }
    RefreshReddot();
    ShowSelectPage(currentPageNumber);
    StartRoutine(EndCountdown());
}

void TrainingCampScene::OnHidden() {
    Controller::OnHidden();
    ShowModeBarsWhenClosed(kScene);
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) menu->CheckRedDotSideBar();
    // Forgets a claim made during this visit, so that day taps after the next opening list claimed
    // quests last again.
    traningCampPage->isJustClaimQuestReward = false;
}

void TrainingCampScene::ShowDays() {
    RefreshReddot();
    ShowSelectPage(currentPageNumber);
}

// Runs InitItem again for the pages' buttons, so titles, locks and badges are all recomputed, not
// just the badges.
void TrainingCampScene::RefreshReddot() {
    if (!groupQuestData) return;
    const auto& pages = groupQuestData->pages;
    ContainerUtilities::UpdateContainer<ButtonToggleDay, Ref<DayTraining>>(
        poolDays, togleDayPrefabs.Ptr(), *togleDayPrefabs->GetNode()->Parent(), pages,
        [this](ButtonToggleDay& button, const Ref<DayTraining>& page, int i) {
            // The zero-based index becomes the page id, while the title counts from one: index 0
            // is shown as day 1.
            button.InitItem(i, page,
                            Engine::FormatText(ScreenTexts::Tr("STRING_DAY_FORMAX"), i + 1),
                            [this](ButtonToggleDay& tapped) { OnToggleDayClick(tapped); });
        });
    // InitItem has cleared every highlight, so the current one is restored here. The double bound
    // keeps the index inside both lists if their sizes differ.
    for (std::size_t i = 0; i < pages.size() && i < poolDays.size(); ++i)
        poolDays[i]->ShowSelect(static_cast<int>(i) == currentPageNumber);
}

void TrainingCampScene::ShowSelectPage(int i) {
    if (!groupQuestData || groupQuestData->pages.empty()) return;
    const int last = static_cast<int>(groupQuestData->pages.size()) - 1;
    // Keeps the index inside the page list: with 7 pages, 9 becomes 6 and -1 becomes 0. The empty
    // list was ruled out above, since clamp needs its lower bound not to exceed the upper.
    currentPageNumber = std::clamp(i, 0, last);
    // Stands in for the reward table when there is no config. Being static, it outlives this call,
    // so a reference to it stays valid.
    static const Table<ChestRewardConfig> none;
    const ConfigAll* config = GameData::TryConfig();
    traningCampPage->Init(groupQuestData->pages[static_cast<std::size_t>(currentPageNumber)],
                          groupQuestData, config ? config->TrainingCampSpecialRewardsConfig : none,
                          TypeQuestPage::Trainingcamp, [this] { RefreshReddot(); });
}

void TrainingCampScene::OnToggleDayClick(ButtonToggleDay& button) {
    // Clears the whole row first, so no earlier selection stays lit beside the tapped button.
    for (const auto& day : poolDays) day->ShowSelect(false);
    button.ShowSelect(true);
    currentPageNumber = button.PageId();
    ShowSelectPage(currentPageNumber);
    TrainingCamPage& page = *traningCampPage;
    // Must follow ShowSelectPage, which gives the page its new day. The list sets the status
    // order: after a claim, claimed quests come first; otherwise they come last, behind complete
    // and uncomplete ones.
    page.RefreshPage(page.isJustClaimQuestReward
                         ? std::vector<QuestStatus>{QuestStatus::Claimed, QuestStatus::Complete,
                                                    QuestStatus::Uncomplete}
                         : std::vector<QuestStatus>{QuestStatus::Complete, QuestStatus::Uncomplete,
                                                    QuestStatus::Claimed});
}

void TrainingCampScene::ShowEnd() {
    if (!groupQuestData) return;
    TextLabelUtilities::SetEndIn(*refreshText, groupQuestData->endTime, {}, "STRING_END_COUNT");
    // Measured after the text is set, since the banner is sized to the current wording: a width of
    // 200 gives a banner of 230.
    const glm::vec2 size = TextLabelUtilities::SetWidthTextEqualWords(*refreshText);
    if (auto rect = img_reset_banner->Get<Engine::RectTransform>())
        rect->SetWidth(size.x + kBannerPadding);
}

Engine::Task<> TrainingCampScene::EndCountdown() {
    // The text is drawn before the first wait, so the label is right at once and not a second
    // late. The loop tests only that a camp is held, not whether its end time has passed.
    while (groupQuestData) {
        ShowEnd();
        co_await Engine::Delay(kSecondMs);
    }
}

}  // namespace Velkar
