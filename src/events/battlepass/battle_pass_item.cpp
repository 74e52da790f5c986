/*
 * Drives one level of the battle pass, with a free and a premium row of reward cells, a claim
 * button for each and a marker on the level number. Init has to come first: it builds the cells
 * from the reward texts and keeps the index, the points and the claim handler. The two update
 * methods then put the player's saved pass through BattlePassRules, dress the cells and set the
 * flags that the claim buttons test. A claim is handed to the stored handler, which is told which
 * row was pressed; this code sends nothing itself.
 */
#include "events/battlepass/battle_pass_item.h"

#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "events/battlepass/battle_pass_rules.h"
#include "events/pass/battle_pass_utils.h"
#include "net/request/server_manager.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_save.h"
#include "records/events/battle_pass_config.h"
#include "records/events/event_save.h"
#include "records/heroes/hero_save.h"
#include "screens/overlay/tool_tip.h"
#include "services/menu/menu_texts.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

namespace {

// The level row of the highest reached level is tinted.
constexpr glm::vec4 kNomalColor{241 / 255.f, 211 / 255.f, 108 / 255.f, 1};
// Each channel is scaled to the range 0 to 1. The alpha of 168 / 255 is about 0.66, so this tint
// is partly see-through while the normal one is solid.
constexpr glm::vec4 kForcusColor{1, 185 / 255.f, 0, 168 / 255.f};
constexpr double kHintFadeSeconds = 0.3;
constexpr double kHintShownSeconds = 1.0;

// Gives null when there is no save or the save has no pass, so every caller checks it. It is
// fetched anew for each use and not stored, which keeps the row from holding on to a replaced
// record.
const BattlePassReponse* Pass() {
    const User* save = GameData::TrySave();
    return save && save->battlePass ? save->battlePass.TryGet() : nullptr;
}

// The black cover over a level's cells: dark over what is out of reach, faint over a claimed
// reward under its tick.
constexpr float kOverlayAlpha = 160 / 225.f;
constexpr float kClaimedOverlayAlpha = 80 / 225.f;

// The lock is optional: when the rules give no value, the cell keeps the lock state it already
// has. Cover and tick are set every time.
void Apply(AllItemView& cell, const BattlePassRules::LevelCells& look) {
    if (look.lock) cell.Lock(*look.lock);
    cell.Black(look.overlay, look.faint ? kClaimedOverlayAlpha : kOverlayAlpha);
    cell.Check(look.check);
}

}  // namespace

void BattlePassItem::OnAwake() {
    normalItemPrefab->GetNode()->SetActive(false);
    premiumItemPrefab->GetNode()->SetActive(false);
    popupAvailablePremium->alpha = 0;
    btnClaimNormal->onClick = Call(&BattlePassItem::OnClaimNomal);
    btnClaimVip->onClick = Call(&BattlePassItem::OnClaimVip);
}

// Turns the id of a held card into the id of the hero or equipment it stands for, since texts are
// keyed by that. The rfind call with position 0 tests only the start of the id, so a prefix
// further along does not count.
std::string BattlePassItem::TooltipId(const std::string& itemId) {
    const User* save = GameData::TrySave();
    const InventoryData* inventory = save && save->inventory ? save->inventory.TryGet() : nullptr;
    if (inventory && itemId.rfind("HC_", 0) == 0) {
        if (const auto* card = inventory->characterCards.Find(itemId); card && *card)
            return (*card)->characterId;
    }
    if (inventory && itemId.rfind("EC_", 0) == 0) {
        if (const auto* card = inventory->equipmentCards.Find(itemId); card && *card)
            return (*card)->equipmentId;
    }
    // A card the player does not hold describes itself by its id.
    return itemId;
}

// Does nothing when no tooltip controller exists.
void BattlePassItem::ShowToolTip(const std::string& itemId) {
    if (auto* tip = ToolTipController::TryInstance())
        tip->ShowToolTipMessage(MenuTexts::Tr("TOOLTIP_DESC_" + TooltipId(itemId)));
}

// Matches rewards to cells by position, so a row filled again reuses its cells instead of
// rebuilding them.
void BattlePassItem::FillRow(std::vector<std::shared_ptr<AllItemView>>& cells,
                             const std::shared_ptr<AllItemView>& prefab,
                             const std::string& rewards) {
    const auto parsed = Utilities::ParseStringToDictReward(rewards);
    std::size_t k = 0;
    for (const auto& [id, amount] : parsed) {
        std::shared_ptr<AllItemView> cell;
        if (k < cells.size()) {
            cell = cells[k];
        } else {
            // A cell the row no longer shows is used before a new one is made.
            for (std::size_t j = cells.size(); j-- > 0;) {
                if (!cells[j]->GetNode()->ActiveInHierarchy()) {
                    cell = cells[j];
                    break;
                }
            }
            if (!cell) {
                // The copy is placed under the template's own parent, so it lands in the same row
                // as its siblings.
                auto node = Engine::Instantiate(prefab->GetNode()->Self<Engine::Node>(),
                                                prefab->GetNode()->Parent()->Self<Engine::Node>());
                cell = node->Get<AllItemView>();
            }
            cells.push_back(cell);
        }
        // Needed for new cells too, because OnAwake switched the template off and a copy starts in
        // the same state.
        cell->GetNode()->SetActive(true);
        // The press handler outlives the parsed list, so it gets its own copy of the id and not a
        // reference into that list.
        const std::string shown = id;
        cell->Init(id, static_cast<float>(amount), [shown] { ShowToolTip(shown); });
        ++k;
    }
    // Surplus cells are hidden, not removed. With three cells and two rewards, k ends at 2 and the
    // cell at position 2 is switched off, ready for a longer row.
    for (std::size_t j = k; j < cells.size(); ++j) cells[j]->GetNode()->SetActive(false);
}

// The level counts from 0 and the number shown from 1, so level 0 reads "1". Lock, tick and claim
// flags are not touched here; they need the two update methods afterwards.
void BattlePassItem::Init(int level, const BattlePassServerConfig& config, int index,
                          ClaimAction onClaim) {
    levelNumber = level + 1;
    txtLevelNumber->SetText(std::to_string(levelNumber));
    pointLevel = config.point;
    indexClaim = index;
    OnClaimAllReward = std::move(onClaim);
    FillRow(listNormalItem, normalItemPrefab.Ptr(), config.normalReward);
    FillRow(listPremiumItem, premiumItemPrefab.Ptr(), config.premiumReward);
    // Has to follow the assignment of levelNumber, which IsFocused compares with the level
    // reached.
    imgBgLevel->colour = IsFocused() ? kForcusColor : kNomalColor;
}

bool BattlePassItem::IsFocused() const {
    return levelNumber == BattlePassUtils::GetRealLevel();
}

// Without a pass it returns early and leaves the cells and flags as they were.
void BattlePassItem::UpdateViewNormalItem() {
    const BattlePassReponse* pass = Pass();
    if (!pass) return;
    const auto look = BattlePassRules::FreeCells(*pass, indexClaim, pointLevel);
    for (const auto& cell : listNormalItem) Apply(*cell, look);
    // This flag is shared by both rows and holds the result of whichever update wrote it last. The
    // claim buttons test the flag of their own row instead.
    isUnlock = look.claimable;
    isUnlockNomal = look.claimable;
    // The dot shows only while a reward is waiting: reached, and not yet ticked as claimed.
    claimNormalDot->SetVisible(look.claimable && !look.check);
}

// Takes the same zero-based level as Init, so level 4 is marked when some quest page has passLevel
// 5. The mark comes from the server's config and not from the player's pass, which is why it is
// set before the check for a missing pass.
void BattlePassItem::UpdateViewPremiumItem(int level) {
    const BattlePassReponse* pass = Pass();
    const auto& root = ServerManager::Instance().rootBattlePass;
    bool marked = false;
    if (root) {
        for (const auto& page : root->BattlePassGroupQuestConfig)
            marked = marked || (page && page->passLevel == level + 1);
    }
    pageMark->SetActive(marked);
    // Switched off first, so the dot stays hidden when there is no pass or the premium row is not
    // unlocked.
    claimVipDot->SetVisible(false);
    if (!pass) return;
    const auto look = BattlePassRules::PremiumCells(*pass, indexClaim, pointLevel);
    for (const auto& cell : listPremiumItem) Apply(*cell, look);
    // Without the premium pass the cells still get their look, but the claim flags are left alone;
    // OnClaimVip checks for the premium pass before it reads them.
    if (pass->isUnlockPremium) {
        isUnlock = look.claimable;
        isUnlockVip = look.claimable;
        claimVipDot->SetVisible(look.claimable && !look.check);
    }
}

bool BattlePassItem::PageMarkShown() const {
    return pageMark->ActiveSelf();
}

float BattlePassItem::HintAlpha() const {
    return popupAvailablePremium->alpha;
}

// Hides the cells but keeps them in their lists, so the next Init can fill them again.
void BattlePassItem::ResetView() {
    for (const auto& cell : listNormalItem) cell->GetNode()->SetActive(false);
    for (const auto& cell : listPremiumItem) cell->GetNode()->SetActive(false);
}

void BattlePassItem::OnClaimNomal() {
    Engine::LogInfo(Engine::LogChannel::General, "battle pass: free row of level {} pressed",
                    levelNumber);
    // The press is logged even when nothing can be claimed. The second argument tells the handler
    // which row it was: true for free, false for premium.
    if (isUnlockNomal && OnClaimAllReward) OnClaimAllReward(this, true);
}

void BattlePassItem::OnClaimVip() {
    const BattlePassReponse* pass = Pass();
    if (pass && !pass->isUnlockPremium) {
        // Says that the premium row needs the premium pass: in, a moment, and out again.
        tweenAnim.Kill();
        // A press during an earlier hint starts over from invisible, not from wherever the stopped
        // fade had got to. One full run takes 0.3 + 1.0 + 0.3 = 1.6 seconds.
        popupAvailablePremium->alpha = 0;
        Engine::Sequence hint;
        hint.Append(Engine::FadeTo(*popupAvailablePremium, 1, kHintFadeSeconds)
                        .SetEase(Engine::Ease::InOutQuad))
            .AppendInterval(kHintShownSeconds)
            .Append(Engine::FadeTo(*popupAvailablePremium, 0, kHintFadeSeconds)
                        .SetEase(Engine::Ease::InOutQuad));
        // Runs on unscaled time, so a slowed or paused game does not hold the hint on screen, and
        // is linked to this component so that it does not outlive it.
        hint.SetUnscaled().SetLink(*this);
        // Kept so that the next press can stop this hint before starting another.
        tweenAnim = hint;
        return;
    }
    if (pass && isUnlockVip && OnClaimAllReward) OnClaimAllReward(this, false);
}

}  // namespace Velkar
