/*
 * Fills the maze's detail views and passes the player's choice back through callbacks. OnAwake
 * wires the buttons once, and Init, which must run before a choice is made, stores the callbacks
 * and, in the views that list heroes, the slot. MazeTeamView gives those views pooled hero and
 * reward cells, hidden first and then filled from the slot. MazeSlotView keeps the time of the
 * last recorded close, which CloseLastTime compares with the clock so that a caller can tell
 * whether a view has just been closed.
 */
#include "maze/panels/maze_views.h"

#include "core/text/number_format.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "engine/ui/core/rect_transform.h"
#include "heroes/detail/level_up_scene.h"
#include "records/heroes/hero_save.h"
#include "records/maze/maze_wire.h"
#include "screens/assets/internal_resource_manager.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/overlay/tool_tip.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/maze/maze_heroes.h"
#include "services/menu/menu_bars_when_closed.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

namespace {

double ClockSeconds() {
    return Engine::Loop::Current().Time().RealTimeMs() / 1000.0;
}

// The text key is built from the hero's id: "abc" looks up TOOLTIP_ICON_abc. Without a hero or a
// tooltip controller the tap does nothing.
void EnemyTooltip(MazeHeroItem& item) {
    if (!item.Data()) return;
    if (auto* tooltip = ToolTipController::TryInstance())
        tooltip->ShowToolTipMessage(ScreenTexts::Tr("TOOLTIP_ICON_" + item.Data()->followerId));
}

// Ties a kind of enemy slot to its title's text key and the name of its icon.
struct KindLook {
    MazeType kind;
    const char* title;
    const char* icon;
};
constexpr KindLook kEnemyLooks[] = {
    {MazeType::NormalEnemy, "STRING_TITLE_NORMAL_GUARD", "Flag-01"},
    {MazeType::EliteEnemy, "STRING_TITLE_ELITE_GUARD", "Flag-02"},
    {MazeType::Boss, "STRING_TITLE_BOSS", "Boss-2"},
    {MazeType::MiniBoss, "STRING_TITLE_BOSS_JAW", "Boss-1"},
};

// How far the power row moves left to leave the information button its own place.
constexpr float kPowerShiftForButton = 26;

}  // namespace

// ---- Hero card ----------------------------------------------------------------------------

void MazeHeroItem::OnAwake() {
    btnSearch->onClick = [this] { OnSeachClick(); };
    // OnClick is read at the time of the tap, so wiring it once is enough: a reused card calls
    // whatever its latest Init stored.
    characterCardView->OnClickedSelf = [this](CharacterCardViewItem&) {
        if (OnClick) OnClick(*this);
    };
}

void MazeHeroItem::Init(Engine::Ref<MazeHero> hero, Action onClick, Action onShowInfor) {
    // A missing hero hides the card and returns before anything is stored, so Data may still hold
    // the earlier hero. ListedHeroes therefore also checks that the card is active.
    if (!hero) {
        GetNode()->SetActive(false);
        return;
    }
    data = std::move(hero);
    OnClick = std::move(onClick);
    OnExtraButtonClick = std::move(onShowInfor);
    CharacterCardViewItem& card = *characterCardView;
    // A reused card may still be highlighted from the previous list.
    card.SetSelected(false);
    card.SetView(data->followerId, data->star, data->level, true);
    card.SetEnableHPAndCD(true);
    card.SetHpFill(data->currentHp);
    // Only the first cooldown is drawn; a hero without cooldowns shows 0.
    card.SetCDFill(data->cooldowns.empty() ? 0 : data->cooldowns.front());
    card.SetMerchant(data->typeHero == TypeHero::Merchant);
    // The callback itself decides the layout. Enemies are listed with none, so the button is
    // hidden and the row sits at 0; a campsite passes one, which shows the button and puts the row
    // at -26.
    const bool informs = static_cast<bool>(OnExtraButtonClick);
    btnSearch->GetNode()->SetActive(informs);
    // With the information button at its right, the power moves aside so that a long figure
    // stays clear of it; without, it stands centred under the card.
    if (auto row = powerRow->Get<Engine::RectTransform>())
        row->SetAnchoredPosition({informs ? -kPowerShiftForButton : 0.0f, 0.0f});
    GetCombatPower();
}

// Computed from the hero on each call, and 0 while no hero is set.
void MazeHeroItem::GetCombatPower() {
    txtPower->SetText(NumberFormatUtil::FormatMoney(
        static_cast<double>(data ? MazeHeroes::CombatPower(*data) : 0)));
}

void MazeHeroItem::SelectItem() {
    characterCardView->SetSelected(true);
}

void MazeHeroItem::UnSelectItem() {
    characterCardView->SetSelected(false);
}

// The highlight of the card view is the only record of the selection; this class keeps no flag of
// its own.
bool MazeHeroItem::IsSelected() const {
    return characterCardView->IsHighLight();
}

void MazeHeroItem::OnSeachClick() {
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    if (OnExtraButtonClick) OnExtraButtonClick(*this);
}

// ---- Shared view parts --------------------------------------------------------------------

void MazeSlotView::OnAwake() {
    btnClose->onClick = [this] { OnClose(); };
}

void MazeSlotView::OnClose() {
    SoundManager::PlayUi(UiClipId::UI_back_cancel_btn, this);
    RecordClose();
    Hide();
}

// Hide alone does not touch the time, so a view that wants its close to count for CloseLastTime
// must call this too.
void MazeSlotView::RecordClose() {
    lastTime = ClockSeconds();
}

// True once more than a second has passed. After a close at 20.0 s it is false at 20.4 and at
// exactly 21.0, and true at 21.1. The starting -1000 makes it true before any close.
bool MazeSlotView::CloseLastTime() const {
    return ClockSeconds() - lastTime > kCloseGuardSeconds;
}

// Run first by the Inits so that no card or reward of the previous slot stays visible, even in a
// list that is then not filled. The templates are hidden with them, as they only serve to make
// cells.
void MazeTeamView::HideLists() {
    for (const auto& item : pools) item->GetNode()->SetActive(false);
    for (const auto& cell : poolRewards) cell->GetNode()->SetActive(false);
    heroTemplate->SetActive(false);
    rewardTemplate->SetActive(false);
}

void MazeTeamView::ListHeroes(const std::vector<Engine::Ref<MazeHero>>& heroes,
                              MazeHeroItem::Action onClick, MazeHeroItem::Action onInfo) {
    ContainerUtilities::UpdateContainer<MazeHeroItem, Engine::Ref<MazeHero>>(
        pools, heroTemplate->Get<MazeHeroItem>(), *heroTemplate->ParentPtr(), heroes,
        [&](MazeHeroItem& item, const Engine::Ref<MazeHero>& hero, int) {
            // Init takes the callbacks by value, so each card keeps its own copies and later taps
            // do not depend on the references captured here.
            item.Init(hero, onClick, onInfo);
        });
}

void MazeTeamView::ListEnemies(const std::vector<Engine::Ref<MazeHero>>& heroes) {
    // The empty info callback is what leaves enemy cards without an information button.
    ListHeroes(heroes, EnemyTooltip, {});
}

void MazeTeamView::ListRewards(const std::vector<Item>& rewards) {
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        poolRewards, rewardTemplate->GetInChildren<AllItemView>(true), *rewardTemplate->ParentPtr(),
        rewards,
        [](AllItemView& cell, const Item& item, int) { cell.Init(item.itemId, item.number); });
}

std::vector<std::string> MazeTeamView::ListedHeroes() const {
    std::vector<std::string> ids;
    // Hidden pooled cards are leftovers of longer lists and must not be reported as listed.
    for (const auto& item : pools)
        if (item->GetNode()->ActiveSelf() && item->Data()) ids.push_back(item->Data()->id);
    return ids;
}

std::size_t MazeTeamView::RewardsShown() const {
    std::size_t shown = 0;
    // Counts active cells, not the pool: five pooled cells with two hidden give 3.
    for (const auto& cell : poolRewards)
        if (cell->GetNode()->ActiveSelf()) ++shown;
    return shown;
}

// ---- Enemy view ---------------------------------------------------------------------------

void MazeInforEnemy::OnAwake() {
    // The base call wires the close button; without it btnClose would have no handler.
    MazeTeamView::OnAwake();
    btnFight->onClick = [this] { OnButtonGoClick(); };
}

void MazeInforEnemy::Init(Engine::Ref<MazeSlotData> slot, StartBattle onStartBattleClick,
                          bool isActive) {
    HideLists();
    for (const KindLook& look : kEnemyLooks) {
        // A kind that is not in the table matches no row, so title and icon keep what they had
        // before.
        if (look.kind != slot->mazeType) continue;
        txtTitle->SetTextKey(look.title);
        if (const Engine::Sprite* sprite = InternalResourceManager::LoadSprite(look.icon))
            imgIcon->SetSprite(*sprite);
    }
    btnFight->SetTextKey("STRING_BTN_BATTLE_HOME");
    StartBatle = std::move(onStartBattleClick);
    // The slot is moved away here, so code below must read data; the loop above still needed slot
    // for its kind.
    data = std::move(slot);
    std::vector<Engine::Ref<MazeHero>> enemies;
    // Entries without a hero or with an empty id get no card. Of three entries, one null and one
    // with an empty id, a single card remains.
    for (const auto& enemy : data->enemies)
        if (enemy && !enemy->followerId.empty()) enemies.push_back(enemy);
    ListEnemies(enemies);
    ListRewards(data->rewards);
    btnFight->GetNode()->SetActive(isActive);
}

void MazeInforEnemy::OnButtonGoClick() {
    SoundManager::PlayUi(UiClipId::UI_battle_btn, this);
    if (StartBatle) StartBatle(data);
    Hide();
}

// ---- Mini boss and guarded campsite -------------------------------------------------------

void JawBreaerHouse::OnAwake() {
    MazeTeamView::OnAwake();
    btnFight->onClick = [this] { OnButtonGoClick(); };
}

// Virtual so that the guarded campsite can share OnButtonGoClick and still play its own sound.
UiClipId JawBreaerHouse::FightClip() const {
    return UiClipId::UI_formation_btnFight;
}

UiClipId MazeInforGuadionCampsite::FightClip() const {
    return UiClipId::UI_tap;
}

// The last parameter is ignored, unlike in MazeInforEnemy: the fight button is shown whether or
// not the slot is active.
void JawBreaerHouse::Init(Engine::Ref<MazeSlotData> slot, StartBattle onStartBattleClick, bool) {
    HideLists();
    btnFight->SetTextKey("STRING_BTN_BATTLE_HOME");
    StartBatle = std::move(onStartBattleClick);
    data = std::move(slot);
    // Here an empty hero id still counts as set; only a missing hero is dropped.
    std::vector<Engine::Ref<MazeHero>> enemies;
    for (const auto& enemy : data->enemies)
        if (enemy) enemies.push_back(enemy);
    ListEnemies(enemies);
    // The guarded campsite answers false here; HideLists has already hidden old reward cells, so
    // it shows none.
    if (ListsRewards()) ListRewards(data->rewards);
    btnFight->GetNode()->SetActive(true);
}

void JawBreaerHouse::OnButtonGoClick() {
    SoundManager::PlayUi(FightClip(), this);
    // Recorded before the battle callback, so code it calls already sees the view as just closed.
    RecordClose();
    if (StartBatle) StartBatle(data);
    Hide();
}

// ---- Campsite -----------------------------------------------------------------------------

void MazeInorCampsite::OnAwake() {
    MazeTeamView::OnAwake();
    objBtnGo->onClick = [this] { OnConfirmClick(); };
}

void MazeInorCampsite::Init(Engine::Ref<MazeSlotData> slot, Confirm onConfirmClick, bool isActive) {
    HideLists();
    data = std::move(slot);
    OnConfirm = std::move(onConfirmClick);
    // The pointer refers to a pooled card that is about to show another hero, so the old choice
    // must not survive.
    selectItem = nullptr;
    // A slot without a campsite list is treated as one with no heroes.
    ListHeroes(
        data->campSiteHeroes.value_or(std::vector<Engine::Ref<MazeHero>>{}),
        [this](MazeHeroItem& item) { OnClick(item); },
        [this](MazeHeroItem& item) { OnInforClick(item); });
    objBtnGo->GetNode()->SetActive(isActive);
}

// Null past the end of the pool or for a hidden card.
MazeHeroItem* MazeInorCampsite::Item(std::size_t index) const {
    return index < pools.size() && pools[index]->GetNode()->ActiveSelf() ? pools[index].get()
                                                                         : nullptr;
}

void MazeInorCampsite::OnClick(MazeHeroItem& item) {
    // Read before the old choice is cleared, since that may be this same card; afterwards a second
    // tap would look like a first one and select it again. Tapping A, then B, then B again gives
    // A, then B, then no selection.
    const bool wasSelected = item.IsSelected();
    if (selectItem) selectItem->UnSelectItem();
    if (wasSelected) {
        item.UnSelectItem();
        selectItem = nullptr;
        return;
    }
    item.SelectItem();
    selectItem = &item;
}

void MazeInorCampsite::OnConfirmClick() {
    SoundManager::PlayUi(UiClipId::UI_collect_btn, this);
    // Without a choice the toast appears and the view stays open for another try.
    if (!selectItem) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_MAZE_CHOOSE_A_HERO"));
        return;
    }
    int index = -1;
    // value_or returns a temporary vector; binding it to a const reference keeps it alive to the
    // end of the function.
    const auto& heroes = data->campSiteHeroes.value_or(std::vector<Engine::Ref<MazeHero>>{});
    // Looks up the chosen hero in the slot's own list, because the callback expects a place in
    // that list and not a card. The second of three heroes gives 1.
    for (std::size_t i = 0; i < heroes.size(); ++i)
        if (heroes[i] == selectItem->Data()) index = static_cast<int>(i);
    Hide();
    if (OnConfirm) OnConfirm(data, index);
}

// Opens the level-up scene on a card built only for this view from the campsite hero's level, star
// and equipment. It is the single entry in currentShowCards, so there is no other hero to show
// there.
void MazeInorCampsite::OnInforClick(MazeHeroItem& item) {
    if (!item.Data()) return;
    const MazeHero& hero = *item.Data();
    auto card = Engine::MakeRef<InventoryCharacterCard>();
    card->characterId = hero.followerId;
    card->level = hero.level;
    card->star = hero.star;
    card->equipments = hero.equipments;
    auto open = std::make_shared<LevelUpSceneData>();
    open->characterInventoryCard = card;
    open->currentShowCards = {card};
    open->onlyLibraryView = false;
    open->onlyMazeView = true;
    // Detached, so the tap handler returns at once and the campsite's selection stays as it is.
    Engine::RunDetached(
        SceneManager::Instance().AsyncViewAndClose(std::string(LevelUpScene::kScene), true, open),
        "a maze flow");
}

// ---- Shrines ------------------------------------------------------------------------------

void ShrineInfor::OnAwake() {
    MazeSlotView::OnAwake();
    btnUse->onClick = [this] { OnUseClck(); };
    btnAbandon->onClick = [this] { OnAbandon(); };
    btnGo->onClick = [this] { OnGo(); };
}

// Takes callbacks only and no slot, so the opener must bind the slot into them.
void ShrineInfor::Init(Action onGoClick, Action onAbandon, Action onUsed, bool isActive) {
    OnGoClick = std::move(onGoClick);
    OnChooseAbandon = std::move(onAbandon);
    OnChooseUsed = std::move(onUsed);
    // The use and abandon choice joins the way there once the shrine can be used.
    objectACtive->SetActive(isActive);
}

// The choice is reported first and the view hidden after; the close time is not recorded here.
void ShrineInfor::OnUseClck() {
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    if (OnChooseUsed) OnChooseUsed();
    Hide();
}

void ShrineInfor::OnAbandon() {
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    if (OnChooseAbandon) OnChooseAbandon();
    Hide();
}

// Unlike use and abandon, this leaves the view open; the callback decides what is shown next.
void ShrineInfor::OnGo() {
    if (OnGoClick) OnGoClick();
}

// ---- Portal -------------------------------------------------------------------------------

void MazeGate::OnAwake() {
    // Wires btnClose without the base OnAwake, because the gate has its own closing sound;
    // OnCloseClick repeats the base's recording and hiding.
    btnClose->onClick = [this] { OnCloseClick(); };
    buttonNext->onClick = [this] { OnEnterClick(); };
}

// Title and content are text keys, not finished texts. With isShowButtonNext false the gate can
// only be read and closed.
void MazeGate::InitGateInfor(const std::string& title, const std::string& content,
                             std::function<void()> onEnter, bool isShowButtonNext) {
    buttonNext->GetNode()->SetActive(isShowButtonNext);
    OnEnter = std::move(onEnter);
    txtTitle->SetTextKey(title);
    txtContent->SetTextKey(content);
}

void MazeGate::OnEnterClick() {
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    // Recorded before OnEnter, as its callback may go on to open something that asks
    // CloseLastTime.
    RecordClose();
    if (OnEnter) OnEnter();
    Hide();
}

void MazeGate::OnCloseClick() {
    SoundManager::PlayUi(UiClipId::UI_pop_close, this);
    RecordClose();
    Hide();
}

}  // namespace Velkar
