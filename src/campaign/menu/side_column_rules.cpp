/*
 * Computes the sizes of the folding columns and throttles how often they are laid out again. An
 * open column is sized from its base and its button count, then may be cut to the room and trimmed
 * to a whole button. Each step changes the outer and the inner height by the same amount, so the
 * part outside the list keeps its size.
 */
#include "campaign/menu/side_column_rules.h"

#include <algorithm>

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

ColumnSize FitColumnToRoom(ColumnSize size, const ColumnLayout& layout, float room) {
    const float excess = size.hidden.y - room;
    if (!(excess > 0)) return size;
    // A list already lower than one button keeps its height here instead of growing to a full
    // button.
    const float smallest = std::min(size.dropdown.y, layout.deltaEveryButton.y);
    // With hidden 500, dropdown 400 and room 450, the excess of 50 leaves a list of 350 and an
    // outer height of 450.
    const float list = std::max(size.dropdown.y - excess, smallest);
    size.hidden.y -= size.dropdown.y - list;
    size.dropdown.y = list;
    return size;
}

ColumnSize EndAtWholeButton(ColumnSize size, const std::vector<float>& buttonBottoms) {
    float shown = 0;
    for (const float bottom : buttonBottoms)
        if (bottom <= size.dropdown.y) shown = std::max(shown, bottom);
    if (!(shown > 0)) return size;
    size.hidden.y -= size.dropdown.y - shown;
    size.dropdown.y = shown;
    return size;
}

bool CountdownRelayout::Tick(bool ended, double nowSeconds) {
    // An end is remembered until the interval has passed: after a layout at 10, an end at 12 is
    // answered by the first tick later than 15.
    if (ended) needRefresh = true;
    if (!needRefresh || nowSeconds - lastTimeupdate <= kIntervalSeconds) return false;
    lastTimeupdate = nowSeconds;
    needRefresh = false;
    return true;
}

}  // namespace Velkar
