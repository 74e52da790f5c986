// The parts of the guild skill screen: a skill's cell, its slot in a range panel, the range
// panel, the stat-gain rows and the detail view of the chosen skill, and the ladder of passive
// skills of a range's final skill.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/battle/stat_types.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

// A skill's picture with its level over its maximum.
class SkillItem : public Engine::Component {
public:
    VELKAR_CLONE(SkillItem)
    struct ViewData {
        std::string skillId;
        int currentLevel = 0;
        std::function<void()> onClick;
    };
    void Init(ViewData data);
    void ShowFXUnlock(bool show);
    std::string LevelText() const { return levelText->Text(); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, skillButton);
    VELKAR_BIND(Engine::UiImage, skillIcon);
    VELKAR_BIND(Engine::Label, levelText);
    VELKAR_BIND(Engine::Node, fxUnlock);
    ViewData viewData;
};

// One skill of a range panel: its cell, its progress and its highlight.
class SkillDetailView : public Engine::Component {
public:
    VELKAR_CLONE(SkillDetailView)
    struct ViewData {
        std::string id;
        int level = 0;
        std::function<void()> onClick;
    };
    // The share of the progress bar a level fills: level / min(sliderLength, maxLevel) in 0..1,
    // nothing for a length below 1.
    static float Progress(int level, int sliderLength, int maxLevel);

    void Init(const ViewData& data);
    void HighLight(bool show);
    const std::string& CurrentId() const { return currentId; }
    bool HighLighted() const { return highlight->ActiveSelf(); }
    SkillItem& Cell() const { return *skillItem; }

private:
    VELKAR_BIND(SkillItem, skillItem);
    VELKAR_BIND(Engine::Bar, progressBar);
    VELKAR_BIND(Engine::Node, highlight);
    std::string currentId;
};

// The skills of one range.
class PanelSkillView : public Engine::Component {
public:
    VELKAR_CLONE(PanelSkillView)
    struct ViewData {
        std::vector<SkillDetailView::ViewData> skillData;
        std::function<void(const std::string&)> onClick;
        void Add(const std::string& id, int level);
    };
    void Init(std::shared_ptr<ViewData> data);
    // Highlights the slot of the skill; an empty id clears every highlight.
    void OnTap(const std::string& skillId);
    void OnLevelUp(const std::string& skillId);
    void OnReset();
    const std::vector<std::shared_ptr<SkillDetailView>>& Slots() const { return slots; }

protected:
    void OnAwake() override;

private:
    void Fill();
    VELKAR_BIND(SkillDetailView, slotTemplate);
    std::shared_ptr<ViewData> viewData;
    std::vector<std::shared_ptr<SkillDetailView>> slots;
};

// One stat a level adds: its name, the bonus now and at the next level.
class SkillGrowUpView : public Engine::Component {
public:
    VELKAR_CLONE(SkillGrowUpView)
    struct ViewData {
        BonusStat statData;
        int oldLevel = 0;
        int nextLevel = 0;
    };
    // "+" and the bonus of `level` levels as a percentage with two decimals.
    static std::string BonusText(float value, int level);
    void Init(const ViewData& data);
    // A final skill's row: the level now and the next one.
    void InitLevel(int level);
    void InitMaxLevel();

private:
    VELKAR_BIND(Engine::Label, statText);
    VELKAR_BIND(Engine::Label, oldText);
    VELKAR_BIND(Engine::Label, newText);
};

// The chosen skill: what it does, what the next level adds and what it costs, or why it cannot
// rise.
class SkillDescriptionView : public Engine::Component {
public:
    VELKAR_CLONE(SkillDescriptionView)
    struct ViewData {
        std::string id;
        int level = 0;
    };
    static constexpr float kFinalHeight = 340;
    static constexpr float kRowHeight = 100;
    static constexpr float kBaseHeight = 240;

    void Init(ViewData data);
    void Refresh();
    void OnLevelUp();
    std::string CurrentSkillId() const { return hasData ? data.id : std::string(); }
    int CurrentSkillLevel() const { return hasData ? data.level : 0; }
    Engine::Node& AnimationTransform() const { return *groupRect; }
    std::string ErrorText() const { return errorText->Text(); }
    bool ErrorShown() const { return errorText->GetNode()->ActiveSelf(); }
    bool PriceShown() const { return priceRow->ActiveSelf(); }
    std::size_t GrowRows() const { return growRows.size(); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Node, groupRect);
    VELKAR_BIND(Engine::Label, descriptionText);
    VELKAR_BIND(SkillItem, skillItem);
    VELKAR_BIND(SkillGrowUpView, growTemplate);
    VELKAR_BIND(Engine::Label, errorText);
    VELKAR_BIND(Engine::Node, priceRow);
    VELKAR_BIND(PriceItem, priceTemplate);
    VELKAR_BIND(Engine::Node, levelEffect);

    bool hasData = false;
    ViewData data;
    std::vector<std::shared_ptr<Engine::Node>> growRows;
    std::vector<std::shared_ptr<Engine::Node>> priceCells;
};

// The passive skills a final skill unlocks, one a level.
class SkillDescriptionPanel : public Engine::Component {
public:
    VELKAR_CLONE(SkillDescriptionPanel)
    struct ViewData {
        int currentIndex = 0;
        std::string skillId;
        std::vector<std::string> passiveSkillIds;
    };
    static constexpr std::string_view NumberRegex = R"(\S?\d+\.?\,?\d*\S?)";

    static std::string GetNameText(const std::string& skillId);
    static std::string GetDescriptionText(const std::string& skillId);
    static std::string GetUnlockTipText(int level);
    // Every number of the text in green.
    static std::string ColourNumbers(const std::string& text);
    // The first passive's text and the ladder of the others, as the panel writes them.
    static std::string MainText(const ViewData& data);
    static std::string NextLevelText(const ViewData& data);

    void Init(const ViewData& data) { Show(data); }
    void Show(const ViewData& data);
    Engine::CanvasGroup& CanvasGroup() const { return *panelGroup; }

private:
    VELKAR_BIND(Engine::CanvasGroup, panelGroup);
    VELKAR_BIND(SkillItem, skillItem);
    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(Engine::Label, mainText);
    VELKAR_BIND(Engine::Node, nextLevelBlock);
    VELKAR_BIND(Engine::Label, nextLevelText);
};

}  // namespace Velkar
