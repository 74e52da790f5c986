#include "battle/protocol/action_detail.h"

#include <algorithm>

#include "battle/protocol/battle_messages.h"
#include "engine/log/log.h"

namespace Velkar {

namespace {

std::vector<Projectile> Projectiles(const std::vector<ProjectileData>& wire) {
    std::vector<Projectile> out;
    out.reserve(wire.size());
    for (const ProjectileData& shot : wire) {
        Projectile projectile;
        projectile.CriticalDamage = shot.CriticalDamage;
        projectile.Damage = shot.Damage;
        projectile.MoveTime = shot.MoveTime;
        projectile.CurrentTargetCharId = shot.CurrentTargetCharId;
        out.push_back(std::move(projectile));
    }
    return out;
}

std::vector<ProjectileLinear> LinearProjectiles(const std::vector<ProjectileLinearData>& wire) {
    std::vector<ProjectileLinear> out;
    out.reserve(wire.size());
    for (const ProjectileLinearData& shot : wire) {
        out.push_back({.Direction = {shot.Direction.x, shot.Direction.y},
                       .ProjectileSpeed = shot.ProjectileSpeed,
                       .MoveTime = shot.MoveTime});
    }
    return out;
}

glm::vec3 ToVec(const Vector3& v) {
    return {v.x, v.y, v.z};
}

template <class T>
std::shared_ptr<T> New(const ActionDataAll& data) {
    return std::make_shared<T>(data.CharacterActionId);
}

}  // namespace

ActionPtr GetActionDetail(ActionCharacter type, const ActionDataAll& data) {
    switch (type) {
        case ActionCharacter::MoveToPosition: {
            auto a = New<ActionMoveTo>(data);
            a->TargetMove = ToVec(data.TargetMove);
            a->SpeedRun = data.SpeedRun;
            return a;
        }
        case ActionCharacter::PlaySkill: {
            auto a = New<ActionPlaySkill>(data);
            a->SkillAnimTime = data.SkillAnimTime;
            a->TargetCharacterId = data.TargetCharacterId;
            a->HaveCinematic = data.HaveCinematic;
            a->cooldown = data.Cooldown;
            a->ability = data.AbilityType;
            return a;
        }
        case ActionCharacter::HealHp: {
            auto a = New<ActionHealHP>(data);
            a->HealPercent = data.HealPercent;
            a->HealIncrease = data.HealIncrease;
            a->TeamId = data.TeamId;
            return a;
        }
        case ActionCharacter::TakeDamage: {
            auto a = New<ActionTakeDamage>(data);
            a->DamageTake = data.DamageTake;
            a->HealPercent = data.HealPercent;
            a->IsCrit = data.IsCrit;
            a->TeamId = data.TeamId;
            a->CurrentHp = data.CurrentHp;
            a->CurrentMaxHp = data.CurrentMaxHp;
            return a;
        }
        case ActionCharacter::Die:
            return New<ActionDie>(data);
        case ActionCharacter::AddStatus: {
            Engine::LogDebug(Engine::LogChannel::Battle, "Add Status {} to {}", data.StatusId,
                             data.CharacterActionId);
            auto a = New<ActionAddStatus>(data);
            a->StatusId = data.StatusId;
            a->Stack = data.Stack;
            return a;
        }
        case ActionCharacter::RemoveStatus: {
            Engine::LogDebug(Engine::LogChannel::Battle, "Remove Status {} to {}", data.StatusId,
                             data.CharacterActionId);
            auto a = New<ActionRemoveStatus>(data);
            a->StatusId = data.StatusId;
            a->CantPlaySkill = data.CantPlaySkill;
            return a;
        }
        case ActionCharacter::ActiveSkillAoe: {
            auto a = New<ActionActiveSkillAoe>(data);
            a->ActiveIndex = data.ActiveIndex;
            a->MainTargetId = data.MainTargetId;
            a->TargetIds = data.TargetIds.value_or(std::vector<std::string>{});
            a->ProjectileMoveTime = data.ProjectileMoveTime;
            a->AbilityType = data.AbilityType;
            return a;
        }
        case ActionCharacter::ActiveSkillMultiTarget: {
            auto a = New<ActionActiveSkillMultiTarget>(data);
            a->ActiveIndex = data.ActiveIndex;
            a->ListTargetInfos = Projectiles(data.ListTargetInfos);
            a->AbilityType = data.AbilityType;
            return a;
        }
        case ActionCharacter::NormalAttack: {
            auto a = New<ActionNormalAttack>(data);
            a->TargetCharacterId = data.TargetCharacterId;
            a->timeProjectTile = data.TimeProjectTile;
            return a;
        }
        case ActionCharacter::ActiveNormalAttack: {
            auto a = New<ActionActiveNormalAttack>(data);
            a->ActiveIndex = data.ActiveIndex;
            a->MainTargetId = data.MainTargetId;
            a->ListTargetIds = data.ListTargetIds;
            a->ListProjectileMoveTime = data.ListProjectileMoveTime;
            return a;
        }
        case ActionCharacter::ActiveStatus: {
            auto a = New<ActionActiveStatus>(data);
            a->StatusId = data.StatusId;
            return a;
        }
        case ActionCharacter::UpdateCooldownSkill: {
            auto a = New<ActionUpdateCooldownSkill>(data);
            a->PercentCooldown = data.PercentCooldown;
            a->IsSkillReady = data.IsSkillReady;
            a->timeReduce = data.timeReduce;
            a->cooldown = data.Cooldown;
            return a;
        }
        case ActionCharacter::StopMove: {
            auto a = New<ActionStopMove>(data);
            a->TargetCharacterId = data.TargetCharacterId;
            return a;
        }
        case ActionCharacter::StopAttack:
            return New<ActionStopAttack>(data);
        case ActionCharacter::StopPlaySkill: {
            auto a = New<ActionStopSkill>(data);
            a->haveResetCinematicSkill = data.haveResetCinematicSkill;
            return a;
        }
        case ActionCharacter::MoveBounce: {
            auto a = New<ActionMoveBounceProjectile>(data);
            a->ActiveIndex = data.ActiveIndex;
            a->IdTarget = data.IdTarget;
            a->IdFrom = data.IdFrom;
            a->MoveTime = data.MoveTime;
            a->AbilityType = data.AbilityType;
            return a;
        }
        case ActionCharacter::UpdateDungeonBoss: {
            auto a = New<ActionUpdateDungeonBoss>(data);
            a->CurrentHp = data.CurrentHp;
            a->CurrentMaxHp = data.CurrentMaxHp;
            return a;
        }
        case ActionCharacter::ActiveInstanceSkill: {
            auto a = New<ActionActiveInstanceSkill>(data);
            a->InstanceType = data.InstanceType;
            a->ListCharBeAffect = data.ListCharBeAffect;
            return a;
        }
        case ActionCharacter::AddModifyStat: {
            auto a = New<ActionAddModifyStat>(data);
            a->CharBeAffect = data.CharBeAffect;
            a->BonusStats = data.BonusStats;
            return a;
        }
        case ActionCharacter::RemoveModifyStat: {
            auto a = New<ActionRemoveModifyStat>(data);
            a->CharBeAffect = data.CharBeAffect;
            a->BonusStats = data.BonusStats;
            return a;
        }
        case ActionCharacter::ActiveLinearSkill: {
            auto a = New<ActionActiveLinearSkill>(data);
            a->ListLinearTargetInfos = LinearProjectiles(data.ListLinearTargetInfos);
            a->AbilityType = data.AbilityType;
            return a;
        }
        case ActionCharacter::MoveMultiShot: {
            auto a = New<ActionMoveMultiShot>(data);
            a->ActiveIndex = data.ActiveIndex;
            a->ListTargetInfos = Projectiles(data.ListTargetInfos);
            a->AbilityType = data.AbilityType;
            return a;
        }
        case ActionCharacter::MoveBounceLinear: {
            auto a = New<ActionMoveBounceLinear>(data);
            a->ActiveIndex = data.ActiveIndex;
            a->AbilityType = data.AbilityType;
            a->IdTarget = data.IdTarget;
            a->MoveTime = data.MoveTime;
            a->EndKeep = data.EndKeep;
            return a;
        }
        case ActionCharacter::Impact: {
            auto a = New<ActionImpact>(data);
            a->ActiveIndex = data.ActiveIndex;
            a->AbilityType = data.AbilityType;
            a->TargetIds = data.TargetIds
                               ? std::make_shared<std::vector<std::string>>(*data.TargetIds)
                               : nullptr;
            return a;
        }
        case ActionCharacter::DropReward: {
            auto a = New<ActionDropReward>(data);
            a->Rewards = data.Rewards ? std::make_shared<DicItem>(*data.Rewards) : nullptr;
            return a;
        }
        case ActionCharacter::Unknown:
            Engine::LogError(Engine::LogChannel::Battle, "Unknown Action");
            return nullptr;
        default:
            return nullptr;
    }
}

// ---- The replay queue -------------------------------------------------------------------------

namespace Simulation {

void HeroActions::FixData() {
    std::vector<FixedActionTime> queue;
    queue.reserve(actionTimes.size());
    for (const ActionTime& entry : actionTimes) {
        ActionPtr action = GetActionDetail(entry.action.CharacterAction, entry.action);
        if (!action) {
            Engine::LogWarning(Engine::LogChannel::Battle,
                               "replay: action {} of {} at {} ms has no record",
                               static_cast<int>(entry.action.CharacterAction),
                               entry.action.CharacterActionId, entry.time);
            continue;
        }
        queue.push_back({static_cast<float>(entry.time) / 1000.0F, std::move(action)});
    }
    // Ordered by time; actions of one moment keep the server's order (the list position breaks
    // the tie).
    std::vector<size_t> order(queue.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&queue](size_t a, size_t b) {
        return queue[a].time < queue[b].time || (queue[a].time == queue[b].time && a < b);
    });
    fixedActionTimes.clear();
    fixedActionTimes.reserve(queue.size());
    for (const size_t index : order) fixedActionTimes.push_back(std::move(queue[index]));
}

OrderedMap<std::string, float> InitData::GetHpData() const {
    OrderedMap<std::string, float> ratios;
    for (const auto& [id, hp] : currentHp) {
        const std::int64_t* max = maxHp.Find(id);
        // A zero maximum would give no ratio at all; leave the character out like a missing one.
        if (max == nullptr || *max <= 0) continue;
        ratios.Set(id, static_cast<float>(hp) / static_cast<float>(*max));
    }
    return ratios;
}

}  // namespace Simulation

}  // namespace Velkar
