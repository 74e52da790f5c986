#include "heroes/register.h"

#include "battle/logic/stat_formulas.h"
#include "battle/model/character_info.h"
#include "campaign/menu/overlay_menu.h"
#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "engine/ui/controls/button.h"
#include "heroes/analytics/hero_analytics.h"
#include "heroes/ascend/star_upgrade_scene.h"
#include "heroes/detail/level_up_scene.h"
#include "heroes/detail/popup_character_stat_info.h"
#include "heroes/detail/popup_confirm_level_up_hero.h"
#include "heroes/model/owned_heroes.h"
#include "heroes/picker/choosing_hero_scene.h"
#include "heroes/power/combat_power.h"
#include "heroes/roster/formation_scene.h"
#include "heroes/roster/hero_panels.h"
#include "heroes/sorting/sorter.h"
#include "records/heroes/hero_save.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

namespace {

constexpr std::string_view kFirstScene = "s_init";

// Every hero card shows the same power the detail screen does.
std::int64_t CardPower(const InventoryCharacterCard& card) {
    if (CalculatorCombatPower::CancalcualtorCombatPowerFollowerInventory(card.genId))
        return CalculatorCombatPower::CalculatorCombatPowerFollowerInventory(card.genId);
    return CalculatorCombatPower::CalculatorCombatPowerFollower(CharacterInfo(card), nullptr);
}

// A hero shown in an item cell opens on its library page.
Engine::Task<> OpenLibraryHero(std::string characterId, bool canClaimReward, bool /*hideTab*/) {
    auto data = std::make_shared<LevelUpSceneData>();
    data->onlyLibraryView = true;
    data->isCanclaimReward = canClaimReward;
    auto card = Engine::MakeRef<InventoryCharacterCard>();
    card->characterId = std::move(characterId);
    card->star = Utilities::GetMaxCharacterStar(card->characterId);
    card->level = Utilities::GetMaxLevelByCharacterId(card->characterId);
    data->characterInventoryCard = card;
    co_await SceneManager::Instance().AsyncView(std::string(LevelUpScene::kScene), true, data);
}

void BindCalculator() {
    StatFormulas::Bind(
        &CalculatorCombatPower::CalculateStatFormal, [](float attack, float maxHp, float defence) {
            return CalculatorCombatPower::FormalSimpleCombatPower(attack, maxHp, defence);
        });
    CharacterCardViewItem::CombatPowerOf = &CardPower;
    AllItemView::OpenHeroScreen = &OpenLibraryHero;
}

// ---- Gallery: the hero screens need a signed-in player ---------------------------------------

bool AtHome() {
    const auto* manager = SceneManager::TryInstance();
    return GameData::TrySave() && manager && manager->Find("s_overlay_menu") &&
           !manager->ActiveShield() && !OwnedHeroes::GetAllCharacterCards().empty();
}

Engine::Task<> SignedIn(Engine::SceneLoader* scenes) {
    if (!AtHome() && !scenes->IsLoaded(std::string(kFirstScene)) &&
        scenes->IsRegistered(std::string(kFirstScene)))
        scenes->Load(std::string(kFirstScene));
    co_await Engine::WaitUntil([] { return AtHome(); });
}

std::vector<Engine::Ref<InventoryCharacterCard>> SampleList() {
    return Sorter::SortInventoryCharacterCard(OwnedHeroes::GetAllCharacterCards(),
                                              SortStyle::Power);
}

Engine::Task<> ShowRoster(Engine::SceneLoader* scenes) {
    co_await SignedIn(scenes);
    co_await SceneManager::Instance().AsyncTabView(std::string(FormationScene::kScene));
}

Engine::Task<> ShowDetail(Engine::SceneLoader* scenes, bool library) {
    co_await SignedIn(scenes);
    auto data = std::make_shared<LevelUpSceneData>();
    data->currentShowCards = SampleList();
    data->characterInventoryCard = data->currentShowCards.at(1);
    data->onlyLibraryView = library;
    co_await SceneManager::Instance().AsyncView(std::string(LevelUpScene::kScene), true, data);
}

Engine::Task<> ShowStatInfo(Engine::SceneLoader* scenes) {
    co_await SignedIn(scenes);
    auto data = std::make_shared<PopupCharacterStatInfo::PopupCaracterStatInfoData>();
    data->characterCard = SampleList().front();
    co_await SceneManager::Instance().Popup(std::string(PopupCharacterStatInfo::kScene), data);
}

Engine::Task<> ShowConfirm(Engine::SceneLoader* scenes) {
    co_await SignedIn(scenes);
    auto data = std::make_shared<PopupConfirmLevelUpHero::ConfirmMergeHerroData>();
    data->messageKey = "STRING_USING_ESSEN_TO_LEVEL_UP_HERO";
    data->itemCourse.Set("CUR1", 150000);
    data->itemCourse.Set("CUR6", 9.9e7F);
    SceneManager::Instance().PopupWithReturnedData(std::string(PopupConfirmLevelUpHero::kScene),
                                                   data);
    co_await Engine::WaitUntil([] {
        return SceneManager::Instance().Find(std::string(PopupConfirmLevelUpHero::kScene)) !=
               nullptr;
    });
}

StarUpgradeScene* AscendScreen() {
    return dynamic_cast<StarUpgradeScene*>(
        SceneManager::Instance().Find(std::string(StarUpgradeScene::kScene)));
}

Engine::Task<> ShowAscend(Engine::SceneLoader* scenes) {
    co_await SignedIn(scenes);
    co_await SceneManager::Instance().AsyncView(std::string(StarUpgradeScene::kScene), true);
}

// A base with a material chosen.
Engine::Task<> ChooseAscendBase() {
    if (StarUpgradeScene* screen = AscendScreen()) {
        for (const auto& model : screen->Models()) {
            if (model.card->sortAccension == 1) {
                screen->OnCharacterButtonClicked(model.card);
                break;
            }
        }
        if (!screen->SelectableList().empty())
            screen->OnCharacterButtonClicked(screen->SelectableList().front());
    }
    co_await Engine::NextFrame();
}

Engine::Task<> ShowAutoProposals() {
    if (StarUpgradeScene* screen = AscendScreen()) {
        if (auto node = screen->GetNode()->FindDeep("autoButton")) {
            if (auto button = node->Get<Engine::Button>(); button && button->onClick)
                button->onClick();
        }
    }
    co_await Engine::NextFrame();
}

Engine::Task<> ShowPicker(Engine::SceneLoader* scenes) {
    co_await SignedIn(scenes);
    auto data = std::make_shared<ChoosingHeroData>();
    data->HeroList = OwnedHeroes::GetAllCharacterCards();
    SceneManager::Instance().PopupWithReturnedData(std::string(ChoosingHeroScene::kScene), data);
    co_await Engine::WaitUntil([] {
        return SceneManager::Instance().Find(std::string(ChoosingHeroScene::kScene)) != nullptr;
    });
}

Engine::Task<> ShowLibraryTab() {
    if (auto* top = SceneManager::Instance().Find(std::string(FormationScene::kScene))) {
        if (auto* roster = dynamic_cast<FormationScene*>(top)) {
            roster->OnToggleChange(FormationScene::kTabLibrary);
        }
    }
    co_await Engine::NextFrame();
}

}  // namespace

void RegisterHeroes(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery,
                    Platform::AnalyticsService* analytics) {
    BindCalculator();
    HeroAnalytics::SetService(analytics);

    layouts.RegisterController<FormationScene>("FormationScene");
    layouts.RegisterController<CompanionPanel>("CompanionPanel");
    layouts.RegisterController<LibraryPanel>("LibraryPanel");
    layouts.RegisterController<LevelUpScene>("LevelUpScene");
    layouts.RegisterController<PopupCharacterStatInfo>("PopupCharacterStatInfo");
    layouts.RegisterController<PopupConfirmLevelUpHero>("PopupConfirmLevelUpHero");
    layouts.RegisterController<StarUpgradeScene>("StarUpgradeScene");
    layouts.RegisterController<ChoosingHeroScene>("ChoosingHeroScene");
    layouts.RegisterScene(scenes, std::string(FormationScene::kScene), "heroes/s_formation");
    layouts.RegisterScene(scenes, std::string(LevelUpScene::kScene), "heroes/s_levelup2");
    layouts.RegisterScene(scenes, std::string(PopupCharacterStatInfo::kScene),
                          "heroes/s_popupCharacterStatInfo");
    layouts.RegisterScene(scenes, std::string(PopupConfirmLevelUpHero::kScene),
                          "heroes/s_popupConfirmLevelUpHero");
    layouts.RegisterScene(scenes, std::string(StarUpgradeScene::kScene), "heroes/s_starUpgrade");
    layouts.RegisterScene(scenes, std::string(ChoosingHeroScene::kScene),
                          "heroes/s_popupChoosingHero");
    if (!gallery) return;
    Engine::SceneLoader* loader = &scenes;
    gallery->Add(std::string(FormationScene::kScene), [loader] { return ShowRoster(loader); });
    gallery->AddState(FormationScene::kScene, "library", [] { return ShowLibraryTab(); });
    gallery->Add(std::string(LevelUpScene::kScene), [loader] { return ShowDetail(loader, false); });
    gallery->AddState(LevelUpScene::kScene, "story", [loader] { return ShowDetail(loader, true); });
    gallery->Add(std::string(PopupCharacterStatInfo::kScene),
                 [loader] { return ShowStatInfo(loader); });
    gallery->Add(std::string(PopupConfirmLevelUpHero::kScene),
                 [loader] { return ShowConfirm(loader); });
    gallery->Add(std::string(StarUpgradeScene::kScene), [loader] { return ShowAscend(loader); });
    gallery->AddState(StarUpgradeScene::kScene, "base", [] { return ChooseAscendBase(); });
    gallery->AddState(StarUpgradeScene::kScene, "auto", [] { return ShowAutoProposals(); });
    gallery->Add(std::string(ChoosingHeroScene::kScene), [loader] { return ShowPicker(loader); });
}

}  // namespace Velkar
