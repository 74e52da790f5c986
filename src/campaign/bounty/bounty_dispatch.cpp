// The dispatch panel of the bounty board: filling a quest's hero slots from the filtered grid,
// the bonus marks, auto-fill, the start request and dispatch-all.
#include "campaign/bounty/bounty_scene.h"
#include "net/endpoints/campaign/bounty_requests.h"

#include <algorithm>
#include <array>
#include <ctime>

#include "campaign/bounty/bounty_row_view.h"
#include "campaign/worldmap/world_analytics.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "events/quests/quest_manager.h"
#include "net/request/server_manager.h"
#include "records/campaign/bounty_wire.h"
#include "records/campaign/campaign_save.h"
#include "records/campaign/tower_bounty_config.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/roster/sorter.h"
#include "services/tutorial/tutorial_manager.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {
namespace {

// Indexed by race code, so the order of the glyphs must follow the codes 0 to 4.
constexpr std::array<std::string_view, 5> kRaceGlyphs{"⚙️", "🐾", "🛡️", "✨", "💀"};

const ConfigAll& Config() {
    return GameData::Config();
}

// Can be null, so callers test the row before reading it.
const BountyConfig* RowOf(int questId) {
    return BountyRules::QuestRow(Config(), questId);
}

}  // namespace

// Rebuilds everything the panel works on: the requirement, the empty slots, the offered heroes and
// the star count. The click, filter and auto-fill methods rely on this having run for the current
// quest. An unknown quest returns before anything changes.
void BountyScene::ShowDispatchPanel(int questId) {
    const BountyConfig* row = RowOf(questId);
    if (!row) return;
    currentQuestId = questId;
    need = BountyRules::RequirementOf(*row, false);
    ShowStar(row->level, *dispatchStars);
    txtDispatchDesc->SetText(ScreenTexts::Tr(Engine::FormatText("DESC_BOUNTY_{0}", questId)));
    dispatchReward->GetInChildren<AllItemView>(true)->Init(row->reward.itemId, row->reward.number);
    std::size_t icon = 0;
    for (const auto& node : raceIcons->Children()) {
        // The icon nodes are fixed in the layout and reused: a quest with two races shows the
        // first two and hides the rest.
        const bool shown = icon < need.indexesRace.size();
        node->SetActive(shown);
        if (shown) {
            // Clamped below when picking the glyph, so a code of 7 draws the last one instead of
            // reading past the array.
            const int code = need.indexesRace[icon];
            node->FindDeep("raceGlyph")
                ->Get<Engine::Label>()
                ->SetText(
                    std::string(kRaceGlyphs[static_cast<std::size_t>(std::clamp(code, 0, 4))]));
            // Clears the check left by the quest shown before; IsBonusMatched sets it again as
            // heroes are chosen.
            node->FindDeep("raceCheck")->SetActive(false);
        }
        ++icon;
    }
    // One empty reference per required hero: an amount of 3 gives three open slots, and a negative
    // amount gives none.
    slots.assign(static_cast<std::size_t>(std::max(need.requireHeroAmount, 0)), {});
    bonusStarMatched = 0;
    bonusStar->SetActive(need.haveBonusStar);
    if (need.haveBonusStar) {
        bonusStarMatchedText->SetText(Engine::FormatText("{0}/{1}", 0, need.bonusStarAmount));
        bonusStarImage->SetSprite(BountyRules::GemSprite(BountyRules::GemOf(need.bonusStarNumber)));
    }
    const User& save = GameData::Save();
    // Kept whole for as long as the panel serves this quest. Filter only narrows what the grid
    // shows, while clicks and auto-fill look heroes up here.
    offered = BountyRules::GetListHeroRequire(Config(), BountyRules::HeroPool(save), need);
    btnDispatch->SetInteractable(false);
    filterCharacterBar->SelectWithoutNotify(0);
    RefreshSlots();
    ShowChoosableCharacters(offered);
    dispatchPanel->SetActive(true);
    heroListPanel->SetActive(true);
}

// Only hides: the slots and the chosen quest keep their values until ShowDispatchPanel resets
// them.
void BountyScene::HideDispatchPanel() {
    dispatchPanel->SetActive(false);
    heroListPanel->SetActive(false);
}

// Narrows the grid without touching the slots, so a chosen hero of another race stays chosen while
// its card is out of view. A name that is no race shows the full list, as "All" does.
void BountyScene::Filter(std::string race) {
    if (race == "All") {
        ShowChoosableCharacters(offered);
        return;
    }
    const auto parsed = Engine::ParseEnum<RaceCharacterType>(race);
    if (!parsed) {
        ShowChoosableCharacters(offered);
        return;
    }
    BountyRules::HeroList list;
    for (const auto& hero : offered) {
        const auto* row = Config().FollowerCharacterRef.Find(hero->characterId);
        // Both the lookup and the reference it finds can be null. A hero without a configuration
        // row is left out of the race lists but still appears under "All".
        if (row && *row && (*row)->race == *parsed) list.push_back(hero);
    }
    ShowChoosableCharacters(list);
}

void BountyScene::ShowChoosableCharacters(const BountyRules::HeroList& list) {
    const auto parent = heroCardTemplate->ParentPtr();
    // Cells are added when needed and never removed: after 12 heroes, a list of 5 fills the first
    // five cells and hides the other seven.
    while (gridCells.size() < list.size()) {
        auto cell = Engine::Instantiate(heroCardTemplate.Ptr(), parent);
        cell->SetName("heroCell");
        gridCells.push_back(cell);
    }
    for (std::size_t i = 0; i < gridCells.size(); ++i) {
        const auto& cell = gridCells[i];
        cell->SetActive(i < list.size());
        if (i >= list.size()) continue;
        auto card = cell->GetInChildren<CharacterCardViewItem>(true);
        card->SetData(list[i]);
        // Copied for the handler, because the list may be a local of Filter that is gone by the
        // time of the tap.
        const std::string genId = list[i]->genId;
        // Replaced on every fill, since a reused cell now stands for another hero.
        card->OnClickedSelf = [this, genId](CharacterCardViewItem&) {
            OnCharacterViewClicked(genId);
        };
    }
    txtNoHero->GetNode()->SetActive(list.empty());
    scroller->SetVerticalNormalizedPosition(1);
    // Reused cells still carry the marks of their former heroes.
    RefreshGridMarks();
}

// Works the marks out afresh from the slots instead of toggling them, so it can follow a change to
// the slots or to the grid.
void BountyScene::RefreshGridMarks() {
    for (const auto& cell : gridCells) {
        // Hidden cells may still hold a hero from a longer list; they are marked again when next
        // shown.
        if (!cell->ActiveSelf()) continue;
        auto card = cell->GetInChildren<CharacterCardViewItem>(true);
        const std::string genId = card->GetCharacterGenerateID();
        card->SetSelected(std::any_of(slots.begin(), slots.end(), [&](const auto& hero) {
            return hero && hero->genId == genId;
        }));
    }
}

// The dispatch panel: each slot's card removes its hero, each plus shows the hero list.
void BountyScene::InitDispatchPanel() {
    for (const auto& slot : slotRow->Children()) {
        // Nodes are appended, so a second call would list the same slots twice and shift the
        // indexes.
        slotNodes.push_back(slot);
        // The position in slotNodes is also the index into slots; each handler keeps its own copy.
        const int index = static_cast<int>(slotNodes.size()) - 1;
        slot->FindDeep("slotCard")->GetInChildren<CharacterCardViewItem>(true)->OnClickedSelf =
            [this, index](CharacterCardViewItem&) { OnSelectedCardViewClicked(index); };
        slot->FindDeep("btnPlus")->Get<Engine::Button>()->onClick = [this] { TapPlusButton(); };
    }
}

// A chosen hero's card takes it out again, as its card in the list would.
void BountyScene::OnSelectedCardViewClicked(int slotIndex) {
    // The row can have more nodes than the quest has slots, so the index is checked before the
    // slot is read.
    if (slotIndex < static_cast<int>(slots.size()) && slots[static_cast<std::size_t>(slotIndex)])
        OnCharacterViewClicked(slots[static_cast<std::size_t>(slotIndex)]->genId);
}

// An open slot shows its plus and a filled one its card, never both; nodes beyond the quest's hero
// count are hidden.
void BountyScene::RefreshSlots() {
    for (std::size_t i = 0; i < slotNodes.size(); ++i) {
        const auto& node = slotNodes[i];
        const bool available = i < slots.size();
        node->SetActive(available);
        if (!available) continue;
        auto card = node->FindDeep("slotCard");
        card->SetActive(static_cast<bool>(slots[i]));
        node->FindDeep("btnPlus")->SetActive(!slots[i]);
        if (slots[i]) card->GetInChildren<CharacterCardViewItem>(true)->SetData(slots[i]);
    }
}

// Toggles one hero, for taps in the grid and on a slot alike: a hero already placed leaves its
// slot, another goes into the first empty one. The star count, slots, button and grid marks are
// then brought into line.
void BountyScene::OnCharacterViewClicked(const std::string& genId) {
    const auto found = std::find_if(offered.begin(), offered.end(),
                                    [&](const auto& hero) { return hero->genId == genId; });
    // An id that is not on offer for this quest is ignored.
    if (found == offered.end()) return;
    const auto hero = *found;
    int change = 0;
    const auto held = std::find_if(slots.begin(), slots.end(),
                                   [&](const auto& slot) { return slot && slot->genId == genId; });
    if (held != slots.end()) {
        // The slot is emptied in place and the others do not move up, so the next hero chosen
        // fills this gap.
        held->Reset();
        change = -1;
    } else {
        const auto empty =
            std::find_if(slots.begin(), slots.end(), [](const auto& slot) { return !slot; });
        // With every slot taken the tap changes nothing; a hero has to be taken out first.
        if (empty == slots.end()) return;
        *empty = hero;
        change = 1;
    }
    // Only heroes at or above the bonus star move the count. With a bonus star of 5 and 1/2 shown,
    // adding a 6-star hero gives 2/2 and removing it gives 1/2 again.
    if (hero->star >= need.bonusStarNumber) {
        bonusStarMatched += change;
        bonusStarMatchedText->SetText(
            Engine::FormatText("{0}/{1}", bonusStarMatched, need.bonusStarAmount));
    }
    RefreshSlots();
    // This call also redraws the race checks, so it has to come after the slots have changed.
    btnDispatch->SetInteractable(IsBonusMatched());
    RefreshGridMarks();
}

// A second tap on a plus hides the list again.
void BountyScene::TapPlusButton() {
    heroListPanel->SetActive(!heroListPanel->ActiveSelf());
}

// More than a query: it sets the check on each race icon from the match and returns whether the
// whole requirement is met, which decides if the dispatch button can be pressed.
bool BountyScene::IsBonusMatched() {
    const BountyRules::Match match = BountyRules::IsBonusMatched(Config(), need, slots);
    std::size_t icon = 0;
    for (const auto& node : raceIcons->Children()) {
        if (icon < match.checks.size()) node->FindDeep("raceCheck")->SetActive(match.checks[icon]);
        ++icon;
    }
    return match.matched;
}

// Tests only that no slot is empty; the requirement itself is tested earlier, when the button is
// enabled.
void BountyScene::OnDispatchButtonClicked() {
    if (std::all_of(slots.begin(), slots.end(), [](const auto& hero) { return bool(hero); }))
        StartQuestAsync();
}

// Sends the chosen heroes, then applies the server's answer to the board, the views, the quest
// counts and the tutorial. Nothing local changes before the answer, so a failed request leaves the
// panel open with its slots as they were.
Engine::Task<> BountyScene::StartQuestAsync() {
    StartBountyQuestRequest request;
    request.bountyQuestId = currentQuestId;
    std::string detail;
    for (const auto& hero : slots) {
        if (!hero) continue;
        request.characterCardIds.push_back(hero->genId);
        // One entry per hero for the analytics: character 101 at level 20 with 5 stars adds
        // "101-20-5;".
        detail += Engine::FormatText("{0}-{1}-{2};", hero->characterId, hero->level, hero->star);
    }
    // Read before the first await, so the grade belongs to the quest being sent; without a
    // configuration row it is 0.
    const int grade = RowOf(currentQuestId) ? RowOf(currentQuestId)->level : 0;
    CanvasEventsOff inputOff(this);
    if (auto* tutorial = TutorialManager::Instance()) co_await tutorial->AsynFeatureComplete();
    const StartBountyQuestResponse answer = co_await BountyRequests::StartBountyQuest(request);
    // Released as soon as the answer is in; otherwise input would stay off while the error box is
    // awaited.
    inputOff.Release();
    if (answer.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(answer);
        co_return;
    }
    WorldAnalytics::Log("level_start",
                        {{"level_name", "start_bountyQuest_Lv_" + std::to_string(grade)},
                         {"formation_detail_start", detail}});
    if (BountyData* board = Board(); board && answer.bountyQuest) {
        // Only the start time, heroes and bonus flag are copied onto the quest the board already
        // holds; an id the board lacks is skipped.
        if (auto* quest = board->quests.Find(answer.bountyQuest->id); quest && *quest) {
            (*quest)->startTime = answer.bountyQuest->startTime;
            (*quest)->characterCardIds = answer.bountyQuest->characterCardIds;
            (*quest)->bonusActive = answer.bountyQuest->bonusActive;
        }
    }
    UpdateQuestView();
    if (auto* quests = QuestManager::TryInstance())
        quests->UpdateQuestProgress("StartBountyQuest", 1);
    // The tutorial part is saved only while the bounty tutorial is running, and only after the
    // server has accepted the start.
    if (auto* tutorial = TutorialManager::Instance();
        tutorial && tutorial->IsFeatureTutorialActive("bounty"))
        tutorial->SaveCompletedFeaturePart("bounty", kTutorialDone);
    HideDispatchPanel();
}

// Replaces the whole choice instead of topping up the open slots, and draws on all offered heroes
// whatever filter the grid shows.
void BountyScene::AutoFillQuest() {
    const User& save = GameData::Save();
    if (!BountyRules::MassActionsOpen(save)) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_REQUIRE_DISPATCH_ALL"));
        return;
    }
    std::fill(slots.begin(), slots.end(), Ref<InventoryCharacterCard>{});
    bonusStarMatched = 0;
    const auto sorted = Sorter::SortInventoryCharacterCard(offered, SortStyle::Rarity);
    const BountyRules::AutoFill fill = BountyRules::AutoFillSlots(Config(), sorted, need);
    // No partial team is placed in this case: 3 slots with 2 heroes on offer leave the row empty.
    if (static_cast<int>(sorted.size()) < need.requireHeroAmount) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_NOT_ENOUGH_HERO"));
        RefreshSlots();
        RefreshGridMarks();
        return;
    }
    slots = fill.slots;
    // Counted anew from the slots, because the single steps of OnCharacterViewClicked do not apply
    // when the whole team changes.
    bonusStarMatched = BountyRules::StarMatched(need, slots);
    if (need.haveBonusStar)
        bonusStarMatchedText->SetText(
            Engine::FormatText("{0}/{1}", bonusStarMatched, need.bonusStarAmount));
    // The heroes that were found stay in their slots, so the player can finish the team by hand.
    if (fill.notEnough) ToastMessageController::Show(ScreenTexts::Tr("STRING_NOT_ENOUGH_HERO"));
    RefreshSlots();
    btnDispatch->SetInteractable(IsBonusMatched());
    RefreshGridMarks();
}

void BountyScene::DispatchAll() {
    const User& save = GameData::Save();
    if (!BountyRules::MassActionsOpen(save)) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_REQUIRE_DISPATCH_ALL"));
        return;
    }
    // The rules decide which quests can go and with whom; the sorter is handed in so that they see
    // the heroes in the same rarity order as auto-fill.
    auto list = BountyRules::GetListCanDispatch(Config(), save, [](const auto& heroes) {
        return Sorter::SortInventoryCharacterCard(heroes, SortStyle::Rarity);
    });
    if (list.empty()) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_NOT_ENOUGH_HERO"));
        return;
    }
    StarAllQuestAsync(std::move(list));
}

// Follows the same order as StartQuestAsync: input off, tutorial step, request, input back, and
// local changes only on success.
Engine::Task<> BountyScene::StarAllQuestAsync(std::vector<Ref<RequestData>> requestDatas) {
    CanvasEventsOff inputOff(this);
    if (auto* tutorial = TutorialManager::Instance()) co_await tutorial->AsynFeatureComplete();
    StartAllBountyQuestRequest request;
    request.requestData = std::move(requestDatas);
    const StartAllBountyQuestResponse answer =
        co_await BountyRequests::StartAllBountyQuest(request);
    inputOff.Release();
    if (answer.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(answer);
        co_return;
    }
    if (BountyData* board = Board()) {
        // Whole quest records replace the board's own here, where a single start copies three
        // fields. A reference to an old record no longer follows the board, so Refresh comes after
        // this loop.
        for (const auto& quest : answer.bountyQuestData) {
            if (quest) board->quests.Set(quest->id, quest);
        }
    }
    Refresh();
    // Counts the quests in the answer, not those requested: four entries returned advance the
    // progress by 4.
    if (auto* quests = QuestManager::TryInstance())
        quests->UpdateQuestProgress("StartBountyQuest",
                                    static_cast<int>(answer.bountyQuestData.size()));
}

}  // namespace Velkar
