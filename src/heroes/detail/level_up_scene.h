// The screen of one hero: its figure, name, stars, race and reach, level and power, its main
// stats, the gear with one-tap equip and removal, the level-up with its price, the lock, paging
// through the list it was opened with, the stat details, the skill page, and the hero's story in
// the library.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/containers/temporary.h"
#include "engine/animation/tween/tween.h"
#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/graphics/ui_image.h"
#include "engine/values/ordered_map.h"
#include "heroes/levelup/level_up_rules.h"
#include "heroes/levelup/level_up_sync.h"
#include "heroes/skills/popup_skill_tool_tip.h"
#include "heroes/stand/hero_stand.h"
#include "records/battle/battle_equipment.h"
#include "screens/manager/controller.h"
#include "widgets/controls/button_long_press.h"
#include "widgets/controls/rarity_star_ui.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/heroes/hero_gear_slot.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

struct InventoryCharacterCard;
struct InventoryEquipmentCard;
class Character3DModel;

class LevelUpSceneData : public Data {
public:
    Engine::Ref<InventoryCharacterCard> characterInventoryCard;
    std::vector<Engine::Ref<InventoryCharacterCard>> currentShowCards;
    bool onlyLibraryView = false;
    bool onlyMazeView = false;
    bool isShowPopupHeroTrialBountiful = false;
    bool isCanclaimReward = true;
};

class LevelUpScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_levelup2";
    enum class ViewType { Normal = 0, Skill = 1, Library = 2, Maze = 3 };
    // What one view shows, and the mark on its tab.
    struct ViewConfig {
        std::vector<Engine::Node*> views;
        Engine::Node* mark = nullptr;
    };

    // The trial is over: its button goes, and with it the bottom row it had to itself.
    void hideAdventureButton();

    // The hero the screen shows now; the equipment screens read it.
    static Engine::Ref<InventoryCharacterCard> levelUpCharacterCard;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;
    void OnKeyBack() override;

    ViewType CurrentView() const { return currentView; }
    // The skill page of a library entry: the hero at its maximum level and star.
    bool IsDetailsLibrary() const { return isDetailsLibrary; }
    // A maze hero's gear is written as "equipment id-level" entries; each counts as a piece.
    static std::vector<EquipmentInfo> MazeEquipment(const std::vector<std::string>& entries);
    const LevelUpSync& Sync() const { return sync; }
    const LevelUpCheck& LastCheck() const { return check; }

    void ChangeView(ViewType type);
    // Shows the current view's objects and mark, and hides those of every other view.
    void RefreshView();
    void OnTapStory() { ChangeView(ViewType::Library); }
    void OnTapPreCharacter();
    void OnTapNextCharacter();
    Engine::Task<> OnTabReset();
    Engine::Task<> OnTabRetire();
    void GreyWhileLodgeLocked();
    void OnTapBackLibrary() { Back(); }
    // The first worn piece of a kind, or none.
    Engine::Ref<InventoryEquipmentCard> GetEquipmentCardInSlot(EquipType type) const;
    void OnTapHeroes();
    void OnTapSkill();
    void OnTapLibraryDetails();
    // Puts better free gear on the hero, or takes all of it off; the server is told after.
    void OnTapEquipGear();
    void OnTapRemoveGear();
    void OnTapLevelUp();
    void OnHoldLevelUp();
    Engine::Task<> LevelUpLocal();
    // Sends the pending level-ups and a changed lock; the requests run on by themselves.
    void SyncData(bool showFlashSale = false);
    // The floating line of one stat's gain: coloured, signed, formatted like its stat; false
    // for no gain or a stat without a shown name.
    static bool GetStringStat(StatType statType, float amount, std::string& result);
    // Shows what a level gave: power and main stats before and after.
    void ShowLevelGain(int oldLevel, int newLevel);
    // The burst and the gains that rise from the hero after a level.
    void ShowEffect(int oldLevel, int newLevel);

protected:
    void OnAwake() override;
    void OnDisable() override;
    // A phone may end a game in the background: what is pending leaves on the way there.
    void OnPause(bool paused) override;
    void OnQuit() override;

private:
    bool LibraryMode() const;
    // Heroes that left the roster while another screen lay over this one (retired, fed to an
    // ascension) leave the pages. When the one it holds went too, the next of the list that is
    // still the player's takes its place; with none left the screen closes and this answers false.
    bool KeepOwnedHero();
    Engine::Task<> CloseForGoneHero();
    int ShownStar() const;
    int ShownLevel() const;
    void RefreshAll();
    void RefreshUI();
    void LoadCharacter3D();
    void InitEquipmentSlots();
    void OnBeforeShowSkillInfo();
    void RefreshLibraryUI();
    // Paging turns input off for a moment, so one tap pages once.
    void BlockInputShortly();
    Engine::Task<> UnlockLater();
    void StartIdleTweens();
    void StopIdleTweens();
    void RefreshTopUI();
    void RefreshMidUI();
    void RefreshBotUI();
    // The hero's gear, artifact and signature weapon slots.
    void RefreshGear();
    void RefreshSkills();
    void RefreshTabs();
    static void ShowSkillText(const SkillSlot& slot, const std::string& characterId, bool isPassive,
                              Engine::Label& name, Engine::Label& text);
    Engine::Task<> RemoveEquipment(Engine::Ref<InventoryCharacterCard> card);
    Engine::Task<> EquipGear(Engine::Ref<InventoryCharacterCard> card);
    Engine::Task<> OnTapAdventure();
    void OnClickReview();
    void CheckTutorial();
    // The intro's level-up step and its completion sent from here (level_up_tutorial.cpp).
    void ResumeIntroStep(int step);
    void ForceCompleteNotShowAgain();
    // Shows or hides what a maze hero does not offer (lock, shortcuts, skills).
    void HideObjectMazeView(bool active);
    void OnRefreshAfterChangeEquipment();
    void CheckCanLevelUp();
    // Points the upgrade reminder at the level-up button; true when it was scheduled.
    bool CheckRemindUpgrade();
    Engine::Task<> DelayOneFrame();
    void PlayLevelUpParticle();
    // Fills the before-and-after panel that a level paid with essence shows.
    void SetStatConfirmInfoData(int oldLevel, int newLevel);

    void ShowStory();
    Engine::Task<> ClaimStoryReward();
    void Page(int step);
    void OnValueBlockChange(bool isOn);
    Engine::Task<> OnTapInfo();
    Engine::Task<> OnTabShortcut(std::string tab);
    void Back();
    const std::vector<Engine::Ref<InventoryCharacterCard>>& PagingList() const;

    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(Engine::Label, titleText);
    VELKAR_BIND(Engine::Label, starText);
    VELKAR_BIND(CharacterCardViewItem, heroPortrait);
    VELKAR_BIND(HeroStand, heroStand);
    VELKAR_BIND(Engine::Tabs, viewTabs);
    VELKAR_BIND(Engine::Node, skillView);
    VELKAR_BIND(SkillSlot, skillActive);
    VELKAR_BIND(Engine::Label, activeSkillName);
    VELKAR_BIND(Engine::Label, activeSkillText);
    VELKAR_BIND(Engine::Node, passiveSkillPanel);
    VELKAR_BIND(SkillSlot, skillPassive);
    VELKAR_BIND(Engine::Label, passiveSkillName);
    VELKAR_BIND(Engine::Label, passiveSkillText);
    VELKAR_BIND(Engine::Node, viewMazeInactive);
    VELKAR_BIND(RarityStarUI, rarityGem);
    VELKAR_BIND(RarityStarUI, rarityStars);
    VELKAR_BIND(Engine::Label, lockIcon);
    VELKAR_BIND(Engine::Node, heroShadow);
    VELKAR_BIND(Engine::Node, aura);
    VELKAR_BIND(Engine::Node, bottomBG);
    VELKAR_BIND(Engine::Node, bottomButton);
    VELKAR_BIND(Engine::Node, markNormal);
    VELKAR_BIND(Engine::Node, markSkill);
    VELKAR_BIND(Engine::Node, markLibrary);
    VELKAR_BIND(Engine::Node, panelBot);
    VELKAR_BIND(Engine::Node, panelBotDetails);
    VELKAR_BIND(Engine::UiImage, statRaceImage);
    VELKAR_BIND(Engine::UiImage, rangeImage);
    VELKAR_BIND(Engine::UiImage, detailsRaceImage);
    VELKAR_BIND(Engine::UiImage, detailsRangeImage);
    VELKAR_BIND(Engine::Label, detailsRaceText);
    VELKAR_BIND(Engine::Label, detailsRangeText);
    VELKAR_BIND(Engine::Label, detailsPowerText);
    VELKAR_BIND(Engine::Label, detailsLevelText);
    VELKAR_BIND(Engine::Label, detailsHpText);
    VELKAR_BIND(Engine::Label, detailsAttackText);
    VELKAR_BIND(Engine::Label, detailsDefenceText);
    VELKAR_BIND(Engine::Label, raceText);
    VELKAR_BIND(Engine::Label, rangeText);
    VELKAR_BIND(Engine::Label, powerText);
    VELKAR_BIND(Engine::Label, levelValueText);
    VELKAR_BIND(Engine::Label, hpText);
    VELKAR_BIND(Engine::Label, attackText);
    VELKAR_BIND(Engine::Label, defenceText);
    VELKAR_BIND(Engine::Label, effectText);
    VELKAR_BIND(Engine::CanvasGroup, fxRoot);
    // The level-up effect and its copy, played in turn: a burst and a flash of light.
    VELKAR_BIND(Engine::Node, particleList);
    VELKAR_BIND(Engine::Node, normalView);
    VELKAR_BIND(Engine::Node, libraryView);
    VELKAR_BIND(Engine::Node, storyPanel);
    VELKAR_BIND(Engine::Label, textName);
    VELKAR_BIND(Engine::Button, btnBackLibrary);
    VELKAR_BIND(Engine::Label, storyText);
    VELKAR_BIND(Engine::Label, storyTitle);
    VELKAR_BIND(Engine::Node, storyRedDot);
    VELKAR_BIND(Engine::Button, btnReview);
    VELKAR_BIND(Engine::Button, btnLibraryDetails);
    VELKAR_BIND(Engine::Node, bottomPanel);
    VELKAR_BIND(Engine::Button, btnAdventure);
    VELKAR_BIND(Engine::Node, adventureRedDot);
    VELKAR_BIND(Engine::Node, levelSection);
    VELKAR_BIND(Engine::Node, priceContainer);
    VELKAR_BIND(PriceItem, priceTemplate);
    VELKAR_BIND(Engine::Label, errorText);
    VELKAR_BIND(ButtonLongPress, btnLevelUp);
    VELKAR_BIND(Engine::CanvasGroup, levelUpGroup);
    VELKAR_BIND(Engine::Label, maxFormText);
    VELKAR_BIND(Engine::Toggle, lockToggle);
    VELKAR_BIND(Engine::Button, btnPrevious);
    VELKAR_BIND(Engine::Button, btnNext);
    VELKAR_BIND(Engine::Button, btnInfo);
    VELKAR_BIND(Engine::Button, btnReset);
    VELKAR_BIND(Engine::Button, btnRetire);
    VELKAR_BIND(Engine::Button, btnEquipGear);
    VELKAR_BIND(Engine::Node, equipGearRedDot);
    VELKAR_BIND(Engine::Button, btnRemoveGear);
    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Node, gearRow);
    VELKAR_BIND(Engine::Node, mainPanel);
    VELKAR_BIND(Engine::Label, confirmPowerText);
    VELKAR_BIND(Engine::Label, confirmUpgradePowerText);
    VELKAR_BIND(Engine::Label, confirmAttackText);
    VELKAR_BIND(Engine::Label, confirmUpgradeAttackText);
    VELKAR_BIND(Engine::Label, confirmDefenseText);
    VELKAR_BIND(Engine::Label, confirmUpgradeDefenseText);
    VELKAR_BIND(Engine::Label, confirmHpText);
    VELKAR_BIND(Engine::Label, confirmUpgradeHpText);
    VELKAR_BIND(Engine::Button, btnCloseMainPanel);
    // The gear feature's slots: four pieces, the artifact and the signature weapon.
    VELKAR_BIND(HeroGearSlot, weaponSlot);
    VELKAR_BIND(HeroGearSlot, headgearSlot);
    VELKAR_BIND(HeroGearSlot, armorSlot);
    VELKAR_BIND(HeroGearSlot, jewelrySlot);
    VELKAR_BIND(HeroGearSlot, artifactSlot);
    VELKAR_BIND(HeroGearSlot, signatureSlot);

    ViewType currentView = ViewType::Normal;
    ViewConfig normalViewConfig;
    ViewConfig skillViewConfig;
    ViewConfig libraryViewConfig;
    ViewConfig mazeViewConfig;
    Engine::OrderedMap<ViewType, ViewConfig> dictViewConfigs;
    // Every object of the normal, skill and library views, once each.
    std::vector<Engine::Node*> allView;
    Character3DModel* current3DModel = nullptr;
    std::vector<Engine::Tween> idleTweens;
    Engine::Tween auraTween;
    std::shared_ptr<LevelUpSceneData> sceneData;
    Engine::Ref<InventoryCharacterCard> currentCharacterCard;
    Engine::Ref<InventoryCharacterCard> lastCharacterCard;
    std::vector<Engine::Ref<InventoryCharacterCard>> currentShowCards;
    std::vector<Engine::Ref<InventoryCharacterCard>> allLibraryCards;
    bool onlyLibraryView = false;
    bool onMazeView = false;
    bool isDetailsLibrary = false;
    std::vector<std::shared_ptr<PriceItem>> prices;
    LevelUpSync sync;
    LevelUpCheck check;
    // Held while the cost confirmation is open: every attempt is ignored meanwhile.
    Registation<std::string, bool> levelUpLocker{
        [this](const std::optional<bool>&, size_t held) { currentLevellockStatus = held > 0; }};
    bool currentLevellockStatus = false;
    Engine::Tween effectSequence;
    size_t particleListIndex = 0;
    bool canLevelUp = false;
    // The intro's completion was sent from this screen.
    bool sendForce = false;
};

}  // namespace Velkar
