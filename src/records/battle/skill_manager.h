// The skill store: the whole skill configuration document read into three dictionaries.
#pragma once

#include <memory>
#include <string_view>

#include "records/battle/skill_records.h"

namespace Velkar {

// Active skills, passive skills and status rows by id, as the skill configuration gives them.
struct SkillManager {
    OrderedMap<std::string, Ref<SkillModel>> DictActiveSkill;
    OrderedMap<std::string, Ref<PassiveSkillModel>> DictPassiveSkill;
    OrderedMap<std::string, Ref<SkillStatusConfig>> DictStatus;
    VELKAR_RECORD(SkillManager, DictActiveSkill, DictPassiveSkill, DictStatus)

    // Reads a skill configuration document; throws Engine::JsonError when the text is not one
    // (malformed, a value of the wrong kind, or a "$type" outside the closed table).
    static std::shared_ptr<const SkillManager> Read(std::string_view text);
    // Reads the downloaded skill configuration as Read does; a document without a single active
    // skill (an answer that lost its members) does not read either, so that it is neither used
    // nor cached.
    static std::shared_ptr<const SkillManager> ReadConfiguration(std::string_view text);
};

}  // namespace Velkar
