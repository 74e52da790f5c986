/*
 * Draws the challenge ladder, the stage detail and the milestone list from the records
 * ChallengeUtil holds, and turns the player's taps into a battle or a claim. Fill does the
 * groundwork: it has ChallengeUtil build or recount its state, then gives each stage a row copied
 * from a hidden prefab, and later refreshes reuse those rows. The detail popup reports its closing
 * through the static StageRefresh, which redraws the rows touched by ChallengeUtil::CurrentStage.
 * A coroutine keeps the season's time text going, and it is cancelled and started anew when the
 * screen is activated or returns to the top.
 */
#include "modes/challenge/challenge_scene.h"

#include <algorithm>

#include "core/text/compact_parsers.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "modes/challenge/challenge_service.h"
#include "modes/challenge/challenge_util.h"
#include "modes/common/mode_screen.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/tool_tip.h"
#include "screens/sound/sound_manager.h"
#include "services/battle_model/character_info.h"
#include "services/battle_model/lobby_data.h"
#include "services/menu/overlay_menu_service.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/scroll_rect_util.h"

namespace Velkar {

namespace {

// Set in OnAwake and cleared on destruction. The popups and StageRefresh reach the screen through
// it, so they check for null first.
ChallengeScene* current = nullptr;

// Size of the detail popup's card pool; an enemy past the fifth gets no card.
constexpr int kEnemyCards = 5;
constexpr float kRewardScrollSeconds = 0.5F;

// Clones the prefab's node under the prefab's own parent and returns the same component of the
// clone. The prefabs are kept inactive, so callers set the active state of each copy themselves.
template <class T>
std::shared_ptr<T> Copy(const std::shared_ptr<T>& prefab) {
    auto node = Engine::Instantiate(prefab->GetNode()->template Self<Engine::Node>(),
                                    prefab->GetNode()->ParentPtr());
    return node->template Get<T>();
}

}  // namespace

// ---- Stars and rows -------------------------------------------------------------------------

void ChallengeStar::Set(bool on) {
    // Kept so that Checked can answer without asking the two nodes.
    checked = on;
    starOn->SetActive(on);
    starOff->SetActive(!on);
}

// The handlers read scene and stage at the tap, so a row that Init hands to another stage needs no
// new wiring. Until Init has run, scene is null and the fight button does nothing.
void ChallengeItem::OnAwake() {
    btnLock->onClick = [] {
        if (auto* tooltip = ToolTipController::TryInstance())
            tooltip->ShowToolTipMessage(
                "<align=\"center\">" +
                ScreenTexts::Tr("STRING_CHALLENGE_NEED_PREVIOUS_STAGE_TOOLTIP") + "</align>");
    };
    btnFight->onClick = [this] {
        if (scene) scene->ShowDetail(stage);
    };
}

// Lock looks at the stage before this one, so a row must be initialised again when its predecessor
// is passed, not only when its own stars change. StageRefresh does this for the next row.
void ChallengeItem::Init(const ChallengeDetaiData& detail, ChallengeScene* owner) {
    scene = owner;
    stage = detail.Stage;
    lbRank->SetText(std::to_string(detail.Stage));
    // Each row is titled with its own stage, as its detail and its battle are.
    lbTitle->SetText(
        Engine::FormatText(ScreenTexts::Tr("STRING_CHALLENGE_STAGE_TITLE"), detail.Stage));
    // Exactly one of the two buttons is active, and Locked reads the state back from the lock
    // button.
    btnLock->GetNode()->SetActive(detail.Lock());
    btnFight->GetNode()->SetActive(!detail.Lock());
    star1->Set(detail.Star1);
    star2->Set(detail.Star2);
    star3->Set(detail.Star3);
}

bool ChallengeItem::Locked() const {
    return btnLock->GetNode()->ActiveSelf();
}

int ChallengeItem::StarsShown() const {
    return int(star1->Checked()) + int(star2->Checked()) + int(star3->Checked());
}

void ChallengeFinalReward::OnAwake() {
    btnClaim->onClick = [this] {
        if (onClaim) onClaim();
    };
}

// ---- Stage detail ---------------------------------------------------------------------------

void ChallengeDetailPopup::OnAwake() {
    enemyCard->GetNode()->SetActive(false);
    btnClose->onClick = [this] { Hide(); };
    background->onClick = [this] { Hide(); };
}

// One popup serves all stages, so each call rewrites everything it shows. Of the detail only the
// stage number is kept, for the start button.
void ChallengeDetailPopup::Show(const ChallengeDetaiData& detail) {
    stage = detail.Stage;
    GetNode()->SetActive(true);
    lbTitle->SetText(
        Engine::FormatText(ScreenTexts::Tr("STRING_CHALLENGE_STAGE_TITLE"), detail.Stage));
    star1->Set(detail.Star1);
    star2->Set(detail.Star2);
    star3->Set(detail.Star3);
    conditionStar1->Set(detail.Star1);
    conditionStar2->Set(detail.Star2);
    conditionStar3->Set(detail.Star3);
    lbCondition1->SetText(ScreenTexts::Tr(detail.RequestText(1)));
    lbCondition2->SetText(ScreenTexts::Tr(detail.RequestText(2)));
    lbCondition3->SetText(ScreenTexts::Tr(detail.RequestText(3)));
    const std::vector<CharacterInfo> enemies = detail.Enemies();
    while (cards.size() < kEnemyCards) cards.push_back(Copy(enemyCard.Ptr()));
    // The cards are reused between stages: with three enemies, cards 0 to 2 are shown and 3 and 4
    // hidden, so none is left over from a stage with more.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const bool shown = i < enemies.size();
        cards[i]->GetNode()->SetActive(shown);
        if (shown)
            cards[i]->SetView(enemies[i].CharacterId, enemies[i].Star, enemies[i].Level, true);
    }
}

// Closing also redraws the rows of CurrentStage, and scrolls the ladder back to it if StageRefresh
// was what opened this popup.
void ChallengeDetailPopup::Hide() {
    GetNode()->SetActive(false);
    if (ChallengeScene* scene = ChallengeScene::Instance()) scene->StageRefresh(false);
}

bool ChallengeDetailPopup::Shown() const {
    return GetNode()->ActiveSelf();
}

// Indexes start at 1; a value other than 1 or 2 reads the third label.
const std::string& ChallengeDetailPopup::Condition(int index) const {
    return index == 1   ? lbCondition1->Text()
           : index == 2 ? lbCondition2->Text()
                        : lbCondition3->Text();
}

bool ChallengeDetailPopup::ConditionMetShown(int index) const {
    return (index == 1 ? conditionStar1 : index == 2 ? conditionStar2 : conditionStar3)->Checked();
}

int ChallengeDetailPopup::EnemiesShown() const {
    return static_cast<int>(std::count_if(cards.begin(), cards.end(), [](const auto& card) {
        return card->GetNode()->ActiveSelf();
    }));
}

// ---- Milestones -----------------------------------------------------------------------------

void ChallengeRewardItem::Init(const ChallengeMilestoneData& milestone) {
    id = milestone.ID;
    lbStars->SetText(std::to_string(milestone.ID));
    const std::vector<Item> rewards = Utilities::ParseStringToListItem(milestone.Rewards);
    rewardCell->GetNode()->SetActive(false);
    while (cells.size() < rewards.size()) cells.push_back(Copy(rewardCell.Ptr()));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const bool shown = i < rewards.size();
        cells[i]->GetNode()->SetActive(shown);
        if (shown) {
            cells[i]->Init(rewards[i].itemId, rewards[i].number);
            // Moving each cell to the front reverses the order: rewards a, b, c are laid out as c,
            // b, a.
            cells[i]->GetNode()->SetAsFirstSibling();
        }
    }
    check->SetActive(milestone.IsClaimed());
    // A milestone ready to claim has neither mark, a claimed one has both, and one not yet reached
    // has only Disable.
    Disable->SetActive(milestone.IsClaimed() || !milestone.CanClaim());
}

bool ChallengeRewardItem::DisableShown() const {
    return Disable->ActiveSelf();
}

bool ChallengeRewardItem::CheckShown() const {
    return check->ActiveSelf();
}

void ChallengeRewardPopup::OnAwake() {
    rewardRow->GetNode()->SetActive(false);
    btnClose->onClick = [this] { Hide(); };
    background->onClick = [this] { Hide(); };
    btnClaimAll->onClick = [] {
        if (ChallengeScene* scene = ChallengeScene::Instance())
            Engine::RunDetached(scene->ClaimAll(), "the challenge milestones");
    };
}

// Works on the 1-based place from the top: the first two places give 1 (the top), the last three
// give 0 (the bottom), the rest a proportional position. With 10 rows, sibling index 4 is place 5
// and gives 1 - 5/10 = 0.5; index 7 is place 8, above 10 - 3, and gives 0.
float ChallengeRewardPopup::ScrollTarget(int siblingIndex, int count) {
    const int a = siblingIndex + 1;
    if (a <= 2) return 1;
    if (count - 3 < a) return 0;
    return 1 - static_cast<float>(a) / static_cast<float>(count);
}

void ChallengeRewardPopup::Refresh() {
    const auto& milestones = ChallengeUtil::milestones();
    while (rows.size() < milestones.size()) rows.push_back(Copy(rewardRow.Ptr()));
    std::size_t i = 0;
    for (const auto& [id, milestone] : milestones) {
        rows[i]->GetNode()->SetActive(true);
        // The map runs from the lowest id up, so moving each row to the front in turn is what puts
        // the highest on top. The vector itself stays in ascending order.
        rows[i]->GetNode()->SetAsFirstSibling();
        rows[i]->Init(milestone);
        ++i;
    }
    for (; i < rows.size(); ++i) rows[i]->GetNode()->SetActive(false);
    btnClaimAll->SetInteractable(!ChallengeUtil::MilestoneClaimable().empty());
}

void ChallengeRewardPopup::Show() {
    GetNode()->SetActive(true);
    // Has to come before the search below, which relies on the rows' ids, active states and
    // sibling indexes.
    Refresh();
    const int stars = ChallengeUtil::currentStars();
    // When every milestone is within the star total, no row passes the test and the list stays
    // where it is.
    for (const auto& row : rows) {
        if (!row->GetNode()->ActiveSelf() || row->Id() <= stars) continue;
        // Rows go from the highest on top; the first unreached is the lowest id above the total.
        std::shared_ptr<ChallengeRewardItem> first;
        for (const auto& other : rows)
            if (other->GetNode()->ActiveSelf() && other->Id() > stars &&
                (!first || other->Id() < first->Id()))
                first = other;
        const float target = ScrollTarget(first->GetNode()->SiblingIndex(),
                                          static_cast<int>(ChallengeUtil::milestones().size()));
        // A target at the very top is taken at once, without the half-second glide.
        ScrollRectUtil::ScrollTo(*rewardScroll, target, 0, target == 1 ? 0 : kRewardScrollSeconds);
        break;
    }
}

void ChallengeRewardPopup::Hide() {
    GetNode()->SetActive(false);
}

bool ChallengeRewardPopup::Shown() const {
    return GetNode()->ActiveSelf();
}

bool ChallengeRewardPopup::ClaimAllUsable() const {
    return btnClaimAll->IsInteractable();
}

// ---- The screen -----------------------------------------------------------------------------

ChallengeScene* ChallengeScene::Instance() {
    return current;
}

void ChallengeScene::OnAwake() {
    current = this;
    challengeItem->GetNode()->SetActive(false);
    btnBack->onClick = [this] {
        PlayUiSound(UiClipId::UI_pop_close);
        SceneManager::Instance().Close(kScene);
    };
    finalReward->onClaim = [this] { rewardPopup->Show(); };
    // The stage is read at the tap, so this one handler fits whichever stage the popup shows.
    detailPopup->btnStartBattle->onClick = [this] {
        Engine::RunDetached(OnStartBattle(detailPopup->Stage()), "the challenge battle");
    };
}

void ChallengeScene::OnObjectDestroyed() {
    // A newer instance may already have put itself here in its own OnAwake; its pointer must
    // survive the end of the older one.
    if (current == this) current = nullptr;
    Controller::OnObjectDestroyed();
}

void ChallengeScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    HideModeBarsFor(kScene);
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
    // The popups are switched off directly and not through Hide, which would run StageRefresh
    // before Fill has brought the rows up to date.
    detailPopup->GetNode()->SetActive(false);
    rewardPopup->GetNode()->SetActive(false);
    Fill();
    // Without the cancel, two loops would write to the same label.
    timer.Cancel();
    timer = StartRoutine(SeasonTimer());
    IsAsyncComplete = true;
}

// Refills the ladder as OnActive does but leaves the popups alone, so a detail opened by
// StageRefresh stays open.
void ChallengeScene::OnTopView() {
    Controller::OnTopView();
    Fill();
    timer.Cancel();
    timer = StartRoutine(SeasonTimer());
}

void ChallengeScene::OnHidden() {
    Controller::OnHidden();
    ShowModeBarsWhenClosed(kScene);
}

// Back closes one layer at a time: the detail, then the milestones, and only with both closed the
// screen itself.
void ChallengeScene::OnKeyBack() {
    if (detailPopup->Shown()) {
        detailPopup->Hide();
        return;
    }
    if (rewardPopup->Shown()) {
        rewardPopup->Hide();
        return;
    }
    PlayUiSound(UiClipId::UI_pop_close);
    SceneManager::Instance().Close(kScene);
}

Engine::Task<> ChallengeScene::SeasonTimer() {
    while (true) {
        const std::int64_t remain = ChallengeUtil::SeasonTickRemain();
        lbTimer->SetText(ChallengeUtil::RemainText(remain));
        // Tested after the write, so the text for an ended season is on screen before the loop
        // stops.
        if (remain < 0) co_return;
        // The wait follows the text's precision. At 1 hour and 30 seconds left the next write
        // comes a minute later, at 59:30, and from there each second.
        co_await Engine::Delay(ChallengeUtil::RemainParts(remain).nextWriteMs);
    }
}

void ChallengeScene::Fill() {
    // Must precede the reads below: it rebuilds the stages when the save's record has changed and
    // recounts the star total.
    ChallengeUtil::Init();
    const auto& stages = ChallengeUtil::stageDetails();
    while (rows.size() < stages.size()) {
        auto row = Copy(challengeItem.Ptr());
        rows.push_back(row);
    }
    std::size_t i = 0;
    int highestOpen = 0;
    for (const auto& [stage, detail] : stages) {
        Engine::Node& node = *rows[i]->GetNode();
        node.SetName(Engine::FormatText("item_{0}", stage));
        node.SetActive(true);
        // Each row is put at index 1 and pushes the earlier ones down, so stages 1, 2, 3 end up as
        // 3, 2, 1 from the top.
        node.SetSiblingIndex(1);
        rows[i]->Init(detail, this);
        if (!detail.Lock()) highestOpen = std::max(highestOpen, stage);
        ++i;
    }
    // Rows are never removed, so those beyond the current stage count are hidden.
    for (; i < rows.size(); ++i) rows[i]->GetNode()->SetActive(false);
    finalReward->GetNode()->SetSiblingIndex(0);
    emptyState->SetActive(stages.empty());
    lbTotalStars->SetText(
        Engine::FormatText("{0}/{1}", ChallengeUtil::currentStars(), ChallengeUtil::MaxStars()));
    // Opens the ladder at the furthest stage the player can fight; with no stages at all there is
    // nothing to scroll to.
    if (highestOpen > 0) ScrollToStage(highestOpen);
}

// A row above the view's centre has a negative distance, which raises the position: from 0.5, with
// distance -200 and span 1000, the result is 0.7. A span of zero or less means the content fits
// the view, so the position is kept and no division takes place.
float ChallengeScene::CentredPosition(float position, float distance, float span) {
    if (span <= 0) return position;
    return std::clamp(position - distance / span, 0.0F, 1.0F);
}

void ChallengeScene::ScrollToStage(int stage) {
    scrollStage = stage;
    // The scene and stage are passed as parameters because the coroutine's frame copies those,
    // while captures would die with the temporary lambda. The shared pointer also keeps the scene
    // alive across the wait.
    StartRoutine([](std::shared_ptr<ChallengeScene> self, int at) -> Engine::Task<> {
        // The rectangles are read a frame later, after the moves and activations that Fill makes
        // in this one.
        co_await Engine::NextFrame();
        Engine::ScrollView& list = *self->challengeList;
        const Engine::RectTransform* content = list.Content();
        const auto view = list.GetNode()->Get<Engine::RectTransform>();
        if (!content || !view) co_return;
        for (const auto& row : self->rows) {
            if (row->Stage() != at || !row->GetNode()->ActiveSelf()) continue;
            const auto rect = row->GetNode()->Get<Engine::RectTransform>();
            if (!rect) continue;
            // The row's centre goes to the view's centre, as far as the list reaches.
            const float scale = std::max(content->WorldScale().y, 0.0001F);
            // Dividing by the content's world scale turns the distance into the content's own
            // units, which span uses too. The lower limit on the scale keeps a list scaled to
            // nothing from dividing by zero.
            const float distance =
                (view->WorldRect().Centre().y - rect->WorldRect().Centre().y) / scale;
            const float span = content->Size().y - view->Size().y;
            ScrollRectUtil::ScrollTo(
                list, CentredPosition(list.VerticalNormalizedPosition(), distance, span),
                list.HorizontalNormalizedPosition());
        }
    }(Self<ChallengeScene>(), stage));
}

void ChallengeScene::ShowDetail(int stage) {
    const ChallengeDetaiData* detail = ChallengeUtil::StageGet(stage);
    if (!detail) return;
    detailPopup->Show(*detail);
}

// Static and tolerant of a closed screen, so callers need not know whether it exists. If
// CurrentStage names no known stage, as after Reset, only the star total is rewritten.
void ChallengeScene::StageRefresh(bool showDetail) {
    ChallengeScene* scene = Instance();
    if (!scene) return;
    const ChallengeDetaiData* detail = ChallengeUtil::StageGet(ChallengeUtil::CurrentStage);
    if (detail) {
        for (const auto& row : scene->rows) {
            if (row->Stage() == detail->Stage) row->Init(*detail, scene);
            // A pass unlocks the next stage, so that row is redrawn as well.
            const ChallengeDetaiData* next = ChallengeUtil::StageGet(detail->Stage + 1);
            if (detail->IsPass() && next && row->Stage() == next->Stage) row->Init(*next, scene);
        }
        if (showDetail) {
            scene->detailPopup->Show(*detail);
            // Remembers that this popup came from here, so that its Hide, which calls back with
            // false, scrolls to the stage. A detail opened by tapping a row doesn't set it.
            scene->scrollBackOnHide = true;
        } else if (scene->scrollBackOnHide) {
            scene->scrollBackOnHide = false;
            scene->ScrollToStage(detail->Stage);
        }
    }
    scene->lbTotalStars->SetText(
        Engine::FormatText("{0}/{1}", ChallengeUtil::currentStars(), ChallengeUtil::MaxStars()));
}

// The chosen stage goes to the lobby, which starts the battle against its enemies.
Engine::Task<> ChallengeScene::OnStartBattle(int stage) {
    // The task runs detached, so it holds the screen itself until the lobby has been requested.
    auto keep = Self<ChallengeScene>();
    // Written before the lobby opens, because StageRefresh later finds the fought stage through
    // it.
    ChallengeUtil::CurrentStage = stage;
    auto lobby = std::make_shared<LobbyViewData>(BattleState::Challenge);
    lobby->IdStage = std::to_string(stage);
    co_await SceneManager::Instance().AsyncView(std::string(kLobbyBattleScene), true, lobby);
}

Engine::Task<> ChallengeScene::ClaimAll() {
    auto keep = Self<ChallengeScene>();
    if (ChallengeUtil::MilestoneClaimable().empty()) co_return;
    // Lives until the coroutine ends, so it covers both the request and the reward popup that
    // ClaimRewards awaits.
    const CanvasEventsOff input(this);
    const bool claimed = co_await ChallengeService::ClaimRewards();
    // A refused claim changes no milestone, so the list needs no redraw.
    if (claimed) rewardPopup->Refresh();
}

}  // namespace Velkar
