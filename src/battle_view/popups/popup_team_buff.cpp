/*
 * Fills a fixed set of labels and icons from the team-buff table and the list of earned buff ids.
 * Activation turns table rows into display rows, BuildTeamBuffTexts matches them to the labels
 * found under arrTextBuff, and the results are written back by index. Hiding clears the labels for
 * the next showing.
 */
#include "battle_view/popups/popup_team_buff.h"

#include "core/text/number_format.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"
#include "records/battle/battle_config.h"
#include "records/core/config_all.h"
#include "screens/common/screen_texts.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/hud_rules.h"

namespace Velkar {

void PopupTeamBuff::OnAwake() {}

// Children without a Label are skipped, so an index counts labels, not children. The pointers are
// borrowed from the nodes and are fetched anew for each use.
std::vector<Label*> PopupTeamBuff::TextFields() const {
    std::vector<Label*> fields;
    for (const auto& child : arrTextBuff->Children()) {
        if (auto label = child->Get<Label>()) fields.push_back(label.get());
    }
    return fields;
}

void PopupTeamBuff::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    // Set before the payload check, so a showing without buff data also counts as complete.
    IsAsyncComplete = true;
    const auto buffs = std::dynamic_pointer_cast<PopupTeamBuffData>(data);
    if (!buffs) return;
    std::vector<TeamBuffRowText> rows;
    if (const ConfigAll* config = BattleData::TryConfig()) {
        for (const auto& row : config->TeamBuff) {
            rows.push_back({row->id, row->condition == TeamBuffCondition::Transcended,
                            Utilities::GetInfoTeamBuff(row->stat, ScreenTexts::Tr)});
        }
    }
    const auto fields = TextFields();
    const TeamBuffTexts texts =
        BuildTeamBuffTexts(rows, buffs->ListBuffId, static_cast<int>(fields.size()));
    for (size_t i = 0; i < fields.size(); ++i) fields[i]->SetText(texts.fields[i]);
    for (size_t i = 0; i < texts.icons.size(); ++i) {
        // A negative entry leaves that icon untouched; 1 shows it in colour, 0 greys it.
        if (texts.icons[i] >= 0) SetBuffIconActive(static_cast<int>(i), texts.icons[i] == 1);
    }
}

void PopupTeamBuff::OnHidden() {
    for (Label* field : TextFields()) {
        field->SetText("");
        field->SetTextColour({1, 1, 1, 1});
    }
    Controller::OnHidden();
}

// Indices outside the icon row are ignored. The CanvasGroup is added on first use, so the layout
// need not supply one.
void PopupTeamBuff::SetBuffIconActive(int index, bool isActive) {
    if (index < 0 || index >= static_cast<int>(buffIconTransforms->Children().size())) return;
    const auto& group = buffIconTransforms->Children()[static_cast<size_t>(index)];
    auto canvasGroup = group->Get<Engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = group->Add<Engine::CanvasGroup>();
    canvasGroup->greyed = !isActive;
}

}  // namespace Velkar
