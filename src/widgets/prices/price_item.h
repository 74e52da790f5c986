// A cost or amount label with the item's icon, coloured by whether the player can pay.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"

namespace Velkar {

// Every form writes the icon, then rebuilds the layout of its rows a frame later, so a longer
// amount pushes its neighbours instead of overlapping them.
class PriceItem : public Engine::Component {
public:
    VELKAR_CLONE(PriceItem)

    // The amount in white when the player holds it, red otherwise.
    void Init(const std::string& itemId, float amount);
    // Owned (coloured) over required.
    void InitCost(const std::string& itemId, float require, float maxAmount);
    // The player's owned amount over `number`, uncoloured.
    void InitCost(const std::string& itemId, float number);
    void InitNormal(const std::string& itemId, float amount, float maxAmount);
    void InitNormal(const std::string& itemId, float amount);
    void InitPlusNormal(const std::string& itemId, float amount);

    const std::string& Text() const;
    // Rectangles whose layout is rebuilt after a change, in order.
    std::vector<Engine::Node*> updateRects;

protected:
    void OnEnable() override;
    // Shows the item's icon beside the text.
    void Write(const std::string& itemId, std::string text);

private:
    Engine::Task<> RebuildLayout();

    VELKAR_BIND(Engine::UiImage, iconImage);
    VELKAR_BIND(Engine::Label, amountText);
};

}  // namespace Velkar
