/*
 * Parses skill configuration text into a shared, read-only store; ReadConfiguration goes through
 * Read and then throws when no active skill came out, so its callers never receive such a store.
 */
#include "records/battle/skill_manager.h"

#include "engine/json/json.h"

namespace Velkar {

std::shared_ptr<const SkillManager> SkillManager::Read(std::string_view text) {
    auto store = std::make_shared<SkillManager>();
    Engine::ReadJson(text, *store);
    return store;
}

std::shared_ptr<const SkillManager> SkillManager::ReadConfiguration(std::string_view text) {
    auto store = Read(text);
    if (store->DictActiveSkill.Empty()) {
        throw Engine::JsonError("the skill configuration holds no active skill", "DictActiveSkill");
    }
    return store;
}

}  // namespace Velkar
