// The arena-ticket form of the quantity purchase popup: tickets "CUR7" at the configured price
// per ticket, bought from the server.
#pragma once

#include "modes/common/popup_buy_item.h"

namespace Velkar {

class PopupBuyArenaTicket : public PopupBuyItem {
public:
    static constexpr std::string_view kScene = "s_popupBuyArenaTicket";
    static constexpr int kMax = 100;

    std::string SceneName() const override { return std::string(kScene); }
    // Any opener may pass an empty open-data: the item is always the ticket.
    void OnActive(std::shared_ptr<Data> data) override;

    int GetMax() const override { return kMax; }
    std::vector<Item> GetPrice() const override;
    Engine::Task<> Buy() override;
    void OpenScene(std::string sceneName, std::shared_ptr<Data> data) override;

private:
    void AnalyticBuyTicket() const;
    void AnalyticSpendCurrency(const std::vector<Item>& cost) const;
};

}  // namespace Velkar
