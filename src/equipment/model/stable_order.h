// A stable sort that keeps equal entries in their input order. The standard one cannot be used
// with this toolchain (its temporary buffer is deprecated and warnings are errors).
#pragma once

#include <algorithm>
#include <numeric>
#include <vector>

namespace Velkar {

template <class T, class Less>
void StableOrder(std::vector<T>& items, Less less) {
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&items, &less](std::size_t a, std::size_t b) {
        if (less(items[a], items[b])) return true;
        if (less(items[b], items[a])) return false;
        return a < b;
    });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (std::size_t i : order) sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}

}  // namespace Velkar
