// The height of a window, a frame or a list that grows with its rows up to a limit, so that a
// few rows leave no bare band under them and more rows scroll; and the two ways a popup gives
// its part that height.
#pragma once

#include <limits>

#include "engine/scene/component.h"

namespace Velkar::Engine {
class Node;
}  // namespace Velkar::Engine

namespace Velkar {

// The measures a fitted part is made of, as its layout draws them: what it holds besides the
// rows (`chrome`: title, paddings, buttons, a heading row), each row and the gap between two.
struct RowsFit {
    float rowHeight = 0;
    float gap = 0;
    float chrome = 0;
    // It keeps the room of `fewest` rows when it holds fewer (the empty notice stands there)
    // and grows no further than `most`.
    int fewest = 1;
    int most = std::numeric_limits<int>::max();
    // A height it never passes, for a part whose tallest form is given in units.
    float tallest = std::numeric_limits<float>::infinity();

    // chrome + n rows + (n - 1) gaps for n = `rows` held between fewest and most, at most
    // `tallest`.
    float Height(int rows) const;
    // The height of each of `rows` rows in a view `room` tall that was laid out for
    // `designRoom`: rows that leave room grow alike into what the taller view adds, so a tall
    // screen shows no bare band under a short list, while the designed screen keeps its look
    // and a list that scrolls keeps its rows.
    float GrownRowHeight(int rows, float room, float designRoom) const;
};

namespace FittedHeight {
// The screen height the layouts are made for; a taller screen has the difference to share.
inline constexpr float kDesignScreenHeight = 1920;
// For a part placed by its parent's layout: its least and preferred heights.
void SetLayoutHeight(Engine::Node& node, float height);
// For a part placed by its own rectangle: the rectangle's height, its width kept.
void SetRectHeight(Engine::Node& node, float height);
}  // namespace FittedHeight

// On a vertical scroll list: gives a tall screen's extra height to the list's rows alike, as
// RowsFit::GrownRowHeight shares it, so a short list leaves no bare band under it there while
// the designed screen keeps its look. Rows may differ in height: each grows by the same amount.
// The rows' heights, the gap and the padding are the list's own, as its layout declares them;
// the screen is the top rectangle above the list.
class TallScreenRows : public Engine::Component {
public:
    VELKAR_CLONE(TallScreenRows)
    // What each row was last given over its designed height.
    float RowGrowth() const { return givenExtra; }
    // What each of `count` rows gains over its designed height: its share of `tallerBy` (the
    // screen's height over the designed one) out of the `left` room under the rows and, when
    // `shortRowsGrowth` is above 1, a share of the room still left, up to that many times
    // `lowest` (the lowest row's height). A list that builds its rows itself uses it too.
    static float Growth(float left, float tallerBy, int count, float lowest, float shortRowsGrowth);
    // Above 1, the rows of a short list also grow into the room it leaves on any screen, up to
    // this many times the height of the lowest: a list of a few fixed rows then fills its screen.
    float shortRowsGrowth = 1;

protected:
    void LateUpdate() override;

private:
    float fittedRoom = -1;
    float fittedScreen = -1;
    int fittedRows = -1;
    float fittedDesigned = -1;
    float givenExtra = 0;
};

}  // namespace Velkar
