/*
 * Fills the combat report popup from one of two payloads: a battle just described by live rows, or
 * a stored attacker/defender report that is first split into rows. The popup hands each side to
 * its own panel, once for the result and rows and once for the name and avatar. A panel reuses the
 * row nodes already placed under its parent, switching on as many as it has data for, and each row
 * fills a card, three totals and three bars. Rows are hidden before each fill and again when the
 * popup hides, so nothing carries over between battles.
 */
#include "battle_view/result/popup_combat_report.h"

#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "records/boot/account_save.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/modes/modes_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/hud_rules.h"
#include "widgets/avatar/avatar_pictures.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar {
namespace {

// The avatar shown for a side whose avatar art is not loaded: by id when known, else a face.
std::string AvatarFace(const std::string& avatar, bool opponent) {
    // The id matters only for the opponent, whose face differs between an empty and a non-empty
    // one; the player's side gets the same face either way.
    if (avatar.empty()) return opponent ? "👹" : "🧙";
    return opponent ? "🥷" : "🧙";
}

// Digits with group separators, independent of the device's language.
std::string Thousands(std::int64_t value) {
    // The sign is taken off first and put back last, otherwise -123456 would gain a separator
    // straight after the minus.
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Works from the right so that an insertion never shifts the positions still to come: 1234567
    // becomes 1234,567 at i = 4, then 1,234,567 at i = 1. Three digits or fewer start at i <= 0
    // and stay as they are.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(size_t(i), ",");
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

void CharacterCombatReport::ShowTotals(const CharacterReport& report,
                                       const ReportPercents& percents) {
    txtTotalDamageDeal->SetText(Thousands(report.TotalDamageDeal));
    txtTotalDamageTaken->SetText(Thousands(report.TotalDamageTaken));
    txtTotalHpHeal->SetText(Thousands(report.TotalHeal));
    // The bar values arrive ready computed and are passed on unscaled; only the texts use the raw
    // totals.
    progressDamageDeal->SetFillAmount(percents.PercentDamageDeal);
    progressTotalDamageTaken->SetFillAmount(percents.PercentDamageTaken);
    progressTotalHpHeal->SetFillAmount(percents.PercentHpHeal);
}

void CharacterCombatReport::InitData(const CombatReportRow& data) {
    if (data.CharModel.IsBoss) {
        characterCardView->SetBossView(data.CharModel.IdInConfig);
    } else {
        characterCardView->SetView(data.CharModel.IdInConfig, data.CharModel.Race,
                                   data.CharModel.Star, data.CharModel.Level(), false,
                                   data.battleState != BattleState::PrizeHunt);
    }
    // The row goes in twice, the second time as its own ReportPercents.
    ShowTotals(data.Report, data);
}

void CharacterCombatReport::InitPvpData(const CombatReportRowPvp& data) {
    // A stored guild-boss fight names its boss like a hero; the hero table tells them apart.
    const ConfigAll* config = GameData::TryConfig();
    const auto* row = config ? config->FollowerCharacterRef.Find(data.CharacterId) : nullptr;
    // Without a loaded config no id counts as a hero, so every row of a guild-boss fight then gets
    // the boss view. Outside those fights the lookup has no effect.
    const bool hero = row && *row;
    if (BattleStateExtension::IsGuildBossState(data.battleState) && !hero) {
        characterCardView->SetBossView(data.CharacterId);
    } else {
        characterCardView->SetView(data.CharacterId, data.Star, data.Level,
                                   data.battleState != BattleState::PrizeHunt);
    }
    ShowTotals(data.Report, data);
}

std::vector<CharacterCombatReport*> PanelCombatReport::Rows() const {
    std::vector<CharacterCombatReport*> rows;
    // Only direct children carrying the row component count, in child order, which decides the row
    // each list entry lands in. Hidden rows are included, since filling has to find them to switch
    // them on again.
    for (const auto& child : reportParent->Children()) {
        if (auto row = child->Get<CharacterCombatReport>()) rows.push_back(row.get());
    }
    return rows;
}

int PanelCombatReport::VisibleRows() const {
    int count = 0;
    for (auto* row : Rows()) count += row->GetNode()->ActiveSelf() ? 1 : 0;
    return count;
}

void PanelCombatReport::Reset() {
    for (auto* row : Rows()) row->GetNode()->SetActive(false);
}

void PanelCombatReport::Banner(bool isWin, std::int64_t totalCp) {
    titleImage->SetTextKey(isWin ? "STRING_VICTORY" : "STRING_DEFEAT");
    titleImage->SetTextColour(isWin ? glm::vec4{1, 0.84F, 0.3F, 1} : glm::vec4{1, 0.4F, 0.4F, 1});
    txtTotalCp->SetText(NumberFormatUtil::FormatMoney(static_cast<double>(totalCp)));
    // Hiding all rows here lets the callers switch on only what they fill: after a report with
    // five heroes, one with three leaves no old rows showing. An empty list shows none.
    Reset();
}

void PanelCombatReport::InitData(const std::vector<CombatReportRow>& listData, bool isWin,
                                 std::int64_t totalCp) {
    Banner(isWin, totalCp);
    const auto rows = Rows();
    // A side with more heroes than rows shows the first ones.
    for (size_t i = 0; i < listData.size() && i < rows.size(); ++i) {
        rows[i]->GetNode()->SetActive(true);
        rows[i]->InitData(listData[i]);
    }
}

void PanelCombatReport::InitDataPvp(const std::vector<CombatReportRowPvp>& listData, bool isWin,
                                    std::int64_t totalCp) {
    Banner(isWin, totalCp);
    const auto rows = Rows();
    for (size_t i = 0; i < listData.size() && i < rows.size(); ++i) {
        rows[i]->GetNode()->SetActive(true);
        rows[i]->InitPvpData(listData[i]);
    }
}

void PanelCombatReport::InitAvatar(const std::string& nickName, const std::string& avatar) {
    txtName->SetText(nickName);
    // The side's own picture, as on its profile; a face only where there is none.
    const Engine::Sprite* picture = AvatarPictures::GetAvatarById(avatar);
    // The sprite is set only when there is one, and the next two lines keep exactly one of picture
    // and face active.
    if (picture) imgAvatarPicture->SetSprite(*picture);
    imgAvatarPicture->GetNode()->SetActive(picture != nullptr);
    imgAvatar->GetNode()->SetActive(picture == nullptr);
    // The side is told by the node's name, so renaming that node in the layout would give the
    // enemy panel the player's face.
    imgAvatar->SetText(AvatarFace(avatar, GetNode()->Name() == "panelReportEnemy"));
}

void PopupCombatReport::OnAwake() {
    btnClose->onClick = Call(&PopupCombatReport::ListenerClickBtnClose);
}

void PopupCombatReport::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    // The payload's type picks the branch. Null or any other type leaves the panels as they are.
    if (const auto report = std::dynamic_pointer_cast<PopupCombatReportData>(data)) {
        txtStage->SetText(report->Stage);
        panelReportPlayer->InitData(report->ListReportPlayer, report->IsPlayerWin,
                                    report->TotalPlayerCp);
        const User* save = GameData::TrySave();
        // Guards the chain of pointers read for the avatar below; if a link is absent the id falls
        // back to "player", and without a save the name is empty.
        const bool main = save && save->inventory && save->inventory->mainCharacter;
        panelReportPlayer->InitAvatar(
            save ? save->name : std::string(),
            main ? save->inventory->mainCharacter->avatarId : std::string("player"));
        // The result is negated for the other side, so one panel always shows victory and the
        // other defeat.
        panelReportEnemy->InitData(report->ListReportEnemy, !report->IsPlayerWin,
                                   report->TotalEnemyCp);
        panelReportEnemy->InitAvatar(report->NicknameDefender.empty()
                                         ? ScreenTexts::Tr("STRING_OPPONENT")
                                         : report->NicknameDefender,
                                     report->AvatarDefender);
    } else if (const auto stored = std::dynamic_pointer_cast<PopupCombatReportPvpData>(data)) {
        // Leaves before the title or either panel is touched.
        if (!stored->Report) return;
        txtStage->SetTextKey(stored->KeyTitle);
        const PvpReportRows rows = ReadPvpReport(*stored->Report, stored->battleState);
        // The attacker always takes the player panel, with name and avatar from the payload rather
        // than from the save.
        panelReportPlayer->InitDataPvp(rows.attacker, stored->Report->attackerWin,
                                       stored->Report->attackerCp);
        panelReportPlayer->InitAvatar(stored->NicknameAttacker, stored->AvatarAttacker);
        panelReportEnemy->InitDataPvp(rows.defender, !stored->Report->attackerWin,
                                      stored->Report->defenderCp);
        panelReportEnemy->InitAvatar(stored->NicknameDefender, stored->AvatarDefender);
    }
}

void PopupCombatReport::OnHidden() {
    // Only the rows are hidden; title, names and avatars keep their last values until the next
    // fill.
    panelReportPlayer->Reset();
    panelReportEnemy->Reset();
    IsAsyncComplete = false;
    Controller::OnHidden();
}

void PopupCombatReport::ListenerClickBtnClose() {
    SceneManager::Instance().Close();
}

}  // namespace Velkar
