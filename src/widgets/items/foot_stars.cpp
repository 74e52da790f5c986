#include "widgets/items/foot_stars.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace Velkar {

namespace {

// The star rows' band, in shares of the cell's side: it keeps clear of the frame's rim and of the
// ornaments on its lower corners, and takes at most a third of the height from the picture.
constexpr float kRimShare = 0.055F;
constexpr float kCornerShare = 0.14F;
constexpr float kBandShare = 0.34F;
// A short cap's stars grow no larger than this, so that the picture keeps its room.
constexpr float kStarShareMost = 0.1F;
// The part of a star's place left empty between neighbours.
constexpr float kStarGapShare = 0.1F;

// How a cap's stars fill the band: rows of as near one length as they can be, as large as fits.
struct StarRows {
    int rows = 1;
    int columns = 1;
    float pitch = 0;
};

StarRows FitStarRows(int count, float side) {
    const float width = side * (1 - 2 * kCornerShare);
    const float height = side * kBandShare;
    StarRows best;
    for (int rows = 1; rows <= count; ++rows) {
        const int columns = (count + rows - 1) / rows;
        // The same columns in fewer rows already took this shape.
        if ((count + columns - 1) / columns < rows) continue;
        const float pitch = std::min({width / static_cast<float>(columns),
                                      height / static_cast<float>(rows), side * kStarShareMost});
        if (pitch > best.pitch) best = {rows, columns, pitch};
    }
    return best;
}

}  // namespace

void LayOutFootStars(const Engine::RectTransform& cell, Engine::RectTransform& band,
                     const std::vector<Engine::UiImage*>& stars, Engine::RectTransform& picture,
                     float pictureSize, float pictureLift) {
    const glm::vec2 size = cell.Size();
    const float side = std::min(size.x, size.y);
    const int count = static_cast<int>(stars.size());
    if (count == 0 || side <= 0) {
        picture.SetSizeDelta({pictureSize, pictureSize});
        picture.SetAnchoredPosition({0, pictureLift});
        return;
    }
    const StarRows fit = FitStarRows(count, side);
    const float rim = side * kRimShare;
    const float star = fit.pitch * (1 - kStarGapShare);
    const float bandHeight = static_cast<float>(fit.rows) * fit.pitch;
    band.SetAnchors({0, 0}, {1, 0});
    band.SetOffsets({0, rim}, {0, rim + bandHeight});
    // The first rows take one star more than the last ones, each row centred, from the top.
    const int longRows = count - (fit.columns - 1) * fit.rows;
    const int inLong = longRows * fit.columns;
    for (int index = 0; index < count; ++index) {
        const int row =
            index < inLong ? index / fit.columns : longRows + (index - inLong) / (fit.columns - 1);
        const int inRow =
            index < inLong ? index % fit.columns : (index - inLong) % (fit.columns - 1);
        const int length = row < longRows ? fit.columns : fit.columns - 1;
        const auto rect =
            stars[static_cast<std::size_t>(index)]->GetNode()->Get<Engine::RectTransform>();
        if (!rect) continue;
        rect->SetAnchors({0.5F, 0}, {0.5F, 0});
        rect->SetPivot({0.5F, 0.5F});
        rect->SetSizeDelta({star, star});
        rect->SetAnchoredPosition(
            {(static_cast<float>(inRow) - static_cast<float>(length - 1) / 2) * fit.pitch,
             bandHeight - (static_cast<float>(row) + 0.5F) * fit.pitch});
    }
    const float bottom = rim + bandHeight;
    const float top = size.y - rim;
    const float room = std::min(pictureSize, top - bottom);
    picture.SetSizeDelta({room, room});
    picture.SetAnchoredPosition({0, (bottom + top - size.y) / 2});
}

}  // namespace Velkar
