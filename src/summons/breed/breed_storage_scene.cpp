#include "summons/breed/breed_storage_scene.h"
#include "net/endpoints/heroes/summon_requests.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <random>

#include "core/state/game_data.h"
#include "engine/animation/clip/animator.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/values/chance.h"
#include "heroes/detail/popup_confirm_level_up_hero.h"
#include "heroes/stand/hero_stand.h"
#include "net/request/server_manager.h"
#include "net/time/time_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "records/summons/breed_config.h"
#include "records/summons/breed_records.h"
#include "records/summons/summon_save.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "summons/breed/breed_fx.h"
#include "summons/breed/breed_rules.h"
#include "summons/breed/popup_open_box.h"
#include "widgets/common/view_helpers.h"
#include "widgets/fitting/fitted_height.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/lists/extend_lists.h"
#include "widgets/model3d/character_3d_model.h"

namespace Velkar {

using Engine::LogChannel;
using ScreenTexts::Tr;

namespace {

BreedBoxStorageScene* current = nullptr;

constexpr double kRevealMs = 3500;
constexpr double kEffectAfterMs = 1000;
constexpr std::string_view kCellKey = "ID Box-{0}";
constexpr std::string_view kGradeGlyphs[] = {"📦", "🎁", "👑"};
// The names a stack shows under its picture, by grade.
constexpr std::string_view kGradeNames[] = {"STRING_BREED_BOX_COMMON", "STRING_BREED_BOX_ELITE",
                                            "STRING_BREED_BOX_LEGENDARY"};

std::int64_t NowMs() {
    return TimeManager::HasInstance() ? TimeManager::Instance().GetUnixUtcNow() : 0;
}

User& Save() {
    return *ServerManager::Instance().SaveData;
}

InventoryData& Inventory() {
    return *Save().inventory;
}

// A storage tab's list as its layout draws it: three 300 x 340 cells a row, 24 apart, under the
// tab's hint (84 above the list and 20 below it); with nothing in it, the notice keeps a row's
// room.
constexpr std::size_t kStorageColumns = 3;
constexpr RowsFit kStorageRows{.rowHeight = 340, .gap = 24, .chrome = 104, .fewest = 1};

// The tab's frame is as tall as its rows, at most the room under the tabs, so that a few eggs
// or stacks sit in a panel that fits them and more scroll.
void FitStorageFrame(Engine::Node& tab, std::size_t entries) {
    const auto frame = tab.Find("listFrame");
    const auto room = tab.Get<Engine::RectTransform>();
    if (!frame || !room) return;
    const int rows = static_cast<int>((entries + kStorageColumns - 1) / kStorageColumns);
    float height = kStorageRows.Height(rows);
    if (room->Size().y > 0) height = std::min(height, room->Size().y);
    FittedHeight::SetRectHeight(*frame, height);
}

void StopRevealSound(const void* player) {
    if (auto* sound = SoundManager::TryInstance())
        sound->StopUiSound(UiClipId::starup_character, player);
}

// A number from 0 to 9999, drawn anew for each key.
int KeySuffix() {
    return std::uniform_int_distribution<int>(0, 9'999)(Engine::SharedRandom());
}

}  // namespace

// ---- The result layer -----------------------------------------------------------------------

Engine::Node& BreedResultView::BoxResult(int grade) const {
    return *boxResult->Children().at(static_cast<std::size_t>(grade));
}

HeroStand* BreedResultView::Stand() const {
    return heroStand->Get<HeroStand>().get();
}

void BreedResultView::SetStar(int star) {
    rootStar->SetActive(true);
    starImages->SetActive(star != 0);
    const int lit = BreedRules::LitStars(star);
    int i = 0;
    for (const auto& icon : starImages->Children()) icon->SetActive(i++ < lit);
}

void BreedResultView::ShowHero(const std::string& characterId) {
    if (HeroStand* stand = Stand()) stand->Show(characterId);
    auto* icons = IconManager::TryInstance();
    const Engine::Sprite* picture = icons ? icons->GetCharacterBigCard(characterId) : nullptr;
    if (picture) WidgetViews::SetPicture(*heroPicture, picture);
    heroPicture->GetNode()->SetActive(picture != nullptr);
}

void BreedResultView::Update() {
    const HeroStand* stand = Stand();
    if (stand && stand->Model() != nullptr && heroPicture->GetNode()->ActiveSelf())
        heroPicture->GetNode()->SetActive(false);
}

int BreedResultView::LitStars() const {
    if (!starImages->ActiveSelf()) return 0;
    int lit = 0;
    for (const auto& icon : starImages->Children()) lit += icon->ActiveSelf() ? 1 : 0;
    return lit;
}

// ---- Egg cells ------------------------------------------------------------------------------

void EggBoxViewItem::OnAwake() {
    button->onClick = [this] {
        if (OnClickedSelf) OnClickedSelf(*this);
        if (OnClicked) OnClicked(egg);
    };
}

void EggBoxViewItem::InitEggBox(Engine::Ref<EggBox> value) {
    egg = std::move(value);
    if (!egg) return;
    boxID->SetText("ID:" + std::to_string(egg->eggBoxId));
    timeOpen->SetText(std::to_string(egg->timeOpen));
}

void EggBoxViewItem::UpdatextTime() {
    if (!egg) return;
    // An egg whose time is up shows no time: it unlocks for nothing.
    const std::string left = BreedRules::EggCountdown(egg->timeOpen - NowMs());
    rootTime->SetActive(!left.empty());
    timeOpen->SetText(left);
}

void EggBoxViewItem::SetHighlight(bool on) {
    highlight->SetActive(on);
}

// ---- Box cells ------------------------------------------------------------------------------

void BoxOpenViewItem::OnAwake() {
    button->onClick = [this] {
        if (OnClickedSelf) OnClickedSelf(*this);
        if (OnClicked) OnClicked(box);
    };
}

void BoxOpenViewItem::InitEggBox(Engine::Ref<ItemBox> stack) {
    box = std::move(stack);
    if (!box) return;
    const int grade = BreedRules::GradeIndex(BreedRules::GradeOf(*box));
    boxID->SetText(grade < 0 ? std::string() : Tr(kGradeNames[grade]));
    if (grade < 0) return;
    int i = 0;
    for (const auto& frame : frames->Children()) frame->SetActive(i++ == grade);
    avatar->SetText(std::string(kGradeGlyphs[grade]));
    timeOpen->SetText(std::to_string(box->numberBox));
}

void BoxOpenViewItem::SetHighlight(bool on) {
    highlight->SetActive(on);
}

// ---- The egg panel --------------------------------------------------------------------------

void PnEggBox::OnLockBoxVisible(bool /*isVisible*/) {
    if (!isInitCompanion) {
        StartRoutine([](PnEggBox* self) -> Engine::Task<> {
            co_await self->InitLockBox();
            self->isInitCompanion = true;
        }(this));
        return;
    }
    RefreshLockBox();
}

Engine::Task<> PnEggBox::InitLockBox() {
    listeggViews.clear();
    allCharacterCards = &Inventory().eggBoxes;
    co_await Engine::NextFrame();
    companionScrollRect->InitView(
        [](const std::any& datum) {
            const auto* egg = std::any_cast<Engine::Ref<EggBox>>(&datum);
            return egg && *egg ? Engine::FormatText(kCellKey, (*egg)->eggBoxId) : std::string();
        },
        [this](const std::any& datum, std::shared_ptr<Engine::Node> cell) {
            const auto* egg = std::any_cast<Engine::Ref<EggBox>>(&datum);
            return egg ? GetCharacterCardView(*egg, std::move(cell)) : nullptr;
        });
    co_await Engine::NextFrame();
    Filter("All");
}

void PnEggBox::Filter(std::string_view /*race*/) {
    std::vector<std::any> data;
    if (allCharacterCards) {
        for (const auto& egg : *allCharacterCards) data.emplace_back(egg);
    }
    txtEmpty->GetNode()->SetActive(data.empty());
    FitStorageFrame(*GetNode(), data.size());
    companionScrollRect->DataSet(std::move(data));
}

std::shared_ptr<Engine::Node> PnEggBox::GetCharacterCardView(const Engine::Ref<EggBox>& egg,
                                                             std::shared_ptr<Engine::Node> cell) {
    if (!egg || !cell) return nullptr;
    try {
        auto view = cell->GetInChildren<EggBoxViewItem>(true);
        if (!view) return nullptr;
        if (std::find(listeggViews.begin(), listeggViews.end(), view) == listeggViews.end())
            listeggViews.push_back(view);
        view->InitEggBox(egg);
        view->OnClicked = [this](Engine::Ref<EggBox> tapped) { OnCharacterCardClicked(tapped); };
        cell->SetName(Engine::FormatText(kCellKey, egg->eggBoxId));
        view->SetHighlight(false);
        view->UpdatextTime();
        return cell;
    } catch (const std::exception& error) {
        Engine::LogWarning(LogChannel::General, "egg cell not made: {}", error.what());
        return nullptr;
    }
}

void PnEggBox::Update() {
    for (const auto& cell : listeggViews) cell->UpdatextTime();
}

void PnEggBox::RefreshLockBox() {
    StartRoutine([](PnEggBox* self) -> Engine::Task<> {
        co_await self->InitLockBox();
        self->companionScrollRect->ScrollTo(1, 0);
    }(this));
}

void PnEggBox::OnCharacterCardClicked(Engine::Ref<EggBox> egg) {
    eggOpen = std::move(egg);
    StartRoutine(OnConfirmYesClickedAsync());
}

float PnEggBox::caculate() const {
    const auto& rows = ServerManager::Instance().DataConfigs->lockingEggBoxConfig;
    if (!eggOpen || rows.empty() || !rows.front()) return 0;
    return BreedRules::UnlockFee(eggOpen->timeOpen - NowMs(), *rows.front());
}

Engine::Task<> PnEggBox::OnConfirmYesClickedAsync() {
    auto confirm = std::make_shared<PopupConfirmLevelUpHero::ConfirmMergeHerroData>();
    confirm->messageKey = Tr("POPUP_CONFIRM_UNLOCK_EGG");
    confirm->itemCourse[std::string(BreedRules::kBreedCurrency)] = caculate();
    confirm->isUseLocalize = false;
    const Engine::Ref<EggBox> egg = eggOpen;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupConfirmLevelUpHero::kScene), confirm);
    if (!answer || answer->Result != ReturnedData::YES || !egg) co_return;
    EggBoxRequest request;
    request.eggBoxId = egg->eggBoxId;
    if (!co_await OpenEggBox(request)) co_return;
    auto& eggs = Inventory().eggBoxes;
    eggs.erase(std::remove_if(eggs.begin(), eggs.end(),
                              [&](const auto& kept) { return kept.TryGet() == egg.TryGet(); }),
               eggs.end());
    RefreshData();
}

Engine::Task<bool> PnEggBox::OpenEggBox(EggBoxRequest request) {
    ServerManager& server = ServerManager::Instance();
    const OpenEggResponse answer = co_await SummonRequests::OpenEgg(request);
    if (!answer.errorMessage.empty()) {
        co_await server.ShowErrorBox(answer);
        co_return false;
    }
    for (const auto& [id, amount] : answer.itemsRemain) server.UpdateInventoryItem(id, amount);
    Inventory().itemBoxResponseDtos = answer.itemBoxs;
    ShowResultPopup(answer.resultUnlock ? BreedRules::GradeOf(*answer.resultUnlock) : "");
    co_return true;
}

void PnEggBox::ShowResultPopup(const std::string& boxType) {
    if (result == nullptr) return;
    try {
        result->RootStar().SetActive(false);
        result->TitleResult().SetText(Tr("STRING_STAR_FACTORY_RESULT_TILE_UNLOCK_EGG"));
        result->TitleContent().SetText(Tr("STRING_STAR_FACTORY_RESULT_CONTENT_UNLOCK_EGG"));
        if (auto group = result->Content().Get<Engine::CanvasGroup>()) group->alpha = 0;
        result->RootResultEgg().SetActive(false);
        result->ResultCharactor().SetActive(false);
        for (int i = 0; i < 3; ++i) result->BoxResult(i).SetActive(false);
        result->Effect().SetActive(true);
        result->Popup().SetActive(true);
        statFxShowed = false;
        isShowingResultFx = true;
        SoundManager::PlayUi(UiClipId::starup_character, this);
        if (pendingReveal) pendingReveal->Cancel();
        pendingReveal.emplace();
        StartRoutine(RevealResult(boxType));
    } catch (const std::exception& error) {
        Engine::LogWarning(LogChannel::General, "egg result not shown: {}", error.what());
    }
}

Engine::Task<> PnEggBox::RevealResult(std::string boxType) {
    const Engine::CancellationToken token = pendingReveal->Token();
    co_await Engine::DelayRealtime(kRevealMs, token);
    if (token.IsCanceled()) co_return;
    result->RootResultEgg().SetActive(true);
    const int grade = BreedRules::GradeIndex(boxType);
    if (grade >= 0) result->BoxResult(grade).SetActive(true);
    BreedFx::Reveal(result->Content());
    isShowingResultFx = false;
    if (statFxShowed) co_return;
    statFxShowed = true;
    co_await Engine::DelayRealtime(kEffectAfterMs, token);
    if (!token.IsCanceled()) result->Effect().SetActive(false);
}

void PnEggBox::OnClosePanelResultButtonClicked() {
    if (!GetNode()->ActiveInHierarchy() || isShowingResultFx || result == nullptr) return;
    result->Popup().SetActive(false);
    StopRevealSound(this);
}

void PnEggBox::ResultPopupSkip() {
    if (pendingReveal) pendingReveal->Cancel();
    if (result && !statFxShowed) result->Effect().SetActive(false);
    statFxShowed = true;
    isShowingResultFx = false;
}

// ---- The several-heroes result --------------------------------------------------------------

Engine::Task<> RewardHeroData::InitLockBox(
    std::vector<Engine::Ref<InventoryCharacterCard>> heroes) {
    allCharacterCards = std::move(heroes);
    FitToHeroes(allCharacterCards.size());
    co_await Engine::NextFrame();
    resetScrollRect->InitView(
        [](const std::any& datum) {
            const auto* hero = std::any_cast<Engine::Ref<InventoryCharacterCard>>(&datum);
            // Equal heroes get keys of their own, so that each has its cell.
            return "ID Box-" + (hero && *hero ? (*hero)->genId : std::string()) +
                   std::to_string(KeySuffix());
        },
        [](const std::any& datum,
           std::shared_ptr<Engine::Node> cell) -> std::shared_ptr<Engine::Node> {
            const auto* hero = std::any_cast<Engine::Ref<InventoryCharacterCard>>(&datum);
            if (!hero || !*hero || !cell) return nullptr;
            auto card = cell->GetInChildren<CharacterCardViewItem>(true);
            if (!card) return nullptr;
            card->SetView((*hero)->characterId, (*hero)->star, 1, true);
            card->SetSelected(false);
            return cell;
        });
    co_await Engine::NextFrame();
    std::vector<std::any> data;
    for (const auto& hero : allCharacterCards) data.emplace_back(hero);
    resetScrollRect->DataSet(std::move(data));
    ShowTextResult();
}

float RewardHeroData::ListHeight(std::size_t heroes) {
    const std::size_t rows = (heroes + kColumns - 1) / kColumns;
    return RowsFit{.rowHeight = kCell, .gap = kGap, .most = kMostRows}.Height(
        static_cast<int>(rows));
}

void RewardHeroData::FitToHeroes(std::size_t count) {
    FittedHeight::SetLayoutHeight(*resetScrollRect->GetNode(), ListHeight(count));
}

void RewardHeroData::ShowTextResult() {
    txtTitle->SetText(Tr("STRING_STAR_FACTORY_RESULT_TILE_OPEN_BOX"));
    txtResult->SetText(Tr("STRING_STAR_FACTORY_RESULT_CONTENT_OPEN_BOX"));
}

// ---- The box panel --------------------------------------------------------------------------

void PnOpenBox::OnAwake() {
    btnCloseMany->onClick = Call(&PnOpenBox::ClosePopupMany);
    manyBoxOpen->SetActive(false);
}

void PnOpenBox::OnLockBoxVisible(bool /*isVisible*/) {
    if (!isInitCompanion) {
        StartRoutine([](PnOpenBox* self) -> Engine::Task<> {
            co_await self->InitLockBox();
            self->isInitCompanion = true;
        }(this));
        return;
    }
    RefreshLockBox();
}

Engine::Task<> PnOpenBox::InitLockBox() {
    allCharacterCards = Inventory().itemBoxResponseDtos;
    co_await Engine::NextFrame();
    companionScrollRect->InitView(
        [](const std::any& datum) {
            const auto* stack = std::any_cast<Engine::Ref<ItemBox>>(&datum);
            return stack && *stack ? Engine::FormatText(kCellKey, (*stack)->id) : std::string();
        },
        [this](const std::any& datum, std::shared_ptr<Engine::Node> cell) {
            const auto* stack = std::any_cast<Engine::Ref<ItemBox>>(&datum);
            return stack ? GetCharacterCardView(*stack, std::move(cell)) : nullptr;
        });
    co_await Engine::NextFrame();
    Filter("All");
}

void PnOpenBox::Filter(std::string_view /*race*/) {
    std::vector<std::any> data;
    for (const auto& stack : allCharacterCards) data.emplace_back(stack);
    txtEmpty->GetNode()->SetActive(data.empty());
    FitStorageFrame(*GetNode(), data.size());
    companionScrollRect->DataSet(std::move(data));
}

std::shared_ptr<Engine::Node> PnOpenBox::GetCharacterCardView(const Engine::Ref<ItemBox>& stack,
                                                              std::shared_ptr<Engine::Node> cell) {
    if (!stack || !cell) return nullptr;
    auto view = cell->GetInChildren<BoxOpenViewItem>(true);
    if (!view) return nullptr;
    view->InitEggBox(stack);
    view->OnClicked = [this](Engine::Ref<ItemBox> tapped) { OnCharacterCardClicked(tapped); };
    cell->SetName(Engine::FormatText(kCellKey, stack->id));
    view->SetHighlight(false);
    return cell;
}

void PnOpenBox::RefreshLockBox() {
    const auto& saved = Inventory().itemBoxResponseDtos;
    // The same stacks with other counts are only redrawn; a list the server replaced is rebuilt.
    if (saved == allCharacterCards) {
        allCharacterCards = saved;
        Filter("ALL");
        companionScrollRect->ScrollTo(1, 0);
        return;
    }
    StartRoutine([](PnOpenBox* self) -> Engine::Task<> {
        co_await self->InitLockBox();
        self->companionScrollRect->ScrollTo(1, 0);
    }(this));
}

std::vector<std::shared_ptr<BoxOpenViewItem>> PnOpenBox::Cells() const {
    std::vector<std::shared_ptr<BoxOpenViewItem>> cells;
    for (const auto& node : companionScrollRect->GetAllItemActiving()) {
        if (auto view = node->GetInChildren<BoxOpenViewItem>(true)) cells.push_back(view);
    }
    return cells;
}

std::size_t PnOpenBox::ManyHeroes() const {
    return herroReward->Shown();
}

void PnOpenBox::OnCharacterCardClicked(Engine::Ref<ItemBox> stack) {
    eggOpen = std::move(stack);
    StartRoutine(OnConfirmYesClickedOpenManyBoxAsync());
}

Engine::Task<> PnOpenBox::OnConfirmYesClickedOpenManyBoxAsync() {
    auto message = std::make_shared<PopupOpenBox::MessageData>();
    message->Title = "STRING_NOTICE";
    message->Message = Tr("POPUP_CONFIRM_OPEN_BOX");
    message->Yes = "STRING_CONFIRMATION";
    message->No = "STRING_CANCEL";
    message->PureMessage = true;
    message->egg = eggOpen;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupOpenBox::kScene), message);
    const int count = answer ? answer->Result : 0;
    if (count > 0) co_await OpenEggBoxAsync(count);
}

Engine::Task<> PnOpenBox::OpenEggBoxAsync(int number) {
    const Engine::Ref<ItemBox> stack = eggOpen;
    if (!stack) co_return;
    OpenBoxRequest request;
    request.boxItemId = stack->id;
    request.qty = number;
    if (!co_await OpenBox(request)) co_return;
    BreedRules::TakeFromStack(Inventory().itemBoxResponseDtos, stack, number);
    RefreshData();
}

Engine::Task<bool> PnOpenBox::OpenBox(OpenBoxRequest request) {
    ServerManager& server = ServerManager::Instance();
    const OpenBoxResponse answer = co_await SummonRequests::OpenBox(request);
    if (!answer.errorMessage.empty()) {
        co_await server.ShowErrorBox(answer);
        co_return false;
    }
    Engine::LogInfo(LogChannel::Requests, "boxes opened: {} heroes",
                    answer.heroResponseDtos.size());
    // The heroes joined the player's roster on the server; the client's roster takes them too.
    server.HandleAddHeroes(answer.heroResponseDtos);
    for (const auto& hero : answer.heroResponseDtos) {
        if (hero) server.CheckUpdateLibrary(*hero);
    }
    if (answer.heroResponseDtos.size() == 1 && answer.heroResponseDtos.front()) {
        ShowResultPopup(*answer.heroResponseDtos.front());
    } else if (result != nullptr) {
        result->Effect().SetActive(true);
        StartRoutine(ShowHerroResult(answer.heroResponseDtos));
    }
    co_return true;
}

void PnOpenBox::ShowResultPopup(const InventoryCharacterCard& hero) {
    if (result == nullptr) return;
    try {
        result->TitleResult().SetText(Tr("STRING_STAR_FACTORY_RESULT_TILE_OPEN_BOX"));
        result->TitleContent().SetText(Tr("STRING_STAR_FACTORY_RESULT_CONTENT_OPEN_BOX"));
        result->HeroName().SetText(Tr("CHARACTER_" + hero.characterId));
        if (auto group = result->Content().Get<Engine::CanvasGroup>()) group->alpha = 0;
        result->ResultCharactor().SetActive(false);
        result->RootResultEgg().SetActive(false);
        result->Effect().SetActive(true);
        result->Popup().SetActive(true);
        shownHero = hero.characterId;
        result->SetStar(hero.star);
        statFxShowed = false;
        isShowingResultFx = true;
        SoundManager::PlayUi(UiClipId::starup_character, this);
        if (pendingReveal) pendingReveal->Cancel();
        pendingReveal.emplace();
        StartRoutine(RevealHero());
    } catch (const std::exception& error) {
        Engine::LogWarning(LogChannel::General, "box result not shown: {}", error.what());
    }
}

Engine::Task<> PnOpenBox::RevealHero() {
    const Engine::CancellationToken token = pendingReveal->Token();
    co_await Engine::DelayRealtime(kRevealMs, token);
    if (token.IsCanceled()) co_return;
    result->ResultCharactor().SetActive(true);
    // The stand builds its model once it is awake, so only now that it is shown.
    result->ShowHero(shownHero);
    if (HeroStand* stand = result->Stand()) {
        if (Character3DModel* model = stand->Model(); model && model->BaseAnimator) {
            model->BaseAnimator->SetTrigger(CharacterAnimation::kTriggerAttack);
        }
    }
    DelayedShowStatFx(1);
    BreedFx::Reveal(result->Content());
    isShowingResultFx = false;
}

void PnOpenBox::DelayedShowStatFx(double seconds) {
    if (statFxShowed) return;
    statFxShowed = true;
    StartRoutine([](PnOpenBox* self, double wait) -> Engine::Task<> {
        if (wait > 0) co_await Engine::DelayRealtime(wait * 1000);
        if (self->result) self->result->Effect().SetActive(false);
        self->ShowStatFx();
    }(this, seconds));
}

void PnOpenBox::ShowStatFx() {
    isShowingResultFx = false;
    Engine::LogInfo(LogChannel::General, "box result shown");
}

void PnOpenBox::ResultPopupSkip() {
    if (pendingReveal) pendingReveal->Cancel();
    DelayedShowStatFx(0);
}

void PnOpenBox::OnClosePanelResultButtonClicked() {
    if (!GetNode()->ActiveInHierarchy() || isShowingResultFx || result == nullptr) return;
    result->Popup().SetActive(false);
    StopRevealSound(this);
}

Engine::Task<> PnOpenBox::ShowHerroResult(std::vector<Engine::Ref<InventoryCharacterCard>> heroes) {
    co_await Engine::DelayRealtime(kManyHeroesMs);
    if (result) result->Effect().SetActive(false);
    manyBoxOpen->SetActive(true);
    co_await herroReward->InitLockBox(std::move(heroes));
    SoundManager::PlayUi(UiClipId::starup_character, this);
}

void PnOpenBox::ClosePopupMany() {
    if (result) result->Effect().SetActive(false);
    manyBoxOpen->SetActive(false);
}

// ---- The storage screen ---------------------------------------------------------------------

BreedBoxStorageScene* BreedBoxStorageScene::Instance() {
    return current;
}

BreedBoxStorageScene::~BreedBoxStorageScene() {
    if (current == this) current = nullptr;
}

void BreedBoxStorageScene::OnObjectDestroyed() {
    if (current == this) current = nullptr;
    Controller::OnObjectDestroyed();
}

void BreedBoxStorageScene::OnAwake() {
    current = this;
    btnBack->onClick = Call(&BreedBoxStorageScene::ListenerBtnBack);
    listToggle->onTabChanged = [this](int index) { OnToggleChange(index, true); };
    pnEgglock->SetResultView(resultView.Ptr().get());
    pnOpenBox->SetResultView(resultView.Ptr().get());
    resultView->CloseButton().onClick = Call(&BreedBoxStorageScene::ListenerBtnBack);
    resultView->Popup().SetActive(false);
}

void BreedBoxStorageScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    if (auto* menu = IOverlayMenu::TryInstance()) {
        menu->ChangeShowSetting(OverlayShowSetting::None);
    }
    IsAsyncComplete = true;
    ShowData();
}

void BreedBoxStorageScene::ShowData() {
    listToggle->SelectWithoutNotify(kEggTab);
    OnToggleChange(kEggTab, true);
    pnEgglock->OnLockBoxVisible(true);
}

void BreedBoxStorageScene::OnToggleChange(int index, bool isOn) {
    if (!isOn || index == tabIndex) return;
    tabIndex = index;
    pnOpenBox->GetNode()->SetActive(index == kBoxTab);
    pnEgglock->GetNode()->SetActive(index == kEggTab);
    if (index == kBoxTab) pnOpenBox->OnLockBoxVisible(true);
    if (index == kEggTab) pnEgglock->OnLockBoxVisible(true);
}

void BreedBoxStorageScene::ListenerBtnBack() {
    if (!resultView->Popup().ActiveSelf()) {
        Controller::OnKeyBack();
        return;
    }
    if (pnEgglock->GetNode()->ActiveSelf()) pnEgglock->OnClosePanelResultButtonClicked();
    if (pnOpenBox->GetNode()->ActiveSelf()) pnOpenBox->OnClosePanelResultButtonClicked();
}

}  // namespace Velkar
