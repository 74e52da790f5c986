// Configuration rows of the request core.
#pragma once

#include "records/core/record_types.h"

namespace Velkar {

// A server error code that has its own message box.
struct ErrorCodeConfig {
    int errorCode = 0;
    std::string localizationKey;
    std::string titleKey;
    std::string dontNeedCloseScene;
    VELKAR_RECORD(ErrorCodeConfig, errorCode, localizationKey, titleKey, dontNeedCloseScene)
};

}  // namespace Velkar
