/*
 * Lays a stage's enemy team out over five fixed card slots and leads on to the battle lobby.
 * OnAwake ties each card to its slot number once, OnActive fills or hides the slots, and a tap
 * uses the number to find the enemy in the current data. The same data gives the title and the
 * stage id passed to the lobby.
 */
#include "modes/herotrial/popup_hero_trial_stage_enemies.h"

#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "modes/common/mode_screen.h"
#include "records/modes/modes_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/tool_tip.h"
#include "services/battle_model/lobby_data.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar {

// The position in this list is the slot number, so its order must follow that of the enemies.
std::vector<CharacterCardViewItem*> PopupHeroTrialStageEnemies::Cards() const {
    return {enemy0.Ptr().get(), enemy1.Ptr().get(), enemy2.Ptr().get(), enemy3.Ptr().get(),
            enemy4.Ptr().get()};
}

void PopupHeroTrialStageEnemies::OnAwake() {
    btnBegin->onClick = Call(&PopupHeroTrialStageEnemies::onClickBeginBattle);
    btnClose->onClick = Call(&PopupHeroTrialStageEnemies::OnKeyBack);
    const auto cards = Cards();
    // The slot is captured by value and the enemy looked up at the tap, so the handlers stay right
    // when another team is shown.
    for (int slot = 0; slot < kSlots; ++slot)
        cards[static_cast<std::size_t>(slot)]->Button().onClick = [this, slot] {
            OnEnemyClick(slot);
        };
}

void PopupHeroTrialStageEnemies::OnActive(std::shared_ptr<Data> open) {
    Controller::OnActive(open);
    data = std::dynamic_pointer_cast<PopupHeroTrialStageEnemiesData>(open);
    if (!data) data = std::make_shared<PopupHeroTrialStageEnemiesData>();
    const auto cards = Cards();
    for (std::size_t slot = 0; slot < cards.size(); ++slot) {
        // Slots past the end of the list get an empty Ref: with three enemies, slots 3 and 4 are
        // hidden.
        const Ref<HeroTrialEnemyResponse> enemy =
            slot < data->enemies.size() ? data->enemies[slot] : Ref<HeroTrialEnemyResponse>();
        // The card's parent is switched, so whatever else sits in that slot goes with it;
        // ShownEnemies reads the same node.
        cards[slot]->GetNode()->Parent()->SetActive(static_cast<bool>(enemy));
        if (!enemy) continue;
        cards[slot]->SetBoss(false);
        cards[slot]->SetView(enemy->followerId, enemy->star, enemy->level, true);
    }
    txtTitle->SetText(Engine::FormatText(ScreenTexts::Tr("STRING_HR_STAGE"), data->stageId));
    txtInfo->SetText(ScreenTexts::Tr("STRING_HR_STAGE_INFOR_" + std::to_string(data->stageId)));
    IsAsyncComplete = true;
}

int PopupHeroTrialStageEnemies::ShownEnemies() const {
    int shown = 0;
    for (const auto* card : Cards())
        if (card->GetNode()->Parent()->ActiveSelf()) ++shown;
    return shown;
}

void PopupHeroTrialStageEnemies::OnEnemyClick(int slot) {
    if (!data || slot < 0 || slot >= static_cast<int>(data->enemies.size())) return;
    const auto& enemy = data->enemies[static_cast<std::size_t>(slot)];
    if (!enemy) return;
    if (auto* tooltip = ToolTipController::TryInstance())
        tooltip->ShowToolTipMessage(ScreenTexts::Tr("TOOLTIP_ICON_" + enemy->followerId));
}

Engine::Task<> PopupHeroTrialStageEnemies::onClickBeginBattle() {
    auto lobby = std::make_shared<LobbyViewData>(BattleState::HeroTrial);
    // Falls back to stage 0 when the popup has no data yet.
    lobby->IdStage = std::to_string(data ? data->stageId : 0);
    co_await SceneManager::Instance().AsyncView(std::string(kLobbyBattleScene), true, lobby);
}

}  // namespace Velkar
