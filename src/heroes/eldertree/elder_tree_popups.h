// The two popups of the elder tree: claiming the spirits that heroes' stars woke, and the
// confirmation before a branch goes back to level 0.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/core/items.h"
#include "records/heroes/hero_enums.h"
#include "screens/manager/controller.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/lists/recycling_list_view.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

// One spirit: the hero and star that woke it, and the first item it gives.
class ClaimElderTreeItem : public Engine::Component {
public:
    VELKAR_CLONE(ClaimElderTreeItem)
    struct ViewData {
        std::string characterId;
        int star = 0;
        std::vector<Item> items;
    };

    void ShowData(const ViewData& data);
    const ViewData& Data() const { return currentViewData; }

private:
    VELKAR_BIND(Engine::Node, cardBox);
    VELKAR_BIND(PriceItem, priceItem);

    ViewData currentViewData;
};

// One row of the spirit list; its cells beyond the list's end are hidden.
class ClaimElderTreeCellView : public Engine::Component {
public:
    VELKAR_CLONE(ClaimElderTreeCellView)
    static constexpr int kCells = 3;

    void ShowRow(const std::vector<ClaimElderTreeItem::ViewData>& list, int first);
    const std::array<ClaimElderTreeItem*, kCells>& Cells();

private:
    VELKAR_BIND(ClaimElderTreeItem, cell0);
    VELKAR_BIND(ClaimElderTreeItem, cell1);
    VELKAR_BIND(ClaimElderTreeItem, cell2);
    std::array<ClaimElderTreeItem*, kCells> rowCellViews{};
};

// Claims every elder-tree spirit at once; the back key claims too while spirits remain.
class PopupClaimElderTree : public Controller, public RecyclingListView::Delegate {
public:
    static constexpr std::string_view kScene = "s_popupClaimElderTreeSpirit";
    // Shown when the spirits give nothing.
    static constexpr std::string_view kEmptyItem = "CUR14";

    struct ViewData {
        std::vector<ClaimElderTreeItem::ViewData> spiritData;
        std::vector<Item> total;
    };
    // One cell per spirit and star with a reward row, the highest stars first, then by hero id
    // from the last; stars without a row are skipped and add nothing to the total.
    static ViewData MakeViewData();
    // Rows for `cells` cells at `numberOfRow` a row; an empty list still has one (empty) row.
    static int RowCount(int cells, int numberOfRow);

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;
    Engine::Task<> OnTapClaim();
    const ViewData& CurrentData() const { return currentData; }

    int GetNumberOfCells(RecyclingListView& list);
    float GetCellViewSize(RecyclingListView& list, int dataIndex);
    std::shared_ptr<Engine::Node> GetCellView(RecyclingListView& list, int dataIndex);
    int NumberOfCells(RecyclingListView& list) override { return GetNumberOfCells(list); }
    float CellSize(RecyclingListView& list, int dataIndex) override {
        return GetCellViewSize(list, dataIndex);
    }
    std::shared_ptr<Engine::Node> CellView(RecyclingListView& list, int dataIndex) override {
        return GetCellView(list, dataIndex);
    }

    // Cells per row and the row's height; the row template sets the height.
    int numberOfRow = ClaimElderTreeCellView::kCells;
    float verticalSize = 100;

protected:
    void OnAwake() override;

private:
    void Refresh();

    VELKAR_BIND(Engine::Button, claimButton);
    VELKAR_BIND(Engine::Button, backgroundButton);
    VELKAR_BIND(PriceItem, priceItem);
    VELKAR_BIND(RecyclingListView, scroller);
    VELKAR_BIND(Engine::Node, rowTemplate);
    VELKAR_BIND(Engine::Node, listBox);

    ViewData currentData;
    bool claiming = false;
};

// Asks before a branch is reset: what comes back, and the fee on the button.
class PopupElderTreeResetSkill : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_popupElderTreeResetSkill";
    class ViewData : public Data {
    public:
        RaceCharacterType race = RaceCharacterType::Unknown;
        std::vector<Item> items;
        std::vector<Item> cost;
    };
    // The refund and the fee of resetting `race`'s branch now.
    static std::shared_ptr<ViewData> MakeViewData(RaceCharacterType race);

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnData; }
    Engine::Task<> OnTapConfirm();

protected:
    void OnAwake() override;

private:
    void Refresh();

    VELKAR_BIND(Engine::Node, refundRow);
    VELKAR_BIND(PriceItem, priceItem);
    VELKAR_BIND(Engine::UiImage, raceImage);
    VELKAR_BIND(Engine::Label, desText);
    VELKAR_BIND(Engine::UiImage, iconConfirmButton);
    VELKAR_BIND(Engine::Label, textConfirmButton);
    VELKAR_BIND(Engine::Button, confirmButton);
    VELKAR_BIND(Engine::Button, cancelButton);

    std::shared_ptr<ReturnedData> returnData = std::make_shared<ReturnedData>();
    std::shared_ptr<ViewData> currentData;
    std::vector<std::shared_ptr<PriceItem>> poolPrice;
};

}  // namespace Velkar
