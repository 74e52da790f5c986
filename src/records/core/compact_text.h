// Splitting helpers shared by the readers of the compact configuration texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Velkar::CompactText {

// Splits at every character of `separators`; empty pieces are kept.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators);
// The same without the empty pieces.
std::vector<std::string_view> SplitNonEmpty(std::string_view text, std::string_view separators);

}  // namespace Velkar::CompactText
