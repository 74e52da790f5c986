// Virtualised lists over a scroll view: one cheap holder per datum keeps the layout and the
// scrollable size right for all the data, and real item objects are built only for the data in
// a window around the visible part. Items are parked, re-used by key and re-bound as the window
// moves. The grid (SrcollRectExtend), the one-column lists (VerticalLayoutExtend, and
// VerticalLayoutMultiContentExtend with rows of several heights) and the row (HorizontalExtend)
// share it.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/ui/controls/scroll_view.h"

namespace Velkar::Engine {
class GridLayout;
class LinearLayout;
class RectTransform;
}  // namespace Velkar::Engine

namespace Velkar {

class ExtendListBase : public Engine::Component {
public:
    using Datum = std::any;
    using CreateKey = std::function<std::string(const Datum& datum)>;
    // Fills a fresh or re-used item for the datum; answering null skips the datum.
    using CreateItem = std::function<std::shared_ptr<Engine::Node>(const Datum& datum,
                                                                   std::shared_ptr<Engine::Node>)>;
    struct Window {
        int start = -1;
        int end = -1;
        bool operator==(const Window&) const = default;
    };

    void Init();
    void DataSet(std::vector<Datum> newData);
    // Destroys every item; holders stay.
    void Clear();
    void ScrollTo(float verticalPercent, float horizontalPercent, float duration = 0);
    std::shared_ptr<Engine::Node> GetItem(const std::string& itemName) const;
    std::vector<std::shared_ptr<Engine::Node>> GetAllItemActiving() const;
    std::vector<std::shared_ptr<Engine::Node>> GetAllItem() const;
    Engine::ScrollView& Target() const { return *target; }
    const std::vector<Datum>& Data() const { return listData; }
    Window CurrentWindow() const { return window; }
    // Redraws by window; a full redraw parks every item and shows the window again.
    void UpdateView(bool full);

protected:
    void OnStart() override { Init(); }
    // A list filled before its screen was laid out redraws once its view has its real size.
    void LateUpdate() override;
    virtual void OnViewportChanged() {}
    void Subscribe();
    // The window (start, end) for the current scroll position, and whether `end` is the first
    // index past it (grid) or the last inside it.
    virtual Window ComputeWindow() const = 0;
    virtual bool EndIsExclusive() const { return false; }
    virtual void OnInit() {}
    virtual void BeforeHolders() {}
    virtual void Place(Engine::Node& item, int index) = 0;
    // What a new item for datum `index` is cloned from.
    virtual std::shared_ptr<Engine::Node> TemplateFor(int index) const;
    // Before a full redraw shows holder `index` (sized per datum, for instance).
    virtual void PrepareHolder(Engine::Node& holder, int index) {}
    virtual void OnHolderAdded(Engine::Node& holder) {}
    // Jumps to the datum with this key; an unknown key does not move the view.
    void ScrollToKey(const std::string& itemName);
    float ContentOffset() const;
    float ViewportHeight() const;
    int Count() const { return static_cast<int>(listData.size()); }
    bool Contains(const Window& range, int index) const;

    CreateKey createKey;
    CreateItem createItem;
    std::vector<std::shared_ptr<Engine::Node>> allHolder;
    bool init = false;

    VELKAR_BIND(Engine::Node, itemTemplate);
    VELKAR_BIND(Engine::Node, holderTemplate);
    VELKAR_BIND(Engine::Node, poll);

private:
    void ShowItemAt(int index, bool isShow);
    std::shared_ptr<Engine::Node> GetItem(int index, bool needCreate);

    std::shared_ptr<Engine::ScrollView> target;
    std::vector<Datum> listData;
    std::map<std::string, std::shared_ptr<Engine::Node>> mapping;
    Window window;
    glm::vec2 windowViewport{-1, -1};
};

// A grid of several columns over a content with a grid layout.
class SrcollRectExtend : public ExtendListBase {
public:
    VELKAR_CLONE(SrcollRectExtend)
    void InitView(CreateKey createKeyFunc, CreateItem createItemFunc);
    int Columns() const { return columns; }
    // Visible rows.
    int rows() const;

    // Columns fixed by the screen; -1 takes as many as the viewport fits.
    int amountColumn = -1;
    // The window always starts at datum 0.
    bool forceShowFromFirst = false;

protected:
    void OnInit() override;
    void BeforeHolders() override;
    Window ComputeWindow() const override;
    bool EndIsExclusive() const override { return true; }
    void Place(Engine::Node& item, int index) override;

private:
    float RowHeight() const;
    Engine::GridLayout& Grid() const;
    int columns = 1;
    bool fixedSize = false;
};

// One column with one item template; the row height fixed, or derived from how many rows (and
// a half) must fit the viewport.
class VerticalLayoutExtend : public ExtendListBase {
public:
    VELKAR_CLONE(VerticalLayoutExtend)
    void InitView(CreateKey createKeyFunc, CreateItem createItemFunc, int amountRows = 5,
                  bool half = true);
    // Jumps to the datum with this key; an unknown key does not move the view.
    void ScrollTo(const std::string& itemName);
    using ExtendListBase::ScrollTo;
    // The row height that fits `amountRows` rows (and half a row with `half`).
    static float RowHeightFor(float viewport, float spacing, int amountRows, bool half);

    bool fixAmountContent = true;

protected:
    void BeforeHolders() override;
    Window ComputeWindow() const override;
    void Place(Engine::Node& item, int index) override;

private:
    float RowHeight() const;
    bool haveChangeSize = false;
};

// Marks one template of a list with rows of several heights; its id is the node's name unless
// set.
class ContentExtend : public Engine::Component {
public:
    VELKAR_CLONE(ContentExtend)
    std::shared_ptr<Engine::RectTransform> rect;
    std::string id;
    const std::string& ID() const;
    glm::vec2 Size() const;
    glm::vec2 Pivot() const;
    Engine::RectTransform& Rect() const;
    void OnCloned(const Engine::CloneMap& map) override;
};

// One column whose rows come from several templates of different heights, chosen per datum.
// The templates are the `ContentExtend` nodes below `itemTemplate`.
class VerticalLayoutMultiContentExtend : public ExtendListBase {
public:
    VELKAR_CLONE(VerticalLayoutMultiContentExtend)
    using DefineContent = std::function<std::string(const Datum& datum)>;
    void InitView(CreateKey createKeyFunc, DefineContent defineContentFunc,
                  CreateItem createItemFunc);
    void ScrollTo(const std::string& itemName) { ScrollToKey(itemName); }
    using ExtendListBase::ScrollTo;
    // The top offset of every datum's row.
    const std::vector<float>& RowOffsets() const { return localPositionTemp; }

protected:
    void OnInit() override;
    void BeforeHolders() override;
    Window ComputeWindow() const override;
    void Place(Engine::Node& item, int index) override;
    std::shared_ptr<Engine::Node> TemplateFor(int index) const override;
    void PrepareHolder(Engine::Node& holder, int index) override;
    void OnViewportChanged() override { viewportSize = ViewportHeight(); }

private:
    // The template of datum `index`; throws for an id no template has.
    const ContentExtend& ContentOf(int index) const;
    const std::map<std::string, std::shared_ptr<ContentExtend>>& Templates() const;

    DefineContent defineContent;
    std::vector<std::shared_ptr<ContentExtend>> contents;
    mutable std::map<std::string, std::shared_ptr<ContentExtend>> templates;
    mutable bool templatesBuilt = false;
    float spacing = 0;
    float viewportSize = 0;
    std::vector<float> localPositionTemp;
};

// One row of cells that scrolls sideways.
class HorizontalExtend : public ExtendListBase {
public:
    VELKAR_CLONE(HorizontalExtend)
    void InitView(CreateKey createKeyFunc, CreateItem createItemFunc);
    // With `isChangeSizeItem`, new holders are scaled to share the list's width by the
    // content grid's columns.
    void DataSet(std::vector<Datum> newData, bool isChangeSizeItem = false);
    void ScrollTo(const std::string& itemName) { ScrollToKey(itemName); }
    using ExtendListBase::ScrollTo;
    int Columns() const { return columns; }

protected:
    Window ComputeWindow() const override;
    void Place(Engine::Node& item, int index) override;
    void OnHolderAdded(Engine::Node& holder) override;
    void OnViewportChanged() override;

private:
    glm::vec2 cellSize{0};
    float spacing = 0;
    glm::vec2 viewport{0};
    int columns = 1;
    bool changeSize = false;
};

// The window rules as plain arithmetic, for the lists and their tests.
namespace ExtendWindows {
// Halves go to the even neighbour.
int RoundHalfEven(float value);
// The rows a view `viewport` tall reaches into when its top is on a row's top: a row that shows
// in part counts, so a view exactly one cell tall (its gap below it out of sight) shows one.
int VisibleRows(float viewport, float rowHeight);
ExtendListBase::Window Grid(float offset, float rowHeight, float viewport, int columns, int count,
                            bool forceShowFromFirst);
ExtendListBase::Window Vertical(float offset, float rowHeight, float viewport, int count);
// Rows of several heights: `offsets` holds each row's top.
ExtendListBase::Window Rows(const std::vector<float>& offsets, float top, float viewport);
// A row scrolled by `offsetX` (negative to the right) with `columns` cells in view.
ExtendListBase::Window Horizontal(float offsetX, float cellWidth, float spacing, int columns,
                                  int count);
}  // namespace ExtendWindows

}  // namespace Velkar
