// The immortal island's reward choice "s_immortalIslandSelectItems": the item picker with a tab
// for ordinary floors and one for the special floor. The tab of the current floor lists what
// the slots may take; the other shows the other pool's rewards, locked.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/core/items.h"
#include "widgets/select/select_slots_scene.h"

namespace Velkar {

class ImmortaiIslandSelectItem : public SelectItemScene {
public:
    static constexpr std::string_view kScene = "s_immortalIslandSelectItems";
    static constexpr int kNoTab = -1;
    static constexpr int kNormalTab = 0;
    static constexpr int kSpecialTab = 1;

    class ImmortaiIslandSelectItemData : public SelectItemScene::SelectItemData {
    public:
        // The current floor is special.
        bool isSpecial = false;
        // The other pool's rewards, shown locked.
        std::vector<Item> lockedItem;
    };

    // The floors the two tabs name for a player on `level`: the ordinary floors of its block of
    // ten (or of the next block, on the special floor itself) and that block's special floor.
    struct FloorRange {
        int normalFrom = 0;
        int normalTo = 0;
        int special = 0;
    };
    static FloorRange RangeOf(int level);

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    void OnClickNormalSelect();
    void OnClickSpecialSelect();
    int CurrentSelect() const { return currentSelect; }
    // The locked cells now shown.
    std::vector<AllItemView*> LockedCells() const;

protected:
    void OnAwake() override;
    void AfterOpen() override;
    void AfterSlotShown(int slot) override;

private:
    void SelectTab(int tab);
    void ShowLockedItems();
    void HideLockedItems();
    void MoveHighlight(Engine::Node& under);

    VELKAR_BIND(Engine::Button, normalButton);
    VELKAR_BIND(Engine::Button, specialButton);
    VELKAR_BIND(Engine::Label, floorText);
    VELKAR_BIND(Engine::Label, normalText);
    VELKAR_BIND(Engine::Label, specialText);
    VELKAR_BIND(Engine::Node, highlightObject);

    std::shared_ptr<ImmortaiIslandSelectItemData> islandData;
    std::vector<std::shared_ptr<AllItemView>> lockedCells;
    std::size_t lockedShown = 0;
    int currentSelect = kNoTab;
    bool showingLocked = false;
};

}  // namespace Velkar
