// The detail panel of a won prize-hunt battle inside the result popup: the prize of both stakes,
// the fee with its rate and the total earned, with the stake item's icons.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"

namespace Velkar {

class PrizeHuntResultBetInfo : public Engine::Component {
public:
    VELKAR_CLONE(PrizeHuntResultBetInfo)

    void SetData(const std::string& itemId, float change, double feePercent, double fee,
                 double earned);
    void Hide();

    const std::string& PrizeText() const { return txtWinnerPrize->Text(); }
    const std::string& FeeLabel() const { return txtFeeLabel->Text(); }
    const std::string& FeeText() const { return txtFee->Text(); }
    const std::string& EarnedText() const { return txtTotalEarned->Text(); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, txtWinnerPrize);
    VELKAR_BIND(Engine::Label, txtFeeLabel);
    VELKAR_BIND(Engine::Label, txtFee);
    VELKAR_BIND(Engine::Label, txtTotalEarned);
    VELKAR_BIND(Engine::Node, stakeIcons);
    VELKAR_BIND(Engine::Node, earnedIcons);
    VELKAR_BIND(Engine::Button, btnBackground);
    VELKAR_BIND(Engine::Button, btnConfirm);
};

}  // namespace Velkar
