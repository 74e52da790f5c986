// The lucky bee's gacha screen: the gacha points towards the point reward, a random sample of the
// possible basic and special rewards and the event's hero. Its action buttons have no behaviour
// in this client; only the way back does something.
#pragma once

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/values/chance.h"
#include "heroes/stand/hero_stand.h"
#include "records/events/lucky_bee_wire.h"
#include "screens/manager/controller.h"
#include "widgets/controls/progress_bar.h"

namespace Velkar {

class AllItemView;

class LuckyBeeGachaScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_luckyBeeGacha";
    // The hero who stands beside the gacha.
    static constexpr std::string_view kHero = "LH08";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    void onClickMagicRecord() {}
    void onClickRewardDropRates() {}
    void onClickGetMore() {}
    void onClickExchange() {}
    void onClickGacha1() {}
    void onClickGacha10() {}
    void onClickBack() { OnKeyBack(); }

    void requestData();
    void refreshUI();
    void SetProgress(float current, float total);
    void RandomItem();
    void randomBasicItem(std::vector<Item> items);
    void randomSpecialItem(std::vector<Item> items);
    void ShowCharacterView3D(const std::string& characterId);

    // Fills each cell with a different entry drawn from `items`; cells beyond the entries hide.
    static void FillRandom(const std::vector<std::shared_ptr<AllItemView>>& cells,
                           std::vector<Item> items, std::mt19937& random);
    // For `count` cells in order: each draws a whole index uniformly among the entries left
    // and takes that entry out. Fewer entries than cells fill the first cells only.
    static std::vector<Item> Sample(std::vector<Item> items, size_t count, std::mt19937& random);
    const std::vector<std::shared_ptr<AllItemView>>& BasicCells() const { return basicItemList; }
    const std::vector<std::shared_ptr<AllItemView>>& SpecialCells() const {
        return specialItemList;
    }
    // The hero the stand shows: the event's own, or the first legendary hero when the hero
    // table lacks it.
    static std::string ShownHero(const std::string& characterId);

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnMagicRecord);
    VELKAR_BIND(Engine::Button, btnRewardDropRates);
    VELKAR_BIND(Engine::Button, btnGetMore);
    VELKAR_BIND(Engine::Button, btnExchange);
    VELKAR_BIND(Engine::Button, btnGacha1);
    VELKAR_BIND(Engine::Button, btnGacha10);
    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(ProgressBarUI, progressBar);
    VELKAR_BIND(Engine::Node, basicItems);
    VELKAR_BIND(Engine::Node, specialItems);
    VELKAR_BIND(HeroStand, heroStand);
    VELKAR_BIND(Engine::Node, txtEmpty);

    std::vector<std::shared_ptr<AllItemView>> basicItemList;
    std::vector<std::shared_ptr<AllItemView>> specialItemList;
    Engine::Ref<LuckyBeeResponseDto> luckyBeeResponse;
    Engine::Ref<LuckyBeeConfig> luckyBeeConfig;
    std::mt19937 random{Engine::NewRandomSeed()};
};

}  // namespace Velkar
