/*
 * Shows the hero catalogue as one flat list of titles, card rows and spacers. A filter change sets
 * the races and the reach, BuildRows turns the configuration's heroes into `dataView` and two
 * lookup maps, and the recycling list draws the rows through the delegate methods. Rows and maps
 * come from the same build and must stay in step, because the maps tell which hero still has a
 * reward to claim and in which row it stands. After each refresh the list waits a moment and
 * glides to that row, unless a newer refresh has taken over. A tap opens the detail screen on
 * cards made for display.
 */
#include "heroes/roster/library_panel.h"

#include <algorithm>
#include <limits>
#include <random>
#include <stdexcept>

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "core/util/collections.h"
#include "engine/json/record.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/values/chance.h"
#include "heroes/detail/level_up_scene.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "widgets/lists/scroll_rect_util.h"

namespace Velkar {

namespace {

// A rarity's place is its rank in the sort, and BuildRows drops heroes whose rarity is missing
// here.
const std::vector<RarityCharacter> rarityOrder = {RarityCharacter::Legendary,
                                                  RarityCharacter::Elite, RarityCharacter::Common};
// Ranks races within a rarity, in a different order from the filter tabs. OnFilterUpdated also
// looks up a tab's race here, so a race missing from this list could not be filtered for.
const std::vector<RaceCharacterType> raceOrders = {
    RaceCharacterType::Immortal, RaceCharacterType::Transcended, RaceCharacterType::Human,
    RaceCharacterType::Beast, RaceCharacterType::Machine};

// A value that is not in the list gets the list's size as its rank and so sorts last: an unlisted
// race ranks 5, after Machine at 4.
int OrderIn(const auto& order, const auto& value) {
    const auto at = std::find(order.begin(), order.end(), value);
    return static_cast<int>(at - order.begin());
}
int rarityOrderMap(RarityCharacter rarity) {
    return OrderIn(rarityOrder, rarity);
}
int raceOrderMap(RaceCharacterType race) {
    return OrderIn(raceOrders, race);
}

// Tabs of the race filter and of the reach filter, in order.
constexpr std::string_view kRaceTabs[] = {"All",     "Human",    "Beast",
                                          "Machine", "Immortal", "Transcended"};
// 0 stands for any reach and the others are compared exactly with distanceAttack. RangeOfFilter in
// the owned-heroes panel holds the same three values, so a change belongs in both.
constexpr float kRangeTabs[] = {0, 4, -1};

// Null when the hero has no library entry, and also without a save or a library. Callers treat all
// these alike: no highlight, no dot and nothing to jump to.
const LibraryItemData* EntryOf(const std::string& characterId) {
    const User* save = GameData::TrySave();
    const auto* entry =
        save && save->library ? save->library->unlockedCharacters.Find(characterId) : nullptr;
    return entry && *entry ? entry->TryGet() : nullptr;
}

// Makes a card that is not in the player's inventory, showing the hero at its highest level and
// star.
Engine::Ref<InventoryCharacterCard> LibraryCard(const std::string& characterId) {
    auto card = Engine::MakeRef<InventoryCharacterCard>();
    card->characterId = characterId;
    card->level = Utilities::GetMaxLevelByCharacterId(characterId);
    card->star = Utilities::GetMaxCharacterStar(characterId);
    return card;
}

// Two draws across the whole non-negative 64-bit range make it practically impossible for two
// refreshes to share a session.
std::string NewSession() {
    std::uniform_int_distribution<std::int64_t> part(0, std::numeric_limits<std::int64_t>::max());
    std::mt19937& random = Engine::SharedRandom();
    return Engine::FormatText("{0}-{1}", part(random), part(random));
}

}  // namespace

void LibraryItemTitleView::Init(RarityCharacter rarity) {
    // OnAwake hides the template this view is made from, so the view switches itself on here.
    GetNode()->SetActive(true);
    // The text key ends in the enumerator's name, so renaming a rarity in code also changes the
    // key: Elite looks up "STRING_RARITY_Elite".
    titleText->SetText(ScreenTexts::Tr("STRING_RARITY_" + Engine::EnumName(rarity)));
}

// Any index other than 0 to 3 gives the last card, so callers must keep to valid indexes; Init's
// loop does.
CharacterBigCardView& LibraryItemCharacterCellView::Card(int index) const {
    switch (index) {
        case 0:
            return *card0;
        case 1:
            return *card1;
        case 2:
            return *card2;
        case 3:
            return *card3;
        default:
            return *card4;
    }
}

// Rows are reused, so each place is switched on or off every time. Two ids leave the first two
// places on and hide the rest, whatever the row held before.
void LibraryItemCharacterCellView::Init(
    const std::vector<std::string>& characterIds,
    std::function<void(const std::string&)> onLibraryItemClicked) {
    for (int i = 0; i < kCards; ++i) {
        CharacterBigCardView& card = Card(i);
        // The card sits, scaled, in a place of its own that keeps the row's spacing.
        Engine::Node& place = *card.GetNode()->Parent()->Parent();
        if (i >= static_cast<int>(characterIds.size())) {
            place.SetActive(false);
            continue;
        }
        const std::string& id = characterIds[static_cast<size_t>(i)];
        place.SetActive(true);
        card.SetView(id, 0);
        card.OnClicked = onLibraryItemClicked;
        const LibraryItemData* entry = EntryOf(id);
        // An unlocked hero is highlighted, and has a dot only until its reward is claimed. A
        // locked hero has neither; a claimed one keeps the highlight alone.
        card.SetHighlight(entry != nullptr);
        card.SetReddot(entry && !entry->claimedReward);
    }
}

LibraryRows LibraryPanel::BuildRows(
    const std::vector<RaceCharacterType>& races, float range,
    Engine::OrderedMap<RarityCharacter, std::vector<const FollowerCharacter*>>&
        dictRarityToListCharacter,
    Engine::OrderedMap<std::string, int>& dictCharacterIdToIndexCell) {
    LibraryRows rows;
    // Both maps are cleared before the configuration check, so an early return leaves them as
    // empty as the rows and no hero of an earlier filter remains.
    dictRarityToListCharacter.Clear();
    dictCharacterIdToIndexCell.Clear();
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return rows;
    std::vector<const FollowerCharacter*> heroes;
    for (const auto& row : config->FollowerCharacter) {
        // A range of 0 lets every reach through; otherwise the values must be equal.
        if (!row || (range != 0 && row->distanceAttack != range)) continue;
        if (std::find(races.begin(), races.end(), row->race) == races.end()) continue;
        // Only the three rarities the catalogue has titles for are listed.
        if (std::find(rarityOrder.begin(), rarityOrder.end(), row->rarity) == rarityOrder.end())
            continue;
        heroes.push_back(row.TryGet());
    }
    // Sorting comes before grouping, so each group is already in order. Race decides before id: a
    // Legendary Human "A2" ranks 2 and precedes a Legendary Beast "A1", which ranks 3.
    Utilities::StableSort(heroes, [](const FollowerCharacter* a, const FollowerCharacter* b) {
        return std::tuple(rarityOrderMap(a->rarity), raceOrderMap(a->race), a->followerId) <
               std::tuple(rarityOrderMap(b->rarity), raceOrderMap(b->race), b->followerId);
    });
    // A group comes into being with its first hero, so a rarity the filters have emptied gets no
    // title.
    for (const FollowerCharacter* hero : heroes)
        dictRarityToListCharacter[hero->rarity].push_back(hero);
    for (const auto& [rarity, group] : dictRarityToListCharacter) {
        // The spacer goes in front of every title but the first, so the list neither starts nor
        // ends with one.
        if (!rows.empty()) rows.push_back(std::make_shared<LibraryItemEmptyData>());
        auto title = std::make_shared<LibraryItemTitleData>();
        title->rarity = rarity;
        rows.push_back(title);
        // Cuts the group into rows, the last of which may be short: at five cards a row, seven
        // heroes give rows of five and two.
        for (size_t at = 0; at < group.size(); at += kCardsPerRow) {
            auto cards = std::make_shared<LibraryItemCharacterData>();
            // Read before the row is added, so it is the position the row is about to take. With
            // two card rows in the first group, the title is 0, the cards 1 and 2, the spacer 3,
            // the next title 4 and its first cards 5.
            const int index = static_cast<int>(rows.size());
            for (size_t i = at; i < std::min(group.size(), at + kCardsPerRow); ++i) {
                cards->characterIds.push_back(group[i]->followerId);
                dictCharacterIdToIndexCell.Set(group[i]->followerId, index);
            }
            rows.push_back(cards);
        }
    }
    return rows;
}

void LibraryPanel::OnAwake() {
    // Borrowed from the scroll view's node, which owns it; the pointer is good only while that
    // node lives.
    scroller = libraryScroll->GetNode()->Get<RecyclingListView>().get();
    // Stops here, since the refresh and the jump use the list without a check.
    if (!scroller) throw std::logic_error("the library's list needs a recycling list");
    scroller->delegate = this;
    scroller->spacing = kRowGap;
    // The scroll bar's lane already keeps the rows clear of the right edge.
    scroller->padding = {.left = kListSide, .right = 0, .top = kListEnd, .bottom = kListEnd};
    // These five nodes are only patterns for the list's rows, so none of them may show by itself.
    libCharacterCardView->GetNode()->SetActive(false);
    libTitleLegendartyCardView->GetNode()->SetActive(false);
    libTitleEliteCardView->GetNode()->SetActive(false);
    libTitleCommonCardView->GetNode()->SetActive(false);
    libEmptyCardView->GetNode()->SetActive(false);
}

void LibraryPanel::Init() {
    // Replaces an earlier callback: the panel is the filter's only listener.
    filterLibrary->onTabChanged = [this](int) { OnFilterTabs(); };
    filterLibraryRange->onTabChanged = [this](int) { OnFilterTabs(); };
    filterLibrary->SelectWithoutNotify(0);
    filterLibraryRange->SelectWithoutNotify(0);
    // Called by hand because the silent selection fires no callback; a single build then covers
    // both filters.
    OnFilterTabs();
}

void LibraryPanel::OnFilterTabs() {
    const int race = filterLibrary->Selected();
    const int range = filterLibraryRange->Selected();
    // The clamps send an index outside the tables to the nearest entry, so -1 becomes "All" with
    // any reach.
    OnFilterUpdated(
        std::string(kRaceTabs[std::clamp(race, 0, static_cast<int>(std::size(kRaceTabs)) - 1)]),
        kRangeTabs[std::clamp(range, 0, static_cast<int>(std::size(kRangeTabs)) - 1)]);
}

// The race arrives as a tab name and is matched against the enumerators' names, so the texts in
// kRaceTabs must equal them. A name that matches none leaves no races, and the catalogue is empty.
void LibraryPanel::OnFilterUpdated(const std::string& race, float range) {
    currentCharacterRace.clear();
    const ConfigAll* config = GameData::TryConfig();
    if (race == "All") {
        // Every race of the configuration, once each, as they first occur.
        if (config) {
            for (const auto& row : config->FollowerCharacter) {
                if (row && std::find(currentCharacterRace.begin(), currentCharacterRace.end(),
                                     row->race) == currentCharacterRace.end())
                    currentCharacterRace.push_back(row->race);
            }
        }
    } else {
        for (RaceCharacterType each : raceOrders) {
            if (Engine::EnumName(each) == race) currentCharacterRace.push_back(each);
        }
    }
    currentRange = range;
    // The rows must be rebuilt before the refresh, which reloads the list from them and looks for
    // its jump target in the new maps.
    InitViewData();
    RefreshView();
}

void LibraryPanel::InitViewData() {
    dataView = BuildRows(currentCharacterRace, currentRange, dictRarityToListCharacter,
                         dictCharacterIdToIndexCell);
}

// Sizes a row by its actual type. A new kind of row needs a case here as well as in CellView, or
// it gets no height and the spacer's view.
float LibraryPanel::GetCellViewSize(const LibraryitemDataBase& row) const {
    if (dynamic_cast<const LibraryItemTitleData*>(&row)) return titleSize;
    if (dynamic_cast<const LibraryItemCharacterData*>(&row)) return characterSize;
    if (dynamic_cast<const LibraryItemEmptyData*>(&row)) return emptySize;
    return 0;
}

// Walks the same groups that BuildRows laid out, so the ids come in the order the cards appear
// from top to bottom.
std::vector<std::string> LibraryPanel::Catalogue() const {
    std::vector<std::string> ids;
    for (const auto& [rarity, group] : dictRarityToListCharacter) {
        for (const FollowerCharacter* hero : group) ids.push_back(hero->followerId);
    }
    return ids;
}

int LibraryPanel::JumpRow() const {
    // Without a target, or with one that has no row, the answer is row 0, so the list glides back
    // to its start.
    return jumpTarget.empty() ? 0 : dictCharacterIdToIndexCell.Get(jumpTarget, 0);
}

void LibraryPanel::RefreshView() {
    // Cleared first, so that a hero whose reward has since been claimed no longer draws the list.
    jumpTarget.clear();
    // Stops at the first unclaimed reward, which is the one highest in the list. Only heroes that
    // pass the current filters are considered.
    for (const std::string& id : Catalogue()) {
        if (const LibraryItemData* entry = EntryOf(id); entry && !entry->claimedReward) {
            jumpTarget = id;
            break;
        }
    }
    // Reload the rows in sight, keeping where the list stands.
    scroller->ReloadData(scroller->NormalizedPosition());
    // Only the newest refresh glides.
    jumpSesson = NewSession();
    // The routine gets its own copy of the session; the member moves on with the next refresh.
    StartRoutine(WaitToJump(jumpSesson));
}

int LibraryPanel::NumberOfCells(RecyclingListView&) {
    return static_cast<int>(dataView.size());
}

float LibraryPanel::CellSize(RecyclingListView&, int dataIndex) {
    return GetCellViewSize(*dataView.at(static_cast<size_t>(dataIndex)));
}

// The views are reused, so title and card rows are filled afresh on each call. The index must lie
// within `dataView`, or `at` throws.
std::shared_ptr<Engine::Node> LibraryPanel::CellView(RecyclingListView& list, int dataIndex) {
    const LibraryitemDataBase& row = *dataView.at(static_cast<size_t>(dataIndex));
    if (const auto* title = dynamic_cast<const LibraryItemTitleData*>(&row)) {
        // A rarity without a title of its own takes the spacer.
        const LibraryItemTitleView* prefab =
            title->rarity == RarityCharacter::Legendary ? &*libTitleLegendartyCardView
            : title->rarity == RarityCharacter::Elite   ? &*libTitleEliteCardView
            : title->rarity == RarityCharacter::Common  ? &*libTitleCommonCardView
                                                        : nullptr;
        if (!prefab) return list.GetCellView(libEmptyCardView->NodePtr());
        auto view = list.GetCellView(prefab->NodePtr());
        view->Get<LibraryItemTitleView>()->Init(title->rarity);
        return view;
    }
    if (const auto* cards = dynamic_cast<const LibraryItemCharacterData*>(&row)) {
        auto view = list.GetCellView(libCharacterCardView->NodePtr());
        // The callback holds a bare pointer to this panel, so the rows must not outlive it.
        view->Get<LibraryItemCharacterCellView>()->Init(
            cards->characterIds, [this](const std::string& id) { OnLibraryItemClicked(id); });
        return view;
    }
    return list.GetCellView(libEmptyCardView->NodePtr());
}

Engine::Task<> LibraryPanel::WaitToJump(std::string session) {
    co_await Delay(kJumpDelayMs);
    // If refreshes A and B come within one delay, both routines wake: A finds B's session in the
    // member and stops, and B alone moves the list.
    if (session != jumpSesson) co_return;
    // The row is looked up after the wait, so it fits the rows as they are now.
    JumpToRow(JumpRow());
}

void LibraryPanel::JumpToRow(int row) {
    // An empty catalogue ends up here as well: JumpRow gives 0 and there are 0 rows. The offset
    // below is thus asked only for a row that exists.
    if (row < 0 || row >= static_cast<int>(dataView.size())) {
        ScrollRectUtil::ScrollTo(*libraryScroll, 1, 0, timeScrollToReddot);
        return;
    }
    // The row comes to rest where the first row rests, below the list's top margin: the dots on
    // its cards' corners stand above the cards and would be cut by the list's edge.
    ScrollRectUtil::ScrollToYPos(*libraryScroll,
                                 scroller->OffsetOfDataIndex(row) - scroller->padding.top,
                                 timeScrollToReddot);
}

void LibraryPanel::OnLibraryItemClicked(const std::string& characterId) {
    if (!Utilities::CheckUnlockFeature("roster")) return;
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return;
    // The tapped hero's card is kept by id, so later taps on the same hero hand over the same
    // object.
    if (!dicLibraryCards.Contains(characterId))
        dicLibraryCards.Set(characterId, LibraryCard(characterId));
    const Engine::Ref<InventoryCharacterCard> shown = dicLibraryCards.Get(characterId);
    auto data = std::make_shared<LevelUpSceneData>();
    data->onlyLibraryView = true;
    data->characterInventoryCard = shown;
    // The detail screen pages through every hero of the game in configuration order.
    for (const auto& row : config->FollowerCharacter) {
        if (!row) continue;
        // The tapped hero's place holds the very object set as characterInventoryCard, not a
        // lookalike. The other cards are made anew on every tap.
        data->currentShowCards.push_back(
            row->followerId == characterId ? shown : LibraryCard(row->followerId));
    }
    SceneManager::Instance().AsyncView(std::string(LevelUpScene::kScene), true, data);
}

}  // namespace Velkar
