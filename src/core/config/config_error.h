// The error of a configuration document that cannot be used.
#pragma once

#include <stdexcept>

namespace Velkar {

// A configuration document that cannot be used as a whole: a repeated or absent id, too few rows
// of a table that needs them, or a cell that spoils the whole document. The previous configuration
// stays in use.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Velkar
