// The summon flow: the prices on the two summon buttons, the checks made before a summon, the
// request, the answer applied to the player, the hand-off to the reveal, and the summon again
// that the reveal asks for.
#include "summons/screen/gacha_scene.h"

#include <algorithm>

#include "core/local/local_save_support.h"
#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "net/endpoints/heroes/summon_requests.h"
#include "net/request/server_manager.h"
#include "platform/storage/preferences.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "records/summons/summon_config.h"
#include "records/summons/summon_records.h"
#include "records/summons/summon_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "screens/shortcuts/scene_utilities.h"
#include "services/analytics/analytic_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "services/power/combat_power.h"
#include "services/reddot/reddot_manager.h"
#include "summons/reveal/gacha_cinematic.h"
#include "summons/screen/gacha_support.h"
#include "widgets/common/day_refresh.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

using namespace GachaSupport;
using ScreenTexts::Tr;

using Engine::LogChannel;

namespace {

// The status a summon answer without its heroes is told with: a server fault, so that the
// player is told and the record fetched again.
constexpr int kSummonLostStatus = 500;
// The feature the summons report their spends and their heroes under.
constexpr std::string_view kSummonFeature = "f_gacha";

}  // namespace

std::optional<SummonRules::Price> GachaScene::SetPrice(int multiple) {
    const GachaCost* cost = SummonRules::CostRow(Config());
    if (cost == nullptr) return std::nullopt;
    auto price = SummonRules::PriceOf(*cost, currentSummon, multiple, Save());
    std::string& itemId = multiple == 1 ? summon1ItemId : summon10ItemId;
    bool& enough = multiple == 1 ? summon1Enough : summon10Enough;
    enough = price && price->enough;
    itemId = price ? price->itemId : std::string();
    return price;
}

void GachaScene::SetSummonButtonText() {
    for (int multiple : {1, 10}) {
        const auto price = SetPrice(multiple);
        Engine::Label& text = multiple == 1 ? *txtPrice1 : *txtPrice10;
        Engine::UiImage& icon = multiple == 1 ? *imgPrice1 : *imgPrice10;
        text.SetText(price ? SummonRules::PriceText(*price) : std::string("-"));
        ShowItemIcon(icon, price ? price->itemId : std::string());
    }
}

Engine::Task<> GachaScene::OnTapSummon(int count, bool isSummonAgain) {
    // A tap waits for the summon under way; the reveal's "again" comes while that summon still
    // holds the hall for its last moments, and goes ahead.
    if (summoning && !isSummonAgain) co_return;
    SetSummonButtonText();
    const GachaData& gacha = *Save().gacha;
    if (currentSummon == ESummonGroupType::EmpoweredSummon) {
        const EmpoweredSummonHero* summon = gacha.empoweredSummon.TryGet();
        if (summon == nullptr || summon->timesGachaHeroSelected <= 0) {
            const std::int64_t reset = summon ? summon->resetTime : 0;
            std::string text = Tr("STRING_NO_TIME_EMPOWER") + " " +
                               TextLabelUtilities::GetTimeEnd(reset, kTimeColour);
            if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
                menu->PopupMidToastMessage(std::move(text));
            else
                ToastMessageController::ShowMiddle(std::move(text));
            SetSubLoading(false);
            co_return;
        }
        if (summon->heroesSelected.empty() || summon->heroesSelected[0].empty()) {
            ToastMessageController::Show(ScreenTexts::Tr("TOOLTIP_GACHA_EMPOWER_REQUIRE"));
            SetSubLoading(false);
            co_return;
        }
    }
    lastSummon = count;
    const std::string currency = count == 1 ? summon1ItemId : summon10ItemId;
    const bool enough = count == 1 ? summon1Enough : summon10Enough;
    if (!Utilities::CanAddMoreCharacter(count)) {
        SetSubLoading(false);
        const User& save = Save();
        const int maxLimit = Config().GameplayConfig ? Config().GameplayConfig->maxLimitChar : 0;
        if (save.inventory && save.inventory->maxSlotChar < maxLimit) {
            co_await SceneManager::Instance().PopupAndClose("s_popupExpandSlotCharacter");
            co_return;
        }
        auto message = PopupMessage::Notice("POPUP_OUT_OF_SLOT_CHARACTER", false, "STRING_CANCEL");
        co_await SceneManager::Instance().PopupWithReturnedData("s_popupMessage", message);
        co_return;
    }
    if (enough) {
        SummonClick(currency, count, isSummonAgain);
        co_return;
    }
    SetSubLoading(false);
    if (currency != SummonRules::kPremium) {
        // The toast names what is lacking: scrolls, emblems or friend points.
        ToastMessageController::Show(Engine::FormatText(ScreenTexts::Tr("NOT_ENOUGH_RESOURCE"),
                                                        Tr("TOOLTIP_NAME_" + currency)));
        co_return;
    }
    co_await OnNotEnoughPremium();
}

Engine::Task<> GachaScene::OnNotEnoughPremium() {
    auto message = std::make_shared<PopupMessage::MessageData>();
    message->Title = "STRING_NOTICE";
    message->Message =
        Engine::FormatText(Tr("POPUP_NOT_ENOUGH_CURRENCY_ITEM"), Tr("STRING_NAME_HG"));
    message->MessageIsNotLocalization = true;
    message->Yes = "STRING_CONFIRMATION";
    message->No = "STRING_CANCEL";
    const auto answer =
        co_await SceneManager::Instance().PopupWithReturnedData("s_popupMessage", message);
    if (!answer || answer->Result != ReturnedData::YES) co_return;
    // The shop's prices follow the day: the day's refresh comes first, and its error is told.
    if (!co_await DayRefresh::Pass()) co_return;
    if (SceneUtilitites::openGemShop) co_await SceneUtilitites::openGemShop();
}

Engine::Task<> GachaScene::SummonClick(std::string itemId, int amount, bool isSummonAgain) {
    summoning = true;
    struct Unblock {
        GachaScene* self;
        ~Unblock() { self->summoning = false; }
    } unblock{this};
    const CanvasEventsOff inputOff(this);
    ServerManager& server = Server();
    const ESummonGroupType group = currentSummon;
    const GachaCost* cost = SummonRules::CostRow(Config());
    GachaRequest request{.qty = amount, .gachaTypeId = cost ? cost->id : "", .currency = itemId};
    const std::optional<GachaResponse> reply = co_await SummonRequests::SummonHero(request, group);
    if (!reply || reply->Failed() || reply->heroes.empty()) SetSubLoading(false);
    if (!reply) co_return;
    const GachaResponse& answer = *reply;
    if (answer.Failed()) {
        // The hall tells nothing of its own: the player stays, with his input back.
        LogInfo(LogChannel::Requests, "summon refused: {}", answer.errorMessage);
        co_return;
    }
    if (answer.heroes.empty()) {
        // The server summoned, but its answer lost the heroes: the record is fetched again
        // rather than a reveal of nothing shown and the summon count taken from nothing.
        LogWarning(LogChannel::Requests, "the summon answer holds no hero");
        co_await server.ShowErrorBox(kSummonLostStatus, ServerManager::kSystemErrorCode,
                                     "the summon answer holds no hero");
        co_return;
    }
    {
        // The summon's spend is reported as a code: 11100 + count for premium currency, 11000 +
        // count for scrolls.
        const bool premium = itemId == "HG";
        EventSpendCurrency spend;
        spend.value = static_cast<float>((premium ? 11100 : 11000) + amount);
        spend.virtual_currency_name = premium ? "Summon_HG" : "Summon_Scroll";
        spend.item_name = premium ? "Summon HG" : "Summon Scroll";
        spend.feature_name = std::string(kSummonFeature);
        AnalyticManager::LogEvent(spend);
    }
    server.HandleRewardResponse(answer);
    server.UpDateItems(answer.items);
    User& save = Save();
    const SummonRules::SummonOutcome outcome =
        SummonRules::Outcome(answer, save, Config().GachaConstant.TryGet());
    std::vector<Engine::Ref<InventoryCharacterCard>> joined;
    for (std::size_t i = 0; i < answer.heroes.size(); ++i) {
        if (std::find(outcome.retired.begin(), outcome.retired.end(), i) == outcome.retired.end()) {
            joined.push_back(answer.heroes[i]);
        }
    }
    server.HandleAddHeroes(joined);
    save.gacha->gachaTimeCount = answer.gachaTimeCount;
    save.gacha->gachaTimes += 1;
    server.OnQuestActivity.Emit("SummonHero", static_cast<int>(answer.heroes.size()));
    server.CheckEnablePremiumRetire();
    if (group == ESummonGroupType::EmpoweredSummon && save.gacha->empoweredSummon) {
        save.gacha->empoweredSummon->timesGachaHeroSelected = answer.timesGachaHeroSelected;
    }
    auto reveal = std::make_shared<GachaCinamatic::GachaSummonData>();
    reveal->IsSummonAgain = isSummonAgain;
    reveal->GachaType = group;
    reveal->ItemGets = outcome.retireReward;
    for (const SummonRules::RevealedHero& hero : outcome.heroes) {
        reveal->ListCharacter.push_back({hero.characterId, hero.star, hero.isNew});
    }
    if (outcome.lightsWishBadge && GameData::TryPreferences()) {
        LocalSaveSupport::SetIntData(save.id, kWishBadgeKey, 1);
    }
    for (const auto& hero : answer.heroes) {
        if (!hero) continue;
        AnalyticManager::AnalyticsHeroesEvent(&*hero, std::string(kSummonFeature));
        server.CheckUpdateLibrary(*hero);
    }
    server.UpdateCombatPower(CalculatorCombatPower::CalculatorCombatPowerAllTeamInventory());
    server.RefreshTotem();
    VerifyGachaData();
    co_await SceneManager::Instance().AsyncViewAndClose(std::string(GachaCinamatic::kScene), true,
                                                        reveal);
    // New heroes may have filled the library's shelves.
    if (ReddotManager::Instance().IsRegistered(ReddotName::Library)) {
        ReddotManager::Instance().CheckReddot(ReddotName::Library);
    }
    VerifyGachaData();
    co_await Engine::Delay(kAfterRevealMs);
}

void GachaScene::SetSubLoading(bool shown) {
    if (auto* overlay = IOverlayMenu::TryInstance()) overlay->SetSubLoadingState(shown);
}

Engine::Task<> GachaScene::SummonAgainRoutine() {
    // The hall shows it is busy from the reveal's "again" until the next reveal opens or a
    // check refuses.
    if (isOnSumonAgain) SetSubLoading(true);
    co_await Engine::NextFrame();
    if (!isOnSumonAgain) co_return;
    isOnSumonAgain = false;
    if (auto* preferences = GameData::TryPreferences()) {
        preferences->SetInt(std::string(kSummonAgainKey), 0);
    }
    co_await OnTapSummon(lastSummon, true);
}

void GachaScene::TakeUpSummonAgain() {
    auto* preferences = GameData::TryPreferences();
    isOnSumonAgain =
        preferences != nullptr && preferences->GetInt(std::string(kSummonAgainKey), 0) == 1;
    if (isOnSumonAgain) SummonAgainRoutine();
}

}  // namespace Velkar
