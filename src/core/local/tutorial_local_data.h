// The tutorial marks a player's device keeps, apart from the tutorial progress the server holds.
#pragma once

#include <string>

#include "core/local/local_data.h"

namespace Velkar {

// The local store "tutorial" of the login.
class TutorialLocalData : public LocalData<TutorialLocalData> {
public:
    std::string DataName() const override { return "tutorial"; }
};

}  // namespace Velkar
