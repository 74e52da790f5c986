// A hash map that keeps insertion order, since players see the order of maps in lists.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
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
//
// The table is held by pointer and made on the first insertion: an empty map costs one pointer,
// and a header that declares maps of many types does not instantiate a hash table for each.
template <class K, class V>
class OrderedMap {
    using Table = tsl::ordered_map<K, V>;

public:
    using key_type = K;
    using mapped_type = V;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<std::pair<K, V>> entries) {
        for (const auto& [key, value] : entries) Set(key, value);
    }
    OrderedMap(const OrderedMap& other)
        : table_(other.Empty() ? nullptr : new Table(*other.table_)) {}
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            Table* copy = other.Empty() ? nullptr : new Table(*other.table_);
            delete table_;
            table_ = copy;
        }
        return *this;
    }
    OrderedMap(OrderedMap&& other) noexcept : table_(std::exchange(other.table_, nullptr)) {}
    OrderedMap& operator=(OrderedMap&& other) noexcept {
        if (this != &other) {
            delete table_;
            table_ = std::exchange(other.table_, nullptr);
        }
        return *this;
    }
    ~OrderedMap() { delete table_; }

    size_t Size() const { return table_ ? table_->size() : 0; }
    bool Empty() const { return Size() == 0; }
    void Clear() {
        delete table_;
        table_ = nullptr;
    }

    bool Contains(const K& key) const { return Find(key) != nullptr; }

    V& At(const K& key) {
        if (V* value = Find(key)) return *value;
        throw KeyNotFound("no entry for key " + Describe(key));
    }
    const V& At(const K& key) const {
        if (const V* value = Find(key)) return *value;
        throw KeyNotFound("no entry for key " + Describe(key));
    }
    // The value of `key`, or null.
    V* Find(const K& key) {
        if (!table_) return nullptr;
        auto found = table_->find(key);
        return found == table_->end() ? nullptr : &found.value();
    }
    const V* Find(const K& key) const {
        if (!table_) return nullptr;
        const auto found = table_->find(key);
        return found == table_->end() ? nullptr : &found->second;
    }
    // The value of `key`, or `fallback` when it is missing.
    V Get(const K& key, V fallback = V{}) const {
        const V* value = Find(key);
        return value ? *value : std::move(fallback);
    }

    // The entry of `key`, created with a default value at the end when missing.
    V& operator[](const K& key) { return Own()[key]; }
    // Sets the value of `key`; a new key goes to the end, an existing one keeps its place.
    V& Set(const K& key, V value) {
        auto entry = Own().insert_or_assign(key, std::move(value)).first;
        return entry.value();
    }
    // Removes `key`; true when it was there.
    bool Erase(const K& key) { return table_ && table_->erase(key) > 0; }

    const K& KeyAt(size_t index) const { return Entry(index).first; }
    const V& ValueAt(size_t index) const { return Entry(index).second; }
    V& ValueAt(size_t index) {
        Check(index);
        auto entry = table_->nth(index);
        return entry.value();
    }

    // Entries in order, as pairs (`first`, `second`); `it.value()` changes a value.
    auto begin() { return Tables().begin(); }
    auto end() { return Tables().end(); }
    auto begin() const { return Tables().begin(); }
    auto end() const { return Tables().end(); }

    // Equal when the same entries are in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
        if (a.Size() != b.Size()) return false;
        for (size_t i = 0; i < a.Size(); ++i) {
            if (!(a.KeyAt(i) == b.KeyAt(i)) || !(a.ValueAt(i) == b.ValueAt(i))) return false;
        }
        return true;
    }

private:
    Table& Own() {
        if (!table_) table_ = new Table();
        return *table_;
    }
    // The table, or a shared empty one to iterate when there is none yet.
    Table& Tables() const {
        static Table none;
        return table_ ? *table_ : none;
    }
    void Check(size_t index) const {
        if (index >= Size()) {
            throw KeyNotFound("index " + std::to_string(index) + " past the end of a map of " +
                              std::to_string(Size()));
        }
    }
    const auto& Entry(size_t index) const {
        Check(index);
        return *table_->nth(index);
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

    // Owned. A plain pointer rather than a unique_ptr: a header that declares maps of hundreds of
    // types (the configuration root) then instantiates nothing per type until a map is used.
    Table* table_ = nullptr;
};

}  // namespace Velkar::Engine
