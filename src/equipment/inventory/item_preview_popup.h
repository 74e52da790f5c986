// The batch's summary: every item it will spend and every reward chosen so far.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/ui/controls/scroll_view.h"
#include "records/core/items.h"
#include "screens/manager/controller.h"

namespace Velkar {

class AllItemView;

class PopupItemPreview : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupItemPreview";

    class PopupItemPreviewData : public Data {
    public:
        // OnActive draws one cell for each entry of these two lists; with no data, or data of
        // another type, both count as empty.
        std::vector<Engine::Ref<Item>> usedItems;
        std::vector<Engine::Ref<Item>> obtainedItems;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

private:
    // Each vector goes to UpdateContainer with its own template and container, so the two must not
    // be swapped or shared.
    std::vector<std::shared_ptr<AllItemView>> usedCells;
    std::vector<std::shared_ptr<AllItemView>> obtainedCells;

    VELKAR_BIND(Engine::Node, usedContainer);
    VELKAR_BIND(Engine::Node, obtainedContainer);
    // Fitted to the height of the rewards up to a limit, then scrolled back to its top.
    VELKAR_BIND(Engine::ScrollView, obtainedScroll);
    VELKAR_BIND(AllItemView, usedCell);
    VELKAR_BIND(AllItemView, obtainedCell);
};

}  // namespace Velkar
