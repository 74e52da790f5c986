// The one way a text key becomes the shown language's text, for every layer: through the
// translator of the running interface.
#pragma once

#include <string>
#include <string_view>

namespace Velkar::Engine {

// The translation of `key`, or the key itself while no interface is running.
std::string Translate(std::string_view key);

}  // namespace Velkar::Engine
