// Relics as the player reads them: one relic's cell, the rarity summary rows, and the texts,
// colours and pictures every relic view shares.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "widgets/controls/rarity_star_ui.h"

namespace Velkar::Engine {
class LayoutLoader;
}

namespace Velkar {

struct MazeRelicConfig;

namespace RelicTexts {
// The relic's row, or null for an id the configuration does not know.
const MazeRelicConfig* Find(const std::string& relicId);
// The rich-text colour of relic names of a rarity; white without a row.
std::string GetColor(const std::string& rarity);
// "+12.5%" of a fraction, one decimal at most, halves to the even digit.
std::string PowerText(float cpIncrease);
// The picture of the heroes a relic concerns; empty for "All" and for unknown values.
std::string GetTargetImage(const std::string& targetIcon);
std::string Name(const std::string& relicId);
std::string Description(const std::string& relicId);
}  // namespace RelicTexts

// One relic of the bag; a tap shows it raised in the relic popup's reading mode.
class RelicItem : public Engine::Component {
public:
    VELKAR_CLONE(RelicItem)

    struct ViewData {
        std::string relicId;
        bool bagView = false;
    };
    void Init(ViewData data);
    void OnTap();
    const std::string& RelicId() const { return viewData.relicId; }

protected:
    void OnAwake() override;
    void OnEnable() override;

private:
    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(RarityStarUI, rarityText);
    VELKAR_BIND(Engine::UiImage, iconImage);
    VELKAR_BIND(Engine::Label, descriptionText);
    VELKAR_BIND(Engine::Label, powerText);
    VELKAR_BIND(Engine::Button, mainButton);
    VELKAR_BIND(Engine::CanvasGroup, mainCanvasGroup);
    VELKAR_BIND(Engine::Node, bagDeactiveObject);
    ViewData viewData;
};

// One rarity's row of the summary: how many relics of it and the power they add together.
class RelicRaritySlotView : public Engine::Component {
public:
    VELKAR_CLONE(RelicRaritySlotView)

    struct ViewData {
        std::string relicRarity;
        int amount = 0;
        float totalCpIncrease = 0;
    };
    void Init(ViewData data);
    void Refresh();
    void UpdatePowerText();
    const ViewData& Data() const { return viewData; }

private:
    VELKAR_BIND(Engine::UiImage, iconImage);
    VELKAR_BIND(Engine::Label, amountText);
    VELKAR_BIND(Engine::Label, powerText);
    ViewData viewData;
};

// The three summary rows, always Legendary, Elite and Rare.
class RelicRaritySlotController : public Engine::Component {
public:
    VELKAR_CLONE(RelicRaritySlotController)

    void Init(const std::vector<std::string>& relicIds);
    const std::vector<std::shared_ptr<RelicRaritySlotView>>& Rows() const { return pools; }

private:
    VELKAR_BIND(Engine::Node, rowTemplate);
    std::vector<std::shared_ptr<RelicRaritySlotView>> pools;
};

// The summary rows' controllers, for every screen that shows the summary (the relic bag, the
// pre-battle lobby); registering them a second time does nothing.
void RegisterRelicRarityRows(Engine::LayoutLoader& layouts);

}  // namespace Velkar
