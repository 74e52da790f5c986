// The summon hall's progress chest, which fills with every summon and is claimed once full, and
// the panel of the shown rates of the group on show.
#include "summons/screen/gacha_scene.h"

#include <algorithm>

#include "engine/animation/clip/animator.h"
#include "engine/animation/clip/clip.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/core/canvas.h"
#include "net/endpoints/heroes/summon_requests.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/summons/summon_config.h"
#include "records/summons/summon_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/tool_tip.h"
#include "screens/popups/popup_message.h"
#include "shop/purchase/shop_notices.h"
#include "summons/screen/gacha_support.h"

namespace Velkar {

using namespace GachaSupport;
using ScreenTexts::Tr;

using Engine::LogChannel;

namespace {

constexpr std::string_view kChestIdle = "treasure_chest";
constexpr std::string_view kChestOpen = "treasure_chest_small_open";

// The chest breathes while it fills and hops once it can be opened.
Engine::AnimatorControllerPtr ChestController() {
    // One controller is built on the first call and handed out from then on.
    static const Engine::AnimatorControllerPtr controller = [] {
        auto plan = std::make_shared<Engine::AnimatorController>("gacha_chest");
        // Both clips loop, and each begins and ends at scale 1, so neither jumps when it starts
        // over.
        auto idle = std::make_shared<Engine::Clip>(std::string(kChestIdle), 2.0f, true);
        idle->Curve("", Engine::ClipProperty::Scale, Engine::Interpolation::Cubic)
            .Key(0, glm::vec4(1, 1, 1, 0))
            .Key(1.0f, glm::vec4(1.04f, 1.04f, 1, 0))
            .Key(2.0f, glm::vec4(1, 1, 1, 0));
        auto open = std::make_shared<Engine::Clip>(std::string(kChestOpen), 0.9f, true);
        // Squash and stretch make the hop without moving the node: x grows while y shrinks, 1.16
        // by 0.9 at 0.15 seconds, then the reverse, 0.94 by 1.12 at 0.35.
        open->Curve("", Engine::ClipProperty::Scale, Engine::Interpolation::Cubic)
            .Key(0, glm::vec4(1, 1, 1, 0))
            .Key(0.15f, glm::vec4(1.16f, 0.9f, 1, 0))
            .Key(0.35f, glm::vec4(0.94f, 1.12f, 1, 0))
            .Key(0.55f, glm::vec4(1.04f, 0.98f, 1, 0))
            .Key(0.9f, glm::vec4(1, 1, 1, 0));
        plan->State(std::string(kChestIdle), idle);
        plan->State(std::string(kChestOpen), open);
        return plan;
    }();
    return controller;
}

}  // namespace

// Copies the chest's state from the save into the fields that the button handler and the animation
// read. It has to run again after the save's chest changes, or the button goes on working with the
// old count, goal and rewards.
void GachaScene::SetCurrentReward() {
    const GachaData& gacha = *Save().gacha;
    currentRewardProgress = gacha.gachaTimeCount;
    maxRewardProgress = gacha.maxProgress;
    currentRewardItem = gacha.gachaRewards;
    const SummonRules::ChestView chest =
        SummonRules::ChestOf(currentRewardProgress, maxRewardProgress);
    // The bar gets the capped value while the field keeps the raw one: 12 of 10 draws as 10 of 10,
    // and currentRewardProgress stays 12.
    barChest->SetValues(static_cast<float>(chest.shown), static_cast<float>(chest.goal));
    SetRewardButtonAnim();
}

void GachaScene::SetRewardButtonAnim() {
    // The same condition as the open flag of ChestOf. The two must stay alike, or the button and
    // badge would disagree with that rule.
    const bool open = currentRewardProgress >= maxRewardProgress;
    btnChest->SetText(open ? "🎉" : "🎁");
    badgeChest->SetVisible(open);
    // Runs once: an animator already on the node is used, otherwise one is added, and the field
    // then keeps it for later calls.
    if (!rewardAnim) {
        rewardAnim = btnChest->GetNode()->Get<Engine::Animator>();
        if (!rewardAnim) rewardAnim = btnChest->GetNode()->Add<Engine::Animator>();
        rewardAnim->SetController(ChestController());
    }
    rewardAnim->Play(std::string(open ? kChestOpen : kChestIdle));
}

// One button with two uses: below the goal a tap shows what the chest holds, and from the goal on
// it claims the chest.
Engine::Task<> GachaScene::OnRewardButtonClicked() {
    if (currentRewardProgress < maxRewardProgress) {
        if (auto* tooltip = ToolTipController::TryInstance())
            tooltip->ShowTooltipItem(currentRewardItem, true);
        co_return;
    }
    // Declared outside the try because C++ does not allow co_await inside a catch handler. The
    // handler just keeps the text, and the popup is awaited after it.
    std::string failure;
    try {
        DicItem shown;
        // Gathered before the request, as the answer brings the next chest's rewards and the popup
        // is to show those of this one. Two rows of the same item become one: 50 and 30 show as
        // 80.
        for (const Item& item : currentRewardItem) shown[item.itemId] += item.number;
        ServerManager& server = Server();
        const ClaimGachaRewardResponse answer = co_await SummonRequests::ClaimGachaReward({});
        // A refused claim ends here with the chest's count, goal and rewards unchanged; the popup
        // further down is for exceptions.
        if (answer.Failed()) co_return;
        server.HandleRewardResponse(answer);
        // Save() is asked after the wait, so no reference into the save is held across it.
        GachaData& gacha = *Save().gacha;
        // Count, rewards and goal are replaced together, so that the new count is measured against
        // the new chest's goal and not the old one's.
        gacha.gachaTimeCount = answer.gachaTimeCount;
        gacha.gachaRewards = answer.gachaRewards;
        gacha.maxProgress = answer.maxProgress;
        VerifyGachaData();
        co_await ShopNotices::ShowRewards(std::move(shown), "STRING_SUMMON_CHEST");
        co_return;
    } catch (const Engine::TaskCanceled&) {
        // Cancellation is not a failed claim, so it goes on to the caller without a popup. This
        // handler has to stay ahead of the general one.
        throw;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // A claim that broke down says so in plain words, with one button.
    LogWarning(LogChannel::Requests, "summon chest claim failed: {}", failure);
    co_await SceneManager::Instance().Popup(std::string(PopupMessage::kScene),
                                            PopupMessage::Notice(failure, true));
}

void GachaScene::OnTapGachaRate() {
    const GachaData& gacha = *Save().gacha;
    const ConfigAll& config = Config();
    // Starts with the regular group's table and title, which the default case keeps; the other
    // cases replace what differs. The pointer avoids copying a table.
    const std::vector<Engine::Ref<GachaPercentage>>* rows = &config.GachaPercentage;
    std::string title = Tr("STRING_TITLE_RATE_REGULAR_SUMMON");
    // Hidden first, so that the faction lines of an earlier opening don't stay when another group
    // is on show.
    rootFaction->SetActive(false);
    switch (currentSummon) {
        case ESummonGroupType::FactionSummon:
            rows = &config.GachaFactionPercentage;
            rootFaction->SetActive(true);
            if (gacha.factionSummon) {
                const RaceCharacterType race = gacha.factionSummon->currentFaction;
                std::string upper(Engine::EnumName(HeaderFaction(race)));
                // The text key ends in the race's name in capitals: if HeaderFaction yields Beast,
                // the key ends in BEAST.
                std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
                title = Tr("STRING_TITLE_RATE_FACTION_SUMMON_" + upper);
                txtCurrentFaction->SetText(
                    "-" + Engine::FormatText(Tr("STRING_CURRENT_FACTION"), Tr(RaceKey(race))));
                txtNextFaction->SetText(
                    "-" + Engine::FormatText(Tr("STRING_NEXT_FACTION"),
                                             Tr(RaceKey(gacha.factionSummon->nextFaction))));
                // The offered faction's emblem in colour, the other two grey.
                const std::pair<Engine::Node*, RaceCharacterType> icons[] = {
                    {iconFactionMachine.Ptr().get(), RaceCharacterType::Machine},
                    {iconFactionBeast.Ptr().get(), RaceCharacterType::Beast},
                    {iconFactionHuman.Ptr().get(), RaceCharacterType::Human}};
                for (const auto& [icon, iconRace] : icons) {
                    if (auto group = icon->Get<Engine::CanvasGroup>()) {
                        // A race that is none of these three leaves all the icons grey.
                        group->greyed = iconRace != race;
                    }
                }
            }
            break;
        case ESummonGroupType::FriendSummon:
            rows = &config.GachaFriendPercentage;
            title = Tr("STRING_TITLE_RATE_FRIEND_SUMMON");
            break;
        case ESummonGroupType::EmpoweredSummon:
            rows = &config.GachaEmpoweredPercentage;
            title = Tr("STRING_TITLE_RATE_EMPOWER_SUMMON");
            break;
        default:
            break;
    }
    txtTitleRate->SetText(title);
    // Text i shows row i's chance; the layout names the rarity and star of each line, and a
    // text beyond the table's rows keeps what it showed.
    for (int i = 0; i < kRateRows && i < static_cast<int>(rows->size()); ++i) {
        // Lines are found by name, rate0, rate1 and so on. A missing label or a null row is passed
        // over without shifting the rows after it.
        auto* text = LabelAt(*rateRows, "rate" + std::to_string(i));
        const auto& row = (*rows)[static_cast<std::size_t>(i)];
        if (text != nullptr && row) text->SetText(SummonRules::RateText(row->percent));
    }
    // Opened last, once the title and rates of the current group are in place.
    ratePanel->SetActive(true);
}

void GachaScene::CloseRates() {
    ratePanel->SetActive(false);
}

}  // namespace Velkar
