/*
 * Fills the result popup from a finished battle's record and reports that battle to counters,
 * quests and analytics. OnActive starts Open as a routine; Open runs InitAsync, which resets what
 * the last showing left, picks a branch by the record's type and ends in FinishOpening. The popup
 * object is reused between showings, so the panels, reward cells and flags must be reset before a
 * branch fills them. The branches leave piggy bank points and the title in fields that the button
 * handlers read later, and waitingDelay holds those handlers back while a prompt or closing
 * sequence runs.
 */
#include "battle_view/result/popup_result_battle_boss.h"
#include "net/endpoints/shop/store_requests.h"

#include <fmt/format.h>

#include "battle/core/core_manager.h"
#include "battle/report/combat_report_rules.h"
#include "battle/report/lobby_analytics.h"
#include "battle_view/lobby/lobby_internal_data.h"
#include "core/local/local_save_support.h"
#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "events/quests/lines/quest_progress_views.h"
#include "maze/pass/maze_battle_pass_manager.h"
#include "net/flags/flag_manager.h"
#include "net/request/server_manager.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/user.h"
#include "records/maze/maze_wire.h"
#include "records/modes/modes_save.h"
#include "records/shop/shop_save.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_events.h"
#include "services/analytics/analytic_manager.h"
#include "services/battle_model/battle_services.h"
#include "services/battle_model/hud_rules.h"
#include "services/connection/check_internet.h"
#include "services/locale/localization_manager.h"
#include "services/maze/maze_run.h"
#include "services/rating/store_rating.h"
#include "services/tutorial/tutorial_manager.h"
#include "shop/features/first_purchase_gift.h"
#include "shop/offers/trigger_offers.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {
namespace {

// Cells made up front while the popup wakes. It is a starting size and not a limit: ShowRewards
// adds a cell when a result brings more items.
constexpr int kRewardCells = 2;

// The caller decides about the plus, the value does not: 15 with plus gives "+15", and -12 without
// it gives "-12", its minus coming from the number itself. Pass plus just for the side that
// gained.
std::string SignedChange(int value, bool plus) {
    return plus ? fmt::format("+{0}", value) : fmt::format("{0}", value);
}

// Player pictures on the mode panels hang in the common frame.
constexpr std::string_view kPanelFrame = "FRAME01";

// Answers false as well when no save or no purchase data is loaded, so callers then treat the bank
// as not yet bought.
bool PiggyBankBought() {
    const User* save = GameData::TrySave();
    return save && save->iapData && save->iapData->piggyBankPurchased;
}

// Without a tutorial manager the answer is false, which keeps the piggy bank popup and the
// after-gacha counter off.
bool GachaTutorialCompleted() {
    const TutorialManager* tutorial = TutorialManager::Instance();
    return tutorial && tutorial->IsFeatureTutorialCompleted("gacha");
}

// Each part of the save is checked separately: a save without a main character still shows its
// level, beside an empty avatar id, and without progress the level is 0.
void ShowMainCharacter(AvatarUi& avatar) {
    const User* save = GameData::TrySave();
    const bool known = save && save->inventory && save->inventory->mainCharacter;
    const int level = save && save->progress ? save->progress->currentLevel : 0;
    avatar.SetData(known ? save->inventory->mainCharacter->avatarId : std::string(), level,
                   std::string(kPanelFrame));
}

// When the icon manager or the sprite is not there, the image keeps the sprite it had.
void ShowItemIcon(UiImage& image, const std::string& itemId) {
    if (auto* icons = IconManager::TryInstance())
        if (const auto* sprite = icons->GetItemIcon(itemId)) image.SetSprite(*sprite);
}

// A path this long on a floor has reached the floor's boss.
constexpr std::size_t kMovesBeforeTheBoss = 9;
// Compared with the number of stages in the run, which serves here as the floor the player is on.
constexpr std::size_t kFirstFloor = 1;
constexpr std::size_t kThirdFloor = 3;

// The boss quests of the maze's first and third floors, counted from the run's floors and path.
void CountMazeBossQuests() {
    // The path must be longer than nine moves: with 9 entries nothing is counted, with 10 the
    // floor decides. One stage emits the first-floor quest, three stages the third-floor quest,
    // and two stages neither.
    const AcanmazeData* run = MazeRun::Get();
    if (run == nullptr || run->moveHistory.size() <= kMovesBeforeTheBoss ||
        !ServerManager::HasInstance())
        return;
    auto& quests = ServerManager::Instance().OnQuestActivity;
    if (run->stages.size() == kFirstFloor) quests.Emit("DefeatMazeBoss1stFloor", 1);
    if (run->stages.size() == kThirdFloor) quests.Emit("DefeatMazeBoss3rdFloor", 1);
}

}  // namespace

// Asks the configuration first and the unlock rule second, because a feature without a row must
// count as locked. An exception from either step also ends as locked, so a caller can use the
// answer directly to show or hide a button.
bool PopupResultBattleBoss::Unlocked(std::string_view feature) {
    try {
        const ConfigAll* config = GameData::TryConfig();
        if (!config || !config->UnlockConfigRef.Find(std::string(feature))) return false;
        return Utilities::CheckUnlockFeature(feature);
    } catch (const std::exception&) {
        return false;
    }
}

// The running core wins over the record, so the two can differ while a core exists. Analytics, the
// closing flow and the combat report go through here, while the panels are chosen by the record's
// own state.
BattleState PopupResultBattleBoss::CurrentState(const PopupResultDataBase& record) {
    const CoreManager* core = CoreManager::TryInstance();
    return core ? core->CurrentBattleState() : record.state;
}

void PopupResultBattleBoss::OnAwake() {
    // The cells start hidden because ShowRewards takes a hidden cell to be a free one.
    for (int i = 0; i < kRewardCells; ++i) {
        auto cell = Engine::Instantiate(inventoryItemTemplate.Ptr(), parentListReward.Ptr());
        cell->SetActive(false);
        listInventoryItems.push_back(cell);
    }
    btnClose->onClick = Call(&PopupResultBattleBoss::OnTapToContinue);
    btnNextStage->onClick = Call(&PopupResultBattleBoss::OnClickBtnNextStage);
    btnStat->onClick = Call(&PopupResultBattleBoss::ListenerClickBtnStat);
    btnMoreInfo->onClick = [this] { pzBetInfo->GetNode()->SetActive(true); };
    // These four names must match the feature column of the table in ListenerClickBtnSuggest; a
    // name that is not in it makes the button do nothing.
    btnSuggestMerge->onClick = [this] { ListenerClickBtnSuggest("starUpgrade"); };
    btnSuggestForge->onClick = [this] { ListenerClickBtnSuggest("blacksmith"); };
    btnSuggestGacha->onClick = [this] { ListenerClickBtnSuggest("gacha"); };
    btnSuggestLevelup->onClick = [this] { ListenerClickBtnSuggest("levelUp"); };
}

void PopupResultBattleBoss::OnActive(std::shared_ptr<Data> data) {
    // The new answer object has to exist before Open starts, since InitAsync writes WAITING into
    // it. An opener that still holds the previous object keeps that one's answer.
    returnedData = std::make_shared<ReturnedData>();
    ReturnController::OnActive(data);
    // A showing that was cut short may have left this set, and the buttons would then ignore taps.
    waitingDelay = false;
    StartRoutine(Open(std::move(data)));
    if (CheckInternet* watchdog = CheckInternet::TryInstance()) watchdog->StartCheckInternet();
}

Engine::Task<> PopupResultBattleBoss::Open(std::shared_ptr<Data> data) {
    try {
        // A record of the wrong type surfaces here as an exception too, and is logged like other
        // failures. Cancellation passes through instead, so a cancelled opening is not marked
        // complete.
        co_await InitAsync(std::move(data));
    } catch (const Engine::TaskCanceled&) {
        throw;
    } catch (const std::exception& error) {
        // The battle core waits for this opening: it completes whatever went wrong.
        Engine::LogError(Engine::LogChannel::Battle, "the battle result could not be shown: {}",
                         error.what());
    }
    IsAsyncComplete = true;
}

// Clears the completion mark, so the next showing is not taken for finished before its own Open
// has run.
void PopupResultBattleBoss::OnHidden() {
    waitingDelay = false;
    IsAsyncComplete = false;
    ReturnController::OnHidden();
}

// Runs in three steps: reset everything a former result may have left, let the branch for the
// record's type fill its panel, then finish with the steps common to all results. A branch may
// override what the reset set up, so the reset has to come first.
Engine::Task<> PopupResultBattleBoss::InitAsync(std::shared_ptr<Data> data) {
    if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->remindTutorial = false;
    isShowFeatureUnlock = false;
    waitForShowAnimation = false;
    pointToUPdatePiggy = 0;
    txtDamageDeal->GetNode()->SetActive(false);
    rewardContainer->SetActive(false);
    questLines->SetActive(false);
    if (SoundManager* sound = SoundManager::TryInstance()) sound->StopBgm();
    BattleSounds::TeamGroupsOff();
    returnedData->Result = ResultAnswer::WAITING;
    // Cleared before the record is checked. If the check throws, the popup is left with no record
    // and no win from the result before, and the closing code falls back to BossLoop and the
    // defeat clip.
    isWin = false;
    record = std::dynamic_pointer_cast<PopupResultDataBase>(data);
    // The cast gives null both for missing data and for data of another type. Throwing here skips
    // the branches below and FinishOpening, and Open catches it.
    if (!record) throw std::invalid_argument("the result popup needs a battle result");
    const BattleState state = record->state;
    pvpObj->SetActive(state == BattleState::Pvp);
    pzObj->SetActive(state == BattleState::PrizeHunt);
    btnMoreInfo->GetNode()->SetActive(true);
    pzBetInfo->GetNode()->SetActive(false);
    // Campaign, tower, maze, token and hero trial results share this panel. The tokens branch
    // narrows it further and keeps it for wins.
    pveObj->SetActive(state != BattleState::Pvp && state != BattleState::PrizeHunt &&
                      state != BattleState::Friend);
    btnNextStage->GetNode()->SetActive(true);
    // Must come before ShowRewards in the branches below, or cells from the last result would stay
    // visible among the new ones.
    RemoveAllReward();
    isWin = record->IsPlayerWin;

    // The first cast that succeeds picks the branch, so a record type derived from another one
    // tested here has to be tested before its base. What the last branch receives is whatever
    // matched none of them.
    if (const auto campaign = std::dynamic_pointer_cast<PopupResultData>(record)) {
        if (ShowCampaignOrTower(*campaign)) {
            // The buttons wait with the rest; the prompt's own answer changes nothing here:
            // whatever the store did, its prompt is gone.
            waitingDelay = true;
            try {
                (void)co_await Utilities::NativeRatingPopup();
            } catch (const Engine::TaskCanceled&) {
                // Leaves waitingDelay set; OnActive and OnHidden both clear it, so the next
                // showing starts with working buttons.
                throw;
            } catch (const std::exception& error) {
                Engine::LogError(Engine::LogChannel::Battle, "the rating prompt failed: {}",
                                 error.what());
            }
            // Reached after a failed prompt as well, because the error is caught above. Otherwise
            // one failure would leave the popup without a way to continue.
            waitingDelay = false;
        }
        // Kept apart from ShowCampaignOrTower so that the gift check and quest lines start after
        // the prompt has gone.
        ShowCampaignOrTowerWin(*campaign);
    } else if (const auto arena = std::dynamic_pointer_cast<PopupResultPvpData>(record)) {
        ShowArena(*arena);
    } else if (const auto prize = std::dynamic_pointer_cast<PopupResultPzData>(record)) {
        ShowPrizeHunt(*prize);
    } else if (const auto tokens = std::dynamic_pointer_cast<PopupResultTokensHunterData>(record)) {
        Banners(isWin);
        btnMoreInfo->GetNode()->SetActive(isWin);
        // The reward container and the advice group are opposites: a win shows what was earned, a
        // defeat shows the suggestions.
        rewardContainer->SetActive(isWin);
        pveObj->SetActive(isWin);
        adviceGroup->SetActive(!isWin);
        btnNextStage->SetTextKey("STRING_BTN_NEXT_OPPONENTS");
        if (isWin) ShowRewards(tokens->DictReward);
        AnalyticEndBattle(*record);
    } else if (const auto maze = std::dynamic_pointer_cast<PopupResultArcaneMazeData>(record)) {
        Banners(isWin);
        btnMoreInfo->GetNode()->SetActive(false);
        rewardContainer->SetActive(isWin);
        adviceGroup->SetActive(!isWin);
        btnNextStage->GetNode()->SetActive(false);
        if (isWin) ShowRewards(maze->DictReward);
        AnalyticEndBattle(*record);
        // The maze-boss quests count won fights only.
        if (isWin && state == BattleState::ArcaneMaze) CountMazeBossQuests();
        // The points the maze fight earned towards the maze pass, fetched without waiting; a
        // grand-adventure fight earns none.
        if (state == BattleState::ArcaneMaze)
            if (auto* pass = MazeBattlePassManager::TryInstance()) (void)pass->GetPlayerData(true);
    } else {
        // Friend and hero trial. Neither has a next fight to offer: after a friend's fight the
        // next button would only continue, under a label left by an earlier result.
        Banners(isWin);
        title = ScreenTexts::Tr("STRING_ARENA");
        btnNextStage->GetNode()->SetActive(false);
        AnalyticEndBattle(*record);
    }

    FinishOpening(*record);
}

// Shared last step of the opening. It needs isWin and isShowFeatureUnlock settled, which is why
// InitAsync calls it after the branch. It does not wait for the battle pass refresh it starts.
void PopupResultBattleBoss::FinishOpening(const PopupResultDataBase& result) {
    const bool prizeHunt = result.state == BattleState::PrizeHunt;
    // CloseResultBattleBoss repeats this choice of clip to stop the sound, so a change here has to
    // be made there too.
    SoundManager::PlayUi(prizeHunt ? (isWin ? UiClipId::pz_victory : UiClipId::pz_defeat)
                                   : (isWin ? UiClipId::victory : UiClipId::defeat),
                         this);
    CountResult(result);
    const CoreManager* core = CoreManager::TryInstance();
    // The piggy bank is offered after a won campaign fight, and not when this result has already
    // started a feature tutorial, so the two do not compete for the screen.
    if (core && core->CurrentBattleState() == BattleState::BossLoop && !isShowFeatureUnlock &&
        GachaTutorialCompleted() && isWin)
        ShowPiggyBank();
    if (ServerManager::HasInstance()) (void)StoreRequests::RefreshBattlePass({});
    (void)TriggerOffers::CheckAddTriggerOffer();
    LocalSaveSupport::CheckAppearTrigger = true;
    LocalSaveSupport::CheckPiggyBankTrigger = true;
}

void PopupResultBattleBoss::ShowPiggyBank() {
    // Three separate conditions: the player has unlocked the feature, has not bought the bank, and
    // the server's flag lets it show.
    if (!Unlocked("piggyBank") || PiggyBankBought() || !FlagManager::IsPiggyBankActive()) return;
    LocalSaveSupport::SetIntData(LocalSaveKey::Show, "piggyBank", 1);
    LocalSaveSupport::CheckPiggyBankTrigger = false;
    (void)SceneManager::Instance().Popup(std::string(PopupPiggyBank::kScene),
                                         std::make_shared<ConsumableSceneData>());
}

void PopupResultBattleBoss::Banners(bool won) {
    victoryGroup->SetActive(won);
    defeatGroup->SetActive(!won);
}

// An empty list hides the block, so a result without quest progress does not show the lines of an
// earlier one.
void PopupResultBattleBoss::ShowQuestLines(const std::vector<ProgressObjectQuest>& lines) {
    questLines->SetActive(!lines.empty());
    if (lines.empty()) return;
    // The lines only inform: the player reaches the quests from the quest screen.
    questLines->Get<ListQuestProgressViewWinning>()->InitProgress(lines, {});
}

// Fills the panel for a win or a defeat and returns what CheckResultTutorials says about the
// rating prompt. The piggy bank points are merely noted here; the closing flows play them.
bool PopupResultBattleBoss::ShowCampaignOrTower(const PopupResultData& result) {
    rewardContainer->SetActive(isWin);
    rewardGroup->SetActive(isWin);
    adviceGroup->SetActive(!isWin);
    // A record without a sale leaves the one in the save as it is.
    if (result.flashSale) {
        if (User* save = GameData::TrySave()) save->flashSale = result.flashSale;
    }
    if (result.piggyBankPoint > 0 && !PiggyBankBought()) {
        // The flag and the points belong together: PiggyPoints reports 0 and ShowPiggyAnimation
        // does nothing while the flag is off.
        waitForShowAnimation = true;
        pointToUPdatePiggy = result.piggyBankPoint;
    }
    AnalyticEndBattle(result);
    // The earned currencies are told once, here, and not by the completion step.
    for (const auto& [itemId, amount] : result.DictReward) {
        BattleScreenServices::Current().LogEvent(
            "earn_virtual_currency", {{"virtual_currency_name", itemId},
                                      {"item_name", ScreenTexts::Tr("TOOLTIP_NAME_" + itemId)},
                                      {"value", static_cast<std::int64_t>(amount)},
                                      {"feature_name", std::string(kEarnFeature)}});
    }
    if (isWin) {
        ShowRewards(result.DictReward);
        btnNextStage->SetTextKey("STRING_NEXT_STAGE");
        // The button stays hidden on the last stage, where there is nothing to go on to. After a
        // defeat the same button becomes a retry and does not depend on a next stage.
        btnNextStage->GetNode()->SetActive(result.HaveNextStage);
    } else {
        btnNextStage->SetTextKey("STRING_RETRY");
        btnNextStage->GetNode()->SetActive(true);
    }
    Banners(isWin);
    txtDamageDeal->GetNode()->SetActive(true);
    txtDamageDeal->SetText(result.Title);
    // Kept for the combat report, which ReportData builds when the player asks for it.
    title = result.Title;
    // Forge and merge need the camp as well as their own feature, level-up needs just the roster.
    // With the blacksmith unlocked but the camp locked, the forge button stays hidden.
    // ListenerClickBtnSuggest applies the same conditions to a tap.
    const bool camp = Unlocked("camp");
    btnSuggestForge->GetNode()->SetActive(camp && Unlocked("blacksmith"));
    btnSuggestMerge->GetNode()->SetActive(camp && Unlocked("starUpgrade"));
    btnSuggestLevelup->GetNode()->SetActive(Unlocked("roster"));
    // Reads the buttons back after they were set, so it has to follow those three lines. With none
    // of them visible the heading would stand over an empty space.
    txtSuggest->GetNode()->SetActive(btnSuggestForge->GetNode()->ActiveSelf() ||
                                     btnSuggestMerge->GetNode()->ActiveSelf() ||
                                     btnSuggestLevelup->GetNode()->ActiveSelf());
    // The first campaign stages offer no next button. A tower record carries no stage number
    // (0), so a tower result offers none either: the player goes on from the tower's floors.
    if (result.NextStage <= kLastStageWithoutBattleControls)
        btnNextStage->GetNode()->SetActive(false);
    return CheckResultTutorials(result);
}

// Does nothing after a defeat. A campaign win passes the current area stage to the gift check, a
// tower win the floor count less one: with floors at 8, the check receives 7.
void PopupResultBattleBoss::ShowCampaignOrTowerWin(const PopupResultData& result) {
    if (isWin) {
        auto* gift = FirstPurchaseGiftLocalData::TryInstance();
        const User* save = GameData::TrySave();
        if (result.state == BattleState::BossLoop) {
            if (gift && save && save->lb)
                gift->CheckShowAfterWinCampagin(save->lb->currentAreaStage);
            ShowQuestLines(QuestHelper::GetLineQuestCampSite());
        } else if (result.state == BattleState::Tower) {
            const CoreManager* core = CoreManager::TryInstance();
            // Without a save there is no tower record, and the gift check is skipped. Without a
            // running core the record is looked up as TowerType::All.
            const TowerInfo* tower =
                save ? TowerRecord(*save, core ? core->towerType : TowerType::All) : nullptr;
            if (gift && tower) gift->CheckShowAfterWinTower(tower->floors - 1);
            ShowQuestLines(QuestHelper::GetLineQuestTower());
        }
    }
}

// Both sides are drawn from one outcome: when the player wins, the player's change is green with a
// plus and the opponent's is red, and after a defeat the two swap.
void PopupResultBattleBoss::ShowArena(const PopupResultPvpData& result) {
    if (result.flashSale) {
        if (User* save = GameData::TrySave()) save->flashSale = result.flashSale;
    }
    // The arena's points fill the bank only while the server lets the bank show.
    if (FlagManager::IsPiggyBankActive() && result.piggyBankPoint > 0 && !PiggyBankBought()) {
        waitForShowAnimation = true;
        pointToUPdatePiggy = result.piggyBankPoint;
    }
    Banners(isWin);
    // The arena's next leads back to its screen, which shows the next opponents: the label left
    // by a campaign result would promise a next stage.
    btnNextStage->SetTextKey("STRING_BTN_NEXT_OPPONENTS");
    const User* save = GameData::TrySave();
    // The core stored the new rating before the result opened.
    const int rating = save && save->pvp ? save->pvp->arenaElo : 0;
    txtPlayerName->SetText(save ? save->name : std::string());
    txtEnemyName->SetText(result.EnemyPvpData.nickName);
    const char* up = "{0} <color=green>({1})</color>";
    const char* down = "{0} <color=red>({1})</color>";
    // The template is chosen while running, so it needs fmt::runtime in place of fmt's
    // compile-time check. A win with rating 1200 and change 15 gives "1200
    // <color=green>(+15)</color>".
    txtPvpEloPlayer->SetText(fmt::format(fmt::runtime(isWin ? up : down), rating,
                                         SignedChange(result.AtkEloChange, isWin)));
    // The opponent's rating as the match was found, beside the change the fight made.
    const int enemyRating = result.EnemyPvpData.pvpElo;
    txtPvpEloEnemy->SetText(fmt::format(fmt::runtime(isWin ? down : up), enemyRating,
                                        SignedChange(result.DefEloChange, !isWin)));
    ShowMainCharacter(*avatarPlayer);
    avatarEnemy->SetData(result.EnemyPvpData.avatarId, result.EnemyPvpData.currentLevel,
                         std::string(kPanelFrame));
    title = ScreenTexts::Tr("STRING_ARENA");
    if (isWin) {
        if (auto* gift = FirstPurchaseGiftLocalData::TryInstance()) gift->CheckShowAfterWinPvp();
        ShowQuestLines(QuestHelper::GetLineQuestArena());
    }
    AnalyticEndBattle(result);
}

// Colours follow the outcome as in the arena, but with cyan for the winner and orange for the
// loser on either side.
void PopupResultBattleBoss::ShowPrizeHunt(const PopupResultPzData& result) {
    Banners(isWin);
    const glm::vec4 cyan{0, 1, 1, 1};
    const glm::vec4 orange{1, 0.55F, 0, 1};
    const User* save = GameData::TrySave();
    txtPzPlayerName->SetText(save ? save->name : std::string());
    // The label shows a whole number, the conversion dropping any fraction; the stake panel below
    // gets the amount unconverted.
    txtPzPlayerCurChange->SetText(SignedChange(int(result.BetChange.number), isWin));
    txtPzPlayerCurChange->SetTextColour(isWin ? cyan : orange);
    txtPzEnemyName->SetText(result.enemyNickName);
    txtPzEnemyCurChange->SetText(SignedChange(int(result.EnemyBetChange.number), !isWin));
    txtPzEnemyCurChange->SetTextColour(isWin ? orange : cyan);
    ShowItemIcon(*pzBetIconPlayer, result.BetChange.itemId);
    ShowItemIcon(*pzBetIconEnemy, result.BetChange.itemId);
    ShowMainCharacter(*avatarPzPlayer);
    avatarPzEnemy->SetData(result.enemyAvatar, result.enemyLevel, std::string(kPanelFrame));
    // The stake panel waits behind "more info", which only a win offers.
    btnMoreInfo->GetNode()->SetActive(isWin);
    pzBetInfo->SetData(result.BetChange.itemId, result.BetChange.number,
                       static_cast<double>(result.feePercent), static_cast<double>(result.feeValue),
                       static_cast<double>(result.totalEarned));
    title = ScreenTexts::Tr("STRING_PZ");
}

// Hides the cells and keeps them in the list, so ShowRewards can use them again without creating
// new ones.
void PopupResultBattleBoss::RemoveAllReward() {
    for (const auto& cell : listInventoryItems) cell->SetActive(false);
}

// Counts by each cell's own flag, so a cell switched on inside a hidden container still counts.
int PopupResultBattleBoss::ShownRewardCells() const {
    int count = 0;
    for (const auto& cell : listInventoryItems) count += cell->ActiveSelf() ? 1 : 0;
    return count;
}

// Takes the first hidden cell for each item and creates one when none is left. With two cells and
// three items, the third item adds a cell, and the list stays at three for later results. Each
// call adds to what is already visible, so RemoveAllReward must have run before.
void PopupResultBattleBoss::ShowRewards(const RewardMap& rewards) {
    rewardContainer->SetActive(true);
    rewardGroup->SetActive(true);
    for (const auto& [itemId, amount] : rewards) {
        std::shared_ptr<Engine::Node> free;
        for (const auto& cell : listInventoryItems) {
            if (!cell->ActiveSelf()) {
                free = cell;
                break;
            }
        }
        if (!free) {
            free = Engine::Instantiate(inventoryItemTemplate.Ptr(), parentListReward.Ptr());
            listInventoryItems.push_back(free);
        }
        // Switching the cell on also marks it as taken, so the search for the next item passes
        // over it.
        free->SetActive(true);
        if (auto view = free->GetInChildren<AllItemView>(true)) view->Init(itemId, amount);
    }
}

// Keeps the run of lost campaign fights and the totals of finished battles. Two defeats in a row
// take a count of 0 to 2; a win, or a fight in which the player revived, sets it back to 0. Other
// modes leave the run untouched. A storage failure is logged and the opening goes on.
void PopupResultBattleBoss::CountResult(const PopupResultDataBase& result) {
    try {
        if (result.state == BattleState::BossLoop) {
            const std::string_view prefix = "BossLoop";
            const int lost = LocalSaveSupport::GetIntData(LocalSaveKey::Lose, prefix);
            LocalSaveSupport::SetIntData(LocalSaveKey::Lose, prefix,
                                         result.IsPlayerWin || result.hasRevived ? 0 : lost + 1);
        }
        LocalSaveSupport::AddIntData(LocalSaveKey::EndAnyBattle, 1);
        if (GachaTutorialCompleted())
            LocalSaveSupport::AddIntData(LocalSaveKey::EndAnyBattleAfterGacha, 1);
    } catch (const std::exception& error) {
        Engine::LogDebug(Engine::LogChannel::Battle, "battle counters not stored: {}",
                         error.what());
    }
}

// Sends one end-of-battle event, built from the record's common part and then from the fields its
// type adds. When no level name comes back, nothing is sent.
void PopupResultBattleBoss::AnalyticEndBattle(const PopupResultDataBase& result) {
    const User* save = GameData::TrySave();
    // The pointer form of the cast gives null for other records, so these get an empty tower type
    // instead of an exception.
    const auto* tower = dynamic_cast<const PopupResultData*>(&result);
    const auto levelName = LobbyAnalytics::EndLevelName(CurrentState(result), result.IsPlayerWin,
                                                        tower ? tower->towerType : std::string(),
                                                        CampaignPosition(), save);
    if (!levelName) return;
    EventEndBattle event;
    event.level_name = *levelName;
    event.success = result.IsPlayerWin;
    const bool pvp = dynamic_cast<const PopupResultPvpData*>(&result) != nullptr;
    // When the report cannot fill the event, the two combat power totals are taken from the
    // record.
    if (!LobbyAnalytics::FillEndOfBattle(event, save, pvp)) {
        event.current_player_cp_end = result.TotalPlayerCp;
        event.enemy_cp_end = result.TotalEnemyCp;
    }
    if (const auto* arena = dynamic_cast<const PopupResultPvpData*>(&result)) {
        event.enemy_player_id = arena->EnemyPvpData.userId;
        event.current_player_elo_end_changing_amount = arena->AtkEloChange;
        event.enemy_elo_end_changing_amount = arena->DefEloChange;
        event.enemy_elo_end = arena->EnemyPvpData.pvpElo;
    } else if (const auto* tokens = dynamic_cast<const PopupResultTokensHunterData*>(&result)) {
        event.enemy_player_id = tokens->enemyId;
    }
    AnalyticManager::LogEvent(event);
}

}  // namespace Velkar
