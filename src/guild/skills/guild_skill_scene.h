// The guild skills "s_guildSkill": the close and far ranges, one tab and one panel of skills
// each, the detail view of the chosen skill with its level-up button (held, it repeats), the
// passive ladder of a range's final skill, and the reset of a range; and the popup that confirms
// a reset with what it gives back "s_popupGuildResetSkill".
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "guild/skills/skill_views.h"
#include "records/core/items.h"
#include "records/heroes/hero_enums.h"
#include "screens/manager/controller.h"
#include "widgets/animations/ui_animations.h"
#include "widgets/controls/button_long_press.h"
#include "widgets/controls/status_button.h"
#include "widgets/prices/currency_widgets.h"

namespace Velkar {

// Keeps only the state of the screen itself: the chosen range, the open views and the data it was
// given. The drawing is left to the panel and detail components it binds. Because the tap handlers
// are public, the gallery can call the same methods to bring the screen into a given state.
class GuildSkillScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_guildSkill";
    static constexpr float kDetailShown = 200;
    static constexpr float kDetailHidden = -500;

    // One range's tab, panel and level, as laid out.
    struct SkillViewConfig {
        RangeType range = RangeType::Close;
        std::shared_ptr<Engine::Button> button;
        std::shared_ptr<Engine::UiImage> imageButton;
        std::shared_ptr<Engine::Label> textButton;
        std::shared_ptr<PanelSkillView> panel;
        std::shared_ptr<Engine::Label> levelText;
    };
    class ViewData : public Data {
    public:
        // The panel data is shared, not copied. PanelSkillView keeps the pointer given to its Init
        // and changes the levels inside it in OnLevelUp and OnReset, so a holder of this map sees
        // those new levels too.
        std::map<RangeType, std::shared_ptr<PanelSkillView::ViewData>> data;
        // Takes the range as well as the skill id, while a panel's own callback passes only the
        // id, so the range has to be bound in when a panel's data is built.
        // PanelSkillView::ViewData::Add copies the panel's callback, which must therefore be set
        // before the first Add.
        std::function<void(RangeType, const std::string&)> onClick;
    };

    std::string SceneName() const override { return std::string(kScene); }
    // Must accept null and a second call on an open screen: the gallery's maxLevel state edits the
    // save and then calls it with null.
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;
    void OnHidden() override;

    // The saved skills known to the configuration, by range, in saved order.
    static std::shared_ptr<ViewData> ExportData(
        std::function<void(RangeType, const std::string&)> onClick);

    // Await this before tapping a skill of the new range, as the gallery states do.
    Engine::Task<> OnTapRange(RangeType range);
    void OnTapSkill(RangeType range, const std::string& skillId);
    void OnTapLevelUp();
    void LevelUpSkill(const std::string& skillId);
    Engine::Task<> OnTapReset();
    void OnTapBackgroundSkillDetail();
    Engine::Task<> Back();

    void RefreshSkillPanel();
    void RefreshLevelUpButton();
    void OpenDetailPanel();
    void CloseDetailPanel();
    void OpenSkillPanel();
    void CloseSkillPanel();

    RangeType CurrentRange() const { return currentRange; }
    bool DetailOpen() const { return detailOpen; }
    bool PassiveOpen() const { return passiveOpen; }
    bool LevelUpEnabled() const { return levelUpButton->Interactable(); }
    SkillDescriptionView& Detail() const { return *skillDescriptionView; }
    SkillDescriptionPanel& Passives() const { return *skillDescriptionPanel; }
    // An absent range throws std::out_of_range, because at() adds no entry. The current range
    // starts as Unknown, so don't pass it here before a range has been chosen.
    const SkillViewConfig& View(RangeType range) const { return skillViews.at(range); }
    std::string TotalText() const { return totalLevelText->Text(); }
    bool ResetActive() const;

protected:
    void OnAwake() override;

private:
    void Animate(Engine::Tween tween);

    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(ItemContainer, itemContainer);
    VELKAR_BIND(Engine::UiImage, backgroundImage);
    VELKAR_BIND(Engine::Label, totalLevelText);
    VELKAR_BIND(Engine::Button, closeTab);
    VELKAR_BIND(Engine::UiImage, closeTabImage);
    VELKAR_BIND(Engine::Label, closeTabText);
    VELKAR_BIND(Engine::Label, closeLevelText);
    VELKAR_BIND(PanelSkillView, closePanel);
    VELKAR_BIND(Engine::Button, farTab);
    VELKAR_BIND(Engine::UiImage, farTabImage);
    VELKAR_BIND(Engine::Label, farTabText);
    VELKAR_BIND(Engine::Label, farLevelText);
    VELKAR_BIND(PanelSkillView, farPanel);
    VELKAR_BIND(Engine::Node, chooseHint);
    VELKAR_BIND(Engine::Button, detailShield);
    VELKAR_BIND(SkillDescriptionView, skillDescriptionView);
    VELKAR_BIND(ButtonLongPress, levelUpButton);
    VELKAR_BIND(StatusButton, resetButton);
    VELKAR_BIND(SkillDescriptionPanel, skillDescriptionPanel);

    // Unknown until a range is chosen, so that neither tab counts as current at the start.
    RangeType currentRange = RangeType::Unknown;
    std::shared_ptr<ViewData> currentData;
    std::map<RangeType, SkillViewConfig> skillViews;
    // Null at first and owned by this screen alone, so a group held here is destroyed with the
    // screen.
    std::unique_ptr<AnimationRoutineGroup> animationGroup;
    bool detailOpen = false;
    bool passiveOpen = false;
};

// Input arrives as ViewData and the answer leaves through GetReturnedData, so the caller needs no
// access to the popup's buttons.
class PopupGuildResetSkill : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_popupGuildResetSkill";
    class ViewData : public Data {
    public:
        // The caller works out the refund before opening the popup. It must belong to the same
        // range as type, since the two are set separately.
        std::vector<Item> item;
        RangeType type = RangeType::Close;
    };

    std::string SceneName() const override { return std::string(kScene); }
    // Hands out the popup's own result object, not a copy, so what the popup writes later is
    // visible to whoever already holds it.
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnData; }
    void OnActive(std::shared_ptr<Data> data) override;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Button, cancelButton);
    VELKAR_BIND(Engine::Button, confirmButton);
    VELKAR_BIND(Engine::UiImage, rangeImage);
    VELKAR_BIND(PriceItem, refundTemplate);

    // Created together with the popup, so there is a result to return even before a button is
    // tapped.
    std::shared_ptr<ReturnedData> returnData = std::make_shared<ReturnedData>();
    std::vector<std::shared_ptr<Engine::Node>> cells;
};

}  // namespace Velkar
