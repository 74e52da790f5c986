// A plain icon with its amount: the smallest picture of an item, where a full item cell would
// be too much.
#pragma once

#include <string>

#include "engine/scene/binding.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"

namespace Velkar {

class DrumvaleItem : public Engine::Component {
public:
    VELKAR_CLONE(DrumvaleItem)

    // The item's icon and the amount in short form ("125K").
    void SetView(const std::string& itemId, double amount);

private:
    VELKAR_BIND(Engine::UiImage, imgMain);
    VELKAR_BIND(Engine::Label, txtMain);
};

}  // namespace Velkar
