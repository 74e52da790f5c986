/*
 * Fills the gacha screen from data the lucky bee manager already holds in its cache. OnAwake wires
 * the buttons and collects the reward cells once; OnActive then calls requestData and refreshUI in
 * that order, because refreshUI reads the two members that requestData sets. refreshUI sets the
 * point bar, draws a new random sample for both reward lists and shows the hero. The two lists
 * draw from the same random generator, so each refresh moves it on and can show other rewards.
 */
#include "events/luckybee/lucky_bee_gacha_scene.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "events/luckybee/lucky_bee_manager.h"
#include "heroes/stand/hero_stand.h"
#include "records/core/config_all.h"
#include "records/heroes/hero_config.h"
#include "services/menu/overlay_menu_service.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/heroes/character_3d_view_ui.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

namespace {

constexpr float kHeroFacing = 180;

}  // namespace

void LuckyBeeGachaScene::OnAwake() {
    Controller::OnAwake();
    btnMagicRecord->onClick = Call(&LuckyBeeGachaScene::onClickMagicRecord);
    btnRewardDropRates->onClick = Call(&LuckyBeeGachaScene::onClickRewardDropRates);
    btnGetMore->onClick = Call(&LuckyBeeGachaScene::onClickGetMore);
    btnExchange->onClick = Call(&LuckyBeeGachaScene::onClickExchange);
    btnGacha1->onClick = Call(&LuckyBeeGachaScene::onClickGacha1);
    btnGacha10->onClick = Call(&LuckyBeeGachaScene::onClickGacha10);
    btnBack->onClick = Call(&LuckyBeeGachaScene::onClickBack);
    // Collected once, so the number of cells found here is the most rewards each list can show.
    basicItemList = basicItems->GetAllInChildren<AllItemView>(true);
    specialItemList = specialItems->GetAllInChildren<AllItemView>(true);
}

void LuckyBeeGachaScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    IsAsyncComplete = false;
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
    requestData();
    IsAsyncComplete = true;
    refreshUI();
}

void LuckyBeeGachaScene::requestData() {
    const LuckyBeeManager* manager = LuckyBeeManager::TryInstance();
    // Without a manager both members become null, which refreshUI accepts as no points and no
    // configuration.
    luckyBeeResponse = manager ? manager->GetCacheLuckyBeeRespone() : nullptr;
    luckyBeeConfig = manager ? manager->GetCacheLuckyBeeConfig() : nullptr;
}

// Without a configuration (its load was refused) the screen shows an empty bar and says so.
void LuckyBeeGachaScene::refreshUI() {
    // The order matters: front() on an empty list is undefined, so emptiness is ruled out first,
    // and the first row itself may still be null.
    const bool configured = luckyBeeConfig && !luckyBeeConfig->LuckyBeeConstantConfig.empty() &&
                            luckyBeeConfig->LuckyBeeConstantConfig.front();
    txtEmpty->SetActive(!configured);
    // Only the first row sets the goal. Without it the total is 0, and SetProgress then caps the
    // points at 0 too.
    const float total =
        configured ? static_cast<float>(
                         luckyBeeConfig->LuckyBeeConstantConfig.front()->gachaPointRewardRequire)
                   : 0.0f;
    SetProgress(luckyBeeResponse ? static_cast<float>(luckyBeeResponse->gachaPoint) : 0.0f, total);
    RandomItem();
    ShowCharacterView3D(std::string(kHero));
}

void LuckyBeeGachaScene::SetProgress(float current, float total) {
    // Caps the points at the goal: 120 points towards 100 show as 100 of 100, and 30 towards 0 as
    // 0 of 0.
    progressBar->SetProgress(std::min(current, total), total);
}

void LuckyBeeGachaScene::RandomItem() {
    randomBasicItem(LuckyBeeUtil::ListItemBasic());
    randomSpecialItem(LuckyBeeUtil::ListItemSpecial());
}

void LuckyBeeGachaScene::randomBasicItem(std::vector<Item> items) {
    // The list arrives by value and is moved on, so drawing entries out of it does not touch the
    // caller's list.
    FillRandom(basicItemList, std::move(items), random);
}

void LuckyBeeGachaScene::randomSpecialItem(std::vector<Item> items) {
    FillRandom(specialItemList, std::move(items), random);
}

// With entries A, B, C and a count of 2, a first draw of index 1 takes B and leaves A, C; a second
// draw of index 1 then takes C. The result is B, C, with no entry used twice.
std::vector<Item> LuckyBeeGachaScene::Sample(std::vector<Item> items, size_t count,
                                             std::mt19937& random) {
    std::vector<Item> shown;
    // The emptiness test also protects the next line, where size() - 1 on an empty list would wrap
    // round to a huge index.
    for (size_t cell = 0; cell < count && !items.empty(); ++cell) {
        // Built anew in each round because the range shrinks with every entry taken out.
        std::uniform_int_distribution<size_t> pick(0, items.size() - 1);
        const size_t k = pick(random);
        // The copy has to come before the erase, after which index k would mean the following
        // entry or the end.
        shown.push_back(items[k]);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return shown;
}

void LuckyBeeGachaScene::FillRandom(const std::vector<std::shared_ptr<AllItemView>>& cells,
                                    std::vector<Item> items, std::mt19937& random) {
    const std::vector<Item> shown = Sample(std::move(items), cells.size(), random);
    for (size_t i = 0; i < cells.size(); ++i) {
        // Set for each cell on every fill, so a cell hidden by a short list comes back with a
        // longer one. With 5 cells and 3 entries, cells 0 to 2 show and cells 3 and 4 hide.
        cells[i]->GetNode()->SetActive(i < shown.size());
        if (i < shown.size()) cells[i]->Init(shown[i].itemId, shown[i].number);
    }
}

std::string LuckyBeeGachaScene::ShownHero(const std::string& characterId) {
    const ConfigAll* config = GameData::TryConfig();
    // Without a configuration there is nothing to check against, so the id is returned unchanged.
    // The same happens at the end when the table has no legendary hero.
    if (!config || config->FollowerCharacterRef.Contains(characterId)) return characterId;
    for (const auto& row : config->FollowerCharacter)
        if (row && row->rarity == RarityCharacter::Legendary) return row->followerId;
    return characterId;
}

void LuckyBeeGachaScene::ShowCharacterView3D(const std::string& characterId) {
    // Resolved once, so the 3D preview and the stand show the same hero.
    const std::string shown = ShownHero(characterId);
    // The preview may be absent; the stand is still updated below.
    if (Character3DViewUI* preview = Character3DViewUI::Instance()) {
        preview->LoadCharacter(shown);
        preview->ForceRotateAngle(kHeroFacing);
    }
    heroStand->Show(shown);
}

}  // namespace Velkar
