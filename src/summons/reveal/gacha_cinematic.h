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
#include "records/core/items.h"
#include "records/heroes/hero_enums.h"
#include "records/summons/summon_records.h"
#include "screens/manager/controller.h"

namespace Velkar {

class GachaCinamatic : public Controller {
public:
    static constexpr std::string_view kScene = "s_gacha_cinematic";
    static constexpr int kMaxCards = 10;
    static constexpr double kBoxDropMs = 3600;
    static constexpr double kOpenAllStepMs = 200;
    static constexpr double kNewHeroMs = 2600;
    static constexpr double kNameDelayMs = 1900;
    // A reveal with a hero of this star or more drops the legendary box.
    static constexpr int kLegendDropStar = 4;

    struct GachaDetail {
        std::string CharacterId;
        int Star = 0;
        bool IsNew = false;
    };

    class GachaSummonData : public Data {
    public:
        std::vector<GachaDetail> ListCharacter;
        ESummonGroupType GachaType = ESummonGroupType::RegularSummon;
        DicItem ItemGets;
        bool IsSummonAgain = false;
        bool isShowDetailOnly = false;
        bool isShowNewTitle = true;
        bool isUseBackButton = false;
    };

    // One dealt card.
    struct Card {
        GachaDetail hero;
        RarityCharacter rarity = RarityCharacter::Common;
        bool opened = false;
        bool soundPlayed = false;
        bool IsLegendary() const { return rarity == RarityCharacter::Legendary; }
        bool IsNewCard() const { return hero.IsNew && IsLegendary(); }
    };

    static GachaCinamatic* Instance();
    ~GachaCinamatic() override;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    void OnKeyBack() override;

    void OnTapOpenAll();
    void OnTapConfirm() { OnKeyBack(); }
    void SummonAgain();
    void OnTapCard(int index);
    void OnTapViewHeroComplete();

    const std::vector<Card>& Cards() const { return cards; }
    const DicItem& TotalItemGets() const { return totalItemGets; }
    bool HasLegendaryCard() const { return hasLegendaryCard; }
    bool HeroViewShown() const;
    // Every card is turned and the player may confirm.
    bool CanConfirm() const;

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    void SetData();
    Engine::Task<> BoxDrop();
    void OpenCard(int index);
    void ShowCardFace(int index);
    Engine::Task<> ShowName(int index);
    bool AllOpen() const;
    void ShowFinished();
    Engine::Task<> OpenAllAnim();
    Engine::Task<> ShowNewCardAnimation(int index);
    void ShowNewCard(const GachaDetail& hero);
    void ShowButtonSummonAgain();
    Engine::Node& CardNode(int index);

    VELKAR_BIND(Engine::Node, boxStage);
    VELKAR_BIND(Label, txtBox);
    VELKAR_BIND(Engine::Node, cardArea);
    VELKAR_BIND(Button, btnOpenAll);
    VELKAR_BIND(Button, btnConfirm);
    VELKAR_BIND(Button, btnSummonAgain);
    VELKAR_BIND(Label, txtSummonAgainPrice);
    VELKAR_BIND(Engine::Node, heroView);
    VELKAR_BIND(Label, txtNewTitle);
    VELKAR_BIND(Label, txtHeroEmblem);
    VELKAR_BIND(Label, txtHeroName);
    VELKAR_BIND(Label, txtHeroTitle);
    VELKAR_BIND(Label, txtHeroStars);
    VELKAR_BIND(Label, txtHeroRace);
    VELKAR_BIND(Label, txtActiveSkill);
    VELKAR_BIND(Label, txtPassiveSkill);
    VELKAR_BIND(Button, btnHeroTap);
    VELKAR_BIND(Label, txtTapToContinue);
    VELKAR_BIND(Button, btnHeroBack);

    std::shared_ptr<GachaSummonData> summonData;
    std::vector<Card> cards;
    bool hasLegendaryCard = false;
    bool cardsInteractable = false;
    bool openingAll = false;
    DicItem totalItemGets;
};

}  // namespace Velkar
