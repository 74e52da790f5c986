#include "tools/drive/list_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/lineage.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/mask.h"
#include "engine/ui/input/pointer_target.h"
#include "engine/ui/layout/layout_group.h"

namespace Velkar::Drive {

namespace {

// Pixels of rounding an entry may stand past its list's edge, or move while at rest.
constexpr float kSlack = 1.5f;
// Two entries that share more than this part of the smaller one lie over one another.
constexpr float kStacked = 0.5f;
// The tag of a list whose entries may lie on one another.
constexpr std::string_view kPileTag = "pile";

struct Entry {
    const Engine::Node* node;
    Engine::Rect rect;
};

float Area(const Engine::Rect& r) {
    return std::max(0.f, r.width) * std::max(0.f, r.height);
}

std::string Describe(const Engine::Rect& r) {
    return fmt::format("[{:.0f},{:.0f} {:.0f}x{:.0f}]", r.x, r.y, r.width, r.height);
}

bool Near(const Engine::Rect& a, const Engine::Rect& b) {
    return std::abs(a.x - b.x) <= kSlack && std::abs(a.y - b.y) <= kSlack &&
           std::abs(a.width - b.width) <= kSlack && std::abs(a.height - b.height) <= kSlack;
}

// Faded out entirely by a group above it: not seen, so not checked.
bool FadedOut(const Engine::Node& node) {
    for (const Engine::Node* up = &node; up != nullptr; up = up->Parent()) {
        if (const auto group = up->Get<Engine::CanvasGroup>(); group && group->alpha <= 0.01f)
            return true;
    }
    return false;
}

// A view the player drags about without a scroll view: a board or a map.
bool Dragged(const Engine::Node& node) {
    for (const auto& component : node.Components()) {
        const auto* target = dynamic_cast<const Engine::PointerTarget*>(component.get());
        if (target && component->IsEnabled() &&
            (target->PointerEvents() & Engine::PointerDragEvent) != 0)
            return true;
    }
    return false;
}

// Where an entry may lie: on each axis, the content of the nearest list that scrolls or is
// dragged that way (an entry there waits to be brought into view), else what the masks above it
// and the screen show.
Engine::Rect VisibleArea(const Engine::Node& entry, Engine::UiSystem& ui, glm::vec2 screen) {
    float low[2] = {0, 0};
    float high[2] = {screen.x, screen.y};
    bool settled[2] = {false, false};
    const auto narrow = [&](int axis, float from, float to) {
        if (settled[axis]) return;
        low[axis] = std::max(low[axis], from);
        high[axis] = std::min(high[axis], to);
    };
    // The whole length of what moves on `axis`, however far it lies from the view.
    const auto settle = [&](int axis, const Engine::Rect& room) {
        if (settled[axis]) return;
        low[axis] = axis == 0 ? room.x : room.y;
        high[axis] = axis == 0 ? room.Right() : room.Top();
        settled[axis] = true;
    };
    const Engine::Node* below = &entry;
    for (const Engine::Node* up = entry.Parent(); up != nullptr; below = up, up = up->Parent()) {
        const auto view = up->Get<Engine::RectTransform>();
        if (!view) continue;
        const auto scroll = up->Get<Engine::ScrollView>();
        const Engine::Node* content = scroll ? scroll->ContentNode() : nullptr;
        if (content && (content == &entry || content->IsAncestorOf(entry)) && scroll->Content()) {
            const Engine::Rect room = ui.ScreenRectOf(*scroll->Content());
            if (scroll->horizontal) settle(0, room);
            if (scroll->vertical) settle(1, room);
        } else if (!scroll && Dragged(*up)) {
            if (const auto moved = below->Get<Engine::RectTransform>()) {
                settle(0, ui.ScreenRectOf(*moved));
                settle(1, ui.ScreenRectOf(*moved));
            }
        }
        if (const auto mask = up->Get<Engine::Mask>(); mask && mask->IsEnabled()) {
            const Engine::Rect shown = ui.ScreenRectOf(*view);
            narrow(0, shown.x, shown.Right());
            narrow(1, shown.y, shown.Top());
        }
    }
    return {low[0], low[1], high[0] - low[0], high[1] - low[1]};
}

bool Inside(const Engine::Rect& r, const Engine::Rect& area) {
    return r.x >= area.x - kSlack && r.y >= area.y - kSlack && r.Right() <= area.Right() + kSlack &&
           r.Top() <= area.Top() + kSlack;
}

// A row, column, grid or scrolled content: a node whose children a list places.
bool PlacesChildren(const Engine::Node& node) {
    if (node.Get<Engine::LayoutGroup>()) return true;
    const Engine::Node* up = node.Parent();
    const auto scroll = up ? up->Get<Engine::ScrollView>() : nullptr;
    return scroll && scroll->ContentNode() == &node;
}

int ShownChildren(const Engine::Node& node) {
    int shown = 0;
    for (const auto& child : node.Children()) {
        if (!child->ActiveSelf() || child->IsTemplate()) continue;
        if (const auto item = child->Get<Engine::LayoutItem>(); item && item->ignoreLayout)
            continue;
        ++shown;
    }
    return shown;
}

// An entry of a list: a copy placed by its parent, or one of several copies side by side.
bool IsEntry(const Engine::Node& node) {
    const std::uint64_t lineage = Engine::LineageOf(node);
    const Engine::Node* parent = node.Parent();
    if (lineage == 0 || !parent) return false;
    if (PlacesChildren(*parent)) return true;
    return std::count_if(parent->Children().begin(), parent->Children().end(), [&](const auto& c) {
               return c.get() != &node && c->ActiveSelf() && Engine::LineageOf(*c) == lineage;
           }) > 0;
}

// Inside the content of a scroll view: a strip or a list that scrolls.
bool Scrolled(const Engine::Node& node) {
    for (const Engine::Node* up = &node; up->Parent() != nullptr; up = up->Parent()) {
        const auto scroll = up->Parent()->Get<Engine::ScrollView>();
        if (scroll && scroll->ContentNode() == up) return true;
    }
    return false;
}

bool InsideAnEntry(const Engine::Node& node) {
    for (const Engine::Node* up = &node; up != nullptr; up = up->Parent()) {
        if (IsEntry(*up)) return true;
    }
    return false;
}

// Copies of one node turned to different angles (the slices of a wheel) share a rectangle
// without lying over one another.
bool SameTurn(const Engine::Node& a, const Engine::Node& b) {
    return std::abs(glm::dot(a.WorldRotation(), b.WorldRotation())) > 0.9999f;
}

template <class Fn>
void VisitEntries(const Engine::Node& root, Engine::UiSystem& ui, Fn&& fn) {
    root.Visit(false, [&](const Engine::Node& node) {
        const auto rect = node.Get<Engine::RectTransform>();
        if (Engine::LineageOf(node) == 0 || !rect || !rect->GetCanvas() || !node.Parent())
            return true;
        const Engine::Rect r = ui.ScreenRectOf(*rect);
        if (!r.Empty() && !FadedOut(node)) fn(node, r);
        return true;
    });
}

}  // namespace

EntryPlaces PlaceEntries(const Engine::Node& root, Engine::UiSystem& ui) {
    EntryPlaces places;
    VisitEntries(root, ui,
                 [&](const Engine::Node& node, const Engine::Rect& r) { places[&node] = r; });
    return places;
}

std::vector<std::string> CheckLists(const Engine::Node& root, Engine::UiSystem& ui,
                                    const EntryPlaces& earlier, bool wantSeveral) {
    const glm::vec2 screen = ui.ScreenSize();
    // The entries at rest of every list, by parent and lineage, in tree order.
    std::map<std::pair<const Engine::Node*, std::uint64_t>, std::vector<Entry>> lists;
    std::vector<std::pair<const Engine::Node*, std::uint64_t>> order;
    VisitEntries(root, ui, [&](const Engine::Node& node, const Engine::Rect& r) {
        const auto before = earlier.find(&node);
        if (before == earlier.end() || !Near(before->second, r)) return;
        const auto key = std::make_pair(node.Parent(), Engine::LineageOf(node));
        auto& entries = lists[key];
        if (entries.empty()) order.push_back(key);
        entries.push_back({&node, r});
    });

    std::vector<std::string> faults;
    for (const auto& key : order) {
        const std::vector<Entry>& entries = lists[key];
        const Engine::Node& list = *key.first;
        int stacked = 0;
        std::string first;
        // A pile gathers its entries on one spot on purpose: coins about to fly, a wheel's
        // rewards drawn together.
        const bool pile = list.Tag() == kPileTag;
        for (std::size_t i = 0; i < entries.size() && !pile; ++i) {
            for (std::size_t j = i + 1; j < entries.size(); ++j) {
                const Engine::Rect& a = entries[i].rect;
                const Engine::Rect& b = entries[j].rect;
                if (Area(a.Intersect(b)) <= kStacked * std::min(Area(a), Area(b)) ||
                    !SameTurn(*entries[i].node, *entries[j].node))
                    continue;
                if (stacked++ == 0) {
                    first = fmt::format("{} {} and {} {}", entries[i].node->Name(), Describe(a),
                                        entries[j].node->Name(), Describe(b));
                }
            }
        }
        if (stacked > 0) {
            faults.push_back(fmt::format(
                "{}: entries of the list lie over one another ({} of {} "
                "pairs; the first: {})",
                list.Path(), stacked, entries.size() * (entries.size() - 1) / 2, first));
        }
        if (entries.size() >= 2 || PlacesChildren(list)) {
            for (const Entry& entry : entries) {
                const Engine::Rect area = VisibleArea(*entry.node, ui, screen);
                if (Inside(entry.rect, area)) continue;
                faults.push_back(fmt::format(
                    "{}: an entry of its list lies outside the part that shows it ({} in {})",
                    entry.node->Path(), Describe(entry.rect), Describe(area)));
            }
        }
        const bool strip = list.Get<Engine::GridLayout>() || Scrolled(list);
        // One entry that is itself a row of several (a shelf of cells) shows several.
        const auto holdsSeveral = [&](const Engine::Node& entry) {
            return std::any_of(order.begin(), order.end(), [&](const auto& other) {
                return lists[other].size() >= 2 &&
                       (other.first == &entry || entry.IsAncestorOf(*other.first));
            });
        };
        if (wantSeveral && entries.size() == 1 && PlacesChildren(list) && strip &&
            ShownChildren(list) == 1 && !InsideAnEntry(list) && !holdsSeveral(*entries[0].node)) {
            faults.push_back(
                fmt::format("{}: the list shows one entry; its sample should give it two or more",
                            list.Path()));
        }
    }
    return faults;
}

}  // namespace Velkar::Drive
