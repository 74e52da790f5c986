/*
 * Shows a rise from an old to a new VIP level. OnActive reads both levels from its data, starts
 * the badge animation, then fills two perk lists and one reward list with what the static
 * functions Lines and Rewards work out from the configuration. Those two touch no scene node and
 * no member. The badge runs on a single tween, which PlayAnimation replaces at each change of
 * state.
 */
#include "shop/vip/popup_vip_level_up.h"

#include "core/state/game_data.h"
#include "engine/animation/tween/tweens.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/shop/vip_config.h"
#include "screens/common/screen_texts.h"
#include "shop/vip/vip_rules.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

constexpr float kPopScale = 0.3f;
constexpr double kPopSeconds = 0.6;
// Peak of the breath, 6 percent above the resting scale of 1 that the pop ends on.
constexpr float kBreathScale = 1.06f;
constexpr double kBreathSeconds = 1.2;

const VipConfig* Row(const ConfigAll& config, int level) {
    const auto* row = config.VipConfigRef.Find(level);
    return row ? row->TryGet() : nullptr;
}

}  // namespace

// Compares the new level with the old one, not with the level just below: a rise from 3 to 5 uses
// rows 5 and 3, plus row 0 as the base. If one of the three is missing, both lists come back
// empty.
PopupVipLevelUp::BenefitLines PopupVipLevelUp::Lines(
    const ConfigAll& config, int oldVip, int newVip,
    const std::function<std::string(std::string_view)>& translate) {
    BenefitLines out;
    const VipConfig* shown = Row(config, newVip);
    const VipConfig* previous = Row(config, oldVip);
    const VipConfig* base = Row(config, 0);
    if (!shown || !previous || !base) return out;
    for (const auto& line : VipRules::PerkLines(*shown, *previous, *base, VipRules::kPopupColour,
                                                translate("TIME_HOUR"), translate("STRING_DAYS"))) {
        const std::string text = Engine::FormatText(translate(line.key), line.value);
        if (line.isNew) {
            out.newLines.push_back("<color=" + std::string(VipRules::kPopupColour) + ">" + text +
                                   "</color>");
        } else {
            out.lines.push_back(text);
        }
    }
    return out;
}

// Matches the level exactly, so a rise from 3 to 5 gives the rewards of 5. Matching quests add
// their items in turn without merging, so an item given by two quests appears twice.
std::vector<Item> PopupVipLevelUp::Rewards(const ConfigAll& config, int level) {
    std::vector<Item> items;
    for (const auto& quest : config.VipQuestConfig) {
        if (!quest || quest->requireNumber != level) continue;
        items.insert(items.end(), quest->rewards.begin(), quest->rewards.end());
    }
    return items;
}

void PopupVipLevelUp::OnAwake() {
    reward->GetNode()->SetTemplate(true);
    vipBenefitView->GetNode()->SetTemplate(true);
    newVipBenefitView->GetNode()->SetTemplate(true);
}

void PopupVipLevelUp::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    vipPlayerData = std::dynamic_pointer_cast<VipPlayerData>(data);
    // Data of another type, or none, becomes a rise from 0 to 0, so the reads below never meet a
    // null pointer.
    if (!vipPlayerData) vipPlayerData = std::make_shared<VipPlayerData>();
    const int oldVip = vipPlayerData->oldVip;
    const int newVip = vipPlayerData->newVip;
    PlayAnimation(VipLevelUpAnimationState::Idle1);
    iconVipText->SetText(Engine::FormatText("{0}", oldVip));
    iconVipTextCurrent->SetText(Engine::FormatText("{0}", newVip));
    vipText->SetText(Engine::FormatText("VIP {0}", oldVip));
    vipTextCurrent->SetText(Engine::FormatText("VIP {0}", newVip));
    vipTextHeader->SetText(Engine::FormatText(Tr("STRING_LEVEL_VIP"), newVip));

    const ConfigAll* config = GameData::TryConfig();
    const BenefitLines lines =
        config ? Lines(*config, oldVip, newVip, [](std::string_view key) { return Tr(key); })
               : BenefitLines{};
    const ContainerUtilities::Update<VipBenefitView, std::string> fill =
        [](VipBenefitView& view, const std::string& text) { view.InitBenefit(text); };
    ContainerUtilities::UpdateContainer(newVipBenefitViews, newVipBenefitView.Ptr(),
                                        *newVipBenefitView->GetNode()->Parent(), lines.newLines,
                                        fill);
    ContainerUtilities::UpdateContainer(vipBenefitViews, vipBenefitView.Ptr(),
                                        *vipBenefitView->GetNode()->Parent(), lines.lines, fill);

    // Without a configuration the list is empty, and the no-reward label shows just as for a level
    // without quests.
    const std::vector<Item> items = config ? Rewards(*config, newVip) : std::vector<Item>{};
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        rewards, reward.Ptr(), *reward->GetNode()->Parent(), items,
        [](AllItemView& cell, const Item& item) { cell.Init(item.itemId, item.number); });
    txtNoReward->GetNode()->SetActive(items.empty());
}

// The badge pops in once, then breathes without end.
void PopupVipLevelUp::PlayAnimation(VipLevelUpAnimationState state) {
    animationState = state;
    // The old tween has to end first, or two would scale the same badge, as when the popup opens
    // again during the endless breath.
    badgeTween.Kill();
    Engine::Node& badge = *vipLevelUpSpine;
    if (state == VipLevelUpAnimationState::Idle1) {
        badge.SetLocalScale(glm::vec3(kPopScale));
        // The callback holds only a weak pointer, so it does not keep the popup alive; if the
        // popup is gone by then, the breath does not start.
        std::weak_ptr<PopupVipLevelUp> weak = Self<PopupVipLevelUp>();
        badgeTween = Engine::ScaleTo(badge, 1.0f, kPopSeconds)
                         .SetEase(Engine::Ease::OutBack)
                         .SetLink(*this)
                         .OnComplete([weak] {
                             if (auto self = weak.lock(); self && !self->IsDestroyed())
                                 self->PlayAnimation(VipLevelUpAnimationState::Idle2);
                         });
        return;
    }
    // Yoyo plays every second loop backwards, so one breath from 1 to 1.06 and back takes 2.4
    // seconds.
    badgeTween = Engine::ScaleTo(badge, kBreathScale, kBreathSeconds)
                     .SetEase(Engine::Ease::InOutSine)
                     .SetLoops(-1, Engine::LoopType::Yoyo)
                     .SetLink(*this);
}

}  // namespace Velkar
