/*
 * Ties the names used in the summons layouts to their C++ controllers, and the scene names to the
 * layout files that build them. It also hands the lucky spin its slice table and installs the
 * callback that lets a reward cell show a hero in full. When a gallery is given, it gets entries
 * that open a screen on sample data, and states that then drive the open screen through its
 * Instance(). A state must therefore run after its entry: the reveal's Instance(), for one, is
 * null until the screen is awake.
 */
#include "summons/register.h"

#include <fstream>
#include <iterator>

#include "core/registry/ingame_registry.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"
#include "summons/breed/breed_box_scene.h"
#include "summons/breed/breed_gallery.h"
#include "summons/breed/breed_storage_boxes.h"
#include "summons/breed/breed_storage_eggs.h"
#include "summons/breed/breed_storage_result.h"
#include "summons/breed/breed_storage_scene.h"
#include "summons/breed/popup_open_box.h"
#include "summons/data/hero_tavern_util.h"
#include "summons/faction/change_faction_view.h"
#include "summons/lucky/lucky_gallery.h"
#include "summons/lucky/popup_lucky_spin.h"
#include "summons/reveal/gacha_cinematic.h"
#include "summons/reveal/gacha_cinematic_card.h"
#include "summons/screen/gacha_scene.h"
#include "summons/screen/summon_samples.h"
#include "summons/screen/tavern_scroll_item_view.h"
#include "summons/wheel/fortune_wheel_register.h"
#include "summons/wishlist/gacha_wish_list_item.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {
namespace {

// Wait in milliseconds before ShowReveal goes on. It has to outlast the box drop, because the
// reveal ignores taps on its cards until they are dealt.
constexpr double kRevealDealtMs = 4000;

// A text file that lies beside the layouts, such as a screen's own table; empty when missing.
std::string ReadLayoutText(const Engine::LayoutLoader& layouts, std::string_view name) {
    // A missing file leaves the stream failed, so the begin iterator already equals the end and
    // the string comes out empty without an exception. Binary mode keeps the bytes as they are on
    // disk, with no newline translation.
    std::ifstream file(layouts.Root() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Reuses the running screen manager when the game has one and creates it on first need otherwise,
// so a gallery entry also works without the rest of the game started.
SceneManager& Screens(Engine::SceneLoader& scenes) {
    if (auto* manager = SceneManager::TryInstance()) return *manager;
    return *SceneManager::Create(scenes, {});
}

// The sample data goes in before the view opens, so that the screen finds it while it sets itself
// up.
Engine::Task<> ShowGacha(Engine::SceneLoader* scenes) {
    EnsureSampleSummonData();
    co_await Screens(*scenes).AsyncView(std::string(GachaScene::kScene), true);
}

// Opens the reveal with ten sample heroes that mix rarities, new heroes and repeats, and returns
// once the cards have had time to be dealt.
Engine::Task<> ShowReveal(Engine::SceneLoader* scenes, bool openAll) {
    EnsureSampleSummonData();
    auto data = std::make_shared<GachaCinamatic::GachaSummonData>();
    const char* heroes[] = {"CH01", "EH03", "EB03", "CH01", "EM03",
                            "EH04", "CH01", "LB05", "EB03", "CH01"};
    int star = 0;
    for (const char* id : heroes) {
        // The first letter of the id picks the stars: L gives 4, E gives 3, and the rest alternate
        // between 1 and 2 by a counter that moves for them alone. The four CH01 entries thus get
        // 1, 2, 1, 2, whatever stands between them. The E heroes are also the ones marked as new.
        const int stars = id[0] == 'L' ? 4 : id[0] == 'E' ? 3 : 1 + (star++ % 2);
        data->ListCharacter.push_back({id, stars, id[0] == 'E'});
    }
    co_await Screens(*scenes).AsyncView(std::string(GachaCinamatic::kScene), true, data);
    co_await Engine::Delay(kRevealDealtMs);
    if (openAll) {
        for (int i = 0; i < GachaCinamatic::kMaxCards; ++i) {
            if (i != 7) GachaCinamatic::Instance()->OnTapCard(i);
        }
    }
}

// A new hero shown whole, as a reward cell or the last card of a summon shows it; the reveal of
// the entry is closed first, as the same screen cannot be opened over itself.
Engine::Task<> ShowNewHero(Engine::SceneLoader* scenes) {
    EnsureSampleSummonData();
    Screens(*scenes).Close(GachaCinamatic::kScene);
    co_await Engine::Delay(200);
    auto data = std::make_shared<GachaCinamatic::GachaSummonData>();
    data->ListCharacter.push_back({"LH12", 4, true});
    // Detail only skips the box and the cards, so the hero's view is up as soon as the screen is
    // active and no tap is needed here.
    data->isShowDetailOnly = true;
    co_await Screens(*scenes).AsyncView(std::string(GachaCinamatic::kScene), true, data);
    co_await Engine::Delay(600);
}

// A hero in an item cell of a reward is shown the way a summon shows a hero, as a detail with
// a way back and without the "new" title; the flow ends when the reveal has closed.
Engine::Task<> RevealHero(std::string heroId, int star) {
    // The id is taken by value because a coroutine's frame outlives the call: a reference could
    // dangle once the caller's string is gone.
    auto data = std::make_shared<GachaCinamatic::GachaSummonData>();
    data->ListCharacter.push_back({.CharacterId = std::move(heroId), .Star = star, .IsNew = false});
    data->isShowDetailOnly = true;
    data->isShowNewTitle = false;
    data->isUseBackButton = true;
    // Ending with the close, not with the opening, lets the caller wait until the player has gone
    // back before it continues.
    co_await SceneManager::Instance().AsyncViewAndClose(std::string(GachaCinamatic::kScene), true,
                                                        data);
}

}  // namespace

// Registers the controllers and scenes for both uses, game and gallery; the part after the null
// check on `gallery` is for the gallery alone. A controller's string must match the name written
// in the layouts, so renaming a class means keeping the string or changing both.
void RegisterSummons(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery) {
    auto& registry = SingleTonInGameHandleManager::Instance();
    registry.RegisterManagerOnce<HeroTavernUtil>("HeroTavernUtil");
    layouts.RegisterController<GachaScene>("GachaScene");
    layouts.RegisterController<GachaCinamatic>("GachaCinamatic");
    layouts.RegisterController<GachaCinematicCard>("GachaCinematicCard");
    layouts.RegisterController<GachaCharacter>("GachaCharacter");
    layouts.RegisterController<ChangeFactionView>("ChangeFactionView");
    layouts.RegisterController<ChangeFactionItem>("ChangeFactionItem");
    layouts.RegisterController<TavernScrollItemView>("TavernScrollItemView");
    layouts.RegisterController<GachaWishListItem>("GachaWishListItem");
    layouts.RegisterController<GachaSelectWishlist>("GachaSelectWishlist");
    layouts.RegisterController<PopupWishListMultipleScreen>("PopupWishListMultipleScreen");
    layouts.RegisterScene(scenes, std::string(GachaScene::kScene), "summons/s_gacha");
    layouts.RegisterScene(scenes, std::string(GachaCinamatic::kScene), "summons/s_gacha_cinematic");
    layouts.RegisterController<BreedBoxScene>("BreedBoxScene");
    layouts.RegisterController<BreedBoxSlot>("BreedBoxSlot");
    layouts.RegisterController<PriceBreedBoxItem>("PriceBreedBoxItem");
    layouts.RegisterController<BreedBoxGuideScene>("BreedBoxGuideScene");
    layouts.RegisterController<BreedBoxStorageScene>("BreedBoxStorageScene");
    layouts.RegisterController<BreedResultView>("BreedResultView");
    layouts.RegisterController<EggBoxViewItem>("EggBoxViewItem");
    layouts.RegisterController<BoxOpenViewItem>("BoxOpenViewItem");
    layouts.RegisterController<PnEggBox>("PnEggBox");
    layouts.RegisterController<PnOpenBox>("PnOpenBox");
    layouts.RegisterController<RewardHeroData>("RewardHeroData");
    layouts.RegisterController<PopupOpenBox>("PopupOpenBox");
    layouts.RegisterScene(scenes, std::string(BreedBoxScene::kScene), "summons/s_BreedBox");
    layouts.RegisterScene(scenes, std::string(BreedBoxGuideScene::kScene),
                          "summons/S_BreedBoxGuide");
    layouts.RegisterScene(scenes, std::string(BreedBoxStorageScene::kScene),
                          "summons/S_BreedBoxStorage");
    layouts.RegisterScene(scenes, std::string(PopupOpenBox::kScene), "summons/s_popupOpenBox");
    layouts.RegisterController<PopupLuckySpin>("PopupLuckySpin");
    layouts.RegisterController<LuckySpinItem>("LuckySpinItem");
    layouts.RegisterController<LuckyProbabilityItem>("LuckyProbabilityItem");
    layouts.RegisterController<LegendCardViewItem>("LegendCardViewItem");
    layouts.RegisterController<PopupLuckySpinReward>("PopupLuckySpinReward");
    layouts.RegisterScene(scenes, std::string(PopupLuckySpin::kScene), "summons/s_lucky_spin");
    layouts.RegisterScene(scenes, std::string(PopupLuckySpinReward::kScene),
                          "summons/s_popupLuckySpinReward");
    // The lucky spin reads its slices from this static table, so it is set here, before a screen
    // can be opened.
    PopupLuckySpin::SetSliceTable(ReadLayoutText(layouts, "summons/lucky_spin_slices.json"));
    // The item cells live in the widgets and know nothing of the reveal; this callback is how a
    // tap on a hero cell reaches it without the widgets including summons code.
    AllItemView::ShowHeroCinematic = RevealHero;
    RegisterFortuneWheel(layouts, scenes, gallery);
    if (!gallery) return;
    AddBreedGallery(*gallery);
    AddLuckySpinGallery(*gallery);
    // The gallery keeps these lambdas after this function returns, so the loader must outlive the
    // gallery entries. The lambdas are plain functions that pass the pointer on as an argument, so
    // each coroutine holds its own copy.
    Engine::SceneLoader* loader = &scenes;
    const std::string gacha(GachaScene::kScene);
    gallery->Add(gacha, [loader] { return ShowGacha(loader); });
    gallery->AddState(gacha, "faction", []() -> Engine::Task<> {
        GachaScene::Instance()->ChangeSummonClick(ESummonGroupType::FactionSummon);
        co_await Engine::Delay(500);
    });
    gallery->AddState(gacha, "empowered", []() -> Engine::Task<> {
        GachaScene::Instance()->ChangeSummonClick(ESummonGroupType::EmpoweredSummon);
        co_await Engine::Delay(500);
    });
    gallery->AddState(gacha, "rates", []() -> Engine::Task<> {
        // The co_return below makes this lambda a coroutine. Without it, a body with no co_await
        // would be an ordinary function that ends without returning its Task.
        GachaScene::Instance()->OnTapGachaRate();
        co_return;
    });
    gallery->AddState(gacha, "factionRates", []() -> Engine::Task<> {
        // The group is switched first and given half a second, so the rates open over the faction
        // summon and not over the group shown before.
        GachaScene::Instance()->ChangeSummonClick(ESummonGroupType::FactionSummon);
        co_await Engine::Delay(500);
        GachaScene::Instance()->OnTapGachaRate();
    });
    gallery->AddState(gacha, "wishlist", []() -> Engine::Task<> {
        GachaScene::Instance()->OnTapButtonWishList();
        co_return;
    });
    gallery->AddState(gacha, "wishlistRace", []() -> Engine::Task<> {
        GachaScene::Instance()->OnTapButtonWishList();
        // One frame passes between opening the wish list and reaching for its Beast row, so that
        // the popup has a chance to build its rows.
        co_await Engine::NextFrame();
        GachaScene::Instance()->WishRow(RaceCharacterType::Beast).CurrentToggle().SetIsOn(true);
        co_await Engine::Delay(300);
    });
    gallery->AddState(gacha, "changeFaction", []() -> Engine::Task<> {
        GachaScene::Instance()->ChangeSummonClick(ESummonGroupType::FactionSummon);
        GachaScene::Instance()->ShowChangeFaction();
        co_return;
    });
    const std::string reveal(GachaCinamatic::kScene);
    gallery->Add(reveal, [loader] { return ShowReveal(loader, false); });
    gallery->AddState(reveal, "opened", []() -> Engine::Task<> {
        for (int i = 0; i < GachaCinamatic::kMaxCards; ++i)
            GachaCinamatic::Instance()->OnTapCard(i);
        co_await Engine::Delay(2500);
    });
    gallery->AddState(reveal, "newHero", [loader] { return ShowNewHero(loader); });
}

}  // namespace Velkar
