// The elder tree screen: the pool and the five branches, the upgrade panel of the selected
// node, one level-up button for taps and holds, and the branch reset.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/heroes/hero_enums.h"
#include "screens/manager/controller.h"
#include "widgets/controls/button_long_press.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

// One branch on the tree: its board, level, skill marks, lock, highlight and badge.
class ElderTreeFactionItem : public Engine::Component {
public:
    VELKAR_CLONE(ElderTreeFactionItem)
    enum class Status { Disable = 0, NotUnlocked = 1, Ready = 2 };
    struct ViewData {
        RaceCharacterType race = RaceCharacterType::Unknown;
        int level = 0;
        int amountSkillUnlocked = 0;
        Status factionStatus = Status::Disable;
        bool reddot = false;
    };
    static ViewData MakeViewData(RaceCharacterType race);

    void Init(RaceCharacterType race);
    void Refresh();
    void LevelUp();
    void ResetSkill() { Refresh(); }
    void SetHighlight(bool on);
    bool CanChoose() const { return currentData.factionStatus == Status::Ready; }
    const ViewData& Data() const { return currentData; }

    std::function<void(RaceCharacterType)> OnClick;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, button);
    VELKAR_BIND(Engine::UiImage, mainImage);
    VELKAR_BIND(Engine::Label, levelText);
    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(Engine::Node, parrentSkill);
    VELKAR_BIND(Engine::Node, lockObject);
    VELKAR_BIND(Engine::Node, highlightObject);
    VELKAR_BIND(Engine::Node, reddotObject);

    ViewData currentData;
};

class ElderTreeScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_elderTree";
    static constexpr std::string_view kSkillToolTipScene = "s_popupSkillToolTipv2";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;

    void OnTapPool();
    void OnTapFaction(RaceCharacterType race);
    void OnTapLevelUp();
    void OnTapDeactiveLevelUp();
    Engine::Task<> OnTapReset();
    Engine::Task<> OnTapSkill(RaceCharacterType race, std::string skillId);

    bool PoolPanelShown() const;
    // The race of the branch panel shown, Unknown while the pool's is.
    RaceCharacterType SelectedRace() const { return selectedRace; }
    const std::string& ErrorLevelUp() const { return errorLevelUp; }

protected:
    void OnAwake() override;

private:
    void Refresh();
    void ShowPoolPanel();
    void ShowFactionPanel(RaceCharacterType race);
    void RefreshPoolUpgradePanel();
    void RefreshFactionUpgradePanel();
    void RefreshLevelUpButton();
    void FadeIn(Engine::Node& panel);
    Engine::Task<> CheckTriggerClaimElderTreeSpirit();
    void CheckTutorial();

    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(ElderTreeFactionItem, elderTreeHuman);
    VELKAR_BIND(ElderTreeFactionItem, elderTreeBeast);
    VELKAR_BIND(ElderTreeFactionItem, elderTreeMachine);
    VELKAR_BIND(ElderTreeFactionItem, elderTreeImmortal);
    VELKAR_BIND(ElderTreeFactionItem, elderTreeTransceded);
    VELKAR_BIND(Engine::Button, elderTreePool);
    VELKAR_BIND(Engine::UiImage, poolImage);
    VELKAR_BIND(Engine::Label, poolLevelText);
    VELKAR_BIND(Engine::Node, poolHighlight);
    // The pool panel.
    VELKAR_BIND(Engine::Node, poolUpgradePanel);
    VELKAR_BIND(Engine::Label, poolStatHp);
    VELKAR_BIND(Engine::Label, poolStatAttack);
    VELKAR_BIND(Engine::Label, poolStatDefence);
    VELKAR_BIND(Engine::Label, limitLevelText);
    VELKAR_BIND(PriceItem, poolPrice);
    // The branch panel.
    VELKAR_BIND(Engine::Node, factionUpgradePanel);
    VELKAR_BIND(Engine::Label, titleText);
    VELKAR_BIND(Engine::UiImage, backgroundScroller);
    VELKAR_BIND(Engine::Label, factionStatHp);
    VELKAR_BIND(Engine::Label, factionStatAttack);
    VELKAR_BIND(Engine::Label, factionStatDefence);
    VELKAR_BIND(Engine::Node, skillRow);
    VELKAR_BIND(Engine::Node, skillTemplate);
    VELKAR_BIND(Engine::ScrollView, heroScroller);
    VELKAR_BIND(CharacterCardViewItem, heroCardTemplate);
    VELKAR_BIND(PriceItem, factionPrice);
    // The actions.
    VELKAR_BIND(ButtonLongPress, levelUpButton);
    VELKAR_BIND(Engine::Node, levelUpReddot);
    VELKAR_BIND(Engine::Button, deactiveLevelUpButton);
    VELKAR_BIND(Engine::Button, resetButton);

    std::map<RaceCharacterType, ElderTreeFactionItem*> dictElderTreeFaction;
    std::vector<std::shared_ptr<Engine::Node>> skillItems;
    std::vector<std::shared_ptr<CharacterCardViewItem>> heroCards;
    RaceCharacterType selectedRace = RaceCharacterType::Unknown;
    std::string errorLevelUp;
    bool hasData = false;
};

// Claims every elder-tree spirit at once; the back key claims too while spirits remain.
class PopupClaimElderTree : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupClaimElderTreeSpirit";
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;
    Engine::Task<> OnTapClaim();

    struct SpiritCell {
        std::string characterId;
        int star = 0;
        std::vector<Item> items;
    };
    const std::vector<SpiritCell>& Cells() const { return spiritData; }

protected:
    void OnAwake() override;

private:
    void Refresh();

    VELKAR_BIND(Engine::Button, claimButton);
    VELKAR_BIND(Engine::Button, backgroundButton);
    VELKAR_BIND(PriceItem, priceItem);
    VELKAR_BIND(Engine::ScrollView, scroller);
    VELKAR_BIND(Engine::Node, cellTemplate);

    std::vector<SpiritCell> spiritData;
    std::vector<Item> total;
    std::vector<std::shared_ptr<Engine::Node>> cells;
    bool claiming = false;
};

// Asks before a branch is reset: what comes back, and the fee.
class PopupElderTreeResetSkill : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_popupElderTreeResetSkill";
    class ViewData : public Data {
    public:
        RaceCharacterType race = RaceCharacterType::Unknown;
    };
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnData; }
    Engine::Task<> OnTapConfirm();

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Node, refundRow);
    VELKAR_BIND(PriceItem, priceTemplate);
    VELKAR_BIND(Engine::UiImage, raceImage);
    VELKAR_BIND(Engine::Label, desText);
    VELKAR_BIND(PriceItem, feePrice);
    VELKAR_BIND(Engine::Button, confirmButton);
    VELKAR_BIND(Engine::Button, cancelButton);

    std::shared_ptr<ReturnedData> returnData = std::make_shared<ReturnedData>();
    std::vector<Item> cost;
    std::vector<std::shared_ptr<PriceItem>> prices;
};

}  // namespace Velkar
