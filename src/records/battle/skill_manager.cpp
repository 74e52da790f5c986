#include "records/battle/skill_manager.h"

#include "engine/json/json.h"

namespace Velkar {

std::shared_ptr<const SkillManager> SkillManager::Read(std::string_view text) {
    auto store = std::make_shared<SkillManager>();
    Engine::ReadJson(text, *store);
    return store;
}

}  // namespace Velkar
