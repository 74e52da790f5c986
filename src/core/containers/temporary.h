// Small shared containers: the answer cache of feature managers, the counted registry behind
// blocking overlays, and a memoising map.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/values/ordered_map.h"

namespace Velkar {

// A manager's cache of server answers by key. An entry can be marked changed (a push message
// said it is stale) or expire after a time on the real-time clock; then the owner fetches again
// and stores the fresh answer with SetData.
class Temporary {
public:
    // The clock in seconds; the loop's real time unless a test gives another.
    explicit Temporary(std::function<double()> nowSeconds = {});

    // Stores `data`; a `duration` in seconds other than -1 makes it expire.
    void SetData(const std::string& key, std::any data, float duration = -1);
    void SetChange(const std::string& key);

    // The cached value whatever its marks; none when there is none. Throws std::bad_any_cast
    // when the value is not a T.
    template <class T>
    std::optional<T> GetTempData(const std::string& key) const {
        const auto found = tempData.find(key);
        if (found == tempData.end() || !found->second.has_value()) return std::nullopt;
        return std::any_cast<T>(found->second);
    }

    // The cached value when it is there, not marked changed and not expired (an expired key is
    // marked changed from then on). Throws std::bad_any_cast when the value is not a T.
    template <class T>
    bool TryGetTempDataIfNoChange(const std::string& key, T& data) {
        if (const auto value = Fresh(key)) {
            data = std::any_cast<T>(*value);
            return true;
        }
        data = T{};
        return false;
    }

private:
    const std::any* Fresh(const std::string& key);
    double Now() const;

    std::unordered_map<std::string, std::any> tempData;
    std::unordered_map<std::string, bool> hasChange;
    std::unordered_map<std::string, double> tempTimeOut;
    std::function<double()> nowSeconds;
};

// A registry of holders, each with its data; `onUpdate` hears the data of the newest holder and
// the count after every change (the loading overlay shows while anyone is registered).
template <class Holder, class Data>
class Registation {
public:
    using OnUpdate = std::function<void(const std::optional<Data>&, size_t)>;
    explicit Registation(OnUpdate onUpdate = {}) : onUpdate(std::move(onUpdate)) {}

    void AddRegister(const Holder& holder, Data data) {
        const Data copy = data;
        dictData.Set(holder, std::move(data));
        if (onUpdate) onUpdate(copy, dictData.Size());
    }
    void RemoveRegister(const Holder& holder) {
        if (!dictData.Erase(holder)) return;
        if (!onUpdate) return;
        if (dictData.Empty()) {
            onUpdate(std::nullopt, 0);
        } else {
            onUpdate(dictData.ValueAt(dictData.Size() - 1), dictData.Size());
        }
    }
    size_t Count() const { return dictData.Size(); }
    bool Contains(const Holder& holder) const { return dictData.Contains(holder); }

private:
    Engine::OrderedMap<Holder, Data> dictData;
    OnUpdate onUpdate;
};

// A map that computes a missing value once with its function and keeps it.
template <class Key, class Value>
class DictTemp {
public:
    explicit DictTemp(std::function<Value(const Key&)> createKeyFunc)
        : createKeyFunc(std::move(createKeyFunc)) {}

    const Value& operator[](const Key& key) {
        if (const Value* found = dictTemp.Find(key)) return *found;
        return dictTemp.Set(key, createKeyFunc(key));
    }

private:
    Engine::OrderedMap<Key, Value> dictTemp;
    std::function<Value(const Key&)> createKeyFunc;
};

}  // namespace Velkar
