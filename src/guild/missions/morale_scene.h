// The guild's morale "s_guildMorale": the boosts of the current period, each free or for a
// price, with what it gives and whether it has been bought, and the time until the period
// resets.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/guild/guild_save.h"
#include "screens/manager/controller.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

struct GuildMoraleConfig;

// One boost.
class MoraleItem : public Engine::Component {
public:
    VELKAR_CLONE(MoraleItem)
    static constexpr std::string_view kCommon = "CommonBoost";
    // LoadImageAndText compares these ids exactly with the unit's id to pick picture and frame.
    static constexpr std::string_view kElite = "EliteBoost";
    static constexpr std::string_view kLegendary = "LegendaryBoost";

    // Replaces both unit and callback. A null unit leaves the drawn content as it was, and taps
    // are then ignored.
    void Init(Ref<MoraleUnit> data, std::function<void(MoraleItem&)> onClick);
    void InitItem(const MoraleUnit& data);
    void LoadImageAndText(const MoraleUnit& data);
    // The tap reaches the screen only while the boost may still be bought.
    void OnItemClick();
    // Refers to the row's own member, so the next Init changes what it shows; copy it to keep the
    // unit.
    const Ref<MoraleUnit>& Unit() const { return unit; }
    // These three read the nodes' own active flags, not the unit. After InitItem exactly one of
    // them is true: free, price or bought.
    bool FreeShown() const { return freeMark->ActiveSelf(); }
    bool PriceShown() const { return priceItem->GetNode()->ActiveSelf(); }
    bool BoughtShown() const { return boughtMark->ActiveSelf(); }
    std::size_t RewardCount() const { return rewardCells.size(); }

protected:
    void OnAwake() override;

private:
    // 0 stands for a missing unit or config, which OnItemClick treats as nothing left to buy.
    int MaxNumber() const;

    VELKAR_BIND(Engine::Button, rowButton);
    VELKAR_BIND(Engine::UiImage, boostImage);
    VELKAR_BIND(Engine::Node, commonFrame);
    VELKAR_BIND(Engine::Node, eliteFrame);
    VELKAR_BIND(Engine::Node, legendaryFrame);
    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(PriceItem, rewardTemplate);
    VELKAR_BIND(Engine::Node, freeMark);
    VELKAR_BIND(PriceItem, priceItem);
    VELKAR_BIND(Engine::Node, boughtMark);

    Ref<MoraleUnit> unit;
    std::function<void(MoraleItem&)> onClick;
    // The clones made for the current unit, one per configured reward; the template is not among
    // them.
    std::vector<std::shared_ptr<PriceItem>> rewardCells;
};

// The screen that owns the rows and is the only one here to send a claim; rows just report taps.
class MoraleScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_guildMorale";
    static constexpr std::string_view kCountdownColour = "#b2d175";
    static constexpr std::string_view kAnalyticFeature = "f_sevenday_event";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnShown() override;
    void OnKeyBack() override;
    void OnTabBack();

    void InitMorale();
    void OnClick(MoraleItem& row);
    // Returns without a message for a null unit, a boost without config or one at its limit.
    Engine::Task<> Buy(Ref<MoraleUnit> unit);
    Engine::Task<> CallPopupNotEnoughResource();
    void SetTimeView();
    void FakeData() {}
    const std::vector<std::shared_ptr<MoraleItem>>& Rows() const { return rows; }
    bool TimeOver() const { return timeOver; }

protected:
    void OnAwake() override;

private:
    Engine::Task<> IeRunCountdown();

    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Label, resetText);
    VELKAR_BIND(MoraleItem, rowTemplate);

    // Taken again from the save by each InitMorale; null when the save has none.
    Ref<MoraleData> moraleData;
    // What the latest SetTimeView got back from SetResetIn; false until the first run.
    bool timeOver = false;
    // Row i shows morales[i]. The vector may be longer than the list, with the surplus rows
    // inactive.
    std::vector<std::shared_ptr<MoraleItem>> rows;
};

}  // namespace Velkar
