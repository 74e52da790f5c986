// The detail views the slot panel opens for a slot, one per kind: enemies and bosses, the mini
// boss, the guarded campsite, the campsite, the two shrines and the portal; and the maze hero
// card they and the hero rosters list heroes with. None of them talks to the server.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

struct Item;
struct MazeHero;
struct MazeSlotData;
enum class UiClipId : std::int32_t;

// One hero card of the maze, with the hero's carried health and cooldown.
class MazeHeroItem : public Engine::Component {
public:
    VELKAR_CLONE(MazeHeroItem)
    using Action = std::function<void(MazeHeroItem&)>;

    void Init(Engine::Ref<MazeHero> hero, Action onClick, Action onShowInfor);
    void GetCombatPower();
    void SelectItem();
    void UnSelectItem();
    bool IsSelected() const;
    void OnSeachClick();
    const Engine::Ref<MazeHero>& Data() const { return data; }
    CharacterCardViewItem& Card() const { return *characterCardView; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(CharacterCardViewItem, characterCardView);
    VELKAR_BIND(Engine::Label, txtPower);
    VELKAR_BIND(Engine::Node, powerRow);
    VELKAR_BIND(Engine::Button, btnSearch);
    Action OnClick;
    Action OnExtraButtonClick;
    Engine::Ref<MazeHero> data;
};

// What every detail view has: a close button and the time of its last recorded close.
class MazeSlotView : public Engine::Component {
public:
    static constexpr double kCloseGuardSeconds = 1;

    void OnClose();
    bool CloseLastTime() const;
    bool IsShown() const { return GetNode()->ActiveSelf(); }
    void Show() { GetNode()->SetActive(true); }
    void Hide() { GetNode()->SetActive(false); }

protected:
    void OnAwake() override;
    void RecordClose();

    VELKAR_BIND(Engine::Button, btnClose);
    double lastTime = -1000;
};

// A view that lists a team of heroes and the slot's rewards.
class MazeTeamView : public MazeSlotView {
public:
    // The hero ids of the cards shown, in order.
    std::vector<std::string> ListedHeroes() const;
    std::size_t RewardsShown() const;

protected:
    // One card per hero; each enemy card's tap shows the enemy's tooltip.
    void ListHeroes(const std::vector<Engine::Ref<MazeHero>>& heroes, MazeHeroItem::Action onClick,
                    MazeHeroItem::Action onInfo);
    void ListEnemies(const std::vector<Engine::Ref<MazeHero>>& heroes);
    void ListRewards(const std::vector<Item>& rewards);
    void HideLists();

    VELKAR_BIND(Engine::Node, heroTemplate);
    VELKAR_BIND(Engine::Node, rewardTemplate);
    std::vector<std::shared_ptr<MazeHeroItem>> pools;
    std::vector<std::shared_ptr<AllItemView>> poolRewards;
};

// Bosses, elite and normal enemies: the team, the rewards and the fight button.
class MazeInforEnemy : public MazeTeamView {
public:
    VELKAR_CLONE(MazeInforEnemy)
    using StartBattle = std::function<void(Engine::Ref<MazeSlotData>)>;

    void Init(Engine::Ref<MazeSlotData> slot, StartBattle onStartBattleClick, bool isActive);
    void OnButtonGoClick();
    bool FightShown() const { return btnFight->GetNode()->ActiveSelf(); }

protected:
    void OnAwake() override;

    VELKAR_BIND(Engine::Label, txtTitle);
    VELKAR_BIND(Engine::UiImage, imgIcon);
    VELKAR_BIND(Engine::Button, btnFight);
    StartBattle StartBatle;
    Engine::Ref<MazeSlotData> data;
};

// The mini boss house: its team and rewards; the fight button is always there.
class JawBreaerHouse : public MazeTeamView {
public:
    VELKAR_CLONE(JawBreaerHouse)
    using StartBattle = MazeInforEnemy::StartBattle;

    void Init(Engine::Ref<MazeSlotData> slot, StartBattle onStartBattleClick, bool isActive);
    void OnButtonGoClick();
    bool FightShown() const { return btnFight->GetNode()->ActiveSelf(); }

protected:
    void OnAwake() override;
    virtual bool ListsRewards() const { return true; }
    virtual UiClipId FightClip() const;

    VELKAR_BIND(Engine::Button, btnFight);
    StartBattle StartBatle;
    Engine::Ref<MazeSlotData> data;
};

// A campsite guarded by a team: a battle, then its heroes join the run.
class MazeInforGuadionCampsite : public JawBreaerHouse {
public:
    VELKAR_CLONE(MazeInforGuadionCampsite)

protected:
    bool ListsRewards() const override { return false; }
    UiClipId FightClip() const override;
};

// A campsite's heroes: the player picks one to join the run.
class MazeInorCampsite : public MazeTeamView {
public:
    VELKAR_CLONE(MazeInorCampsite)
    using Confirm = std::function<void(Engine::Ref<MazeSlotData>, int)>;

    void Init(Engine::Ref<MazeSlotData> slot, Confirm onConfirmClick, bool isActive);
    void OnClick(MazeHeroItem& item);
    void OnConfirmClick();
    void OnInforClick(MazeHeroItem& item);
    MazeHeroItem* Selected() const { return selectItem; }
    MazeHeroItem* Item(std::size_t index) const;
    bool ConfirmShown() const { return objBtnGo->GetNode()->ActiveSelf(); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, objBtnGo);
    Confirm OnConfirm;
    Engine::Ref<MazeSlotData> data;
    MazeHeroItem* selectItem = nullptr;
};

// A healing or revival shrine: go there, then use or leave it.
class ShrineInfor : public MazeSlotView {
public:
    VELKAR_CLONE(ShrineInfor)
    using Action = std::function<void()>;

    void Init(Action onGoClick, Action onAbandon, Action onUsed, bool isActive);
    void OnUseClck();
    void OnAbandon();
    void OnGo();
    bool ChoiceShown() const { return objectACtive->ActiveSelf(); }
    bool GoShown() const { return btnGo->GetNode()->ActiveSelf(); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Node, objectACtive);
    VELKAR_BIND(Engine::Button, btnUse);
    VELKAR_BIND(Engine::Button, btnAbandon);
    VELKAR_BIND(Engine::Button, btnGo);
    Action OnChooseAbandon;
    Action OnChooseUsed;
    Action OnGoClick;
};
class ShrineOfRejuvenationInfor : public ShrineInfor {
public:
    VELKAR_CLONE(ShrineOfRejuvenationInfor)
};
class ShrineOfResurrectionInfor : public ShrineInfor {
public:
    VELKAR_CLONE(ShrineOfResurrectionInfor)
};

// The portal of a floor: what the gate says, and the enter button when it can be entered.
class MazeGate : public MazeSlotView {
public:
    VELKAR_CLONE(MazeGate)

    void InitGateInfor(const std::string& title, const std::string& content,
                       std::function<void()> onEnter, bool isShowButtonNext);
    void OnEnterClick();
    void OnCloseClick();
    bool EnterShown() const { return buttonNext->GetNode()->ActiveSelf(); }
    std::string Content() const { return txtContent->Text(); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, txtTitle);
    VELKAR_BIND(Engine::Label, txtContent);
    VELKAR_BIND(Engine::Button, buttonNext);
    std::function<void()> OnEnter;
};

}  // namespace Velkar
