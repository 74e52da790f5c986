/*
 * Shows one VIP level at a time: its quest rewards as item cells and its perks as one block of
 * text. OnActive takes the level from the opening data and the arrows move it by one; each path
 * ends in ShowInfo, which redraws everything from the configuration. The reward cells live in a
 * pool that OnAwake starts and ShowInfo grows, and a cell's active flag tells whether it is in
 * use.
 */
#include "shop/vip/popup_vip_info.h"

#include "core/text/compact_parsers.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/events/quest_config.h"
#include "records/shop/vip_config.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "shop/vip/vip_rules.h"
#include "widgets/items/item_views.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

const ConfigAll* Config() {
    if (!ServerManager::HasInstance()) return nullptr;
    return ServerManager::Instance().DataConfigs.TryGet();
}

// The row of a level, or null past the table.
const VipConfig* Level(const ConfigAll& config, int level) {
    // The level is the index into the table. The test comes before the cast, as -1 would turn into
    // a huge unsigned index; ShowInfo asks for -1 when it shows level 0.
    if (level < 0 || level >= static_cast<int>(config.VipConfig.size())) return nullptr;
    return config.VipConfig[static_cast<std::size_t>(level)].TryGet();
}

}  // namespace

void PopupVipInfo::OnAwake() {
    inventoryItemPrefab->SetTemplate(true);
    for (int i = 0; i < kStartCells; ++i) NewCell()->GetNode()->Parent()->SetActive(false);
    btnClose->onClick = Call(&PopupVipInfo::OnTapBtnClose);
    btnOk->onClick = Call(&PopupVipInfo::OnTapBtnClose);
    btnPrev->onClick = Call(&PopupVipInfo::ListenerClickBtnPrev);
    btnNext->onClick = Call(&PopupVipInfo::ListenerClickBtnNext);
    const ConfigAll* config = Config();
    // Row 0 is level 0, so a table of 11 rows ends at level 10.
    maxLevelVip = config ? static_cast<int>(config->VipConfig.size()) - 1 : 0;
}

// The pool keeps the wrapper node, while the caller gets the InventoryItem on its inner `cell`
// node. Callers switch the wrapper through that node's Parent(), so `cell` has to stay a direct
// child of it.
std::shared_ptr<InventoryItem> PopupVipInfo::NewCell() {
    auto cell = Engine::Instantiate(inventoryItemPrefab.Ptr(), rewardRow->Self<Engine::Node>());
    cell->SetTemplate(false);
    listInventoryItems.push_back(cell);
    return cell->FindDeep("cell")->Get<InventoryItem>();
}

void PopupVipInfo::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    const auto open = std::dynamic_pointer_cast<PopupVipInfoData>(data);
    if (!open) return;
    currentVipLevel = open->vipLevel;
    ShowInfo();
}

void PopupVipInfo::OnHidden() {
    for (const auto& cell : listInventoryItems) cell->SetActive(false);
    Controller::OnHidden();
}

void PopupVipInfo::ShowInfo() {
    // The visible arrows keep the level in range; the click handlers rely on this and do no test
    // of their own.
    btnNext->GetNode()->SetActive(currentVipLevel < maxLevelVip);
    btnPrev->GetNode()->SetActive(currentVipLevel > 1);
    txtVipReward->SetText(Engine::FormatText(Tr("STRING_VIP_REWARD"), currentVipLevel));

    const ConfigAll* config = Config();
    // Frees the whole pool before the configuration is tested, so a redraw without one does not
    // keep the last level's rewards.
    for (const auto& cell : listInventoryItems) cell->SetActive(false);
    bool anyReward = false;
    if (config != nullptr) {
        for (const auto& row : config->CampaignQuestConfig) {
            if (!row || row->typeCampaign != CampaignQuestType::ReachVIPLevel ||
                row->requireNumber != currentVipLevel) {
                continue;
            }
            for (const auto& [id, amount] : Utilities::ParseStringToDictReward(row->reward)) {
                std::shared_ptr<Engine::Node> free;
                // Takes the first free cell and makes a new one only when all are in use: seven
                // rewards reuse the five starting cells and add two, which stay in the pool for
                // later levels.
                for (const auto& cell : listInventoryItems) {
                    if (!cell->ActiveSelf()) {
                        free = cell;
                        break;
                    }
                }
                std::shared_ptr<InventoryItem> view =
                    free ? free->FindDeep("cell")->Get<InventoryItem>() : NewCell();
                if (free) free->SetActive(true);
                view->GetNode()->Parent()->SetActive(true);
                view->Init(id, static_cast<float>(amount), 0, 1);
                anyReward = true;
            }
            // Only the first matching quest counts; later rows for the same level are not read.
            break;
        }
    }
    txtNoReward->GetNode()->SetActive(!anyReward);

    const VipConfig* shown = config ? Level(*config, currentVipLevel) : nullptr;
    // Level 0 has no row below it and is compared with itself.
    const VipConfig* below = config ? Level(*config, currentVipLevel - 1) : nullptr;
    std::string text;
    if (shown != nullptr) {
        const int defaultLimit =
            config->GameplayConfig ? config->GameplayConfig->defaultLimitChar : 0;
        for (const auto& line : VipRules::DetailLines(*shown, below ? *below : *shown, defaultLimit,
                                                      Tr("TIME_HOUR"), Tr("STRING_DAYS"))) {
            text += Engine::FormatText(Tr(line.key), line.value) + "\n";
        }
    }
    txtContentBenefit->SetText(text);
}

std::vector<std::shared_ptr<InventoryItem>> PopupVipInfo::ShownCells() const {
    std::vector<std::shared_ptr<InventoryItem>> shown;
    for (const auto& cell : listInventoryItems) {
        if (cell->ActiveSelf()) shown.push_back(cell->FindDeep("cell")->Get<InventoryItem>());
    }
    return shown;
}

void PopupVipInfo::ListenerClickBtnNext() {
    ++currentVipLevel;
    ShowInfo();
}

void PopupVipInfo::ListenerClickBtnPrev() {
    --currentVipLevel;
    ShowInfo();
}

void PopupVipInfo::OnTapBtnClose() {
    SceneManager::Instance().Close();
}

// PopupVipLevelUp passes the text fully formatted, with the colour tag already around a gained
// perk.
void VipBenefitView::InitBenefit(const std::string& text) {
    benefitText->SetText(text);
}

}  // namespace Velkar
