// A star display that shows the one child named for a grade ("11-12-13" answers 11, 12, 13).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/scene/binding.h"

namespace Velkar {

// Screens name the children of `parrrentObj` after the grades each look stands for.
class RarityStarUI : public Engine::Component {
public:
    VELKAR_CLONE(RarityStarUI)

    // Built on first use for the current `parrrentObj` (a copied display builds its own); a grade
    // named twice keeps its first child.
    const std::map<std::string, std::weak_ptr<Engine::Node>>& DictObj();
    void Active(int star);
    // Hides every look, then shows the one for the text; an unknown text leaves all hidden.
    void Active(const std::string& rarity);

private:
    std::map<std::string, std::weak_ptr<Engine::Node>> dictObj;
    std::weak_ptr<Engine::Node> builtFor;

    VELKAR_BIND(Engine::Node, parrrentObj);
};

}  // namespace Velkar
