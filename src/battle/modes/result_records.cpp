/*
 * Looks a popup answer up in the fixed list: 3 is found, while -1, 0 and 1 are not.
 */
#include "battle/modes/result_records.h"

#include <algorithm>

namespace Velkar {

bool ResultAnswer::LeadsToAnotherScreen(int answer) {
    return std::find(RETURN_SCENE_LIST.begin(), RETURN_SCENE_LIST.end(), answer) !=
           RETURN_SCENE_LIST.end();
}

}  // namespace Velkar
