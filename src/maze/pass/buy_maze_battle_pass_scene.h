// The premium column of the maze pass, sold for real money: its store price, what the levels
// reached so far give at once and what the whole track gives, and the purchase. It answers YES
// once the purchase went through, NO otherwise, after it has closed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/core/items.h"
#include "screens/manager/controller.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

class BuyMazeBattlePassScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_BuyMazeBattlePass";
    static constexpr std::string_view iapId = "MBP_01";
    // Longer lists than these go to the big layout of their list.
    static constexpr std::size_t kSmallImmediate = 3;
    static constexpr std::size_t kSmallAll = 2;

    class BuyMazeReturnData : public ReturnedData {};

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnShown() override;
    void OnHidden() override;
    void OnKeyBack() override;
    Engine::Task<std::shared_ptr<ReturnedData>> OnDataReturned() override;
    Engine::Task<> OnButtonBuyClick();
    void OnTabBack();

    // For checks.
    bool ImmediateBig() const { return containerBig->ActiveSelf(); }
    bool AllBig() const { return containerAllBig->ActiveSelf(); }
    std::size_t ImmediateShown() const;
    std::size_t AllShown() const;

protected:
    void OnAwake() override;

private:
    Engine::Task<> InitView();

    VELKAR_BIND(Engine::Label, txtPricePremiumOnly);
    VELKAR_BIND(Engine::Label, txtPurchaseFollowing);
    VELKAR_BIND(Engine::Label, txtherometris);
    VELKAR_BIND(Engine::Button, purchaseBtn);
    VELKAR_BIND(Engine::Button, btnBackGround);
    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Node, containerSmall);
    VELKAR_BIND(Engine::Node, containerBig);
    VELKAR_BIND(AllItemView, itemImmediate);
    VELKAR_BIND(Engine::Node, containerAllSmall);
    VELKAR_BIND(Engine::Node, containerAllBig);
    VELKAR_BIND(AllItemView, itemAll);
    VELKAR_BIND(Engine::Label, txtEmpty);

    // One pool per layout: cells stay in the container they were made in.
    std::vector<std::shared_ptr<AllItemView>> poolsImediate;
    std::vector<std::shared_ptr<AllItemView>> poolsImediateBig;
    std::vector<std::shared_ptr<AllItemView>> poolsmallAll;
    std::vector<std::shared_ptr<AllItemView>> poolBigAll;
    std::shared_ptr<BuyMazeReturnData> returnedData = std::make_shared<BuyMazeReturnData>();
    bool closed = false;
    bool ready = false;
};

}  // namespace Velkar
