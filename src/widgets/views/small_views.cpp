/*
 * Fills small widgets with translated names, formatted numbers and pictures, and gives flying hero
 * rewards a place to land. The stat rows build their strings through shared helpers, so number
 * format and change colouring stay the same in plain and percent form. Singletons such as the icon
 * manager, the tooltip and the reward handle are fetched at each use and may be absent; the view
 * then does without them. The reward target registers itself on awakening and must withdraw when
 * destroyed, while the tooltip icon reads its key, race and range only when tapped.
 */
#include "widgets/views/small_views.h"

#include <cmath>

#include "core/text/number_format.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "records/core/config_all.h"
#include "records/heroes/hero_config.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/overlay/tool_tip.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "widgets/common/view_helpers.h"
#include "widgets/common/widget_data.h"

namespace Velkar {
namespace {

std::string StatName(StatType type) {
    return ScreenTexts::Tr(StatTypeUtilities::GetStaticName(type));
}

std::string Decimal(float value) {
    return Engine::FormatNumber(Engine::FormatArg(value), "0.###");
}

// Empty for a change of 0, so callers can append the result unconditionally. Only a gain needs an
// explicit plus, since a negative number brings its own minus: -2.5 with suffix "%" gives
// "(-2.5%)" inside the loss colour tag.
std::string Change(float offValue, std::string_view suffix) {
    if (offValue == 0) return {};
    const bool gain = offValue > 0;
    return "<color=" + std::string(gain ? StatItem::kGainColour : StatItem::kLossColour) + ">(" +
           (gain ? "+" : "") + Decimal(offValue) + std::string(suffix) + ")</color>";
}

}  // namespace

// ---- StatItem

void StatItem::Init(const BonusStat& stat) {
    // Name and value share the number label here; the title label keeps whatever it held.
    numberText->SetText(StatName(stat.Type) + " + " +
                        Engine::FormatNumber(Engine::FormatArg(stat.Value), "N0"));
}

void StatItem::Init2(StatType statType, float value, float offValue) {
    titleText->SetText(StatName(statType));
    numberText->SetText(Decimal(value) + Change(offValue, ""));
}

// Takes fractions, not percentages: value 0.125 with offValue 0.25 shows "12.5%" followed by
// "(+25%)" in the gain colour.
void StatItem::Init2Percent(StatType statType, float value, float offValue) {
    titleText->SetText(StatName(statType) + "%");
    numberText->SetText(Decimal(value * 100) + "%" + Change(offValue * 100, "%"));
}

void StatItem::SetCustomText(std::string title, std::string number) {
    titleText->SetText(std::move(title));
    numberText->SetText(std::move(number));
}

// ---- BuffItem

void BuffItem::Init(EquipmentStatType type, float percentIn100) {
    IconManager* icons = IconManager::TryInstance();
    WidgetViews::SetPicture(*buffImage, icons ? icons->GetBuffIcon(type) : nullptr);
    // The value is already a percentage, so unlike the stat row's percent form it is not
    // multiplied by 100.
    text->SetText(Engine::FormatNumber(Engine::FormatArg(percentIn100), "") + "%");
}

// ---- IconInfoTooltip

void IconInfoTooltip::OnAwake() {
    button->onClick = Call(&IconInfoTooltip::ShowTooltip);
}

void IconInfoTooltip::SetImage(const Engine::Sprite* sprite) {
    WidgetViews::SetPicture(*img, sprite);
}

void IconInfoTooltip::ShowTooltip() {
    // Without a key the tap is silent too, because this test comes before the sounds.
    if (keyLocalize.empty()) return;
    switch (race) {
        case RaceCharacterType::Machine:
            SoundManager::PlayUi(UiClipId::UI_sortHero_Faction5, this);
            break;
        case RaceCharacterType::Beast:
            SoundManager::PlayUi(UiClipId::UI_sortHero_Faction4, this);
            break;
        case RaceCharacterType::Human:
            SoundManager::PlayUi(UiClipId::UI_sortHero_Faction3, this);
            break;
        case RaceCharacterType::Transcended:
            SoundManager::PlayUi(UiClipId::UI_sortHero_Faction1, this);
            break;
        case RaceCharacterType::Immortal:
            SoundManager::PlayUi(UiClipId::UI_sortHero_Faction6, this);
            break;
        default:
            break;
    }
    // Independent of the race switch: an icon given both a race and a range plays both sounds.
    if (rangeType == RangeType::Close || rangeType == RangeType::Far)
        SoundManager::PlayUi(UiClipId::UI_tap, this);
    const std::string text = ScreenTexts::Tr(keyLocalize);
    if (text.empty()) return;
    if (auto* tooltip = ToolTipController::TryInstance()) tooltip->ShowToolTipMessage(text);
}

// ---- HeroAnimationReward

void HeroAnimationReward::OnAwake() {
    auto* landing = RewardAnimationSingletonIngameHandle::TryInstance();
    const ConfigAll* configs = WidgetData::Configs();
    if (!landing || !configs) return;
    std::vector<std::string> heroes;
    for (const auto& [id, row] : configs->FollowerCharacterRef)
        if (row) heroes.push_back(row->followerId);
    // Withdrawing first keeps a repeated awakening from adding this view on top of an earlier
    // registration.
    landing->RemoveRegister(this);
    landing->AddRegister(heroes, this);
}

void HeroAnimationReward::OnObjectDestroyed() {
    // The handle was given a raw pointer to this view, so it must be taken back before the object
    // goes away.
    if (auto* landing = RewardAnimationSingletonIngameHandle::TryInstance())
        landing->RemoveRegister(this);
    Component::OnObjectDestroyed();
}

// The item id is ignored, so every hero flies to the same point: the centre of the rectangle,
// where x 100 and width 40 give 120. Without a rectangle the node's own position serves, and
// without a node the origin.
glm::vec3 HeroAnimationReward::GetEndPositionAnimation(const std::string&) const {
    const auto rect = GetNode() ? GetNode()->Get<Engine::RectTransform>() : nullptr;
    if (!rect) return GetNode() ? GetNode()->WorldPosition() : glm::vec3(0);
    const Engine::Rect& at = rect->WorldRect();
    return {at.x + at.width / 2, at.y + at.height / 2, 0};
}

// ---- ShowTextHandler, ProhibitItem

void ShowTextHandler::Excute() const {
    // Calls the function afresh each time, so the label shows the current text. The label is
    // borrowed, not owned, and must outlive this handler.
    if (textMeshProUGUI && funcData) textMeshProUGUI->SetText(funcData());
}

void ProhibitItem::SetImage(const Engine::Sprite* sprite) {
    WidgetViews::SetPicture(*mainImg, sprite);
}

}  // namespace Velkar
