/*
 * Plays the result of a summon: a box drops, the cards are dealt face down, and the player turns
 * them one by one or all at once, with a full view for each new hero. OnActive takes the data,
 * SetData fills the cards, and BoxDrop deals them and then allows taps. Turning the last card
 * leads to ShowFinished, which offers the way out through OnKeyBack. The flags `dealt`,
 * `openingAll`, `hidden` and `cardsInteractable` record how far the flow has come, so that
 * OnTopView can take it up again after another view covered it. With isShowDetailOnly, the screen
 * skips the cards and shows one hero.
 */
#include "summons/reveal/gacha_cinematic.h"

#include "net/endpoints/shop/store_requests.h"

#include <algorithm>
#include <stdexcept>

#include "core/state/game_data.h"
#include "engine/animation/clip/animator.h"
#include "engine/animation/clip/clip.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/theme/theme.h"
#include "heroes/skills/popup_skill_tool_tip.h"
#include "heroes/stand/hero_stand.h"
#include "net/request/server_manager.h"
#include "platform/storage/preferences.h"
#include "records/core/config_all.h"
#include "records/heroes/hero_config.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/scene_manager_supporter.h"
#include "screens/sound/sound_ids.h"
#include "services/menu/overlay_menu_service.h"
#include "services/tutorial/tutorial_manager.h"
#include "shop/purchase/shop_notices.h"
#include "summons/reveal/gacha_cinematic_card.h"
#include "summons/screen/gacha_scene.h"
#include "summons/screen/summon_emblems.h"
#include "widgets/common/badge_size.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

// The awake reveal, not owned. OnAwake sets it; the destructor and OnObjectDestroyed clear it just
// when it still points to themselves, so an old reveal that dies late does not wipe out a newer
// one.
GachaCinamatic* current = nullptr;

// Gives null when there is no server manager, when the configs are not loaded or when the id has
// no usable row. Callers must cope with null and still show the hero.
const FollowerCharacter* HeroRow(const std::string& id) {
    if (!ServerManager::HasInstance() || !ServerManager::Instance().DataConfigs) return nullptr;
    const auto* row = ServerManager::Instance().DataConfigs->FollowerCharacterRef.Find(id);
    return row ? row->TryGet() : nullptr;
}

// Clamped to 0..10, so a bad value cannot grow the text: 4 gives four stars, -1 gives an empty
// string.
std::string Stars(int star) {
    std::string text;
    for (int i = 0; i < std::clamp(star, 0, 10); ++i) text += "★";
    return text;
}

// Shows `sprite` in `image`, or hides the image when there is none.
void ShowIcon(Engine::UiImage& image, const Engine::Sprite* sprite) {
    image.GetNode()->SetActive(sprite != nullptr);
    if (sprite) image.SetSprite(*sprite);
}

// The screen's deal: the cards' area springs up from smaller, one state per summon size.
Engine::AnimatorControllerPtr DealController() {
    // Built on the first call and then shared by all reveals, so it must not be changed for one of
    // them.
    static const Engine::AnimatorControllerPtr controller = [] {
        auto plan = std::make_shared<Engine::AnimatorController>("gacha_deal");
        // The state names must match what DealState builds, or Play would ask for a state that
        // does not exist.
        for (int count : {1, GachaCinamatic::kMaxCards}) {
            const std::string state = "card_show_" + std::to_string(count);
            const float start = count == 1 ? 0.4f : 0.7f;
            auto clip = std::make_shared<Engine::Clip>(state, 0.45f, false);
            // The scale overshoots to 1.05 at 0.3 s and settles at 1 by 0.45 s. A single card
            // starts from 0.4, the full table from 0.7, so the lone card makes the bigger jump.
            clip->Curve("", Engine::ClipProperty::Scale, Engine::Interpolation::Cubic)
                .Key(0, glm::vec4(start, start, 1, 0))
                .Key(0.3f, glm::vec4(1.05f, 1.05f, 1, 0))
                .Key(0.45f, glm::vec4(1, 1, 1, 0));
            plan->State(state, clip);
        }
        return plan;
    }();
    return controller;
}

}  // namespace

GachaCinamatic* GachaCinamatic::Instance() {
    return current;
}

GachaCinamatic::~GachaCinamatic() {
    if (current == this) current = nullptr;
}

void GachaCinamatic::OnObjectDestroyed() {
    if (current == this) current = nullptr;
    Controller::OnObjectDestroyed();
}

void GachaCinamatic::OnAwake() {
    current = this;
    btnOpenAll->onClick = Call(&GachaCinamatic::OnTapOpenAll);
    btnConfirm->onClick = Call(&GachaCinamatic::OnTapConfirm);
    btnSupport->onClick = Call(&GachaCinamatic::OnSupportButtonTutorialClick);
    btnSummonAgain->onClick = Call(&GachaCinamatic::SummonAgain);
    btnHeroTap->onClick = Call(&GachaCinamatic::OnTapViewHeroComplete);
    btnHeroBack->onClick = Call(&GachaCinamatic::OnTapViewHeroComplete);
    btnActiveSkill->onClick = Call(&GachaCinamatic::OnActiveSkillClicked);
    btnPassiveSkill->onClick = Call(&GachaCinamatic::OnPassiveSkillClicked);
    currencyHeader->Init({"CUR12", "HG"});
    WidgetViews::KeepBadgesAtTheirSize(*currencyHeader->GetNode());
    // Index -1 stands for the single card, which has its own node outside the ten slots. Its tap
    // is reported as 0, since it is then the first and sole entry of refCardUsing.
    for (int i = -1; i < kMaxCards; ++i) {
        GachaCinematicCard& card = i < 0 ? SingleCard() : CardSlot(i);
        if (auto* button = card.GetNode()->Get<Engine::Button>().get()) {
            button->onClick = [this, i] { OnTapCard(i < 0 ? 0 : i); };
        }
    }
    // The layout may leave out the animator; one is added then, so BoxDrop can rely on it.
    screenAnimator = cardArea->Get<Engine::Animator>();
    if (!screenAnimator) screenAnimator = cardArea->Add<Engine::Animator>();
    screenAnimator->SetController(DealController());
}

std::string_view GachaCinamatic::BorderOf(RarityCharacter rarity) {
    if (rarity == RarityCharacter::Legendary) return cardBorders[2];
    if (rarity == RarityCharacter::Elite) return cardBorders[1];
    return cardBorders[0];
}

// One card plays its own state; other counts share the second one, so three cards are dealt with
// the same motion as a full table.
std::string GachaCinamatic::DealState() const {
    return "card_show_" + std::to_string(refCardUsing.size() == 1 ? 1 : kMaxCards);
}

// Finds a slot by its node name, `card0` upward. A layout without that node or its component
// throws here, at wake-up, because OnAwake walks through all slots.
GachaCinematicCard& GachaCinamatic::CardSlot(int index) {
    const auto node = cardParentMany->FindDeep("card" + std::to_string(index));
    const auto card = node ? node->Get<GachaCinematicCard>() : nullptr;
    if (card == nullptr) throw std::out_of_range("the reveal has no card " + std::to_string(index));
    return *card;
}

GachaCinematicCard& GachaCinamatic::SingleCard() {
    const auto card = cardSummon1->Get<GachaCinematicCard>();
    if (card == nullptr) throw std::logic_error("the single card has no card component");
    return *card;
}

// Indexes the cards in use, not the slots. A negative index turns into a huge unsigned one, so
// at() throws for it as well.
GachaCinematicCard& GachaCinamatic::CardAt(int index) {
    return *refCardUsing.at(static_cast<std::size_t>(index));
}

void GachaCinamatic::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    summonData = std::dynamic_pointer_cast<GachaSummonData>(data);
    if (!summonData) throw std::invalid_argument("the reveal needs a GachaSummonData");
    // Checked before anything is shown: one hero more would make CardSlot throw halfway through
    // SetData.
    if (summonData->ListCharacter.size() > static_cast<std::size_t>(kMaxCards)) {
        throw std::out_of_range("a reveal shows at most ten heroes");
    }
    if (auto* menu = IOverlayMenu::TryInstance()) {
        menu->ChangeShowSetting(OverlayShowSetting::None);
        menu->SetSubLoadingState(false);
    }
    btnOpenAll->SetInteractable(true);
    // The progress flags and the buttons go back to their start here, so that nothing from an
    // earlier showing is carried over.
    dealt = false;
    hidden = false;
    cardArea->SetActive(false);
    boxStage->SetActive(false);
    heroView->SetActive(false);
    btnSupport->GetNode()->SetActive(false);
    btnConfirm->GetNode()->SetActive(false);
    btnSummonAgain->GetNode()->SetActive(false);
    summonAgainPrice->GetNode()->SetActive(false);
    btnOpenAll->GetNode()->SetActive(false);
    openingAll = false;
    txtNewTitle->GetNode()->SetActive(summonData->isShowNewTitle);
    btnHeroBack->GetNode()->SetActive(summonData->isUseBackButton);
    // The two ways to leave the hero view exclude each other: either the back button, or a tap
    // anywhere with its hint.
    txtTapToContinue->GetNode()->SetActive(!summonData->isUseBackButton);
    btnHeroTap->GetNode()->SetActive(!summonData->isUseBackButton);
    if (summonData->isShowDetailOnly) {
        // A hero shown alone has nothing to confirm and brings none of a summon's items.
        refCardUsing.clear();
        totalItemGets.Clear();
        IsAsyncComplete = true;
        if (!summonData->ListCharacter.empty()) ShowNewCard(summonData->ListCharacter.front());
        return;
    }
    SetData();
    txtTapHint->GetNode()->SetActive(true);
    // Read after SetData, which fills refCardUsing. A single card needs no button to open them
    // all.
    btnOpenAll->GetNode()->SetActive(refCardUsing.size() > 1);
    IsAsyncComplete = true;
    StartRoutine(BoxDrop());
    StartRoutine(TutorialSteps());
}

// Records that the screen was covered, for OnTopView, and stops taps meanwhile.
void GachaCinamatic::OnHidden() {
    Controller::OnHidden();
    cardsInteractable = false;
    hidden = true;
}

// Acts just after a real OnHidden, so the first showing does not start the box a second time.
// Before the deal it replays the drop from its beginning; after it, it allows taps again and
// resumes an interrupted opening of all cards.
void GachaCinamatic::OnTopView() {
    Controller::OnTopView();
    if (!hidden || !summonData || summonData->isShowDetailOnly) return;
    hidden = false;
    // A view that covered the reveal stopped the box, the turning of all cards or a new hero's
    // pause: without this the reveal would stay as it was, with nothing to tap.
    if (!dealt) {
        StartRoutine(BoxDrop());
        StartRoutine(TutorialSteps());
        return;
    }
    cardsInteractable = true;
    if (openingAll) {
        // OnTapOpenAll refuses to start while openingAll is set or taps are off, so both are put
        // right first. Cards already open are skipped by the new run.
        openingAll = false;
        OnTapOpenAll();
    }
}

void GachaCinamatic::SetData() {
    refCardUsing.clear();
    hasLegendaryCard = false;
    // Summoning again keeps adding to the same totals: 5 of an item from the first summon and 3
    // from the next are later shown as 8. A fresh summon starts from nothing.
    if (!summonData->IsSummonAgain) totalItemGets.Clear();
    for (const auto& [id, amount] : summonData->ItemGets) totalItemGets[id] += amount;
    const bool single = summonData->ListCharacter.size() == 1;
    cardSummon1->SetActive(single);
    for (int i = 0; i < kMaxCards; ++i) {
        // With three heroes, slots 0 to 2 are shown and the rest hidden; with one hero all slots
        // hide and the single card takes over.
        CardSlot(i).GetNode()->SetActive(!single &&
                                         i < static_cast<int>(summonData->ListCharacter.size()));
    }
    const bool byRace = summonData->GachaType == ESummonGroupType::FactionSummon;
    for (const GachaDetail& hero : summonData->ListCharacter) {
        const FollowerCharacter* row = HeroRow(hero.CharacterId);
        if (hero.Star >= kLegendDropStar) hasLegendaryCard = true;
        const int race = row ? static_cast<int>(row->race) : -1;
        // Guards the indexing of the two card back tables below. A hero without a row has race -1
        // and gets the default back, as does each hero outside a faction summon.
        const bool raceBack = byRace && race >= 0 && race < 5;
        // Taken before the push below, so the first hero gets slot 0 and the cards keep the order
        // of the list.
        const int index = static_cast<int>(refCardUsing.size());
        GachaCinematicCard& card = single ? SingleCard() : CardSlot(index);
        card.SetData(hero, std::string(BorderOf(row ? row->rarity : RarityCharacter::Unknown)), {},
                     std::string(raceBack ? cardBackSprites[race] : cardBackSpriteDefault),
                     std::string(raceBack ? cardBackMaterials[race] : cardBackMaterialDefault));
        refCardUsing.push_back(card.Self<GachaCinematicCard>());
    }
    if (!refCardUsing.empty()) {
        currencyHeader->Init({"CUR4", "CUR13", "CUR12", "HG"});
        // Repeated after each Init of the header, which has just set up its badges for the new
        // currencies.
        WidgetViews::KeepBadgesAtTheirSize(*currencyHeader->GetNode());
    }
}

Engine::Task<> GachaCinamatic::BoxDrop() {
    {
        // Holds the back key until the inner scope ends, so the player cannot leave while the box
        // is falling. The destructor lifts the block, also when the routine is dropped midway.
        BackKeyBlock block{std::string("GachaCinematic")};
        boxStage->SetActive(true);
        cardParent1->SetActive(false);
        cardParentMany->SetActive(false);
        txtBox->SetText(hasLegendaryCard ? "🎆" : "📦");
        PlayUiSound(UiClipId::gacha_open_box);
        co_await Engine::Delay(kBoxDropMs);
        boxStage->SetActive(false);
        const bool single = refCardUsing.size() == 1;
        cardParent1->SetActive(single);
        cardParentMany->SetActive(!single);
        cardArea->SetActive(true);
        // Comes after cardArea is active and refCardUsing is filled, as the state depends on the
        // number of cards.
        screenAnimator->Play(DealState());
    }
    co_await Engine::NextFrame();
    for (const auto& card : refCardUsing) card->Init();
    // Set once the cards are initialised. If the routine is stopped earlier, this stays false and
    // OnTopView knows that it must start over.
    dealt = true;
    cardsInteractable = true;
    // A reveal with no card to turn ends at once: its way out must not wait on a tap.
    if (refCardUsing.empty()) ShowFinished();
}

// Ignores taps before the deal, during a new hero's pause, while all cards are being opened, and
// on a card that refuses them.
void GachaCinamatic::OnTapCard(int index) {
    if (!cardsInteractable || openingAll) return;
    if (index < 0 || index >= static_cast<int>(refCardUsing.size())) return;
    GachaCinematicCard& card = CardAt(index);
    if (!card.TakesTaps()) return;
    card.OpenCard();
    // Checked before the new hero's view starts, so the buttons already wait beneath it when the
    // last card was a new hero; OnKeyBack closes that view first.
    if (AllOpen()) ShowFinished();
    if (card.IsNewCard()) StartRoutine(ShowNewCardAnimation(index));
}

// True for an empty list too, as std::all_of is.
bool GachaCinamatic::AllOpen() const {
    return std::all_of(refCardUsing.begin(), refCardUsing.end(),
                       [](const auto& card) { return card->IsOpened(); });
}

void GachaCinamatic::ShowFinished() {
    txtTapHint->GetNode()->SetActive(false);
    btnConfirm->GetNode()->SetActive(true);
    btnOpenAll->GetNode()->SetActive(false);
    ShowButtonSummonAgain();
}

void GachaCinamatic::OnTapOpenAll() {
    if (!cardsInteractable || openingAll) return;
    StartRoutine(OpenAllAnim());
}

Engine::Task<> GachaCinamatic::OpenAllAnim() {
    openingAll = true;
    btnOpenAll->SetInteractable(false);
    std::vector<int> order;
    // Two passes put Legendary cards last and keep the order within each group: with Legendary
    // cards at 2 and 5 of seven, the order is 0, 1, 3, 4, 6, 2, 5.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < static_cast<int>(refCardUsing.size()); ++i) {
            if (CardAt(i).IsLegendaryCard() == (pass == 1)) order.push_back(i);
        }
    }
    for (int index : order) {
        GachaCinematicCard& card = CardAt(index);
        // Skips cards the player turned earlier, or that an interrupted run had opened.
        if (card.IsOpened()) continue;
        card.OpenCard();
        if (card.IsNewCard()) {
            // Waits until the player has closed the hero's view, so two new heroes do not show
            // over each other.
            co_await ShowNewCardAnimation(index);
        } else {
            co_await Engine::Delay(kOpenAllStepMs);
        }
    }
    btnOpenAll->SetInteractable(true);
    openingAll = false;
    ShowFinished();
}

// Pauses so the turned card can be seen, then shows the hero and finishes when that view is
// closed. A single tap starts it and goes on; OpenAllAnim awaits it.
Engine::Task<> GachaCinamatic::ShowNewCardAnimation(int index) {
    {
        BackKeyBlock block{std::string("Gacha_Cinematic_ShowNewCardAnimation")};
        cardsInteractable = false;
        co_await Engine::Delay(kNewHeroMs);
        cardsInteractable = true;
    }
    ShowNewCard(CardAt(index).GachaDetail());
    co_await Engine::WaitUntil([this] { return !heroView->ActiveSelf(); });
}

// Works without a config row: the race becomes Unknown, the reach Close, and the empty skill ids
// make a tap on a skill do nothing. The card area is hidden here and comes back in
// OnTapViewHeroComplete.
void GachaCinamatic::ShowNewCard(const GachaDetail& hero) {
    const FollowerCharacter* row = HeroRow(hero.CharacterId);
    const RaceCharacterType race = row ? row->race : RaceCharacterType::Unknown;
    txtHeroEmblem->SetText(std::string(RaceEmblem(race)));
    txtHeroName->SetText(Tr("CHARACTER_" + hero.CharacterId));
    txtHeroTitle->SetText(Tr("TITLE_" + hero.CharacterId));
    txtHeroStars->SetText(Stars(hero.Star));
    IconManager* icons = IconManager::TryInstance();
    // An attack distance of -1 marks a ranged hero; other values count as close.
    const RangeType reach = row && row->distanceAttack == -1 ? RangeType::Far : RangeType::Close;
    ShowIcon(*imgHeroRace, icons ? icons->GetRaceIcon(race) : nullptr);
    ShowIcon(*imgHeroClass, icons ? icons->GetItemIcon(Engine::EnumName(reach)) : nullptr);
    activeSkillId = row ? row->skillId : std::string();
    passiveSkillId = row ? row->passiveSkillId : std::string();
    txtActiveSkill->SetText(Tr("SKILL_ACTIVE_" + hero.CharacterId + "_A1"));
    ShowIcon(*imgActiveSkill, icons ? icons->GetActiveSkillIcon(activeSkillId) : nullptr);
    txtPassiveSkill->SetText(Tr("SKILL_PASSIVE_" + hero.CharacterId + "_P1"));
    ShowIcon(*imgPassiveSkill, icons ? icons->GetActiveSkillIcon(passiveSkillId) : nullptr);
    heroView->SetActive(true);
    cardArea->SetActive(false);
    PlayUiSound(UiClipId::gacha_intro_Hero);
    if (auto* stand = heroStand->Get<HeroStand>().get()) stand->Show(hero.CharacterId);
    // Called after Show, so a model that is ready at once hides the emblem without waiting for
    // Update.
    ShowEmblemWithoutModel();
}

void GachaCinamatic::ShowEmblemWithoutModel() {
    // The race's emblem stands in for the hero only while no 3D model is drawn: behind the
    // model it would show through around the figure.
    const auto stand = heroStand->Get<HeroStand>();
    txtHeroEmblem->GetNode()->SetActive(!stand || stand->Model() == nullptr);
}

void GachaCinamatic::OnActiveSkillClicked() {
    ShowSkillToolTip(activeSkillId);
}

void GachaCinamatic::OnPassiveSkillClicked() {
    ShowSkillToolTip(passiveSkillId);
}

void GachaCinamatic::ShowSkillToolTip(const std::string& skillId) {
    if (skillId.empty()) return;
    auto data = std::make_shared<SkillToolTipData>();
    data->SkillId = skillId;
    SceneManager::Instance().Popup(std::string(PopupSkillToolTip::kScene), data);
}

bool GachaCinamatic::EmblemShown() const {
    return txtHeroEmblem->GetNode()->ActiveSelf();
}

void GachaCinamatic::Update() {
    Controller::Update();
    // The stand can build its model a few frames after the hero was shown.
    if (heroView->ActiveSelf() && txtHeroEmblem->GetNode()->ActiveSelf()) ShowEmblemWithoutModel();
}

// Mirrors the conditions under which OnKeyBack closes the reveal after a summon.
bool GachaCinamatic::CanConfirm() const {
    return btnConfirm->GetNode()->ActiveSelf() && !heroView->ActiveSelf();
}

bool GachaCinamatic::HeroViewShown() const {
    return heroView->ActiveSelf();
}

void GachaCinamatic::OnTapViewHeroComplete() {
    PlayUiSound(UiClipId::UI_back_cancel_btn);
    heroView->SetActive(false);
    if (summonData && summonData->isShowDetailOnly) {
        // Calls the base directly, since the override would stop at its check for the confirm
        // button, which stays hidden for a hero shown alone.
        Controller::OnKeyBack();
        return;
    }
    cardArea->SetActive(true);
}

void GachaCinamatic::ShowButtonSummonAgain() {
    GachaScene* scene = GachaScene::Instance();
    if (scene == nullptr || summonData == nullptr || summonData->isShowDetailOnly) return;
    // Any count other than one is offered as a summon of ten, so the label and the price match
    // what the button asks for.
    const int count = summonData->ListCharacter.size() == 1 ? 1 : 10;
    btnSummonAgain->SetText(Engine::FormatText(Tr("STRING_GACHA_X"), count));
    const auto price = scene->SetPrice(count);
    if (price) summonAgainPrice->Init(price->itemId, price->amount);
    // The summon tutorial leads the player back to the hall, not into another summon; the price
    // belongs to the button and hides with it.
    TutorialManager* tutorial = TutorialManager::Instance();
    const bool offered = !tutorial || !tutorial->IsFeatureTutorialActive("gacha");
    btnSummonAgain->GetNode()->SetActive(offered);
    summonAgainPrice->GetNode()->SetActive(offered && price.has_value());
}

// Goes back one layer at a time: an open hero view closes first, and the reveal itself closes when
// the confirm button is up, which means the cards are turned.
void GachaCinamatic::OnKeyBack() {
    if (ServerManager::HasInstance()) (void)StoreRequests::RefreshBattlePass();
    if (heroView->ActiveSelf()) {
        OnTapViewHeroComplete();
        return;
    }
    if (!btnConfirm->GetNode()->ActiveSelf()) return;
    PlayUiSound(UiClipId::UI_back_cancel_btn);
    Controller::OnKeyBack();
    auto* preferences = GameData::TryPreferences();
    const bool again = preferences != nullptr &&
                       preferences->GetInt(std::string(GachaScene::kSummonAgainKey), 0) == 1;
    // The gains are held back when another summon follows; SetData then adds to them, and a later
    // close shows the sum.
    if (!totalItemGets.Empty() && !again) {
        ShopNotices::ShowRewards(totalItemGets, "STRING_REWARD");
    }
}

// Closes the reveal as a confirm would, but stores the flag first: OnKeyBack reads it to leave out
// the reward popup. Set afterwards, it would come too late.
void GachaCinamatic::SummonAgain() {
    if (auto* preferences = GameData::TryPreferences()) {
        preferences->SetInt(std::string(GachaScene::kSummonAgainKey), 1);
    }
    PlayUiSound(UiClipId::UI_tap);
    OnKeyBack();
}

}  // namespace Velkar
