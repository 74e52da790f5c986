// A highlight under the finger: the target picture shows while a press rests on the object and
// goes as soon as the press leaves it or the object is switched off.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/task/task.h"

namespace Velkar {

namespace Engine {
class Graphic;
}

class HightLightSelect : public Engine::Component {
public:
    VELKAR_CLONE(HightLightSelect)

    // The picture that highlights: the one given, else the one on the node named `targetName`
    // inside the object, else the one on the object itself.
    std::shared_ptr<Engine::Graphic> targetGraphic;
    std::string targetName;
    // How fast the highlight comes up, in whole highlights per second.
    float speed = 10;

    bool IsHighlighting() const { return highlighting; }
    // How far the running highlight has come, 0 to 1.
    float Progress() const { return progress; }

    // The press came onto the object, or left it.
    void OnPointerEnter();
    void OnPointerExit();

protected:
    void OnAwake() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void Update() override;
    void OnDisable() override;

private:
    Engine::Task<> Highlight(std::uint64_t run);
    void ShowTarget(bool shown);

    bool pressOver = false;
    bool highlighting = false;
    float progress = 0;
    std::uint64_t runNumber = 0;
};

}  // namespace Velkar
