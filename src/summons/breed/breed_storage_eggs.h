#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/core/record_types.h"
#include "widgets/lists/extend_lists.h"

namespace Velkar {

class BreedResultView;
struct EggBox;
struct EggBoxRequest;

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

}  // namespace Velkar
