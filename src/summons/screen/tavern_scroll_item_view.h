// One cell of the summon screen's group selector: the group's picture and name, a highlight
// while its group is shown, and for the faction group the time until the offer changes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"

namespace Velkar {

// What the cells ask of the screen that holds them.
class ITavernScrollItemViewDelegate {
public:
    virtual ~ITavernScrollItemViewDelegate() = default;
    // The group the screen shows now.
    virtual int CurrentIndex() const = 0;
};

class TavernScrollItemView : public Engine::Component {
public:
    VELKAR_CLONE(TavernScrollItemView)

    struct ViewData {
        std::string sprite;
        std::int64_t endTime = 0;  // Unix ms; 0 shows no countdown
        int index = 0;             // the group
    };

    void SetData(const ViewData& viewData);
    // The highlight follows the delegate's current group.
    void RefreshCellView();
    const ViewData* CurrentData() const { return hasData ? &currentData : nullptr; }
    bool Highlighted() const;

    std::function<void(int)> OnClick;
    std::function<void()> OnNextClick;
    std::function<void()> OnPriviousClick;
    std::function<void()> OnEndTime;
    ITavernScrollItemViewDelegate* Delegate = nullptr;

protected:
    void OnAwake() override;
    void OnEnable() override;

private:
    void StartCountdown();
    Engine::Task<> Countdown(std::int64_t endTime);

    VELKAR_BIND(Engine::Node, highlightObject);
    VELKAR_BIND(Engine::Label, mainImage);
    VELKAR_BIND(Engine::Button, mainButton);
    VELKAR_BIND(Engine::Label, cdText);

    ViewData currentData;
    bool hasData = false;
};

}  // namespace Velkar
