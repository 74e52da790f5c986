// The quest row of the training camp's day page, which also serves the guild's glorious
// missions: description, points, progress, rewards and one of Go, Claim and Complete.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/modes/modes_save.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

enum class TypeQuestPage { Trainingcamp = 0, GuildMission = 1 };

class CampainQuestView : public Engine::Component {
public:
    VELKAR_CLONE(CampainQuestView)
    using Callback = std::function<void(CampainQuestView&)>;

    void Init(Engine::Ref<QuestUnitModel> quest, TypeQuestPage page, Callback onClaim,
              Callback onGo);
    void SetProgress(int current, int total);
    void OnClaimButtonClicked();
    void OnButtonGoClick();

    // "(s)" goes for one, and becomes "s" for more.
    static std::string Plural(std::string text, int requiredNumber);

    const Engine::Ref<QuestUnitModel>& Data() const { return data; }
    const std::string& Id() const { return id; }

protected:
    void OnAwake() override;

private:
    void SetData(int current, int total);
    void ShowRewards(const std::vector<Item>& rewards);

    VELKAR_BIND(Engine::Node, bg);
    VELKAR_BIND(Engine::Label, pointText);
    VELKAR_BIND(Engine::Label, descriptionText);
    VELKAR_BIND(Engine::Label, progressText);
    VELKAR_BIND(ProgressBarUI, progressBar);
    VELKAR_BIND(Engine::Button, btnClaim);
    VELKAR_BIND(Engine::Button, btnGo);
    VELKAR_BIND(Engine::Node, btnComplete);
    VELKAR_BIND(AllItemView, rewardItem);

    std::vector<std::shared_ptr<AllItemView>> listRewardItems;
    std::string id;
    Engine::Ref<QuestUnitModel> data;
    bool isCollect = false;
    TypeQuestPage typeQuestPage = TypeQuestPage::Trainingcamp;
    Callback onClickClaimButton;
    Callback onGoClick;
};

}  // namespace Velkar
