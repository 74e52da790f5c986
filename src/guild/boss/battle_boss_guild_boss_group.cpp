/*
 * Shows the guild boss part of the battle screen by listening to the static signals of
 * GuildBossBattleHandler. A drop signal updates the currency texts and takes a chest from the
 * pool, which lands on a spot in the drop zone and then accepts a tap. A tap, or the sweep over
 * the remaining chests, sends the chest to the counter, and the count rises during that flight.
 * The fury and milestone parts connect when enabled and then read the handler's current values, so
 * they are right even if the fight was prepared earlier.
 */
#include "guild/boss/battle_boss_guild_boss_group.h"

#include <random>

#include <glm/vec3.hpp>

#include "core/containers/pool_manager.h"
#include "core/text/number_format.h"
#include "core/util/collections.h"
#include "engine/animation/tween/tweens.h"
#include "engine/layout/layout.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "guild/boss/guild_boss_battle_handler.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"

namespace Velkar {

namespace {

// A weak pointer, so being the last group made does not keep a group alive.
std::weak_ptr<BattleBoss_GuildBossGroup>& LastGroup() {
    static std::weak_ptr<BattleBoss_GuildBossGroup> group;
    return group;
}

// Returns the node's canvas group and adds one if it has none, so callers can use the result
// without a null check.
std::shared_ptr<Engine::CanvasGroup> GroupOf(Engine::Node& node) {
    auto group = node.Get<Engine::CanvasGroup>();
    return group ? group : node.Add<Engine::CanvasGroup>();
}

// Precondition: the node has a RectTransform, as the pointer is dereferenced at once.
Engine::RectTransform& RectOf(Engine::Node& node) {
    return *node.Get<Engine::RectTransform>();
}

}  // namespace

// ---- Thrown chest -------------------------------------------------------------------------

void DropRewardItem::OnAwake() {
    GroupOf(*GetNode());
}

// Both flags change together: the button stops reacting, and the chest stops catching taps meant
// for whatever lies beneath it.
void DropRewardItem::SetTappable(bool value) {
    button->SetInteractable(value);
    GroupOf(*GetNode())->blocksRaycasts = value;
}

bool DropRewardItem::Tappable() const {
    return button->Interactable() && GroupOf(*GetNode())->blocksRaycasts;
}

// Chests are reused, so this undoes what an earlier flight left behind: the collected flag, the
// faded alpha, the position and the old click handler.
void DropRewardItem::Init(const Engine::Sprite* sprite, glm::vec2 appearPos, glm::vec2 targetPos,
                          std::function<void(DropRewardItem&)> onDropRewardItemClicked) {
    IsCollected = false;
    if (sprite) chestIcon->SetSprite(*sprite);
    // The handler is stored in the chest's own button, so it holds the chest weakly. While it
    // runs, the locked pointer keeps the chest alive.
    std::weak_ptr<DropRewardItem> weak = Self<DropRewardItem>();
    button->onClick = [weak, onDropRewardItemClicked] {
        if (const auto self = weak.lock(); self && onDropRewardItemClicked)
            onDropRewardItemClicked(*self);
    };
    GroupOf(*GetNode())->alpha = 1;
    SetTappable(false);
    Engine::RectTransform& rect = RectOf(*GetNode());
    // With both anchors in the parent's (0, 0) corner and a centred pivot, the anchored position
    // is the distance from that corner to the middle of the chest.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0.5F, 0.5F});
    rect.SetAnchoredPosition(appearPos);
    GetNode()->SetLocalScale(glm::vec3(kAppearScale));
    motion.Kill();
    motion = Engine::Sequence();
    // Growing and travelling start together. Growing ends after 0.5 s and travelling after 1.0 s,
    // so the sequence completes, and taps are let in, at 1.0 s.
    motion.Append(Engine::ScaleTo(*GetNode(), 1.0F, kGrowSeconds).SetEase(Engine::Ease::OutSine));
    motion.Join(Engine::AnchorTo(rect, targetPos, kLandSeconds).SetEase(Engine::Ease::OutSine));
    motion.OnComplete([weak] {
        if (const auto self = weak.lock()) self->SetTappable(true);
    });
    // The battle's speed does not hurry the chests.
    motion.SetUnscaled(true).SetLink(*this);
}

// Timeline of the flight: the move lasts 1.25 s; at 1.0 s the fade to alpha 0.2 begins and the
// counter callback runs; at 1.25 s the node is switched off. The number thus changes just before
// the chest vanishes.
void DropRewardItem::FlyToIcon(glm::vec2 iconPos, std::function<void()> updateChestTextCallback) {
    SoundManager::PlayUi(UiClipId::UI_collect_ItemReward);
    IsCollected = true;
    SetTappable(false);
    // A chest may be collected while it is still landing. If that sequence lived on, it would pull
    // the chest towards its spot and turn taps back on when it completed.
    motion.Kill();
    motion = Engine::Sequence();
    std::weak_ptr<DropRewardItem> weak = Self<DropRewardItem>();
    motion.Append(
        Engine::AnchorTo(RectOf(*GetNode()), iconPos, kFlySeconds).SetEase(Engine::Ease::OutSine));
    motion.Insert(kFadeAtSeconds, Engine::FadeTo(*GroupOf(*GetNode()), kFadedAlpha, kFadeSeconds));
    motion.InsertCallback(kFadeAtSeconds, [updateChestTextCallback] {
        if (updateChestTextCallback) updateChestTextCallback();
    });
    motion.OnComplete([weak] {
        if (const auto self = weak.lock()) self->GetNode()->SetActive(false);
    });
    motion.SetUnscaled(true).SetLink(*this);
}

// Ends the tweens tied to the chest when it is switched off, so old motion does not reach into its
// next use.
void DropRewardItem::OnDisable() {
    Engine::KillTweensOf(*this);
}

// ---- Fury badge ---------------------------------------------------------------------------

void GuildBossBar_Fury::OnAwake() {
    furyButton->onClick = [this] { OnButtonClicked(); };
}

void GuildBossBar_Fury::OnEnable() {
    furyPopup->SetActive(false);
    furyConnection =
        std::make_shared<Engine::Connection>(GuildBossBattleHandler::OnFuryLevelChanged().Connect(
            [this](int fury) { GuildBossHealthHandler_OnFuryLevelChanged(fury); }));
    // The signal only tells of later changes, so the level already reached is applied by hand.
    GuildBossHealthHandler_OnFuryLevelChanged(GuildBossBattleHandler::FuryLevel());
}

void GuildBossBar_Fury::OnDisable() {
    furyConnection.reset();
    StopAutoHide();
}

// The badge is hidden through its canvas group while its node stays active. Fury 0 gives alpha 0
// and no taps; fury 1 shows the badge with the text "1".
void GuildBossBar_Fury::GuildBossHealthHandler_OnFuryLevelChanged(int fury) {
    const bool shown = fury >= 1;
    auto group = GroupOf(*furyBadge);
    group->alpha = shown ? 1.0F : 0.0F;
    group->interactable = shown;
    group->blocksRaycasts = shown;
    furyText->SetText(std::to_string(fury));
}

bool GuildBossBar_Fury::BadgeShown() const {
    return GroupOf(*furyBadge)->alpha > 0;
}

bool GuildBossBar_Fury::PopupShown() const {
    return furyPopup->ActiveSelf();
}

void GuildBossBar_Fury::StopAutoHide() {
    if (autoHide) autoHide->Cancel();
    autoHide.reset();
}

// The old timer is stopped on every tap, before a new one may start. Opened at 0 s, closed at 1 s
// and opened again at 2 s, the popup would otherwise be hidden by the first timer at 3 s; now it
// stays until 5 s.
void GuildBossBar_Fury::OnButtonClicked() {
    SoundManager::PlayUi(UiClipId::UI_tap);
    furyPopup->SetActive(!furyPopup->ActiveSelf());
    StopAutoHide();
    if (!furyPopup->ActiveSelf()) return;
    autoHide = std::make_shared<Engine::CancellationSource>();
    (void)StartRoutine(CRAutoHidePopup(autoHide->Token()));
}

Engine::Task<> GuildBossBar_Fury::CRAutoHidePopup(Engine::CancellationToken token) {
    co_await Engine::DelayRealtime(kAutoHideMs, token);
    furyPopup->SetActive(false);
}

// ---- Milestone chest ----------------------------------------------------------------------

void GuildBossBar_Chest::OnEnable() {
    milestoneConnection = std::make_shared<Engine::Connection>(
        GuildBossBattleHandler::OnCurHealthMilestoneChanged().Connect([this](int milestone) {
            GuildBossHealthHandler_OnCurHealthMilestoneChanged(milestone);
        }));
    enableConnection =
        std::make_shared<Engine::Connection>(GuildBossBattleHandler::OnEnableChest().Connect(
            [this](BossStatus status) { SetEnableChest(status); }));
    // Catches up with a fight prepared before this part was enabled; the two connections above
    // only bring later changes.
    GuildBossHealthHandler_OnCurHealthMilestoneChanged(
        GuildBossBattleHandler::CurHealthMilestone());
    SetEnableChest(GuildBossBattleHandler::currentBossStatus);
}

void GuildBossBar_Chest::OnDisable() {
    // Both handlers capture a bare pointer to this part, so the connections must not outlast its
    // enabled time.
    milestoneConnection.reset();
    enableConnection.reset();
}

// A milestone without a sprite leaves the previous chest image in place.
void GuildBossBar_Chest::GuildBossHealthHandler_OnCurHealthMilestoneChanged(int milstone) {
    if (const Engine::Sprite* sprite = GuildBossBattleHandler::GetChestSprite(milstone))
        chestImage->SetSprite(*sprite);
}

void GuildBossBar_Chest::SetEnableChest(BossStatus bossStatus) {
    chestObject->SetActive(bossStatus != BossStatus::TwistedRealm);
}

// ---- The group ----------------------------------------------------------------------------

std::shared_ptr<BattleBoss_GuildBossGroup> BattleBoss_GuildBossGroup::Instance() {
    return LastGroup().lock();
}

void BattleBoss_GuildBossGroup::OnAwake() {
    // A group that awakes later takes the place of an earlier one.
    LastGroup() = Self<BattleBoss_GuildBossGroup>();
    // The template stays hidden; the chests shown are pool objects made from it.
    dropRewardItemPf->SetActive(false);
    PoolManager::Instance().Cached(dropRewardItemPf.Ptr(), kPooledChests);
    for (const auto& spot : targetPositions->Children()) allDropRewardTargetPos.push_back(spot);
    // The battle screen's own timer, found once on the screen the group stands in.
    Engine::Node* root = GetNode();
    while (root->Parent() != nullptr) root = root->Parent();
    // If the screen has no such node, the weak pointer stays empty and FixedUpdate leaves the
    // timer text alone.
    if (const auto timer = root->FindDeep("txtTimer"))
        sourceTimerText = timer->Get<Engine::Label>();
}

void BattleBoss_GuildBossGroup::OnEnable() {
    dropConnection =
        std::make_shared<Engine::Connection>(GuildBossBattleHandler::OnDoActionDropReward().Connect(
            [this](const DicItem& rewards, const Engine::Sprite* sprite, const BossOnScreen& boss) {
                GuildBossBattleHandler_OnDoActionDropReward(rewards, sprite, boss);
            }));
    chestCount = 0;
    chestText->SetText("0");
    hgText->SetText("0");
    cur2Text->SetText("0");
    // Chests left from an earlier showing are switched off before the list forgets them; otherwise
    // they would stay in the zone, out of reach of the final collection.
    for (const auto& chest : dropRewardItems) chest->GetNode()->SetActive(false);
    dropRewardItems.clear();
}

void BattleBoss_GuildBossGroup::OnDisable() {
    dropConnection.reset();
}

void BattleBoss_GuildBossGroup::FixedUpdate() {
    if (const auto timer = sourceTimerText.lock()) timerText->SetText(timer->Text());
}

// Amounts replace the shown texts instead of adding to them, and a currency absent from the
// rewards keeps its text. An id with no label here is logged, and a chest is still thrown.
void BattleBoss_GuildBossGroup::GuildBossBattleHandler_OnDoActionDropReward(
    const DicItem& rewards, const Engine::Sprite* sprite, const BossOnScreen& bossOnScreen) {
    for (const auto& [id, amount] : rewards) {
        if (id == "CUR2") {
            cur2Text->SetText(NumberFormatUtil::FormatMoney(amount));
        } else if (id == "HG") {
            hgText->SetText(NumberFormatUtil::FormatMoney(amount));
        } else {
            Engine::LogError(Engine::LogChannel::Battle, "{}-{}", id, amount);
        }
    }
    DropReward(sprite, bossOnScreen);
}

glm::vec2 BattleBoss_GuildBossGroup::InZone(glm::vec2 canvasPoint) const {
    return RectOf(*dropRewardZone).ToLocal(canvasPoint);
}

void BattleBoss_GuildBossGroup::DropReward(const Engine::Sprite* sprite,
                                           const BossOnScreen& bossOnScreen) {
    auto chest = PoolManager::Instance().GetFreeObject<DropRewardItem>(dropRewardItemPf.Ptr());
    // With no chest to be had, nothing is thrown; the currency texts have been updated by then.
    if (!chest) return;
    dropRewardItems.push_back(chest);
    // Out of the boss: its position raised a little, seen by the battle camera.
    glm::vec2 canvasPoint = RectOf(*dropRewardZone).WorldRect().Centre();
    glm::vec2 projected;
    // The zone's centre is the fallback when there is no projection callback or it reports
    // failure; the projected point is read only on success.
    if (bossOnScreen && bossOnScreen(kBossRaise, *dropRewardZone, projected))
        canvasPoint = projected;
    Engine::RectTransform& marker = RectOf(*bossScreenPos);
    marker.SetAnchors({0, 0}, {0, 0});
    const glm::vec2 appear = InZone(canvasPoint);
    marker.SetAnchoredPosition(appear);
    // A reused chest normally sits in the zone already, so it is attached only when its parent
    // differs.
    if (chest->GetNode()->Parent() != dropRewardZone.Ptr().get())
        dropRewardZone->AddChild(chest->GetNode()->Self<Engine::Node>());
    chest->Init(sprite, appear, GetRandomDropPos(),
                [this](DropRewardItem& item) { OnDropRewardItemClicked(item); });
}

// Draws spots from a shuffled list without putting them back. With four spots, four throws use
// each once, and the fifth throw shuffles all four anew. With no spots at all, chests land in the
// middle of the zone.
glm::vec2 BattleBoss_GuildBossGroup::GetRandomDropPos() {
    if (allDropRewardTargetPos.empty()) return RectOf(*dropRewardZone).Size() * 0.5F;
    if (randomPosList.empty()) {
        randomPosList = allDropRewardTargetPos;
        Utilities::Shuffle(randomPosList);
    }
    const auto spot = randomPosList.front();
    randomPosList.erase(randomPosList.begin());
    return InZone(RectOf(*spot).WorldRect().Centre());
}

glm::vec2 BattleBoss_GuildBossGroup::ChestIconPos() const {
    return InZone(RectOf(*chestIconRectTf).WorldRect().Centre());
}

void BattleBoss_GuildBossGroup::CountChest() {
    ++chestCount;
    chestText->SetText(std::to_string(chestCount));
}

void BattleBoss_GuildBossGroup::OnDropRewardItemClicked(DropRewardItem& dropRewardItem) {
    // Taken off the list first, so that a collection started later does not fly this chest again.
    // The reference stays valid because the tap handler set in Init holds the chest during the
    // call.
    std::erase_if(dropRewardItems,
                  [&dropRewardItem](const auto& chest) { return chest.get() == &dropRewardItem; });
    std::weak_ptr<BattleBoss_GuildBossGroup> weak = Self<BattleBoss_GuildBossGroup>();
    dropRewardItem.FlyToIcon(ChestIconPos(), [weak] {
        if (const auto self = weak.lock()) self->CountChest();
    });
}

Engine::Task<> BattleBoss_GuildBossGroup::CollectAllDropRewardItems() {
    // The loop below walks a copy, because a tap during one of its delays erases from
    // dropRewardItems.
    std::vector<std::shared_ptr<DropRewardItem>> waiting;
    for (const auto& chest : dropRewardItems)
        if (!chest->IsCollected) waiting.push_back(chest);
    // Both ends are included, so each chest starts 50 to 149 ms after the one before.
    std::uniform_int_distribution<int> delay(kMinCollectDelayMs, kMaxCollectDelayMs);
    std::weak_ptr<BattleBoss_GuildBossGroup> weak = Self<BattleBoss_GuildBossGroup>();
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        co_await Engine::Delay(delay(Utilities::SharedRandom()));
        const std::shared_ptr<DropRewardItem> chest = waiting[i];
        chest->FlyToIcon(ChestIconPos(), [weak] {
            if (const auto self = weak.lock()) self->CountChest();
        });
    }
    dropRewardItems.clear();
    // Longer than one flight, 2000 ms against 1.25 s, which at normal speed lets the last chest
    // arrive before the caller goes on. The pause is also taken when no chest was waiting.
    co_await Engine::Delay(kAfterCollectMs);
}

void RegisterGuildBossGroup(Engine::LayoutLoader& layouts) {
    layouts.RegisterController<BattleBoss_GuildBossGroup>("BattleBoss_GuildBossGroup");
    layouts.RegisterController<GuildBossBar_Fury>("GuildBossBar_Fury");
    layouts.RegisterController<GuildBossBar_Chest>("GuildBossBar_Chest");
    layouts.RegisterController<DropRewardItem>("DropRewardItem");
}

}  // namespace Velkar
