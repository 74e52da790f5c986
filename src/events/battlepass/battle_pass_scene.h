// The battle pass screen: the season panel with its level track, the quest pages and the
// premium purchase panel over them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "events/battlepass/battle_pass_quest_page.h"
#include "events/battlepass/panel_battle_pass.h"
#include "screens/manager/controller.h"

namespace Velkar {

class BattlePassScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_BattlePass";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnKeyBack() override;

    // Draws the season panel and the quest pages again from the save (after a purchase or a
    // claim).
    void OnRefreshBuyBattlePass();
    void OnClickMoreCurrency();
    // The menu's pass badge follows what is left to claim.
    void RefreshBadges();

    PanelBattlePass& Panel() const { return *panelBattlePass; }
    BattlePassQuestPage& QuestPage() const { return *battlePassQuestPage; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Button, btnMoreCurrency);
    VELKAR_BIND(PanelBattlePass, panelBattlePass);
    VELKAR_BIND(BattlePassQuestPage, battlePassQuestPage);
};

}  // namespace Velkar
