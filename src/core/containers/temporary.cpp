/*
 * Keeps each cached value beside a changed mark and an optional expiry time under the same key;
 * SetData renews all three, and Fresh withholds the value once the mark is set or the time has
 * passed.
 */
#include "core/containers/temporary.h"

#include "engine/task/loop.h"
#include "engine/time/clock.h"

namespace Velkar {

Temporary::Temporary(std::function<double()> nowSeconds) : nowSeconds(std::move(nowSeconds)) {}

double Temporary::Now() const {
    if (nowSeconds) return nowSeconds();
    return Engine::Loop::Current().Time().RealTimeMs() / 1000.0;
}

void Temporary::SetData(const std::string& key, std::any data, float duration) {
    hasChange[key] = false;
    tempData[key] = std::move(data);
    // Without this, an answer stored with no duration would inherit the previous one's expiry.
    tempTimeOut.erase(key);
    if (duration != -1) tempTimeOut[key] = Now() + duration;
}

void Temporary::SetChange(const std::string& key) {
    hasChange[key] = true;
}

const std::any* Temporary::Fresh(const std::string& key) {
    // Stored at 100 with a duration of 30, a value is fresh at 130 and stale just after, until the
    // next SetData.
    if (const auto expiry = tempTimeOut.find(key);
        expiry != tempTimeOut.end() && Now() > expiry->second) {
        hasChange[key] = true;
    }
    const auto found = tempData.find(key);
    if (found == tempData.end() || !found->second.has_value()) return nullptr;
    if (const auto mark = hasChange.find(key); mark != hasChange.end() && mark->second) {
        return nullptr;
    }
    return &found->second;
}

}  // namespace Velkar
