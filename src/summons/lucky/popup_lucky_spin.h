// The lucky spin of the home screen: a wheel of ten reward slices that turns on the device
// alone. It asks the server nothing and grants nothing: what it picks is only shown in its own
// reward popup. Beside the wheel: its rules, the drop rates, a bar of spins and a panel where the
// player picks two Legendary heroes. Not the fortune wheel (`summons/wheel/`), whose event id
// and requests are named `LuckySpin`.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/summons/lucky_spin_config.h"
#include "screens/manager/controller.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/filters/filter_character_bar.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

// One slice of the wheel: the reward's cell, turned upright as the wheel turns.
class LuckySpinItem : public Engine::Component {
public:
    VELKAR_CLONE(LuckySpinItem)
    void Init(const std::string& id, int stack, int multiple);
    void SetAngle(float angle);
    // Moves toward `target` (the wheel's own coordinates) by at most `ratio`.
    void MoveToCircle(glm::vec2 target, float ratio);
    void MoveToInitial(float ratio);
    void TriggerReward();
    void IdleReward();
    void OnButtonClicked();
    const std::string& CurrentId() const { return currentId; }
    int CurrentStack() const { return currentStack; }
    glm::vec2 Position() const;
    bool Rotating() const { return rotating; }

    bool HideDefaultTooltip = false;
    std::function<void(const std::string&)> OnClicked;

protected:
    void Update() override;

private:
    VELKAR_BIND(Engine::Node, child);
    VELKAR_BIND(AllItemView, cell);
    glm::vec2 startPos{0};
    std::string currentId;
    int currentStack = 0;
    bool rotating = false;
    float wobble = 0;
};

// One row of the drop rates: the reward's cell, its name and its chance.
class LuckyProbabilityItem : public Engine::Component {
public:
    VELKAR_CLONE(LuckyProbabilityItem)
    void Init(std::string_view dataReward, std::string_view dataDetail);
    std::string Rate() const { return txtRate->Text(); }

private:
    VELKAR_BIND(Engine::Label, txtName);
    VELKAR_BIND(Engine::Label, txtRate);
    VELKAR_BIND(AllItemView, itemCell);
    bool isStart = false;
};

// One Legendary hero of the pick panel: portrait, race tag and stars.
class LegendCardViewItem : public Engine::Component {
public:
    VELKAR_CLONE(LegendCardViewItem)
    void SetView(const std::string& characterId, const std::string& race, int star);
    void SetHighLight(bool isChecked);
    bool HighLighted() const;
    void OnButtonClicked();
    const std::string& CharacterId() const { return currentCharacterId; }
    const std::string& Race() const { return currentRace; }
    int ShownStars() const;

    std::function<void(const std::string&)> OnClicked;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::UiImage, avatar);
    VELKAR_BIND(Engine::Node, stars);
    VELKAR_BIND(Engine::Label, raceTag);
    VELKAR_BIND(Engine::Node, highlight);
    VELKAR_BIND(Engine::Button, button);
    std::string currentCharacterId;
    std::string currentRace;
};

class PopupLuckySpin : public Controller {
public:
    static constexpr std::string_view kScene = "s_lucky_spin";
    static constexpr std::string_view kRewardScene = "s_popupLuckySpinReward";
    static constexpr float kStartSpeed = 200;
    static constexpr float kMaxSpeed = 100;
    // The gathering and the claim take this long on the phase clock.
    static constexpr float kTimeRotate = 2;
    static constexpr float kRadius = 330;
    // The hero pick panel: its title, hint, picks, filter, insets and gaps around the list, and
    // the list's three rows of 220 with gaps of 16 that show before it scrolls.
    static constexpr float kPickChrome = 556;
    static constexpr float kMostPickListHeight = 3 * 220 + 2 * 16;

    // The slice table the screen reads; the register function hands it over from the layout.
    static void SetSliceTable(std::string json);
    static PopupLuckySpin* Instance();
    ~PopupLuckySpin() override;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnKeyBack() override;

    void RotateOneReward();
    void RotateTenReward();
    void PlayerClaim();
    void ShowPopupRule();
    void ShowPopupChooseHero();
    void ShowPopupProbability();
    void OnTapBtnClose();
    void TurnOffPopup();
    void CheckCurrentAmountSpin();

    // For checks.
    int CurrentAmountSpin() const { return currentAmountSpin; }
    bool IsSpinReward() const { return isSpinReward; }
    bool IsRotate() const { return isRotate; }
    bool ClaimReady() const;
    std::string ProgressText() const;
    const std::vector<std::shared_ptr<LuckySpinItem>>& Slices() const { return listLuckySpinItem; }
    const std::vector<LuckySpinConfig>& Rows() const { return rows; }
    const std::vector<std::string>& Picks() const { return listHeroChoose; }
    const std::vector<std::shared_ptr<LegendCardViewItem>>& Legends() const {
        return listLegendHero;
    }
    std::size_t ProbabilityRows() const { return probabilityItems.size(); }

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    void HideOverlay();
    void InitProbabilityItem();
    void SetPositionItem();
    void RefreshSpinProgressBar();
    void StartSpin(int type, int spins);
    Engine::Task<> Turning();
    Engine::Task<> Gathering();
    Engine::Task<> Claiming();
    Engine::Task<> OnClaimOneReward();
    Engine::Task<> OnClaimTenReward();
    Engine::Task<> OpenRewards(Engine::OrderedMap<std::string, float> rewards, int type);
    void InitHero();
    void Filter(const std::string& race);
    // As tall as the heroes the filter leaves, up to three rows; more scroll.
    void FitPickPanel();
    void OnChooseHero(const std::string& heroId);
    Engine::Node& ClaimEffect() const;

    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Button, btnRule);
    VELKAR_BIND(Engine::Button, btnPickHero);
    VELKAR_BIND(Engine::Button, btnProbability);
    VELKAR_BIND(Engine::Button, btnSpinOne);
    VELKAR_BIND(Engine::Button, btnSpinTen);
    VELKAR_BIND(Engine::Node, rulePanel);
    VELKAR_BIND(Engine::Node, pickHeroPanel);
    VELKAR_BIND(Engine::Node, probabilityPanel);
    VELKAR_BIND(ProgressBarUI, progressBar);
    VELKAR_BIND(Engine::Label, txtRule);
    VELKAR_BIND(FilterCharacterBar, filterBar);
    VELKAR_BIND(LegendCardViewItem, heroTemplate);
    VELKAR_BIND(Engine::ScrollView, heroList);
    VELKAR_BIND(Engine::Node, pickedParent);
    VELKAR_BIND(LuckyProbabilityItem, probabilityTemplate);
    VELKAR_BIND(Engine::Node, probabilityParent);
    VELKAR_BIND(LuckySpinItem, sliceTemplate);
    VELKAR_BIND(Engine::Node, wheelReward);
    VELKAR_BIND(Engine::Node, wheel);
    VELKAR_BIND(Engine::Node, spinEffect);
    VELKAR_BIND(Engine::Button, claimPanel);
    VELKAR_BIND(Engine::Node, hintPanel);
    VELKAR_BIND(Engine::Button, btnClosePanels);

    std::vector<LuckySpinConfig> rows;
    float speed = kStartSpeed;
    int currentAmountSpin = 0;
    int typeReward = 1;
    bool isRotate = false;
    bool isSpinReward = false;
    float currentTime = 0;
    std::vector<std::shared_ptr<LuckySpinItem>> listLuckySpinItem;
    std::vector<std::shared_ptr<LegendCardViewItem>> listLegendHero;
    std::vector<std::shared_ptr<LuckyProbabilityItem>> probabilityItems;
    std::vector<std::string> listHeroChoose;
    std::vector<std::shared_ptr<Engine::Node>> pickedCopies;
};

// What a spin picked: one reward, or the ten of ten spins.
class PopupLuckySpinReward : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupLuckySpinReward";

    class PopupRewardData : public Data {
    public:
        Engine::OrderedMap<std::string, float> DictRewardItems;
        int type = 1;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override { ClosePopup(); }
    void ClosePopup();
    // The rewards shown, in order (for checks).
    std::vector<std::pair<std::string, int>> Shown() const;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Node, oneReward);
    VELKAR_BIND(Engine::Node, tenRewards);
    VELKAR_BIND(Engine::Button, btnBackground);
};

}  // namespace Velkar
