// The summon reveal: a box drops, one face-down card per hero is dealt, the player turns them
// one by one or all at once, and every new Legendary hero gets a full-screen hero view. In the
// detail-only mode it shows the hero view of one hero, for chests and items that give a hero.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/core/items.h"
#include "records/heroes/hero_enums.h"
#include "records/summons/summon_records.h"
#include "screens/manager/controller.h"
#include "services/summons/summon_reveal.h"
#include "widgets/prices/currency_widgets.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

namespace Engine {
class Animator;
}
class GachaCinematicCard;

class GachaCinamatic : public Controller {
public:
    static constexpr std::string_view kScene = SummonScenes::kGachaCinematic;
    static constexpr int kMaxCards = 10;
    static constexpr double kBoxDropMs = 3600;
    static constexpr double kOpenAllStepMs = 200;
    static constexpr double kNewHeroMs = 2600;
    // A reveal with a hero of this star or more drops the legendary box.
    static constexpr int kLegendDropStar = 4;

    using GachaDetail = Velkar::GachaDetail;
    using GachaSummonData = Velkar::GachaSummonData;

    // The face borders by rarity (Common, Elite, Legendary) and the card backs: the default
    // one, and one per race (Machine, Beast, Human, Transcended, Immortal) for faction summons.
    static constexpr std::string_view cardBorders[] = {"rarityCommon", "rarityEpic",
                                                       "rarityLegendary"};
    static constexpr std::string_view cardBackMaterialDefault = "buttonBlue";
    static constexpr std::string_view cardBackSpriteDefault = "❔";
    static constexpr std::string_view cardBackMaterials[] = {
        "buttonBlue", "buttonRed", "buttonGreen", "buttonGold", "rarityMythic"};
    static constexpr std::string_view cardBackSprites[] = {"⚙️", "🐾", "🛡️", "☀️", "💀"};
    // The border of a hero's card: Legendary, Elite, or the common one for every other rarity.
    static std::string_view BorderOf(RarityCharacter rarity);

    static GachaCinamatic* Instance();
    ~GachaCinamatic() override;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    // Shown again after a full-screen view covered it: the reveal goes on where it stopped.
    void OnTopView() override;
    void OnKeyBack() override;

    void OnTapOpenAll();
    void OnTapConfirm() { OnKeyBack(); }
    void SummonAgain();
    void OnTapCard(int index);
    void OnTapViewHeroComplete();
    // The skill tooltip of the shown hero's active or passive skill.
    void OnActiveSkillClicked();
    void OnPassiveSkillClicked();
    // Whether the race's emblem is shown on the new-hero view (only while no 3D model is).
    bool EmblemShown() const;

    const std::vector<std::shared_ptr<GachaCinematicCard>>& Cards() const { return refCardUsing; }
    // The animator state that deals the cards: "card_show_1" or "card_show_10".
    std::string DealState() const;
    const DicItem& TotalItemGets() const { return totalItemGets; }
    bool HasLegendaryCard() const { return hasLegendaryCard; }
    bool HeroViewShown() const;
    // Every card is turned and the player may confirm.
    bool CanConfirm() const;

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;
    void Update() override;

private:
    void SetData();
    Engine::Task<> BoxDrop();
    // The summon tutorial's steps on the reveal (gacha_tutorial.cpp).
    Engine::Task<> TutorialSteps();
    // The tutorial's confirm step, once the turned card's new-hero view, if any, was closed.
    Engine::Task<> TutorialConfirmStep();
    void OnSupportButtonTutorialClick();
    void ShowEmblemWithoutModel();
    void ShowSkillToolTip(const std::string& skillId);
    std::string activeSkillId;
    std::string passiveSkillId;
    bool AllOpen() const;
    void ShowFinished();
    Engine::Task<> OpenAllAnim();
    Engine::Task<> ShowNewCardAnimation(int index);
    void ShowNewCard(const GachaDetail& hero);
    void ShowButtonSummonAgain();
    GachaCinematicCard& CardAt(int index);
    GachaCinematicCard& CardSlot(int index);
    GachaCinematicCard& SingleCard();

    VELKAR_BIND(Engine::Node, boxStage);
    VELKAR_BIND(Label, txtBox);
    VELKAR_BIND(Engine::Node, cardArea);
    VELKAR_BIND(Engine::Node, cardParent1);
    VELKAR_BIND(Engine::Node, cardParentMany);
    VELKAR_BIND(Engine::Node, cardSummon1);
    VELKAR_BIND(Label, txtTapHint);
    VELKAR_BIND(Button, btnOpenAll);
    VELKAR_BIND(Button, btnConfirm);
    VELKAR_BIND(Button, btnSupport);
    VELKAR_BIND(Button, btnSummonAgain);
    VELKAR_BIND(PriceItem, summonAgainPrice);
    VELKAR_BIND(Engine::Node, heroView);
    VELKAR_BIND(Label, txtNewTitle);
    VELKAR_BIND(Label, txtHeroEmblem);
    VELKAR_BIND(Engine::Node, heroStand);
    VELKAR_BIND(Label, txtHeroName);
    VELKAR_BIND(Label, txtHeroTitle);
    VELKAR_BIND(Label, txtHeroStars);
    VELKAR_BIND(Engine::UiImage, imgHeroRace);
    VELKAR_BIND(Engine::UiImage, imgHeroClass);
    VELKAR_BIND(Engine::UiImage, imgActiveSkill);
    VELKAR_BIND(Engine::UiImage, imgPassiveSkill);
    VELKAR_BIND(ItemContainer, currencyHeader);
    VELKAR_BIND(Label, txtActiveSkill);
    VELKAR_BIND(Label, txtPassiveSkill);
    VELKAR_BIND(Button, btnActiveSkill);
    VELKAR_BIND(Button, btnPassiveSkill);
    VELKAR_BIND(Button, btnHeroTap);
    VELKAR_BIND(Label, txtTapToContinue);
    VELKAR_BIND(Button, btnHeroBack);

    std::shared_ptr<GachaSummonData> summonData;
    std::vector<std::shared_ptr<GachaCinematicCard>> refCardUsing;
    std::shared_ptr<Engine::Animator> screenAnimator;
    bool hasLegendaryCard = false;
    bool cardsInteractable = false;
    bool openingAll = false;
    // The box has dropped and the cards are dealt.
    bool dealt = false;
    // Hidden since it was shown, which stops its routines.
    bool hidden = false;
    DicItem totalItemGets;
};

}  // namespace Velkar
