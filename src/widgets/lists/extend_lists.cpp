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
    return static_cast<int>(std::nearbyint(value));
}

ExtendListBase::Window ExtendWindows::Grid(float offset, float rowHeight, float viewport,
                                           int columns, int count, bool forceShowFromFirst) {
    if (rowHeight <= 0) return {0, count};
    const int r = RoundHalfEven(offset / rowHeight);
    const int visible = static_cast<int>(std::floor(viewport / rowHeight));
    const int start = forceShowFromFirst ? 0 : std::max(0, columns * (r - 1));
    return {start, std::min(columns * (r + visible + 1), count)};
}

ExtendListBase::Window ExtendWindows::Vertical(float offset, float rowHeight, float viewport,
                                               int count) {
    if (rowHeight <= 0) return {0, count - 1};
    const int r = RoundHalfEven(offset / rowHeight);
    const int visible = static_cast<int>(std::floor(viewport / rowHeight));
    return {std::max(0, r - 1), std::min(count - 1, r + visible + 1)};
}

// ---- The shared list

void ExtendListBase::Init() {
    if (init) return;
    init = true;
    target = GetNode()->Get<Engine::ScrollView>();
    if (!target) throw std::logic_error("a virtualised list sits on a scroll view");
    itemTemplate->SetActive(false);
    holderTemplate->SetActive(false);
    poll->SetActive(false);
    OnInit();
}

void ExtendListBase::Subscribe() {
    Init();
    // Each call adds a subscription, as screens call it once.
    auto previous = target->onValueChanged;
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
    if (range.start < 0) return false;
    return index >= range.start && (EndIsExclusive() ? index < range.end : index <= range.end);
}

void ExtendListBase::DataSet(std::vector<Datum> newData) {
    Init();
    listData = std::move(newData);
    BeforeHolders();
    if (allHolder.size() < listData.size()) {
        holderTemplate->SetActive(true);
        while (allHolder.size() < listData.size()) {
            auto holder = Engine::Instantiate(holderTemplate->Self<Engine::Node>(),
                                              holderTemplate->Parent()->Self<Engine::Node>());
            allHolder.push_back(holder);
        }
        holderTemplate->SetActive(false);
    }
    UpdateView(true);
}

void ExtendListBase::UpdateView(bool full) {
    if (!init) return;
    if (full || window.start < 0) {
        const bool vertical = target->vertical;
        const bool horizontal = target->horizontal;
        for (auto& [key, item] : mapping) poll->AddChild(item);
        for (std::size_t i = 0; i < allHolder.size(); ++i)
            allHolder[i]->SetActive(i < listData.size());
        if (auto* ui = Engine::UiSystem::TryCurrent()) ui->ForceLayout(*target->ContentNode());
        window = ComputeWindow();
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
    auto item = GetItem(index, isShow);
    if (!item) return;
    item->SetActive(isShow);
    if (!isShow) return;
    allHolder[index]->AddChild(item);
    Place(*item, index);
}

std::shared_ptr<Engine::Node> ExtendListBase::GetItem(int index, bool needCreate) {
    if (index < 0 || index >= Count()) {
        LogWarning(Engine::LogChannel::Ui, "cannot found card {}", index);
        return nullptr;
    }
    const std::string key = createKey ? createKey(listData[index]) : std::to_string(index);
    std::shared_ptr<Engine::Node> item;
    if (const auto found = mapping.find(key); found != mapping.end()) item = found->second;
    if (!item) {
        if (!needCreate) return nullptr;
        itemTemplate->SetActive(true);
        item = Engine::Instantiate(itemTemplate->Self<Engine::Node>(), poll->Self<Engine::Node>());
        itemTemplate->SetActive(false);
    }
    if (createItem) item = createItem(listData[index], item);
    if (!item) return nullptr;
    mapping[key] = item;
    return item;
}

void ExtendListBase::Clear() {
    for (auto& [key, item] : mapping) item->Destroy();
    mapping.clear();
}

void ExtendListBase::ScrollTo(float verticalPercent, float horizontalPercent, float duration) {
    ScrollRectUtil::ScrollTo(*target, verticalPercent, horizontalPercent, duration);
}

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
    Grid();
}

void SrcollRectExtend::InitView(CreateKey createKeyFunc, CreateItem createItemFunc) {
    Init();
    createKey = std::move(createKeyFunc);
    createItem = std::move(createItemFunc);
    Subscribe();
    const Engine::GridLayout& grid = Grid();
    const float viewport = GetNode()->Get<Engine::RectTransform>()->Size().x;
    columns = amountColumn >= 1
                  ? amountColumn
                  : std::max(1, static_cast<int>(
                                    std::floor((viewport - grid.padding.left - grid.padding.right) /
                                               (grid.cellSize.x + grid.spacing.x))));
}

void SrcollRectExtend::BeforeHolders() {
    if (amountColumn < 1 || fixedSize || allHolder.size() >= Data().size()) return;
    Engine::GridLayout& grid = Grid();
    const float width = Target().Content()->Size().x;
    const glm::vec2 holder = holderTemplate->Get<Engine::RectTransform>()->Size();
    const float cell = (width - grid.padding.left - grid.padding.right -
                        grid.spacing.x * float(amountColumn - 1)) /
                       float(amountColumn);
    grid.cellSize = {cell, holder.x > 0 ? holder.y * cell / holder.x : cell};
    grid.SetDirty();
    fixedSize = true;
}

float SrcollRectExtend::RowHeight() const {
    const Engine::GridLayout& grid = Grid();
    return grid.cellSize.y + grid.spacing.y;
}

int SrcollRectExtend::rows() const {
    const float row = RowHeight();
    return row > 0 ? static_cast<int>(std::floor(ViewportHeight() / row)) : 0;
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
    if (half) return 2 * (viewport - spacing * amountRows) / float(2 * amountRows + 1);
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
    const float height = fixAmountContent
                             ? RowHeightFor(ViewportHeight(), spacing, amountRows, half)
                             : holder->Size().y;
    const glm::vec2 size{Target().Content()->Size().x, height};
    haveChangeSize = holder->Size() != size;
    holder->SetSizeDelta(size);
}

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
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        if (createKey && createKey(Data()[i]) == itemName) {
            ScrollRectUtil::ScrollTo(Target(), 1 - float(i + 1) / float(count), 1, 0);
            return;
        }
    }
}

}  // namespace Velkar
