/*
 * Draws a hero's signature weapon in a gear slot, an info screen and an upgrade screen, and
 * carries out its activation and level steps. A tap on the slot leads to the info screen for an
 * active weapon and to the upgrade screen for an inactive one; the info screen also opens the
 * upgrade screen. Both screens keep only the hero's genId between refreshes and look the hero up
 * in the save again each time. An upgrade sends a request, writes the answer into that saved hero,
 * plays an effect and then refreshes, so the save must be written before Refresh runs.
 */
#include "equipment/signature/signature_screens.h"
#include "net/endpoints/heroes/equipment_requests.h"

#include <algorithm>
#include <cmath>

#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/animation/tween/ease.h"
#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/core/canvas.h"
#include "equipment/screens/gear_lines.h"
#include "equipment/signature/signature_effects.h"
#include "heroes/analytics/hero_analytics.h"
#include "heroes/lodge/hero_ui.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_requests.h"
#include "records/equipment/signature_artifact_config.h"
#include "records/heroes/hero_save.h"
#include "screens/common/label_text.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/frame_border_manager.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "services/analytics/analytic_manager.h"
#include "services/battle_model/area_manager.h"
#include "services/gear/equipment_utils.h"
#include "services/gear/signature_utils.h"
#include "services/locale/localization_manager.h"
#include "services/offers/flash_sales.h"
#include "services/power/combat_power.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_open_hero.h"
#include "widgets/common/view_helpers.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

namespace {

constexpr std::string_view kFeature = "signatureSystem";
// Colours of the owned amount in the cost text: this one when it covers the price, kShort when it
// does not.
constexpr std::string_view kEnough = "#EFDFC6";
constexpr std::string_view kShort = "#FF3300";
constexpr std::string_view kGain = "#8BEAE5";
// Length of the level-up arrow in milliseconds, as Delay takes it; the tweens take seconds, so
// PlayLevelUp divides it by 1000.
constexpr double kLevelUpMs = 600;
constexpr float kLevelUpStartScale = 0.4F;

// Null when the id has no row or the row holds no record, so callers test the result before
// reading it.
const SignatureSystemConfig* Weapon(const std::string& id) {
    const auto* row = GameData::Config().SignatureSystemConfigRef.Find(id);
    return row && *row ? row->TryGet() : nullptr;
}

const SignatureSystemConstantConfig* Constants() {
    const auto& constants = GameData::Config().SignatureSystemConstantConfig;
    return constants ? constants.TryGet() : nullptr;
}

// Returns an empty reference for a genId the inventory does not hold. Going by id rather than
// keeping an old reference lets the screens follow whatever record the save holds now.
Engine::Ref<InventoryCharacterCard> OwnedHero(const std::string& genId) {
    const auto* hero = GameData::Save().inventory->characterCards.Find(genId);
    return hero ? *hero : Engine::Ref<InventoryCharacterCard>();
}

// value x 100 with at most one decimal and a percent sign.
std::string Percent(float value) {
    return Engine::FormatNumber(value * 100, "0.#") + "%";
}

std::string StatName(StatType type) {
    return EquipmentUtils::GetLocalizeStatType(type).value_or(std::string(Engine::EnumName(type)));
}

// The special bonuses are appended after the default ones without merging, so a stat type present
// in both lists gives two entries.
std::vector<BonusStat> Combined(const std::string& id, int level) {
    auto list = SignatureEquipmentUtils::GetSignatureDefaultBonusAtLevel(id, level);
    const auto special = SignatureEquipmentUtils::GetSignatureSpecialBonusAtLevel(id, level);
    list.insert(list.end(), special.begin(), special.end());
    return list;
}

// Keeps the order of the config, because RefreshScene uses a position in this list as the index of
// the passive skill. The entries are text, and atoi turns one that does not start with a number
// into 0, which RefreshScene words as the activation stage.
std::vector<int> UnlockLevels(const SignatureSystemConfig& weapon) {
    std::vector<int> levels;
    for (const std::string& entry : weapon.levelUnlockSkill)
        levels.push_back(std::atoi(entry.c_str()));
    return levels;
}

// Fills the labels already in the layout instead of creating rows. Only children with a label
// count towards the position; others are left as they are. With five labels, three texts show the
// first three and hide two, while six texts lose the last one.
void SetLabels(Engine::Node& lines, const std::vector<std::string>& texts) {
    std::size_t i = 0;
    for (const auto& line : lines.Children()) {
        auto label = line->Get<Engine::Label>();
        if (!label) continue;
        const bool shown = i < texts.size();
        line->SetActive(shown);
        if (shown) label->SetText(texts[i]);
        ++i;
    }
}

}  // namespace

// ---- Weapon cell --------------------------------------------------------------------------------

void SignatureEquipmentView::InitView(const std::string& itemId, int level) {
    // The cell switches itself on, so a caller can fill it without checking whether it was hidden
    // before.
    GetNode()->SetActive(true);
    IconManager* icons = IconManager::TryInstance();
    WidgetViews::SetPicture(*iconImage, icons ? icons->GetItemIcon(itemId) : nullptr);
    const FrameBorderManager* frames = FrameBorderManager::TryInstance();
    WidgetViews::SetPicture(*frameImage,
                            frames ? frames->GetSignatureBorderByLevel(level) : nullptr);
    levelText->SetText(Engine::FormatText("+{0}", level));
}

// ---- Slot ---------------------------------------------------------------------------------------

void SignatureSlot::OnAwake() {
    // The handler does not wait for the returned task; the coroutine itself carries on through the
    // screen it opens.
    slotButton->onClick = [this] { (void)OnClickSlot(); };
}

// Both callbacks are stored for a later tap: sync runs just before a screen is opened, refresh
// after the awaited opening call returns.
void SignatureSlot::Init(SignatureSlotModel value, std::function<void()> sync,
                         std::function<void()> refresh) {
    model = std::move(value);
    onSyncData = std::move(sync);
    onRefreshLevelUpScene = std::move(refresh);
    UpdateView();
}

// Needs the constants, a hero with a signature record, enough stars and enough area progress. Both
// limits are inclusive: with a required star of 5, a hero at 5 passes and one at 4 does not.
// UpdateView relies on a true result to read the hero and its weapon without testing them again.
bool SignatureSlot::IsOpen() const {
    const auto* constants = Constants();
    const auto& hero = model.inventoryCharacterCard;
    return constants && hero && hero->signature &&
           hero->star >= constants->requiredStarUnlockSignature &&
           AreaManager::Instance().NextAreaStage() >= constants->requiredAreaUnlockSignature;
}

void SignatureSlot::Show(const HeroGearSlotFill& fill, Action onSyncData, Action onRefresh) {
    Init({.inventoryCharacterCard = fill.hero,
          .isInteractable = fill.isInteractable,
          .isHeroTrial = fill.isHeroTrial},
         std::move(onSyncData), std::move(onRefresh));
}

// Exactly one of lock, plus and weapon cell is visible: locked shows the lock, open but inactive
// the plus, open and active the weapon.
void SignatureSlot::UpdateView() {
    slotButton->SetInteractable(model.isInteractable);
    const bool open = IsOpen();
    // The test of open must come first, since the hero or its signature can be empty when the slot
    // is locked.
    const bool active = open && model.inventoryCharacterCard->signature->active;
    lockObject->SetActive(!open);
    plusObject->SetActive(open && !active);
    signatureEquipmentView->GetNode()->SetActive(active);
    if (active)
        signatureEquipmentView->InitView(model.inventoryCharacterCard->signature->id,
                                         model.inventoryCharacterCard->signature->level);
    // A locked slot keeps its badge off without asking the reddot manager.
    bool lit = false;
    if (open) {
        // The open hero is set before the check, because the badge is judged for that hero; in the
        // other order it would reflect whichever hero was set earlier.
        SetReddotOpenHero(model.inventoryCharacterCard);
        ReddotManager& reddots = ReddotManager::Instance();
        reddots.CheckReddot(ReddotName::SignatureWeaponSlot);
        lit = reddots.HaveReddot(ReddotName::SignatureWeaponSlot);
    }
    slotReddot->SetActive(lit);
}

// The refusals are tried in a fixed order (trial hero, no weapon, area, stars), and the first that
// applies shows its message and ends the tap. A hero short of both area and stars is therefore
// told about the area only.
Engine::Task<> SignatureSlot::OnClickSlot() {
    const auto hero = model.inventoryCharacterCard;
    const auto* constants = Constants();
    if (model.isHeroTrial) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_HR_NOT_ALLOW_EQUIPMENT"));
        co_return;
    }
    if (!hero || !hero->signature) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_NOT_HAVE_SIGNATURE"));
        co_return;
    }
    if (constants &&
        AreaManager::Instance().NextAreaStage() < constants->requiredAreaUnlockSignature) {
        ToastMessageController::Show(
            LocalizationUtilitites::GetUnlockText(constants->requiredAreaUnlockSignature));
        co_return;
    }
    if (constants && hero->star < constants->requiredStarUnlockSignature) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_UNLOCK_AT_MYTHIC_RARITY"));
        co_return;
    }
    // Reached only when no refusal applied, so a refused tap neither syncs nor counts in the
    // analytics.
    if (onSyncData) onSyncData();
    AnalyticManager::AnalyticsSelectContent("signatureSystem", "signatureSystem");
    // An active weapon has stats to show, so it goes to the info screen; an inactive one goes
    // straight to the upgrade screen, where it can be activated.
    if (hero->signature->active) {
        auto open = std::make_shared<SignatureInfoScene::SignatureInfoSceneData>();
        open->inventoryCharacterCard = hero;
        co_await SceneManager::Instance().PopupAndClose(std::string(SignatureInfoScene::kScene),
                                                        open);
    } else {
        auto open =
            std::make_shared<SignatureEquipmentUpgradeScene::SignatureEquipmentUpgradeSceneData>();
        open->inventoryCharacterCard = hero;
        co_await SceneManager::Instance().Popup(std::string(SignatureEquipmentUpgradeScene::kScene),
                                                open);
    }
    // The weapon may have been activated or raised in the meantime, so the owner of the slot is
    // told to redraw. Refused taps return earlier and do not get here.
    if (onRefreshLevelUpScene) onRefreshLevelUpScene();
}

// ---- Info screen --------------------------------------------------------------------------------

void SignatureInfoScene::OnAwake() {
    closeButton->onClick = [this] { OnKeyBack(); };
    enhanceButton->onClick = [this] { (void)OnClickEnhance(); };
    skillTemplate->GetNode()->SetActive(false);
}

// Throws when the data is of another type or carries no hero. Only the genId is taken from it;
// RefreshScene fetches the hero itself.
void SignatureInfoScene::OnActive(std::shared_ptr<Data> data) {
    IsAsyncComplete = true;
    auto open = std::dynamic_pointer_cast<SignatureInfoSceneData>(data);
    if (!open || !open->inventoryCharacterCard) throw std::invalid_argument("no hero to show");
    heroGenId = open->inventoryCharacterCard->genId;
    RefreshScene();
}

// Reads the save again, so a level gained on the upgrade screen opened from here is picked up.
void SignatureInfoScene::OnTopView() {
    RefreshScene();
}

// Rebuilds everything shown from the saved hero and throws if the hero is gone or has no weapon.
// The hero member it sets is the one OnClickEnhance uses later.
void SignatureInfoScene::RefreshScene() {
    hero = OwnedHero(heroGenId);
    if (!hero || !hero->signature) throw std::invalid_argument("the hero has no signature weapon");
    const std::string id = hero->signature->id;
    const int level = hero->signature->level;
    const std::string colour = SignatureEquipmentUtils::GetSignatureEquipmentTextColor(level);
    nameText->SetText("<color=" + colour + ">" +
                      SignatureEquipmentUtils::GetSignatureEquipmentName(id) + "</color>");
    ownerText->SetText("<color=" + colour + ">" +
                       SignatureEquipmentUtils::GetSignatureEquipmentOwner(id) + "</color>");
    // What the weapon adds, worked out from the hero's base stats. The power text is computed from
    // these gains alone, not from the hero's full stats, and the same list supplies the amounts in
    // brackets below.
    const auto gains = SignatureEquipmentUtils::GetSignatureCharacterStat(
        *hero, CalculatorCombatPower::GetCharacterBaseStats(*hero));
    powerText->SetText(NumberFormatUtil::FormatCombatPower(
        static_cast<float>(CalculatorCombatPower::FormalCombatPower(gains))));
    descriptionText->SetText(ScreenTexts::Tr("SIGNATURE_DESCRIPTION_" + id));
    signatureEquipmentView->InitView(id, level);
    std::vector<std::string> lines;
    for (const BonusStat& stat : Combined(id, level)) {
        // A bonus of zero takes no line, so the following stats move up instead of leaving a gap.
        if (stat.Value == 0) continue;
        // Stays 0 when the gains hold no entry of this type. A stat of 0.125 with a gain of 340
        // reads as its name, then 12.5%, then the gain in brackets with a plus sign in the kGain
        // colour.
        float gain = 0;
        for (const BonusStat& g : gains)
            if (g.Type == stat.Type) {
                gain = g.Value;
                break;
            }
        lines.push_back(ScreenTexts::WithColon(StatName(stat.Type)) + " " + Percent(stat.Value) +
                        " <color=" + std::string(kGain) + ">(+" +
                        CalculatorCombatPower::ToStringFormat(stat.Type, gain) + ")</color>");
    }
    SetLabels(*attributeList, lines);
    IconManager* icons = IconManager::TryInstance();
    WidgetViews::SetPicture(*skillIcon, icons ? icons->GetSignatureSkillIcon(id) : nullptr);
    skillName->SetText(ScreenTexts::Tr("STRING_SIGNATURE_ITEM_SKILL") + " " +
                       SignatureEquipmentUtils::GetSignatureSkillName(id));
    struct Line {
        std::string text;
        bool active;
    };
    // One line for each unlock level of the config, and none when the weapon has no config row.
    std::vector<Line> stages;
    if (const auto* weapon = Weapon(id)) {
        const auto unlocks = UnlockLevels(*weapon);
        for (std::size_t i = 0; i < unlocks.size(); ++i) {
            // An unlock level of 0 means the skill comes with the activation, so it is worded that
            // way instead of as +0. With unlocks 0, 10 and 20 and a weapon at level 10, the first
            // two lines are active and the third is not, as reaching the level exactly is enough.
            const std::string when = unlocks[i] == 0 ? ScreenTexts::Tr("STRING_ACTIVATION")
                                                     : Engine::FormatText("+{0}", unlocks[i]);
            stages.push_back(
                {Engine::FormatText(ScreenTexts::Tr("STRING_SIGNATURE_UNLOCKED_AT"), when) + " " +
                     SignatureEquipmentUtils::GetSignaturePassiveSkill(id, static_cast<int>(i)),
                 level >= unlocks[i]});
        }
    }
    ContainerUtilities::UpdateContainer<SkillUnlockView, Line>(
        skillLines, skillTemplate.Ptr(), *skillList, stages,
        [](SkillUnlockView& view, const Line& line) { view.InitView(line.text, line.active); });
    // The weapon shown is the hero's whose screen opened this one: its badge judges that hero.
    SetReddotOpenHero(hero);
    ReddotManager& reddots = ReddotManager::Instance();
    reddots.CheckReddot(ReddotName::SignatureWeaponEnhance);
    enhanceReddot->SetActive(reddots.HaveReddot(ReddotName::SignatureWeaponEnhance));
}

// Reads the texts back from the layout. Hidden lines must be skipped because SetLabels hides a
// surplus line without clearing its old text.
std::vector<std::string> SignatureInfoScene::AttributeLines() const {
    std::vector<std::string> texts;
    for (const auto& line : attributeList->Children())
        if (line->ActiveSelf())
            if (auto label = line->Get<Engine::Label>()) texts.push_back(label->Text());
    return texts;
}

// Judges the hero found by the last RefreshScene. At the top level the tap ends with a toast and
// the upgrade screen is not opened.
Engine::Task<> SignatureInfoScene::OnClickEnhance() {
    if (SignatureEquipmentUtils::IsMaxLevel(*hero)) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_ALREADY_MAX_LEVEL"));
        co_return;
    }
    auto open =
        std::make_shared<SignatureEquipmentUpgradeScene::SignatureEquipmentUpgradeSceneData>();
    open->inventoryCharacterCard = hero;
    co_await SceneManager::Instance().Popup(std::string(SignatureEquipmentUpgradeScene::kScene),
                                            open);
}

// ---- Upgrade screen -----------------------------------------------------------------------------

void SignatureEquipmentUpgradeScene::OnAwake() {
    backButton->onClick = [this] { OnKeyBack(); };
    mainButton->onClick = [this] { OnClickMain(); };
    disabledButton->onClick = [this] { OnClickDisabled(); };
    // The template only serves as the source for the rows of ShowEnhancePanel, so it is not shown
    // itself.
    statTemplate->GetNode()->SetActive(false);
    levelUpEffect->SetActive(false);
}

void SignatureEquipmentUpgradeScene::OnActive(std::shared_ptr<Data> data) {
    IsAsyncComplete = true;
    auto open = std::dynamic_pointer_cast<SignatureEquipmentUpgradeSceneData>(data);
    if (!open || !open->inventoryCharacterCard) throw std::invalid_argument("no hero to upgrade");
    heroGenId = open->inventoryCharacterCard->genId;
    // Hides the same four pieces Celebrating looks at, so nothing left over from an earlier
    // opening covers the screen or counts as a running celebration.
    activateSuccessPopup->Hide();
    enhanceSuccessPopup->Hide();
    tierUpEffect->GetNode()->SetActive(false);
    levelUpEffect->SetActive(false);
    Refresh();
}

// True while the tier reveal, the level-up arrow or either success panel is visible. A new effect
// on this screen has to be added here as well as to the hiding in OnActive.
bool SignatureEquipmentUpgradeScene::Celebrating() const {
    return tierUpEffect->IsShown() || levelUpEffect->ActiveSelf() ||
           activateSuccessPopup->IsShown() || enhanceSuccessPopup->IsShown();
}

// Derives the view type, price, buttons and panels from the saved hero. It leaves the effects and
// success panels alone, so it can run while one of them is still up.
void SignatureEquipmentUpgradeScene::Refresh() {
    hero = OwnedHero(heroGenId);
    if (!hero || !hero->signature) throw std::invalid_argument("the hero has no signature weapon");
    const auto& weapon = *hero->signature;
    price = SignatureEquipmentUtils::GetNextPrice(*hero);
    // Activity is tested first, so an inactive weapon gets the activation view whatever its level.
    // OnClickMain later acts on the type chosen here.
    viewType = !weapon.active                               ? ViewType::Activate
               : SignatureEquipmentUtils::IsMaxLevel(*hero) ? ViewType::Max
                                                            : ViewType::Enhance;
    titleText->SetText(SignatureEquipmentUtils::GetSignatureEquipmentName(weapon.id));
    IconManager* icons = IconManager::TryInstance();
    WidgetViews::SetPicture(*posterImage,
                            icons ? icons->GetCharacterPosterCard(hero->characterId) : nullptr);
    WidgetViews::SetPicture(*weaponImage, icons ? icons->GetItemIcon(weapon.id) : nullptr);
    weaponImage->greyed = viewType == ViewType::Activate;
    SignatureEquipmentUtils::GetSignatureIconGlowColor(*glowImage, weapon.id, weapon.level);
    // Without a next price both amounts are 0, which counts as enough: the cost reads 0/0 and the
    // disabled button stays hidden.
    const float owned =
        price ? UserSaveUtilities::GetItemAmount(GameData::Save(), price->itemId) : 0;
    const float needed = price ? price->number : 0;
    WidgetViews::SetPicture(*costIcon,
                            icons && price ? icons->GetItemIcon(price->itemId) : nullptr);
    // Only the owned amount is coloured. Owning 30 of 50 gives 30 in the kShort colour followed by
    // /50, and the disabled button appears. The casts drop fractions from the text, while the
    // comparison uses the full values.
    costText->SetText(Engine::FormatText(
        "<color={0}>{1}</color>/{2}", std::string(owned >= needed ? kEnough : kShort),
        static_cast<std::int64_t>(owned), static_cast<std::int64_t>(needed)));
    disabledButton->GetNode()->SetActive(owned < needed);
    const bool max = viewType == ViewType::Max;
    costGroup->SetActive(!max);
    mainButton->GetNode()->SetActive(!max);
    // Has to follow the price test above, so that the top level hides this button whatever that
    // test decided.
    if (max) disabledButton->GetNode()->SetActive(false);
    activatePanel->SetActive(viewType == ViewType::Activate);
    enhancePanel->SetActive(viewType == ViewType::Enhance);
    maxPanel->SetActive(max);
    const std::string label =
        ScreenTexts::Tr(viewType == ViewType::Activate ? "STRING_ACTIVATE" : "STRING_ENHANCE");
    mainButtonText->SetText(label);
    disabledButtonText->SetText(label);
    if (viewType == ViewType::Activate) ShowActivatePanel();
    if (viewType == ViewType::Enhance) ShowEnhancePanel();
}

// Shows what the activation brings: passive skill 0, the one the info screen pairs with the first
// unlock level, and the default bonuses straight from the config, without the special ones.
void SignatureEquipmentUpgradeScene::ShowActivatePanel() {
    const std::string& id = hero->signature->id;
    IconManager* icons = IconManager::TryInstance();
    WidgetViews::SetPicture(*activateSkillIcon, icons ? icons->GetSignatureSkillIcon(id) : nullptr);
    activateSkillName->SetText(SignatureEquipmentUtils::GetSignatureSkillName(id));
    activateSkillText->SetText(SignatureEquipmentUtils::GetSignaturePassiveSkill(id, 0));
    std::vector<std::string> lines;
    if (const auto* weapon = Weapon(id))
        for (const BonusStat& stat : weapon->defaultBonus)
            lines.push_back(ScreenTexts::WithColon(StatName(stat.Type)) + " " +
                            Percent(stat.Value));
    SetLabels(*activateLines, lines);
}

// Previews one step ahead. At level 9 it shows +9 beside +10 and the skill text that belongs to
// level 10, while the unlock line names the next level that brings a skill.
void SignatureEquipmentUpgradeScene::ShowEnhancePanel() {
    const std::string& id = hero->signature->id;
    const int level = hero->signature->level;
    const int unlock = SignatureEquipmentUtils::GetNextLevelUnlockSkill(id, level);
    unlockedAtText->SetText(Engine::FormatText(ScreenTexts::Tr("STRING_SIGNATURE_UNLOCKED_AT"),
                                               Engine::FormatText("+{0}", unlock)));
    enhanceSkillText->SetText(SignatureEquipmentUtils::GetSignaturePassiveSkill(
        id, SignatureEquipmentUtils::GetIndexPassiveSkill(id, level + 1)));
    currentLevelText->SetText(Engine::FormatText("+{0}", level));
    nextLevelText->SetText(Engine::FormatText("+{0}", level + 1));
    ContainerUtilities::UpdateContainer<EquipmentStatView,
                                        SignatureEquipmentUtils::SignatureStatCompare>(
        enhanceRows, statTemplate.Ptr(), *enhanceStats,
        SignatureEquipmentUtils::GetCompareRows(id, level, false),
        [](EquipmentStatView& row, const SignatureEquipmentUtils::SignatureStatCompare& line) {
            row.InitStat(line.type, Percent(line.current), Percent(line.next));
        });
}

// Acts on the view type of the last Refresh; at the top level neither branch applies and the tap
// does nothing. The started task is not awaited.
void SignatureEquipmentUpgradeScene::OnClickMain() {
    if (viewType == ViewType::Activate) (void)Activate();
    if (viewType == ViewType::Enhance) (void)Enhance();
}

void SignatureEquipmentUpgradeScene::OnClickDisabled() {
    HeroUi::MidToast(ScreenTexts::Tr("STRING_INSUFFICIENT_RESOURCE"));
}

// Gives the name of the first active clip, or an empty string when nothing plays. PlayLevelUp
// activates only children with the chosen name, so that name identifies the tier's animation.
std::string SignatureEquipmentUpgradeScene::LevelUpAnimationShown() const {
    if (!levelUpEffect->ActiveSelf()) return {};
    for (const auto& clip : levelUpEffect->Children())
        if (clip->ActiveSelf()) return clip->Name();
    return {};
}

// Returns without showing anything when the level's look names no animation or the layout has no
// child of that name.
Engine::Task<> SignatureEquipmentUpgradeScene::PlayLevelUp(int level) {
    const auto clip = SignatureEquipmentUtils::GetLevelLook(level).levelUpAnimation;
    if (!clip) co_return;
    // The animation of the level's tier plays once: the arrow springs up and fades.
    Engine::Node* shown = nullptr;
    for (const auto& child : levelUpEffect->Children()) {
        child->SetActive(child->Name() == *clip);
        if (child->Name() == *clip) shown = child.get();
    }
    if (!shown) co_return;
    // Each run takes the next number so that it can tell after its wait whether it is still the
    // latest. If run 1 is waiting when run 2 starts, run 1 wakes to find the counter at 2 and
    // leaves the effect visible for run 2.
    const int run = ++levelUpRuns;
    // The tweens of an earlier run would otherwise keep changing the scale and alpha that are
    // reset below.
    levelUpAnimation.Kill();
    levelUpFade.Kill();
    levelUpEffect->SetActive(true);
    auto group = shown->Get<Engine::CanvasGroup>();
    if (!group) group = shown->Add<Engine::CanvasGroup>();
    // An earlier play faded the clip to 0, so without this reset it would be invisible the second
    // time.
    group->alpha = 1;
    shown->SetLocalScale(glm::vec3(kLevelUpStartScale));
    // The 600 ms are split in two: the arrow grows from 0.4 to full size in the first 0.3 s,
    // overshooting slightly because of OutBack, and the fade waits those 0.3 s and then takes the
    // other 0.3 s. Both are done when the delay below ends.
    levelUpAnimation = Engine::ScaleTo(*shown, 1, kLevelUpMs / 1000 / 2)
                           .SetEase(Engine::Ease::OutBack)
                           .SetLink(*this);
    levelUpFade = Engine::FadeTo(*group, 0, kLevelUpMs / 1000 / 2)
                      .SetDelay(kLevelUpMs / 1000 / 2)
                      .SetLink(*this);
    co_await Engine::Delay(kLevelUpMs);
    // A quicker next step plays its own animation, which this one leaves running.
    if (run != levelUpRuns) co_return;
    levelUpEffect->SetActive(false);
    // A sale pushed during the level-up waits for its animation to end.
    FlashSales::PresentPending();
}

// Writes the answer into the save before the reveal, because the panel that follows shows the
// weapon at its new level. Enhance does this the other way round.
Engine::Task<> SignatureEquipmentUpgradeScene::Activate() {
    CanvasEventsOff inputOff(this);
    ServerManager& server = ServerManager::Instance();
    SignatureEquipmentActivateRequest request;
    request.heroId = hero->genId;
    request.signatureId = hero->signature->id;
    // A copy, because Refresh overwrites the price member; the analytics should report the cost
    // this request was made at.
    const std::optional<Item> paid = price;
    const SignatureEquipmentActivateResponse answer =
        co_await EquipmentRequests::SignatureEquipmentActivate(request);
    if (answer.Failed() || !answer.signature) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    // The hero is looked up by the id in the answer, not taken from the hero member, so the change
    // lands on the record the save holds after the wait.
    const auto target = OwnedHero(answer.signature->heroId);
    if (!target || !target->signature) {
        LogInfo(Engine::LogChannel::General, "activated weapon of unknown hero {}",
                answer.signature->heroId);
        co_return;
    }
    target->signature->id = answer.signature->signatureId;
    target->signature->level = answer.signature->level;
    target->signature->active = answer.signature->isUnlock;
    if (paid) HeroAnalytics::SpendCurrency({*paid}, std::string(kFeature));
    server.HandleRewardResponse(*answer.signature);
    CalculatorCombatPower::HaveHeroChangePower(target->genId);
    // Play ends once the reveal has hidden itself, so the panel does not appear on top of it.
    co_await tierUpEffect->Play({target, answer.signature->level});
    activateSuccessPopup->Show({target->signature});
    // The panel goes away by a tap, so input has to be back before the wait for it to close;
    // otherwise that wait could not end.
    inputOff.Release();
    co_await Engine::WaitUntil([this] { return !activateSuccessPopup->IsShown(); });
    FlashSales::PresentPending();
    // The save already holds the active weapon, so this moves the screen on from the activation
    // view once the panel is gone.
    Refresh();
}

// Raises the weapon by one level. A tier step plays the reveal and opens the comparison panel; an
// ordinary step plays only the short arrow. The save keeps the old level until after that choice.
Engine::Task<> SignatureEquipmentUpgradeScene::Enhance() {
    if (SignatureEquipmentUtils::IsMaxLevel(*hero)) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_MAX_LEVEL_SIGNATURE"));
        co_return;
    }
    CanvasEventsOff inputOff(this);
    ServerManager& server = ServerManager::Instance();
    SignatureEquipmentLevelUpRequest request;
    request.heroId = hero->genId;
    request.signatureId = hero->signature->id;
    request.levelAmount = 1;
    const std::optional<Item> paid = price;
    const SignatureEquipmentLevelUpResponse answer =
        co_await EquipmentRequests::SignatureEquipmentLevelUp(request);
    if (answer.Failed() || !answer.signature) {
        // Input is given back before the wait for the error box rather than when that wait is
        // over.
        inputOff.Release();
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    const auto target = OwnedHero(answer.signature->heroId);
    if (!target || !target->signature) co_return;
    // The level comes from the answer and is not counted up locally, so the effect, the tier test
    // and the save agree on it.
    const int reached = answer.signature->newLevel;
    const auto* weapon = Weapon(target->signature->id);
    const auto unlocks = weapon ? UnlockLevels(*weapon) : std::vector<int>{};
    // A step counts as a tier when it reaches the top level or lands exactly on an unlock level.
    // With unlocks 0, 10 and 20, reaching 10 is a tier step and reaching 11 is not, unless 11 is
    // the top level. Without a config row only the top level counts.
    const bool tier =
        reached >= SignatureEquipmentUtils::GetSignatureMaxLevel(target->characterId) ||
        std::find(unlocks.begin(), unlocks.end(), reached) != unlocks.end();
    if (tier) {
        co_await tierUpEffect->Play({target, reached});
        // The panel compares the level left with the one reached; it stays until tapped.
        enhanceSuccessPopup->Show({target->signature});
    } else {
        (void)PlayLevelUp(reached);
    }
    // The arrow is not awaited, so after an ordinary step input returns while it still plays and
    // the next step can begin; the run counter in PlayLevelUp handles that overlap.
    inputOff.Release();
    if (paid) HeroAnalytics::SpendCurrency({*paid}, std::string(kFeature));
    server.HandleRewardResponse(*answer.signature);
    target->signature->id = answer.signature->signatureId;
    // Written only now because the comparison panel above needs the weapon at the level it left.
    // Moved ahead of Show, the panel would take the new level as its starting point.
    target->signature->level = reached;
    // Comes after the level is written, so the power is worked out for the weapon as it now
    // stands.
    CalculatorCombatPower::HaveHeroChangePower(target->genId);
    FlashSales::PresentPending();
    // Redraws the screen with the new level and next price; after a tier step the comparison panel
    // stays open over it.
    Refresh();
}

}  // namespace Velkar
