// The quick level-up screen of one hero (or of the main character, with its four pieces of gear
// and the headgear switch): the hero in 3D, its base stats and skills, the next level's price and
// the level-up button, applied on the client at once and sent in one request when the player
// pages on or leaves; and, in its library view, the hero's story with the library reward. No
// flow of the game opens it; the hero screen has taken its place.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "heroes/levelup/level_up_sync.h"
#include "heroes/levelup/quick_level_rules.h"
#include "heroes/skills/popup_skill_tool_tip.h"
#include "heroes/stand/hero_stand.h"
#include "screens/manager/controller.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

class FormationScene;
class PriceItem;
struct InventoryCharacterCard;
struct InventoryEquipmentCard;

class LevelUpCharacterScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_levelup";

    class LevelUpSceneData : public Data {
    public:
        // The roster it was opened from (paging is offered then), or none.
        FormationScene* FormationScene = nullptr;
        Engine::Ref<InventoryCharacterCard> SelectedCard;
        // The heroes the previous and next buttons page through, in the roster's order.
        std::vector<Engine::Ref<InventoryCharacterCard>> pagingCards;
        bool IsLibraryView = false;
        bool IsSpecialOfferView = false;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnKeyBack() override;

    void ShowData(Engine::Ref<InventoryCharacterCard> inventoryCharacter);
    Engine::Task<> OnLevelUpClicked();
    // Sends the levels made on the client.
    void CheckDelayLevelUp();
    void OnNavigateButtonClicked(int direction);
    void OnStoryClicked();
    Engine::Task<> OnClaimLibraryRewardClicked();
    // The main character's weapon, armour, headgear and trinket (0 to 3).
    void OnEquipmentClicked(int index);
    Engine::Task<> ChangeShowHeadgearAsync(bool value);
    bool ShowsMainCharacter() const;

    int ShownLevel() const { return sync.ShownLevel(); }
    int PendingLevels() const { return sync.PendingLevels(); }
    const QuickLevelCheck& LastCheck() const { return check; }
    const Engine::Ref<InventoryCharacterCard>& Shown() const { return currentInventoryCard; }

protected:
    void OnAwake() override;
    void OnDisable() override;
    // A phone may end a game in the background: what is pending leaves on the way there.
    void OnPause(bool paused) override;
    void OnQuit() override;

private:
    void SetTextStat();
    void CheckResourceRequirement();
    void ShowEffect(int fromLevel);
    Engine::Task<> HideEffectLater(std::string shown);
    void ShowLibraryInfo(const std::string& characterId);
    void ShowMainEquipment();
    Engine::Task<> OpenEquipmentInfo(Engine::Ref<InventoryEquipmentCard> piece);
    void ShowLibraryTutorial(int part);
    void ShowConfirmUpgrade(int level);
    bool LibraryView() const;
    void OnClickBtnInfo();
    // The hero's breedings out of the most it may have.
    void ShowBreed(int breed);
    // A tap on the hero: it strikes.
    void PlayAnimationAttack();
    static int FormalPower(const struct FollowerCharacter& row, int level, int star);

    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(Engine::Label, raceText);
    VELKAR_BIND(Engine::Label, heroLevelText);
    VELKAR_BIND(HeroStand, heroStand);
    VELKAR_BIND(Engine::Button, btnPrevious);
    VELKAR_BIND(Engine::Button, btnNext);
    VELKAR_BIND(Engine::Button, btnInfo);
    VELKAR_BIND(Engine::Label, powerText);
    VELKAR_BIND(Engine::Label, attackText);
    VELKAR_BIND(Engine::Label, hpText);
    VELKAR_BIND(Engine::Label, defenceText);
    VELKAR_BIND(Engine::Label, criticalText);
    VELKAR_BIND(Engine::Label, criticalDamageText);
    VELKAR_BIND(Engine::Label, attackDelayText);
    VELKAR_BIND(SkillSlot, skill1st);
    VELKAR_BIND(SkillSlot, skill2nd);
    VELKAR_BIND(Engine::Node, levelPanel);
    VELKAR_BIND(Engine::Node, costRow);
    VELKAR_BIND(PriceItem, costText);
    VELKAR_BIND(Engine::Label, errorText);
    VELKAR_BIND(Engine::Button, btnLevelUp);
    VELKAR_BIND(Engine::Button, btnStory);
    VELKAR_BIND(Engine::Node, storyRedDot);
    VELKAR_BIND(Engine::Label, effectText);
    VELKAR_BIND(Engine::Node, libraryInfoObject);
    VELKAR_BIND(Engine::Label, storyText);
    VELKAR_BIND(Engine::Node, rewardLibraryPanel);
    VELKAR_BIND(AllItemView, rewardLibraryItem);
    VELKAR_BIND(Engine::Button, claimRewardButton);
    VELKAR_BIND(Engine::Button, btnCloseLibrary);
    VELKAR_BIND(Engine::Node, confirmUpgradePopup);
    VELKAR_BIND(Engine::Label, currentStatsText);
    VELKAR_BIND(Engine::Label, upgradedStatsText);
    VELKAR_BIND(Engine::Label, currentPowerText);
    VELKAR_BIND(Engine::Label, upgradedPowerText);
    VELKAR_BIND(Engine::UiImage, newSkill2ndImage);
    VELKAR_BIND(Engine::Node, particleList);
    VELKAR_BIND(Engine::Node, obBreed);
    VELKAR_BIND(Engine::Label, txtBreedTime);
    VELKAR_BIND(Engine::Node, unlockNewSkillTxt);
    VELKAR_BIND(Engine::Button, btnCloseConfirm);
    VELKAR_BIND(Engine::Node, mainEquipment);
    VELKAR_BIND(Engine::Toggle, showHeadToggle);

    std::shared_ptr<LevelUpSceneData> sceneData;
    Engine::Ref<InventoryCharacterCard> currentInventoryCard;
    std::vector<std::shared_ptr<PriceItem>> listCostTexts;
    LevelUpSync sync;
    QuickLevelCheck check;
    bool blockTwice = false;
    // The level-up bursts take turns, so a quick second level shows its own.
    size_t nextParticle = 0;
};

}  // namespace Velkar
