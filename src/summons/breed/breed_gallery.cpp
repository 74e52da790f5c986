/*
 * Registers the breeding screens with the gallery, each with a function that opens it and, for two
 * of them, further states to show. A state works on the scene instance that is already open, so
 * the scene has to be opened before its states; when there is none, they do little or nothing.
 * Heroes come from the loaded roster, apart from one made-up sample, and results are shown by
 * calling the result methods directly, with no breeding request sent. The states end with a wait
 * that gives the screen time to settle.
 */
#include "summons/breed/breed_gallery.h"

#include "engine/task/wait.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "records/summons/summon_save.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"
#include "services/roster/owned_heroes.h"
#include "summons/breed/breed_box_scene.h"
#include "summons/breed/breed_rules.h"
#include "summons/breed/breed_storage_boxes.h"
#include "summons/breed/breed_storage_eggs.h"
#include "summons/breed/breed_storage_result.h"
#include "summons/breed/breed_storage_scene.h"
#include "summons/breed/popup_open_box.h"

namespace Velkar {

namespace {

constexpr double kSettleMs = 400;

// Two heroes of the veteran's roster that may breed together.
Engine::Task<> ShowPair() {
    BreedBoxScene* scene = BreedBoxScene::Instance();
    if (scene == nullptr) co_return;
    const auto& rows = ServerManager::Instance().DataConfigs->BreedBoxConfigs;
    const auto heroes = OwnedHeroes::GetAllCharacterCards();
    for (const auto& first : heroes) {
        if (!BreedRules::CanBreed(*first)) continue;
        // The first hero stands as already placed in slot 0 and slot 1 is the one being filled, as
        // if the player were choosing the second hero. The totem list is passed empty.
        const auto partners = BreedRules::Candidates(heroes, first.TryGet(), nullptr, 1, {}, rows);
        if (partners.empty()) continue;
        scene->PlaceHero(0, first);
        scene->PlaceHero(1, partners.front());
        // The first pair found is enough; if no hero has a partner, the slots stay as they were.
        break;
    }
    co_await Engine::Delay(kSettleMs);
}

Engine::Task<> ShowBreedResult() {
    BreedBoxScene* scene = BreedBoxScene::Instance();
    if (scene == nullptr) co_return;
    scene->ShowResultPopup(2);
    // 3500 + 1600 = 5100 ms: the reveal delay, then more than the one second of BreedFx's fade.
    co_await Engine::DelayRealtime(BreedBoxScene::kRevealMs + 1600);
}

Engine::Task<> ShowStorage() {
    co_await SceneManager::Instance().AsyncView(std::string(BreedBoxStorageScene::kScene), true);
    co_await Engine::Delay(kSettleMs);
}

Engine::Task<> ShowBoxTab() {
    if (auto* storage = BreedBoxStorageScene::Instance()) {
        storage->SelectTab(BreedBoxStorageScene::kBoxTab);
    }
    co_await Engine::Delay(kSettleMs);
}

Engine::Task<> ShowUnlocked() {
    if (auto* storage = BreedBoxStorageScene::Instance()) {
        storage->SelectTab(BreedBoxStorageScene::kEggTab);
        storage->EggPanel().ShowResultPopup("Elite");
    }
    co_await Engine::DelayRealtime(3500 + 1600);
}

Engine::Task<> ShowOneHero() {
    auto* storage = BreedBoxStorageScene::Instance();
    if (storage == nullptr) co_return;
    // An earlier state may have left its result popup open.
    storage->Result().Popup().SetActive(false);
    storage->SelectTab(BreedBoxStorageScene::kBoxTab);
    // Built by hand, so this state needs no suitable hero in the roster.
    InventoryCharacterCard hero;
    hero.genId = "sample";
    hero.characterId = "LH12";
    hero.star = 12;
    storage->BoxPanel().ShowResultPopup(hero);
    co_await Engine::DelayRealtime(3500 + 1600);
}

Engine::Task<> ShowManyHeroes() {
    auto* storage = BreedBoxStorageScene::Instance();
    if (storage == nullptr) co_return;
    storage->Result().Popup().SetActive(false);
    storage->SelectTab(BreedBoxStorageScene::kBoxTab);
    std::vector<Engine::Ref<InventoryCharacterCard>> heroes;
    for (const auto& hero : OwnedHeroes::GetAllCharacterCards()) {
        // Seven heroes at most; a smaller roster shows what it has, and an empty one passes on an
        // empty list.
        if (heroes.size() == 7) break;
        heroes.push_back(hero);
    }
    co_await storage->BoxPanel().ShowHerroResult(std::move(heroes));
    co_await Engine::Delay(kSettleMs);
}

Engine::Task<> ShowCountPopup() {
    auto data = std::make_shared<PopupOpenBox::MessageData>();
    data->Title = "STRING_NOTICE";
    data->Message = "POPUP_CONFIRM_OPEN_BOX";
    data->Yes = "STRING_CONFIRMATION";
    data->No = "STRING_CANCEL";
    const User& save = *ServerManager::Instance().SaveData;
    // Calling front() on an empty list is undefined, so without a box the popup opens with egg
    // left unset.
    if (save.inventory && !save.inventory->itemBoxResponseDtos.empty()) {
        data->egg = save.inventory->itemBoxResponseDtos.front();
    }
    co_await SceneManager::Instance().Popup(std::string(PopupOpenBox::kScene), data);
}

}  // namespace

void AddBreedGallery(Gallery& gallery) {
    const std::string breed(BreedBoxScene::kScene);
    gallery.Add(breed, [] {
        return SceneManager::Instance().AsyncView(std::string(BreedBoxScene::kScene), true);
    });
    // States are added under the same name as their scene, which ties them to it.
    gallery.AddState(breed, "pair", [] { return ShowPair(); });
    gallery.AddState(breed, "result", [] { return ShowBreedResult(); });
    gallery.Add(std::string(BreedBoxGuideScene::kScene), [] {
        return SceneManager::Instance().AsyncView(std::string(BreedBoxGuideScene::kScene), true);
    });
    const std::string storage(BreedBoxStorageScene::kScene);
    gallery.Add(storage, [] { return ShowStorage(); });
    gallery.AddState(storage, "boxes", [] { return ShowBoxTab(); });
    gallery.AddState(storage, "unlocked", [] { return ShowUnlocked(); });
    gallery.AddState(storage, "hero", [] { return ShowOneHero(); });
    gallery.AddState(storage, "heroes", [] { return ShowManyHeroes(); });
    gallery.Add(std::string(PopupOpenBox::kScene), [] { return ShowCountPopup(); });
}

}  // namespace Velkar
