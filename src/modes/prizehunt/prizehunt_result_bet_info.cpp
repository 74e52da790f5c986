/*
 * Fills and hides the panel that breaks down a won battle: SetData turns the raw amounts into text
 * through PrizeHuntRules, and either button closes the panel.
 */
#include "modes/prizehunt/prizehunt_result_bet_info.h"

#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "modes/common/mode_screen.h"
#include "modes/prizehunt/prizehunt_rules.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"

namespace Velkar {

void PrizeHuntResultBetInfo::OnAwake() {
    btnBackground->onClick = [this] { Hide(); };
    btnConfirm->onClick = [this] { Hide(); };
}

void PrizeHuntResultBetInfo::Hide() {
    GetNode()->SetActive(false);
}

// Only fills the panel; it does not activate the node, so showing it again after Hide is the
// caller's step.
void PrizeHuntResultBetInfo::SetData(const std::string& itemId, float change, double feePercent,
                                     double fee, double earned) {
    txtFeeLabel->SetText(Engine::FormatText("{0} {1}%", ScreenTexts::Tr("STRING_PZ_FEE"),
                                            PrizeHuntRules::PlainNumber(feePercent)));
    txtFee->SetText(PrizeHuntRules::FeeAmountText(fee));
    txtWinnerPrize->SetText(PrizeHuntRules::PrizeOfChange(change));
    txtTotalEarned->SetText(PrizeHuntRules::PlainNumber(earned));
    IconManager* icons = IconManager::TryInstance();
    const Engine::Sprite* icon = icons ? icons->GetItemIcon(itemId) : nullptr;
    // Both rows get the same sprite. Children without an image are skipped, and when no icon is
    // found the images keep the sprite they had.
    for (const Engine::Node* row : {stakeIcons.Ptr().get(), earnedIcons.Ptr().get()}) {
        for (const auto& child : row->Children()) {
            if (auto image = child->Get<Engine::UiImage>(); image && icon) image->SetSprite(*icon);
        }
    }
}

}  // namespace Velkar
