// The combat report "s_combatReport": both sides of one battle hero by hero (damage dealt,
// damage taken, health healed), each as a number and as a bar against the battle's best.
#pragma once

#include <string>
#include <vector>

#include "battle/report/combat_report_rules.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/manager/controller.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar {

// One hero row of a report panel.
class CharacterCombatReport : public Engine::Component {
public:
    VELKAR_CLONE(CharacterCombatReport)
    void InitData(const CombatReportRow& data);
    void InitPvpData(const CombatReportRowPvp& data);

private:
    void ShowTotals(const CharacterReport& report, const ReportPercents& percents);

    VELKAR_BIND(CharacterCardViewItem, characterCardView);
    VELKAR_BIND(Label, txtTotalDamageDeal);
    VELKAR_BIND(Label, txtTotalDamageTaken);
    VELKAR_BIND(Label, txtTotalHpHeal);
    VELKAR_BIND(UiImage, progressDamageDeal);
    VELKAR_BIND(UiImage, progressTotalDamageTaken);
    VELKAR_BIND(UiImage, progressTotalHpHeal);
};

// One side of the report: banner, name, avatar, total power and the hero rows.
class PanelCombatReport : public Engine::Component {
public:
    VELKAR_CLONE(PanelCombatReport)
    void InitData(const std::vector<CombatReportRow>& listData, bool isWin, std::int64_t totalCp);
    void InitDataPvp(const std::vector<CombatReportRowPvp>& listData, bool isWin,
                     std::int64_t totalCp);
    void InitAvatar(const std::string& nickName, const std::string& avatar);
    void Reset();
    int VisibleRows() const;

private:
    void Banner(bool isWin, std::int64_t totalCp);
    std::vector<CharacterCombatReport*> Rows() const;

    VELKAR_BIND(Label, titleImage);
    VELKAR_BIND(Label, txtName);
    VELKAR_BIND(Label, imgAvatar);
    VELKAR_BIND(Engine::UiImage, imgAvatarPicture);
    VELKAR_BIND(Label, txtTotalCp);
    VELKAR_BIND(Engine::Node, reportParent);
};

class PopupCombatReport : public Controller {
public:
    static constexpr std::string_view kScene = kCombatReportScene;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    void ListenerClickBtnClose();

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(PanelCombatReport, panelReportPlayer);
    VELKAR_BIND(PanelCombatReport, panelReportEnemy);
    VELKAR_BIND(Button, btnClose);
    VELKAR_BIND(Label, txtStage);
};

}  // namespace Velkar
