// A button whose text, look, colours and whether it can be pressed follow a status: the claim,
// claimed and locked buttons of reward rows.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/scene/component.h"

namespace Velkar::Engine {
class Button;
class Node;
}  // namespace Velkar::Engine

namespace Velkar {

class StatusButton : public Engine::Component {
public:
    VELKAR_CLONE(StatusButton)

    enum class Status { Status1 = 0, Status2 = 1, Status3 = 2 };
    static constexpr Status CantActive = Status::Status1;
    static constexpr Status CanActive = Status::Status2;
    static constexpr Status Activated = Status::Status3;

    // The look of one status. `background` names a button style of the theme.
    struct Config {
        Status status = Status::Status1;
        std::string text;
        bool isNotLocalization = false;
        bool interactable = true;
        std::string background;
        bool applyColor = false;
        glm::vec4 colorText{1, 1, 1, 1};
        bool applyBackgroundColor = false;
        glm::vec4 colorBackground{1, 1, 1, 1};
    };

    std::vector<Config> configs;
    std::function<void()> onClick;

    // Applies the first config of `status`; throws std::out_of_range "Config <name> not found"
    // (and changes nothing) when there is none.
    void Init(Status status, std::function<void()> action);
    void SetOnClick(std::function<void()> action) { onClick = std::move(action); }
    // The red dot (a child "redot"), when the button has one.
    void RedDot(bool shown);
    std::optional<Status> Current() const { return current; }

    static std::string_view StatusName(Status status);
    // The claim button of reward rows: locked, claim (gold, with a red dot) and claimed.
    static std::vector<Config> ClaimConfigs();

protected:
    void OnAwake() override;

private:
    Engine::Button& GetButton() const;
    std::optional<Status> current;
};

}  // namespace Velkar
