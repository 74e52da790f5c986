// The mystical treasure's event screen: a tab button per treasure tab, the page of the chosen
// tab, the treasure-map currency, the time left and the way to the exchange shop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "events/treasure/treasure_page.h"
#include "screens/manager/controller.h"
#include "widgets/prices/currency_widgets.h"

namespace Velkar {

// One tab button of the treasure screen. It keeps no flags for its state: selection, lock and
// badge live in the active state of its nodes, which ShowSelect and LockPage read from each other.
class MysticalTreasureButtonToggleTreasure : public Engine::Component {
public:
    VELKAR_CLONE(MysticalTreasureButtonToggleTreasure)
    using Click = std::function<void(MysticalTreasureButtonToggleTreasure&)>;

    // Must run before the button is used, and may run again on a pooled button, since it sets the
    // texts, lock, selection and badge anew.
    void InitItem(int pageId, const MysticalTreasureTabResponse& tab, const std::string& title,
                  Click onClick);
    void ShowSelect(bool on);
    void ShowRedot(bool on);
    void LockPage(bool on);
    void OnClickButton();

    // Index into the response's treasures, from 0, while the title counts from 1: the third tab
    // has pageId 2 and shows 3.
    int pageId = 0;
    bool Locked() const { return lockObject->ActiveSelf(); }
    bool Badged() const { return reddot->ActiveSelf(); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, txtTitle);
    VELKAR_BIND(Engine::Label, txtTitleLock);
    VELKAR_BIND(Engine::Label, txtTitleLockActive);
    VELKAR_BIND(Engine::Node, reddot);
    VELKAR_BIND(Engine::Node, lockObject);
    VELKAR_BIND(Engine::Node, obSelect);
    VELKAR_BIND(Engine::Node, lockActive);
    VELKAR_BIND(Engine::Button, btnToggleTreasure);

    // Receives the tapped button itself, so one handler can serve the whole pool. An empty one
    // makes the tap do nothing.
    Click OnClick;
};

class MysticalTreasureScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_MysticalTreasureEvent";
    static constexpr std::string_view kExchangeScene = "s_PopupMysticalTreasureExchange";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;

    void RefreshReddot();
    void ShowSelectPage(int page);
    void OnToggleDayClick(MysticalTreasureButtonToggleTreasure& button);
    void SetTimeView();
    void onEndEvent();
    void insertResource();
    void OnTabBack() { OnKeyBack(); }
    void onClickExchangeButton();

    MysticalTreasureUI& Page() { return *MysticalTreasureUI; }
    int CurrentTab() const { return currenNumberTab; }
    const std::vector<std::shared_ptr<MysticalTreasureButtonToggleTreasure>>& Tabs() const {
        return poolButtonToggles;
    }

protected:
    void OnAwake() override;

private:
    // The field has the same name as its type, so inside the method bodies the bare name means the
    // field.
    VELKAR_BIND(::Velkar::MysticalTreasureUI, MysticalTreasureUI);
    VELKAR_BIND(MysticalTreasureButtonToggleTreasure, togleDayPrefabs);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Button, btnExchange);
    VELKAR_BIND(Engine::Node, goReddotExchange);
    VELKAR_BIND(Engine::Label, refreshText);
    VELKAR_BIND(ItemContainer, itemContainer);
    VELKAR_BIND(Engine::Node, txtEmpty);

    // Never null: it starts as an empty response, and OnActive replaces it with the cached one or
    // another empty one.
    Engine::Ref<MysticalTreasureResponse> MysticalTreasureData =
        Engine::MakeRef<MysticalTreasureResponse>();
    std::vector<std::shared_ptr<MysticalTreasureButtonToggleTreasure>> poolButtonToggles;
    // Index of the highlighted tab, from 0. It is kept between openings, and OnActive sets it for
    // the next one after filling the page.
    int currenNumberTab = 0;
};

}  // namespace Velkar
