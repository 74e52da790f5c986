// One level of the battle pass track: its number, the free and premium reward cells, and the
// two rows' claim buttons. Claims always cover every level, so a row only asks its panel.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/tween/tween.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

struct BattlePassServerConfig;

class BattlePassItem : public Engine::Component {
public:
    VELKAR_CLONE(BattlePassItem)

    using ClaimAction = std::function<void(BattlePassItem* view, bool isClamNomal)>;
    void Init(int level, const BattlePassServerConfig& config, int index, ClaimAction onClaim);
    void UpdateViewNormalItem();
    void UpdateViewPremiumItem(int level);
    void ResetView();

    void OnClaimNomal();
    void OnClaimVip();
    // The item's description floats at the press; owned heroes and gear show what they are.
    static void ShowToolTip(const std::string& itemId);
    // The id whose description a cell's item shows: the hero or equipment kind of an owned
    // card, the id itself otherwise.
    static std::string TooltipId(const std::string& itemId);

    int IndexClaim() const { return indexClaim; }
    bool IsUnlock() const { return isUnlock; }
    bool IsUnlockNomal() const { return isUnlockNomal; }
    bool IsUnlockVip() const { return isUnlockVip; }
    bool IsFocused() const;
    const std::vector<std::shared_ptr<AllItemView>>& NormalCells() const { return listNormalItem; }
    const std::vector<std::shared_ptr<AllItemView>>& PremiumCells() const {
        return listPremiumItem;
    }
    bool PageMarkShown() const;
    float HintAlpha() const;

protected:
    void OnAwake() override;

private:
    void FillRow(std::vector<std::shared_ptr<AllItemView>>& cells,
                 const std::shared_ptr<AllItemView>& prefab, const std::string& rewards);

    VELKAR_BIND(Engine::Label, txtLevelNumber);
    VELKAR_BIND(Engine::Panel, imgBgLevel);
    VELKAR_BIND(AllItemView, normalItemPrefab);
    VELKAR_BIND(AllItemView, premiumItemPrefab);
    VELKAR_BIND(Engine::Button, btnClaimNormal);
    VELKAR_BIND(Engine::Button, btnClaimVip);
    VELKAR_BIND(Engine::CanvasGroup, popupAvailablePremium);
    VELKAR_BIND(Engine::Node, pageMark);
    VELKAR_BIND(Badge, claimNormalDot);
    VELKAR_BIND(Badge, claimVipDot);

    std::vector<std::shared_ptr<AllItemView>> listNormalItem;
    std::vector<std::shared_ptr<AllItemView>> listPremiumItem;
    int pointLevel = 0;
    int indexClaim = 0;
    int levelNumber = 0;
    ClaimAction OnClaimAllReward;
    Engine::Tween tweenAnim;
    bool isUnlock = false;
    bool isUnlockNomal = false;
    bool isUnlockVip = false;
};

}  // namespace Velkar
