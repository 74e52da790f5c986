// The keeper of the seven-day event's record in the save, loaded at start-up and each new day.
#pragma once

#include <memory>

#include "engine/object/object.h"
#include "engine/task/task.h"

namespace Velkar {

class ISevenDayDataHandler {
public:
    virtual ~ISevenDayDataHandler() = default;
    virtual Engine::Task<> InitData() = 0;
    // The event is in the save and ends after now.
    virtual bool CheckActive() const = 0;
};

// Holds nothing of its own: the record lives in the save as `sevenDays`.
class SevenDayDataManager : public Engine::Object, public ISevenDayDataHandler {
public:
    // The keeper of the last load, or null before the first.
    static std::shared_ptr<ISevenDayDataHandler> Current();
    // Makes a new keeper, keeps it as the current one and loads it.
    static Engine::Task<> Load();

    // A refused load is only logged; the save keeps the record it had.
    Engine::Task<> InitData() override;
    bool CheckActive() const override;
};

}  // namespace Velkar
