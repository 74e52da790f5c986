#include "battle_view/lobby/scene_lobby_battle_3d.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "battle/core/core_manager.h"
#include "battle/logic/team_buff_manager.h"
#include "battle/model/battle_data.h"
#include "battle/modes/mode_battle_screens.h"
#include "battle/modes/mode_battles.h"
#include "battle/modes/simulate_requestors.h"
#include "battle_view/hud/hud_rules.h"
#include "battle_view/hud/scene_boss_battle.h"
#include "battle_view/lobby/lobby_stage.h"
#include "battle_view/popups/battle_services.h"
#include "battle_view/popups/popup_team_buff.h"
#include "campaign/grand/grand_manager.h"
#include "campaign/grand/grand_util.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "core/time/time_utils.h"
#include "engine/log/log.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "net/request/server_manager.h"
#include "records/battle/team_records.h"
#include "records/campaign/campaign_save.h"
#include "records/campaign/tower_bounty_config.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/guild/guild_save.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/hero_wire.h"
#include "records/modes/modes_save.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/overlay/tool_tip.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_ids.h"
#include "social/tutorial/tutorial_manager.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar {
namespace {

// The ground is shown from above inside the touch zone, with this margin around the slots.
constexpr float kGroundMargin = 1.6F;
constexpr float kDragLift = 0.15F;

RaceCharacterType RaceOf(const std::string& heroId) {
    const ConfigAll* config = BattleData::TryConfig();
    const auto* row = config ? config->FollowerCharacterRef.Find(heroId) : nullptr;
    return row && *row ? (*row)->race : RaceCharacterType::Unknown;
}

std::vector<std::string> TeamBuffIds(const CharacterInfoList& team) {
    std::vector<RaceCharacterType> races;
    for (const auto& hero : team) {
        if (hero) races.push_back(RaceOf(hero->CharacterId));
    }
    if (races.empty()) return {};
    TeamBuffManager buffs;
    buffs.CheckTeamBuff(races);
    return buffs.ListBuffId();
}

// The team's power by the heroes' calculator; an unbound calculator counts nothing.
std::int64_t TeamPower(const CharacterInfoList& team) {
    std::int64_t total = 0;
    const User* save = GameData::TrySave();
    for (const auto& hero : team) {
        if (!hero) continue;
        const auto* card =
            save && save->inventory ? save->inventory->characterCards.Find(hero->GenId) : nullptr;
        if (card && *card && CharacterCardViewItem::CombatPowerOf) {
            total += CharacterCardViewItem::CombatPowerOf(**card);
        }
    }
    return total;
}

bool IsGuildBoss(BattleState kind) {
    return kind == BattleState::GuildSoloBoss || kind == BattleState::GuildTeamBoss ||
           kind == BattleState::TwistedBoss;
}

bool IsReplayed(BattleState kind) {
    switch (kind) {
        case BattleState::Pvp:
        case BattleState::TokensHunter:
        case BattleState::Friend:
        case BattleState::ArcaneMaze:
        case BattleState::HeroTrial:
        case BattleState::GrandAdventure:
            return true;
        default:
            return false;
    }
}

// The hero ids of a formation of gen ids, an empty text for an empty slot.
std::vector<std::string> HeroIds(const Formation& formation, const HeroTable& heroes) {
    std::vector<std::string> ids;
    for (const std::string& genId : formation) {
        const auto* hero = heroes.Find(genId);
        ids.push_back(hero && *hero ? (*hero)->CharacterId : "");
    }
    return ids;
}

// The requestor of a replayed mode battle, from the lobby's target.
std::shared_ptr<ISimulateBattleRequestor> ReplayRequestor(const LobbyInternalData& data,
                                                          const Formation& formation) {
    switch (data.battleState) {
        case BattleState::Pvp: {
            bool piggyBank = false;
            Pending("shop", "the piggy bank flag of an arena battle");
            return std::make_shared<ArenaSimulateRequestor>(data.enemyPvpData, piggyBank);
        }
        case BattleState::TokensHunter:
            return std::make_shared<TokenHunterSimulateRequestor>(data.tokenPvpData, formation);
        case BattleState::Friend:
            return std::make_shared<FriendSimulateRequestor>(data.friendPvpData);
        case BattleState::ArcaneMaze: {
            ArcaneMazeBattleData battle;
            battle.slotData = data.mazeSlotData;
            return std::make_shared<ArcaneMazeSimulateRequestor>(battle);
        }
        default: {
            GrandUtil* grand = GrandUtil::TryInstance();
            const CellPosition at =
                grand ? grand->GetCurrentPosition(data.IdStage) : CellPosition{};
            return std::make_shared<GrandSimulateBattleRequestor>(data.IdStage,
                                                                  glm::ivec2{at.x, at.y});
        }
    }
}

// Starts the battle of the lobby's kind; true when it began. A refused start has been shown.
Engine::Task<bool> RequestByKind(LobbyInternalData data, Formation formation) {
    switch (data.battleState) {
        case BattleState::BossLoop:
            co_return co_await RequestBossBattleAsync(data.IsNeedLoadMap);
        case BattleState::Tower: {
            std::string name = TowerName(data.towerType);
            const User* save = GameData::TrySave();
            if (save && UserSaveUtilities::IsLimitChallengeTower(*save, name)) {
                const ConfigAll* config = BattleData::TryConfig();
                const int limit =
                    config && config->TowerConstant ? config->TowerConstant->limit : 0;
                if (auto* toast = ToastMessageController::TryInstance())
                    toast->PopupToastMessage(
                        fmt::format(fmt::runtime(TranslateText("STRING_TOWER_LIMITED")), limit));
                co_return false;
            }
            if (!Utilities::CheckCorrectTowerBattle(name)) {
                auto message = std::make_shared<PopupMessage::MessageData>();
                message->Title = "STRING_NOTICE";
                message->Message = "STRING_ERROR_REFRESH";
                message->Yes = "STRING_CONFIRMATION";
                co_await SceneManager::Instance().PopupAndClose(std::string(PopupMessage::kScene),
                                                                message);
                co_return false;
            }
            co_return co_await RequestTowerBattle(data.towerType);
        }
        case BattleState::GuildSoloBoss:
        case BattleState::GuildTeamBoss:
        case BattleState::TwistedBoss:
            co_return co_await RequestDungeonBattle(data.bossId, data.battleState);
        case BattleState::HeroTrial: {
            int stage = 0;
            try {
                stage = std::stoi(data.IdStage);
            } catch (const std::exception&) {
                Engine::LogWarning(Engine::LogChannel::Battle, "hero trial stage '{}' is no number",
                                   data.IdStage);
                co_return false;
            }
            co_return co_await RequestSimulateBattle(
                std::make_shared<HeroTrailBattleSimulateRequestor>(
                    stage, HeroBattleRequests(HeroIds(formation, data.playerHeroes))));
        }
        case BattleState::Pvp:
        case BattleState::TokensHunter:
        case BattleState::Friend:
        case BattleState::ArcaneMaze:
        case BattleState::GrandAdventure:
            co_return co_await RequestSimulateBattle(ReplayRequestor(data, formation));
        default:
            co_return false;
    }
}

// The save's record of the formation of the lobby's kind; null for the kinds that keep none here.
std::vector<std::string>* StoredFormation(User& save, const LobbyInternalData& data) {
    switch (data.battleState) {
        case BattleState::BossLoop:
            if (!save.formationHeroes) save.formationHeroes = Engine::MakeRef<FormationData>();
            return &save.formationHeroes->mainFormation;
        case BattleState::Tower: {
            TowerInfo* tower = TowerRecord(save, data.towerType);
            return tower ? &tower->lstHeroId : nullptr;
        }
        case BattleState::Pvp:
            return save.pvp ? &save.pvp->attackFormation : nullptr;
        case BattleState::GuildSoloBoss:
            return save.guild && save.guild->soloBoss ? &save.guild->soloBoss->formations : nullptr;
        case BattleState::GuildTeamBoss:
            return save.guild && save.guild->teamBoss ? &save.guild->teamBoss->formations : nullptr;
        case BattleState::GrandAdventure: {
            GrandManager* grand = GrandManager::TryInstance();
            Grand::LevelData* level = grand ? grand->GetLevelData(data.IdStage) : nullptr;
            return level ? &level->Formation : nullptr;
        }
        case BattleState::TokensHunter:
        case BattleState::Friend:
        case BattleState::ArcaneMaze:
        case BattleState::TwistedBoss:
            Pending(data.battleState == BattleState::ArcaneMaze    ? "maze"
                    : data.battleState == BattleState::TwistedBoss ? "guild"
                                                                   : "modes",
                    "keep the lobby's formation of " + Engine::EnumName(data.battleState));
            return nullptr;
        default:
            return nullptr;
    }
}

}  // namespace

SceneLobbyBattle3D::BattleRequest SceneLobbyBattle3D::requestBattle;
SceneLobbyBattle3D::FormationSender SceneLobbyBattle3D::sendFormation;

void SceneLobbyBattle3D::OnAwake() {
    btnBattle->onClick = Call(&SceneLobbyBattle3D::ListenerBtnBattle);
    btnBack->onClick = Call(&SceneLobbyBattle3D::OnKeyBack);
    resetFormation->onClick = Call(&SceneLobbyBattle3D::ListenerBtnResetFormation);
    btnRace->onClick = Call(&SceneLobbyBattle3D::ListenerBtnRace);
    btnCloseRacePanel->onClick = Call(&SceneLobbyBattle3D::ListenerBtnRace);
    btnShowBuffPlayer->onClick = [this] { StartRoutine(ShowTeamBuff(false)); };
    btnShowBuffEnemy->onClick = [this] { StartRoutine(ShowTeamBuff(true)); };
    auto zone = draggableUI->Get<Engine::PointerHandlers>();
    if (!zone) zone = draggableUI->Add<Engine::PointerHandlers>();
    zone->onClick = [this](const Engine::PointerEvent& e) { OnClick(e.position); };
    zone->onBeginDrag = [this](const Engine::PointerEvent& e) { OnBeginDrag(e.position); };
    zone->onDrag = [this](const Engine::PointerEvent& e) { OnDrag(e.position); };
    zone->onEndDrag = [this](const Engine::PointerEvent& e) { OnEndDrag(e.position); };
    size_t index = 0;
    for (const auto& child : listToggles->Children()) {
        auto toggle = child->Get<Toggle>();
        if (!toggle || index >= kFilters.size()) continue;
        const std::string filter(kFilters[index++]);
        toggle->onValueChanged = [this, filter](bool on) {
            if (on) Filter(filter);
        };
    }
}

void SceneLobbyBattle3D::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    btnBack->GetNode()->SetActive(true);
    IsAsyncComplete = true;
    draggingIndex = -1;
    targetIndex = -1;
    currentCharacterFilter.clear();
    ready = false;
    battleRunning = false;
    ShowMainMenuBars(false);
    const auto view = std::dynamic_pointer_cast<LobbyViewData>(data);
    currentData = std::make_unique<LobbyInternalData>(view ? *view : LobbyViewData());
    titleGroup->SetActive(currentData->applyTitle);
    txtTitle->SetText(currentData->titleString);
    panelRace->SetActive(false);
    UpdateAura(-1);
    ActiveCanvasEvent(false);
    StartRoutine(LobbyBeginTask());
}

void SceneLobbyBattle3D::OnHidden() {
    ready = false;
    // The menu the lobby took away comes back with whatever is shown next (the battle screen
    // sets its own look), so the home finds it again after the fight.
    ShowMainMenuBars(true);
    Controller::OnHidden();
}

Engine::Task<> SceneLobbyBattle3D::LobbyBeginTask() {
    // Input comes back on every way out, a failed opening included, so back always works.
    struct Unblock {
        SceneLobbyBattle3D* screen;
        ~Unblock() { screen->ActiveCanvasEvent(true); }
    } unblock{this};
    stage = LobbyStage::Make();
    std::exception_ptr failure;
    try {
        co_await stage->Prepare(currentData->battleState, currentData->enviromentId);
        currentPlayerFormation = FixFormation(currentData->playerFormation,
                                              currentData->playerHeroes, currentData->applyHp);
        currentPlayerFormation.resize(kFormationSlots);
        if (TutorialStartsEmpty()) currentPlayerFormation.assign(kFormationSlots, "");
        enemyTeam = currentData->enemyFormation;
        for (auto& enemy : enemyTeam) {
            if (enemy && currentData->applyHp && enemy->HpPercent <= 0) enemy = {};
        }
        const CharacterInfoList players = FormationHeroes(currentPlayerFormation);
        stage->Show(players, enemyTeam);
        ShowEnemyUIInfo();
        co_await stage->Entrance(HasFilledSlot(currentPlayerFormation));
    } catch (const Engine::TaskCanceled&) {
        throw;
    } catch (const std::exception& error) {
        Engine::LogWarning(Engine::LogChannel::Battle, "the lobby opened without its scene: {}",
                           error.what());
        failure = std::current_exception();
    }
    ReloadView();
    if (auto first = listToggles->Children().empty()
                         ? nullptr
                         : listToggles->Children().front()->Get<Toggle>()) {
        first->SetIsOnWithoutNotify(true);
    }
    ready = true;
    if (failure) {
        if (auto* toast = ToastMessageController::TryInstance())
            toast->PopupToastMessage(TranslateText("STRING_LOBBY_NOT_READY"));
    }
    TutorialTask();
}

CharacterInfoList SceneLobbyBattle3D::FormationHeroes(const Formation& formation) const {
    CharacterInfoList heroes;
    for (const std::string& id : formation) {
        const auto* hero = id.empty() ? nullptr : currentData->playerHeroes.Find(id);
        heroes.push_back(hero ? *hero : Ref<CharacterInfo>());
    }
    return heroes;
}

void SceneLobbyBattle3D::ReloadView() {
    std::vector<Ref<CharacterInfo>> heroes;
    for (const auto& [genId, hero] : currentData->playerHeroes) {
        if (!hero) continue;
        if (!currentCharacterFilter.empty() && currentCharacterFilter != "All" &&
            Engine::EnumName(RaceOf(hero->CharacterId)) != currentCharacterFilter)
            continue;
        heroes.push_back(hero);
    }
    SortHeroes(heroes);
    MovePriorityFirst(heroes, currentData->priorityList);
    shownCards.clear();
    while (cardPool.size() < heroes.size()) {
        cardPool.push_back(
            Engine::Instantiate(heroCardTemplate.Ptr(), heroCardTemplate->ParentPtr()));
    }
    for (size_t i = 0; i < cardPool.size(); ++i) {
        cardPool[i]->SetActive(i < heroes.size());
        if (i >= heroes.size()) continue;
        const auto& hero = heroes[i];
        auto card = cardPool[i]->GetInChildren<CharacterCardViewItem>(true);
        card->SetView(hero->CharacterId, hero->Star, hero->Level, true);
        card->SetEnableHp(currentData->applyHp);
        card->SetEnableCD(currentData->applyCD);
        if (currentData->applyHp) card->SetHpFill(hero->HpPercent);
        if (currentData->applyCD) card->SetCDFill(hero->CooldownPercent);
        card->SetMerchant(hero->IsMerchant);
        const std::string genId = hero->GenId;
        card->OnClickedSelf = [this, genId](CharacterCardViewItem&) { OnChoosingCard(genId); };
        card->OnHoldSelf = [this](CharacterCardViewItem&) { OnCardHold(); };
        shownCards.push_back(genId);
    }
    txtEmptyHeroes->GetNode()->SetActive(heroes.empty());
    RefreshAll();
}

std::vector<std::string> SceneLobbyBattle3D::ShownCards() const {
    return shownCards;
}

Engine::Node* SceneLobbyBattle3D::CardNode(const std::string& genId) const {
    for (size_t i = 0; i < shownCards.size(); ++i) {
        if (shownCards[i] == genId) return cardPool[i].get();
    }
    return nullptr;
}

void SceneLobbyBattle3D::RefreshAll() {
    RefreshCards();
    RefreshPlates();
    UpdateCpAndTeamBuffPlayer();
}

void SceneLobbyBattle3D::RefreshCards() {
    for (size_t i = 0; i < shownCards.size(); ++i) {
        auto card = cardPool[i]->GetInChildren<CharacterCardViewItem>(true);
        const CardStatus status =
            GetCardStatus(shownCards[i], currentPlayerFormation, currentData->playerHeroes);
        const auto* hero = currentData->playerHeroes.Find(shownCards[i]);
        const bool locked =
            hero && *hero &&
            std::find(currentData->requireList.begin(), currentData->requireList.end(),
                      (*hero)->GenId) != currentData->requireList.end();
        card->SetSelected(status.selected);
        card->SetLock(locked);
        card->SetEnable(status.choosable, status.clickable && !status.choosable);
    }
}

glm::vec2 SceneLobbyBattle3D::GroundToCanvas(glm::vec3 ground) const {
    const auto players = stage->SlotPositions(IdTeam::Player);
    const auto enemies = stage->SlotPositions(IdTeam::Enemy);
    glm::vec2 low{1e9F, 1e9F};
    glm::vec2 high{-1e9F, -1e9F};
    for (const auto* list : {&players, &enemies}) {
        for (const glm::vec3& p : *list) {
            low = glm::min(low, glm::vec2(p.x, p.z));
            high = glm::max(high, glm::vec2(p.x, p.z));
        }
    }
    low -= glm::vec2(kGroundMargin);
    high += glm::vec2(kGroundMargin);
    const Engine::Rect& zone = draggableUI->Get<Engine::RectTransform>()->WorldRect();
    const glm::vec2 t = (glm::vec2(ground.x, ground.z) - low) / (high - low);
    return {zone.x + t.x * zone.width, zone.y + t.y * zone.height};
}

std::optional<glm::vec3> SceneLobbyBattle3D::GroundAt(glm::vec2 pointer) const {
    const Engine::Rect& zone = draggableUI->Get<Engine::RectTransform>()->WorldRect();
    if (zone.width <= 0 || zone.height <= 0) return std::nullopt;
    // The inverse of GroundToCanvas: two known points fix the linear map.
    const glm::vec2 origin = GroundToCanvas({0, 0, 0});
    const glm::vec2 unit = GroundToCanvas({1, 0, 1}) - origin;
    if (unit.x == 0 || unit.y == 0) return std::nullopt;
    const glm::vec2 ground = (pointer - origin) / unit;
    return glm::vec3(ground.x, 0, ground.y);
}

int SceneLobbyBattle3D::IndexAt(glm::vec2 pointer) const {
    return PickSlot(GroundAt(pointer), stage->SlotPositions(IdTeam::Player),
                    stage->SlotPositions(IdTeam::Enemy));
}

glm::vec2 SceneLobbyBattle3D::SlotOnScreen(int pointerIndex) const {
    const bool enemy = pointerIndex >= kFormationSlots;
    const glm::vec3 slot =
        stage->SlotPosition(enemy ? IdTeam::Enemy : IdTeam::Player,
                            enemy ? pointerIndex - kFormationSlots : pointerIndex);
    return GroundToCanvas(slot + kPickForward);
}

void SceneLobbyBattle3D::Update() {
    if (!ready) return;
    PlacePlates();
    HideCardsOutsideTheList();
}

// Cards scrolled out of the list's window are neither drawn nor touched.
void SceneLobbyBattle3D::HideCardsOutsideTheList() {
    const Engine::Node* content = heroCardTemplate->Parent();
    const Engine::Node* window = content ? content->Parent() : nullptr;
    const auto windowRect = window ? window->Get<Engine::RectTransform>() : nullptr;
    if (!windowRect) return;
    const Engine::Rect& view = windowRect->WorldRect();
    for (const auto& cell : cardPool) {
        if (!cell->ActiveSelf()) continue;
        const Engine::Rect& rect = cell->Get<Engine::RectTransform>()->WorldRect();
        const bool inside =
            rect.y >= view.y - 1 && rect.y + rect.height <= view.y + view.height + 1;
        auto group = cell->Get<Engine::CanvasGroup>();
        if (!group) group = cell->Add<Engine::CanvasGroup>();
        group->alpha = inside ? 1.0F : 0.0F;
        group->blocksRaycasts = inside;
        group->interactable = inside;
    }
}

// Plates follow the touch zone's rectangle, which the layout may still change.
void SceneLobbyBattle3D::PlacePlates() {
    if (!stage) return;
    const Engine::Rect& zone = draggableUI->Get<Engine::RectTransform>()->WorldRect();
    const auto place = [&](Engine::Node& plate, glm::vec2 canvas) {
        plate.Get<Engine::RectTransform>()->SetAnchoredPosition(
            {canvas.x - zone.x - zone.width / 2, canvas.y - zone.y - zone.height / 2});
    };
    for (int i = 0; i < kFormationSlots && i < int(playerSlots->Children().size()); ++i) {
        const bool dragged = i == draggingIndex && dragPointer;
        place(*playerSlots->Children()[size_t(i)],
              dragged ? *dragPointer : GroundToCanvas(stage->SlotPosition(IdTeam::Player, i)));
    }
    for (int j = 0; j < kFormationSlots && j < int(enemySlots->Children().size()); ++j)
        place(*enemySlots->Children()[size_t(j)],
              GroundToCanvas(stage->SlotPosition(IdTeam::Enemy, j)));
    if (targetIndex >= 0 && targetIndex < kFormationSlots)
        place(*auraFX, GroundToCanvas(stage->SlotPosition(IdTeam::Player, targetIndex)));
}

void SceneLobbyBattle3D::RefreshPlates() {
    if (!stage) return;
    for (int i = 0; i < kFormationSlots && i < int(playerSlots->Children().size()); ++i) {
        Engine::Node& plate = *playerSlots->Children()[size_t(i)];
        const bool dragged = i == draggingIndex && dragPointer;
        const auto* hero = currentPlayerFormation[size_t(i)].empty()
                               ? nullptr
                               : currentData->playerHeroes.Find(currentPlayerFormation[size_t(i)]);
        auto card = plate.GetInChildren<CharacterCardViewItem>(true);
        card->GetNode()->SetActive(hero && *hero);
        if (hero && *hero) card->SetView((*hero)->CharacterId, (*hero)->Star, (*hero)->Level, true);
        if (auto marker = plate.Find("marker")) marker->SetActive(!(hero && *hero) || dragged);
    }
    for (int j = 0; j < kFormationSlots && j < int(enemySlots->Children().size()); ++j) {
        Engine::Node& plate = *enemySlots->Children()[size_t(j)];
        const bool filled = size_t(j) < enemyTeam.size() && enemyTeam[size_t(j)];
        plate.SetActive(filled);
        if (filled) {
            const auto& enemy = enemyTeam[size_t(j)];
            plate.GetInChildren<CharacterCardViewItem>(true)->SetView(
                enemy->CharacterId, enemy->Star, enemy->Level, true);
        }
    }
    PlacePlates();
}

void SceneLobbyBattle3D::UpdateCpAndTeamBuffPlayer() {
    const CharacterInfoList heroes = FormationHeroes(currentPlayerFormation);
    playerCp = TeamPower(heroes);
    txtPlayerCp->SetText(NumberFormatUtil::FormatCombatPower(static_cast<float>(playerCp)));
    listPlayerBuffId = TeamBuffIds(heroes);
    PaintTeamBuffPips(*playerBuffImages, listPlayerBuffId);
}

void SceneLobbyBattle3D::ShowEnemyUIInfo() {
    if (BattleStateExtension::IsGuildBossState(currentData->battleState)) {
        txtEnemyCp->SetText("??????");
    } else {
        txtEnemyCp->SetText(
            NumberFormatUtil::FormatCombatPower(static_cast<float>(TeamPower(enemyTeam))));
    }
    listEnemyBuffId = TeamBuffIds(enemyTeam);
    PaintTeamBuffPips(*enemyBuffImages, listEnemyBuffId);
}

void SceneLobbyBattle3D::Filter(std::string filterChar) {
    if (filterChar == currentCharacterFilter) return;
    currentCharacterFilter = std::move(filterChar);
    ReloadView();
}

void SceneLobbyBattle3D::ListenerBtnRace() {
    BattleSounds::PlayUi(UiClipId::UI_tap);
    panelRace->SetActive(!panelRace->ActiveInHierarchy());
}

void SceneLobbyBattle3D::Sound(int clip) const {
    BattleSounds::PlayUi(static_cast<UiClipId>(clip));
}

void SceneLobbyBattle3D::OnChoosingCard(const std::string& genId) {
    const auto* hero = currentData->playerHeroes.Find(genId);
    if (!hero || !*hero) return;
    if (!GetCardStatus(genId, currentPlayerFormation, currentData->playerHeroes).clickable) return;
    const CardTap tap =
        ChooseCard(genId, (*hero)->CharacterId, currentPlayerFormation, currentData->requireList);
    if (tap.kind == CardTap::Kind::Remove) {
        currentPlayerFormation[size_t(tap.slot)].clear();
        stage->Remove(tap.slot);
        Sound(int(UiClipId::UI_formation_removeHero));
    } else if (tap.kind == CardTap::Kind::Add) {
        currentPlayerFormation[size_t(tap.slot)] = genId;
        stage->Add(tap.slot, **hero);
        Sound(int(UiClipId::UI_formation_selectHero));
        RefreshAll();
        CheckTutorialAfterEquip();
        return;
    } else {
        return;
    }
    RefreshAll();
}

void SceneLobbyBattle3D::ListenerBtnResetFormation() {
    Sound(int(UiClipId::tap_button));
    for (const int slot : SlotsToReset(currentPlayerFormation, currentData->requireList,
                                       currentData->playerHeroes)) {
        stage->Remove(slot);
        currentPlayerFormation[size_t(slot)].clear();
    }
    RefreshAll();
}

void SceneLobbyBattle3D::OnClick(glm::vec2 pointer) {
    if (draggingIndex != -1 || !ready) return;
    const int index = IndexAt(pointer);
    if (index < 0) return;
    if (index < kFormationSlots) {
        const std::string genId = currentPlayerFormation[size_t(index)];
        const auto* hero = genId.empty() ? nullptr : currentData->playerHeroes.Find(genId);
        if (!hero || !*hero || TutorialKeepsPlacedHeroes()) return;
        const auto& require = currentData->requireList;
        const bool required =
            std::find(require.begin(), require.end(), genId) != require.end() ||
            std::find(require.begin(), require.end(), (*hero)->CharacterId) != require.end();
        if (required || !stage->Remove(index)) return;
        currentPlayerFormation[size_t(index)].clear();
        Sound(int(UiClipId::UI_formation_removeHero));
        RefreshAll();
        return;
    }
    const size_t enemy = size_t(index - kFormationSlots);
    if (enemy >= enemyTeam.size() || !enemyTeam[enemy]) return;
    Sound(int(UiClipId::UI_tap));
    if (auto* tip = ToolTipController::TryInstance())
        tip->ShowToolTipMessage(TranslateText("TOOLTIP_ICON_" + enemyTeam[enemy]->CharacterId));
}

void SceneLobbyBattle3D::OnBeginDrag(glm::vec2 pointer) {
    if (draggingIndex != -1 || !ready) return;
    const int index = IndexAt(pointer);
    if (index < 0 || index >= kFormationSlots || currentPlayerFormation[size_t(index)].empty())
        return;
    draggingIndex = index;
    dragPointer = pointer;
    Sound(int(UiClipId::UI_formation_swapHero));
    RefreshPlates();
}

void SceneLobbyBattle3D::OnDrag(glm::vec2 pointer) {
    if (draggingIndex == -1) return;
    const auto ground = GroundAt(pointer);
    if (!ground) return;
    if (!stage->Move(draggingIndex, *ground + glm::vec3(0, kDragLift, 0))) return;
    dragPointer = pointer;
    targetIndex = IndexAt(pointer);
    if (targetIndex >= 0 && targetIndex < kFormationSlots &&
        !currentPlayerFormation[size_t(targetIndex)].empty())
        SwapSlot(false);
    UpdateAura(targetIndex);
}

void SceneLobbyBattle3D::OnEndDrag(glm::vec2 pointer) {
    if (draggingIndex == -1) return;
    if (targetIndex < 0 || targetIndex >= kFormationSlots) {
        Sound(int(UiClipId::UI_formation_swapHero));
        PutDraggingItemBack();
    } else {
        SwapSlot(true);
    }
    draggingIndex = -1;
    dragPointer.reset();
    UpdateAura(-1);
    RefreshPlates();
}

void SceneLobbyBattle3D::SwapSlot(bool moveBeginSlot) {
    if (draggingIndex != targetIndex) {
        const std::string moved = currentPlayerFormation[size_t(draggingIndex)];
        const std::string other = currentPlayerFormation[size_t(targetIndex)];
        if (!stage->Swap(draggingIndex, targetIndex)) return;
        currentPlayerFormation[size_t(targetIndex)] = moved;
        currentPlayerFormation[size_t(draggingIndex)] = other;
        Sound(
            int(other.empty() ? UiClipId::UI_formation_moveHero : UiClipId::UI_formation_swapHero));
        draggingIndex = targetIndex;
        RefreshAll();
        TutorialAfterSwap();
    } else if (moveBeginSlot) {
        stage->Move(draggingIndex, stage->SlotPosition(IdTeam::Player, draggingIndex));
        Sound(int(UiClipId::UI_formation_moveHero));
    }
}

void SceneLobbyBattle3D::PutDraggingItemBack() {
    stage->PutBack(draggingIndex);
}

void SceneLobbyBattle3D::UpdateAura(int target) {
    targetIndex = target;
    auraFX->SetActive(target >= 0 && target < kFormationSlots && stage);
    PlacePlates();
}

Engine::Task<> SceneLobbyBattle3D::ShowTeamBuff(bool enemy) {
    BattleSounds::PlayUi(UiClipId::UI_tap);
    auto data = std::make_shared<PopupTeamBuff::PopupTeamBuffData>();
    data->ListBuffId = enemy ? listEnemyBuffId : listPlayerBuffId;
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupTeamBuff::kScene), data);
}

Engine::Task<Formation> SceneLobbyBattle3D::CheckChangeFormation() {
    Formation formation = currentPlayerFormation;
    if (!HasFilledSlot(formation)) co_return Formation{};
    const FormationTarget target =
        GetFormationTarget(currentData->battleState, Engine::EnumName(currentData->towerType),
                           currentData->bossId, currentData->IdStage);
    if (!target.stored) co_return formation;
    bool changed = true;
    if (User* save = GameData::TrySave()) {
        if (std::vector<std::string>* stored = StoredFormation(*save, *currentData)) {
            changed = *stored != formation;
            *stored = formation;
        }
    }
    if (!changed) co_return formation;
    if (sendFormation) {
        co_await sendFormation(formation, target.formationId, target.subId);
    } else {
        if (TutorialManager* tutorial = TutorialManager::Instance())
            co_await tutorial->AsynFeatureComplete();
        ChangeFormationRequest request;
        request.formation = formation;
        request.formationId = target.formationId.value_or("");
        request.subId = target.subId;
        // A refused save shows the common error box; the battle uses the formation all the same.
        co_await ServerManager::Instance().ChangeFormation(std::move(request));
    }
    co_return formation;
}

void SceneLobbyBattle3D::ListenerBtnBattle() {
    // Runs on while the battle screen opens over the lobby.
    BattleFlow().Then([](const Engine::Task<>& task) {
        if (task.Failed() && !task.IsCanceled())
            Engine::LogWarning(Engine::LogChannel::Battle, "the battle did not start");
    });
}

Engine::Task<> SceneLobbyBattle3D::BattleFlow() {
    if (battleRunning || !ready || !ActivingEvent()) co_return;
    battleRunning = true;
    struct Unblock {
        SceneLobbyBattle3D* screen;
        ~Unblock() {
            screen->battleRunning = false;
            screen->ActiveCanvasEvent(true);
        }
    } unblock{this};
    ActiveCanvasEvent(false);
    BattleSounds::PlayUi(UiClipId::UI_formation_btnFight);
    if (!HasFilledSlot(currentPlayerFormation)) {
        if (auto* toast = ToastMessageController::TryInstance())
            toast->PopupToastMessage(TranslateText("STRING_FIGHT_REQUIP"));
        co_return;
    }
    const Formation formation = co_await CheckChangeFormation();
    if (CoreManager* core = CoreManager::TryInstance()) {
        core->ListPlayerFormation = FormationHeroes(formation);
        core->ListEnemyFormation = enemyTeam;
    }
    const bool started = requestBattle ? co_await requestBattle(*currentData, formation)
                                       : co_await RequestByKind(*currentData, formation);
    if (!started) {
        CoreManager* core = CoreManager::TryInstance();
        if (currentData->battleState == BattleState::BossLoop && core && core->InitComplete())
            co_await core->RequestIdleBattle(currentData->IsNeedLoadMap, false);
        co_return;
    }
    if (IsGuildBoss(currentData->battleState))
        Pending("guild", "reset the boss-fight counters before the battle");
    co_await SceneManager::Instance().AsyncView(std::string(SceneBossBattle::kScene), true,
                                                nullptr);
    if (IsReplayed(currentData->battleState))
        ModeBattleScreens::Current().SetSubLoadingState(false);
    SceneManager::Instance().Close(kScene);
}

void SceneLobbyBattle3D::OnKeyBack() {
    if (!ActivingEvent()) return;
    if (panelRace->ActiveInHierarchy()) {
        panelRace->SetActive(false);
        return;
    }
    // Runs on after the lobby has closed.
    BackFlow().Then([](const Engine::Task<>& task) {
        if (task.Failed() && !task.IsCanceled())
            Engine::LogWarning(Engine::LogChannel::Battle, "leaving the lobby did not finish");
    });
}

Engine::Task<> SceneLobbyBattle3D::BackFlow() {
    CloseHandPointTutorial();
    ActiveCanvasEvent(false);
    try {
        co_await CheckChangeFormation();
    } catch (const Engine::TaskCanceled&) {
        throw;
    } catch (const std::exception& error) {
        Engine::LogWarning(Engine::LogChannel::Battle, "the formation was not stored: {}",
                           error.what());
    }
    ActiveCanvasEvent(true);
    BattleSounds::TeamGroupsOff();
    SceneManager::Instance().Close();
    ShowMainMenuBars(true);
    CoreManager* core = CoreManager::TryInstance();
    if (core && core->InitComplete()) co_await core->RequestIdleBattle(true, true);
}

}  // namespace Velkar
