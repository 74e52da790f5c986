/*
 * Decides when to invite a player to a first purchase, and runs the screen that leads to the shop
 * or claims the gift. The checks after a victory store a text key with its parameters through Arm
 * and raise ShowInNext. The screen reads that text through NextLocalText on each refresh, and
 * IsBought decides whether its button opens the shop or sends the claim. A successful claim sets
 * claimFirstPurchaseNumber to 1, after which CommonCondition refuses to arm again.
 */
#include "shop/features/first_purchase_gift.h"
#include "net/endpoints/shop/store_requests.h"

#include <algorithm>
#include <cctype>

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/text/letter_case.h"
#include "engine/ui/core/canvas.h"
#include "heroes/detail/level_up_scene.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/guild/guild_save.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/shop/bundle_config.h"
#include "records/shop/shop_save.h"
#include "records/shop/store_wire.h"
#include "records/shop/vip_config.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "shop/screen/scene_iap.h"
#include "shop/vip/vip_rules.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
constexpr std::string_view kVipPoints = "CUR11";

// Switches a screen's controls off while it waits for another screen.
class InputBlock {
public:
    // Uses the node's CanvasGroup or adds one. The group stays on the node afterwards, so the next
    // block finds it.
    explicit InputBlock(Engine::Node& node) {
        group = node.Get<Engine::CanvasGroup>();
        if (!group) group = node.Add<Engine::CanvasGroup>();
        group->interactable = false;
    }
    // Runs on each way out of the scope, an early co_return included, so no exit has to switch the
    // controls on by hand.
    ~InputBlock() {
        if (group) group->interactable = true;
    }
    // A copy would switch the controls back on at its own end, while the first block still holds
    // them.
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;

private:
    std::shared_ptr<Engine::CanvasGroup> group;
};

}  // namespace

// ---- The local store ----

void FirstPurchaseGiftLocalData::OnStart() {
    // The checks work on these members and write changes back. ShowInNext is not among them, so
    // after a restart the stored line remains but the invitation is no longer armed.
    amountWinPvp = GetInt(KEY_WINARENA);
    nextTimeRefreshPvp = GetLong(KEY_ARENA);
    nextTimeRefreshShadowHunt = GetLong(KEY_SHADOW);
    currentLocalKey = GetString(KEY_CURRENT_LOCAL_KEY);
    currentLocalParams = GetString(KEY_CURRENT_LOCAL_PARAM);
}

// Start of the day after now, with days counted from the epoch, so for Unix time the day changes
// at midnight UTC. For now = 200,000,000 the division gives 2, and the result is 3 times
// 86,400,000, or 259,200,000. A time exactly at a day's start gives the following day.
std::int64_t FirstPurchaseGiftLocalData::NextDayStart(std::int64_t now) {
    return (now / kDayMs + 1) * kDayMs;
}

// Shared gate of the four checks. It also proves that the save and the configuration exist, which
// CheckShowAfterWinDungeon relies on when it dereferences both. Whether the player has paid is not
// asked here: NextLocalText picks the claim line for that case.
bool FirstPurchaseGiftLocalData::CommonCondition() {
    const User* save = GameData::TrySave();
    if (!save || !GameData::TryConfig()) return false;
    const int claimed = save->progress ? save->progress->claimFirstPurchaseNumber : 0;
    return claimed < 1 && Utilities::CheckUnlockFeature("event");
}

// Replaces an earlier invitation, so the latest victory that arms decides the line. The result is
// always true, for the checks to pass on.
bool FirstPurchaseGiftLocalData::Arm(std::string_view key, std::string params) {
    currentLocalKey = std::string(key);
    currentLocalParams = std::move(params);
    ShowInNext = true;
    SetString(KEY_CURRENT_LOCAL_KEY, currentLocalKey);
    SetString(KEY_CURRENT_LOCAL_PARAM, currentLocalParams);
    return true;
}

bool FirstPurchaseGiftLocalData::CheckShowAfterWinCampagin(int winCampaign) {
    if (!CommonCondition()) return false;
    // The number is area times 1000 plus stage. 2030 gives step 30 and the text "2-30"; 2015 has a
    // fitting step but lies below kFirstStage and is refused.
    const int step = winCampaign % 100;
    if (winCampaign < kFirstStage || (step != 15 && step != 30 && step != 60)) return false;
    return Arm(LOCAL_KEY_STAGE,
               Engine::FormatText("{0}-{1}", winCampaign / 1000, winCampaign % 1000));
}

bool FirstPurchaseGiftLocalData::CheckShowAfterWinPvp() {
    if (!CommonCondition()) return false;
    const std::int64_t now = GameData::ServerUnixMsNow();
    // The first counted win of a new day starts from zero again. A next time of 0 is already past,
    // so it resets as well.
    if (now >= nextTimeRefreshPvp) {
        amountWinPvp = 0;
        nextTimeRefreshPvp = NextDayStart(now);
        SetLong(KEY_ARENA, nextTimeRefreshPvp);
    }
    ++amountWinPvp;
    SetInt(KEY_WINARENA, amountWinPvp);
    // Equality, not "at least": the third win of the day arms, the fourth and later ones do not.
    // The count is saved before this test, so the first two wins are kept too.
    if (amountWinPvp != kArenaWinsToArm) return false;
    return Arm(LOCAL_KEY_RANK, "");
}

bool FirstPurchaseGiftLocalData::CheckShowAfterWinTower(int floor) {
    if (!CommonCondition()) return false;
    // Floors 20, 30, 40 and so on arm. 10 is below kFirstFloor, and 25 is no multiple of ten.
    if (floor < kFirstFloor || floor % 10 != 0) return false;
    return Arm(LOCAL_KEY_FLOOR, std::to_string(floor));
}

bool FirstPurchaseGiftLocalData::CheckShowAfterWinDungeon() {
    if (!CommonCondition()) return false;
    const User& save = *GameData::TrySave();
    const ConfigAll& config = *GameData::TryConfig();
    const int level = save.progress ? save.progress->currentLevelVip : 0;
    const auto* vip = config.VipConfigRef.Find(level);
    const int tickets = vip && *vip ? (*vip)->dungeonTicket : 0;
    const int used = save.dungeon ? save.dungeon->currentTicket : 0;
    // Goes on only when no ticket is left: with 3 tickets, 2 used stop here and 3 used go on. A
    // VIP level without a row counts as 0 tickets and goes on too.
    if (tickets - used >= 1) return false;
    const std::int64_t now = GameData::ServerUnixMsNow();
    if (now < nextTimeRefreshShadowHunt) return false;
    // Moved forward only when the check arms, so a win with tickets left does not use up the day's
    // one invitation.
    nextTimeRefreshShadowHunt = NextDayStart(now);
    SetLong(KEY_SHADOW, nextTimeRefreshShadowHunt);
    return Arm(LOCAL_KEY_BOSS, "");
}

// The claim line wins over a stored invitation, and the default line is used when none is stored.
// Stored parameters are split at semicolons and fill the placeholders in order.
std::string FirstPurchaseGiftLocalData::NextLocalText(bool isBought) const {
    if (isBought) return Tr(LOCAL_KEY_CLAIM);
    if (currentLocalKey.empty()) return Tr(LOCAL_KEY_DEFAULT);
    if (currentLocalParams.empty()) return Tr(currentLocalKey);
    // The arguments view into the stored text, which outlives the call.
    std::vector<Engine::FormatArg> args;
    std::string_view rest = currentLocalParams;
    while (!rest.empty()) {
        const auto cut = rest.find(';');
        const std::string_view part = rest.substr(0, cut);
        // Empty parts are dropped and later ones move up: "a;;b" gives two arguments, a and b.
        if (!part.empty()) args.emplace_back(part);
        // The last part has no semicolon after it. Without this exit, npos + 1 would wrap to 0,
        // remove nothing and keep the loop running forever.
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    return Engine::FormatTextArgs(Tr(currentLocalKey), args);
}

bool FirstPurchaseGiftLocalData::IsBought(const User& save, const ConfigAll& config) {
    if (!save.iapData) return false;
    const IAPData& iap = *save.iapData;
    // A flag that is present settles the question either way, false included. The traces below are
    // read only without it.
    if (iap.hasBoughtRealMoney) return *iap.hasBoughtRealMoney;
    for (const auto* list :
         {&iap.listBundleDailyDeal, &iap.listBundleMonthlyDeal, &iap.listBundleWeeklyDeal,
          &iap.listBundleShinyOre, &iap.listBundleHiddenGem}) {
        for (const std::string& id : *list) {
            // An id without a row has no price to judge and is passed over. The price is compared
            // in lower case, so "Free" and "FREE" read alike.
            const auto* row = config.IAPConfigRef.Find(id);
            if (row && *row && Engine::ToLowerAscii((*row)->price) != "free") return true;
        }
    }
    if (iap.piggyBankPurchased) return true;
    for (const auto& [id, times] : iap.historyBuyTriggerOffer) {
        if (times > 0) return true;
    }
    return iap.heroJourneyData && iap.heroJourneyData->isPremium;
}

std::vector<Item> FirstPurchaseGiftLocalData::Gift(const ConfigAll& config) {
    std::vector<Item> gift;
    if (!config.FirstPurchaseConst) return gift;
    for (const Item& item : config.FirstPurchaseConst->reward) {
        // This filtered list feeds the cells, the reward popup and the earn event, so VIP points
        // appear in none of them.
        if (item.itemId != kVipPoints) gift.push_back(item);
    }
    return gift;
}

// ---- The screen ----

void FirstPurchaseGiftScene::OnAwake() {
    itemPrefab->GetNode()->SetTemplate(true);
    okButton->onClick = [this] { (void)OnClickOk(); };
    backgroundButton->onClick = [this] {
        SoundManager::PlayUi(UiClipId::UI_back_cancel_btn, this);
        SceneManager::Instance().Close(kScene);
    };
    // Copies the handler assigned just above, so it has to come after it.
    closeButton->onClick = backgroundButton->onClick;
}

void FirstPurchaseGiftScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    IsAsyncComplete = true;
    Refresh();
}

// A purchase made in the shop that OnClickOk opens changes the answer of IsBought. This refresh
// turns the invitation into the claim without a new opening of the screen.
void FirstPurchaseGiftScene::OnTopView() {
    Controller::OnTopView();
    Refresh();
}

void FirstPurchaseGiftScene::OnKeyBack() {
    SceneManager::Instance().Close(kScene);
}

void FirstPurchaseGiftScene::Refresh() {
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ActiveShowSetting(OverlayShowSetting::None);
    const User* save = GameData::TrySave();
    const ConfigAll* config = GameData::TryConfig();
    // Without a save or a configuration the screen shows the invitation, not the claim.
    isBought = save && config && FirstPurchaseGiftLocalData::IsBought(*save, *config);
    titleText->SetText(Tr("TITLE_LB06"));
    nameText->SetText(Tr("CHARACTER_LB06"));
    if (config) {
        const auto* hero = config->FollowerCharacterRef.Find(std::string(REWARD_CHARACTER_ID));
        auto* icons = IconManager::TryInstance();
        if (hero && *hero && icons) {
            if (const auto* sprite = icons->GetRaceIcon((*hero)->race))
                heroRaceImage->SetSprite(*sprite);
        }
    }
    const auto* local = FirstPurchaseGiftLocalData::TryInstance();
    talkText->SetText(local ? local->NextLocalText(isBought)
                            : Tr(isBought ? FirstPurchaseGiftLocalData::LOCAL_KEY_CLAIM
                                          : FirstPurchaseGiftLocalData::LOCAL_KEY_DEFAULT));
    okText->SetText(Tr(isBought ? "STRING_CLAIM" : "STRING_GO"));
    rewards = config ? FirstPurchaseGiftLocalData::Gift(*config) : std::vector<Item>{};
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        itemPool, itemPrefab.Ptr(), *itemPrefab->GetNode()->Parent(), rewards,
        [](AllItemView& cell, const Item& item) { cell.Init(item.itemId, item.number); });
}

Engine::Task<> FirstPurchaseGiftScene::OnClickOk() {
    // Holds the screen alive across the waits, since its members are used after them.
    auto keep = Self<FirstPurchaseGiftScene>();
    SoundManager::PlayUi(UiClipId::UI_collect_btn, this);
    if (!isBought) {
        InputBlock block(*GetNode());
        auto open = std::make_shared<SceneIAPData>();
        open->openPopupDiamondShopAtStart = true;
        co_await SceneManager::Instance().AsyncView(std::string(SceneIAP::kScene), true, open,
                                                    true);
        co_return;
    }
    // Copied before the request, because a Refresh during the wait rewrites rewards.
    const std::vector<Item> gift = rewards;
    ServerManager& server = ServerManager::Instance();
    const ClaimFirstPurchaseGiftResponse answer =
        co_await StoreRequests::ClaimFirstPurchaseGift({});
    if (answer.Failed()) co_return;
    AnalyticManager::AnalyticEarnCurrency(Utilities::ToDictionary(gift), "f_first_purchase_gift");
    if (User* save = GameData::TrySave()) {
        if (!save->progress) save->progress = Engine::MakeRef<ProgressData>();
        save->progress->claimFirstPurchaseNumber = 1;
    }
    server.HandleRewardResponse(answer);
    // The gift carries VIP points, and its answer no level: the level follows the points here,
    // or every screen that reads it would show the old one until the shop's VIP tab is opened.
    const ConfigAll* config = GameData::TryConfig();
    if (User* save = GameData::TrySave(); save && config)
        VipRules::ApplyLevelFromPoints(*save, VipRules::RowsOf(*config));
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) {
        menu->CheckClaimPurchaseGift();
        menu->UpdateMinimizeLeftButton();
    }
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    for (const Item& item : gift) popup->DictRewardItems.Set(item.itemId, item.number);
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), popup);
    SceneManager::Instance().Close(kScene);
}

// Opens the gift's hero in the library view. The item id only has to begin with HS_; the hero
// shown is REWARD_CHARACTER_ID whatever follows the prefix.
Engine::Task<> FirstPurchaseGiftScene::OnClickRewardItem(std::string itemId) {
    auto keep = Self<FirstPurchaseGiftScene>();
    if (itemId.rfind("HS_", 0) != 0) co_return;
    const ConfigAll* config = GameData::TryConfig();
    if (!config || !config->FollowerCharacterRef.Contains(std::string(REWARD_CHARACTER_ID)))
        co_return;
    // A card built for display, not taken from the save. It gets the star and level cap of the
    // last LevelLimit row, or keeps its defaults when the table is empty.
    auto card = Engine::MakeRef<InventoryCharacterCard>();
    card->characterId = std::string(REWARD_CHARACTER_ID);
    if (!config->LevelLimit.empty() && config->LevelLimit.back()) {
        card->star = config->LevelLimit.back()->star;
        card->level = config->LevelLimit.back()->maxLevel;
    }
    auto open = std::make_shared<LevelUpSceneData>();
    open->characterInventoryCard = card;
    open->currentShowCards = {card};
    open->onlyLibraryView = true;
    InputBlock block(*GetNode());
    co_await SceneManager::Instance().AsyncViewAndClose(std::string(LevelUpScene::kScene), true,
                                                        open, true);
}

}  // namespace Velkar
