// The lobby's formation: heroes put in, moved and taken out by taps and drags, and the battle
// started or the lobby left with the formation saved.
#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "net/endpoints/heroes/hero_requests.h"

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
#include "battle_view/popups/popup_team_buff.h"
#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "core/time/time_utils.h"
#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/render3d/scene/camera3d.h"
#include "engine/task/wait.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "guild/boss/guild_boss_battle_handler.h"
#include "heroes/detail/level_up_scene.h"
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
#include "services/battle_model/battle_services.h"
#include "services/battle_model/hud_rules.h"
#include "services/connection/check_internet.h"
#include "services/maze/maze_run.h"
#include "services/power/combat_power.h"
#include "services/tutorial/tutorial_manager.h"
#include "social/friends/friend_manager.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {
namespace {

// A dragged hero hangs this far above the ground under the finger.
constexpr float kDragLift = 0.15F;

// BattleFlow asks this once a battle has started. For these three kinds it runs
// GuildBossBattleHandler::PrepareBattle before the boss battle screen opens, so the twisted boss
// is treated like the two guild bosses.
bool IsGuildBoss(BattleState kind) {
    return kind == BattleState::GuildSoloBoss || kind == BattleState::GuildTeamBoss ||
           kind == BattleState::TwistedBoss;
}

// These are the same seven kinds that RequestByKind starts through RequestSimulateBattle.
// BattleFlow clears the sub loading state for them after the battle screen has opened, so a kind
// added to one list belongs in the other as well.
bool IsReplayed(BattleState kind) {
    switch (kind) {
        case BattleState::Pvp:
        case BattleState::TokensHunter:
        case BattleState::Friend:
        case BattleState::ArcaneMaze:
        case BattleState::HeroTrial:
        case BattleState::GrandAdventure:
        case BattleState::Challenge:
            return true;
        default:
            return false;
    }
}

// The hero ids of a formation of gen ids, an empty text for an empty slot.
std::vector<std::string> HeroIds(const Formation& formation, const HeroTable& heroes) {
    std::vector<std::string> ids;
    // One entry is pushed per slot, so an id keeps the position of its hero. A gen id the table
    // does not know gives an empty text too: a known hero, an empty slot and an unknown gen id
    // become its CharacterId, "" and "".
    for (const std::string& genId : formation) {
        const auto* hero = heroes.Find(genId);
        ids.push_back(hero && *hero ? (*hero)->CharacterId : "");
    }
    return ids;
}

// The requestor of a replayed mode battle, from the lobby's target.
std::shared_ptr<ISimulateBattleRequestor> ReplayRequestor(const LobbyInternalData& data,
                                                          const Formation& formation) {
    // RequestByKind calls this for five kinds. Four are named here and the fifth, GrandAdventure,
    // takes the default branch, so a new kind passed in without its own case would be started as a
    // grand adventure stage.
    switch (data.battleState) {
        case BattleState::Pvp: {
            const User* save = GameData::TrySave();
            // Without a save the piggy bank flag is simply false and the arena battle is still
            // requested.
            return std::make_shared<ArenaSimulateRequestor>(data.enemyPvpData,
                                                            save && ArenaFillsPiggyBank(*save));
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
            const LobbyCampaignHooks& campaign = LobbyCampaignHooks::Current();
            // The stage's cell comes from a campaign hook. While that hook is unbound, a default
            // CellPosition is used instead of calling an empty function.
            const CellPosition at =
                campaign.grandPosition ? campaign.grandPosition(data.IdStage) : CellPosition{};
            return std::make_shared<GrandSimulateBattleRequestor>(data.IdStage,
                                                                  glm::ivec2{at.x, at.y});
        }
    }
}

// Starts the battle of the lobby's kind; true when it began. A refused start has been shown.
Engine::Task<bool> RequestByKind(LobbyInternalData data, Formation formation) {
    // Both parameters are taken by value because this coroutine waits on requests and popups. Its
    // own copies stay valid in the coroutine's frame even if the lobby's data changes or goes away
    // meanwhile.
    switch (data.battleState) {
        case BattleState::BossLoop:
            co_return co_await RequestBossBattleAsync(data.IsNeedLoadMap);
        case BattleState::Tower: {
            std::string name = TowerName(data.towerType);
            const User* save = GameData::TrySave();
            // The tower's limit is tested before the check of the tower itself, and without a save
            // it is skipped. Both refusals tell the player something and return false, which
            // leaves the lobby open in BattleFlow.
            if (save && UserSaveUtilities::IsLimitChallengeTower(*save, name)) {
                SceneUtilitites::LimitTowerBattle(SceneManager::Instance());
                co_return false;
            }
            if (!Utilities::CheckCorrectTowerBattle(name)) {
                auto message = PopupMessage::Notice("STRING_ERROR_REFRESH");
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
            // std::stoi throws on a text that does not start with a number and on one too large
            // for an int. Catching it here turns a bad stage id into a start that did not happen,
            // instead of an exception that ends BattleFlow.
            try {
                stage = std::stoi(data.IdStage);
            } catch (const std::exception&) {
                Engine::LogWarning(Engine::LogChannel::Battle, "hero trial stage '{}' is no number",
                                   data.IdStage);
                co_return false;
            }
            // The trial is given hero ids rather than the gen ids the formation holds, so the line
            // is translated through the lobby's own hero table first.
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
        case BattleState::Challenge:
            // The stage is read from ChallengeUtil::CurrentStage and not from the lobby data's
            // IdStage, so it has to be set before the battle button is pressed.
            co_return co_await RequestSimulateBattle(std::make_shared<ChallengeSimulateRequestor>(
                ChallengeUtil::CurrentStage, formation));
        default:
            co_return false;
    }
}

// The save's record of the formation of the lobby's kind; null for the kinds that keep none here.
std::vector<std::string>* StoredFormation(User& save, const LobbyInternalData& data) {
    // The pointer leads straight into the live records, and CheckChangeFormation both compares
    // with it and writes through it. Use it before the next co_await, since a record may be
    // replaced while a task waits. Null means there is nothing to compare with, and the formation
    // then counts as changed.
    switch (data.battleState) {
        case BattleState::BossLoop:
            // The main formation's holder is created on demand, so this kind has a record to write
            // to even in a save that never had one.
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
            const LobbyCampaignHooks& campaign = LobbyCampaignHooks::Current();
            return campaign.grandFormation ? campaign.grandFormation(data.IdStage) : nullptr;
        }
        case BattleState::Friend: {
            FriendManager* friends = FriendManager::TryInstance();
            return friends && friends->TempData() ? &friends->GetAttackFormation() : nullptr;
        }
        case BattleState::ArcaneMaze: {
            AcanmazeData* run = MazeRun::Get();
            return run ? &run->formation : nullptr;
        }
        case BattleState::TwistedBoss:
            // The current twisted boss's own record; none before its first fight.
            if (!save.guild) return nullptr;
            // Records are matched by the id of the current twisted boss, and null entries are
            // skipped. A boss without a record falls through to null, so its formation is sent
            // without a comparison.
            for (const auto& record : save.guild->twistedBosses) {
                if (record && record->bossId == save.guild->currentTwistedBoss)
                    return &record->formations;
            }
            return nullptr;
        case BattleState::TokensHunter: {
            TokensHunterManager* hunter = TokensHunterManager::Instance();
            const auto record = hunter ? hunter->Data() : nullptr;
            return record && record->tokensHunterData ? &record->tokensHunterData->attackFormation
                                                      : nullptr;
        }
        default:
            return nullptr;
    }
}

}  // namespace

// ---- Formation edits --------------------------------------------------------------------------

void SceneLobbyBattle3D::OnChoosingCard(const std::string& genId) {
    // A tap on a card whose hero is not in the lobby's table, or whose entry is null, does
    // nothing.
    const auto* hero = currentData->playerHeroes.Find(genId);
    if (!hero || !*hero) return;
    if (!GetCardStatus(genId, currentPlayerFormation, currentData->playerHeroes).clickable) return;
    // ChooseCard decides between taking the hero out, putting it in and doing nothing, and names
    // the slot. The change itself is made below, to the formation and the stage together, because
    // the formation is what gets saved and the stage is what the player sees.
    const CardTap tap =
        ChooseCard(genId, (*hero)->CharacterId, currentPlayerFormation, currentData->requireList);
    if (tap.kind == CardTap::Kind::Remove) {
        currentPlayerFormation[size_t(tap.slot)].clear();
        stage->Remove(tap.slot);
        SoundManager::PlayUi(UiClipId::UI_formation_removeHero);
    } else if (tap.kind == CardTap::Kind::Add) {
        currentPlayerFormation[size_t(tap.slot)] = genId;
        stage->Add(tap.slot, **hero);
        SoundManager::PlayUi(UiClipId::UI_formation_selectHero);
        // The refresh comes before the tutorial check so that the check runs on an updated screen.
        // This branch then returns, which keeps the shared RefreshAll at the end from running a
        // second time.
        RefreshAll();
        CheckTutorialAfterEquip();
        return;
    } else {
        return;
    }
    RefreshAll();
}

void SceneLobbyBattle3D::ListenerBtnResetFormation() {
    SoundManager::PlayUi(UiClipId::tap_button);
    for (const int slot : SlotsToReset(currentPlayerFormation, currentData->requireList,
                                       currentData->playerHeroes)) {
        stage->Remove(slot);
        currentPlayerFormation[size_t(slot)].clear();
    }
    // One refresh after the loop covers all the emptied slots, and it also runs when there was
    // nothing to reset.
    RefreshAll();
}

bool SceneLobbyBattle3D::CheckCanHandleWhenClickCharacter(const CharacterInfo* hero) const {
    // A tap is refused while a hero is being dragged, because removing one then could empty the
    // slot that draggingIndex points at.
    if (!hero || draggingIndex != -1 || hero->GenId.empty()) return false;
    if (TutorialManager* tutorial = TutorialManager::Instance()) {
        const int part = tutorial->CurrentPart();
        // During these tutorial parts the placed heroes cannot be tapped away. Part 3 is not among
        // them, so it follows the normal rules.
        if (part == 2 || part == 4 || part == 5 || part == 6) return false;
    }
    // The require list may name a hero by CharacterId or by GenId, so both are searched. A match
    // on either keeps the hero in the line.
    const auto& require = currentData->requireList;
    return std::find(require.begin(), require.end(), hero->CharacterId) == require.end() &&
           std::find(require.begin(), require.end(), hero->GenId) == require.end();
}

void SceneLobbyBattle3D::OnClick(glm::vec2 pointer) {
    if (draggingIndex != -1 || !ready) return;
    // One number covers both teams: the player's slots come first and the enemy's follow. With
    // five slots, 3 is the player's slot 3, 7 is the enemy's slot 7 - 5 = 2, and -1 means that
    // nothing was hit.
    const int index = GetIndexCharacterAtPointer(pointer, kPickRadiusSquared);
    if (index < 0) return;
    if (index < kFormationSlots) {
        const std::string genId = currentPlayerFormation[size_t(index)];
        const auto* hero = genId.empty() ? nullptr : currentData->playerHeroes.Find(genId);
        if (!hero || !*hero || TutorialKeepsPlacedHeroes()) return;
        // The order matters here: the stage is asked to remove the hero only after the rules allow
        // it, and the formation is cleared only if the stage did so. A refusal at either point
        // leaves both as they were.
        if (!CheckCanHandleWhenClickCharacter(hero->TryGet()) || !stage->Remove(index)) return;
        currentPlayerFormation[size_t(index)].clear();
        SoundManager::PlayUi(UiClipId::UI_formation_removeHero);
        RefreshAll();
        return;
    }
    const size_t enemy = size_t(index - kFormationSlots);
    // The enemy team can be shorter than the number of slots or have gaps, so the index is checked
    // against its size and the entry against null.
    if (enemy >= enemyTeam.size() || !enemyTeam[enemy]) return;
    SoundManager::PlayUi(UiClipId::UI_tap);
    if (auto* tip = ToolTipController::TryInstance())
        tip->ShowToolTipMessage(ScreenTexts::Tr("TOOLTIP_ICON_" + enemyTeam[enemy]->CharacterId));
}

void SceneLobbyBattle3D::OnBeginDrag(glm::vec2 pointer) {
    // A second drag cannot begin while one is running, since draggingIndex holds a single slot.
    if (draggingIndex != -1 || !ready) return;
    const int index = GetIndexCharacterAtPointer(pointer, kPickRadiusSquared);
    // Only the player's own filled slots can be picked up. The require list is not consulted, so a
    // required hero can change slots although a tap cannot take it out.
    if (index < 0 || index >= kFormationSlots || currentPlayerFormation[size_t(index)].empty())
        return;
    draggingIndex = index;
    SoundManager::PlayUi(UiClipId::UI_formation_swapHero);
    RefreshPlayerEmptySlot();
}

void SceneLobbyBattle3D::OnDrag(glm::vec2 pointer) {
    if (draggingIndex == -1) return;
    glm::vec3 ground;
    // With the finger off the ground plane there is no point to move to, so the hero and the last
    // target stay unchanged until the ray hits it again.
    if (!TryGetWorldPosition(pointer, ground)) return;
    // The hero hangs a little above the ground under the finger.
    if (!stage->Move(draggingIndex, ground + glm::vec3(0, kDragLift, 0))) return;
    targetIndex = GetIndexCharacterAtPointer(pointer, kPickRadiusSquared);
    // Passing over a filled slot swaps at once, during the drag, while an empty slot waits for the
    // drop. Dragging from slot 1 over a filled slot 3 sends that hero to slot 1 and makes
    // draggingIndex 3. Further moves over slot 3 find both indices equal, and SwapSlot(false) does
    // nothing.
    if (targetIndex >= 0 && targetIndex < kFormationSlots &&
        !currentPlayerFormation[size_t(targetIndex)].empty())
        SwapSlot(false);
    UpdateAura(targetIndex);
    RefreshPlayerEmptySlot();
}

void SceneLobbyBattle3D::OnEndDrag(glm::vec2 pointer) {
    if (draggingIndex == -1) return;
    // A target of -1 or one on the enemy's side is no place to drop. The hero returns to the slot
    // that draggingIndex names now, which is not the one the drag began on if a swap happened on
    // the way.
    if (targetIndex < 0 || targetIndex >= kFormationSlots) {
        SoundManager::PlayUi(UiClipId::UI_formation_swapHero);
        PutDraggingItemBack();
    } else {
        SwapSlot(true);
    }
    // The index is cleared only after the drop is settled, because SwapSlot and
    // PutDraggingItemBack both read it. From here taps and new drags are accepted again.
    draggingIndex = -1;
    UpdateAura(-1);
    RefreshPlayerEmptySlot();
}

// OnDrag passes false and OnEndDrag true. The flag matters only when the target is the hero's own
// slot: on a drop the hero is set down there, while during a drag it keeps hanging under the
// finger.
void SceneLobbyBattle3D::SwapSlot(bool moveBeginSlot) {
    if (draggingIndex != targetIndex) {
        // Both gen ids are copied before the slots are written, since the first assignment would
        // otherwise overwrite the second value. An empty target works the same way: its empty text
        // moves to the slot the hero leaves.
        const std::string moved = currentPlayerFormation[size_t(draggingIndex)];
        const std::string other = currentPlayerFormation[size_t(targetIndex)];
        // The stage goes first and may refuse. Returning then keeps the formation in line with
        // what stands on the ground.
        if (!stage->Swap(draggingIndex, targetIndex)) return;
        currentPlayerFormation[size_t(targetIndex)] = moved;
        currentPlayerFormation[size_t(draggingIndex)] = other;
        SoundManager::PlayUi(other.empty() ? UiClipId::UI_formation_moveHero
                                           : UiClipId::UI_formation_swapHero);
        // The drag follows its hero to the new slot. This has to precede the refresh and the
        // tutorial step, which would otherwise run with the index of the hero that was swapped
        // away.
        draggingIndex = targetIndex;
        RefreshAll();
        TutorialAfterSwap();
    } else if (moveBeginSlot) {
        // The drag left the hero lifted and wherever the finger was, so it is moved to the exact
        // position of its slot.
        stage->Move(draggingIndex, stage->SlotPosition(IdTeam::Player, draggingIndex));
        SoundManager::PlayUi(UiClipId::UI_formation_moveHero);
    }
}

void SceneLobbyBattle3D::PutDraggingItemBack() {
    stage->PutBack(draggingIndex);
}

Engine::Task<> SceneLobbyBattle3D::ShowTeamBuff(bool enemy) {
    SoundManager::PlayUi(UiClipId::UI_tap);
    auto data = std::make_shared<PopupTeamBuff::PopupTeamBuffData>();
    data->ListBuffId = enemy ? listEnemyBuffId : listPlayerBuffId;
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupTeamBuff::kScene), data);
}

// ---- Saving and leaving -------------------------------------------------------------------------

Engine::Task<Formation> SceneLobbyBattle3D::CheckChangeFormation() {
    // This copy is what gets compared, sent and returned, so edits made while the request is under
    // way cannot mix into it.
    Formation formation = currentPlayerFormation;
    // A line without heroes is never stored. The caller gets an empty formation and the earlier
    // record stays as it was.
    if (!HasFilledSlot(formation)) co_return Formation{};
    const FormationTarget target =
        GetFormationTarget(currentData->battleState, Engine::EnumName(currentData->towerType),
                           currentData->bossId, currentData->IdStage);
    if (!target.stored) co_return formation;
    // The assumption is that something changed, so a missing save or record still leads to a
    // request. Only a stored formation equal to this one skips it.
    bool changed = true;
    if (User* save = GameData::TrySave()) {
        if (std::vector<std::string>* stored = StoredFormation(*save, *currentData)) {
            // The comparison has to come before the write, or it would never find a difference.
            // The local record is updated ahead of the request, so a later call with the same line
            // finds nothing to send.
            changed = *stored != formation;
            *stored = formation;
        }
    }
    if (!changed) co_return formation;
    // A bound sendFormation replaces the whole default path, including the wait for the tutorial.
    // Without it, the tutorial's pending feature is awaited before the request goes out.
    if (sendFormation) {
        co_await sendFormation(formation, target.formationId, target.subId);
    } else {
        if (TutorialManager* tutorial = TutorialManager::Instance())
            co_await tutorial->AsynFeatureComplete();
        ChangeFormationRequest request;
        request.formation = formation;
        request.formationId = target.formationId;
        request.subId = target.subId;
        // A refused save shows the common error box; the battle uses the formation all the same.
        co_await HeroRequests::ChangeFormation(std::move(request));
    }
    co_return formation;
}

void SceneLobbyBattle3D::ListenerBtnBattle() {
    // Runs on while the battle screen opens over the lobby.
    BattleFlow().Then([](const Engine::Task<>& task) {
        // A cancelled flow is a normal way to end and is not logged; only a real failure leaves a
        // warning.
        if (task.Failed() && !task.IsCanceled())
            Engine::LogWarning(Engine::LogChannel::Battle, "the battle did not start");
    });
}

Engine::Task<> SceneLobbyBattle3D::BattleFlow() {
    // The battleRunning flag keeps a second press from starting another battle while the first
    // still waits on a request.
    if (battleRunning || !ready || !ActivingEvent()) co_return;
    battleRunning = true;
    // The destructor releases the flag on every way out, early returns and exceptions included, so
    // a refused start lets the player try again. It is declared before inputOff and therefore runs
    // after it: input is given back first, then the flag.
    struct Unblock {
        SceneLobbyBattle3D* screen;
        ~Unblock() { screen->battleRunning = false; }
    } unblock{this};
    const CanvasEventsOff inputOff(this);
    SoundManager::PlayUi(UiClipId::UI_formation_btnFight);
    if (auto* sound = SoundManager::TryInstance()) sound->StopBgm2();
    // The empty line is caught before anything is saved or requested, and the player gets a toast
    // instead of a battle.
    if (!HasFilledSlot(currentPlayerFormation)) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_FIGHT_REQUIP"));
        co_return;
    }
    const Formation formation = co_await CheckChangeFormation();
    // A refused save that resynchronised the game closed every screen, this one too: the player
    // is back on a tab, and a battle started now would run behind it with nobody to watch it.
    if (IsDestroyed() || !GetNode()->ActiveSelf()) co_return;
    if (CoreManager* core = CoreManager::TryInstance()) {
        // The lists are built from the formation that CheckChangeFormation returned, the one also
        // passed to the request, and are set before the battle is asked for.
        core->ListPlayerFormation = ConvertListIdCharacterFormation(formation);
        core->ListEnemyFormation = enemyTeam;
    }
    // The battle holds the connection itself; the result starts the watchdog again.
    if (auto* watchdog = CheckInternet::TryInstance()) watchdog->StopCheckInternet();
    // A bound requestBattle takes over for all kinds, and RequestByKind serves only while none is
    // bound. Both answer true once the battle has begun.
    const bool started = requestBattle ? co_await requestBattle(*currentData, formation)
                                       : co_await RequestByKind(*currentData, formation);
    // The campaign reports its start whatever the answer; the other kinds once they started.
    if (started || currentData->battleState == BattleState::BossLoop)
        LobbyAnalytics::AnalyticStarBattle(currentData->battleState, currentData->towerType,
                                           playerCp);
    if (!started) {
        // Only the campaign goes back to its idle battle after a refusal. The other kinds just
        // return to the lobby, which has not been closed yet.
        if (currentData->battleState == BattleState::BossLoop) co_await RestoreAfterRefusal();
        co_return;
    }
    if (IsGuildBoss(currentData->battleState))
        GuildBossBattleHandler::PrepareBattle(currentData->battleState);
    // The battle screen is opened and awaited before the lobby closes. Only then is the sub
    // loading state cleared for the simulated kinds.
    co_await SceneManager::Instance().AsyncView(std::string(SceneBossBattle::kScene), true,
                                                nullptr);
    if (IsReplayed(currentData->battleState))
        ModeBattleScreens::Current().SetSubLoadingState(false);
    // The lobby is closed by name because the battle screen has been opened since.
    SceneManager::Instance().Close(kScene);
}

Engine::Task<> SceneLobbyBattle3D::RestoreAfterRefusal() {
    CoreManager* core = CoreManager::TryInstance();
    // Before the core has finished its setup no idle battle is requested, and the task ends
    // without doing anything.
    if (core && core->InitComplete())
        co_await core->RequestIdleBattle(currentData->IsNeedLoadMap, false);
}

void SceneLobbyBattle3D::OnKeyBack() {
    // The campaign's hand pointer goes at every back, also while the lobby takes no input.
    CloseHandPointTutorial();
    if (!ActivingEvent()) return;
    // An open race panel uses up the back press: it closes, and the lobby stays until the next
    // one.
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
    {
        // Input is off only while the formation is being stored. The inner block ends that before
        // the screen is closed.
        const CanvasEventsOff inputOff(this);
        try {
            co_await CheckChangeFormation();
        } catch (const Engine::TaskCanceled&) {
            throw;
        } catch (const std::exception& error) {
            Engine::LogWarning(Engine::LogChannel::Battle, "the formation was not stored: {}",
                               error.what());
        }
    }
    BattleSounds::TeamGroupsOff();
    // The screen under the lobby sets the menu's bars as it shows again.
    SceneManager::Instance().Close();
    // From the close onwards only the managers are used and no member of the screen, because the
    // lobby may already be gone while the idle battle is awaited.
    CoreManager* core = CoreManager::TryInstance();
    if (core && core->InitComplete()) co_await core->RequestIdleBattle(true, true);
}

}  // namespace Velkar
