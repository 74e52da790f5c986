// The training camp "s_TrainingCamp": the camp's end countdown, one button per day page with
// its lock and badge, and the selected day's page.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/core/record_types.h"
#include "screens/manager/controller.h"

namespace Velkar::Engine {
// Declared, not included, to keep this header light; the .cpp includes the full type.
class UiImage;
}

namespace Velkar {

class TrainingCamPage;
struct DayTraining;
struct TrainingCampData;

// One day's button.
class ButtonToggleDay : public Engine::Component {
public:
    // InitItem must run before the button is used: until then it has no page, an id of 0 and no
    // tap handler.
    VELKAR_CLONE(ButtonToggleDay)

    void InitItem(int pageId, Ref<DayTraining> page, std::string title,
                  std::function<void(ButtonToggleDay&)> OnClick);
    void LockPage(bool isLock);
    void ShowSelect(bool isSelect);
    void ShowRedot(bool isOn);
    void OnClickButton();

    // Zero-based index into the camp's pages, usable directly as the argument of ShowSelectPage.
    int PageId() const { return pageId; }
    bool IsLocked() const;
    bool IsSelected() const;
    bool BadgeShown() const;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, button);
    VELKAR_BIND(Engine::Label, txtTitle);
    VELKAR_BIND(Engine::Label, txtTitleLock);
    VELKAR_BIND(Engine::Node, reddot);
    VELKAR_BIND(Engine::Node, lockObject);
    VELKAR_BIND(Engine::Node, obSelect);

    // The day that supplied the lock and badge state. It is replaced on each InitItem, so a pooled
    // button can serve another day.
    Ref<DayTraining> page;
    int pageId = 0;
    std::function<void(ButtonToggleDay&)> OnClick;
};

class TrainingCampScene : public Controller {
public:
    // One key for the scene's name and for hiding and restoring the mode bars; both bar calls must
    // use the same value.
    static constexpr std::string_view kScene = "s_TrainingCamp";
    // Added once to the measured text width, so it is the total extra width, not the amount per
    // side.
    static constexpr float kBannerPadding = 30;

    std::string SceneName() const override { return std::string(kScene); }
    void OnTopView() override;
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;

    // Redraws buttons and page from the camp already held; it does not read the save again, which
    // OnActive does.
    void ShowDays();
    void RefreshReddot();
    void ShowSelectPage(int i);
    void OnToggleDayClick(ButtonToggleDay& button);

    TrainingCamPage& Page() const { return *traningCampPage; }
    // Returned by reference, so a caller sees later changes to the pool. The button for page i is
    // at index i.
    const std::vector<std::shared_ptr<ButtonToggleDay>>& Days() const { return poolDays; }
    int CurrentPage() const { return currentPageNumber; }
    // Holds either the countdown or the ended message, depending on whether OnActive found a camp.
    const std::string& EndText() const { return refreshText->Text(); }

protected:
    void OnAwake() override;

private:
    Engine::Task<> EndCountdown();
    void ShowEnd();

    VELKAR_BIND(TrainingCamPage, traningCampPage);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::UiImage, training_banner);
    VELKAR_BIND(ButtonToggleDay, togleDayPrefabs);
    VELKAR_BIND(Engine::Label, refreshText);
    VELKAR_BIND(Engine::Node, img_reset_banner);
    VELKAR_BIND(Engine::Node, outOfTime);

    // Empty when there is no save or no camp. The refresh methods return early in that case, and
    // the countdown loop stops on it.
    Ref<TrainingCampData> groupQuestData;
    std::vector<std::shared_ptr<ButtonToggleDay>> poolDays;
    // Zero-based and not reset by OnActive or OnHidden, so the same scene object reopens on the
    // day last viewed.
    int currentPageNumber = 0;
};

}  // namespace Velkar
