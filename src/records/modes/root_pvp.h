// The built-in sample arena document: the arena section under "pvp".
#pragma once

#include "records/modes/modes_save.h"

namespace Velkar {

struct RootPvp {
    Ref<ArenaData> pvp;
    VELKAR_RECORD(RootPvp, pvp)
};

}  // namespace Velkar
