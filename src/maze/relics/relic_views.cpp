/*
 * Looks up relic rows in the config, turns them into coloured names, descriptions and power
 * percentages, and fills the bag's cells and the summary by rarity with them. RelicTexts holds the
 * lookups; a missing config or row yields a null row, an empty name or a white colour, so callers
 * test Find before reading a row. Tapping a cell opens the relic choice in bag view with that one
 * relic. The summary is recomputed from the full list of ids at each Init of its controller.
 */
#include "maze/relics/relic_views.h"

#include <array>

#include <fmt/format.h>

#include "core/state/game_data.h"
#include "engine/animation/tween/tweens.h"
#include "engine/layout/layout.h"
#include "engine/scene/node.h"
#include "engine/text/letter_case.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_system.h"
#include "engine/values/number.h"
#include "maze/relics/relic_screens.h"
#include "records/core/config_all.h"
#include "records/maze/maze_config.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "services/menu/menu_bars_when_closed.h"
#include "widgets/controls/rarity_star_ui.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

namespace {

constexpr double kFadeInSeconds = 0.3;
// Gives the order of the summary rows; a relic of another rarity is counted in none of them.
constexpr std::array<std::string_view, 3> kRarities{"Legendary", "Elite", "Rare"};

// The summary's own colours of the amounts.
std::string_view AmountColour(std::string_view rarity) {
    // Anything other than Rare and Elite falls through to the last colour, which is the one
    // Legendary uses.
    if (rarity == "Rare") return "#23D0FB";
    if (rarity == "Elite") return "#FA86FD";
    return "#F9A125";
}

}  // namespace

// ---- Shared texts -------------------------------------------------------------------------

const MazeRelicConfig* RelicTexts::Find(const std::string& relicId) {
    // Null covers three cases: no config, no entry for the id, and an entry whose TryGet yields
    // nothing.
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return nullptr;
    const auto* found = config->MazeRelicsRef.Find(relicId);
    return found ? found->TryGet() : nullptr;
}

std::string RelicTexts::GetColor(const std::string& rarity) {
    const ConfigAll* config = GameData::TryConfig();
    const auto* found = config ? config->RelicRarityConfigRef.Find(rarity) : nullptr;
    // Tests both the pointer and the entry it points to before reading the colour.
    return found && *found ? (*found)->nameColor : std::string("#FFFFFF");
}

std::string RelicTexts::PowerText(float cpIncrease) {
    // Rounds to a tenth of a percent, with ties going to the even digit: 0.0625 becomes 62.5, then
    // 62, and so 6.2 percent.
    const double tenths = Engine::RoundHalfEven(static_cast<double>(cpIncrease) * 1000.0);
    return "+" + Engine::DoubleText(tenths / 10.0) + "%";
}

// Race names gain a prefix, so "Human" gives "Race_Human", while "Far" and "Close" pass unchanged.
// Anything else gives an empty string, which the choice card takes as having no target image.
std::string RelicTexts::GetTargetImage(const std::string& targetIcon) {
    if (targetIcon == "Immortal" || targetIcon == "Human" || targetIcon == "Transcended" ||
        targetIcon == "Machine" || targetIcon == "Beast")
        return "Race_" + targetIcon;
    if (targetIcon == "Far" || targetIcon == "Close") return targetIcon;
    return {};
}

std::string RelicTexts::Name(const std::string& relicId) {
    const MazeRelicConfig* row = Find(relicId);
    if (!row) return {};
    return "<color=" + GetColor(row->rarity) + ">" + ScreenTexts::Tr("STRING_" + relicId) +
           "</color>";
}

// Builds the text key from the id alone, without checking that the relic has a config row.
std::string RelicTexts::Description(const std::string& relicId) {
    return ScreenTexts::Tr("STRING_DESC_" + relicId);
}

// ---- One relic of the bag -----------------------------------------------------------------

void RelicItem::OnAwake() {
    mainButton->onClick = Call(&RelicItem::OnTap);
}

void RelicItem::OnEnable() {
    mainCanvasGroup->alpha = 0;
    Engine::FadeTo(*mainCanvasGroup, 1.0f, kFadeInSeconds);
}

// The data is stored even when the id has no config row; in that case the texts and icon are left
// untouched, while the bag parts are still set.
void RelicItem::Init(ViewData data) {
    viewData = std::move(data);
    if (const MazeRelicConfig* row = RelicTexts::Find(viewData.relicId)) {
        nameText->SetText(RelicTexts::Name(viewData.relicId));
        descriptionText->SetText(RelicTexts::Description(viewData.relicId));
        rarityText->Active(row->rarity);
        iconImage->SetSprite(row->icon);
        powerText->SetText(RelicTexts::PowerText(row->cpIncrease));
    }
    bagDeactiveObject->SetActive(!viewData.bagView);
}

// Reads the id at the time of the tap, so a reused cell opens the relic it was last given.
void RelicItem::OnTap() {
    auto open = std::make_shared<PopupChooseRelic::ViewData>();
    open->relics = {viewData.relicId};
    open->bagView = true;
    (void)SceneManager::Instance().AsyncView(std::string(PopupChooseRelic::kScene), false, open);
}

// ---- Rarity summary -----------------------------------------------------------------------

void RelicRaritySlotView::Init(ViewData data) {
    viewData = std::move(data);
    Refresh();
}

void RelicRaritySlotView::Refresh() {
    // Icon names are lower case, so "Elite" asks for "relic_elite".
    iconImage->SetSprite("relic_" + Engine::ToLowerAscii(viewData.relicRarity));
    amountText->SetText(
        fmt::format("<color={0}>{1}</color>", AmountColour(viewData.relicRarity), viewData.amount));
    UpdatePowerText();
}

void RelicRaritySlotView::UpdatePowerText() {
    // A row without a power label is allowed and simply shows no total.
    if (powerText) powerText->SetText(RelicTexts::PowerText(viewData.totalCpIncrease));
}

// Goes through the whole list once for each rarity, so three rows come out even if some have an
// amount of zero. An id listed twice counts twice. Two Rare relics of 0.05 and 0.1 give a row with
// amount 2 and a total of about 0.15.
void RelicRaritySlotController::Init(const std::vector<std::string>& relicIds) {
    std::vector<RelicRaritySlotView::ViewData> rows;
    for (std::string_view rarity : kRarities) {
        RelicRaritySlotView::ViewData row{std::string(rarity)};
        for (const std::string& id : relicIds) {
            const MazeRelicConfig* relic = RelicTexts::Find(id);
            // Ids without a config row are left out of both the amount and the total.
            if (!relic || relic->rarity != rarity) continue;
            ++row.amount;
            row.totalCpIncrease += relic->cpIncrease;
        }
        rows.push_back(row);
    }
    ContainerUtilities::UpdateContainer<RelicRaritySlotView, RelicRaritySlotView::ViewData>(
        pools, rowTemplate->Get<RelicRaritySlotView>(), *rowTemplate->ParentPtr(), rows,
        [](RelicRaritySlotView& view, const RelicRaritySlotView::ViewData& row, int) {
            view.Init(row);
        });
}

void RegisterRelicRarityRows(Engine::LayoutLoader& layouts) {
    // Makes repeated calls harmless: the two controllers are registered together, so finding one
    // name is taken to mean both are there.
    if (layouts.HasController("RelicRaritySlotController")) return;
    layouts.RegisterController<RelicRaritySlotView>("RelicRaritySlotView");
    layouts.RegisterController<RelicRaritySlotController>("RelicRaritySlotController");
}

}  // namespace Velkar
