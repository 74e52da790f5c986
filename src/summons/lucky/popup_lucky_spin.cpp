/*
 * Runs the lucky spin popup: it builds the wheel, the drop-rate rows and the hero cards once on
 * waking, then plays each spin as a chain of routines. StartSpin runs Turning and Gathering side
 * by side; when Gathering is done it sets isRotate, which stops Turning and lets PlayerClaim start
 * Claiming, and Claiming opens the reward popup. isSpinReward spans that chain and keeps a second
 * spin out, while currentTime is the phase clock that Gathering and Claiming use in turn. The
 * reward popup only displays the map and type it is handed.
 */
#include "summons/lucky/popup_lucky_spin.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/values/chance.h"
#include "engine/values/number.h"
#include "records/core/config_all.h"
#include "records/heroes/hero_config.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "summons/lucky/lucky_spin_rules.h"
#include "widgets/common/view_helpers.h"
#include "widgets/fitting/fitted_height.h"
#include "widgets/lists/scroll_rect_util.h"
#include "widgets/popups/item_tooltip_scene.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

// The popup that woke last. The destructor and OnObjectDestroyed clear it only if it still points
// at their own object, so an older popup going away does not wipe out a newer one.
PopupLuckySpin* current = nullptr;
// Read once, while the popup wakes, so SetSliceTable has to be called before that; a later table
// does not change a wheel already built.
std::string sliceTable;

// Turning and Gathering both wait this long, so the wheel begins to turn as the slices begin to
// move inward.
constexpr double kWindUpMs = 1000;
// The phase clock runs this fast while the slices gather, and while they go back.
constexpr float kGatherClock = 2;
constexpr float kClaimClock = 4;
constexpr float kGatherPull = 4;
// Clock and pull go together. Over a phase of length T = kTimeRotate a slice can travel about 100
// x pull x T squared / (2 x clock) units: 100 T squared while gathering (pull 4, clock 2) and
// 112.5 T squared while going back (pull 9, clock 4). The way back thus has a little more reach
// than the way in; changing one of the four numbers shifts that balance and can leave slices short
// of their places.
constexpr float kClaimPull = 9;
// Slices move in canvas units; the pulls are in hundreds of them.
constexpr float kUnitsPerPull = 100;
constexpr glm::vec2 kPickedSize{190, 190};
constexpr float kWobbleDegrees = 8;
constexpr float kWobbleSpeed = 9;

std::mt19937& Random() {
    return Engine::SharedRandom();
}

float FrameSeconds() {
    return static_cast<float>(Engine::Loop::Current().Time().DeltaMs() / 1000.0);
}

Engine::RectTransform* RectOf(Engine::Node& node) {
    return node.Get<Engine::RectTransform>().get();
}

}  // namespace

// ---- Slices ---------------------------------------------------------------------------------

void LuckySpinItem::Init(const std::string& id, int stack, int /*multiple*/) {
    // The place to return to is read from where the slice stands now, so it must be positioned
    // before Init.
    if (auto* rect = RectOf(*GetNode())) startPos = rect->AnchoredPosition();
    currentId = id;
    currentStack = stack;
    cell->Init(id, static_cast<float>(stack), [this] { OnButtonClicked(); });
}

void LuckySpinItem::SetAngle(float angle) {
    // Turns the content against the wheel by the same angle, so it stays upright while the wheel
    // carries it round.
    child->SetLocalEulerDegrees({0, 0, -angle});
}

glm::vec2 LuckySpinItem::Position() const {
    auto* rect = RectOf(*GetNode());
    return rect ? rect->AnchoredPosition() : glm::vec2(0);
}

// Moves at most `ratio` canvas units straight toward the target: from 100 units away, a ratio of
// 30 covers 30 percent of the way.
void LuckySpinItem::MoveToCircle(glm::vec2 target, float ratio) {
    auto* rect = RectOf(*GetNode());
    if (rect == nullptr) return;
    const glm::vec2 at = rect->AnchoredPosition();
    const glm::vec2 way = target - at;
    const float length = std::sqrt(way.x * way.x + way.y * way.y);
    // Landing on the target once the step reaches it prevents overshooting, and keeps a slice that
    // has already arrived from dividing by a length of zero.
    rect->SetAnchoredPosition(length <= ratio ? target : at + way * (ratio / length));
}

void LuckySpinItem::MoveToInitial(float ratio) {
    MoveToCircle(startPos, ratio);
}

void LuckySpinItem::TriggerReward() {
    rotating = true;
}

void LuckySpinItem::IdleReward() {
    rotating = false;
    wobble = 0;
    cell->GetNode()->SetLocalEulerDegrees({0, 0, 0});
}

void LuckySpinItem::Update() {
    // While the wheel turns the slices rock a little on their own.
    if (!rotating) return;
    // The wobble is a phase in radians: at 9 per second a full swing takes about 0.7 seconds, and
    // the sine keeps the tilt within 8 degrees either way.
    wobble += FrameSeconds() * kWobbleSpeed;
    cell->GetNode()->SetLocalEulerDegrees({0, 0, std::sin(wobble) * kWobbleDegrees});
}

void LuckySpinItem::OnButtonClicked() {
    if (OnClicked) OnClicked(currentId);
    if (!HideDefaultTooltip) ItemTooltipScene::Show(currentId, false);
}

// ---- Drop-rate rows -------------------------------------------------------------------------

void LuckyProbabilityItem::Init(std::string_view dataReward, std::string_view dataDetail) {
    // The first call wins; a later one leaves the row as it is.
    if (isStart) return;
    isStart = true;
    const LuckySpinRules::ProbabilityRow row =
        LuckySpinRules::ParseProbability(dataReward, dataDetail);
    txtName->SetText(row.nameKey.empty() ? std::string() : Tr(row.nameKey));
    txtRate->SetText(row.rate);
    itemCell->Init(row.itemId, static_cast<float>(row.amount), [] {});
}

// ---- Legendary hero cards -------------------------------------------------------------------

void LegendCardViewItem::OnAwake() {
    button->onClick = Call(&LegendCardViewItem::OnButtonClicked);
}

void LegendCardViewItem::SetView(const std::string& characterId, const std::string& race,
                                 int star) {
    currentCharacterId = characterId;
    currentRace = race;
    const LuckySpinRules::StarView view = LuckySpinRules::StarsOf(star);
    int i = 0;
    for (const auto& icon : stars->Children()) {
        // Icons are used from the front: a hero of star 9 has a count of four, so the first four
        // show and the rest hide.
        icon->SetActive(i++ < view.count);
        if (auto label = icon->Get<Engine::Label>()) label->SetText(view.pink ? "💗" : "⭐");
    }
    auto* icons = IconManager::TryInstance();
    const Engine::Sprite* portrait =
        icons && !characterId.empty() ? icons->GetCharacterIcon(characterId) : nullptr;
    // A missing icon manager, an empty id and a portrait that is not found all end as null, which
    // hides the avatar instead of leaving an earlier picture up.
    avatar->GetNode()->SetActive(portrait != nullptr);
    if (portrait) WidgetViews::SetPicture(*avatar, portrait);
    // The text key holds the race in capitals, while currentRace keeps the spelling given.
    raceTag->SetText(race.empty() ? std::string() : Tr("STRING_RACE_" + [&] {
        std::string upper = race;
        std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
        return upper;
    }()));
}

void LegendCardViewItem::SetHighLight(bool isChecked) {
    highlight->SetActive(isChecked);
}

bool LegendCardViewItem::HighLighted() const {
    return highlight->ActiveSelf();
}

int LegendCardViewItem::ShownStars() const {
    int shown = 0;
    for (const auto& icon : stars->Children()) shown += icon->ActiveSelf() ? 1 : 0;
    return shown;
}

void LegendCardViewItem::OnButtonClicked() {
    if (OnClicked) OnClicked(currentCharacterId);
}

// ---- The wheel ------------------------------------------------------------------------------

void PopupLuckySpin::SetSliceTable(std::string json) {
    sliceTable = std::move(json);
}

PopupLuckySpin* PopupLuckySpin::Instance() {
    return current;
}

PopupLuckySpin::~PopupLuckySpin() {
    if (current == this) current = nullptr;
}

void PopupLuckySpin::OnObjectDestroyed() {
    if (current == this) current = nullptr;
    Controller::OnObjectDestroyed();
}

void PopupLuckySpin::OnAwake() {
    current = this;
    txtRule->SetText(Tr("STRING_RULE_LUCKYSPIN"));
    btnBack->onClick = Call(&PopupLuckySpin::OnTapBtnClose);
    btnRule->onClick = Call(&PopupLuckySpin::ShowPopupRule);
    btnPickHero->onClick = Call(&PopupLuckySpin::ShowPopupChooseHero);
    btnProbability->onClick = Call(&PopupLuckySpin::ShowPopupProbability);
    btnSpinOne->onClick = Call(&PopupLuckySpin::RotateOneReward);
    btnSpinTen->onClick = Call(&PopupLuckySpin::RotateTenReward);
    claimPanel->onClick = Call(&PopupLuckySpin::PlayerClaim);
    btnClosePanels->onClick = Call(&PopupLuckySpin::TurnOffPopup);
    // The templates stay inactive as patterns; each clone made from them is switched on by itself.
    heroTemplate->GetNode()->SetActive(false);
    probabilityTemplate->GetNode()->SetActive(false);
    sliceTemplate->GetNode()->SetActive(false);
    spinEffect->SetActive(false);
    claimPanel->GetNode()->SetActive(false);
    hintPanel->SetActive(false);
    InitProbabilityItem();
    SetPositionItem();
    RefreshSpinProgressBar();
    InitHero();
    TurnOffPopup();
}

void PopupLuckySpin::HideOverlay() {
    if (auto* menu = IOverlayMenu::TryInstance()) {
        menu->ChangeShowSetting(OverlayShowSetting::None);
    }
}

void PopupLuckySpin::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    HideOverlay();
    IsAsyncComplete = true;
}

void PopupLuckySpin::OnTopView() {
    Controller::OnTopView();
    HideOverlay();
}

void PopupLuckySpin::OnKeyBack() {
    // A spin waits for its claim; only the back button leaves in the middle of one.
    if (isSpinReward) return;
    Controller::OnKeyBack();
}

void PopupLuckySpin::OnTapBtnClose() {
    // Goes straight to the base handler, so the isSpinReward check in OnKeyBack does not apply.
    Controller::OnKeyBack();
}

void PopupLuckySpin::InitProbabilityItem() {
    for (const LuckySpinRules::ProbabilityRow& row : LuckySpinRules::ProbabilityRows()) {
        auto node = Engine::Instantiate(probabilityTemplate->GetNode()->Self<Engine::Node>(),
                                        probabilityParent.Ptr());
        node->SetActive(true);
        auto item = node->Get<LuckyProbabilityItem>();
        // Init takes the raw text form, so the parsed row is joined up again; dropping the last
        // two characters turns "5 %" back into 5, giving TOOLTIP_NAME_CUR1-5.
        item->Init(row.itemId + "-" + std::to_string(row.amount),
                   row.nameKey + "-" + row.rate.substr(0, row.rate.size() - 2));
        probabilityItems.push_back(item);
    }
}

void PopupLuckySpin::SetPositionItem() {
    rows = LuckySpinRules::ParseSlices(sliceTable);
    // The wheel's own centre; the slices stand around it.
    const glm::vec2 offset{0, 0};
    const std::vector<float> angles = LuckySpinRules::SliceAngles();
    // The shorter list decides: a short table leaves part of the circle empty, and rows past the
    // tenth get no slice, though they stay in `rows` and can still come up as a reward.
    for (std::size_t i = 0; i < angles.size() && i < rows.size(); ++i) {
        auto node =
            Engine::Instantiate(sliceTemplate->GetNode()->Self<Engine::Node>(), wheel.Ptr());
        node->SetActive(true);
        node->SetName("slice" + std::to_string(i));
        if (auto* rect = RectOf(*node)) {
            rect->SetAnchoredPosition(LuckySpinRules::SlicePosition(kRadius, angles[i], offset));
        }
        auto slice = node->Get<LuckySpinItem>();
        slice->Init(LuckySpinRules::ItemIdOf(rows[i]), LuckySpinRules::SliceAmount(rows[i]), 1);
        listLuckySpinItem.push_back(slice);
    }
}

void PopupLuckySpin::CheckCurrentAmountSpin() {
    // Adding 0 just applies the wrap: a count raised from 29 to 30 comes out as 0, an empty bar.
    currentAmountSpin = LuckySpinRules::AddSpins(currentAmountSpin, 0);
}

void PopupLuckySpin::RefreshSpinProgressBar() {
    CheckCurrentAmountSpin();
    progressBar->SetProgress(static_cast<float>(currentAmountSpin),
                             static_cast<float>(LuckySpinRules::kMaxAmountSpin));
}

std::string PopupLuckySpin::ProgressText() const {
    const auto text = progressBar->GetNode()->FindDeep("progressText");
    return text ? text->Get<Engine::Label>()->Text() : std::string();
}

bool PopupLuckySpin::ClaimReady() const {
    // Both tests count: StartSpin shows the panel locked, and Gathering unlocks it.
    return claimPanel->GetNode()->ActiveSelf() && claimPanel->IsInteractable();
}

void PopupLuckySpin::RotateOneReward() {
    StartSpin(1, 1);
}

void PopupLuckySpin::RotateTenReward() {
    StartSpin(2, LuckySpinRules::kNumberOfReward);
}

void PopupLuckySpin::StartSpin(int type, int spins) {
    if (isSpinReward) return;
    // Still true from the last spin's Gathering. Turning loops only while this is false, so it
    // must be reset before the routines start.
    isRotate = false;
    isSpinReward = true;
    typeReward = type;
    spinEffect->SetActive(true);
    ClaimEffect().SetActive(false);
    claimPanel->GetNode()->SetActive(true);
    claimPanel->SetInteractable(false);
    currentAmountSpin += spins;
    RefreshSpinProgressBar();
    StartRoutine(Turning());
    StartRoutine(Gathering());
}

Engine::Task<> PopupLuckySpin::Turning() {
    speed = kStartSpeed;
    btnSpinOne->GetNode()->SetActive(false);
    btnSpinTen->GetNode()->SetActive(false);
    for (const auto& slice : listLuckySpinItem) slice->TriggerReward();
    co_await Engine::Delay(kWindUpMs);
    float angle = 0;
    while (!isRotate) {
        // The speed gains one a frame up to kMaxSpeed; multiplying by the frame time turns degrees
        // per second into this frame's step.
        speed = std::min(speed + 1, kMaxSpeed);
        angle -= speed * FrameSeconds();
        wheel->SetLocalEulerDegrees({0, 0, angle});
        for (const auto& slice : listLuckySpinItem) slice->SetAngle(angle);
        co_await Engine::NextFrame();
    }
}

Engine::Task<> PopupLuckySpin::Gathering() {
    co_await Engine::Delay(kWindUpMs);
    currentTime = 0;
    while (currentTime < kTimeRotate) {
        const float dt = FrameSeconds();
        currentTime += kGatherClock * dt;
        for (const auto& slice : listLuckySpinItem) {
            // The step grows with the clock, so slices set off slowly and speed up: at clock 1 and
            // a frame of 0.02 seconds it is 1 x 0.02 x 4 x 100 = 8 units.
            slice->MoveToCircle({0, 0}, currentTime * dt * kGatherPull * kUnitsPerPull);
        }
        co_await Engine::NextFrame();
    }
    hintPanel->SetActive(true);
    claimPanel->SetInteractable(true);
    // Ends Turning at its next check and lets PlayerClaim through.
    isRotate = true;
}

Engine::Node& PopupLuckySpin::ClaimEffect() const {
    // The spin effect's third child is the claim's burst.
    const auto& children = spinEffect->Children();
    // With fewer than three children the whole effect stands in for the burst.
    return children.size() > 2 ? *children[2] : *spinEffect;
}

void PopupLuckySpin::PlayerClaim() {
    if (!isRotate || !claimPanel->IsInteractable()) return;
    // Locked before Claiming starts, so a second tap cannot start it again; isRotate stays true
    // until the next spin and would not stop it.
    claimPanel->SetInteractable(false);
    ClaimEffect().SetActive(true);
    hintPanel->SetActive(false);
    StartRoutine(Claiming());
}

Engine::Task<> PopupLuckySpin::Claiming() {
    currentTime = 0;
    while (currentTime < kTimeRotate) {
        const float dt = FrameSeconds();
        currentTime += kClaimClock * dt;
        // The turned wheel snaps back to 0 in the first frame; from then on only the slices move,
        // each toward its own startPos.
        wheel->SetLocalEulerDegrees({0, 0, 0});
        for (const auto& slice : listLuckySpinItem) {
            slice->SetAngle(0);
            slice->MoveToInitial(currentTime * dt * kClaimPull * kUnitsPerPull);
        }
        co_await Engine::NextFrame();
    }
    for (const auto& slice : listLuckySpinItem) slice->IdleReward();
    btnSpinOne->GetNode()->SetActive(true);
    btnSpinTen->GetNode()->SetActive(true);
    spinEffect->SetActive(false);
    claimPanel->GetNode()->SetActive(false);
    // StartSpin's codes are 1 and 2, while the popup data carries 1 or 10. The reward routine is
    // started, not awaited, so isSpinReward clears without waiting for the popup.
    if (typeReward == 1) {
        StartRoutine(OnClaimOneReward());
    } else {
        StartRoutine(OnClaimTenReward());
    }
    isSpinReward = false;
}

Engine::Task<> PopupLuckySpin::OnClaimOneReward() {
    // Without rows the upper bound below, size() - 1, would wrap round to a huge number; no popup
    // opens then.
    if (rows.empty()) co_return;
    // Both bounds are inclusive and each row is equally likely. The draw happens at the claim, so
    // where the wheel stopped has no part in it.
    const auto pick = std::uniform_int_distribution<std::size_t>(0, rows.size() - 1)(Random());
    co_await OpenRewards(LuckySpinRules::OneSpinReward(rows[pick]), 1);
}

Engine::Task<> PopupLuckySpin::OnClaimTenReward() {
    co_await OpenRewards(LuckySpinRules::TenSpinRewards(rows), LuckySpinRules::kNumberOfReward);
}

Engine::Task<> PopupLuckySpin::OpenRewards(Engine::OrderedMap<std::string, float> rewards,
                                           int type) {
    auto data = std::make_shared<PopupLuckySpinReward::PopupRewardData>();
    data->DictRewardItems = std::move(rewards);
    data->type = type;
    co_await SceneManager::Instance().Popup(std::string(kRewardScene), data);
    // Switched off by itself, since hiding spinEffect leaves the burst's own active flag set.
    ClaimEffect().SetActive(false);
}

// ---- Panels ---------------------------------------------------------------------------------

void PopupLuckySpin::TurnOffPopup() {
    rulePanel->SetActive(false);
    pickHeroPanel->SetActive(false);
    probabilityPanel->SetActive(false);
    btnClosePanels->GetNode()->SetActive(false);
    wheelReward->SetActive(true);
}

void PopupLuckySpin::ShowPopupRule() {
    // Closing everything first leaves at most one panel open.
    TurnOffPopup();
    btnClosePanels->GetNode()->SetActive(true);
    rulePanel->SetActive(true);
}

void PopupLuckySpin::ShowPopupProbability() {
    TurnOffPopup();
    btnClosePanels->GetNode()->SetActive(true);
    probabilityPanel->SetActive(true);
}

void PopupLuckySpin::ShowPopupChooseHero() {
    TurnOffPopup();
    btnClosePanels->GetNode()->SetActive(true);
    pickHeroPanel->SetActive(true);
    FitPickPanel();
}

void PopupLuckySpin::InitHero() {
    const ConfigAll* config = GameData::TryConfig();
    // Without a config there are no cards and the filter bar gets no handler; the wheel does not
    // depend on either.
    if (config == nullptr) return;
    std::uniform_int_distribution<int> stars(LuckySpinRules::kMinPickStar,
                                             LuckySpinRules::kMaxPickStar);
    for (const auto& row : config->FollowerCharacter) {
        if (!row || row->rarity != RarityCharacter::Legendary) continue;
        auto node = Engine::Instantiate(heroTemplate->GetNode()->Self<Engine::Node>(),
                                        heroList->ContentNode()->Self<Engine::Node>());
        node->SetActive(true);
        node->SetName(row->followerId);
        auto card = node->Get<LegendCardViewItem>();
        card->SetView(row->followerId, std::string(Engine::EnumName(row->race)), stars(Random()));
        card->OnClicked = [this](const std::string& id) { OnChooseHero(id); };
        listLegendHero.push_back(card);
    }
    filterBar->OnFilterRace = [this](const std::string& race) { Filter(race); };
    filterBar->ResetToAll();
    Filter(std::string(FilterCharacterBar::kAll));
}

void PopupLuckySpin::Filter(const std::string& race) {
    for (const auto& card : listLegendHero) {
        // Filtering only hides cards. They stay in listLegendHero, so picks and highlights of
        // hidden heroes are kept.
        card->GetNode()->SetActive(race == FilterCharacterBar::kAll || card->Race() == race);
    }
    FitPickPanel();
}

void PopupLuckySpin::FitPickPanel() {
    // The height follows the list's content, so this runs after each filter change and again when
    // the panel opens.
    const float list = ScrollRectUtil::FittedViewHeight(*heroList, kMostPickListHeight);
    FittedHeight::SetRectHeight(*pickHeroPanel, kPickChrome + list);
}

void PopupLuckySpin::OnChooseHero(const std::string& heroId) {
    Engine::LogInfo(Engine::LogChannel::General, "lucky spin pick {}", heroId);
    const auto chosen =
        std::find_if(listLegendHero.begin(), listLegendHero.end(),
                     [&](const auto& card) { return card->CharacterId() == heroId; });
    if (chosen == listLegendHero.end()) return;
    // Runs before Pick, which drops the oldest id from a full list, so that the oldest copy goes
    // with it and pickedCopies stays in step with listHeroChoose. With A and B picked, choosing C
    // removes A's copy and leaves B and C.
    if (static_cast<int>(listHeroChoose.size()) >= LuckySpinRules::kMaxPicks) {
        pickedCopies.front()->Destroy();
        pickedCopies.erase(pickedCopies.begin());
    } else {
        (*chosen)->SetHighLight(true);
    }
    LuckySpinRules::Pick(listHeroChoose, heroId);
    auto copy = Engine::Instantiate((*chosen)->GetNode()->Self<Engine::Node>(), pickedParent.Ptr());
    if (auto* rect = RectOf(*copy)) rect->SetSizeDelta(kPickedSize);
    auto picked = copy->Get<LegendCardViewItem>();
    picked->SetHighLight(false);
    // With no handler a tap on the copy does nothing, so the picked row cannot add picks of its
    // own.
    picked->OnClicked = nullptr;
    pickedCopies.push_back(copy);
    // Below the limit no pick was dropped, so the single highlight above is enough; at the limit
    // every card is checked again, which puts out the one that fell away.
    if (static_cast<int>(listHeroChoose.size()) == LuckySpinRules::kMaxPicks) {
        for (const auto& card : listLegendHero) {
            card->SetHighLight(std::find(listHeroChoose.begin(), listHeroChoose.end(),
                                         card->CharacterId()) != listHeroChoose.end());
        }
    }
}

// ---- The reward popup -----------------------------------------------------------------------

void PopupLuckySpinReward::OnAwake() {
    btnBackground->onClick = Call(&PopupLuckySpinReward::ClosePopup);
}

void PopupLuckySpinReward::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    // Both groups are hidden first, so data that is missing, of another class or of an unknown
    // type leaves the popup empty.
    oneReward->SetActive(false);
    tenRewards->SetActive(false);
    const auto rewards = std::dynamic_pointer_cast<PopupRewardData>(data);
    if (!rewards) return;
    Engine::Node* group = rewards->type == 1 ? oneReward.Ptr().get()
                          : rewards->type == LuckySpinRules::kNumberOfReward
                              ? tenRewards.Ptr().get()
                              : nullptr;
    if (group == nullptr) return;
    group->SetActive(true);
    const auto views = group->GetAllInChildren<AllItemView>(true);
    std::size_t i = 0;
    for (const auto& [id, amount] : rewards->DictRewardItems) {
        // The one-reward group has a single view, which every entry is written into.
        const std::size_t at = std::min(i++, views.size() - 1);
        // With no views, size() - 1 above wraps to the largest value; leaving here keeps `at` from
        // being used as an index.
        if (views.empty()) break;
        // A reward has no tap of its own: a tap anywhere closes the popup.
        views[at]->Init(id, amount, [this] { ClosePopup(); });
        views[at]->GetNode()->SetActive(true);
    }
    // Eight entries in a group of ten views hide the last two.
    for (std::size_t k = rewards->DictRewardItems.Size(); k < views.size(); ++k) {
        if (rewards->type != 1) views[k]->GetNode()->SetActive(false);
    }
}

// Reads the rewards back from the views of whichever group is active, so after ClosePopup the list
// is empty.
std::vector<std::pair<std::string, int>> PopupLuckySpinReward::Shown() const {
    std::vector<std::pair<std::string, int>> shown;
    for (Engine::Node* group : {oneReward.Ptr().get(), tenRewards.Ptr().get()}) {
        if (!group->ActiveSelf()) continue;
        for (const auto& view : group->GetAllInChildren<AllItemView>()) {
            const auto& data = view->Data();
            if (data && data->item)
                shown.emplace_back(data->item->itemId, static_cast<int>(data->item->number));
        }
    }
    return shown;
}

void PopupLuckySpinReward::ClosePopup() {
    oneReward->SetActive(false);
    tenRewards->SetActive(false);
    IsClosePopup = true;
    SceneManager::Instance().Close();
}

}  // namespace Velkar
