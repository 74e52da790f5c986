// The quest pages of the battle pass: a page's quests with their Go buttons, its reward, and the
// one button its state allows (unlock premium, buy, level lock, claim or in progress).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "events/battlepass/battle_pass_rules.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

class BattlePassScene;
struct BattlePassQuest;
struct RootBattlePass;

// One quest row of a page.
class BattlePassQuestPageItem : public Engine::Component {
public:
    VELKAR_CLONE(BattlePassQuestPageItem)
    using OnProgress = std::function<void(BattlePassQuestPageItem*)>;
    void InitItem(Engine::Ref<BattlePassQuest> data, bool v, OnProgress onclickProgress);
    void SetQuestText(const BattlePassQuest& data);
    void OnProgressClick();
    // Empty until InitItem has run, so the page checks it before use.
    const Engine::Ref<BattlePassQuest>& Data() const { return data; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, txtContent);
    VELKAR_BIND(Engine::Label, txtProgress);
    VELKAR_BIND(Engine::Node, imgProgress);
    VELKAR_BIND(Engine::Button, btnInprogress);
    VELKAR_BIND(Engine::Node, btnComplete);

    // Called with the row itself, so one handler on the page can serve all rows; may be empty.
    OnProgress onclickProgress;
    Engine::Ref<BattlePassQuest> data;
};

// The scene drives this component: it calls SetScene once on awake and Init on each refresh. Taps
// change the page index or the save and then draw again from there.
class BattlePassQuestPage : public Engine::Component {
public:
    VELKAR_CLONE(BattlePassQuestPage)

    void SetScene(BattlePassScene* scene) { btScene = scene; }
    void Init(Engine::Ref<RootBattlePass> root);
    // Draws the given page without making it current. The arrows and the claimed text follow
    // curentPage, so callers change that first and pass it in.
    void InitQuests(int pageID);
    // Called at the end of InitQuests; it also picks the state button.
    void InitReward(int pageID);
    int CurrentPage() const { return curentPage; }
    int PageCount() const;
    BattlePassRules::PageButton ShownButton() const { return shownButton; }

    void OnNextClick();
    void OnPreviousClick();
    void OnBuyClick();
    void OnBtnUnlockClick();
    void OnUnlockLevel();
    Engine::Task<> OnClaimClick();
    // The shown page's bundle in the bundle details popup; the page is drawn again after it.
    Engine::Task<> ShowBuyBattlePassPage();
    void OnButtonInprogressClick(BattlePassQuestPageItem* obj);

protected:
    void OnAwake() override;

private:
    // passLevel is only used for the text of the level lock.
    void ShowButtonClaimQuestPage(BattlePassRules::PageButton button, int passLevel);

    VELKAR_BIND(Engine::Label, txtPageTitle);
    VELKAR_BIND(Engine::Label, txtPageDescription);
    VELKAR_BIND(BattlePassQuestPageItem, prefabItem);
    VELKAR_BIND(AllItemView, itemPrefab);
    VELKAR_BIND(Engine::Button, btnPrevious);
    VELKAR_BIND(Engine::Button, btnNext);
    VELKAR_BIND(Engine::Button, btnBuy);
    VELKAR_BIND(Engine::Button, btnUnlock);
    VELKAR_BIND(Engine::Button, btnLockLevel);
    VELKAR_BIND(Engine::Label, txtLevelLock);
    VELKAR_BIND(Engine::Button, btnClaim);
    VELKAR_BIND(Engine::Button, btnInProgress);
    VELKAR_BIND(Engine::Node, txtClaimed);
    VELKAR_BIND(Engine::Node, txtNoQuest);
    VELKAR_BIND(Engine::Button, btnPageInfo);

    // Borrowed, since the scene sets itself here; null until then, so it is checked before each
    // use.
    BattlePassScene* btScene = nullptr;
    // Null until Init, which makes PageCount 0 and turns the page's config-based handlers into
    // no-ops.
    Engine::Ref<RootBattlePass> rootBattlePass;
    // Both pools outlive a single draw and are handed to UpdateContainer each time.
    std::vector<std::shared_ptr<AllItemView>> itemPool;
    std::vector<std::shared_ptr<BattlePassQuestPageItem>> itemBattlePassPool;
    // 0-based; titles, claim requests and analytics names add 1. The paging handlers keep it
    // within the config's pages.
    int curentPage = 0;
    BattlePassRules::PageButton shownButton = BattlePassRules::PageButton::None;
    // True from the claim request until its coroutine ends, popup included.
    bool claiming = false;
};

}  // namespace Velkar
