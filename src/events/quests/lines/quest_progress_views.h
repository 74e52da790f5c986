// The short quest lines of a won battle's result: how close the player is to finishing quests
// and, after a campaign battle, how many stages remain until the next feature opens.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "events/quests/quest_helper.h"

namespace Velkar {

// One line: the quest sentence with its counter, green with a tick once done, or the ready text
// of the unlock line.
class ItemQuestProgressView : public Engine::Component {
public:
    VELKAR_CLONE(ItemQuestProgressView)
    using ClickAction = std::function<void(ItemQuestProgressView&)>;

    void Init(const ProgressObjectQuest& line, ClickAction onClick);
    const ProgressObjectQuest& Data() const { return data; }
    bool Ticked() const;
    const std::string& Text() const;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, txtContent);
    VELKAR_BIND(Engine::Button, btnClick);
    VELKAR_BIND(Engine::Node, check);

    ProgressObjectQuest data;
    ClickAction Onclick;
};

// The list of lines; each line passes itself to the click action.
class ListQuestProgressViewWinning : public Engine::Component {
public:
    VELKAR_CLONE(ListQuestProgressViewWinning)

    void InitProgress(const std::vector<ProgressObjectQuest>& lines,
                      std::function<void(ItemQuestProgressView&)> onProcessClick);
    const std::vector<std::shared_ptr<ItemQuestProgressView>>& Lines() const { return pool; }

private:
    VELKAR_BIND(ItemQuestProgressView, lineTemplate);

    std::vector<std::shared_ptr<ItemQuestProgressView>> pool;
};

}  // namespace Velkar
