/*
 * Drives the visual feedback of signature weapons: looping light and sparkle, a timed tier-up
 * reveal, and the panels for activation and for a tier step. The reveal is a coroutine: Play
 * schedules named events on a sequence, OnAnimationEvent performs them, and the first finished
 * sparkle round calls Hide, which ends the wait. Both panels fill stat rows from a hidden
 * template, switch themselves on and start the same tier loops. Those loops never end by
 * themselves, so each Hide has to stop them.
 */
#include "equipment/signature/signature_effects.h"

#include "engine/animation/tween/ease.h"
#include "engine/animation/tween/tweens.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/text/rich_text.h"
#include "engine/ui/core/graphic.h"
#include "equipment/screens/gear_lines.h"
#include "records/core/items.h"
#include "records/heroes/hero_save.h"
#include "screens/icons/icon_manager.h"
#include "services/gear/signature_utils.h"
#include "widgets/common/view_helpers.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

namespace {

// The level whose glow colour is plain white.
constexpr int kWhiteGlowLevel = 999;
constexpr double kLightTurnSeconds = 8;
// Covers growing and shrinking together; Start gives half of it, 0.45 seconds, to each direction.
constexpr double kSparkleBreathSeconds = 0.9;
constexpr float kSparkleScale = 1.18F;
constexpr float kPopScale = 1.25F;

// value x 100 with at most one decimal and a percent sign.
std::string Percent(float value) {
    return Engine::FormatNumber(value * 100, "0.#") + "%";
}

// The tier's colour, for the light and the sparkle; gold outside the tiers.
glm::vec4 TierColour(int level) {
    const auto glow = SignatureEquipmentUtils::GetLevelLook(level).glowColour;
    // A tier without a colour and a colour text that does not parse both end at the fallback.
    const auto colour = glow ? Engine::ParseColour(*glow) : std::nullopt;
    return colour.value_or(glm::vec4(1, 0.85F, 0.3F, 1));
}

void Tint(Engine::Node& node, const glm::vec4& colour) {
    if (auto graphic = node.Get<Engine::Graphic>()) graphic->colour = colour;
    // Reaches the node and its direct children; graphics nested deeper keep their colour.
    for (const auto& child : node.Children())
        if (auto graphic = child->Get<Engine::Graphic>()) graphic->colour = colour;
}

void ShowWeapon(Engine::UiImage& icon, Engine::UiImage& glow, const std::string& id, int level) {
    IconManager* icons = IconManager::TryInstance();
    WidgetViews::SetPicture(icon, icons ? icons->GetItemIcon(id) : nullptr);
    // The level sets the glow alone: the activation panel passes the weapon's own level, the tier
    // step panel the level after it.
    SignatureEquipmentUtils::GetSignatureIconGlowColor(glow, id, level);
}

// Reads the visible rows back as text, for example "HP 10% > 12.5%", or "HP 10%" when the new
// value is hidden. The parts are found by node name, so renaming a node in the row breaks this.
std::vector<std::string> LinesOf(const std::vector<std::shared_ptr<EquipmentStatView>>& rows) {
    std::vector<std::string> lines;
    for (const auto& row : rows) {
        Engine::Node& node = *row->GetNode();
        // Rows switched off hold no current stat and are left out.
        if (!node.ActiveSelf()) continue;
        std::string line = node.FindDeep("statName")->Get<Engine::Label>()->Text() + " " +
                           node.FindDeep("statCurrent")->Get<Engine::Label>()->Text();
        if (node.FindDeep("newGroup")->ActiveSelf())
            line += " > " + node.FindDeep("statNew")->Get<Engine::Label>()->Text();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

// ---- Tier loops -------------------------------------------------------------------------------

void SignatureTierLoops::Start(Engine::Node& lightNode, Engine::Node& sparkleNode, int level) {
    // Ends the tweens of an earlier start first; otherwise two rotations or two scalings would
    // work on the same node.
    Stop();
    const glm::vec4 colour = TierColour(level);
    // The light takes the tier's hue with a fixed opacity of 0.55, whatever alpha the tier colour
    // has; the sparkle keeps the colour as it is.
    Tint(lightNode, glm::vec4(colour.r, colour.g, colour.b, 0.55F));
    Tint(sparkleNode, colour);
    lightNode.SetLocalEulerDegrees({0, 0, 0});
    // A full turn at linear speed ends at the angle where it began, so the repeats join without a
    // visible jump.
    light = Engine::RotateBy(lightNode, {0, 0, -360}, kLightTurnSeconds)
                .SetEase(Engine::Ease::Linear)
                .SetLoops(Engine::kInfiniteLoops);
    sparkleNode.SetLocalScale(glm::vec3(1));
    // Yoyo runs the scaling forward and then back, which makes the sparkle breathe between 1 and
    // 1.18.
    sparkle = Engine::ScaleTo(sparkleNode, kSparkleScale, kSparkleBreathSeconds / 2)
                  .SetEase(Engine::Ease::InOutSine)
                  .SetLoops(Engine::kInfiniteLoops, Engine::LoopType::Yoyo);
}

void SignatureTierLoops::Stop() {
    light.Kill();
    sparkle.Kill();
}

// ---- Tier-up effect ---------------------------------------------------------------------------

void SignatureTierUpVFXView::OnAwake() {
    GetNode()->SetActive(false);
}

bool SignatureTierUpVFXView::CostShown() const {
    return vfxCost->GetNode()->ActiveSelf();
}

Engine::Task<> SignatureTierUpVFXView::Play(SignatureTierUpVFXModel model) {
    // Without a card or a signature the task finishes at once and nothing is shown.
    if (!model.inventoryCharacterCard || !model.inventoryCharacterCard->signature) co_return;
    const InventoryCharacterCard& hero = *model.inventoryCharacterCard;
    weaponId = hero.signature->id;
    level = model.level;
    const SignatureLevelLook look = SignatureEquipmentUtils::GetLevelLook(level);
    // A level whose look has no tier-up animation also ends here, before any node is touched,
    // though weaponId and level are already set.
    if (!look.tierUpAnimation) co_return;

    // At the maximum level there is no next price: the cell is left out.
    const auto price = SignatureEquipmentUtils::GetPriceOfLevel(hero, level + 1);
    vfxCost->GetNode()->SetActive(price.has_value());
    if (price) vfxCost->Init(price->itemId, price->number);
    vfxTitle->SetText(SignatureEquipmentUtils::GetSignatureEquipmentName(weaponId));

    vfxWeapon->GetNode()->SetActive(false);
    vfxGlow->GetNode()->SetActive(false);
    // The weapon image starts with the white glow look and gets its real icon at the kShowSW
    // event; showsIcon tells which of the two is on view.
    SignatureEquipmentUtils::GetSignatureIconGlowColor(*vfxWeapon, weaponId, kWhiteGlowLevel);
    SignatureEquipmentUtils::GetSignatureIconGlowColor(*vfxGlow, weaponId, level);
    showsIcon = false;

    GetNode()->SetActive(true);
    vfxLightBackground->SetActive(false);
    vfxSparkle->SetActive(false);
    loops.Stop();
    // A sequence left from an earlier play would fire its events into this one.
    tierUp.Kill();
    tierUp = Sequence();
    tierUp.InsertCallback(kWhiteSWSeconds, [this] { OnAnimationEvent(kWhiteSW); })
        .InsertCallback(kShowSWSeconds, [this] { OnAnimationEvent(kShowSW); })
        .InsertCallback(kLightBGSeconds, [this] { OnAnimationEvent(kLightBG); })
        .InsertCallback(kSparkingSeconds, [this] { OnAnimationEvent(kSparking); });
    // The callbacks hold a bare `this`, so the sequence is linked to the component and must not
    // outlive it.
    tierUp.SetLink(*this);
    // The caller resumes after the view is hidden, not when the sequence has run its last
    // callback, since the sparkle round still follows.
    co_await Engine::WaitUntil([this] { return !IsShown(); });
}

// Performs one step of the reveal; an unknown name does nothing. The steps build on each other:
// the weapon is shown and grown, then gets its icon, then the light comes up, and the sparkle
// comes last and ends the reveal.
void SignatureTierUpVFXView::OnAnimationEvent(std::string_view name) {
    if (name == kWhiteSW) {
        vfxGlow->GetNode()->SetActive(true);
        vfxWeapon->GetNode()->SetActive(true);
        Engine::Node& weapon = *vfxWeapon->GetNode();
        weapon.SetLocalScale(glm::vec3(0.4F));
        pop.Kill();
        // The growth from 0.4 to full size lasts exactly the gap between the two events, so it is
        // due to finish when the icon replaces the white shape.
        pop = Engine::ScaleTo(weapon, 1.0F, kShowSWSeconds - kWhiteSWSeconds)
                  .SetEase(Engine::Ease::OutBack);
    } else if (name == kShowSW) {
        IconManager* icons = IconManager::TryInstance();
        WidgetViews::SetPicture(*vfxWeapon, icons ? icons->GetItemIcon(weaponId) : nullptr);
        // White leaves the icon's own colours unchanged, removing the tint set for the glow look.
        vfxWeapon->colour = glm::vec4(1);
        showsIcon = true;
        Engine::Node& weapon = *vfxWeapon->GetNode();
        // The growth tween is dropped first, since it would set the same scale as the pop.
        pop.Kill();
        // Two yoyo loops make one pop: 0.12 seconds up to 1.25 and 0.12 seconds back.
        pop = Engine::ScaleTo(weapon, kPopScale, 0.12).SetLoops(2, Engine::LoopType::Yoyo);
    } else if (name == kLightBG) {
        vfxLightBackground->SetActive(true);
        loops.Start(*vfxLightBackground, *vfxSparkle, level);
        // Start also sets the sparkle breathing. That tween is dropped and the tint kept, because
        // the sparkle gets its own scaling at the kSparking event.
        loops.sparkle.Kill();
    } else if (name == kSparking) {
        vfxSparkle->SetActive(true);
        Engine::Node& sparkle = *vfxSparkle;
        sparkle.SetLocalScale(glm::vec3(0.6F));
        loops.sparkle.Kill();
        // The sparkle plays round after round; the first finished round ends the reveal.
        loops.sparkle = Engine::ScaleTo(sparkle, kSparkleScale, kSparkleLoopSeconds)
                            .SetEase(Engine::Ease::OutQuad)
                            .SetLoops(Engine::kInfiniteLoops)
                            .OnStepComplete([weak = std::weak_ptr(Self<SignatureTierUpVFXView>())] {
                                // The tween repeats without end, so it holds the view weakly and
                                // does not keep it alive. A round that finishes after the view is
                                // gone or destroyed does nothing.
                                if (const auto self = weak.lock(); self && !self->IsDestroyed())
                                    self->Hide();
                            });
    }
}

void SignatureTierUpVFXView::Hide() {
    // Hiding can come before the sequence is through; killing it keeps later events from switching
    // parts on again. Turning the node off afterwards is what lets Play return.
    tierUp.Kill();
    pop.Kill();
    loops.Stop();
    GetNode()->SetActive(false);
}

// ---- Activation panel -------------------------------------------------------------------------

void PopupSignatureActivateSuccess::OnAwake() {
    activateSuccessShield->onClick = [this] { Hide(); };
    // The template serves only as a pattern for copies and stays hidden itself; InitStat switches
    // each filled row on.
    activateSuccessStatTemplate->GetNode()->SetActive(false);
    GetNode()->SetActive(false);
}

void PopupSignatureActivateSuccess::Show(PopupSignatureActivateModel model) {
    // A model without a signature leaves the panel as it is, open or closed.
    if (!model.signature) return;
    const SignatureEquipment& weapon = *model.signature;
    ShowWeapon(*activateSuccessWeapon, *activateSuccessGlow, weapon.id, weapon.level);
    IconManager* icons = IconManager::TryInstance();
    WidgetViews::SetPicture(*activateSuccessSkillIcon,
                            icons ? icons->GetSignatureSkillIcon(weapon.id) : nullptr);
    activateSuccessSkillName->SetText(SignatureEquipmentUtils::GetSignatureSkillName(weapon.id));
    // The skill text depends on the level: the level is first turned into a passive-skill index,
    // which then picks the text.
    activateSuccessSkillText->SetText(SignatureEquipmentUtils::GetSignaturePassiveSkill(
        weapon.id, SignatureEquipmentUtils::GetIndexPassiveSkill(weapon.id, weapon.level)));
    const auto stats =
        SignatureEquipmentUtils::GetSignatureDefaultBonusAtLevel(weapon.id, weapon.level);
    ContainerUtilities::UpdateContainer<EquipmentStatView, BonusStat>(
        rows, activateSuccessStatTemplate.Ptr(), *activateSuccessStats, stats,
        [](EquipmentStatView& row, const BonusStat& stat) {
            // The empty new value hides the arrow, as an activation has no earlier level to
            // compare with. A value of 0.125 reads "12.5%".
            row.InitStat(stat.Type, Percent(stat.Value), "");
        });
    GetNode()->SetActive(true);
    loops.Start(*activateSuccessLight, *activateSuccessSparkle, weapon.level);
}

void PopupSignatureActivateSuccess::Hide() {
    // The tweens would otherwise go on turning and scaling nodes of a closed panel.
    loops.Stop();
    GetNode()->SetActive(false);
}

std::vector<std::string> PopupSignatureActivateSuccess::StatLines() const {
    return LinesOf(rows);
}

// ---- Tier step panel --------------------------------------------------------------------------

void PopupSignatureEnhanceSuccess::OnAwake() {
    enhanceSuccessShield->onClick = [this] { Hide(); };
    enhanceSuccessStatTemplate->GetNode()->SetActive(false);
    GetNode()->SetActive(false);
}

void PopupSignatureEnhanceSuccess::Show(PopupSignatureEnhanceModel model) {
    if (!model.signature) return;
    const SignatureEquipment& weapon = *model.signature;
    // The signature passed in carries the level before the step. At level 4 the panel shows "4"
    // and "5", and the glow and the loops take the look of level 5.
    const int level = weapon.level;
    ShowWeapon(*enhanceSuccessWeapon, *enhanceSuccessGlow, weapon.id, level + 1);
    enhanceSuccessCurrent->SetText(Engine::FormatText("{0}", level));
    enhanceSuccessNext->SetText(Engine::FormatText("{0}", level + 1));
    enhanceSuccessSkillText->SetText(SignatureEquipmentUtils::GetSignaturePassiveSkill(
        weapon.id, SignatureEquipmentUtils::GetIndexPassiveSkill(weapon.id, level)));
    const auto compare = SignatureEquipmentUtils::GetCompareRows(weapon.id, level, true);
    ContainerUtilities::UpdateContainer<EquipmentStatView,
                                        SignatureEquipmentUtils::SignatureStatCompare>(
        rows, enhanceSuccessStatTemplate.Ptr(), *enhanceSuccessStats, compare,
        [](EquipmentStatView& row, const SignatureEquipmentUtils::SignatureStatCompare& line) {
            // Percent never returns an empty text, so a row here always shows the arrow and the
            // next value, unlike in the activation panel.
            row.InitStat(line.type, Percent(line.current), Percent(line.next));
        });
    GetNode()->SetActive(true);
    loops.Start(*enhanceSuccessLight, *enhanceSuccessSparkle, level + 1);
}

void PopupSignatureEnhanceSuccess::Hide() {
    loops.Stop();
    GetNode()->SetActive(false);
}

std::vector<std::string> PopupSignatureEnhanceSuccess::StatLines() const {
    return LinesOf(rows);
}

}  // namespace Velkar
