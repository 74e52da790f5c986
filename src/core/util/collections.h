// Small generic helpers over lists and maps: batches, comparison, random choice, shuffling, a
// stable sort, lookups with a default and weighted draws; and developer timing logs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/values/ordered_map.h"

namespace Velkar::Utilities {

// The generator the shuffles draw from: the engine's shared one (engine/values/chance.h).
std::mt19937& SharedRandom();

// Orders `list` by `less`, equal entries keeping their order. (std::stable_sort needs the
// temporary buffer that this standard library marks deprecated.)
template <class T, class Less>
void StableSort(std::vector<T>& list, Less less) {
    std::vector<std::size_t> order(list.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (less(list[a], list[b])) return true;
        if (less(list[b], list[a])) return false;
        return a < b;
    });
    std::vector<T> sorted;
    sorted.reserve(list.size());
    for (const std::size_t i : order) sorted.push_back(std::move(list[i]));
    list = std::move(sorted);
}

// The value of the key, or a value-initialised one (empty reference, 0) when the key is missing.
template <class K, class V>
V GetOrDefault(const Engine::OrderedMap<K, V>& item, const K& itemId) {
    const V* found = item.Find(itemId);
    return found ? *found : V{};
}

// A weighted draw that answers the drawn weight itself (not its position): r from 0 to the sum
// less one, then the first weight w with r < w, subtracting the weights passed; -1 when the
// weights are empty or all 0.
int RandomWithWeigh(const std::vector<int>& numChoices, std::mt19937& random = SharedRandom());

// Developer console lines, never shown to the player: a green line, and a cyan timing mark of
// the device clock's second of the minute x 1000 + milliseconds, after "prefix: " when given.
void LogColor(std::string_view message);

// Consecutive batches of `batchSize`, the last one shorter; `batchSize` must be at least 1.
template <class T>
std::vector<std::vector<T>> GroupNumber(const std::vector<T>& data, size_t batchSize) {
    if (batchSize < 1) throw std::invalid_argument("batchSize must be at least 1");
    std::vector<std::vector<T>> batches;
    for (size_t start = 0; start < data.size(); start += batchSize) {
        const size_t end = std::min(data.size(), start + batchSize);
        batches.emplace_back(data.begin() + static_cast<std::ptrdiff_t>(start),
                             data.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return batches;
}

// True when the lists differ in length or at any position.
template <class T>
bool TwoListDeference(const std::vector<T>& list, const std::vector<T>& other) {
    return list != other;
}

// Up to `amount` distinct elements in random order; the list is not changed.
template <class T>
std::vector<T> ChoiceRandom(const std::vector<T>& list, size_t amount,
                            std::mt19937& random = SharedRandom()) {
    std::vector<size_t> positions(list.size());
    std::iota(positions.begin(), positions.end(), 0);
    std::shuffle(positions.begin(), positions.end(), random);
    positions.resize(std::min(amount, positions.size()));
    std::vector<T> chosen;
    for (const size_t at : positions) chosen.push_back(list[at]);
    return chosen;
}

// Fisher-Yates in place; a list of one element draws nothing.
template <class T>
void Shuffle(std::vector<T>& list, std::mt19937& random = SharedRandom()) {
    for (size_t n = list.size(); n > 1;) {
        const size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(random);
        --n;
        std::swap(list[k], list[n]);
    }
}

}  // namespace Velkar::Utilities

namespace Velkar {

// A level and the experience it takes, as level bars show them.
struct LevelExp {
    int level = 0;
    int exp = 0;
};

namespace LoggerTime {
// "prefix: " and the milliseconds since the minute began, wrapped in a cyan tag.
std::string TimeMark(std::string_view prefix, std::int64_t unixMs);
void LogCurrentTime(std::string_view prefix);
void LogWithWhiteColor(std::string_view data);
}  // namespace LoggerTime

}  // namespace Velkar
