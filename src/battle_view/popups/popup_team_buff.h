// The team-buff list "s_teamBuff": every faction buff of the team-buff table with its bonus,
// those that one side has earned marked in colour.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/node.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"
#include "services/battle_model/team_buff_data.h"

namespace Velkar {

class PopupTeamBuff : public Controller {
public:
    static constexpr std::string_view kScene = kTeamBuffScene;
    using PopupTeamBuffData = Velkar::PopupTeamBuffData;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    void SetBuffIconActive(int index, bool isActive);

protected:
    void OnAwake() override;

private:
    std::vector<Label*> TextFields() const;

    VELKAR_BIND(Engine::Node, arrTextBuff);
    VELKAR_BIND(Engine::Node, buffIconTransforms);
};

}  // namespace Velkar
