// A hash map that keeps insertion order, since players see the order of maps in lists.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

#include <tsl/ordered_map.h>

namespace Velkar::Engine {

// Thrown by a lookup of a key that is missing or an index past the end.
class KeyNotFound : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// Map that iterates in insertion order. At() of a missing key and KeyAt()/ValueAt() past the end
// throw KeyNotFound; operator[] creates the entry. Erase keeps the order of the others.
template <class K, class V>
class OrderedMap {
    using Table = tsl::ordered_map<K, V>;

public:
    using key_type = K;
    using mapped_type = V;
    using value_type = typename Table::value_type;
    using iterator = typename Table::iterator;
    using const_iterator = typename Table::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<std::pair<K, V>> entries) {
        for (const auto& [key, value] : entries) Set(key, value);
    }

    size_t Size() const { return table_.size(); }
    bool Empty() const { return table_.empty(); }
    void Clear() { table_.clear(); }

    bool Contains(const K& key) const { return table_.find(key) != table_.end(); }

    V& At(const K& key) {
        auto found = table_.find(key);
        if (found == table_.end()) throw KeyNotFound("no entry for key " + Describe(key));
        return found.value();
    }
    const V& At(const K& key) const {
        const auto found = table_.find(key);
        if (found == table_.end()) throw KeyNotFound("no entry for key " + Describe(key));
        return found->second;
    }
    // The value of `key`, or null.
    V* Find(const K& key) {
        auto found = table_.find(key);
        return found == table_.end() ? nullptr : &found.value();
    }
    const V* Find(const K& key) const {
        const auto found = table_.find(key);
        return found == table_.end() ? nullptr : &found->second;
    }
    // The value of `key`, or `fallback` when it is missing.
    V Get(const K& key, V fallback = V{}) const {
        const V* value = Find(key);
        return value ? *value : std::move(fallback);
    }

    // The entry of `key`, created with a default value at the end when missing.
    V& operator[](const K& key) { return table_[key]; }
    // Sets the value of `key`; a new key goes to the end, an existing one keeps its place.
    V& Set(const K& key, V value) {
        return table_.insert_or_assign(key, std::move(value)).first.value();
    }
    // Removes `key`; true when it was there.
    bool Erase(const K& key) { return table_.erase(key) > 0; }

    const K& KeyAt(size_t index) const { return Entry(index).first; }
    const V& ValueAt(size_t index) const { return Entry(index).second; }
    V& ValueAt(size_t index) {
        Check(index);
        auto entry = table_.nth(index);
        return entry.value();
    }

    iterator begin() { return table_.begin(); }
    iterator end() { return table_.end(); }
    const_iterator begin() const { return table_.begin(); }
    const_iterator end() const { return table_.end(); }

    // Equal when the same entries are in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
        if (a.Size() != b.Size()) return false;
        for (size_t i = 0; i < a.Size(); ++i) {
            if (!(a.KeyAt(i) == b.KeyAt(i)) || !(a.ValueAt(i) == b.ValueAt(i))) return false;
        }
        return true;
    }

private:
    void Check(size_t index) const {
        if (index >= table_.size()) {
            throw KeyNotFound("index " + std::to_string(index) + " past the end of a map of " +
                              std::to_string(table_.size()));
        }
    }
    const value_type& Entry(size_t index) const {
        Check(index);
        return *table_.nth(index);
    }
    static std::string Describe(const K& key) {
        if constexpr (std::is_convertible_v<const K&, std::string>) {
            return "\"" + std::string(key) + "\"";
        } else if constexpr (std::is_enum_v<K>) {
            return std::to_string(static_cast<long long>(key));
        } else {
            return std::to_string(key);
        }
    }

    Table table_;
};

}  // namespace Velkar::Engine
