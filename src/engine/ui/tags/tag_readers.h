// Attribute readers shared by the UI's tag files.
#pragma once

#include <string_view>

#include "engine/layout/layout.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/theme/theme.h"

namespace Velkar::Engine {

class Node;

const Theme& CurrentTheme();

// Theme lookups fail with the layout's file and line.
template <class Fn>
auto FromTheme(LayoutElement& e, Fn&& fn) {
    try {
        return fn(CurrentTheme());
    } catch (const ThemeError& error) {
        e.Fail(error.what());
    }
}

// "24" (all sides), "24,16" (horizontal, vertical) or "left,top,right,bottom".
Padding ReadPadding(LayoutElement& e, std::string_view attribute);
ChildAlignment ReadAlignment(LayoutElement& e, ChildAlignment fallback);
// A row, column or grid on `node` from the element's layout attributes (gap, padding, align,
// expand, cell, columns), or none.
void ReadLayout(Node& node, LayoutElement& e, std::string_view kind);

void RegisterControlTags(LayoutLoader& layouts);

}  // namespace Velkar::Engine
