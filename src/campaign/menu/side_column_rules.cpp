#include "campaign/menu/side_column_rules.h"

namespace Velkar {

ColumnSize CollapsedSize(const ColumnLayout& layout) {
    return {layout.baseHidden, layout.baseDropdown};
}

ColumnSize ExpandedSize(const ColumnLayout& layout, int buttons) {
    const glm::vec2 grown = layout.deltaEveryButton * float(buttons);
    return {layout.baseHidden + grown, layout.baseDropdown + grown};
}

ColumnSize LeftExpandedSize(const ColumnLayout& layout, int buttons, bool boosterShown,
                            bool battlePassShown, bool sevenDayShown) {
    ColumnSize size = ExpandedSize(layout, buttons);
    float extra = 0;
    if (boosterShown && !battlePassShown) extra += kCountdownRoom;
    if (sevenDayShown) extra += kCountdownRoom;
    size.hidden.y += extra;
    size.dropdown.y += extra;
    return size;
}

bool CountdownRelayout::Tick(bool ended, double nowSeconds) {
    if (ended) needRefresh = true;
    if (!needRefresh || nowSeconds - lastTimeupdate <= kIntervalSeconds) return false;
    lastTimeupdate = nowSeconds;
    needRefresh = false;
    return true;
}

}  // namespace Velkar
