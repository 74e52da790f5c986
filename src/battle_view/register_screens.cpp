#include "battle_view/register_screens.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <tuple>

#include <fmt/format.h>

#include "battle/core/core_manager.h"
#include "battle/core/null_view_manager.h"
#include "battle/logic/character.h"
#include "battle/modes/mode_battle_screens.h"
#include "battle/modes/result_records.h"
#include "battle_view/camera/main_camera.h"
#include "battle_view/hud/player_view_info.h"
#include "battle_view/hud/scene_boss_battle.h"
#include "battle_view/lobby/lobby_internal_data.h"
#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "battle_view/popups/popup_intro_new_area.h"
#include "battle_view/popups/popup_pause.h"
#include "battle_view/popups/popup_pvp_cinematic.h"
#include "battle_view/popups/popup_second_chance.h"
#include "battle_view/popups/popup_team_buff.h"
#include "battle_view/result/popup_combat_report.h"
#include "battle_view/result/popup_result_battle_boss.h"
#include "battle_view/texts/character_bar.h"
#include "battle_view/view/battle_world.h"
#include "battle_view/view/character_view.h"
#include "battle_view/view/view_manager.h"
#include "core/device/game_services.h"
#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/layout/layout.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/controls/button.h"
#include "events/quests/lines/quest_progress_views.h"
#include "events/quests/quest_helper.h"
#include "guild/boss/battle_boss_guild_boss_group.h"
#include "guild/boss/guild_boss_battle_handler.h"
#include "guild/hunting/dungeon_scene.h"
#include "guild/service/guild_manager.h"
#include "maze/relics/relic_views.h"
#include "modes/challenge/challenge_util.h"
#include "net/realtime/rocket_server.h"
#include "net/realtime/rocket_types.h"
#include "net/request/server_manager.h"
#include "records/battle/battle_config.h"
#include "records/boot/ads_config.h"
#include "records/campaign/campaign_config.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/maze/maze_wire.h"
#include "records/modes/modes_save.h"
#include "records/net/realtime_records.h"
#include "screens/assets/internal_resource_manager.h"
#include "screens/common/screen_texts.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"
#include "services/battle_model/actions.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/character_model.h"
#include "services/battle_model/lobby_data.h"
#include "services/maze/maze_run.h"
#include "services/tutorial/tutorial_manager.h"
#include "shop/piggy/piggy_bank.h"
#include "widgets/register.h"

namespace Velkar {

std::shared_ptr<ConfigAll> MakeSampleBattleConfig() {
    auto config = std::make_shared<ConfigAll>();
    const auto buff = [&](std::string id, int heroes, TeamBuffCondition condition,
                          std::vector<BonusStat> stats) {
        auto row = Engine::MakeRef<TeamBuff>();
        row->id = std::move(id);
        row->totalHeroes = heroes;
        row->condition = condition;
        row->stat = ListBonusStat2(stats.begin(), stats.end());
        config->TeamBuffRef[row->id] = row;
        config->TeamBuff.push_back(row);
    };
    buff("SameRace3", 3, TeamBuffCondition::SameRace, {{StatType::Attack, 0.06F}});
    buff("FullHouse", 5, TeamBuffCondition::FullHouse,
         {{StatType::Attack, 0.1F}, {StatType::MaxHp, 0.1F}});
    buff("SameRace4", 4, TeamBuffCondition::SameRace,
         {{StatType::Attack, 0.1F}, {StatType::MaxHp, 0.05F}});
    buff("SameRace5", 5, TeamBuffCondition::SameRace,
         {{StatType::Attack, 0.15F}, {StatType::MaxHp, 0.15F}});
    for (int i = 1; i <= 5; ++i)
        buff("Transcended" + std::to_string(i), i, TeamBuffCondition::Transcended,
             {{StatType::Attack, 0.03F * float(i)}});
    config->GameplayConfig = Engine::MakeRef<GameplayConfig>();
    config->GameplayConfig->battleTime = 90;
    config->GameplayConfig->revivePrice = ListItemFromConfig{Item("CUR2", 50)};
    config->AdConstConfig = Engine::MakeRef<AdConstConfig>();
    config->AdConstConfig->reviveInSeconds = 10;
    config->AdConstConfig->reviveDaily = 3;
    config->BattleConst = Engine::MakeRef<BattleConst>();
    const std::pair<std::string, int> unlocks[] = {
        {std::string(SceneBossBattle::BattleSpeedX2), 1005},
        {"camp", 1003},
        {"roster", 1002},
        {"gacha", 1004},
        {"starUpgrade", 2001},
        {"blacksmith", 1010}};
    for (const auto& [feature, stage] : unlocks) {
        auto row = Engine::MakeRef<UnlockConfig>();
        row->feature = feature;
        row->require = stage;
        config->UnlockConfig.push_back(row);
        config->UnlockConfigRef[feature] = row;
    }
    for (const auto& [id, rarity] :
         std::vector<std::pair<std::string, RarityItem>>{{"CUR1", RarityItem::Yellow},
                                                         {"CUR2", RarityItem::Purple},
                                                         {"CUR3", RarityItem::Blue}}) {
        auto row = Engine::MakeRef<ItemConfig>();
        row->itemId = id;
        row->rarity = rarity;
        config->ItemConfig.push_back(row);
        config->ItemConfigRef[id] = row;
    }
    for (const auto& [id, race, rarity] :
         std::vector<std::tuple<std::string, RaceCharacterType, RarityCharacter>>{
             {"LH12", RaceCharacterType::Human, RarityCharacter::Legendary},
             {"EH03", RaceCharacterType::Human, RarityCharacter::Elite},
             {"CH01", RaceCharacterType::Human, RarityCharacter::Common},
             {"LB06", RaceCharacterType::Beast, RarityCharacter::Legendary},
             {"EB03", RaceCharacterType::Beast, RarityCharacter::Elite},
             {"EM03", RaceCharacterType::Machine, RarityCharacter::Elite},
             {"LM05", RaceCharacterType::Machine, RarityCharacter::Legendary},
             {"CI01", RaceCharacterType::Immortal, RarityCharacter::Common}}) {
        auto row = Engine::MakeRef<FollowerCharacter>();
        row->followerId = id;
        row->race = race;
        row->rarity = rarity;
        row->flag = "Active";
        config->FollowerCharacter.push_back(row);
        config->FollowerCharacterRef[id] = row;
    }
    // Three areas of the campaign, each stage's boss wave a few heroes strong.
    for (int area = 1; area <= 3; ++area) {
        for (int stage = 1; stage <= 20; ++stage) {
            auto row = Engine::MakeRef<WorldMapConfig>();
            row->id = area * 1000 + stage;
            const int level = 10 * area + stage;
            row->listFollowerIdBoss =
                fmt::format("EM03-{0}-6;;LB06-{0}-7;EH03-{0}-6;CH01-{0}-5", level);
            row->enviromentId = area;
            config->WorldMapConfig.push_back(row);
            config->WorldMapConfigRef[row->id] = row;
        }
    }
    return config;
}

namespace {

constexpr int kSampleStage = 3012;

// The gallery opens screens in a client that has not started: it makes the screen manager.
void EnsureScreens() {
    if (!SceneManager::TryInstance()) SceneManager::Create(Engine::SceneLoader::Current(), {});
}

void HoldSampleBattleConfig() {
    EnsureScreens();
    if (BattleData::TryConfig() && GameData::TryConfig()) return;
    const auto config = MakeSampleBattleConfig();
    if (!BattleData::TryConfig()) BattleData::SetConfig(config);
    if (!GameData::TryConfig()) GameData::SetConfig(config);
}

// Keeps a sample battle core alive as long as the screen that shows it.
class SampleCoreHolder : public Engine::Component {
public:
    std::shared_ptr<CoreManager> core;
};

// A battle core that draws nothing, for screens shown without the battle scene; null when the
// game runs one.
std::shared_ptr<CoreManager> SampleCore() {
    if (CoreManager::TryInstance()) return nullptr;
    auto core = Engine::Make<CoreManager>(std::make_shared<NullViewManager>());
    BindBattleScreenHooks(*core);
    return core;
}

void HoldOn(Controller* screen, std::shared_ptr<CoreManager> core) {
    if (screen && core) screen->GetNode()->Add<SampleCoreHolder>()->core = std::move(core);
}

CharacterModel SampleHero(std::string id, int slot, RaceCharacterType race, RarityCharacter rarity,
                          int star, int level) {
    CharacterModel model(id);
    model.SetLevel(level);
    model.IdInGame = std::to_string(slot);
    model.IdInConfig = std::move(id);
    model.SlotIndex = slot;
    model.Race = race;
    model.Rarity = rarity;
    model.Star = star;
    return model;
}

std::vector<CharacterModel> SampleTeam() {
    return {SampleHero("LH12", 0, RaceCharacterType::Human, RarityCharacter::Legendary, 13, 140),
            SampleHero("EH03", 1, RaceCharacterType::Human, RarityCharacter::Elite, 9, 120),
            SampleHero("LB06", 2, RaceCharacterType::Beast, RarityCharacter::Legendary, 11, 130),
            SampleHero("EM03", 3, RaceCharacterType::Machine, RarityCharacter::Elite, 7, 100),
            SampleHero("CI01", 4, RaceCharacterType::Immortal, RarityCharacter::Common, 5, 80)};
}

// The stage's side of the sample fights: other heroes than the player's.
std::vector<CharacterModel> SampleEnemyTeam() {
    return {SampleHero("LB05", 0, RaceCharacterType::Beast, RarityCharacter::Legendary, 12, 140),
            SampleHero("LM06", 1, RaceCharacterType::Machine, RarityCharacter::Legendary, 11, 130),
            SampleHero("EM04", 2, RaceCharacterType::Machine, RarityCharacter::Elite, 9, 120),
            SampleHero("EI04", 3, RaceCharacterType::Immortal, RarityCharacter::Elite, 8, 100),
            SampleHero("CB02", 4, RaceCharacterType::Beast, RarityCharacter::Common, 5, 80)};
}

void HoldSampleSave();

// Until the fight stands as the player sees it: the battle screen shows its top, its clock runs
// and the other side is on the field.
Engine::Task<> WaitForFight(BattleState state) {
    co_await Engine::WaitUntil([state] {
        const SceneBossBattle* screen = SceneBossBattle::Instance();
        const CoreManager* core = CoreManager::TryInstance();
        return screen && screen->IsStartCountdown() && core &&
               core->CurrentBattleState() == state &&
               !core->GetListCharacterByTeamId(IdTeam::Enemy).empty();
    });
}

// Until the open lobby is ready for the fight button.
Engine::Task<SceneLobbyBattle3D*> LobbyReady() {
    co_await Engine::WaitUntil([] {
        const auto* lobby = dynamic_cast<const SceneLobbyBattle3D*>(
            SceneManager::Instance().Find(SceneLobbyBattle3D::kScene));
        return lobby && lobby->IsReady() && lobby->ActivingEvent();
    });
    co_return dynamic_cast<SceneLobbyBattle3D*>(
        SceneManager::Instance().Find(SceneLobbyBattle3D::kScene));
}

// The lobby of a fight, open and ready for the fight button.
Engine::Task<SceneLobbyBattle3D*> OpenLobby(std::shared_ptr<LobbyViewData> data) {
    co_await SceneManager::Instance().AsyncView(std::string(SceneLobbyBattle3D::kScene), true,
                                                std::move(data));
    co_return co_await LobbyReady();
}

// A fight of the veteran's campaign stage, started from the lobby as the player starts it.
Engine::Task<> ShowBattleScreen() {
    SceneLobbyBattle3D* lobby =
        co_await OpenLobby(std::make_shared<LobbyViewData>(BattleState::BossLoop));
    lobby->ListenerBtnBattle();
    co_await WaitForFight(BattleState::BossLoop);
}

// The skill of the hero standing firmest goes off late enough for the picture, taken two
// seconds after the state is set, to catch its big card rising over the panel.
Engine::Task<> CastFirstSkillLater() {
    // The fight may run at double speed; the picture's wait does not.
    co_await Engine::DelayRealtime(1700);
    SceneBossBattle* screen = SceneBossBattle::Instance();
    if (screen == nullptr) co_return;
    PlayerViewInfo* caster = nullptr;
    for (PlayerViewInfo* panel : screen->Panels()) {
        if (panel->IsFree() || panel->State() == StateAnimButton::Die) continue;
        if (!caster || panel->HealthFill() > caster->HealthFill()) caster = panel;
    }
    if (caster) caster->ActiveSkill();
}

// A player with eight heroes, three of them in the campaign formation, when the client holds
// no save of its own.
void HoldSampleSave() {
    if (GameData::TrySave()) return;
    auto save = Engine::MakeRef<User>();
    save->name = "Aldric Stormvale";
    save->lb = Engine::MakeRef<LbData>();
    save->lb->currentAreaStage = kSampleStage;
    save->inventory = Engine::MakeRef<InventoryData>();
    save->formationHeroes = Engine::MakeRef<FormationData>();
    const std::pair<const char*, int> heroes[] = {{"LH12", 13}, {"EH03", 9}, {"LB06", 11},
                                                  {"EM03", 7},  {"CI01", 5}, {"CH01", 4},
                                                  {"EB03", 8},  {"LM05", 12}};
    int i = 0;
    for (const auto& [id, star] : heroes) {
        auto card = Engine::MakeRef<InventoryCharacterCard>();
        card->genId = "hero-" + std::to_string(++i);
        card->characterId = id;
        card->star = star;
        card->level = 20 + 5 * star;
        save->inventory->characterCards[card->genId] = card;
    }
    save->formationHeroes->mainFormation = {"hero-1", "", "hero-3", "hero-2", ""};
    GameData::SetSave(save);
}

// The lobby stands over the live battlefield: the sample player's heroes on their slots.
Engine::Task<> ShowLobby() {
    HoldSampleBattleConfig();
    HoldSampleSave();
    BattleWorld* world = &BattleWorld::Ensure();
    co_await world->StartBattle();
    co_await Engine::WaitUntil([] {
        const CoreManager* core = CoreManager::TryInstance();
        return core && core->InitComplete();
    });
    co_await OpenLobby(std::make_shared<LobbyViewData>(BattleState::BossLoop));
}

// The lobby before an arcane-maze fight, with a relic of each rarity (one of them twice) in the
// run: the summary adds them up by rarity above the teams.
Engine::Task<> ShowMazeLobby() {
    if (!MazeRun::Get()) co_await MazeRun::Load();
    AcanmazeData* run = MazeRun::Get();
    if (!run || run->stages.empty()) co_return;
    run->relics.clear();
    for (const char* relic :
         {"RELIC_COGWORK", "RELIC_LIONHEART", "RELIC_IRONBARK", "RELIC_LIONHEART"})
        run->relics.push_back(MazeRelic{relic});
    Engine::Ref<MazeSlotData> enemy;
    for (const auto& row : run->stages.back()->rows)
        for (const auto& slot : row->slots)
            if (!enemy && slot && slot->mazeType == MazeType::NormalEnemy) enemy = slot;
    SceneManager::Instance().Close(SceneLobbyBattle3D::kScene);
    auto view = std::make_shared<LobbyViewData>(BattleState::ArcaneMaze);
    view->mazeSlotData = enemy;
    co_await OpenLobby(view);
}

Engine::Task<> ShowPause() {
    HoldSampleBattleConfig();
    auto core = SampleCore();
    CoreManager::Instance().isMatching = true;
    auto data = std::make_shared<PopupPause::PopupPauseData>();
    data->StateBattle = BattleState::BossLoop;
    co_await SceneManager::Instance().Popup(std::string(PopupPause::kScene), data);
    HoldOn(SceneManager::Instance().Find(PopupPause::kScene), core);
}

Engine::Task<> ShowTeamBuff() {
    HoldSampleBattleConfig();
    auto data = std::make_shared<PopupTeamBuff::PopupTeamBuffData>();
    // What one team of five earns together: two Transcended heroes (both of their rows) and
    // three of one race; a side earns one race mix at most.
    data->ListBuffId = {"SameRace3", "Transcended1", "Transcended2"};
    co_await SceneManager::Instance().Popup(std::string(PopupTeamBuff::kScene), data);
}

Engine::Task<> ShowSecondChance() {
    HoldSampleBattleConfig();
    // Drops the answer: the gallery only looks.
    SceneManager::Instance().PopupWithReturnedData(std::string(PopupSecondChance::kScene), nullptr);
    co_await Engine::WaitUntil(
        [] { return SceneManager::Instance().Find(PopupSecondChance::kScene) != nullptr; });
}

Engine::Task<> ShowIntroNewArea(int area) {
    EnsureScreens();
    auto data = std::make_shared<PopupIntroNewArea::PopupIntroNewAreaData>();
    data->Area = area;
    co_await SceneManager::Instance().Popup(std::string(PopupIntroNewArea::kScene), data);
}

std::shared_ptr<PopupCombatReportData> SampleReport(bool playerWon) {
    auto data = std::make_shared<PopupCombatReportData>();
    data->Stage = "Stage 3-12";
    data->IsPlayerWin = playerWon;
    data->TotalPlayerCp = 1284560;
    data->TotalEnemyCp = 1190220;
    const std::int64_t dealt[] = {48210, 23980, 61800, 9050, 17400};
    const std::int64_t taken[] = {15300, 38800, 9100, 22000, 12650};
    const std::int64_t healed[] = {0, 21400, 0, 0, 8800};
    const std::vector<CharacterModel> enemies = SampleEnemyTeam();
    int i = 0;
    for (const CharacterModel& hero : SampleTeam()) {
        CombatReportRow row;
        row.CharModel = hero;
        row.Report = {dealt[i], healed[i], taken[i]};
        data->ListReportPlayer.push_back(row);
        CombatReportRow enemy;
        enemy.CharModel = enemies[static_cast<std::size_t>(i)];
        enemy.CharModel.TeamId = IdTeam::Enemy;
        enemy.Report = {taken[i] + 4000, healed[4 - i] / 2, dealt[i] - 2000};
        data->ListReportEnemy.push_back(enemy);
        ++i;
    }
    // The bars as the result popup's builder fills them: against the best of both sides.
    std::int64_t best[3] = {0, 0, 0};
    for (auto* list : {&data->ListReportPlayer, &data->ListReportEnemy}) {
        for (const auto& row : *list) {
            best[0] = std::max(best[0], row.Report.TotalDamageDeal);
            best[1] = std::max(best[1], row.Report.TotalHeal);
            best[2] = std::max(best[2], row.Report.TotalDamageTaken);
        }
    }
    for (auto* list : {&data->ListReportPlayer, &data->ListReportEnemy}) {
        for (auto& row : *list) {
            row.PercentDamageDeal = ReportFraction(row.Report.TotalDamageDeal, best[0]);
            row.PercentHpHeal = ReportFraction(row.Report.TotalHeal, best[1]);
            row.PercentDamageTaken = ReportFraction(row.Report.TotalDamageTaken, best[2]);
        }
    }
    return data;
}

// The stage a result speaks of: the one the player's home offers next, as a real fight's result
// does; the sample stage when the save has no campaign place or the table no such stage.
int SampleFoughtStage() {
    const User* save = GameData::TrySave();
    if (!save || !save->lb || save->lb->currentAreaStage <= 0 || !GameData::TryConfig())
        return kSampleStage;
    const int next = Utilities::GetNextAreaStage(save->lb->currentAreaStage);
    return next > 0 ? next : kSampleStage;
}

// Taps a control of a screen after most of the gallery's settling time, so that the picture
// is taken while what the tap starts is under way.
// Taps a control of an open screen once it shows, as the player would.
Engine::Task<> TapWhenShown(std::string scene, std::string control) {
    co_await Engine::WaitUntil([scene, control] {
        const Controller* screen = SceneManager::Instance().Find(scene);
        const auto node = screen ? screen->GetNode()->FindDeep(control) : nullptr;
        return node && node->ActiveInHierarchy();
    });
    const auto node = SceneManager::Instance().Find(scene)->GetNode()->FindDeep(control);
    node->Get<Engine::Button>()->onClick();
}

Engine::Task<> TapOnLater(std::string scene, std::string control) {
    constexpr double kTapAfterMs = 1000;
    co_await Engine::Delay(kTapAfterMs);
    co_await TapWhenShown(std::move(scene), std::move(control));
}

Engine::Task<> ShowResult(bool won, int piggyBankPoints = 0) {
    HoldSampleBattleConfig();
    HoldSampleSave();
    if (SceneManager::Instance().CountStack() > 0) SceneManager::Instance().Close();
    auto record = std::make_shared<PopupResultData>();
    record->state = BattleState::BossLoop;
    record->IsPlayerWin = won;
    const int fought = SampleFoughtStage();
    record->Title = ScreenTexts::Tr("STRING_STAGE") + " " + Utilities::AreaStageToString(fought);
    record->NextStage = won ? Utilities::GetNextAreaStage(fought) : fought;
    record->HaveNextStage = true;
    record->DictReward["CUR1"] = 950;
    record->DictReward["CUR2"] = 120;
    record->DictReward["CUR3"] = 36;
    record->piggyBankPoint = piggyBankPoints;
    // Drops the answer: the gallery only looks.
    SceneManager::Instance().PopupWithReturnedData(std::string(PopupResultBattleBoss::kScene),
                                                   record);
    co_await Engine::WaitUntil([] {
        const Controller* popup = SceneManager::Instance().Find(PopupResultBattleBoss::kScene);
        return popup && popup->IsAsyncComplete;
    });
}

// An arena defeat: both players with their pictures and rating changes.
Engine::Task<> ShowArenaResult() {
    HoldSampleBattleConfig();
    HoldSampleSave();
    if (SceneManager::Instance().CountStack() > 0) SceneManager::Instance().Close();
    auto record = std::make_shared<PopupResultPvpData>();
    record->state = BattleState::Pvp;
    record->IsPlayerWin = false;
    record->EnemyPvpData.nickName = "Mira";
    record->EnemyPvpData.avatarId = "CHAR_LB06";
    record->EnemyPvpData.currentLevel = 38;
    record->EnemyPvpData.pvpElo = 1512;
    record->AtkEloChange = -14;
    record->DefEloChange = 14;
    // The core stores the player's new rating before the result opens.
    if (User* save = GameData::TrySave()) {
        if (!save->pvp) save->pvp = Engine::MakeRef<ArenaData>();
        save->pvp->arenaElo = 1486;
    }
    SceneManager::Instance().PopupWithReturnedData(std::string(PopupResultBattleBoss::kScene),
                                                   record);
    co_await Engine::WaitUntil([] {
        const Controller* popup = SceneManager::Instance().Find(PopupResultBattleBoss::kScene);
        return popup && popup->IsAsyncComplete;
    });
}

// A won prize hunt: both hunters with what the stake moved, and the way to the stake's details.
Engine::Task<> ShowPrizeHuntResult() {
    HoldSampleBattleConfig();
    HoldSampleSave();
    if (SceneManager::Instance().CountStack() > 0) SceneManager::Instance().Close();
    auto record = std::make_shared<PopupResultPzData>();
    record->state = BattleState::PrizeHunt;
    record->IsPlayerWin = true;
    record->enemyNickName = "Ossian";
    record->enemyAvatar = "CHAR_LB06";
    record->enemyLevel = 47;
    record->BetChange = Item("VELK", 10);
    record->EnemyBetChange = Item("VELK", -10);
    record->feePercent = 5;
    record->feeValue = 1;
    record->totalEarned = 19;
    SceneManager::Instance().PopupWithReturnedData(std::string(PopupResultBattleBoss::kScene),
                                                   record);
    co_await Engine::WaitUntil([] {
        const Controller* popup = SceneManager::Instance().Find(PopupResultBattleBoss::kScene);
        return popup && popup->IsAsyncComplete;
    });
}

// The error box of a session taken over by another device.
constexpr int kKickedHttpCode = 401;
constexpr int kKickedErrorCode = 20008;

// A fight against the guild's solo boss as the player comes to it from the stage fight: out by
// the pause's way out, then the guild hunting's challenge and the lobby's fight button. The
// boss stands on the field with its bar, the fury and the chests counting its damage.
Engine::Task<> ShowBossGroup() {
    co_await TapWhenShown(std::string(SceneBossBattle::kScene), "btnPause");
    co_await TapWhenShown(std::string(PopupPause::kScene), "btnEscape");
    co_await Engine::WaitUntil([] {
        const CoreManager* core = CoreManager::TryInstance();
        return core && core->InitComplete() && core->CurrentBattleState() == BattleState::IdleLoop;
    });
    auto* guild = GuildManager::TryInstance();
    if (guild == nullptr || !guild->InGuild())
        throw std::runtime_error("the guild boss fight needs the veteran's guild");
    if (!co_await guild->GuildInfo(guild->data()->guildId, false))
        throw std::runtime_error("the veteran's guild did not load");
    co_await SceneManager::Instance().AsyncView(std::string(DungeonScene::kScene), true);
    co_await TapWhenShown(std::string(DungeonScene::kScene), "challengeButton");
    co_await LobbyReady();
    co_await TapWhenShown(std::string(SceneLobbyBattle3D::kScene), "btnBattle");
    co_await WaitForFight(BattleState::GuildSoloBoss);
}

}  // namespace

void BindBattleScreenHooks(CoreManager& core) {
    core.hooks.isDoubleSpeed = [] { return GameServices::Profile().IsDoubleSpeed; };
    // The automatic skill of each battle slot is a device setting, read and written where the
    // hero panels read it.
    core.hooks.getSlotAutoSkill = [](int slot) {
        const auto& slots = GameServices::Profile().ListSlotAutoSkill;
        return slot >= 0 && static_cast<size_t>(slot) < slots.size() && slots[slot];
    };
    core.hooks.setSlotAutoSkill = [](int slot, bool value) {
        if (slot < 0) return;
        auto& slots = GameServices::Profile().ListSlotAutoSkill;
        if (static_cast<size_t>(slot) >= slots.size()) slots.resize(static_cast<size_t>(slot) + 1);
        slots[slot] = value;
        try {
            if (!GameServices::SaveData())
                Engine::LogWarning(Engine::LogChannel::Battle, "the automatic skill was not saved");
        } catch (const std::exception& error) {
            // No settings folder (a screen shown outside the game): the choice lasts this run.
            Engine::LogWarning(Engine::LogChannel::Battle, "{}", error.what());
        }
    };
    core.hooks.setSubLoadingState = [](bool shown) {
        ModeBattleScreens::Current().SetSubLoadingState(shown);
    };
    core.hooks.subscribeKickSession = [](std::function<void()> onKick) {
        RocketServer* channel = RocketServer::Instance();
        if (!channel) return;
        channel->SubscribeAs<ReceiveKickSessionMessage>(
            TypeMessage::KICK_SESSION,
            [onKick = std::move(onKick)](RocketServer&, const ReceiveKickSessionMessage&) {
                onKick();
            });
        channel->SubscribeGameMessage();
    };
    core.hooks.kickSession = [] {
        if (!ServerManager::HasInstance()) return;
        ServerManager& server = ServerManager::Instance();
        // The session belongs to the other device now: nothing of it is sent again.
        server.ResetLastSesson();
        (void)server.ShowErrorBox(kKickedHttpCode, kKickedErrorCode, "Logged another device",
                                  "STRING_ERR_YOU_HAVE_LOGGED_IN_ANOTHER_DEVICE");
    };
    core.hooks.tutorialCurrentPart = [] {
        const TutorialManager* tutorial = TutorialManager::Instance();
        return tutorial ? tutorial->tutorialPart : 0;
    };
    core.hooks.isDisablePauseBattle = [] { return TutorialUtilitites::IsDisablePauseBattle(); };
    TutorialUtilitites::isSimulationBattle = [] {
        const CoreManager* running = CoreManager::TryInstance();
        return running && running->IsSimulationBattle();
    };
    core.hooks.showPopupPause = [](BattleState state) -> Engine::Task<> {
        auto data = std::make_shared<PopupPause::PopupPauseData>();
        data->StateBattle = state;
        data->forcePause = false;
        return SceneManager::Instance().PopupAndClose(std::string(PopupPause::kScene), data);
    };
    core.hooks.isPausePopupShown = [] {
        const SceneManager* screens = SceneManager::TryInstance();
        const Controller* pause = screens ? screens->Find(PopupPause::kScene) : nullptr;
        return pause && pause->GetNode()->ActiveInHierarchy();
    };
    // A boss's reward drop is thrown out of the boss by the battle screen's guild boss group.
    core.hooks.dropReward = [](const ActionBase& action) {
        const auto* drop = dynamic_cast<const ActionDropReward*>(&action);
        CoreManager* running = CoreManager::TryInstance();
        if (!drop || !running) return;
        auto* views = dynamic_cast<ViewManager*>(&running->View());
        CharacterView* boss = views ? views->FindCharacterView(action.CharacterActionId) : nullptr;
        BossOnScreen onScreen;
        if (boss) {
            onScreen = [boss](float raise, Engine::Node& uiNode, glm::vec2& point) {
                const Engine::Node* node = boss->GetNode();
                return node && WorldToUi::Project(node->WorldPosition() + glm::vec3(0, raise, 0),
                                                  uiNode, point);
            };
        }
        GuildBossBattleHandler::DoActionDropReward(*drop, onScreen);
    };
    // The in-battle title of a challenge battle names its stage, a tower battle's the floor
    // fought: the floor the save's record of that tower stands at.
    core.hooks.currentModeStage = [](BattleState state) {
        if (state == BattleState::Challenge) return ChallengeUtil::CurrentStage;
        if (state != BattleState::Tower) return 0;
        const User* save = GameData::TrySave();
        const CoreManager* running = CoreManager::TryInstance();
        const TowerInfo* tower = save && running ? TowerRecord(*save, running->towerType) : nullptr;
        return tower ? tower->floors : 0;
    };
    core.hooks.syncTimeBattle = [](float remain) {
        if (SceneBossBattle* screen = SceneBossBattle::Instance()) screen->SyncTimeBattle(remain);
    };
    BindModeBattleScreens(ModeBattleScreens::Current());
}

void BindModeBattleScreens(ModeBattleScreens& screens) {
    // A retried battle reopens its lobby.
    screens.openLobby = [](LobbyRequest request) -> Engine::Task<> {
        auto data = std::make_shared<LobbyViewData>(request.state);
        data->IsNeedLoadMap = request.IsNeedLoadMap;
        data->towerType = request.towerType;
        data->IsRetry = request.IsRetry;
        return SceneManager::Instance().AsyncView(std::string(SceneLobbyBattle3D::kScene), true,
                                                  data);
    };
    // The versus intro closes by itself; the battle goes on while it shows.
    screens.openVersus = [](VersusIntro intro) -> Engine::Task<> {
        auto data = std::make_shared<PopupPvpCinematic::PopupPvpCinematicData>();
        data->EnemyName = intro.EnemyName;
        data->EnemyAvt = intro.EnemyAvt;
        data->PlayerCp = intro.PlayerCp;
        data->EnemyCp = intro.EnemyCp;
        data->ListPlayerBuffId = intro.ListPlayerBuffId;
        data->ListEnemyBuffId = intro.ListEnemyBuffId;
        return SceneManager::Instance().Popup(std::string(PopupPvpCinematic::kScene), data);
    };
    screens.setBattleCamera = &ViewManager::SetBattleCamera;
    screens.battleCameraOn = &ViewManager::BattleCameraOn;
    screens.normalBattleCamera = [] {
        if (MainCamera* camera = MainCamera::Instane)
            camera->ChangeState(MainCamera::CameraState::Normal);
    };
    screens.closeVersus = [] {
        SceneManager* manager = SceneManager::TryInstance();
        if (manager && manager->Find(PopupPvpCinematic::kScene))
            manager->Close(PopupPvpCinematic::kScene);
    };
}

void RegisterBattleScreenLayouts(Engine::LayoutLoader& layouts) {
    if (layouts.HasController("SceneBossBattle")) return;
    RegisterWidgetLayouts(layouts);
    layouts.RegisterController<SceneBossBattle>("SceneBossBattle");
    layouts.RegisterController<CameraRotateHandle>("CameraRotateHandle");
    // The guild boss group stands in the battle screen's layout.
    RegisterGuildBossGroup(layouts);
    // The lobby's relic summary is the relic bag's.
    RegisterRelicRarityRows(layouts);
    layouts.RegisterController<PlayerViewInfo>("PlayerViewInfo");
    layouts.RegisterController<SceneLobbyBattle3D>("SceneLobbyBattle3D");
    layouts.RegisterController<PopupPause>("PopupPause");
    layouts.RegisterController<PopupTeamBuff>("PopupTeamBuff");
    layouts.RegisterController<PopupSecondChance>("PopupSecondChance");
    layouts.RegisterController<PopupIntroNewArea>("PopupIntroNewArea");
    layouts.RegisterController<PopupPvpCinematic>("PopupPvpCinematic");
    layouts.RegisterController<PopupCombatReport>("PopupCombatReport");
    layouts.RegisterController<PopupResultBattleBoss>("PopupResultBattleBoss");
    layouts.RegisterController<PanelCombatReport>("PanelCombatReport");
    layouts.RegisterController<CharacterCombatReport>("CharacterCombatReport");
}

void RegisterBattleScreens(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                           Gallery* gallery) {
    RegisterBattleScreenLayouts(layouts);
    const auto scene = [&](std::string_view name, const char* file) {
        layouts.RegisterScene(scenes, std::string(name), std::string("battle_view/") + file);
    };
    scene(SceneBossBattle::kScene, "s_battle_boss");
    scene(SceneLobbyBattle3D::kScene, "s_lobby_battle");
    scene(PopupPause::kScene, "s_pause");
    scene(PopupTeamBuff::kScene, "s_team_buff");
    scene(PopupSecondChance::kScene, "s_second_chance");
    scene(PopupIntroNewArea::kScene, "s_intro_new_area");
    scene(PopupPvpCinematic::kScene, "s_pvp_cinematic");
    scene(PopupCombatReport::kScene, "s_combat_report");
    scene(PopupResultBattleBoss::kScene, "s_result_battle_boss");
    if (!gallery) return;
    gallery->Add(std::string(SceneBossBattle::kScene), ShowBattleScreen);
    gallery->AddState(SceneBossBattle::kScene, "skillCast", []() -> Engine::Task<> {
        static Engine::Task<> cast;
        cast = CastFirstSkillLater();
        co_return;
    });
    gallery->AddState(SceneBossBattle::kScene, "guildBoss", ShowBossGroup);
    gallery->Add(std::string(SceneLobbyBattle3D::kScene), ShowLobby);
    // Every slot emptied: the rings wait on the ground.
    gallery->AddState(SceneLobbyBattle3D::kScene, "empty", []() -> Engine::Task<> {
        if (auto* lobby = dynamic_cast<SceneLobbyBattle3D*>(
                SceneManager::Instance().Find(SceneLobbyBattle3D::kScene)))
            lobby->ListenerBtnResetFormation();
        co_return;
    });
    gallery->AddState(SceneLobbyBattle3D::kScene, "relics", [] { return ShowMazeLobby(); });
    // The faction filter open over the heroes.
    gallery->AddState(SceneLobbyBattle3D::kScene, "factions", []() -> Engine::Task<> {
        if (auto* lobby = dynamic_cast<SceneLobbyBattle3D*>(
                SceneManager::Instance().Find(SceneLobbyBattle3D::kScene)))
            lobby->ListenerBtnRace();
        co_return;
    });
    gallery->Add(std::string(PopupPause::kScene), ShowPause);
    gallery->Add(std::string(PopupTeamBuff::kScene), ShowTeamBuff);
    gallery->Add(std::string(PopupSecondChance::kScene), ShowSecondChance);
    gallery->Add(std::string(PopupIntroNewArea::kScene), [] { return ShowIntroNewArea(3); });
    gallery->AddState(PopupIntroNewArea::kScene, "lateArea", [] { return ShowIntroNewArea(17); });
    gallery->Add(std::string(PopupPvpCinematic::kScene), []() -> Engine::Task<> {
        HoldSampleBattleConfig();
        HoldSampleSave();
        auto data = std::make_shared<PopupPvpCinematic::PopupPvpCinematicData>();
        // Within the veteran's whole power, as a team of five of the account's heroes is.
        data->PlayerCp = 318400;
        data->ListPlayerBuffId = {"SameRace4"};
        data->EnemyName = "Mira Nightbloom";
        data->EnemyAvt = "CHAR_LB06";
        data->EnemyCp = 326900;
        data->ListEnemyBuffId = {"FullHouse"};
        co_await SceneManager::Instance().Popup(std::string(PopupPvpCinematic::kScene), data);
    });
    gallery->Add(std::string(PopupCombatReport::kScene), []() -> Engine::Task<> {
        HoldSampleBattleConfig();
        co_await SceneManager::Instance().Popup(std::string(PopupCombatReport::kScene),
                                                SampleReport(true));
    });
    gallery->Add(std::string(PopupResultBattleBoss::kScene), [] { return ShowResult(true); });
    gallery->AddState(PopupResultBattleBoss::kScene, "lost", [] { return ShowResult(false); });
    gallery->AddState(PopupResultBattleBoss::kScene, "questLine", []() -> Engine::Task<> {
        co_await ShowResult(true);
        // The longest line a win brings: the next feature's unlock, one stage away, long enough
        // in French to take two rows.
        Controller* popup = SceneManager::Instance().Find(PopupResultBattleBoss::kScene);
        auto lines = popup ? popup->GetNode()->FindDeep("questLines") : nullptr;
        if (!lines) co_return;
        ProgressObjectQuest line;
        line.message = Engine::FormatText(
            ScreenTexts::Tr("STRING_COMPLETE_STAGE_X_UNLOCK_Y_UNIT"), "<color=#C8E799>1</color>",
            "<color=#C8E799>" + ScreenTexts::Tr("STRING_KEY_FEATURE_FASTREWARD") + "</color>");
        lines->SetActive(true);
        lines->Get<ListQuestProgressViewWinning>()->InitProgress({line}, {});
        co_await Engine::Delay(300);
    });
    // A won stage opens the piggy bank over the result, under the bank's light veil.
    gallery->AddState(PopupResultBattleBoss::kScene, "piggyBank", []() -> Engine::Task<> {
        co_await ShowResult(true);
        co_await SceneManager::Instance().Popup(std::string(PopupPiggyBank::kScene),
                                                std::make_shared<ConsumableSceneData>());
        co_await Engine::Delay(600);
    });
    // A won stage that put gems into the bank: on to the next stage, the gem flies into the pig
    // beside the banner. The way on is taken late enough for the picture to catch the gem in
    // flight.
    gallery->AddState(PopupResultBattleBoss::kScene, "piggyBankGems", []() -> Engine::Task<> {
        constexpr int kGems = 120;
        co_await ShowResult(true, kGems);
        Engine::RunDetached(TapOnLater(std::string(PopupResultBattleBoss::kScene), "btnNextStage"),
                            "the gallery's way on from the result");
    });
    gallery->AddState(PopupResultBattleBoss::kScene, "arena", [] { return ShowArenaResult(); });
    gallery->AddState(PopupResultBattleBoss::kScene, "prizeHunt",
                      [] { return ShowPrizeHuntResult(); });
    gallery->AddState(PopupCombatReport::kScene, "lost", []() -> Engine::Task<> {
        SceneManager::Instance().Close();
        co_await SceneManager::Instance().Popup(std::string(PopupCombatReport::kScene),
                                                SampleReport(false));
    });
}

}  // namespace Velkar
