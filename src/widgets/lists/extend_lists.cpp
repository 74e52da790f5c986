/*
 * Draws long lists by building items for a moving window of indices and leaving the holders
 * outside it empty. InitView stores the callbacks and hooks scrolling; DataSet then takes the
 * data, grows the holders and runs a full redraw, so InitView has to come first. UpdateView is the
 * hub: it asks the concrete list for a window, compares it with the last one and shows or hides
 * the indices that changed. The lists differ in window arithmetic, in how they size holders and in
 * how they place items. Items stay in a map by key after they leave the window, until Clear
 * destroys them.
 */
#include "widgets/lists/extend_lists.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/layout/layout_group.h"
#include "widgets/lists/scroll_rect_util.h"

namespace Velkar {

// ---- Window arithmetic

int ExtendWindows::RoundHalfEven(float value) {
    // nearbyint follows the current rounding mode, which is half to even by default: 2.5 gives 2
    // and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

int ExtendWindows::VisibleRows(float viewport, float rowHeight) {
    if (rowHeight <= 0) return 0;
    // A viewport of 250 over rows of 100 gives 3, as the third row shows by half.
    return static_cast<int>(std::ceil(viewport / rowHeight));
}

// The end is exclusive here, unlike in the other window functions. With offset 250, row height
// 100, viewport 300, 3 columns and 50 data, r is 2 and visible is 3, so the window is {3, 18}: one
// spare row above and one below.
ExtendListBase::Window ExtendWindows::Grid(float offset, float rowHeight, float viewport,
                                           int columns, int count, bool forceShowFromFirst) {
    // Without a usable row height nothing can be divided, so the window covers all the data.
    if (rowHeight <= 0) return {0, count};
    const int r = RoundHalfEven(offset / rowHeight);
    const int visible = VisibleRows(viewport, rowHeight);
    const int start = forceShowFromFirst ? 0 : std::max(0, columns * (r - 1));
    return {start, std::min(columns * (r + visible + 1), count)};
}

// The end is inclusive. Offset 250, row height 100, viewport 300 and 50 data give r = 2 and the
// window {1, 6}. With no data the end is -1, so the window holds no index.
ExtendListBase::Window ExtendWindows::Vertical(float offset, float rowHeight, float viewport,
                                               int count) {
    if (rowHeight <= 0) return {0, count - 1};
    const int r = RoundHalfEven(offset / rowHeight);
    const int visible = static_cast<int>(std::floor(viewport / rowHeight));
    return {std::max(0, r - 1), std::min(count - 1, r + visible + 1)};
}

// Offsets must ascend. With offsets 0, 100, 250, 400, top 120 and viewport 150, the first row
// starting below the top is 2 and the last starting above the bottom (270) is 2, so the window is
// {1, 3}. Stepping back by one matters: row 1 began above the top and still reaches into view.
ExtendListBase::Window ExtendWindows::Rows(const std::vector<float>& offsets, float top,
                                           float viewport) {
    const int count = static_cast<int>(offsets.size());
    const float bottom = top + viewport;
    int first = -1;
    int last = -1;
    for (int i = 0; i < count; ++i) {
        if (first < 0 && offsets[i] > top) first = i;
        if (offsets[i] < bottom) last = i;
    }
    return {std::max(0, first - 1), std::min(count - 1, last + 1)};
}

// Scrolling right makes offsetX negative, hence the minus signs. With offsetX -250, a step of 100,
// 4 columns and 50 data, c is -2 and the window is {1, 7}.
ExtendListBase::Window ExtendWindows::Horizontal(float offsetX, float cellWidth, float spacing,
                                                 int columns, int count) {
    const float step = cellWidth + spacing;
    if (step <= 0) return {0, count - 1};
    const int c = RoundHalfEven(offsetX / step);
    return {std::max(0, -c - 1), std::min(count - 1, columns - c + 1)};
}

// ---- The shared list

void ExtendListBase::Init() {
    // OnStart, DataSet and InitView all come through here, in whichever order they happen, so the
    // set-up must run once.
    if (init) return;
    init = true;
    target = GetNode()->Get<Engine::ScrollView>();
    if (!target) throw std::logic_error("a virtualised list sits on a scroll view");
    itemTemplate->SetActive(false);
    holderTemplate->SetActive(false);
    // An inactive pool keeps parked items out of sight even though the items themselves may be
    // active.
    poll->SetActive(false);
    OnInit();
}

void ExtendListBase::Subscribe() {
    Init();
    // Each call adds a subscription, as screens call it once.
    auto previous = target->onValueChanged;
    // The earlier handler is wrapped rather than replaced, so other listeners keep working. The
    // weak pointer keeps the scroll view from holding the list alive, and a destroyed list is
    // skipped.
    target->onValueChanged = [weak = std::weak_ptr(Self<ExtendListBase>()),
                              previous](glm::vec2 position) {
        if (previous) previous(position);
        if (const auto self = weak.lock(); self && !self->IsDestroyed()) self->UpdateView(false);
    };
}

float ExtendListBase::ContentOffset() const {
    return target->Content()->AnchoredPosition().y;
}

float ExtendListBase::ViewportHeight() const {
    return GetNode()->Get<Engine::RectTransform>()->Size().y;
}

bool ExtendListBase::Contains(const Window& range, int index) const {
    // A negative start marks a window that has not been computed yet, and it contains nothing.
    if (range.start < 0) return false;
    return index >= range.start && (EndIsExclusive() ? index < range.end : index <= range.end);
}

void ExtendListBase::DataSet(std::vector<Datum> newData) {
    Init();
    listData = std::move(newData);
    // Runs after the data is stored, because overrides read it, and before cloning, so that new
    // holders copy sizes set here.
    BeforeHolders();
    // Holders are never removed when the data shrinks; UpdateView switches the surplus off and a
    // longer list uses them again.
    if (allHolder.size() < listData.size()) {
        // The template is switched on during cloning so that the copies start active.
        holderTemplate->SetActive(true);
        while (allHolder.size() < listData.size()) {
            auto holder = Engine::Instantiate(holderTemplate->Self<Engine::Node>(),
                                              holderTemplate->Parent()->Self<Engine::Node>());
            OnHolderAdded(*holder);
            allHolder.push_back(holder);
        }
        holderTemplate->SetActive(false);
    }
    UpdateView(true);
}

// Does nothing until a first window exists. UpdateView records the new size, so one change of
// viewport leads to one call.
void ExtendListBase::LateUpdate() {
    if (!init || window.start < 0) return;
    const glm::vec2 viewport = GetNode()->Get<Engine::RectTransform>()->Size();
    if (viewport != windowViewport) UpdateView(false);
}

void ExtendListBase::UpdateView(bool full) {
    if (!init) return;
    // The hook must run before ComputeWindow, since some lists cache numbers derived from the
    // viewport.
    if (const glm::vec2 viewport = GetNode()->Get<Engine::RectTransform>()->Size();
        viewport != windowViewport) {
        windowViewport = viewport;
        OnViewportChanged();
    }
    if (full || window.start < 0) {
        const bool vertical = target->vertical;
        const bool horizontal = target->horizontal;
        // Items whose keys are gone from the data stay parked here, ready if the key returns.
        for (auto& [key, item] : mapping) poll->AddChild(item);
        for (std::size_t i = 0; i < allHolder.size(); ++i) {
            // Holders are sized before the forced layout below; otherwise the layout would use
            // sizes from the previous data.
            if (i < listData.size()) PrepareHolder(*allHolder[i], static_cast<int>(i));
            allHolder[i]->SetActive(i < listData.size());
        }
        // The layout is settled before the window is computed, because the window depends on the
        // content's position and the viewport's size.
        if (auto* ui = Engine::UiSystem::TryCurrent()) ui->ForceLayout(*target->ContentNode());
        window = ComputeWindow();
        // Visits all data, so that items still mapped outside the window are switched off as well.
        for (int i = 0; i < Count(); ++i) ShowItemAt(i, Contains(window, i));
        target->vertical = vertical;
        target->horizontal = horizontal;
        return;
    }
    const Window next = ComputeWindow();
    // A move of either bound redraws: a window pinned to its start still grows at its end.
    if (next == window) return;
    const Window old = window;
    window = next;
    // Walks the union of both windows and touches just the indices whose membership changed. Going
    // from {1, 6} to {2, 7} with inclusive ends hides 1, shows 7 and leaves 2 to 6 alone.
    const int first = std::min(old.start, next.start);
    const int last = std::max(old.end, next.end);
    for (int i = std::max(0, first); i <= last && i < Count(); ++i) {
        const bool was = Contains(old, i);
        const bool now = Contains(next, i);
        if (was != now) ShowItemAt(i, now);
    }
}

void ExtendListBase::ShowItemAt(int index, bool isShow) {
    if (index < 0 || index >= Count()) return;
    if (index >= static_cast<int>(allHolder.size())) {
        LogWarning(Engine::LogChannel::Ui, "cannot found holder {}", index);
        return;
    }
    // Null means either that there was no item to hide or that createItem skipped the datum.
    auto item = GetItem(index, isShow);
    if (!item) return;
    item->SetActive(isShow);
    // A hidden item stays under its holder; the next full redraw moves it to the pool.
    if (!isShow) return;
    // Placing comes after the change of parent, because anchors and positions are relative to the
    // holder.
    allHolder[index]->AddChild(item);
    Place(*item, index);
}

// Finds the item by key, clones one if allowed, then lets createItem bind it. Two data with the
// same key would share one item, so keys must be unique.
std::shared_ptr<Engine::Node> ExtendListBase::GetItem(int index, bool needCreate) {
    if (index < 0 || index >= Count()) {
        LogWarning(Engine::LogChannel::Ui, "cannot found card {}", index);
        return nullptr;
    }
    // Without createKey the index is the key, so an item then belongs to a position and not to a
    // datum.
    const std::string key = createKey ? createKey(listData[index]) : std::to_string(index);
    std::shared_ptr<Engine::Node> item;
    if (const auto found = mapping.find(key); found != mapping.end()) item = found->second;
    if (!item) {
        if (!needCreate) return nullptr;
        // The original can be itemTemplate itself or a template below it, so both are switched on
        // for the clone and put back afterwards.
        const auto original = TemplateFor(index);
        // Made active (as the copy of an active template) and parked until placed.
        const bool wasActive = original->ActiveSelf();
        itemTemplate->SetActive(true);
        original->SetActive(true);
        item = Engine::Instantiate(original, poll->Self<Engine::Node>());
        original->SetActive(wasActive);
        itemTemplate->SetActive(false);
    }
    // Runs for an existing item that is about to be hidden too, so the callback must cope with
    // being called for data leaving the window.
    if (createItem) item = createItem(listData[index], item);
    if (!item) return nullptr;
    // Stores what the callback returned, which may be a different node from the one it was given.
    mapping[key] = item;
    return item;
}

std::shared_ptr<Engine::Node> ExtendListBase::TemplateFor(int) const {
    return itemTemplate.Ptr();
}

// The first match wins, and without createKey nothing moves. Datum 4 of 10 scrolls to 1 - 5/10 =
// 0.5, and the last datum to 0.
void ExtendListBase::ScrollToKey(const std::string& itemName) {
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        if (createKey && createKey(listData[i]) == itemName) {
            ScrollRectUtil::ScrollTo(*target, 1 - float(i + 1) / float(count), 1, 0);
            return;
        }
    }
}

// The data and the window are kept, so items come back with the next full redraw, or one by one as
// indices enter the window.
void ExtendListBase::Clear() {
    for (auto& [key, item] : mapping) item->Destroy();
    mapping.clear();
}

void ExtendListBase::ScrollTo(float verticalPercent, float horizontalPercent, float duration) {
    ScrollRectUtil::ScrollTo(*target, verticalPercent, horizontalPercent, duration);
}

// Finds parked and hidden items as well; null means that no item is mapped to the key.
std::shared_ptr<Engine::Node> ExtendListBase::GetItem(const std::string& itemName) const {
    const auto found = mapping.find(itemName);
    return found == mapping.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<Engine::Node>> ExtendListBase::GetAllItemActiving() const {
    std::vector<std::shared_ptr<Engine::Node>> items;
    for (const auto& [key, item] : mapping)
        if (item->ActiveInHierarchy()) items.push_back(item);
    return items;
}

// Skips parked items by their parent, but includes hidden ones that still sit under a holder.
std::vector<std::shared_ptr<Engine::Node>> ExtendListBase::GetAllItem() const {
    std::vector<std::shared_ptr<Engine::Node>> items;
    for (const auto& [key, item] : mapping)
        if (item->Parent() != poll.Ptr().get()) items.push_back(item);
    return items;
}

namespace {

void FillHolder(Engine::Node& item, glm::vec2 size) {
    auto rect = item.Get<Engine::RectTransform>();
    if (!rect) return;
    // Both anchors meet at the holder's centre, so the size delta below acts as the item's plain
    // size.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta(size);
    item.SetLocalScale({1, 1, 1});
}

}  // namespace

// ---- SrcollRectExtend

Engine::GridLayout& SrcollRectExtend::Grid() const {
    auto grid = Target().ContentNode()->Get<Engine::GridLayout>();
    if (!grid) throw std::logic_error("the grid list's content has no grid layout");
    return *grid;
}

void SrcollRectExtend::OnInit() {
    // Called for its check alone: a content without a grid layout fails at Init and not later
    // while scrolling.
    Grid();
}

void SrcollRectExtend::InitView(CreateKey createKeyFunc, CreateItem createItemFunc) {
    Init();
    createKey = std::move(createKeyFunc);
    createItem = std::move(createItemFunc);
    Subscribe();
    // The columns the grid itself lays out in the content's width (the viewport's less the
    // scroll bar's lane): counting a gap after the last column, or the lane, would leave a row
    // that fits exactly one column short, and its last cells without items.
    columns = amountColumn >= 1 ? amountColumn : Grid().ColumnCount(Target().Content()->Size().x);
}

// Sizes the cells once, before the first holders are made, from the content's width at that
// moment; later width changes do not alter them. With width 340, paddings of 10, spacing 10 and 3
// columns, a cell is (340 - 20 - 20) / 3 = 100 wide.
void SrcollRectExtend::BeforeHolders() {
    if (amountColumn < 1 || fixedSize || allHolder.size() >= Data().size()) return;
    Engine::GridLayout& grid = Grid();
    const float width = Target().Content()->Size().x;
    const glm::vec2 holder = holderTemplate->Get<Engine::RectTransform>()->Size();
    const float cell = (width - grid.padding.left - grid.padding.right -
                        grid.spacing.x * float(amountColumn - 1)) /
                       float(amountColumn);
    // Keeps the holder's proportions: a 50 by 80 holder gives a 100 by 160 cell. A holder without
    // width gives a square.
    grid.cellSize = {cell, holder.x > 0 ? holder.y * cell / holder.x : cell};
    grid.SetDirty();
    fixedSize = true;
}

// The distance from one row's top to the next, gap included, which is what the window arithmetic
// divides by.
float SrcollRectExtend::RowHeight() const {
    const Engine::GridLayout& grid = Grid();
    return grid.cellSize.y + grid.spacing.y;
}

int SrcollRectExtend::rows() const {
    return ExtendWindows::VisibleRows(ViewportHeight(), RowHeight());
}

ExtendListBase::Window SrcollRectExtend::ComputeWindow() const {
    return ExtendWindows::Grid(ContentOffset(), RowHeight(), ViewportHeight(), columns, Count(),
                               forceShowFromFirst);
}

void SrcollRectExtend::Place(Engine::Node& item, int) {
    FillHolder(item, Grid().cellSize);
}

// ---- VerticalLayoutExtend

float VerticalLayoutExtend::RowHeightFor(float viewport, float spacing, int amountRows, bool half) {
    if (amountRows < 1) return viewport;
    // Five rows plus half a row have five gaps between them: a viewport of 600 with spacing 10
    // gives 2 * 550 / 11 = 100, and 500 + 50 + 50 fills it again.
    if (half) return 2 * (viewport - spacing * amountRows) / float(2 * amountRows + 1);
    // Whole rows have one gap fewer than rows: a viewport of 540 with spacing 10 and 5 rows gives
    // (540 - 40) / 5 = 100.
    return (viewport - spacing * float(amountRows - 1)) / float(amountRows);
}

void VerticalLayoutExtend::InitView(CreateKey createKeyFunc, CreateItem createItemFunc,
                                    int amountRows, bool half) {
    Init();
    createKey = std::move(createKeyFunc);
    createItem = std::move(createItemFunc);
    Subscribe();
    auto holder = holderTemplate->Get<Engine::RectTransform>();
    const auto column = Target().ContentNode()->Get<Engine::LinearLayout>();
    const float spacing = column ? column->spacing.y : 0;
    // With fixAmountContent off, the holder template keeps its own height and amountRows and half
    // have no effect.
    const float height = fixAmountContent
                             ? RowHeightFor(ViewportHeight(), spacing, amountRows, half)
                             : holder->Size().y;
    const glm::vec2 size{Target().Content()->Size().x, height};
    haveChangeSize = holder->Size() != size;
    holder->SetSizeDelta(size);
}

// New holders copy the resized template; this brings those made before InitView to the same size.
void VerticalLayoutExtend::BeforeHolders() {
    if (!haveChangeSize) return;
    const glm::vec2 size = holderTemplate->Get<Engine::RectTransform>()->SizeDelta();
    for (const auto& holder : allHolder) holder->Get<Engine::RectTransform>()->SetSizeDelta(size);
}

float VerticalLayoutExtend::RowHeight() const {
    const auto column = Target().ContentNode()->Get<Engine::LinearLayout>();
    return holderTemplate->Get<Engine::RectTransform>()->Size().y +
           (column ? column->spacing.y : 0);
}

ExtendListBase::Window VerticalLayoutExtend::ComputeWindow() const {
    return ExtendWindows::Vertical(ContentOffset(), RowHeight(), ViewportHeight(), Count());
}

void VerticalLayoutExtend::Place(Engine::Node& item, int) {
    FillHolder(item, holderTemplate->Get<Engine::RectTransform>()->SizeDelta());
}

void VerticalLayoutExtend::ScrollTo(const std::string& itemName) {
    ScrollToKey(itemName);
}

// ---- ContentExtend

Engine::RectTransform& ContentExtend::Rect() const {
    // An assigned rectangle takes precedence over the node's own.
    if (rect) return *rect;
    const auto own = GetNode() ? GetNode()->Get<Engine::RectTransform>() : nullptr;
    if (!own) throw std::logic_error("a list template needs a rectangle");
    return *own;
}

const std::string& ContentExtend::ID() const {
    return id.empty() && GetNode() ? GetNode()->Name() : id;
}

glm::vec2 ContentExtend::Size() const {
    return Rect().Size();
}

glm::vec2 ContentExtend::Pivot() const {
    return Rect().Pivot();
}

void ContentExtend::OnCloned(const Engine::CloneMap& map) {
    // Points the copy at its own cloned rectangle; without this it would keep the one it was
    // copied from.
    map.Remap(rect);
}

// ---- VerticalLayoutMultiContentExtend

void VerticalLayoutMultiContentExtend::OnInit() {
    contents = itemTemplate->GetAllInChildren<ContentExtend>(true);
    // Templates are switched off one by one; GetItem turns on just the one it clones.
    for (const auto& content : contents) content->GetNode()->SetActive(false);
}

// Built on first use, so ids changed after that are not noticed.
const std::map<std::string, std::shared_ptr<ContentExtend>>&
VerticalLayoutMultiContentExtend::Templates() const {
    if (templatesBuilt) return templates;
    std::map<std::string, std::shared_ptr<ContentExtend>> built;
    for (const auto& content : contents) {
        // Collected in a local map first, so a duplicate id throws without leaving a half-filled
        // table behind.
        if (!built.emplace(content->ID(), content).second)
            throw std::logic_error("two list templates share the id \"" + content->ID() + "\"");
    }
    templates = std::move(built);
    templatesBuilt = true;
    return templates;
}

// Asked several times for the same datum in a redraw, for its offset, holder and item, so
// defineContent must answer consistently or these would disagree.
const ContentExtend& VerticalLayoutMultiContentExtend::ContentOf(int index) const {
    const std::string id = defineContent ? defineContent(Data()[index]) : std::string();
    const auto& table = Templates();
    const auto found = table.find(id);
    if (found == table.end()) throw std::logic_error("no list template has the id \"" + id + "\"");
    return *found->second;
}

void VerticalLayoutMultiContentExtend::InitView(CreateKey createKeyFunc,
                                                DefineContent defineContentFunc,
                                                CreateItem createItemFunc) {
    Init();
    createKey = std::move(createKeyFunc);
    defineContent = std::move(defineContentFunc);
    createItem = std::move(createItemFunc);
    Subscribe();
    // Both values feed the row offsets and the window, so they must be set before DataSet.
    viewportSize = ViewportHeight();
    const auto column = Target().ContentNode()->Get<Engine::LinearLayout>();
    spacing = column ? column->spacing.y : 0;
}

// Adds up heights and gaps into row tops: heights 100, 150 and 80 with spacing 10 give 0, 110 and
// 270. These must match what the layout does with the holders.
void VerticalLayoutMultiContentExtend::BeforeHolders() {
    localPositionTemp.clear();
    float offset = 0;
    for (int i = 0; i < Count(); ++i) {
        localPositionTemp.push_back(offset);
        offset += ContentOf(i).Size().y + spacing;
    }
}

// Holders belong to indices, not to templates, so each full redraw sizes them again for the datum
// they now carry.
void VerticalLayoutMultiContentExtend::PrepareHolder(Engine::Node& holder, int index) {
    const glm::vec2 size = ContentOf(index).Size();
    holder.Get<Engine::RectTransform>()->SetSizeDelta(size);
    // A holder sized in its layout keeps that size as its hint too.
    if (const auto hints = holder.Get<Engine::LayoutItem>()) {
        // A negative hint is left as it is, and the width part of a hint is never changed.
        if (hints->preferredSize.y >= 0) hints->SetPreferredSize({hints->preferredSize.x, size.y});
        if (hints->minSize.y >= 0) hints->SetMinSize({hints->minSize.x, size.y});
    }
}

// Asked when a key has no item yet; a datum that changes template while keeping its key is offered
// its old item again.
std::shared_ptr<Engine::Node> VerticalLayoutMultiContentExtend::TemplateFor(int index) const {
    return ContentOf(index).GetNode()->Self<Engine::Node>();
}

ExtendListBase::Window VerticalLayoutMultiContentExtend::ComputeWindow() const {
    return ExtendWindows::Rows(localPositionTemp, ContentOffset(), viewportSize);
}

// Restores the template's own scale and position, which the move to another parent may have
// altered; the item's size is left alone.
void VerticalLayoutMultiContentExtend::Place(Engine::Node& item, int index) {
    const ContentExtend& content = ContentOf(index);
    item.SetLocalScale(content.GetNode()->LocalScale());
    if (const auto rect = item.Get<Engine::RectTransform>())
        rect->SetAnchoredPosition(content.Rect().AnchoredPosition());
}

// ---- HorizontalExtend

void HorizontalExtend::InitView(CreateKey createKeyFunc, CreateItem createItemFunc) {
    Init();
    createKey = std::move(createKeyFunc);
    createItem = std::move(createItemFunc);
    Subscribe();
    cellSize = holderTemplate->Get<Engine::RectTransform>()->Size();
    const auto row = Target().ContentNode()->Get<Engine::LinearLayout>();
    spacing = row ? row->spacing.x : 0;
    // Called directly because UpdateView skips the hook while the viewport is unchanged, and an
    // earlier run would have used an unset cell size.
    OnViewportChanged();
}

void HorizontalExtend::OnViewportChanged() {
    viewport = GetNode()->Get<Engine::RectTransform>()->Size();
    const float step = cellSize.x + spacing;
    // Counts whole cells: a width of 450 with a step of 100 gives 4. The window's spare cells
    // cover the one showing in part.
    columns = step > 0 ? static_cast<int>(std::floor(viewport.x / step)) : 1;
}

void HorizontalExtend::DataSet(std::vector<Datum> newData, bool isChangeSizeItem) {
    // Set before the base call, because OnHolderAdded reads it while that call clones holders.
    changeSize = isChangeSizeItem;
    ExtendListBase::DataSet(std::move(newData));
}

// Affects new holders only; existing ones keep their scale. A list 600 wide with 3 grid columns
// and items 100 wide gives a scale of 2.
void HorizontalExtend::OnHolderAdded(Engine::Node& holder) {
    if (!changeSize) return;
    const float itemWidth = itemTemplate->Get<Engine::RectTransform>()->Size().x;
    const auto grid = Target().ContentNode()->Get<Engine::GridLayout>();
    const int share = grid && grid->columns > 0 ? grid->columns : 1;
    if (itemWidth <= 0) return;
    const float scale =
        GetNode()->Get<Engine::RectTransform>()->Size().x / float(share) / itemWidth;
    holder.SetLocalScale({scale, scale, 1});
}

ExtendListBase::Window HorizontalExtend::ComputeWindow() const {
    return ExtendWindows::Horizontal(Target().Content()->AnchoredPosition().x, cellSize.x, spacing,
                                     columns, Count());
}

// Uses the template's scale and position rather than filling the holder, so any resizing comes
// from the holder's scale.
void HorizontalExtend::Place(Engine::Node& item, int) {
    item.SetLocalScale(itemTemplate->LocalScale());
    if (const auto rect = item.Get<Engine::RectTransform>())
        rect->SetAnchoredPosition(itemTemplate->Get<Engine::RectTransform>()->AnchoredPosition());
}

}  // namespace Velkar
