// What a screen asks of the menu over every main screen: which of its parts show, its toasts,
// its main tabs, its currency bar, its side columns' badges, and the tutorial pass. The menu's
// controller implements it (campaign/menu), so a screen needs no more of the menu than this.
#pragma once

#include <cstdint>
#include <string>

#include "engine/task/task.h"

namespace Velkar {

// The main tabs in the order of the bottom bar.
enum class MainTab { Base = 0, Mode = 1, Home = 2, Formation = 3, ComingSoon = 4 };

// The parts of the menu a screen wants shown, as a mask.
enum class OverlayShowSetting : std::int32_t {
    All = -1,
    None = 0,
    Top = 1,
    Bot = 2,
    PopupRight = 4,
    PopupLeft = 8,
};

constexpr OverlayShowSetting operator|(OverlayShowSetting a, OverlayShowSetting b) {
    return OverlayShowSetting(std::int32_t(a) | std::int32_t(b));
}

// A screen that offers its own tutorials to the menu's tutorial pass.
class ICheckTutorial {
public:
    virtual ~ICheckTutorial() = default;
    // True when it showed a tutorial.
    virtual bool CheckTutorials() = 0;
};

class IOverlayMenu {
public:
    // The menu that is up; null before it is loaded and after the game has ended.
    static IOverlayMenu* TryInstance();

    // ---- Shared number formats ----
    // Whole groups of three digits cut for "K", "M", "B": the integer form from 10000, the
    // real form from 100000.
    static std::string ForMatMoney(std::int64_t number);
    static std::string ForMatMoney(double number);
    // Numbers above 99999 that end in zeros lose exactly those zeros; others are grouped.
    static std::string FormatDisplayNumber(std::int64_t number);
    static std::string GetNumberFormatByType(float value, int type);

    // ---- Hooks that skip the menu's next pass of forced popups ----
    static void DisableCheckForcePopupAtNext();
    static void DisableCheckTutorialAtNextIfSceneStackEqualsOne();

    // Shows the parts of the mask and refreshes what they show from the save.
    virtual void ChangeShowSetting(OverlayShowSetting setting) = 0;
    // Only the visibility half of ChangeShowSetting.
    virtual void ActiveShowSetting(OverlayShowSetting setting) = 0;

    virtual void PopupToastMessage(std::string message) = 0;
    virtual void PopupMidToastMessage(std::string message) = 0;
    virtual void PopupToastMessageError() = 0;
    virtual void SetSubLoadingState(bool isActive) = 0;
    // The saved formation changed under the idle team: the next tab switch rebuilds it.
    virtual void SetFormationChanged() = 0;

    // Closes every screen on the stack and turns the tab on; completes when no switch runs.
    virtual Engine::Task<> ChangeToggle(MainTab tab) = 0;

    // The currency bar's amounts from the save.
    virtual void UpdateCurrencyView() = 0;
    // The collect effect of the view that shows the item; a running one is not restarted.
    virtual void PlayAnimCurrency(const std::string& itemId) = 0;

    // ---- Side columns ----
    virtual void CheckRedDotSideBar() = 0;
    virtual void CheckRedDotLeftSideBar() = 0;
    virtual void CheckRedDotBottomBar() = 0;
    // Refreshes the left buttons and lays the left column out again in its current state.
    virtual void UpdateMinimizeLeftButton() = 0;
    virtual void CheckClaimPurchaseGift() = 0;
    virtual void CheckSevenDayEventVisible() = 0;
    // What the quest and friends buttons open, for screens that offer the same way in.
    virtual void OnTapQuest() = 0;
    virtual void OnTapFriend() = 0;
    // Shows or hides the realtime notice strip the menu carries.
    virtual void SetNotificationTransparent(bool isOn) = 0;

    virtual void RegisterCheckTutorial(ICheckTutorial* checker) = 0;
    virtual void UnRegisterCheckTutorial(ICheckTutorial* checker) = 0;

protected:
    ~IOverlayMenu() = default;
};

}  // namespace Velkar
