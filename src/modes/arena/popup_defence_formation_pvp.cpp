#include "modes/arena/popup_defence_formation_pvp.h"

#include <algorithm>
#include <limits>

#include "battle/model/character_info.h"
#include "battle_view/hud/scene_boss_battle.h"
#include "battle_view/popups/popup_team_buff.h"
#include "core/local/local_data.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/input/pointer_target.h"
#include "heroes/lodge/hero_ui.h"
#include "heroes/model/owned_heroes.h"
#include "heroes/power/combat_power.h"
#include "heroes/roster/hero_panels.h"
#include "heroes/sorting/sorter.h"
#include "heroes/squad/squad_rules.h"
#include "modes/arena/arena_rules.h"
#include "modes/common/mode_screen.h"
#include "net/request/server_manager.h"
#include "records/battle/team_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/modes/modes_save.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_manager.h"
#include "widgets/filters/filter_character_bar.h"

namespace Velkar {

namespace {

glm::vec3 CentreOf(const Engine::Node& node) {
    const auto rect = node.Get<Engine::RectTransform>();
    if (!rect) return glm::vec3(0);
    const Engine::Rect& world = rect->WorldRect();
    return {world.x + world.width / 2, world.y + world.height / 2, 0};
}

std::string RaceName(const std::string& characterId) {
    const FollowerCharacter* row = HeroUi::RowOf(characterId);
    return row ? std::string(Engine::EnumName(row->race)) : std::string();
}

}  // namespace

void PopupDefenceFormationPvp::OnAwake() {
    characterCardTemplate->GetNode()->SetActive(false);
    for (const auto& slot : places->Children()) {
        auto anchor = slot->Require("slot");
        arrSlotPlayerItems.push_back(anchor);
        auto card = HeroUi::CardIn(*anchor).Self<CharacterCardViewItem>();
        listPlayerItems.push_back(card);
        card->OnClickedSelf = [this](CharacterCardViewItem& view) { OnSelectedCardClicked(view); };
        auto drag = card->GetNode()->Get<Engine::PointerHandlers>();
        if (!drag) drag = card->GetNode()->Add<Engine::PointerHandlers>();
        std::weak_ptr<CharacterCardViewItem> weak = card;
        drag->onBeginDrag = [this, weak](const Engine::PointerEvent& e) {
            if (auto view = weak.lock()) OnBeginDrag(*view, e);
        };
        drag->onDrag = [this, weak](const Engine::PointerEvent& e) {
            if (auto view = weak.lock()) OnDrag(*view, e);
        };
        drag->onEndDrag = [this, weak](const Engine::PointerEvent& e) {
            if (auto view = weak.lock()) OnEndDrag(*view, e);
        };
        card->GetNode()->SetActive(false);
    }
    filterCharacterBar->OnFilterRace = [this](const std::string& race) { Filter(race); };
    btnClose->onClick = Call(&PopupDefenceFormationPvp::OnKeyBack);
    btnConfirm->onClick = Call(&PopupDefenceFormationPvp::ListenerBtnConfirm);
    btnTeamBuff->onClick = Call(&PopupDefenceFormationPvp::ListenerBtnShowTeamBuff);
}

std::vector<std::string>* PopupDefenceFormationPvp::SavedFormation() const {
    User* save = GameData::TrySave();
    if (!save || !data) return nullptr;
    if (data->area == EditEquipmentType::ARENA)
        return save->pvp ? &save->pvp->defenceFormation : nullptr;
    if (data->area == EditEquipmentType::PRIZE_HUNT)
        return save->prizeHunt ? &save->prizeHunt->attackFormation : nullptr;
    return nullptr;
}

void PopupDefenceFormationPvp::OnActive(std::shared_ptr<Data> open) {
    Controller::OnActive(open);
    IsAsyncComplete = true;
    ClearDrag();
    currentCharacterFilter.clear();
    data = std::dynamic_pointer_cast<DefenceForMationData>(open);
    if (!data) data = std::make_shared<DefenceForMationData>();
    txtTitle->SetText(ModeText(data->area == EditEquipmentType::PRIZE_HUNT
                                   ? "STRING_PRIZE_HUNT_TEAM"
                                   : "STRING_ARENA_DEFENCE_TEAM"));
    std::vector<std::string> formation;
    if (const auto* saved = SavedFormation()) formation = *saved;
    const bool anyPlaced = std::any_of(formation.begin(), formation.end(),
                                       [](const std::string& id) { return !id.empty(); });
    const auto owned = OwnedHeroes::GetAllCharacterCards();
    if (!formation.empty() && !anyPlaced && !owned.empty()) formation[0] = owned.front()->genId;
    ShowPlayerFormation(formation);
    ShowPanelCompanions();
}

void PopupDefenceFormationPvp::OnHidden() {
    for (std::size_t i = 0; i < listPlayerItems.size(); ++i) ClearSlot(static_cast<int>(i));
    filterCharacterBar->ResetToAll();
    Controller::OnHidden();
}

void PopupDefenceFormationPvp::ShowPlayerFormation(const std::vector<std::string>& formation) {
    for (std::size_t i = 0; i < listPlayerItems.size(); ++i) {
        const auto hero = i < formation.size() && !formation[i].empty()
                              ? OwnedHeroes::Find(formation[i])
                              : Ref<InventoryCharacterCard>{};
        if (hero) {
            FillSlot(static_cast<int>(i), hero);
        } else {
            ClearSlot(static_cast<int>(i));
        }
    }
    UpdateCpAndTeamBuffPlayer();
}

void PopupDefenceFormationPvp::FillSlot(int slot, const Ref<InventoryCharacterCard>& hero) {
    auto& card = *listPlayerItems[static_cast<std::size_t>(slot)];
    card.GetNode()->SetActive(true);
    card.ResetAllData();
    card.SetData(hero);
}

void PopupDefenceFormationPvp::ClearSlot(int slot) {
    auto& card = *listPlayerItems[static_cast<std::size_t>(slot)];
    card.ResetAllData();
    card.InventoryData.Reset();
    card.CurrentCharacterId.clear();
    card.GetNode()->SetActive(false);
}

std::vector<std::string> PopupDefenceFormationPvp::Formation() const {
    std::vector<std::string> formation;
    for (const auto& card : listPlayerItems)
        formation.push_back(card->InventoryData ? card->InventoryData->genId : std::string());
    return formation;
}

void PopupDefenceFormationPvp::UpdateCpAndTeamBuffPlayer() {
    std::vector<CharacterInfo> team;
    for (const auto& card : listPlayerItems)
        if (card->InventoryData) team.emplace_back(*card->InventoryData);
    std::vector<const CharacterInfo*> heroes;
    for (const CharacterInfo& hero : team) heroes.push_back(&hero);
    const BonusAdderList sources = CalculatorCombatPower::GetAllBonusAdder();
    const std::int64_t power =
        heroes.empty() ? 0 : CalculatorCombatPower::CalculatorCombatPowerTeam(heroes, &sources);
    txtPlayerCp->SetText(NumberFormatUtil::FormatMoney(static_cast<double>(power)));
    listPlayerBuffId = CalculatorCombatPower::GetListIdTeamBuff(heroes);
    PaintTeamBuffPips(*playerBuffImages, listPlayerBuffId);
}

void PopupDefenceFormationPvp::ShowPanelCompanions() {
    listAllCharacter = Sorter::SortInventoryCharacterCard(OwnedHeroes::GetAllCharacterCards(),
                                                          FormationLocalData().FormationSorting());
    ShowAllCharacter(listAllCharacter);
    scroller->SetVerticalNormalizedPosition(1);
}

void PopupDefenceFormationPvp::ShowAllCharacter(
    const std::vector<Ref<InventoryCharacterCard>>& heroes) {
    Engine::Node& content = *scroller->GetNode()->Require("content");
    while (rosterPool.size() < heroes.size()) {
        auto copy =
            Engine::Instantiate(characterCardTemplate->NodePtr(), content.Self<Engine::Node>());
        auto card = copy->Get<CharacterCardViewItem>();
        card->OnClickedSelf = [this](CharacterCardViewItem& view) { OnChoosingCard(view); };
        rosterPool.push_back(card);
    }
    for (std::size_t i = 0; i < rosterPool.size(); ++i) {
        auto& card = *rosterPool[i];
        card.GetNode()->SetActive(i < heroes.size());
        if (i >= heroes.size()) continue;
        card.GetNode()->SetAsLastSibling();
        card.ResetAllData();
        card.SetData(heroes[i]);
    }
    txtEmptyRoster->GetNode()->SetActive(heroes.empty());
    RefreshRoster();
}

void PopupDefenceFormationPvp::RefreshRoster() {
    std::vector<ArenaRules::PlacedHero> placed;
    for (const auto& slot : listPlayerItems)
        if (slot->InventoryData)
            placed.push_back({slot->InventoryData->genId, slot->InventoryData->characterId});
    for (const auto& card : rosterPool) {
        if (!card->GetNode()->ActiveSelf() || !card->InventoryData) continue;
        const ArenaRules::RosterMark mark = ArenaRules::RosterMarkOf(
            {card->InventoryData->genId, card->InventoryData->characterId}, placed);
        card->SetSelected(mark.selected);
        // A placed card stays tappable to take it out; other copies of that hero rest.
        card->SetEnable(mark.enabled, mark.enabled || mark.selected);
    }
}

std::vector<CharacterCardViewItem*> PopupDefenceFormationPvp::RosterCards() const {
    std::vector<CharacterCardViewItem*> cards;
    for (const auto& card : rosterPool)
        if (card->GetNode()->ActiveSelf()) cards.push_back(card.get());
    return cards;
}

void PopupDefenceFormationPvp::Filter(std::string name) {
    if (name == currentCharacterFilter) return;
    std::vector<Ref<InventoryCharacterCard>> shown;
    for (const auto& hero : listAllCharacter) {
        if (name == FilterCharacterBar::kAll || RaceName(hero->characterId) == name)
            shown.push_back(hero);
    }
    currentCharacterFilter = std::move(name);
    ShowAllCharacter(shown);
}

void PopupDefenceFormationPvp::OnChoosingCard(CharacterCardViewItem& card) {
    if (!card.InventoryData) return;
    PlayUiSound(UiClipId::UI_formation_selectHero);
    const std::string genId = card.InventoryData->genId;
    for (std::size_t i = 0; i < listPlayerItems.size(); ++i) {
        const auto& slot = listPlayerItems[i];
        if (slot->InventoryData && slot->InventoryData->genId == genId) {
            ClearSlot(static_cast<int>(i));
            UpdateCpAndTeamBuffPlayer();
            RefreshRoster();
            return;
        }
    }
    // A copy of a placed hero cannot join: one hero stands in a team once.
    if (SlotOfCharacter(card.InventoryData->characterId) >= 0) return;
    for (std::size_t i = 0; i < listPlayerItems.size(); ++i) {
        if (listPlayerItems[i]->InventoryData) continue;
        FillSlot(static_cast<int>(i), card.InventoryData);
        break;
    }
    UpdateCpAndTeamBuffPlayer();
    RefreshRoster();
}

int PopupDefenceFormationPvp::SlotOfCharacter(const std::string& characterId) const {
    for (std::size_t i = 0; i < listPlayerItems.size(); ++i) {
        const auto& slot = listPlayerItems[i];
        if (slot->InventoryData && slot->InventoryData->characterId == characterId)
            return static_cast<int>(i);
    }
    return -1;
}

void PopupDefenceFormationPvp::OnSelectedCardClicked(CharacterCardViewItem& card) {
    if (draggingItemIndex >= 0 || !card.InventoryData) return;
    const int slot = SlotOfCharacter(card.InventoryData->characterId);
    if (slot < 0) return;
    ClearSlot(slot);
    PlayUiSound(UiClipId::UI_formation_removeHero);
    UpdateCpAndTeamBuffPlayer();
    RefreshRoster();
}

void PopupDefenceFormationPvp::OnBeginDrag(CharacterCardViewItem& item,
                                           const Engine::PointerEvent& pointer) {
    if (currentDraggingItem || !item.InventoryData) return;
    draggingItemIndex = SlotOfCharacter(item.InventoryData->characterId);
    if (draggingItemIndex < 0) return;
    currentDraggingItem = &item;
    PlayUiSound(UiClipId::UI_formation_moveHero);
    const auto rect = item.GetNode()->Get<Engine::RectTransform>();
    const glm::vec2 size = rect ? rect->Size() : glm::vec2(188);
    rectDraggableZone->AddChild(item.NodePtr());
    if (rect) {
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0.5F, 0.5F});
        rect->SetSizeDelta(size);
    }
    OnDrag(item, pointer);
}

void PopupDefenceFormationPvp::OnDrag(CharacterCardViewItem& item,
                                      const Engine::PointerEvent& pointer) {
    if (draggingItemIndex < 0 || currentDraggingItem != &item) return;
    item.Button().StopHoldRoutine();
    const auto zone = rectDraggableZone->Get<Engine::RectTransform>();
    const auto rect = item.GetNode()->Get<Engine::RectTransform>();
    if (zone && rect) rect->SetAnchoredPosition(zone->ToLocal(pointer.position));
}

void PopupDefenceFormationPvp::OnEndDrag(CharacterCardViewItem& item,
                                         const Engine::PointerEvent& pointer) {
    if (draggingItemIndex < 0 || currentDraggingItem != &item) return;
    const int from = draggingItemIndex;
    const auto zone = rectDraggableZone->Get<Engine::RectTransform>();
    bool inside = false;
    if (zone) {
        const glm::vec2 local = zone->ToLocal(pointer.position);
        const glm::vec2 size = zone->Size();
        inside = local.x >= 0 && local.y >= 0 && local.x <= size.x && local.y <= size.y;
    }
    int target = from;
    if (inside) {
        std::vector<glm::vec3> anchors;
        for (const auto& anchor : arrSlotPlayerItems) anchors.push_back(CentreOf(*anchor));
        target = Squad::NearestAnchor(CentreOf(*item.GetNode()), anchors, from);
    }
    if (target != from) {
        const auto a = static_cast<std::size_t>(from);
        const auto b = static_cast<std::size_t>(target);
        Place(*listPlayerItems[a]->GetNode(), *arrSlotPlayerItems[b]);
        Place(*listPlayerItems[b]->GetNode(), *arrSlotPlayerItems[a]);
        std::swap(listPlayerItems[a], listPlayerItems[b]);
        PlayUiSound(UiClipId::UI_formation_swapHero);
    } else {
        Place(*item.GetNode(), *arrSlotPlayerItems[static_cast<std::size_t>(from)]);
    }
    ClearDrag();
}

void PopupDefenceFormationPvp::Place(Engine::Node& card, Engine::Node& anchor) {
    anchor.AddChild(card.Self<Engine::Node>());
    if (const auto rect = card.Get<Engine::RectTransform>()) {
        rect->SetPivot({0.5F, 0.5F});
        rect->Stretch();
    }
    card.SetLocalScale(glm::vec3(1));
}

void PopupDefenceFormationPvp::ClearDrag() {
    currentDraggingItem = nullptr;
    draggingItemIndex = -1;
}

Engine::Task<> PopupDefenceFormationPvp::ListenerBtnConfirm() {
    const std::vector<std::string> formation = Formation();
    if (UserSaveUtilities::IsEmptyFormation(formation)) {
        ModeToast("STRING_FIGHT_REQUIP");
        co_return;
    }
    std::vector<std::string>* saved = SavedFormation();
    if (saved && !ArenaRules::FormationChanged(formation, *saved)) {
        OnKeyBack();
        co_return;
    }
    if (data->area == EditEquipmentType::ARENA) {
        ChangeDefenderFormationPvpRequest request;
        request.formation = formation;
        const auto answer = co_await ServerManager::Instance().ChangeDefenderFormationPvp(request);
        if (answer.Failed()) {
            co_await ServerManager::Instance().ShowErrorBox(answer);
            co_return;
        }
    } else if (data->area == EditEquipmentType::PRIZE_HUNT) {
        ChangeFormationRequest request;
        request.formation = formation;
        request.formationId = std::string(kPrizeHuntFormation);
        const auto answer = co_await ServerManager::Instance().ChangePrizehuntFormation(request);
        if (answer.Failed()) {
            co_await ServerManager::Instance().ShowErrorBox(answer);
            co_return;
        }
    } else {
        co_return;
    }
    // Read again: the save may have been replaced while the request ran.
    if (std::vector<std::string>* stored = SavedFormation()) *stored = formation;
    OnKeyBack();
}

Engine::Task<> PopupDefenceFormationPvp::ListenerBtnShowTeamBuff() {
    auto buffs = std::make_shared<PopupTeamBuff::PopupTeamBuffData>();
    buffs->ListBuffId = listPlayerBuffId;
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupTeamBuff::kScene), buffs);
}

}  // namespace Velkar
