// The four popups of the grand adventure's map: the campsite's hero choice, the enemy team
// before a fight, the healing potion, and the heroes' status list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_types.h"
#include "services/battle_model/character_info.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

class CharacterCardViewItem;
class AllItemView;

// Who fills a grand popup; the grand adventure is the only one so far.
enum class GrandPopupViewType { Grand = 0 };

// The heroes a campsite offers; the player picks one.
class PopupCampsite : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_popupCampsite";
    class ViewData : public Data {
    public:
        GrandPopupViewType viewType = GrandPopupViewType::Grand;
        std::string levelId;
        int col = 0;
        int row = 0;
    };
    class ReturnData : public ReturnedData {
    public:
        int heroIndex = -1;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnData; }
    int HeroIndex() const { return returnData->heroIndex; }

protected:
    void OnAwake() override;

private:
    void Redraw();
    void OnConfirm();

    VELKAR_BIND(Engine::Node, cardTemplate);
    VELKAR_BIND(Engine::Node, cardContainer);
    VELKAR_BIND(Engine::Button, confirmButton);
    VELKAR_BIND(Engine::Button, closeButton);
    std::vector<std::shared_ptr<CharacterCardViewItem>> pool;
    CharacterInfoList heroes;
    std::shared_ptr<ReturnData> returnData = std::make_shared<ReturnData>();
};

// The enemy team and the rewards of the player's cell, with the button that goes to battle.
class PopupEnemyInfo : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_popupEnemyInfo";
    class ViewData : public Data {
    public:
        GrandPopupViewType viewType = GrandPopupViewType::Grand;
        std::string levelId;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returned; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Node, cardTemplate);
    VELKAR_BIND(Engine::Node, cardContainer);
    VELKAR_BIND(Engine::Node, itemTemplate);
    VELKAR_BIND(Engine::Node, rewardGroup);
    VELKAR_BIND(Engine::Label, rewardText);
    VELKAR_BIND(Engine::UiImage, iconEnemy);
    VELKAR_BIND(Engine::Label, textTitleEnemy);
    VELKAR_BIND(Engine::Label, textContentEnemy);
    VELKAR_BIND(Engine::Button, confirmButton);
    VELKAR_BIND(Engine::Button, closeButton);
    std::vector<std::shared_ptr<CharacterCardViewItem>> poolCards;
    std::vector<std::shared_ptr<AllItemView>> poolItems;
    std::shared_ptr<ReturnedData> returned = std::make_shared<ReturnedData>();
};

// The level's heroes with their health, the potions held, and the button that drinks one.
class PopupHeroesBlessing : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_popupHeroesBlessing";
    class ViewData : public Data {
    public:
        std::string IdStage;
        GrandPopupViewType viewType = GrandPopupViewType::Grand;
    };
    static constexpr std::string_view kPotion = "CUR_HEALING_POTION";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnedData; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Node, cardTemplate);
    VELKAR_BIND(Engine::Node, cardContainer);
    VELKAR_BIND(PriceItem, priceItem);
    VELKAR_BIND(Engine::Label, titleText);
    VELKAR_BIND(Engine::Label, descriptionText);
    VELKAR_BIND(Engine::Button, cancelButton);
    VELKAR_BIND(Engine::Button, confirmButton);
    std::vector<std::shared_ptr<CharacterCardViewItem>> pool;
    std::shared_ptr<ReturnedData> returnedData = std::make_shared<ReturnedData>();
};

// The level's heroes with health, cool-down and the hired mark; it only shows.
class PopupHeroesStatus : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupHeroesStatus";
    class PopupHeroStatusData : public Data {
    public:
        CharacterInfoList listCharacter;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Node, cardTemplate);
    VELKAR_BIND(Engine::Node, cardContainer);
    VELKAR_BIND(Engine::Button, closeButton);
    std::vector<std::shared_ptr<CharacterCardViewItem>> pool;
};

// Fills a small hero card with a level hero: picture, level, stars and health.
void ShowGrandHero(CharacterCardViewItem& card, const CharacterInfo& hero);

}  // namespace Velkar
