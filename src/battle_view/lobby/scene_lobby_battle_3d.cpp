#include "battle_view/lobby/scene_lobby_battle_3d.h"

#include <algorithm>

#include "battle/core/core_manager.h"
#include "battle/logic/team_buff_manager.h"
#include "battle/model/battle_data.h"
#include "battle_view/hud/hud_rules.h"
#include "battle_view/hud/scene_boss_battle.h"
#include "battle_view/lobby/lobby_stage.h"
#include "battle_view/popups/battle_services.h"
#include "battle_view/popups/popup_team_buff.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/log/log.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/overlay/tool_tip.h"
#include "screens/sound/sound_ids.h"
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
    if (!CharacterCardViewItem::CombatPowerOf) Pending("heroes", "compute the team's combat power");
    return total;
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
        if (!hero || !*hero) return;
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
    if (currentData->battleState == BattleState::BossLoop) {
        User* save = GameData::TrySave();
        if (save) {
            if (!save->formationHeroes) save->formationHeroes = Engine::MakeRef<FormationData>();
            changed = save->formationHeroes->mainFormation != formation;
            save->formationHeroes->mainFormation = formation;
        }
    } else {
        Pending("modes", "keep the changed formation of this battle kind");
    }
    if (!changed) co_return formation;
    if (sendFormation) {
        co_await sendFormation(formation, target.formationId, target.subId);
    } else {
        Pending("heroes", "send the changed formation to the server");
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
    bool started = false;
    if (requestBattle) {
        started = co_await requestBattle(*currentData, formation);
    } else {
        Pending("battle", "start the mode battle from the lobby");
    }
    if (!started) {
        CoreManager* core = CoreManager::TryInstance();
        if (currentData->battleState == BattleState::BossLoop && core && core->InitComplete())
            co_await core->RequestIdleBattle(currentData->IsNeedLoadMap, false);
        co_return;
    }
    co_await SceneManager::Instance().AsyncView(std::string(SceneBossBattle::kScene), true,
                                                nullptr);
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
