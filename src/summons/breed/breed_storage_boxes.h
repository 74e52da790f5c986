#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/core/record_types.h"
#include "summons/breed/breed_storage_common.h"
#include "widgets/lists/extend_lists.h"

namespace Velkar {

struct InventoryCharacterCard;
struct ItemBox;
struct OpenBoxRequest;

// One box stack of the box panel: its grade's frame and the number of boxes.
class BoxOpenViewItem : public StorageCell {
public:
    VELKAR_CLONE(BoxOpenViewItem)
    void InitEggBox(Engine::Ref<ItemBox> stack);
    const Engine::Ref<ItemBox>& Stack() const { return box; }
    std::string CountText() const { return timeOpen->Text(); }

    std::function<void(BoxOpenViewItem&)> OnClickedSelf;
    std::function<void(Engine::Ref<ItemBox>)> OnClicked;

protected:
    void Tapped() override;

private:
    VELKAR_BIND(Engine::Node, frames);
    VELKAR_BIND(Engine::Label, avatar);
    Engine::Ref<ItemBox> box;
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
class PnOpenBox : public StorageTab {
public:
    VELKAR_CLONE(PnOpenBox)
    static constexpr double kManyHeroesMs = 3000;

    void RefreshLockBox() override;
    void OnCharacterCardClicked(Engine::Ref<ItemBox> stack);
    Engine::Task<> OnConfirmYesClickedOpenManyBoxAsync();
    Engine::Task<> OpenEggBoxAsync(int number);
    void ResultPopupSkip();
    void ClosePopupMany();
    bool ManyShown() const { return manyBoxOpen->ActiveSelf(); }
    std::size_t ManyHeroes() const;
    std::vector<std::shared_ptr<BoxOpenViewItem>> Cells() const;
    // One hero shown whole with its stars; several as a grid of cards.
    void ShowResultPopup(const InventoryCharacterCard& hero);
    Engine::Task<> ShowHerroResult(std::vector<Engine::Ref<InventoryCharacterCard>> heroes);

protected:
    void OnAwake() override;
    Engine::Task<> InitLockBox() override;

private:
    void Filter(std::string_view race);
    std::shared_ptr<Engine::Node> GetCharacterCardView(const Engine::Ref<ItemBox>& stack,
                                                       std::shared_ptr<Engine::Node> cell);
    Engine::Task<bool> OpenBox(OpenBoxRequest request);
    Engine::Task<> RevealHero();
    void DelayedShowStatFx(double seconds);
    void ShowStatFx();

    VELKAR_BIND(Engine::Node, manyBoxOpen);
    VELKAR_BIND(RewardHeroData, herroReward);
    VELKAR_BIND(Engine::Button, btnCloseMany);

    std::vector<Engine::Ref<ItemBox>> allCharacterCards;
    Engine::Ref<ItemBox> eggOpen;
    std::string shownHero;
};

}  // namespace Velkar
