// The summon hall's choices: the empowered hero and its copies, the wish list of every race,
// and the way to the faction change.
#include "summons/screen/gacha_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/local/local_save_support.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "net/endpoints/heroes/summon_requests.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/summons/summon_config.h"
#include "records/summons/summon_records.h"
#include "records/summons/summon_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "services/reddot/reddot_manager.h"
#include "services/roster/owned_heroes.h"
#include "shop/purchase/shop_notices.h"
#include "summons/data/hero_tavern_util.h"
#include "summons/faction/change_faction_view.h"
#include "summons/screen/gacha_support.h"
#include "widgets/select/select_slots_scene.h"

namespace Velkar {

using namespace GachaSupport;
using ScreenTexts::Tr;

using Engine::LogChannel;

namespace {

// The peoples that have a wish-list row, in the order the rows are built. Heroes of another race
// get no place in the lists that OnWishListItemClicked shows.
constexpr RaceCharacterType kWishPeoples[] = {RaceCharacterType::Human, RaceCharacterType::Beast,
                                              RaceCharacterType::Machine};
// One colour per race value, handed to the wish-list rows.
constexpr glm::vec4 kRaceColours[] = {{0.55F, 0.78F, 0.95F, 1},
                                      {0.62F, 0.85F, 0.45F, 1},
                                      {0.98F, 0.78F, 0.4F, 1},
                                      {0.85F, 0.6F, 0.98F, 1},
                                      {0.95F, 0.45F, 0.4F, 1}};
// The highest star a hero reaches; a hero there is not offered as the empowered hero's copy.
constexpr int kTopStar = 15;

}  // namespace

// ---- The empowered hero ---------------------------------------------------------------------

std::vector<Engine::Ref<Item>> GachaScene::GetDistinctCharacterItems(
    const std::vector<Engine::Ref<FollowerCharacter>>& rows) {
    // Every hero of Elite+ rarity or above, but for the two races that count as any.
    std::vector<Engine::Ref<Item>> candidates;
    for (const auto& row : rows) {
        // The comparison relies on RarityCharacter being declared from the lowest rarity to the
        // highest.
        if (!row || row->rarity < RarityCharacter::EliteP) continue;
        if (row->race == RaceCharacterType::Transcended || row->race == RaceCharacterType::Immortal)
            continue;
        // The popup answers with positions in this list, so its order must not change between
        // opening the popup and reading the answer.
        candidates.push_back(Engine::MakeRef<Item>(row->followerId, 1.0F));
    }
    return candidates;
}

std::vector<Engine::Ref<InventoryCharacterCard>> GachaScene::GetListInventory(
    const std::vector<Engine::Ref<InventoryCharacterCard>>& cards) {
    // The owned legends below the top star, the highest copy of each (the first of equals).
    std::vector<Engine::Ref<InventoryCharacterCard>> owned;
    for (const auto& hero : cards) {
        // A legend is told by its id, which begins with "L", and not by a rarity field.
        if (!hero || !hero->characterId.starts_with("L") || hero->star == kTopStar) continue;
        const auto same = std::find_if(owned.begin(), owned.end(), [&](const auto& kept) {
            return kept->characterId == hero->characterId;
        });
        if (same == owned.end()) {
            // A strictly higher star takes over the place of the kept copy, so heroes stay in
            // order of first appearance. Copies of one hero with stars 5, 7 and 7 leave the first
            // 7.
            owned.push_back(hero);
        } else if (hero->star > (*same)->star) {
            *same = hero;
        }
    }
    return owned;
}

void GachaScene::RefreshItemPlusView() {
    const GachaData& gacha = *Save().gacha;
    if (!gacha.empoweredSummon || gacha.empoweredSummon->heroesSelected.empty()) return;
    // No owned copy is passed, so the cell shows the hero as Init sets it up, without the data of
    // a card the player holds.
    ShowEmpoweredHero(gacha.empoweredSummon->heroesSelected.front(), {});
}

void GachaScene::ShowEmpoweredHero(const std::string& heroId,
                                   const Engine::Ref<InventoryCharacterCard>& owned) {
    // Init has to come first, because the owned copy's data goes into the view that is current
    // after it. The tap handler holds this, so the cell must not call it once the screen is gone.
    empoweredItemView->Init(heroId, 1, [this] { OnSelectItemClick(); });
    empoweredItemView->LightRotate(true);
    if (!owned) return;
    // The current view may be of another kind than a hero card; the cast then gives null and the
    // view is left as it is.
    if (auto* card = dynamic_cast<CharacterCardViewItem*>(empoweredItemView->CurrentView())) {
        card->SetData(owned);
    }
}

// Opens the hero popup, turns the chosen positions back into hero ids, shows the choice and sends
// it to the server. The save is written once the server has accepted.
Engine::Task<> GachaScene::OnSelectItemClick() {
    User& save = Save();
    if (!save.gacha || !save.gacha->empoweredSummon) co_return;
    // This reference into the save is used only up to the popup's wait. After the waits the save
    // is asked anew, as the record may have been replaced by then.
    const EmpoweredSummonHero& summon = *save.gacha->empoweredSummon;
    const std::vector<Engine::Ref<Item>> candidates =
        GetDistinctCharacterItems(GameData::Config().FollowerCharacter);
    const std::vector<Engine::Ref<InventoryCharacterCard>> owned =
        GetListInventory(OwnedHeroes::GetAllCharacterCards());
    auto data = std::make_shared<SelectHeroScene::SelectHeroData>();
    data->dicItems[0] = candidates;
    for (size_t k = 0; k < summon.heroesSelected.size(); ++k) {
        const auto at = std::find_if(candidates.begin(), candidates.end(), [&](const auto& item) {
            return item->itemId == summon.heroesSelected[k];
        });
        // The popup works with positions, so a saved hero that is third among the candidates
        // becomes 2. A hero who is not among them, or an empty id, becomes -1.
        data->dictChoosed[static_cast<int>(k)] =
            at == candidates.end() ? -1 : static_cast<int>(at - candidates.begin());
    }
    data->showInfo = true;
    data->showFilterCharacter = true;
    data->sumonTime = std::to_string(summon.timesGachaHeroSelected) + "/" +
                      std::to_string(summon.maxTimeGachaHeroSelected);
    data->listInventory = owned;
    const auto answer = std::dynamic_pointer_cast<SelectSlotsReturnData>(
        co_await SceneManager::Instance().PopupWithReturnedData(
            std::string(SelectHeroScene::kScene), data));
    // A closed popup, an answer of another type, an empty answer and one with a slot still at -1
    // all count as no choice, and nothing is sent.
    if (!answer || answer->listIndexSelected.empty() ||
        std::find(answer->listIndexSelected.begin(), answer->listIndexSelected.end(), -1) !=
            answer->listIndexSelected.end()) {
        Engine::LogInfo(Engine::LogChannel::General, "no empowered hero chosen");
        co_return;
    }
    UpdateSelectedHeroRequest request;
    for (size_t i = 0; i < answer->listIndexSelected.size(); ++i) {
        const int index = answer->listIndexSelected[i];
        // One position outside the candidates drops the whole request, so a partly filled choice
        // is not sent. This also keeps the access below within the list.
        if (index < 0 || index >= static_cast<int>(candidates.size())) co_return;
        request.heroesSelected.push_back(candidates[static_cast<size_t>(index)]->itemId);
    }
    // The cell shows the choice at once; the save keeps the old one until the server agrees.
    const std::string& chosenId = request.heroesSelected.front();
    const auto ownedCopy = std::find_if(owned.begin(), owned.end(), [&](const auto& hero) {
        return hero->characterId == chosenId;
    });
    // When the player owns the hero, the cell shows that copy's data; otherwise an empty reference
    // leaves the plain view.
    ShowEmpoweredHero(
        chosenId, ownedCopy == owned.end() ? Engine::Ref<InventoryCharacterCard>{} : *ownedCopy);
    btnEmpoweredHero->SetText(HeroName(chosenId));
    // The request is moved away here, and chosenId refers to a string inside it, so neither may be
    // used from this line on.
    const UpdateSelectedHeroResponse result =
        co_await SummonRequests::UpdateSelectedHero(std::move(request));
    if (result.Failed()) {
        Engine::LogWarning(Engine::LogChannel::General, "empowered hero refused: {} {} {}",
                           result.httpCode, result.errorCode, result.errorMessage);
        co_return;
    }
    // The save takes the heroes from the answer, not those that were asked for, so it follows what
    // the server has stored.
    if (Save().gacha && Save().gacha->empoweredSummon)
        Save().gacha->empoweredSummon->heroesSelected = result.empoweredHeroSelected;
    LoadUI();
}

// ---- The wish list --------------------------------------------------------------------------

const std::vector<std::string>& GachaScene::WishSlots(RaceCharacterType race) const {
    // The race must already have an entry, which InitWishList makes for each people of the wish
    // list; the same goes for WishRow.
    return wishListHeroesChosen.At(race);
}

GachaWishListItem& GachaScene::WishRow(RaceCharacterType race) const {
    return *wishListHeroItems.At(race);
}

// Builds the wish list in an order that matters: slots from the save first, then the rows, which
// are given those slots, then one cell per hero, sorted into lists made at the start. It needs the
// save's gacha record.
void GachaScene::InitWishList() {
    wishListBuilt = true;
    wishListHeroButtons.Clear();
    // Makes an empty card list for each people up front, because the loop at the end adds a card
    // only where a list exists.
    for (RaceCharacterType race : kWishPeoples) wishListHeroButtons[race] = {};
    currentRaceChosen = RaceCharacterType::Human;
    wishListHeroesChosen.Clear();
    const GachaData& gacha = *Save().gacha;
    if (!gacha.wishlist.empty() && gacha.wishlist.front()) {
        for (const auto& saved : gacha.wishlist.front()->heroes) {
            if (!saved) continue;
            if (const auto race = Engine::ParseEnum<RaceCharacterType>(saved->raceCharacterType)) {
                // A copy, so edits in the popup leave the save alone until SaveAndCloseWishList
                // has the server's agreement. That also lets CheckNeedSyncWishList compare the
                // two.
                wishListHeroesChosen[*race] = saved->followerIds;
            }
        }
    }
    // A race the saved list does not name starts with empty slots.
    for (RaceCharacterType race : kWishPeoples) {
        if (!wishListHeroesChosen.Contains(race)) {
            wishListHeroesChosen[race] = std::vector<std::string>(SummonRules::kWishSlots);
        }
    }
    // Lets all rows be off at once, which CloseWishList relies on and OnWishListItemClicked
    // answers by hiding the hero list.
    wishRows->allowSwitchOff = true;
    const auto group = wishRows->GetNode()->Get<Engine::ToggleGroup>();
    for (RaceCharacterType race : kWishPeoples) {
        auto node = Engine::Instantiate(wishRowTemplate->GetNode()->Self<Engine::Node>(),
                                        wishRows->GetNode()->Self<Engine::Node>());
        node->SetName("wishRow_" + std::string(Engine::EnumName(race)));
        auto row = node->Get<GachaWishListItem>();
        row->CurrentToggle().SetGroup(group);
        // The race's enum value is the index into kRaceColours, so the value of each people here
        // must stay within that table.
        row->SetData(this, race, kRaceColours[static_cast<int>(race)], wishListHeroesChosen[race]);
        wishListHeroItems[race] = row;
    }
    wishRowTemplate->GetNode()->SetActive(false);
    panelHeroList->SetActive(false);
    // Every hero that summons may bring, best first: no Common heroes and none of the two
    // peoples that summons leave out.
    std::vector<const FollowerCharacter*> heroes;
    for (const auto& hero : Config().FollowerCharacter) {
        if (!hero || hero->rarity == RarityCharacter::Common) continue;
        if (hero->race == RaceCharacterType::Transcended ||
            hero->race == RaceCharacterType::Immortal) {
            continue;
        }
        // Plain pointers are enough, as they are used just for sorting and building within this
        // method while the config holds the heroes.
        heroes.push_back(hero.TryGet());
    }
    std::sort(heroes.begin(), heroes.end(), [](const auto* a, const auto* b) {
        // Higher rarity comes first, and equal rarity falls back to the id in descending order.
        // Ids compare as text, so "L9" stands before "L10". The id makes the order the same each
        // time for heroes of equal rarity.
        if (a->rarity != b->rarity) return a->rarity > b->rarity;
        return a->followerId > b->followerId;
    });
    const auto content = wishListScrollRect->ContentNode()->Self<Engine::Node>();
    for (const FollowerCharacter* hero : heroes) {
        // A cell holds the card, named after the hero, and the hero's name under it.
        auto cell = Engine::Instantiate(heroCardTemplate.Ptr(), content);
        cell->SetName("wish_" + hero->followerId);
        // Cells start hidden; OnWishListItemClicked shows those of the race whose row is opened.
        cell->SetActive(false);
        cell->Require("heroName")
            ->Get<Engine::Label>()
            ->SetText(ScreenTexts::Tr("CHARACTER_" + hero->followerId));
        auto card = cell->GetInChildren<CharacterCardViewItem>(true);
        // The card's node name is where the hero's id is kept: the tap handler, WishCard and the
        // selection marks all read it from there. Renaming the node would break all three.
        card->GetNode()->SetName(hero->followerId);
        // This star is for the card's look and not taken from the player's own copy: "Elite" as
        // base rarity gives 4, anything else 2.
        const int star = hero->baseRarity == "Elite" ? 4 : 2;
        card->SetView(hero->followerId, hero->race, star, 0, false, true);
        card->OnClickedSelf = [this](CharacterCardViewItem& tapped) {
            OnWishListHeroButtonClicked(tapped);
        };
        // A hero of a race without a list still gets a cell, but no row reaches it and it stays
        // hidden.
        if (wishListHeroButtons.Contains(hero->race))
            wishListHeroButtons[hero->race].push_back(card);
    }
    heroCardTemplate->SetActive(false);
}

bool GachaScene::WishListOpen() const {
    return popupWishList->ActiveSelf();
}

void GachaScene::OnTapButtonWishList() {
    // The stored flag is set to 0 before the reddot is checked, so that the check comes after the
    // change and the mark follows from the new state.
    if (GameData::TryPreferences()) LocalSaveSupport::SetIntData(Save().id, kWishBadgeKey, 0);
    popupWishList->SetActive(true);
    ReddotManager::Instance().CheckReddot(ReddotName::GachaWishList);
    wishListReddot->SetVisible(ReddotManager::Instance().HaveReddot(ReddotName::GachaWishList));
}

void GachaScene::OnWishListItemClicked(bool isOn, RaceCharacterType race) {
    if (!isOn) {
        // When the player goes from one row to another, the old row reports off as well. The hero
        // list is hidden only if no row is on, so it stays open during such a change.
        const bool anyOn =
            std::any_of(wishListHeroItems.begin(), wishListHeroItems.end(),
                        [](const auto& row) { return row.second->CurrentToggle().IsOn(); });
        if (!anyOn) panelHeroList->SetActive(false);
        return;
    }
    panelHeroList->SetActive(true);
    // The previous race's cells are hidden before the new ones are shown. In this order, opening
    // the same race again still ends with its cards visible.
    if (wishListHeroButtons.Contains(currentRaceChosen)) {
        for (const auto& card : wishListHeroButtons[currentRaceChosen]) {
            WishCell(*card).SetActive(false);
        }
    }
    const std::vector<std::string>& slots = wishListHeroesChosen[race];
    if (wishListHeroButtons.Contains(race)) {
        for (const auto& card : wishListHeroButtons[race]) {
            WishCell(*card).SetActive(true);
            const std::string& id = card->GetNode()->Name();
            // The marks are worked out from the slots each time, so they also follow heroes taken
            // out while another race was open.
            card->SetSelected(std::find(slots.begin(), slots.end(), id) != slots.end());
        }
    }
    // Changed only after the old cells are hidden, since that step still needs the previous race.
    // From here on, taps on cards edit this race's slots.
    currentRaceChosen = race;
    wishListScrollRect->SetNormalizedPosition({1, 1});
}

Engine::Node& GachaScene::WishCell(CharacterCardViewItem& card) const {
    // The card sits somewhere inside its cell, so this climbs to the node directly under the
    // scroll content. Hiding the card alone would leave the hero's name standing.
    Engine::Node* cell = card.GetNode();
    const Engine::Node* content = wishListScrollRect->ContentNode();
    while (cell->Parent() && cell->Parent() != content) cell = cell->Parent();
    return *cell;
}

CharacterCardViewItem* GachaScene::WishCard(RaceCharacterType race,
                                            const std::string& heroId) const {
    // Null comes back when the race has no card list or the hero is not in it, so callers have to
    // test the result.
    const auto* cards = wishListHeroButtons.Find(race);
    if (cards == nullptr) return nullptr;
    for (const auto& card : *cards) {
        if (card->GetNode()->Name() == heroId) return card.get();
    }
    return nullptr;
}

void GachaScene::OnWishListHeroButtonClicked(CharacterCardViewItem& card) {
    const std::string heroId = card.GetNode()->Name();
    std::vector<std::string>& slots = wishListHeroesChosen[currentRaceChosen];
    GachaWishListItem& row = WishRow(currentRaceChosen);
    // The card's highlight decides the direction: an unlit card is put into a slot, a lit one is
    // taken out.
    if (!card.IsHighLight()) {
        const auto empty = std::find(slots.begin(), slots.end(), std::string());
        // With all slots taken, the card stays unselected, so the marks go on matching the slots.
        if (empty == slots.end()) {
            ToastMessageController::Show(ScreenTexts::Tr("STRING_FULL_SLOT"));
            return;
        }
        *empty = heroId;
        // The row is told the slot's position: with slots "A", "" and "B", the new hero goes to
        // index 1, between the other two.
        row.SetAvatarChosen(static_cast<int>(empty - slots.begin()), heroId);
        card.SetSelected(true);
        return;
    }
    card.SetSelected(false);
    const auto held = std::find(slots.begin(), slots.end(), heroId);
    if (held == slots.end()) return;
    // The slot is emptied in place, so the heroes after it do not move up and the row's other
    // avatars stay right.
    held->clear();
    row.SetAvatarChosen(static_cast<int>(held - slots.begin()), "");
}

void GachaScene::OnWishListItemHeroClicked(RaceCharacterType race, int index) {
    // Tested before [] is used, which would add an entry for an unknown race; SaveAndCloseWishList
    // would then send that entry too.
    if (!wishListHeroesChosen.Contains(race)) return;
    std::vector<std::string>& slots = wishListHeroesChosen[race];
    if (index < 0 || index >= static_cast<int>(slots.size())) return;
    // Copied before the slot is cleared, because the id is still needed to find the hero's card.
    const std::string held = slots[static_cast<std::size_t>(index)];
    slots[static_cast<std::size_t>(index)].clear();
    WishRow(race).SetAvatarChosen(index, "");
    // A tap on an empty slot ends here, as there is no card to unmark.
    if (held.empty()) return;
    if (CharacterCardViewItem* card = WishCard(race, held)) card->SetSelected(false);
}

bool GachaScene::CheckNeedSyncWishList() const {
    // The comparison is slot by slot: putting a hero in and taking it out again is no change,
    // while two heroes that swap slots are one.
    return SummonRules::NeedsWishListSave(wishListHeroesChosen, *Save().gacha);
}

Engine::Task<> GachaScene::SaveAndCloseWishList() {
    UpdateGachaWishListRequest request;
    request.summonGroupType = "RegularSummon";
    // Sends all races and not just the changed ones. Empty slots go along as empty strings, so
    // each hero keeps its position.
    for (const auto& [race, slots] : wishListHeroesChosen) {
        request.heroes.push_back({std::string(Engine::EnumName(race)), slots});
    }
    // The request is not moved, since the save is filled from it once the server has agreed.
    const TavernResponse answer = co_await SummonRequests::UpdateWishList(request);
    // After a refusal the popup stays open with the player's edits, and the save keeps the earlier
    // list.
    if (answer.Failed()) {
        LogInfo(LogChannel::Requests, "wish list not saved: {} {} {}", answer.httpCode,
                answer.errorCode, answer.errorMessage);
        co_return;
    }
    GachaData& gacha = *Save().gacha;
    if (gacha.wishlist.empty() || !gacha.wishlist.front()) {
        // Puts a fresh list in place when there is none or the first is null, so that front()
        // below has something to refer to.
        gacha.wishlist = {Engine::MakeRef<WishList>()};
    }
    WishList& saved = *gacha.wishlist.front();
    saved.summonGroupType = request.summonGroupType;
    // Emptied before it is filled, or the races would be added a second time. Copying the request
    // makes the saved slots equal to the edited ones, so no further save is asked for.
    saved.heroes.clear();
    for (const HeroInWishList& race : request.heroes) {
        saved.heroes.push_back(Engine::MakeRef<HeroInWishList>(race));
    }
    CloseWishList();
}

void GachaScene::CloseWishList() {
    popupWishList->SetActive(false);
    // Every row off: the slots are blocked again and the hero list goes.
    for (const auto& [race, row] : wishListHeroItems) row->CurrentToggle().SetIsOn(false);
    // Hidden here outright, so it does not depend on a row having been on and reporting the
    // change.
    panelHeroList->SetActive(false);
}

// ---- The faction change ---------------------------------------------------------------------

ChangeFactionView& GachaScene::FactionView() {
    const auto view = changeFaction->Get<ChangeFactionView>();
    // The method returns a reference and has no way to say "none", so a layout without the
    // component is reported by an exception that names the node.
    if (!view) throw std::logic_error("s_gacha: changeFaction has no ChangeFactionView");
    return *view;
}

void GachaScene::ShowChangeFaction() {
    FactionView().Show([this](int factionId) { ChangeFactionClick(factionId); });
}

// The faction's id is not used: the screen is loaded again as a whole, and the quantities shown
// are set after that.
void GachaScene::ChangeFactionClick(int /*factionId*/) {
    LoadUI();
    SetCurrentQuantity();
}

}  // namespace Velkar
