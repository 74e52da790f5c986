// What the egg and box panels of the storage share: the reveal's length, the cells' keys, the
// inventory they list, the frame that fits their rows, and the small bases of their cells and
// tabs.
#pragma once

#include <any>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"
#include "engine/text/format.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/core/record_types.h"
#include "widgets/lists/extend_lists.h"

namespace Velkar {

class BreedResultView;
struct InventoryData;

namespace BreedStorage {

inline constexpr double kRevealMs = 3500;
inline constexpr std::string_view kCellKey = "ID Box-{0}";

InventoryData& Inventory();
// The tab's frame is as tall as its rows, at most the room under the tabs, so that a few eggs
// or stacks sit in a panel that fits them and more scroll.
void FitStorageFrame(Engine::Node& tab, std::size_t entries);
void StopRevealSound(const void* player);

}  // namespace BreedStorage

// A cell of a storage tab: its two lines of text, a highlight, and a button that reports a tap.
class StorageCell : public Engine::Component {
public:
    void SetHighlight(bool on) { highlight->SetActive(on); }

protected:
    void OnAwake() override {
        button->onClick = [this] { Tapped(); };
    }
    virtual void Tapped() = 0;

    VELKAR_BIND(Engine::Label, boxID);
    VELKAR_BIND(Engine::Label, timeOpen);
    VELKAR_BIND(Engine::Node, highlight);
    VELKAR_BIND(Engine::Button, button);
};

// A tab of the storage: the list of its entries (box stacks or eggs), a notice while there are
// none, and the result layer it reveals what it opened in.
class StorageTab : public Engine::Component {
public:
    // The first showing builds the list; a later one refreshes it.
    void OnLockBoxVisible(bool isVisible);
    virtual void RefreshLockBox() = 0;
    void RefreshData() { RefreshLockBox(); }
    void OnClosePanelResultButtonClicked();
    void SetResultView(BreedResultView* view) { result = view; }
    bool ShowingResultFx() const { return isShowingResultFx; }

protected:
    virtual Engine::Task<> InitLockBox() = 0;
    // Readies the list for entries of type `Entry`: a cell is keyed by its entry's `idOf`, and
    // `fill` binds it to the entry, or answers null.
    template <class Entry, class IdOf, class Fill>
    void InitList(IdOf idOf, Fill fill) {
        companionScrollRect->InitView(
            [idOf](const std::any& datum) {
                const auto* entry = std::any_cast<Engine::Ref<Entry>>(&datum);
                return entry && *entry ? Engine::FormatText(BreedStorage::kCellKey, idOf(**entry))
                                       : std::string();
            },
            [fill](const std::any& datum,
                   std::shared_ptr<Engine::Node> cell) -> std::shared_ptr<Engine::Node> {
                const auto* entry = std::any_cast<Engine::Ref<Entry>>(&datum);
                return entry ? fill(*entry, std::move(cell)) : nullptr;
            });
    }
    // Lists `entries`: the notice while there are none, the frame fitted to their rows.
    template <class Entry>
    void ShowEntries(const std::vector<Engine::Ref<Entry>>& entries) {
        std::vector<std::any> data(entries.begin(), entries.end());
        txtEmpty->GetNode()->SetActive(data.empty());
        BreedStorage::FitStorageFrame(*GetNode(), data.size());
        companionScrollRect->DataSet(std::move(data));
    }

    VELKAR_BIND(SrcollRectExtend, companionScrollRect);
    VELKAR_BIND(Engine::Label, txtEmpty);

    BreedResultView* result = nullptr;
    bool isInitCompanion = false;
    bool isShowingResultFx = false;
    bool statFxShowed = false;
    std::optional<Engine::CancellationSource> pendingReveal;
};

}  // namespace Velkar
