// The second form of the flash-sale popup: the same window over the older save lists. It empties
// the "new sale" marks as it opens, counts down only the sales of a flash-sale template, sends a
// choice under the template's id and runs the picker for every empty slot in turn.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shop/offers/flash_sale_scene.h"

namespace Velkar {

struct FlashSaleConfig;

class FlashSaleNewScene : public FlashSaleScene {
public:
    // Two screens of one name cannot stand in the screen stack, so this form has its own.
    static constexpr std::string_view kScene = "s_FlashSaleNew";

    class FlashSaleNewSceneData : public FlashSaleSceneData {};

    // The picture of a selectable sale by its place among the live ones.
    static std::string_view SelectablePictureOf(int position);

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnShown() override;
    void OnHidden() override;
    void OnEvent(const EventBase& /*event*/) override {}
    std::string RegisterName() const override { return "FlashSaleNewScene"; }
    Engine::Task<> OnTabSelectFirstEmpty() override;

protected:
    std::shared_ptr<FlashSaleSceneData> Accept(const std::shared_ptr<Data>& open) const override;
    std::vector<Ref<TriggerOfferData>>* RecordsOf(BundleType type) const override;
    void TitleFromTriggers(const std::string& /*id*/) override {}
    void GetFlashImage(const std::string& id, BundleType type) override;
    bool CountdownRuns() const override { return static_cast<bool>(saleTemplate); }
    std::string ChoiceRequestId() const override;
    bool TakesAnswer(const std::vector<int>& picks) const override;

private:
    Ref<FlashSaleConfig> saleTemplate;
};

}  // namespace Velkar
