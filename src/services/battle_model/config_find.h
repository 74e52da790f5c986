// Row lookups in the configuration's id indexes, answering an empty handle for a missing table
// or key.
#pragma once

#include <type_traits>

namespace Velkar {

template <class IndexT, class Key>
auto FindRow(const IndexT& index, const Key& key) {
    if constexpr (requires { index.has_value(); }) {
        using RefT = std::remove_cvref_t<decltype(*index->Find(key))>;
        if (!index) return RefT();
        const auto* found = index->Find(key);
        return found ? *found : RefT();
    } else {
        using RefT = std::remove_cvref_t<decltype(*index.Find(key))>;
        const auto* found = index.Find(key);
        return found ? *found : RefT();
    }
}

// The rows of a table, empty for a missing one.
template <class TableT>
const auto& RowsOf(const TableT& table) {
    if constexpr (requires { table.has_value(); }) {
        static const std::remove_cvref_t<decltype(*table)> none;
        return table ? *table : none;
    } else {
        return table;
    }
}

}  // namespace Velkar
