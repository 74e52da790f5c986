#include "heroes/squad/panel_squad_formation.h"
#include "net/endpoints/heroes/hero_requests.h"

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "heroes/detail/level_up_scene.h"
#include "heroes/lodge/hero_ui.h"
#include "heroes/squad/squad_rules.h"
#include "heroes/stand/hero_stand.h"
#include "records/battle/team_records.h"
#include "records/boot/account_save.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_manager.h"
#include "services/battle_model/character_info.h"
#include "services/battle_model/hud_rules.h"
#include "services/battle_model/team_buff_data.h"
#include "services/gear/gear_card_view.h"
#include "services/gear/gear_scenes.h"
#include "services/power/combat_power.h"
#include "services/roster/owned_heroes.h"
#include "services/roster/sorter.h"
#include "widgets/lists/scroll_rect_util.h"

namespace Velkar {

namespace {

// The race filter's tabs, after "All".
constexpr std::string_view kFilterRaces[] = {"Human", "Beast", "Machine", "Immortal",
                                             "Transcended"};
constexpr std::string_view kAll = "All";
// The pool glides back to its start after a filter or a new showing.
constexpr float kPoolScrollSeconds = 0.1F;

}  // namespace

void PanelSquadFormation::OnAwake() {
    characterCardTemplates->GetNode()->SetActive(false);
    // Until a screen starts the panel it holds no squad: every place is empty and no buff lit.
    for (const auto& place : places->Children())
        place->Require("slot")->Require("card")->SetActive(false);
    ShowTeamBuff({});
    // One toggle per tab: All, then the races in the order of kFilterRaces.
    filterCharacterBar->onTabChanged = [this](int tab) {
        void (PanelSquadFormation::* const toggles[])(bool) = {
            &PanelSquadFormation::OnToggleAllChanged,
            &PanelSquadFormation::OnToggleHumanChanged,
            &PanelSquadFormation::OnToggleBeastChanged,
            &PanelSquadFormation::OnToggleMachineChanged,
            &PanelSquadFormation::OnToggleImmortalChanged,
            &PanelSquadFormation::OnTogglerTranscendedChanged};
        const int count = static_cast<int>(std::size(toggles));
        (this->*toggles[tab > 0 && tab < count ? tab : 0])(true);
    };
    const auto& slots = mainEquipmentSlots->Children();
    for (size_t i = 0; i < slots.size(); ++i) {
        const int index = static_cast<int>(i);
        const auto open = [this, index] { StartRoutine(OnEquipmentClicked(index)); };
        slots[i]->Require("tap")->Get<Engine::Button>()->onClick = open;
    }
}

void PanelSquadFormation::OnToggleAllChanged(bool isOn) {
    if (isOn) Filter(std::string(kAll));
}

void PanelSquadFormation::OnToggleHumanChanged(bool isOn) {
    if (isOn) Filter(std::string(kFilterRaces[0]));
}

void PanelSquadFormation::OnToggleBeastChanged(bool isOn) {
    if (isOn) Filter(std::string(kFilterRaces[1]));
}

void PanelSquadFormation::OnToggleMachineChanged(bool isOn) {
    if (isOn) Filter(std::string(kFilterRaces[2]));
}

void PanelSquadFormation::OnToggleImmortalChanged(bool isOn) {
    if (isOn) Filter(std::string(kFilterRaces[3]));
}

void PanelSquadFormation::OnTogglerTranscendedChanged(bool isOn) {
    if (isOn) Filter(std::string(kFilterRaces[4]));
}

void PanelSquadFormation::OnEnable() {
    Engine::Component::OnEnable();
    panelRace->SetActive(false);
    // The leader's gear slots answer taps whether or not a squad was started, so they show what
    // a tap opens whenever the panel is in sight.
    ShowMainEquipment();
}

void PanelSquadFormation::InitSquad(FormationScene* formation) {
    txtSquadHint->GetNode()->SetActive(false);
    btnRace->onClick = [this] { ListenerBtnRace(true); };
    btnCloseRacePanel->onClick = [this] { ListenerBtnRace(false); };
    btnShowBuffPlayer->onClick = [this] { StartRoutine(ListenerBtnShowTeamBuff()); };
    poolCharacterCardView.clear();
    dictCharacterCard.clear();
    rootFollowers3DView.clear();
    listBtnCharacter3D.clear();
    follower3DModels.clear();
    Engine::Node& content = *characterContainer->GetNode()->Require("content");
    for (int i = 0; i < kPoolCardsMadeAhead; ++i) {
        auto copy =
            Engine::Instantiate(characterCardTemplates->NodePtr(), content.Self<Engine::Node>());
        copy->SetActive(false);
        poolCharacterCardView.push_back(copy->Get<CharacterCardViewItem>());
    }
    for (const auto& place : places->Children()) {
        const int index = static_cast<int>(rootFollowers3DView.size());
        auto root = place->Require("root3D");
        rootFollowers3DView.push_back(root);
        follower3DModels.push_back(root->Require("stand")->Get<HeroStand>());
        auto tap = root->Require("tap3D")->Get<Engine::Button>();
        // The hero screen covers the roster, which stops its routines: the flow runs on by
        // itself to refresh the places when that screen closes.
        tap->onClick = [this, index] {
            Engine::RunDetached(ListenerCharacter3DClick(index), "a hero opened from the squad");
        };
        listBtnCharacter3D.push_back(tap);
    }
    team.Bind(*places, rectDraggableZone.Ptr(),
              {.onTapped = [this](CharacterCardViewItem& view) { OnSelectedCardClicked(&view); },
               .onHeld =
                   [this](CharacterCardViewItem& view) {
                       Engine::RunDetached(ShowCharacterInfo(view.InventoryData),
                                           "a hero opened from the squad");
                   },
               .onSwapped = [this](int a, int b) { SwapStands(a, b); }});
    listPlayerBuffId.clear();
    const std::pair<Engine::UiImage*, RaceCharacterType> icons[] = {
        {iconRaceHuman.Ptr().get(), RaceCharacterType::Human},
        {iconRaceBeast.Ptr().get(), RaceCharacterType::Beast},
        {iconRaceMachine.Ptr().get(), RaceCharacterType::Machine},
        {iconRaceImmortal.Ptr().get(), RaceCharacterType::Immortal},
        {iconRaceTranscended.Ptr().get(), RaceCharacterType::Transcended}};
    if (auto* iconManager = IconManager::TryInstance()) {
        for (const auto& [image, race] : icons) {
            if (const Engine::Sprite* sprite = iconManager->GetRaceIcon(race))
                image->SetSprite(*sprite);
        }
    }
    isInit = false;
    formationScene = formation;
    ScrollPoolToStart();
}

void PanelSquadFormation::ShowSquad() {
    team.ForgetDrag();
    currentCharacterFilter.clear();
    if (isInit) {
        RefreshSquad();
    } else {
        const User* save = GameData::TrySave();
        const std::vector<std::string> saved = save && save->formationHeroes
                                                   ? save->formationHeroes->mainFormation
                                                   : std::vector<std::string>{};
        const auto byRarity = Sorter::SortInventoryCharacterCard(
            OwnedHeroes::GetAllCharacterCards(), SortStyle::Rarity);
        const std::vector<std::string> shown = Squad::PlacesToShow(saved, byRarity);
        for (int i = 0; i < team.Count(); ++i) {
            const auto place = static_cast<size_t>(i);
            const auto hero = place < shown.size() && !shown[place].empty()
                                  ? OwnedHeroes::Find(shown[place])
                                  : Engine::Ref<InventoryCharacterCard>{};
            if (hero) {
                FillPlace(i, hero);
            } else {
                ClearPlace(i);
            }
        }
        UpdateCpAndTeamBuffPlayer();
        ShowAllCharacter(byRarity);
        isInit = true;
    }
    ShowMainEquipment();
    filterCharacterBar->SelectWithoutNotify(0);
    ScrollPoolToStart();
}

void PanelSquadFormation::RefreshSquad() {
    for (int i = 0; i < team.Count(); ++i) {
        CharacterCardViewItem& card = team.Card(i);
        if (!card.InventoryData) continue;
        if (const auto owned = OwnedHeroes::Find(card.InventoryData->genId)) {
            card.SetData(owned);
        } else {
            ClearPlace(i);
        }
    }
    for (auto it = dictCharacterCard.begin(); it != dictCharacterCard.end();) {
        if (const auto owned = OwnedHeroes::Find(it->first)) {
            it->second->SetData(owned);
            ++it;
        } else {
            it->second->GetNode()->SetActive(false);
            it = dictCharacterCard.erase(it);
        }
    }
    // Heroes gained since the pool was filled join it.
    std::vector<Engine::Ref<InventoryCharacterCard>> added;
    for (const auto& hero : Sorter::SortInventoryCharacterCard(OwnedHeroes::GetAllCharacterCards(),
                                                               SortStyle::Rarity)) {
        if (!dictCharacterCard.contains(hero->genId)) added.push_back(hero);
    }
    if (!added.empty()) ShowAllCharacter(added);
    UpdateCpAndTeamBuffPlayer();
}

void PanelSquadFormation::ResetView() {
    for (const auto& card : poolCharacterCardView) card->GetNode()->SetActive(false);
    dictCharacterCard.clear();
    for (const auto& card : team.Cards()) {
        card->ResetAllData();
        card->GetNode()->SetActive(false);
    }
    filterCharacterBar->SelectWithoutNotify(0);
    currentCharacterFilter = std::string(kAll);
    isInit = false;
    arranged = false;
}

HeroStand* PanelSquadFormation::StandOf(int place) const {
    if (place < 0 || place >= static_cast<int>(follower3DModels.size())) return nullptr;
    return follower3DModels[static_cast<size_t>(place)].get();
}

void PanelSquadFormation::FillPlace(int place, const Engine::Ref<InventoryCharacterCard>& hero) {
    team.Fill(place, hero);
    Load3DCharacterModel(place, hero->characterId);
}

void PanelSquadFormation::ClearPlace(int place) {
    team.Clear(place);
    Load3DCharacterModel(place, std::string());
}

std::shared_ptr<CharacterCardViewItem> PanelSquadFormation::TakePoolCard() {
    for (const auto& card : poolCharacterCardView) {
        if (!card->GetNode()->ActiveSelf()) return card;
    }
    Engine::Node& content = *characterContainer->GetNode()->Require("content");
    auto copy =
        Engine::Instantiate(characterCardTemplates->NodePtr(), content.Self<Engine::Node>());
    auto card = copy->Get<CharacterCardViewItem>();
    poolCharacterCardView.push_back(card);
    return card;
}

void PanelSquadFormation::ShowAllCharacter(
    const std::vector<Engine::Ref<InventoryCharacterCard>>& heroes) {
    for (const auto& hero : heroes) {
        const auto card = TakePoolCard();
        card->GetNode()->SetActive(true);
        card->GetNode()->SetAsLastSibling();
        card->ResetAllData();
        card->SetData(hero);
        card->OnClickedSelf = [this](CharacterCardViewItem& view) { OnChoosingCard(view); };
        card->OnHoldSelf = [this](CharacterCardViewItem& view) {
            StartRoutine(ShowCharacterInfo(view.InventoryData));
        };
        const bool placed = team.PlaceOfCard(hero->genId) >= 0;
        card->SetSelected(placed);
        card->SetEnable(!placed, true);
        dictCharacterCard[hero->genId] = card;
    }
    for (const auto& place : team.Cards()) {
        if (place->InventoryData) ShowSameHeroInPool(false, place->CurrentCharacterId);
    }
    txtEmptyPool->GetNode()->SetActive(dictCharacterCard.empty());
}

void PanelSquadFormation::ShowSameHeroInPool(bool enable, const std::string& characterId) {
    for (const auto& [genId, card] : dictCharacterCard) {
        if (card->CurrentCharacterId == characterId) card->SetEnable(enable, enable);
    }
}

void PanelSquadFormation::OnChoosingCard(CharacterCardViewItem& card) {
    if (!card.InventoryData) return;
    const std::string genId = card.InventoryData->genId;
    const std::string heroId = card.InventoryData->characterId;
    const auto pooled = dictCharacterCard.find(genId);
    if (pooled != dictCharacterCard.end() && pooled->second->IsHighLight()) {
        pooled->second->SetSelected(false);
        if (const int place = team.PlaceOfCard(genId); place >= 0) {
            ClearPlace(place);
            ShowSameHeroInPool(true, heroId);
            UpdateCpAndTeamBuffPlayer();
            arranged = true;
        }
        return;
    }
    for (int i = 0; i < team.Count(); ++i) {
        const CharacterCardViewItem& place = team.Card(i);
        if (place.InventoryData || place.CurrentCharacterId == Squad::kMainCharacterId) continue;
        SoundManager::PlayUi(UiClipId::UI_tap, this);
        if (pooled != dictCharacterCard.end()) pooled->second->SetSelected(true);
        FillPlace(i, card.InventoryData);
        ShowSameHeroInPool(false, heroId);
        UpdateCpAndTeamBuffPlayer();
        arranged = true;
        return;
    }
}

void PanelSquadFormation::OnSelectedCardClicked(CharacterCardViewItem* card) {
    if (!card || team.Dragging() || !card->InventoryData || card->InventoryData->genId.empty())
        return;
    const std::string genId = card->InventoryData->genId;
    const std::string heroId = card->CurrentCharacterId;
    const int place = team.PlaceOf(heroId);
    if (place < 0) return;
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    ClearPlace(place);
    if (const auto pooled = dictCharacterCard.find(genId); pooled != dictCharacterCard.end())
        pooled->second->SetSelected(false);
    ShowSameHeroInPool(true, heroId);
    UpdateCpAndTeamBuffPlayer();
    arranged = true;
}

void PanelSquadFormation::SwapPositionPlayerItem(int a, int b) {
    team.Swap(a, b);
}

void PanelSquadFormation::SwapStands(int a, int b) {
    const auto ia = static_cast<size_t>(a);
    const auto ib = static_cast<size_t>(b);
    // The standing heroes change places with their cards, under the tap areas.
    const auto standA = follower3DModels[ia]->NodePtr();
    const auto standB = follower3DModels[ib]->NodePtr();
    rootFollowers3DView[ib]->AddChild(standA);
    rootFollowers3DView[ia]->AddChild(standB);
    standA->SetAsFirstSibling();
    standB->SetAsFirstSibling();
    for (const auto& stand : {standA, standB}) {
        if (const auto rect = stand->Get<Engine::RectTransform>()) rect->Stretch();
    }
    std::swap(follower3DModels[ia], follower3DModels[ib]);
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    UpdateCpAndTeamBuffPlayer();
    arranged = true;
}

void PanelSquadFormation::Load3DCharacterModel(int place, const std::string& characterId) {
    if (HeroStand* stand = StandOf(place)) stand->Show(characterId);
}

void PanelSquadFormation::UpdateCpAndTeamBuffPlayer() {
    txtPlayerCp->SetText(NumberFormatUtil::FormatMoney(static_cast<double>(team.TeamPower())));
    listPlayerBuffId = team.TeamBuffIds();
    ShowTeamBuff(listPlayerBuffId);
}

void PanelSquadFormation::ShowTeamBuff(const std::vector<std::string>& listBuff) {
    const auto& images = playerBuffImages->Children();
    const auto pips = TeamBuffPips(TeamBuffTableIds(), listBuff, static_cast<int>(images.size()));
    for (size_t i = 0; i < pips.size(); ++i) {
        auto image = images[i]->Get<Engine::UiImage>();
        if (!image) continue;
        image->SetSprite(pips[i].red ? redBuffSprite : blueBuffSprite);
        image->colour = {1, 1, 1, pips[i].shown ? 1.0F : 0.0F};
    }
}

std::vector<std::string> PanelSquadFormation::MainEquipmentShown() const {
    std::vector<std::string> shown;
    for (const auto& slot : mainEquipmentSlots->Children()) {
        const auto card = slot->Require("card");
        const auto& piece = card->Get<Gear::EquipmentCardViewV2>()->Card();
        shown.push_back(card->ActiveSelf() && piece ? piece->genId : std::string());
    }
    return shown;
}

void PanelSquadFormation::ShowMainEquipment() {
    const User* save = GameData::TrySave();
    const MainCharacterData* main =
        save && save->inventory ? save->inventory->mainCharacter.TryGet() : nullptr;
    const auto& slots = mainEquipmentSlots->Children();
    for (size_t i = 0; i < slots.size(); ++i) {
        const auto piece = main ? Squad::MainCharacterPiece(*main, save->inventory->equipmentCards,
                                                            static_cast<int>(i))
                                : Engine::Ref<InventoryEquipmentCard>{};
        const auto card = slots[i]->Require("card");
        card->SetActive(static_cast<bool>(piece));
        slots[i]->Require("empty")->SetActive(!piece);
        if (piece) {
            const int index = static_cast<int>(i);
            card->Get<Gear::EquipmentCardViewV2>()->SetItemView(
                piece, [this, index] { StartRoutine(OnEquipmentClicked(index)); });
        }
    }
}

Engine::Task<> PanelSquadFormation::OnEquipmentClicked(int index) {
    const User* save = GameData::TrySave();
    const MainCharacterData* main =
        save && save->inventory ? save->inventory->mainCharacter.TryGet() : nullptr;
    const auto piece =
        main ? Squad::MainCharacterPiece(*main, save->inventory->equipmentCards, index)
             : Engine::Ref<InventoryEquipmentCard>{};
    if (!piece) {
        Engine::LogInfo(Engine::LogChannel::General, "Null equipment");
        co_return;
    }
    if (!Utilities::CheckUnlockFeature("roster")) co_return;
    auto data = std::make_shared<EquipmentSceneData>();
    data->inventoryEquipmentCard = piece;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(GearScenes::kEquipmentInfo), data);
    if (answer && answer->Result == ReturnedData::YES) UpdateCpAndTeamBuffPlayer();
    ShowMainEquipment();
}

Engine::Task<> PanelSquadFormation::ListenerBtnShowTeamBuff() {
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    auto data = std::make_shared<PopupTeamBuffData>();
    data->ListBuffId = listPlayerBuffId;
    co_await SceneManager::Instance().PopupAndClose(std::string(kTeamBuffScene), data);
}

void PanelSquadFormation::ListenerBtnRace(bool isShow) {
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    panelRace->SetActive(isShow);
}

Engine::Task<> PanelSquadFormation::ListenerCharacter3DClick(int index) {
    if (!team.Filled(index)) co_return;
    characterCardIndexSelected = index;
    if (!Utilities::CheckUnlockFeature("roster")) co_return;
    const auto hero = team.Card(index).InventoryData;
    auto data = std::make_shared<LevelUpSceneData>();
    data->characterInventoryCard = hero;
    data->currentShowCards = {hero};
    co_await SceneManager::Instance().AsyncViewAndClose(std::string(LevelUpScene::kScene), true,
                                                        data);
    if (IsDestroyed()) co_return;
    RefreshSquad();
}

Engine::Task<> PanelSquadFormation::ShowCharacterInfo(Engine::Ref<InventoryCharacterCard> hero) {
    if (!hero || !Utilities::CheckUnlockFeature("roster")) co_return;
    auto data = std::make_shared<LevelUpSceneData>();
    data->characterInventoryCard = hero;
    data->currentShowCards = {hero};
    co_await SceneManager::Instance().AsyncViewAndClose(std::string(LevelUpScene::kScene), true,
                                                        data);
    if (IsDestroyed()) co_return;
    // The hero screen leads to the lodge: every card is read again, so the heroes retired there
    // leave the places and the pool along with the refresh of this one.
    RefreshSquad();
}

bool PanelSquadFormation::CanMoveNextCharacter(int direction) const {
    return Squad::NextFilledPlace(team.FilledPlaces(), characterCardIndexSelected, direction) >= 0;
}

Engine::Ref<InventoryCharacterCard> PanelSquadFormation::MoveNextCharacter(int direction) {
    const int next =
        Squad::NextFilledPlace(team.FilledPlaces(), characterCardIndexSelected, direction);
    if (next < 0) return {};
    characterCardIndexSelected = next;
    return team.Card(next).InventoryData;
}

void PanelSquadFormation::Filter(std::string filterChar) {
    if (filterChar == currentCharacterFilter) return;
    for (const auto& [genId, card] : dictCharacterCard) {
        card->GetNode()->SetActive(filterChar == kAll ||
                                   FormationPlaces::RaceName(card->CurrentCharacterId) ==
                                       filterChar);
    }
    currentCharacterFilter = std::move(filterChar);
    ScrollPoolToStart();
}

void PanelSquadFormation::ScrollPoolToStart() {
    ScrollRectUtil::ScrollTo(*characterContainer, 0, 0, kPoolScrollSeconds);
}

Engine::Task<> PanelSquadFormation::SaveIfArranged() {
    if (!arranged) co_return;
    arranged = false;
    co_await CheckChangeFormation();
}

Engine::Task<bool> PanelSquadFormation::CheckChangeFormation() {
    std::vector<Squad::PlaceContent> contents;
    for (const auto& place : team.Cards()) {
        contents.push_back({place->InventoryData ? place->InventoryData->genId : std::string(),
                            place->CurrentCharacterId});
    }
    const std::vector<std::string> formation = Squad::FormationToSave(contents);
    User* save = GameData::TrySave();
    if (!save) co_return false;
    if (!save->formationHeroes) save->formationHeroes = Engine::MakeRef<FormationData>();
    if (!Squad::NeedsSave(formation, save->formationHeroes->mainFormation)) co_return false;
    // The save is optimistic: the formation is the player's at once, the request runs on.
    save->formationHeroes->mainFormation = formation;
    ChangeFormationRequest request;
    request.formation = formation;
    HeroRequests::ChangeFormation(std::move(request));
    co_return true;
}

}  // namespace Velkar
