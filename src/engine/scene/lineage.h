// Which nodes were copied from one another: the entries that a list made from one template.
#pragma once

#include <cstdint>

namespace Velkar::Engine {

class Node;

// The copies Instantiate made of a node, their own copies and that node share one lineage, above
// 0; a node that was never copied, nor copied from, has 0. The screen checks read it to tell a
// list's entries from the parts of a screen that merely lie over one another.
std::uint64_t LineageOf(const Node& node);

}  // namespace Velkar::Engine
