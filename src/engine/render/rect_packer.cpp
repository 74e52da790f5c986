/*
 * Tracks the page as a skyline: segments ordered left to right that together span its width, each
 * holding the first free row of its columns. Place tries the rectangle at each segment's left end,
 * then rewrites the skyline beneath the chosen spot. Gaps sealed under a rectangle stay unused
 * until Clear.
 */
#include "engine/render/rect_packer.h"

#include <climits>

namespace Velkar::Engine {

RectPacker::RectPacker(int width, int height) : size(width, height) {
    Clear();
}

void RectPacker::Clear() {
    skyline.assign(1, Segment{0, 0, size.x});
    usedArea = 0;
}

float RectPacker::Occupancy() const {
    return static_cast<float>(usedArea) / (static_cast<float>(size.x) * size.y);
}

std::optional<glm::ivec2> RectPacker::Place(int width, int height) {
    if (width <= 0 || height <= 0 || width > size.x || height > size.y) return std::nullopt;
    // Pick the segment where the rectangle would rest lowest; ties go to the narrower fit.
    int bestIndex = -1;
    int bestY = INT_MAX;
    int bestWaste = INT_MAX;
    for (size_t start = 0; start < skyline.size(); ++start) {
        // Later segments start further right, so none of them fits either. Passing this check also
        // keeps the walk below inside the skyline.
        if (skyline[start].x + width > size.x) break;
        int y = 0;
        int covered = 0;
        size_t index = start;
        while (covered < width) {
            y = std::max(y, skyline[index].y);
            covered += skyline[index].width;
            ++index;
        }
        // A later start may still rest at a smaller y, so the search goes on.
        if (y + height > size.y) continue;
        // Area sealed off: width 50 over segments 30 wide at y 10 and 40 wide at y 4 rests at 10
        // and wastes 6 * 20 = 120.
        int waste = 0;
        covered = 0;
        for (size_t i = start; i < index; ++i) {
            const int span = std::min(skyline[i].width, width - covered);
            waste += (y - skyline[i].y) * span;
            covered += span;
        }
        if (y < bestY || (y == bestY && waste < bestWaste)) {
            bestIndex = static_cast<int>(start);
            bestY = y;
            bestWaste = waste;
        }
    }
    if (bestIndex < 0) return std::nullopt;

    const int x = skyline[bestIndex].x;
    const Segment placed{x, bestY + height, width};
    // Remove what the new segment covers, trimming the last partly covered one.
    size_t index = bestIndex;
    int end = x + width;
    while (index < skyline.size() && skyline[index].x < end) {
        Segment& segment = skyline[index];
        const int segmentEnd = segment.x + segment.width;
        if (segmentEnd <= end) {
            // Erasing moves the next segment into `index`, so it does not advance.
            skyline.erase(skyline.begin() + static_cast<long>(index));
        } else {
            segment.width = segmentEnd - end;
            segment.x = end;
            break;
        }
    }
    skyline.insert(skyline.begin() + bestIndex, placed);
    // Merge neighbours at the same height so the skyline stays short.
    for (size_t i = 0; i + 1 < skyline.size();) {
        // After a merge `i` stays put, so a longer level run collapses too.
        if (skyline[i].y == skyline[i + 1].y) {
            skyline[i].width += skyline[i + 1].width;
            skyline.erase(skyline.begin() + static_cast<long>(i) + 1);
        } else {
            ++i;
        }
    }
    usedArea += static_cast<long long>(width) * height;
    return glm::ivec2(x, bestY);
}

}  // namespace Velkar::Engine
