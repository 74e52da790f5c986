// The sheet screen that shows every widget of the kit filled with sample content.
#pragma once

#include <array>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "screens/manager/controller.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/controls/rarity_star_ui.h"
#include "widgets/controls/status_button.h"
#include "widgets/heroes/character_big_card_view.h"
#include "widgets/items/all_item_view.h"
#include "widgets/items/drumvale_item.h"
#include "widgets/lists/extend_lists.h"
#include "widgets/prices/currency_widgets.h"
#include "widgets/prices/price_item.h"
#include "widgets/views/small_views.h"

namespace Velkar {

// Fills its cells from the first rows of the running game's configuration, so it shows what
// the real content looks like in each widget.
class WidgetSheet : public Controller {
public:
    static constexpr std::string_view kScene = "s_widgetSheet";
    std::string SceneName() const override { return std::string(kScene); }
    // Runs the whole fill again at each call, and uses its data only to pass it to Controller.
    void OnActive(std::shared_ptr<Data> data) override;

protected:
    // Only hooks up the back button; the sample content waits for OnActive.
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnBack);
    // cell0 to cell2 take item rows, cell3 a hero row, cell4 an equipment id and cell5 the fixed
    // text Beast.
    VELKAR_BIND(AllItemView, cell0);
    VELKAR_BIND(AllItemView, cell1);
    VELKAR_BIND(AllItemView, cell2);
    VELKAR_BIND(AllItemView, cell3);
    VELKAR_BIND(AllItemView, cell4);
    VELKAR_BIND(AllItemView, cell5);
    // Filled in a loop through a pointer array, so a sixth card needs an entry there and in the
    // star table as well as a larger bound.
    VELKAR_BIND(CharacterCardViewItem, hero0);
    VELKAR_BIND(CharacterCardViewItem, hero1);
    VELKAR_BIND(CharacterCardViewItem, hero2);
    VELKAR_BIND(CharacterCardViewItem, hero3);
    VELKAR_BIND(CharacterCardViewItem, hero4);
    // price0 to price3 each go through a different fill method of PriceItem.
    VELKAR_BIND(PriceItem, price0);
    VELKAR_BIND(PriceItem, price1);
    VELKAR_BIND(PriceItem, price2);
    VELKAR_BIND(PriceItem, price3);
    // bar0 gets a single fraction, 0.455, while bar1 gets the pair 7 and 10.
    VELKAR_BIND(ProgressBarUI, bar0);
    VELKAR_BIND(ProgressBarUI, bar1);
    VELKAR_BIND(RarityStarUI, stars0);
    VELKAR_BIND(RarityStarUI, stars1);
    VELKAR_BIND(RarityStarUI, stars2);
    VELKAR_BIND(ItemContainer, currencies);
    VELKAR_BIND(CurrencyPanel, panel0);
    VELKAR_BIND(ExchangePriceItem, exchange0);
    VELKAR_BIND(GiftForConsumptionItem, gift0);
    VELKAR_BIND(ButtonPrice, buttonPrice0);
    // Mixes two kinds of row, chosen per entry by a function that returns "heading" or "entry";
    // row0 and grid0 are set up without such a choice.
    VELKAR_BIND(VerticalLayoutMultiContentExtend, rows0);
    VELKAR_BIND(HorizontalExtend, row0);
    VELKAR_BIND(StatItem, stat0);
    VELKAR_BIND(StatItem, stat1);
    VELKAR_BIND(StatItem, stat2);
    VELKAR_BIND(SrcollRectExtend, grid0);
    VELKAR_BIND(CharacterBigCardView, bigCard0);
    VELKAR_BIND(CharacterBigCardView, bigCard1);
    // status0 to status2 are given CantActive, CanActive and Activated, in that order.
    VELKAR_BIND(StatusButton, status0);
    VELKAR_BIND(StatusButton, status1);
    VELKAR_BIND(StatusButton, status2);
    VELKAR_BIND(DrumvaleItem, smallItem0);
    VELKAR_BIND(DrumvaleItem, smallItem1);
    VELKAR_BIND(DrumvaleItem, smallItem2);
};

}  // namespace Velkar
