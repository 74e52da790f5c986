// The state of a reward row in the log-in, spend-gift and VIP point screens.
#pragma once

namespace Velkar {

enum class TypeCompleteButton { Complete = 0, Ready = 1, InComplete = 2 };

}  // namespace Velkar
