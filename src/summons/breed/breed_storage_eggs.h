#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/ui/graphics/label.h"
#include "records/core/record_types.h"
#include "summons/breed/breed_storage_common.h"

namespace Velkar {

struct EggBox;
struct EggBoxRequest;

// One egg of the egg panel: its id and the time until it unlocks for free.
class EggBoxViewItem : public StorageCell {
public:
    VELKAR_CLONE(EggBoxViewItem)
    void InitEggBox(Engine::Ref<EggBox> value);
    void UpdatextTime();
    const Engine::Ref<EggBox>& Egg() const { return egg; }
    std::string IdText() const { return boxID->Text(); }
    std::string TimeText() const { return timeOpen->Text(); }
    bool TimeShown() const { return rootTime->ActiveSelf(); }

    std::function<void(EggBoxViewItem&)> OnClickedSelf;
    std::function<void(Engine::Ref<EggBox>)> OnClicked;

protected:
    void Tapped() override;

private:
    VELKAR_BIND(Engine::Node, rootTime);
    Engine::Ref<EggBox> egg;
};

// Tab 1: the locked eggs.
class PnEggBox : public StorageTab {
public:
    VELKAR_CLONE(PnEggBox)
    void RefreshLockBox() override;
    void OnCharacterCardClicked(Engine::Ref<EggBox> egg);
    // The fee to unlock the egg being unlocked now.
    float caculate() const;
    void ResultPopupSkip();
    std::vector<std::shared_ptr<EggBoxViewItem>> Cells() const { return listeggViews; }
    // The unlock's result: the picture of the grade the egg became, after the reveal.
    void ShowResultPopup(const std::string& boxType);

protected:
    void Update() override;
    Engine::Task<> InitLockBox() override;

private:
    void Filter(std::string_view race);
    std::shared_ptr<Engine::Node> GetCharacterCardView(const Engine::Ref<EggBox>& egg,
                                                       std::shared_ptr<Engine::Node> cell);
    Engine::Task<> OnConfirmYesClickedAsync();
    Engine::Task<bool> OpenEggBox(EggBoxRequest request);
    Engine::Task<> RevealResult(std::string boxType);

    std::vector<Engine::Ref<EggBox>>* allCharacterCards = nullptr;
    std::vector<std::shared_ptr<EggBoxViewItem>> listeggViews;
    Engine::Ref<EggBox> eggOpen;
};

}  // namespace Velkar
