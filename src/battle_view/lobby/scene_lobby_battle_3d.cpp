/*
 * Runs the lobby screen: OnActive copies the view data and puts the panels away, then
 * LobbyBeginTask prepares the stage, walks the teams in, builds the cards and slides the panels
 * home. currentPlayerFormation, a list of hero ids indexed by slot, is the state that card marks,
 * slot rings, buffs and power are drawn from, so a change to it needs the matching change on the
 * stage and then RefreshAll. The flags ready, opening, opened and battleRunning tell how far an
 * opening has come and whether OnTopView has to start it again.
 */
#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "net/endpoints/heroes/hero_requests.h"
#include "services/menu/overlay_visibility.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "battle/core/core_manager.h"
#include "battle/logic/team_buff_manager.h"
#include "battle/modes/mode_battle_screens.h"
#include "battle/modes/mode_battles.h"
#include "battle/modes/simulate_requestors.h"
#include "battle/report/lobby_analytics.h"
#include "battle_view/camera/main_camera.h"
#include "battle_view/hud/scene_boss_battle.h"
#include "battle_view/lobby/lobby_slot_rings.h"
#include "battle_view/lobby/lobby_stage.h"
#include "battle_view/lobby/lobby_team.h"
#include "battle_view/popups/popup_team_buff.h"
#include "core/local/local_save_support.h"
#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "core/time/time_utils.h"
#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/object/flag_on_exit.h"
#include "engine/render3d/scene/camera3d.h"
#include "engine/task/wait.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "guild/boss/guild_boss_battle_handler.h"
#include "heroes/detail/level_up_scene.h"
#include "heroes/union/union_manager.h"
#include "maze/relics/relic_screens.h"
#include "modes/challenge/challenge_battle.h"
#include "modes/tokens/tokens_hunter_manager.h"
#include "records/battle/team_records.h"
#include "records/campaign/campaign_save.h"
#include "records/campaign/tower_bounty_config.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/guild/guild_boss_config.h"
#include "records/guild/guild_save.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/hero_wire.h"
#include "records/maze/maze_wire.h"
#include "records/modes/modes_save.h"
#include "records/modes/modes_wire.h"
#include "records/shop/shop_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/overlay/tool_tip.h"
#include "screens/popups/popup_message.h"
#include "screens/shortcuts/scene_utilities.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/battle_model/area_manager.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/hud_rules.h"
#include "services/maze/maze_run.h"
#include "services/power/bonus_adder.h"
#include "services/power/combat_power.h"
#include "services/tutorial/tutorial_manager.h"
#include "social/friends/friend_manager.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

SceneLobbyBattle3D::BattleRequest SceneLobbyBattle3D::requestBattle;
SceneLobbyBattle3D::FormationSender SceneLobbyBattle3D::sendFormation;

SceneLobbyBattle3D::SceneLobbyBattle3D() = default;
SceneLobbyBattle3D::~SceneLobbyBattle3D() = default;

void SceneLobbyBattle3D::OnAwake() {
    btnBattle->onClick = Call(&SceneLobbyBattle3D::ListenerBtnBattle);
    btnBack->onClick = Call(&SceneLobbyBattle3D::OnKeyBack);
    resetFormation->onClick = Call(&SceneLobbyBattle3D::ListenerBtnResetFormation);
    btnRace->onClick = Call(&SceneLobbyBattle3D::ListenerBtnRace);
    // The same listener as the button that opens the panel, since it flips whatever state the
    // panel is in.
    btnCloseRacePanel->onClick = Call(&SceneLobbyBattle3D::ListenerBtnRace);
    btnShowBuffPlayer->onClick = [this] { StartRoutine(ShowTeamBuff(false)); };
    btnShowBuffEnemy->onClick = [this] { StartRoutine(ShowTeamBuff(true)); };
    // Wired once, but currentData is read at the press, so the relics are those of the opening
    // then on screen.
    relicInfoButton->onClick = [this] {
        SoundManager::PlayUi(UiClipId::UI_tap);
        auto data = std::make_shared<RelicInfoScene::ViewData>();
        data->bagView = false;
        data->viewType = currentData->battleState == BattleState::GrandAdventure
                             ? RelicInfoScene::ViewType::Grand
                             : RelicInfoScene::ViewType::Arcane;
        data->relicIds = currentData->listRelic;
        data->stageId = currentData->IdStage;
        StartRoutine(
            SceneManager::Instance().AsyncView(std::string(RelicInfoScene::kScene), false, data));
    };
    auto zone = draggableUI->Get<Engine::PointerHandlers>();
    // Handlers already on the zone are reused and overwritten.
    if (!zone) zone = draggableUI->Add<Engine::PointerHandlers>();
    zone->onClick = [this](const Engine::PointerEvent& e) { OnClick(e.position); };
    zone->onBeginDrag = [this](const Engine::PointerEvent& e) { OnBeginDrag(e.position); };
    zone->onDrag = [this](const Engine::PointerEvent& e) { OnDrag(e.position); };
    zone->onEndDrag = [this](const Engine::PointerEvent& e) { OnEndDrag(e.position); };
    // One faction at a time: the panel's toggles form a group, so a choice takes the last
    // one's place and the ticks agree with the list.
    auto group = listToggles->Get<ToggleGroup>();
    if (!group) group = listToggles->Add<ToggleGroup>();
    size_t index = 0;
    for (const auto& child : listToggles->Children()) {
        auto toggle = child->Get<Toggle>();
        // A child without a toggle uses up no filter, so kFilters is matched to the toggles in
        // order and not to the children. Toggles past the last filter stay unwired.
        if (!toggle || index >= kFilters.size()) continue;
        toggle->SetGroup(group);
        const std::string filter(kFilters[index++]);
        toggle->onValueChanged = [this, filter](bool on) {
            // A toggle going off is ignored; the one going on in its place does the filtering.
            if (on) Filter(filter);
        };
    }
    // The top bar rises out of sight and the hero panel sinks while the teams come in.
    animationConfigs = {{.mainRect = topPanel.Ptr().get(), .offset = {0, kTopPanelHide}},
                        {.mainRect = bottomPanel.Ptr().get(), .offset = {0, -kBottomPanelHide}}};
}

// Resets what an earlier visit left behind before the opening starts. The steps depend on their
// order: currentData has to exist before the title and relics are painted from it, and
// InitAnimationUI has to read the panels' home positions before ForceHideAllUI moves them away.
void SceneLobbyBattle3D::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    btnBack->GetNode()->SetActive(true);
    IsAsyncComplete = true;
    // In both indexes -1 stands for no slot.
    draggingIndex = -1;
    targetIndex = -1;
    currentCharacterFilter.clear();
    ready = false;
    battleRunning = false;
    ShowOverlayMenu(false);
    const auto view = std::dynamic_pointer_cast<LobbyViewData>(data);
    // Null data, or data of another type, opens the lobby on a default LobbyViewData instead of
    // failing.
    currentData = std::make_unique<LobbyInternalData>(view ? *view : LobbyViewData());
    panelRace->SetActive(false);
    InitAnimationUI();
    UpdateTile();
    ShowRelicInfos();
    ForceHideAllUI();
    if (!rings) rings = std::make_unique<LobbySlotRings>();
    // Rings kept from an earlier visit may still show the aura, so it is taken off here.
    UpdateAura(-1);
    StartRoutine(LobbyBeginTask());
}

void SceneLobbyBattle3D::OnTopView() {
    Controller::OnTopView();
    // A screen that covered the lobby before its opening ended cut the opening short: the
    // panels would stay away and the lobby would take no input, so it opens again.
    if (!opened && !opening && !battleRunning) {
        ForceHideAllUI();
        if (!rings) rings = std::make_unique<LobbySlotRings>();
        StartRoutine(LobbyBeginTask());
        return;
    }
    // The lobby had fully opened before it was covered, so it just gets back the flag that
    // OnHidden cleared.
    if (opened && !battleRunning) ready = true;
}

void SceneLobbyBattle3D::OnHidden() {
    ready = false;
    // Covered and put away: its routines stop, an unfinished opening with them.
    if (!GetNode()->ActiveInHierarchy()) opening = false;
    // The marks stay on the ground under the hero detail screen, which sets its own menu look;
    // any other cover takes them, and the menu the lobby took away comes back with whatever is
    // shown next (the battle screen sets its own look), so the home finds it after the fight.
    if (!isShowingCharacterInfo) {
        rings.reset();
        // A starting battle keeps the menu hidden; the home brings it back after the fight.
        if (!battleRunning) ShowOverlayMenu(true);
    }
    Controller::OnHidden();
}

// The marks stand on the battlefield and not among this screen's nodes, so they are dropped
// explicitly.
void SceneLobbyBattle3D::OnDestroy() {
    rings.reset();
    Controller::OnDestroy();
}

// The opening, run by OnActive and again by OnTopView when it was cut short. It prepares the
// battlefield, repairs the stored formation, shows both teams and waits for their entrance, then
// builds the cards and brings in the panels. A failure on the battlefield side is remembered and
// the rest still runs, so the player gets a usable lobby and a message.
Engine::Task<> SceneLobbyBattle3D::LobbyBeginTask() {
    // While the heroes walk in, no tap may fall through the lobby onto the screens beneath it.
    // Input comes back on every way out, a failed opening included, so back always works.
    const CanvasEventsOff inputOff(this);
    struct Unblock {
        SceneLobbyBattle3D* screen;
        int run;
        Engine::InputLock taps;
        ~Unblock() {
            // Just the newest run may clear the flag. If run 1 is torn down after run 2 has begun,
            // openingRun is 2, so run 1 leaves opening set and OnTopView does not start a third.
            if (run == screen->openingRun) screen->opening = false;
        }
    } unblock{this, ++openingRun,
              Engine::UiSystem::TryCurrent() ? Engine::UiSystem::TryCurrent()->LockInput()
                                             : Engine::InputLock()};
    opening = true;
    opened = false;
    stage = LobbyStage::Make();
    std::exception_ptr failure;
    try {
        co_await stage->Prepare(currentData->battleState, currentData->enviromentId);
        // FixFormation works on the stored line, and the resize then pads a short one with empty
        // ids. Code that indexes the formation by slot counts on there being kFormationSlots
        // entries.
        currentPlayerFormation = FixFormation(currentData->playerFormation,
                                              currentData->playerHeroes, currentData->applyHp);
        currentPlayerFormation.resize(kFormationSlots);
        if (TutorialStartsEmpty()) currentPlayerFormation.assign(kFormationSlots, "");
        // Has to come before Show and ShowEnemyUIInfo, which both take the enemies from this
        // member.
        enemyTeam = PrepareEnemiesFormation();
        stage->Show(ConvertListIdCharacterFormation(currentPlayerFormation), enemyTeam);
        InitPlayerEmptySlot();
        // The rings are placed now but stay hidden while the heroes walk in; RefreshAll, reached
        // through ReloadView below, shows those of the empty slots.
        HideAllEmptySlot();
        ShowEnemyUIInfo();
        // With no hero placed the players' walk is left out and the enemies come in alone.
        co_await stage->Entrance(HasFilledSlot(currentPlayerFormation));
    } catch (const Engine::TaskCanceled&) {
        // A cancelled opening leaves here, so none of the steps after the try block run for it.
        throw;
    } catch (const std::exception& error) {
        Engine::LogWarning(Engine::LogChannel::Battle, "the lobby opened without its scene: {}",
                           error.what());
        // A handler may not contain co_await, so the failure is kept and the opening goes on
        // below; the toast follows once the panels are in.
        failure = std::current_exception();
    }
    // Needed although SetViewToggle filters as well: on a repeated opening the filter may be
    // unchanged, and Filter then returns without building anything for the new stage.
    ReloadView();
    SetViewToggle();
    // From here Update hides the cards outside the list, while the lock on taps lasts until this
    // coroutine ends.
    ready = true;
    co_await ShowAllUI();
    opened = true;
    if (failure) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_LOBBY_NOT_READY"));
    }
    // Comes last, because it looks up cards that ReloadView has built and points at controls that
    // should have stopped moving.
    TutorialTask();
}

// ---- Panels ------------------------------------------------------------------------------------

void SceneLobbyBattle3D::InitAnimationUI() {
    // Home positions are read once. On a later opening the panels may stand at their hidden
    // offset, and reading them again would make that their home.
    if (initAnimation) return;
    initAnimation = true;
    for (AnimationConfig& config : animationConfigs) {
        config.mainPosition = config.mainRect->Get<Engine::RectTransform>()->AnchoredPosition();
        config.time = kPanelSlideSeconds;
    }
}

void SceneLobbyBattle3D::ForceHideAllUI() {
    for (const AnimationConfig& config : animationConfigs) {
        auto rect = config.mainRect->Get<Engine::RectTransform>();
        // A slide still running would go on writing the position and pull the panel back into
        // view.
        Engine::KillTweensOf(*rect);
        rect->SetAnchoredPosition(config.mainPosition + config.offset);
    }
}

// Slides the active panels from their hidden offset to their home and returns when no slide is
// playing. Each one starts from the full offset, even if an earlier slide was stopped halfway.
// Inactive panels are skipped and get no new position.
Engine::Task<> SceneLobbyBattle3D::ShowAllUI() {
    const CanvasEventsOff inputOff(this);
    std::vector<Engine::Tween> slides;
    for (const AnimationConfig& config : animationConfigs) {
        if (!config.mainRect->ActiveInHierarchy()) continue;
        auto rect = config.mainRect->Get<Engine::RectTransform>();
        Engine::KillTweensOf(*rect);
        rect->SetAnchoredPosition(config.mainPosition + config.offset);
        slides.push_back(Engine::AnchorTo(*rect, config.mainPosition, config.time)
                             .SetEase(Engine::Ease::OutCubic)
                             .SetLink(*rect));
    }
    // With no active panel the list is empty and the condition holds at its first check.
    co_await Engine::WaitUntil([&slides] {
        return std::none_of(slides.begin(), slides.end(),
                            [](const Engine::Tween& slide) { return slide.IsPlaying(); });
    });
}

// Half a unit of tolerance, so a position that differs from home by rounding still counts.
bool SceneLobbyBattle3D::PanelsHome() const {
    return std::all_of(animationConfigs.begin(), animationConfigs.end(), [](const auto& config) {
        const glm::vec2 at =
            config.mainRect->template Get<Engine::RectTransform>()->AnchoredPosition();
        return glm::distance(at, config.mainPosition) < 0.5F;
    });
}

void SceneLobbyBattle3D::UpdateTile() {
    titleGroup->SetActive(currentData->applyTitle);
    txtTitle->SetText(currentData->titleString);
}

void SceneLobbyBattle3D::ShowRelicInfos() {
    relicTextGroup->SetActive(currentData->applyRelic);
    if (!currentData->applyRelic) return;
    // Two decimals at most: 0.15 reads "+15%", 0.125 "+12.5%".
    const float percent =
        std::round(RelicPowerIncrease(currentData->listRelic) * 100.0F * 100.0F) / 100.0F;
    cpIncreaseText->SetText(fmt::format("+{}%", percent));
    relicSlotController->Init(currentData->listRelic);
}

// A factor for the player's power: a relic increase of 0.15 gives 1.15, and a lobby without relics
// gives 1.
float SceneLobbyBattle3D::RelicMultiplier() const {
    if (!currentData->applyRelic) return 1.0F;
    return 1.0F + RelicPowerIncrease(currentData->listRelic);
}

void SceneLobbyBattle3D::SetViewToggle() {
    const auto& toggles = listToggles->Children();
    // Faction numbers start at 1 and may be negative, toggles start at 0: a towerType of 3 or -3
    // selects toggle 2. A locked lobby with type 0 gives -1, which disables the toggles and skips
    // the selection below. Without a lock the first toggle is chosen.
    const int locked =
        currentData->lockFaction ? std::abs(static_cast<int>(currentData->towerType)) - 1 : 0;
    for (size_t i = 0; i < toggles.size(); ++i) {
        auto toggle = toggles[i]->Get<Toggle>();
        if (!toggle) continue;
        toggle->SetInteractable(!currentData->lockFaction || int(i) == locked);
    }
    if (locked >= 0 && size_t(locked) < toggles.size()) {
        if (auto toggle = toggles[size_t(locked)]->Get<Toggle>()) {
            // Set without notice so the toggle's handler does not run as well; the filter is
            // applied by the direct call that follows.
            toggle->SetIsOnWithoutNotify(true);
            Filter(std::string(kFilters[size_t(locked)]));
        }
    }
}

// ---- Heroes and cards --------------------------------------------------------------------------

std::vector<Ref<CharacterInfo>> SceneLobbyBattle3D::PrepareAllHeroes() const {
    std::vector<Ref<CharacterInfo>> heroes;
    for (const auto& [genId, hero] : currentData->playerHeroes) {
        if (hero) heroes.push_back(hero);
    }
    return SortHeroes(heroes, currentData->overideSorter, currentData->sortType);
}

CharacterInfoList SceneLobbyBattle3D::PrepareEnemiesFormation() const {
    CharacterInfoList enemies = currentData->enemyFormation;
    for (auto& enemy : enemies) {
        // A fallen enemy becomes an empty entry instead of being erased, so the others keep their
        // slots. Without applyHp the health is not looked at.
        if (enemy && currentData->applyHp && enemy->HpPercent <= 0) enemy = {};
    }
    return enemies;
}

// Gives one entry per formation entry, null for an empty or unknown id, so the index in the result
// is still the slot.
CharacterInfoList SceneLobbyBattle3D::ConvertListIdCharacterFormation(
    const Formation& listFormationId) const {
    CharacterInfoList heroes;
    for (const std::string& id : listFormationId) {
        const auto* hero = id.empty() ? nullptr : currentData->playerHeroes.Find(id);
        heroes.push_back(hero ? *hero : Ref<CharacterInfo>());
    }
    return heroes;
}

// Rebuilds the card list from the heroes that pass the filter, then refreshes all that depends on
// the formation. Card nodes are pooled: shownCards[i] is the hero on cardPool[i], and other
// methods rely on that pairing, so neither list may be reordered alone. Pool entries past the last
// hero are switched off and kept for a longer list.
void SceneLobbyBattle3D::ReloadView() {
    std::vector<Ref<CharacterInfo>> heroes;
    for (const auto& hero : PrepareAllHeroes()) {
        // An empty filter and "All" both let every hero through; any other must equal the name of
        // the hero's race.
        if (!currentCharacterFilter.empty() && currentCharacterFilter != "All" &&
            Engine::EnumName(LobbyTeam::RaceOf(hero->CharacterId)) != currentCharacterFilter)
            continue;
        heroes.push_back(hero);
    }
    MovePriorityFirst(heroes, currentData->priorityList);
    // Runs after the priority move, so a hero the tutorial points at ends up ahead of the priority
    // heroes.
    MoveTutorialHeroesFirst(heroes);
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
        // The handlers capture the id and not the index, because the same pooled card may stand
        // for another hero after the next reload.
        const std::string genId = hero->GenId;
        card->OnClickedSelf = [this, genId](CharacterCardViewItem&) { OnChoosingCard(genId); };
        card->OnHoldSelf = [this, genId](CharacterCardViewItem&) {
            OnCardHold();
            StartRoutine(ShowCharacterInfo(genId));
        };
        shownCards.push_back(genId);
    }
    txtEmptyHeroes->GetNode()->SetActive(heroes.empty());
    // Needs shownCards complete, as UpdateCellStatus walks it to mark the cards.
    RefreshAll();
}

std::vector<std::string> SceneLobbyBattle3D::ShownCards() const {
    return shownCards;
}

// Null for a hero the current filter leaves out, since just the shown cards are searched.
Engine::Node* SceneLobbyBattle3D::CardNode(const std::string& genId) const {
    for (size_t i = 0; i < shownCards.size(); ++i) {
        if (shownCards[i] == genId) return cardPool[i].get();
    }
    return nullptr;
}

// Call it after any change to currentPlayerFormation: it brings the card marks, the rings, the
// faction tokens and the power with its buffs back in step.
void SceneLobbyBattle3D::RefreshAll() {
    UpdateCellStatus();
    RefreshPlayerEmptySlot();
    UpdateItemFollowRace();
    UpdateCpAndTeamBuffPlayer();
}

void SceneLobbyBattle3D::UpdateCellStatus() {
    for (size_t i = 0; i < shownCards.size(); ++i) {
        auto card = cardPool[i]->GetInChildren<CharacterCardViewItem>(true);
        const CardStatus status =
            GetCardStatus(shownCards[i], currentPlayerFormation, currentData->playerHeroes);
        // A card is locked when its hero's id is on the requireList, whatever its selection
        // status.
        const auto* hero = currentData->playerHeroes.Find(shownCards[i]);
        const bool locked =
            hero && *hero &&
            std::find(currentData->requireList.begin(), currentData->requireList.end(),
                      (*hero)->GenId) != currentData->requireList.end();
        card->SetSelected(status.selected);
        card->SetLock(locked);
        // The second flag is set just for a card that can be clicked but not chosen; a choosable
        // card gets true and false.
        card->SetEnable(status.choosable, status.clickable && !status.choosable);
    }
}

// Cards scrolled out of the list's window are neither drawn nor touched.
void SceneLobbyBattle3D::HideCardsOutsideTheList() {
    // Found by nesting: the template's parent is the scrolled content and that node's parent is
    // the window. A node put between them would make the wrong rectangle the limit.
    const Engine::Node* content = heroCardTemplate->Parent();
    const Engine::Node* window = content ? content->Parent() : nullptr;
    const auto windowRect = window ? window->Get<Engine::RectTransform>() : nullptr;
    if (!windowRect) return;
    const Engine::Rect& view = windowRect->WorldRect();
    for (const auto& cell : cardPool) {
        // Skips unused pool cards. This is also why a card outside the window is faded and not
        // deactivated: once inactive it would be passed over here when scrolled back in.
        if (!cell->ActiveSelf()) continue;
        const Engine::Rect& rect = cell->Get<Engine::RectTransform>()->WorldRect();
        // A card has to fit whole, with one unit of slack. In a window from 100 to 500, a card of
        // height 80 at 420 ends at 500 and stays, while one at 430 ends at 510 and is hidden.
        const bool inside =
            rect.y >= view.y - 1 && rect.y + rect.height <= view.y + view.height + 1;
        auto group = cell->Get<Engine::CanvasGroup>();
        if (!group) group = cell->Add<Engine::CanvasGroup>();
        group->alpha = inside ? 1.0F : 0.0F;
        group->blocksRaycasts = inside;
        group->interactable = inside;
    }
}

void SceneLobbyBattle3D::Update() {
    // Checked each frame, so cards follow the scrolling without any event from the list.
    if (ready) HideCardsOutsideTheList();
}

// Opens the hero detail screen from a held card and, once it closes, carries the new level back
// into the lobby. It returns without opening anything when the view data forbids it, during the
// tutorial steps tested below, for merchant and trial heroes, and when the roster feature or the
// screen itself is not available.
Engine::Task<> SceneLobbyBattle3D::ShowCharacterInfo(std::string genId) {
    if (!currentData->showCharacterInfo) co_return;
    if (TutorialManager* tutorial = TutorialManager::Instance()) {
        const int part = tutorial->CurrentPart();
        if (part == 2 || part == 4 || part == 5 || part == 6 ||
            tutorial->IsFeatureTutorialActive("gacha")) {
            tutorial->IgnoreHoldButtonAtNext = true;
            co_return;
        }
    }
    const auto* found = currentData->playerHeroes.Find(genId);
    if (!found || !*found) co_return;
    const Ref<CharacterInfo> hero = *found;
    if (hero->IsMerchant || hero->IsHeroTrial) co_return;
    const User* save = GameData::TrySave();
    const auto* saved =
        save && save->inventory ? save->inventory->characterCards.Find(genId) : nullptr;
    Ref<InventoryCharacterCard> card = saved && *saved ? *saved : Ref<InventoryCharacterCard>();
    // A hero missing from the saved inventory gets a temporary card filled from the battle data,
    // so the detail screen has something to show.
    if (!card) {
        card = Engine::MakeRef<InventoryCharacterCard>();
        card->genId = genId;
        card->characterId = hero->CharacterId;
        card->star = hero->Star;
        card->level = hero->Level;
    }
    if (!Utilities::CheckUnlockFeature("roster") ||
        !SceneManager::Instance().IsRegistered(LevelUpScene::kScene))
        co_return;
    // Set before the screen opens, because OnHidden reads it to leave the rings standing.
    isShowingCharacterInfo = true;
    const Engine::FlagOnExit clear(isShowingCharacterInfo);
    auto data = std::make_shared<LevelUpSceneData>();
    data->characterInventoryCard = card;
    data->currentShowCards = {card};
    co_await SceneManager::Instance().AsyncViewAndClose(std::string(LevelUpScene::kScene), true,
                                                        data, true);
    // The hero may have grown meanwhile: its model and card show it.
    hero->Level = card->level;
    const auto slot =
        std::find(currentPlayerFormation.begin(), currentPlayerFormation.end(), genId);
    // A hero who stands in the line is removed from its slot and added again, so that the stage
    // takes the new level. The formation itself does not change.
    if (slot != currentPlayerFormation.end() && stage) {
        const int index = int(slot - currentPlayerFormation.begin());
        stage->Remove(index);
        stage->Add(index, *hero);
    }
    ReloadView();
    // The detail screen sets its own menu look, so the lobby hides the menu again.
    ShowOverlayMenu(false);
}

// ---- Power, buffs, relics, tokens ----------------------------------------------------------

void SceneLobbyBattle3D::Filter(std::string filterChar) {
    // Choosing the current filter again costs no reload; code that needs a rebuild has to call
    // ReloadView itself.
    if (filterChar == currentCharacterFilter) return;
    currentCharacterFilter = std::move(filterChar);
    ReloadView();
}

void SceneLobbyBattle3D::ListenerBtnRace() {
    SoundManager::PlayUi(UiClipId::UI_tap);
    panelRace->SetActive(!panelRace->ActiveInHierarchy());
}

// ---- The ground under the finger -------------------------------------------------------------

bool SceneLobbyBattle3D::TryGetWorldPosition(glm::vec2 pointerPosition,
                                             glm::vec3& worldPosition) const {
    // A failed lookup leaves the origin here, so the return value has to be checked before the
    // position is used.
    worldPosition = glm::vec3(0);
    MainCamera* camera = MainCamera::Instane;
    const auto rect = GetNode()->Get<Engine::RectTransform>();
    if (!camera || !rect || !rect->GetCanvas()) return false;
    const Engine::Ray ray =
        camera->DefaultCamera().ScreenToRay(pointerPosition, rect->GetCanvas()->Size());
    // The ground is the horizontal plane through the origin.
    if (std::abs(ray.direction.y) < 1e-6F) return false;
    // The ray meets the ground where its height reaches 0: from height 10 with a direction y of
    // -0.5 the distance is 20. A negative distance means the ground lies behind the ray.
    const float distance = -ray.origin.y / ray.direction.y;
    if (distance < 0) return false;
    worldPosition = ray.At(distance);
    return true;
}

int SceneLobbyBattle3D::GetIndexCharacterAtPointer(glm::vec2 pointerPosition,
                                                   float distanceCheck) const {
    // Gives -1 without a stage or camera, and when the pointer's ray misses the ground.
    glm::vec3 ground;
    if (!stage || !TryGetWorldPosition(pointerPosition, ground)) return -1;
    return PickSlot(ground, stage->SlotPositions(IdTeam::Player),
                    stage->SlotPositions(IdTeam::Enemy), distanceCheck);
}

// Takes one index for both teams: values below kFormationSlots are player slots, and
// kFormationSlots + 2 is enemy slot 2. Without a camera, stage or canvas it gives -1 for both
// coordinates.
glm::vec2 SceneLobbyBattle3D::SlotOnScreen(int pointerIndex) const {
    MainCamera* camera = MainCamera::Instane;
    const auto rect = GetNode()->Get<Engine::RectTransform>();
    if (!camera || !stage || !rect || !rect->GetCanvas()) return glm::vec2(-1);
    const bool enemy = pointerIndex >= kFormationSlots;
    const glm::vec3 slot =
        stage->SlotPosition(enemy ? IdTeam::Enemy : IdTeam::Player,
                            enemy ? pointerIndex - kFormationSlots : pointerIndex);
    return camera->DefaultCamera()
        .WorldToScreen(slot + kPickForward, rect->GetCanvas()->Size())
        .position;
}

// Needs the stage made first; its positions come from the core's grid when there is one.
void SceneLobbyBattle3D::InitPlayerEmptySlot() {
    if (!rings || !stage) return;
    rings->Place(stage->SlotPositions(IdTeam::Player));
}

void SceneLobbyBattle3D::HideAllEmptySlot() {
    if (rings) rings->HideAll();
}

void SceneLobbyBattle3D::RefreshPlayerEmptySlot() {
    if (!rings) return;
    for (int i = 0; i < kFormationSlots; ++i) {
        const bool filled =
            size_t(i) < currentPlayerFormation.size() && !currentPlayerFormation[size_t(i)].empty();
        // The slot a hero is being dragged from shows its ring although the formation still holds
        // the hero: with a drag from slot 2, ring 2 is on.
        rings->SetShown(i, !filled || i == draggingIndex);
    }
}

bool SceneLobbyBattle3D::EmptySlotShown(int slot) const {
    return rings && rings->IsShown(slot);
}

bool SceneLobbyBattle3D::AuraShown() const {
    return rings && rings->AuraShown();
}

void SceneLobbyBattle3D::UpdateAura(int target) {
    // Recorded before the checks, so the target is known even without rings. An enemy slot or -1
    // is stored too, but hides the aura, which stands on player slots alone.
    targetIndex = target;
    if (!rings) return;
    if (target >= 0 && target < int(currentPlayerFormation.size()) && target < kFormationSlots) {
        rings->ShowAura(target);
    } else {
        rings->HideAura();
    }
}

}  // namespace Velkar
