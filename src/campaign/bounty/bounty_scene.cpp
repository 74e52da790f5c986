#include "campaign/bounty/bounty_scene.h"
#include "net/endpoints/campaign/bounty_requests.h"
#include "services/menu/overlay_visibility.h"

#include <algorithm>
#include <array>
#include <ctime>

#include "campaign/bounty/bounty_row_view.h"
#include "campaign/worldmap/world_analytics.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "events/quests/quest_manager.h"
#include "net/request/server_manager.h"
#include "platform/storage/preferences.h"
#include "records/campaign/bounty_wire.h"
#include "records/campaign/campaign_save.h"
#include "records/campaign/tower_bounty_config.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/battle_model/hud_rules.h"
#include "services/roster/sorter.h"
#include "services/tutorial/tutorial_manager.h"
#include "shop/purchase/popup_confirm_purchase.h"
#include "shop/purchase/shop_notices.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/all_item_view.h"
#include "widgets/prices/price_item.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {
namespace {

constexpr std::array<std::string_view, 6> kFilters{"All",     "Human",    "Beast",
                                                   "Machine", "Immortal", "Transcended"};
constexpr std::array<std::string_view, 5> kRaceGlyphs{"⚙️", "🐾", "🛡️", "✨", "💀"};
constexpr double kSecondMs = 1000;
constexpr int kTutorialRow = 3;
constexpr int kTutorialCell = 4;
constexpr int kTutorialDispatch = 5;
constexpr int kTutorialDone = 999;
constexpr int kGrades = 5;

const ConfigAll& Config() {
    return GameData::Config();
}

const BountyConfig* RowOf(int questId) {
    const auto* row = Config().BountyConfigRef.Find(questId);
    return row && *row ? row->TryGet() : nullptr;
}

std::int64_t Now() {
    return GameData::ServerUnixMsNow();
}

float Held(const std::string& itemId) {
    const User* save = GameData::TrySave();
    if (!save || !save->inventory) return 0;
    const auto* item = save->inventory->items.Find(itemId);
    return item ? *item : 0;
}

}  // namespace

// ---- Board ------------------------------------------------------------------------------------

BountyData* BountyScene::Board() const {
    User* save = GameData::TrySave();
    return save && save->bounty ? save->bounty.TryGet() : nullptr;
}

void BountyScene::OnAwake() {
    tabs->onTabChanged = [this](int index) { OnToggleChange(index, true); };
    btnClose->onClick = [this] { OnKeyBack(); };
    // The dispatch panel covers the board's close button; its own one backs out of it the same way.
    btnCloseDispatch->onClick = [this] { OnKeyBack(); };
    btnClaimAll->onClick = Call(&BountyScene::OnClickClaimAll);
    btnDispatchAll->onClick = [this] { DispatchAll(); };
    btnAutoFill->onClick = [this] { AutoFillQuest(); };
    btnRefresh->onClick = Call(&BountyScene::OnRefreshBountyClicked);
    btnLevel->onClick = [this] { OnBountyLevelClicked(); };
    btnCloseLevel->onClick = [this] { levelPanel->SetActive(false); };
    btnDispatch->onClick = [this] { OnDispatchButtonClicked(); };
    rowTemplate->GetNode()->SetActive(false);
    heroCardTemplate->SetActive(false);
    starRowTemplate->SetActive(false);
    dispatchPanel->SetActive(false);
    levelPanel->SetActive(false);
    tabIndex = -1;
    // The price of a fresh board: "CUR2-20".
    if (const auto& constants = Config().FeatureConstant) {
        const std::string cost = constants->bountyRefreshCost;
        const auto dash = cost.find('-');
        costItemId = cost.substr(0, dash);
        costItemCount = dash == std::string::npos ? 0 : std::atoi(cost.c_str() + dash + 1);
    }
    // The price shows the cost item's own icon and amount.
    refreshPrice->Init(costItemId, static_cast<float>(costItemCount));
    InitDispatchPanel();
    filterCharacterBar->onTabChanged = [this](int index) {
        Filter(std::string(kFilters[static_cast<std::size_t>(index)]));
    };
    if (const BountyData* board = Board()) {
        // The reset moment, kept for the device; nothing reads it back.
        if (auto* preferences = GameData::TryPreferences()) {
            const std::time_t seconds = static_cast<std::time_t>(board->resetTime / 1000);
            char text[32] = {};
            std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", std::gmtime(&seconds));
            preferences->SetString("timeResetBounty", text);
        }
    }
}

void BountyScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    ShowOverlayMenu(false);
    UpdateLocks();
    ReInitView();
    tabs->SelectWithoutNotify(0);
    OnToggleChange(0, true);
    IsAsyncComplete = true;
}

void BountyScene::OnTopView() {
    Controller::OnTopView();
    ShowOverlayMenu(false);
}

void BountyScene::OnHidden() {
    Controller::OnHidden();
    ++countdownRun;
    if (IsClosePopup) ShowOverlayMenu(true);
}

void BountyScene::OnKeyBack() {
    PlayUiSound(UiClipId::UI_back_cancel_btn);
    if (dispatchPanel->ActiveSelf()) {
        HideDispatchPanel();
        return;
    }
    if (levelPanel->ActiveSelf()) {
        levelPanel->SetActive(false);
        return;
    }
    if (auto* sound = SoundManager::TryInstance()) {
        sound->SetBgm(BgmId::ENV_Mission);
        sound->StopBgmNonLoop();
    }
    Controller::OnKeyBack();
}

void BountyScene::ReInitView() {
    ++countdownRun;
    for (const auto& [id, row] : dicQuestView) row->GetNode()->Destroy();
    dicQuestView.Clear();
    Init();
    UpdateQuestView();
}

void BountyScene::Init() {
    const BountyData* board = Board();
    const int level = board ? board->level : 1;
    txtBoardLevel->SetText(Engine::FormatText("{0}{1}", ScreenTexts::Tr("STRING_LV"), level));
    RestartCountdown();
    NoBounty();
    if (board) {
        const auto parent = rowTemplate->GetNode()->ParentPtr();
        for (const auto& [id, quest] : board->quests) {
            const BountyConfig* row = quest ? RowOf(quest->id) : nullptr;
            if (!row) continue;
            auto node = Engine::Instantiate(rowTemplate->NodePtr(), parent);
            node->SetName("bountyRow");
            node->SetActive(true);
            auto view = node->Get<BountyRowView>();
            view->SetData(*quest, *row);
            view->onAction = [this](int questId, int grade) {
                OnBountyQuestClicked(questId, grade);
            };
            dicQuestView.Set(id, view);
        }
    }
    UpdateQuestView();
    TutorialManager* tutorial = TutorialManager::Instance();
    if (tutorial && tutorial->IsFeatureTutorialActive("bounty") && !dicQuestView.Empty()) {
        tutorial->ShowStageTutorial(
            "bounty", kTutorialRow, dicQuestView.ValueAt(0)->Action().GetNode(), [this] {
                heroListPanel->SetActive(true);
                TutorialManager* t = TutorialManager::Instance();
                if (!t) return;
                if (gridCells.empty() || !gridCells.front()->ActiveSelf()) {
                    t->SaveCompletedFeaturePart("bounty", kTutorialDone);
                    return;
                }
                t->ShowStageTutorial("bounty", kTutorialCell, gridCells.front().get(), [this] {
                    TutorialManager* next = TutorialManager::Instance();
                    if (!next) return;
                    next->ShowStageTutorial(
                        "bounty", kTutorialDispatch, btnDispatch->GetNode(), [] {
                            if (auto* last = TutorialManager::Instance())
                                last->SaveCompletedFeaturePart("bounty", kTutorialDone);
                        });
                });
            });
    }
}

void BountyScene::NoBounty() {
    const BountyData* board = Board();
    const bool empty = !board || board->quests.Empty();
    noBountyPanel->SetActive(empty);
    lockClaimAll->SetActive(empty);
}

void BountyScene::RestartCountdown() {
    StartRoutine(Countdown(++countdownRun));
}

Engine::Task<> BountyScene::Countdown(int run) {
    while (run == countdownRun) {
        const BountyData* board = Board();
        const std::int64_t left = board ? std::max<std::int64_t>(board->resetTime - Now(), 0) : 0;
        const std::int64_t seconds = left / 1000;
        txtRefreshTime->SetText(Engine::FormatText("<color=#00FAFF>{0:D2}h:{1:D2}m:{2:D2}s</color>",
                                                   seconds / 3600, seconds / 60 % 60,
                                                   seconds % 60));
        UpdateQuestView();
        co_await Engine::Delay(kSecondMs);
    }
}

void BountyScene::UpdateLocks() {
    const User* save = GameData::TrySave();
    const bool open = save && BountyRules::MassActionsOpen(*save);
    const bool nothing =
        !save || BountyRules::GetListCanDispatch(Config(), *save, [](const auto& list) {
                     return Sorter::SortInventoryCharacterCard(list, SortStyle::Rarity);
                 }).empty();
    lockDispatchAll->SetActive(!open || nothing);
    lockAutoFill->SetActive(!open);
}

void BountyScene::UpdateQuestView() {
    UpdateLocks();
    lockClaimAll->SetActive(GetListBountyIdCanClaim().empty());
    const BountyData* board = Board();
    if (!board) return;
    const std::int64_t now = Now();
    for (const auto& [id, view] : dicQuestView) {
        const auto* quest = board->quests.Find(id);
        const BountyConfig* row = quest && *quest ? RowOf((*quest)->id) : nullptr;
        if (!row || (*quest)->startTime < 1) continue;
        switch (view->UpdateState(**quest, *row, now)) {
            case BountyRowView::State::Finished:
                view->GetNode()->SetSiblingIndex(1);  // below the hidden row template
                break;
            case BountyRowView::State::Running:
                view->GetNode()->SetAsLastSibling();
                break;
            case BountyRowView::State::NotSent:
                break;
        }
    }
}

std::vector<int> BountyScene::GetListBountyIdCanClaim() const {
    const BountyData* board = Board();
    return board ? BountyRules::ClaimableIds(Config(), *board, Now()) : std::vector<int>{};
}

void BountyScene::RebuildOrRecount() {
    const BountyData* board = Board();
    std::vector<int> shown;
    for (const auto& [id, view] : dicQuestView) shown.push_back(id);
    // Another board (other quest ids, not only more of them) is built afresh.
    if (board && BountyRules::NeedsRebuild(*board, shown)) {
        ReInitView();
    } else {
        RestartCountdown();
    }
}

void BountyScene::Refresh() {
    NoBounty();
    RebuildOrRecount();
    lockClaimAll->SetActive(GetListBountyIdCanClaim().empty());
}

void BountyScene::OnToggleChange(int index, bool isOn) {
    if (!isOn || index == tabIndex) return;
    tabIndex = index;
    if (index == 1) {
        // The team board is not open yet: the tab says so and stays chosen.
        ToastMessageController::Show(ScreenTexts::Tr("STRING_COMING_SOON"));
        return;
    }
    if (index != 0) return;
    RebuildOrRecount();
}

void BountyScene::OnBountyQuestClicked(int id, int level) {
    const BountyData* board = Board();
    const auto* quest = board ? board->quests.Find(id) : nullptr;
    if (!quest || !*quest) return;
    if ((*quest)->startTime != 0) {
        ClaimQuestAsync(id);
    } else {
        ShowDispatchPanel(id);
    }
}

void BountyScene::LogFinish(int boardLevel) const {
    WorldAnalytics::Log("level_end",
                        {{"level_name", "end_bounty_quest_lv_" + std::to_string(boardLevel)},
                         {"success", std::int64_t{1}}});
}

void BountyScene::EarnCurrency(const DicItem& rewards) const {
    WorldAnalytics::EarnCurrency(rewards, std::string(kFeature));
}

Engine::Task<> BountyScene::ClaimQuestAsync(int id) {
    CanvasEventsOff inputOff(this);
    ClaimBountyQuestRequest request;
    request.bountyQuestId = id;
    const ClaimBountyQuestResponse answer = co_await BountyRequests::ClaimBountyQuest(request);
    inputOff.Release();
    if (answer.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(answer);
        co_return;
    }
    auto& server = ServerManager::Instance();
    const int answerLevel = answer.bounty ? answer.bounty->level : 0;
    LogFinish(answerLevel);
    server.UpdateInventoryItem(answer.rewardId, answer.itemCount);
    if (BountyData* board = Board()) {
        if (answer.bounty) board->level = answer.bounty->level;
        board->quests.Erase(answer.questId);
        if (answer.bounty) board->countToNextLevel = answer.bounty->countToNextLevel;
    }
    txtBoardLevel->SetText(Engine::FormatText("{0}{1}", ScreenTexts::Tr("STRING_LV"),
                                              Board() ? Board()->level : answerLevel));
    server.HandleRewardResponse(answer);
    if (const auto* view = dicQuestView.Find(answer.questId)) {
        (*view)->GetNode()->Destroy();
        dicQuestView.Erase(answer.questId);
    }
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    if (const BountyConfig* row = RowOf(id)) {
        popup->DictRewardItems.Set(row->reward.itemId,
                                   row->reward.number * (answer.bonusActive ? 2.f : 1.f));
    }
    const DicItem shown = popup->DictRewardItems;
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), popup);
    EarnCurrency(shown);
    Refresh();
}

Engine::Task<> BountyScene::OnClickClaimAll() {
    const std::vector<int> ids = GetListBountyIdCanClaim();
    if (ids.empty()) {
        ToastMessageController::Show(ScreenTexts::Tr("PROGRESSION_NO_MORE_REWARD"));
        co_return;
    }
    CanvasEventsOff inputOff(this);
    ClaimAllBountyQuestRequest request;
    request.bountyQuestIds = ids;
    const ClaimAllBountyQuestResponse answer =
        co_await BountyRequests::ClaimAllBountyQuest(request);
    inputOff.Release();
    if (answer.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(answer);
        co_return;
    }
    auto& server = ServerManager::Instance();
    LogFinish(answer.bounty ? answer.bounty->level : 0);
    if (User* save = GameData::TrySave(); save && answer.bounty) save->bounty = answer.bounty;
    txtBoardLevel->SetText(Engine::FormatText("{0}{1}", ScreenTexts::Tr("STRING_LV"),
                                              answer.bounty ? answer.bounty->level : 0));
    for (const int questId : answer.questIds) {
        if (const auto* view = dicQuestView.Find(questId)) {
            (*view)->GetNode()->Destroy();
            dicQuestView.Erase(questId);
        }
    }
    DicItem gains;
    for (const auto& [itemId, amount] : answer.updatedItems) {
        gains.Set(itemId, amount - Held(itemId));
        server.UpdateInventoryItem(itemId, amount);
    }
    server.HandleRewardResponse(answer);
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    popup->DictRewardItems = gains;
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), popup);
    EarnCurrency(gains);
    Refresh();
}

Engine::Task<> BountyScene::OnRefreshBountyClicked() {
    auto confirm = std::make_shared<PopupConfirmPurchase::ConfirmPurchaseData>();
    confirm->itemId = costItemId;
    confirm->itemCount = static_cast<float>(costItemCount);
    confirm->messageKey = "POPUP_CONFIRM_REFRESH_BOUNTY";
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupConfirmPurchase::kScene), confirm);
    if (!answer || answer->Result != ReturnedData::YES) co_return;
    const BountyData* board = Board();
    const bool anyWaiting =
        board && std::any_of(board->quests.begin(), board->quests.end(), [](const auto& entry) {
            return entry.second && entry.second->startTime == 0;
        });
    if (!anyWaiting) {
        auto notice = PopupMessage::Notice("STRING_REFRESH_BOUNTY_UNAVAILABLE");
        co_await SceneManager::Instance().PopupWithReturnedData(std::string(PopupMessage::kScene),
                                                                notice);
        co_return;
    }
    CanvasEventsOff inputOff(this);
    const RefreshBountyResponse refreshed =
        co_await BountyRequests::RefreshBounty(RefreshBountyRequest{});
    inputOff.Release();
    if (refreshed.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(refreshed);
        co_return;
    }
    if (User* save = GameData::TrySave(); save && refreshed.bounty) save->bounty = refreshed.bounty;
    ServerManager::Instance().UpdateInventoryItem(refreshed.itemUsed, refreshed.itemRemain);
    ReInitView();
}

void BountyScene::OnBountyLevelClicked() {
    PlayUiSound(UiClipId::UI_tap);
    ShowBountyLevel();
}

void BountyScene::ShowBountyLevel() {
    const BountyData* board = Board();
    const int level = board ? board->level : 1;
    const int count = board ? board->countToNextLevel : 0;
    const ConfigAll& config = Config();
    const int rows = static_cast<int>(config.BountyBoardLevel.size());
    txtLevelTitle->SetText(Engine::FormatText(ScreenTexts::Tr("STRING_BOUNTY_LEVEL_TITLE"), level));
    if (level != currentBountyLevel) {
        ShowBountyLevelInfo(level, *txtCurrentLevel, *currentRates);
        const bool more = level < rows;
        nextColumn->SetActive(more);
        requireGroup->SetActive(more);
        maxLevelGroup->SetActive(!more);
        if (more) ShowBountyLevelInfo(level + 1, *txtNextLevel, *nextRates);
        currentBountyLevel = level;
    }
    if (level < rows) {
        const auto* row = config.BountyBoardLevelRef.Find(level);
        const int needed = row && *row ? (*row)->requireNumberOfDailyQuest : 0;
        const int grade = row && *row ? (*row)->requireLevelDailyQuest : 0;
        txtRequire->SetText(
            Engine::FormatText(ScreenTexts::Tr("STRING_LV_UP_REQUIRE_QUEST"), needed - count));
        levelBar->SetValues(static_cast<float>(count), static_cast<float>(needed));
        int index = 1;
        for (const auto& star : requireStars->Children()) star->SetActive(index++ <= grade);
    } else {
        levelBar->SetValues(static_cast<float>(count), static_cast<float>(count));
        for (const auto& star : requireStars->Children()) star->SetActive(true);
    }
    levelPanel->SetActive(true);
}

void BountyScene::ShowBountyLevelInfo(int level, Engine::Label& text, Engine::Node& container) {
    text.SetText(Engine::FormatText("{0}{1}", ScreenTexts::Tr("STRING_LV"), level));
    const auto* row = Config().BountyBoardLevelRef.Find(level);
    if (!row || !*row) {
        Engine::LogDebug(Engine::LogChannel::General, "Config not found for bounty level {}",
                         level);
        return;
    }
    for (const auto& child : std::vector(container.Children())) child->Destroy();
    const std::array<float, kGrades> rates{(*row)->rateQuestLv1, (*row)->rateQuestLv2,
                                           (*row)->rateQuestLv3, (*row)->rateQuestLv4,
                                           (*row)->rateQuestLv5};
    starRowTemplate->SetActive(true);
    for (int grade = 1; grade <= kGrades; ++grade) {
        if (rates[static_cast<std::size_t>(grade - 1)] <= 0) continue;
        auto copy = Engine::Instantiate(starRowTemplate.Ptr(), container.Self<Engine::Node>());
        ShowStar(grade, *copy);
    }
    starRowTemplate->SetActive(false);
}

// ---- Dispatch ---------------------------------------------------------------------------------

void BountyScene::ShowDispatchPanel(int questId) {
    const BountyConfig* row = RowOf(questId);
    if (!row) return;
    currentQuestId = questId;
    need = BountyRules::RequirementOf(*row, false);
    ShowStar(row->level, *dispatchStars);
    txtDispatchDesc->SetText(ScreenTexts::Tr(Engine::FormatText("DESC_BOUNTY_{0}", questId)));
    dispatchReward->GetInChildren<AllItemView>(true)->Init(row->reward.itemId, row->reward.number);
    std::size_t icon = 0;
    for (const auto& node : raceIcons->Children()) {
        const bool shown = icon < need.indexesRace.size();
        node->SetActive(shown);
        if (shown) {
            const int code = need.indexesRace[icon];
            node->FindDeep("raceGlyph")
                ->Get<Engine::Label>()
                ->SetText(
                    std::string(kRaceGlyphs[static_cast<std::size_t>(std::clamp(code, 0, 4))]));
            node->FindDeep("raceCheck")->SetActive(false);
        }
        ++icon;
    }
    slots.assign(static_cast<std::size_t>(std::max(need.requireHeroAmount, 0)), {});
    bonusStarMatched = 0;
    bonusStar->SetActive(need.haveBonusStar);
    if (need.haveBonusStar) {
        bonusStarMatchedText->SetText(Engine::FormatText("{0}/{1}", 0, need.bonusStarAmount));
        bonusStarImage->SetSprite(BountyRules::GemSprite(BountyRules::GemOf(need.bonusStarNumber)));
    }
    const User& save = GameData::Save();
    offered = BountyRules::GetListHeroRequire(Config(), BountyRules::HeroPool(save), need);
    btnDispatch->SetInteractable(false);
    filterCharacterBar->SelectWithoutNotify(0);
    RefreshSlots();
    ShowChoosableCharacters(offered);
    dispatchPanel->SetActive(true);
    heroListPanel->SetActive(true);
}

void BountyScene::HideDispatchPanel() {
    dispatchPanel->SetActive(false);
    heroListPanel->SetActive(false);
}

void BountyScene::Filter(std::string race) {
    if (race == "All") {
        ShowChoosableCharacters(offered);
        return;
    }
    const auto parsed = Engine::ParseEnum<RaceCharacterType>(race);
    if (!parsed) {
        ShowChoosableCharacters(offered);
        return;
    }
    BountyRules::HeroList list;
    for (const auto& hero : offered) {
        const auto* row = Config().FollowerCharacterRef.Find(hero->characterId);
        if (row && *row && (*row)->race == *parsed) list.push_back(hero);
    }
    ShowChoosableCharacters(list);
}

void BountyScene::ShowChoosableCharacters(const BountyRules::HeroList& list) {
    const auto parent = heroCardTemplate->ParentPtr();
    while (gridCells.size() < list.size()) {
        auto cell = Engine::Instantiate(heroCardTemplate.Ptr(), parent);
        cell->SetName("heroCell");
        gridCells.push_back(cell);
    }
    for (std::size_t i = 0; i < gridCells.size(); ++i) {
        const auto& cell = gridCells[i];
        cell->SetActive(i < list.size());
        if (i >= list.size()) continue;
        auto card = cell->GetInChildren<CharacterCardViewItem>(true);
        card->SetData(list[i]);
        const std::string genId = list[i]->genId;
        card->OnClickedSelf = [this, genId](CharacterCardViewItem&) {
            OnCharacterViewClicked(genId);
        };
    }
    txtNoHero->GetNode()->SetActive(list.empty());
    scroller->SetVerticalNormalizedPosition(1);
    RefreshGridMarks();
}

void BountyScene::RefreshGridMarks() {
    for (const auto& cell : gridCells) {
        if (!cell->ActiveSelf()) continue;
        auto card = cell->GetInChildren<CharacterCardViewItem>(true);
        const std::string genId = card->GetCharacterGenerateID();
        card->SetSelected(std::any_of(slots.begin(), slots.end(), [&](const auto& hero) {
            return hero && hero->genId == genId;
        }));
    }
}

// The dispatch panel: each slot's card removes its hero, each plus shows the hero list.
void BountyScene::InitDispatchPanel() {
    for (const auto& slot : slotRow->Children()) {
        slotNodes.push_back(slot);
        const int index = static_cast<int>(slotNodes.size()) - 1;
        slot->FindDeep("slotCard")->GetInChildren<CharacterCardViewItem>(true)->OnClickedSelf =
            [this, index](CharacterCardViewItem&) { OnSelectedCardViewClicked(index); };
        slot->FindDeep("btnPlus")->Get<Engine::Button>()->onClick = [this] { TapPlusButton(); };
    }
}

// A chosen hero's card takes it out again, as its card in the list would.
void BountyScene::OnSelectedCardViewClicked(int slotIndex) {
    if (slotIndex < static_cast<int>(slots.size()) && slots[static_cast<std::size_t>(slotIndex)])
        OnCharacterViewClicked(slots[static_cast<std::size_t>(slotIndex)]->genId);
}

void BountyScene::RefreshSlots() {
    for (std::size_t i = 0; i < slotNodes.size(); ++i) {
        const auto& node = slotNodes[i];
        const bool available = i < slots.size();
        node->SetActive(available);
        if (!available) continue;
        auto card = node->FindDeep("slotCard");
        card->SetActive(static_cast<bool>(slots[i]));
        node->FindDeep("btnPlus")->SetActive(!slots[i]);
        if (slots[i]) card->GetInChildren<CharacterCardViewItem>(true)->SetData(slots[i]);
    }
}

void BountyScene::OnCharacterViewClicked(const std::string& genId) {
    const auto found = std::find_if(offered.begin(), offered.end(),
                                    [&](const auto& hero) { return hero->genId == genId; });
    if (found == offered.end()) return;
    const auto hero = *found;
    int change = 0;
    const auto held = std::find_if(slots.begin(), slots.end(),
                                   [&](const auto& slot) { return slot && slot->genId == genId; });
    if (held != slots.end()) {
        held->Reset();
        change = -1;
    } else {
        const auto empty =
            std::find_if(slots.begin(), slots.end(), [](const auto& slot) { return !slot; });
        if (empty == slots.end()) return;
        *empty = hero;
        change = 1;
    }
    if (hero->star >= need.bonusStarNumber) {
        bonusStarMatched += change;
        bonusStarMatchedText->SetText(
            Engine::FormatText("{0}/{1}", bonusStarMatched, need.bonusStarAmount));
    }
    RefreshSlots();
    btnDispatch->SetInteractable(IsBonusMatched());
    RefreshGridMarks();
}

void BountyScene::TapPlusButton() {
    heroListPanel->SetActive(!heroListPanel->ActiveSelf());
}

bool BountyScene::IsBonusMatched() {
    const BountyRules::Match match = BountyRules::IsBonusMatched(Config(), need, slots);
    std::size_t icon = 0;
    for (const auto& node : raceIcons->Children()) {
        if (icon < match.checks.size()) node->FindDeep("raceCheck")->SetActive(match.checks[icon]);
        ++icon;
    }
    return match.matched;
}

void BountyScene::OnDispatchButtonClicked() {
    if (std::all_of(slots.begin(), slots.end(), [](const auto& hero) { return bool(hero); }))
        StartQuestAsync();
}

Engine::Task<> BountyScene::StartQuestAsync() {
    StartBountyQuestRequest request;
    request.bountyQuestId = currentQuestId;
    std::string detail;
    for (const auto& hero : slots) {
        if (!hero) continue;
        request.characterCardIds.push_back(hero->genId);
        detail += Engine::FormatText("{0}-{1}-{2};", hero->characterId, hero->level, hero->star);
    }
    const int grade = RowOf(currentQuestId) ? RowOf(currentQuestId)->level : 0;
    CanvasEventsOff inputOff(this);
    if (auto* tutorial = TutorialManager::Instance()) co_await tutorial->AsynFeatureComplete();
    const StartBountyQuestResponse answer = co_await BountyRequests::StartBountyQuest(request);
    inputOff.Release();
    if (answer.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(answer);
        co_return;
    }
    WorldAnalytics::Log("level_start",
                        {{"level_name", "start_bountyQuest_Lv_" + std::to_string(grade)},
                         {"formation_detail_start", detail}});
    if (BountyData* board = Board(); board && answer.bountyQuest) {
        if (auto* quest = board->quests.Find(answer.bountyQuest->id); quest && *quest) {
            (*quest)->startTime = answer.bountyQuest->startTime;
            (*quest)->characterCardIds = answer.bountyQuest->characterCardIds;
            (*quest)->bonusActive = answer.bountyQuest->bonusActive;
        }
    }
    UpdateQuestView();
    if (auto* quests = QuestManager::TryInstance())
        quests->UpdateQuestProgress("StartBountyQuest", 1);
    if (auto* tutorial = TutorialManager::Instance();
        tutorial && tutorial->IsFeatureTutorialActive("bounty"))
        tutorial->SaveCompletedFeaturePart("bounty", kTutorialDone);
    HideDispatchPanel();
}

void BountyScene::AutoFillQuest() {
    const User& save = GameData::Save();
    if (!BountyRules::MassActionsOpen(save)) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_REQUIRE_DISPATCH_ALL"));
        return;
    }
    std::fill(slots.begin(), slots.end(), Ref<InventoryCharacterCard>{});
    bonusStarMatched = 0;
    const auto sorted = Sorter::SortInventoryCharacterCard(offered, SortStyle::Rarity);
    const BountyRules::AutoFill fill = BountyRules::AutoFillSlots(Config(), sorted, need);
    if (static_cast<int>(sorted.size()) < need.requireHeroAmount) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_NOT_ENOUGH_HERO"));
        RefreshSlots();
        RefreshGridMarks();
        return;
    }
    slots = fill.slots;
    bonusStarMatched = BountyRules::StarMatched(need, slots);
    if (need.haveBonusStar)
        bonusStarMatchedText->SetText(
            Engine::FormatText("{0}/{1}", bonusStarMatched, need.bonusStarAmount));
    if (fill.notEnough) ToastMessageController::Show(ScreenTexts::Tr("STRING_NOT_ENOUGH_HERO"));
    RefreshSlots();
    btnDispatch->SetInteractable(IsBonusMatched());
    RefreshGridMarks();
}

void BountyScene::DispatchAll() {
    const User& save = GameData::Save();
    if (!BountyRules::MassActionsOpen(save)) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_REQUIRE_DISPATCH_ALL"));
        return;
    }
    auto list = BountyRules::GetListCanDispatch(Config(), save, [](const auto& heroes) {
        return Sorter::SortInventoryCharacterCard(heroes, SortStyle::Rarity);
    });
    if (list.empty()) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_NOT_ENOUGH_HERO"));
        return;
    }
    StarAllQuestAsync(std::move(list));
}

Engine::Task<> BountyScene::StarAllQuestAsync(std::vector<Ref<RequestData>> requestDatas) {
    CanvasEventsOff inputOff(this);
    if (auto* tutorial = TutorialManager::Instance()) co_await tutorial->AsynFeatureComplete();
    StartAllBountyQuestRequest request;
    request.requestData = std::move(requestDatas);
    const StartAllBountyQuestResponse answer =
        co_await BountyRequests::StartAllBountyQuest(request);
    inputOff.Release();
    if (answer.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(answer);
        co_return;
    }
    if (BountyData* board = Board()) {
        for (const auto& quest : answer.bountyQuestData) {
            if (quest) board->quests.Set(quest->id, quest);
        }
    }
    Refresh();
    if (auto* quests = QuestManager::TryInstance())
        quests->UpdateQuestProgress("StartBountyQuest",
                                    static_cast<int>(answer.bountyQuestData.size()));
}

std::vector<int> BountyScene::ShownQuestIds() const {
    std::vector<std::pair<int, int>> order;
    for (const auto& [id, view] : dicQuestView)
        order.emplace_back(view->GetNode()->SiblingIndex(), id);
    std::sort(order.begin(), order.end());
    std::vector<int> ids;
    for (const auto& [index, id] : order) ids.push_back(id);
    return ids;
}

bool BountyScene::DispatchShown() const {
    return dispatchPanel->ActiveSelf();
}

std::vector<std::string> BountyScene::GridHeroes() const {
    std::vector<std::string> ids;
    for (const auto& cell : gridCells) {
        if (cell->ActiveSelf())
            ids.push_back(
                cell->GetInChildren<CharacterCardViewItem>(true)->GetCharacterGenerateID());
    }
    return ids;
}

}  // namespace Velkar
