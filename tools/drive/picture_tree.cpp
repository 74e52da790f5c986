#include "tools/drive/picture_tree.h"

#include <algorithm>
#include <array>

namespace Velkar::Drive {

namespace {

// The roots of what moves with the battle: the 3D world and the interface that follows its
// figures over the screen.
constexpr std::array<std::string_view, 2> kWorldRoots = {"Battle", "InGameMenu"};

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool FollowsTheWorld(std::string_view line) {
    const std::string_view root = line.substr(0, line.find_first_of("/ "));
    return std::find(kWorldRoots.begin(), kWorldRoots.end(), root) != kWorldRoots.end();
}

}  // namespace

std::string PictureTree(std::string_view tree) {
    std::string out;
    for (const std::string_view line : Lines(tree)) {
        // A node without a place on the screen (a manager, a 3D object) is not in the picture.
        const auto place = line.find(" [");
        if (place == std::string_view::npos || FollowsTheWorld(line)) continue;
        // The path names the node and its place is the layout, both kept as they are; a text's
        // digits are amounts and countdowns, masked, and so is the place of a node that shows
        // them, since a box may fit its text.
        const std::string_view drawn = line.substr(place);
        const auto text = drawn.find(" \"");
        const bool figures = text != std::string_view::npos &&
                             drawn.find_first_of("0123456789", text) != std::string_view::npos;
        std::string kept(line.substr(0, place));
        for (const char c : drawn) kept += figures && c >= '0' && c <= '9' ? '#' : c;
        out += kept;
        out += '\n';
    }
    return out;
}

std::vector<std::string> PictureTreeDifferences(std::string_view was, std::string_view now,
                                                std::size_t limit) {
    const std::vector<std::string_view> a = Lines(was);
    const std::vector<std::string_view> b = Lines(now);
    // The longest common run of lines, from the end, so that the walk below goes forwards.
    std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    for (std::size_t i = a.size(); i-- > 0;) {
        for (std::size_t j = b.size(); j-- > 0;) {
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1
                                        : std::max(common[i + 1][j], common[i][j + 1]);
        }
    }
    std::vector<std::string> differences;
    std::size_t i = 0, j = 0;
    while ((i < a.size() || j < b.size()) && differences.size() < limit) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            ++i, ++j;
        } else if (i < a.size() && (j == b.size() || common[i + 1][j] >= common[i][j + 1])) {
            differences.push_back("- " + std::string(a[i++]));
        } else {
            differences.push_back("+ " + std::string(b[j++]));
        }
    }
    return differences;
}

}  // namespace Velkar::Drive
