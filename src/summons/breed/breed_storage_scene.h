// The egg and box storage: tab 0 lists the openable box stacks, tab 1 the locked eggs with their
// countdowns. An egg unlocks into a box for a fee that falls with the time left, or for free once
// its time has come; a stack opens any number of its boxes into heroes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/core/record_types.h"
#include "screens/manager/controller.h"
#include "widgets/lists/extend_lists.h"

namespace Velkar {

class HeroStand;
struct EggBox;
struct EggBoxRequest;
struct InventoryCharacterCard;
struct ItemBox;
struct OpenBoxRequest;

// The result layer that the egg and box panels share: a title, a text, the box pictures of the
// three grades, a hero with its stars and the reveal effect.
class BreedResultView : public Engine::Component {
public:
    VELKAR_CLONE(BreedResultView)
    Engine::Node& Popup() const { return *resultPopup; }
    Engine::Node& Effect() const { return *effect; }
    Engine::Node& Content() const { return *content; }
    Engine::Node& RootResultEgg() const { return *rootResultEgg; }
    Engine::Node& ResultCharactor() const { return *resultCharactor; }
    Engine::Node& RootStar() const { return *rootStar; }
    Engine::Node& BoxResult(int grade) const;
    HeroStand* Stand() const;
    Engine::Label& TitleResult() const { return *txtTitleResult; }
    Engine::Label& TitleContent() const { return *txtTitlecontent; }
    Engine::Label& HeroName() const { return *txtHeroName; }
    Engine::Button& CloseButton() const { return *btnCloseResult; }
    // Lights the first `lit` star icons; the row shows only for a star other than 0.
    void SetStar(int star);
    int LitStars() const;
    // The hero's picture stands in for its model until the model is drawn.
    void ShowHero(const std::string& characterId);

protected:
    void Update() override;

private:
    VELKAR_BIND(Engine::Node, resultPopup);
    VELKAR_BIND(Engine::UiImage, heroPicture);
    VELKAR_BIND(Engine::Node, effect);
    VELKAR_BIND(Engine::Node, content);
    VELKAR_BIND(Engine::Node, rootResultEgg);
    VELKAR_BIND(Engine::Node, boxResult);
    VELKAR_BIND(Engine::Node, resultCharactor);
    VELKAR_BIND(Engine::Node, heroStand);
    VELKAR_BIND(Engine::Node, rootStar);
    VELKAR_BIND(Engine::Node, starImages);
    VELKAR_BIND(Engine::Label, txtTitleResult);
    VELKAR_BIND(Engine::Label, txtTitlecontent);
    VELKAR_BIND(Engine::Label, txtHeroName);
    VELKAR_BIND(Engine::Button, btnCloseResult);
};

// One egg of the egg panel: its id and the time until it unlocks for free.
class EggBoxViewItem : public Engine::Component {
public:
    VELKAR_CLONE(EggBoxViewItem)
    void InitEggBox(Engine::Ref<EggBox> value);
    void UpdatextTime();
    void SetHighlight(bool on);
    const Engine::Ref<EggBox>& Egg() const { return egg; }
    std::string IdText() const { return boxID->Text(); }
    std::string TimeText() const { return timeOpen->Text(); }
    bool TimeShown() const { return rootTime->ActiveSelf(); }

    std::function<void(EggBoxViewItem&)> OnClickedSelf;
    std::function<void(Engine::Ref<EggBox>)> OnClicked;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, boxID);
    VELKAR_BIND(Engine::Label, timeOpen);
    VELKAR_BIND(Engine::Node, rootTime);
    VELKAR_BIND(Engine::Node, highlight);
    VELKAR_BIND(Engine::Button, button);
    Engine::Ref<EggBox> egg;
};

// One box stack of the box panel: its grade's frame and the number of boxes.
class BoxOpenViewItem : public Engine::Component {
public:
    VELKAR_CLONE(BoxOpenViewItem)
    void InitEggBox(Engine::Ref<ItemBox> stack);
    void SetHighlight(bool on);
    const Engine::Ref<ItemBox>& Stack() const { return box; }
    std::string CountText() const { return timeOpen->Text(); }

    std::function<void(BoxOpenViewItem&)> OnClickedSelf;
    std::function<void(Engine::Ref<ItemBox>)> OnClicked;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, boxID);
    VELKAR_BIND(Engine::Label, timeOpen);
    VELKAR_BIND(Engine::Node, frames);
    VELKAR_BIND(Engine::Label, avatar);
    VELKAR_BIND(Engine::Node, highlight);
    VELKAR_BIND(Engine::Button, button);
    Engine::Ref<ItemBox> box;
};

// Tab 1: the locked eggs.
class PnEggBox : public Engine::Component {
public:
    VELKAR_CLONE(PnEggBox)
    void OnLockBoxVisible(bool isVisible);
    void RefreshLockBox();
    void RefreshData() { RefreshLockBox(); }
    void OnCharacterCardClicked(Engine::Ref<EggBox> egg);
    // The fee to unlock the egg being unlocked now.
    float caculate() const;
    void OnClosePanelResultButtonClicked();
    void ResultPopupSkip();
    void SetResultView(BreedResultView* view) { result = view; }
    bool ShowingResultFx() const { return isShowingResultFx; }
    std::vector<std::shared_ptr<EggBoxViewItem>> Cells() const { return listeggViews; }
    // The unlock's result: the picture of the grade the egg became, after the reveal.
    void ShowResultPopup(const std::string& boxType);

protected:
    void Update() override;

private:
    Engine::Task<> InitLockBox();
    void Filter(std::string_view race);
    std::shared_ptr<Engine::Node> GetCharacterCardView(const Engine::Ref<EggBox>& egg,
                                                       std::shared_ptr<Engine::Node> cell);
    Engine::Task<> OnConfirmYesClickedAsync();
    Engine::Task<bool> OpenEggBox(EggBoxRequest request);
    Engine::Task<> RevealResult(std::string boxType);

    VELKAR_BIND(SrcollRectExtend, companionScrollRect);
    VELKAR_BIND(Engine::Label, txtEmpty);

    BreedResultView* result = nullptr;
    std::vector<Engine::Ref<EggBox>>* allCharacterCards = nullptr;
    std::vector<std::shared_ptr<EggBoxViewItem>> listeggViews;
    bool isInitCompanion = false;
    Engine::Ref<EggBox> eggOpen;
    bool isShowingResultFx = false;
    bool statFxShowed = false;
    std::optional<Engine::CancellationSource> pendingReveal;
};

// The several-heroes result of opening boxes: a grid of the heroes obtained.
class RewardHeroData : public Engine::Component {
public:
    VELKAR_CLONE(RewardHeroData)
    Engine::Task<> InitLockBox(std::vector<Engine::Ref<InventoryCharacterCard>> heroes);
    std::size_t Shown() const { return allCharacterCards.size(); }
    // The list's height for `heroes`: their rows, up to a few; more scroll.
    static float ListHeight(std::size_t heroes);

private:
    void ShowTextResult();
    // The grid of the heroes as the layout draws it, and the rows shown before it scrolls.
    static constexpr int kColumns = 5;
    static constexpr float kCell = 168;
    static constexpr float kGap = 16;
    static constexpr int kMostRows = 4;

    void FitToHeroes(std::size_t count);
    VELKAR_BIND(SrcollRectExtend, resetScrollRect);
    VELKAR_BIND(Engine::Label, txtTitle);
    VELKAR_BIND(Engine::Label, txtResult);
    std::vector<Engine::Ref<InventoryCharacterCard>> allCharacterCards;
};

// Tab 0: the box stacks.
class PnOpenBox : public Engine::Component {
public:
    VELKAR_CLONE(PnOpenBox)
    static constexpr double kManyHeroesMs = 3000;

    void OnLockBoxVisible(bool isVisible);
    void RefreshLockBox();
    void RefreshData() { RefreshLockBox(); }
    void OnCharacterCardClicked(Engine::Ref<ItemBox> stack);
    Engine::Task<> OnConfirmYesClickedOpenManyBoxAsync();
    Engine::Task<> OpenEggBoxAsync(int number);
    void OnClosePanelResultButtonClicked();
    void ResultPopupSkip();
    void ClosePopupMany();
    void SetResultView(BreedResultView* view) { result = view; }
    bool ShowingResultFx() const { return isShowingResultFx; }
    bool ManyShown() const { return manyBoxOpen->ActiveSelf(); }
    std::size_t ManyHeroes() const;
    std::vector<std::shared_ptr<BoxOpenViewItem>> Cells() const;
    // One hero shown whole with its stars; several as a grid of cards.
    void ShowResultPopup(const InventoryCharacterCard& hero);
    Engine::Task<> ShowHerroResult(std::vector<Engine::Ref<InventoryCharacterCard>> heroes);

protected:
    void OnAwake() override;

private:
    Engine::Task<> InitLockBox();
    void Filter(std::string_view race);
    std::shared_ptr<Engine::Node> GetCharacterCardView(const Engine::Ref<ItemBox>& stack,
                                                       std::shared_ptr<Engine::Node> cell);
    Engine::Task<bool> OpenBox(OpenBoxRequest request);
    Engine::Task<> RevealHero();
    void DelayedShowStatFx(double seconds);
    void ShowStatFx();

    VELKAR_BIND(SrcollRectExtend, companionScrollRect);
    VELKAR_BIND(Engine::Label, txtEmpty);
    VELKAR_BIND(Engine::Node, manyBoxOpen);
    VELKAR_BIND(RewardHeroData, herroReward);
    VELKAR_BIND(Engine::Button, btnCloseMany);

    BreedResultView* result = nullptr;
    std::vector<Engine::Ref<ItemBox>> allCharacterCards;
    bool isInitCompanion = false;
    Engine::Ref<ItemBox> eggOpen;
    std::string shownHero;
    bool isShowingResultFx = false;
    bool statFxShowed = false;
    std::optional<Engine::CancellationSource> pendingReveal;
};

class BreedBoxStorageScene : public Controller {
public:
    static constexpr std::string_view kScene = "S_BreedBoxStorage";
    static constexpr int kBoxTab = 0;
    static constexpr int kEggTab = 1;

    static BreedBoxStorageScene* Instance();
    ~BreedBoxStorageScene() override;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override { ListenerBtnBack(); }
    void OnToggleChange(int index, bool isOn);
    void ListenerBtnBack();
    int TabIndex() const { return tabIndex; }
    // Selects a tab as a tap on it would.
    void SelectTab(int index) { listToggle->Select(index); }
    PnEggBox& EggPanel() const { return *pnEgglock; }
    PnOpenBox& BoxPanel() const { return *pnOpenBox; }
    BreedResultView& Result() const { return *resultView; }

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    void ShowData();

    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Tabs, listToggle);
    VELKAR_BIND(PnOpenBox, pnOpenBox);
    VELKAR_BIND(PnEggBox, pnEgglock);
    VELKAR_BIND(BreedResultView, resultView);
    int tabIndex = -1;
};

}  // namespace Velkar
