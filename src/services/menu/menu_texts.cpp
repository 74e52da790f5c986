/*
 * Builds the menu's unlock lines from a required stage number, either passed in or read from a
 * feature's config row. UnlockTextOfFeature only finds the number and leaves the wording to
 * UnlockTextOfStage.
 */
#include "services/menu/menu_texts.h"

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/ui/core/ui_system.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "services/locale/localization_manager.h"

namespace Velkar::MenuTexts {

std::string UnlockTextOfStage(int requireAreaStage) {
    const int clear = Utilities::GetPreviousStage(requireAreaStage);
    return TrFormat("STRING_UNLOCK_CLEAR_STAGE", Utilities::AreaStageToString(clear));
}

std::string UnlockTextToComplete(int requireAreaStage) {
    // The text takes the area and the stage as two values.
    const std::string areaStage = LocalizationUtilitites::GetAreaStageText(requireAreaStage);
    const auto dash = areaStage.find('-');
    // "3-9" is split into "3" and "9". Without a dash the whole text becomes the first value and
    // the second is empty, so the format still receives two.
    if (dash == std::string::npos) return TrFormat("STRING_UNLOCK_COMPLETED_STAGE", areaStage, "");
    return TrFormat("STRING_UNLOCK_COMPLETED_STAGE", areaStage.substr(0, dash),
                    areaStage.substr(dash + 1));
}

std::string UnlockTextOfFeature(std::string_view feature) {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return {};
    const auto* row = config->UnlockConfigRef.Find(std::string(feature));
    // A feature without a row and a row that is null both give an empty text, as a missing config
    // does.
    if (!row || !*row) return {};
    return UnlockTextOfStage((*row)->require);
}

}  // namespace Velkar::MenuTexts
