#pragma once

#include <boost/json/object.hpp>

namespace Velkar::Sandbox {

struct Account;

/// Adds account experience and raises the level along "AccountConfig" (row i holds the
/// experience level i + 1 needs). The last level keeps what is over; a row without a need stops
/// the climb.
void AddAccountExperience(const boost::json::object& config, Account& account, double gained);

}  // namespace Velkar::Sandbox
