/*
 * Builds a fixed cast of ten characters and drives a fight by handing action records straight to
 * the view manager. Open readies the view and its scenery, and must be finished before PlayFight
 * spawns the cast, walks it in and plays three scripted rounds. PlayFight then leaves KeepFighting
 * running on the view for as long as the view lives. Blows come from PlayRound, which finds the
 * characters by in-battle id, so the ids made for the models and those used in the actions must
 * agree.
 */
#include "battle_view/view/battle_showcase.h"

#include "battle_view/camera/main_camera.h"
#include "battle_view/scenery/environment_manager.h"
#include "battle_view/view/battle_world.h"
#include "battle_view/view/character_view.h"
#include "battle_view/view/view_manager.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "services/battle_model/actions.h"

namespace Velkar {

namespace {

// One row of the cast tables. ModelOf uses the attack for both the normal attack and the skill,
// and a projectileSpeed of 0 marks a fighter who strikes without a missile.
struct Member {
    const char* id;
    RaceCharacterType race;
    TypeAttack attack;
    float projectileSpeed;
};

// The sample heroes: a human knight, a beast archer, a machine gunner, an immortal mage, a
// transcended healer; and a mixed band of enemies.
constexpr Member kPlayers[] = {
    {"LH11", RaceCharacterType::Human, TypeAttack::Slash, 0},
    {"LB06", RaceCharacterType::Beast, TypeAttack::Pierce, 12},
    {"EM03", RaceCharacterType::Machine, TypeAttack::Blunt, 0},
    {"LI06", RaceCharacterType::Immortal, TypeAttack::Magic, 10},
    {"ET04", RaceCharacterType::Transcended, TypeAttack::Magic, 10},
};
// Must hold five rows like kPlayers: SampleCast indexes both tables, and ModelOf indexes kSpots,
// with the same 0 to 4.
constexpr Member kEnemies[] = {
    {"CB01", RaceCharacterType::Beast, TypeAttack::Slash, 0},
    {"CM02", RaceCharacterType::Machine, TypeAttack::Pierce, 12},
    {"EI03", RaceCharacterType::Immortal, TypeAttack::Slash, 0},
    {"CT02", RaceCharacterType::Transcended, TypeAttack::Magic, 10},
    {"LM05", RaceCharacterType::Machine, TypeAttack::Blunt, 0},
};
// Formation spots by slot: two in front, three behind.
constexpr glm::vec3 kSpots[] = {
    {-1.6f, 0, 1.2f}, {1.6f, 0, 1.2f}, {-3.0f, 0, -1.4f}, {0, 0, -1.4f}, {3.0f, 0, -1.4f}};

// Turns a table row into a full model. The slot must lie within kSpots, since it is used as an
// index without a check.
CharacterModel ModelOf(const Member& member, IdTeam team, int slot) {
    CharacterModel model(member.id);
    model.IdInGame = std::string(team == IdTeam::Player ? "p" : "e") + std::to_string(slot + 1);
    model.TeamId = team;
    model.Race = member.race;
    model.AttackType = member.attack;
    model.SkillType = member.attack;
    model.ProjectileSpeed = member.projectileSpeed;
    model.SlotIndex = slot;
    // Slots 0 to 4 get 3, 4, 5, 3 and 4 stars, so the badges differ within a side.
    model.Star = 3 + slot % 3;
    model.Size = 1;
    // Just the fifth enemy is drawn larger.
    model.ScaleCharacter = team == IdTeam::Enemy && slot == 4 ? 1.35f : 1.0f;
    glm::vec3 spot = kSpots[slot];
    // Mirrors the formation across the enemy line: the player spot (-1.6, 0, 1.2) becomes (1.6, 0,
    // 6.8), so both front rows look at each other.
    if (team == IdTeam::Enemy) spot = {-spot.x, 0, BattleShowcase::kEnemyLine - spot.z};
    model.Position = spot;
    return model;
}

// P and E must build the same ids as ModelOf, counted from one: P(0) is "p1" and E(4) is "e5".
std::string P(int slot) {
    return "p" + std::to_string(slot + 1);
}
std::string E(int slot) {
    return "e" + std::to_string(slot + 1);
}

}  // namespace

std::vector<CharacterModel> BattleShowcase::SampleCast() {
    std::vector<CharacterModel> cast;
    for (int i = 0; i < 5; ++i) cast.push_back(ModelOf(kPlayers[i], IdTeam::Player, i));
    for (int i = 0; i < 5; ++i) cast.push_back(ModelOf(kEnemies[i], IdTeam::Enemy, i));
    return cast;
}

Engine::Task<> BattleShowcase::Open(std::string envData) {
    BattleWorld* world = &BattleWorld::Ensure();
    ViewManager* view = &world->View();
    // InitData is held back until the view is active and enabled.
    co_await Engine::WaitUntil([view] { return view->IsActiveAndEnabled(); });
    co_await view->InitData();
    if (EnvironmentManager::Instance)
        co_await EnvironmentManager::Instance->ChangeEnvironment(envData);
}

Engine::Task<> BattleShowcase::PlayFight(ViewManager* view) {
    const std::vector<CharacterModel> cast = SampleCast();
    std::vector<const CharacterModel*> models;
    // The pointers lead into cast, which is const and lives in the coroutine's frame, so they stay
    // valid for the spawn.
    for (const auto& model : cast) models.push_back(&model);
    view->ChangeBattleState(BattleState::Dungeon);
    view->SpawnCharacter(models);
    std::vector<ActionTransitionBattle> walks;
    for (const auto& model : cast) {
        ActionTransitionBattle walk(model.IdInGame);
        walk.ToTarget = model.Position;
        // Walkers start four units behind their own spot: a front hero bound for z 1.2 sets out
        // from -2.8, a front enemy bound for 6.8 from 10.8.
        walk.FromBase = model.Position + glm::vec3(0, 0, model.TeamId == IdTeam::Enemy ? 4 : -4);
        walks.push_back(walk);
    }
    co_await view->TransitionToNextBattle(walks, glm::vec3(0, 0, kEnemyLine * 0.5f), false);
    for (int round = 0; round < 3; ++round) {
        PlayRound(*view, round);
        co_await Engine::Delay(kRoundMs);
    }
    // Started as a routine of the view instead of awaited, so PlayFight ends here while the blows
    // go on. KeepFighting takes the view as a weak pointer.
    view->PlayRoutine(KeepFighting(view->Self<ViewManager>()));
}

// Counts on from 3 because PlayFight has played rounds 0 to 2. The view is looked up anew each
// round, and a destroyed one ends the loop even if something still holds a pointer to it.
Engine::Task<> BattleShowcase::KeepFighting(std::weak_ptr<ViewManager> view) {
    for (int round = 3;; ++round) {
        const auto live = view.lock();
        if (!live || live->IsDestroyed()) co_return;
        // The fallen rise again so that five stand a side.
        for (const auto& entry : live->GetAllCharacterViews()) {
            // A character whose death is still running is left alone, because DieRoutine would
            // hide it again at its end. It is raised in a later round.
            if (!entry.second->IsDeathRunning()) entry.second->GetNode()->SetActive(true);
        }
        // Alternates rounds 3 and 1. Round 1 repeats the heal and the stat bonus, round 3 has
        // blows alone, and the blast of round 0 and the fall of round 2 do not return.
        PlayRound(*live, round % 2 == 0 ? 1 : 3);
        co_await Engine::Delay(kRoundMs);
    }
}

void BattleShowcase::PlayRound(ViewManager& view, int round) {
    // Everyone strikes at the one across.
    for (int i = 0; i < 5; ++i) {
        for (const bool player : {true, false}) {
            const std::string self = player ? P(i) : E(i);
            // The shift by round changes the pairs while each target is picked once per side: in
            // round 1 p1 strikes e2 and e1 strikes p3.
            const std::string target = player ? E((i + round) % 5) : P((i + round + 1) % 5);
            CharacterView* attacker = view.FindCharacterView(self);
            CharacterView* victim = view.FindCharacterView(target);
            // A fallen attacker has a hidden node and skips its turn.
            if (!attacker || !victim || !attacker->GetNode()->ActiveSelf()) continue;
            ActionStopMove stop(self);
            stop.TargetCharacterId = target;
            view.DoAction(stop);
            ActionNormalAttack attack(self);
            attack.TargetCharacterId = target;
            view.DoAction(attack);
            ActionActiveNormalAttack hit(self);
            hit.MainTargetId = target;
            hit.ListTargetIds = {target};
            const float speed = attacker->Model().ProjectileSpeed;
            // Flight time is distance over speed: 8 / 10 gives 0.8 seconds. Speed 0 gives time 0,
            // which CharacterView plays as an immediate hit, and also avoids the division.
            hit.ListProjectileMoveTime = {speed > 0 ? kEnemyLine / speed : 0};
            view.DoAction(hit);
            ActionTakeDamage damage(target);
            // For i = 2 in round 1 this is 180 + 74 + 55 = 309.
            damage.DamageTake = 180 + 37 * i + 55 * round;
            damage.IsCrit = (i + round) % 3 == 0;
            damage.TeamId = player ? IdTeam::Enemy : IdTeam::Player;
            // The share of health left falls with the round and the slot. The lowest value used,
            // round 3 with i = 4, is 0.85 - 0.54 - 0.16 = 0.15, so the bars do not run empty.
            damage.HealPercent = 0.85f - 0.18f * static_cast<float>(round) - 0.04f * i;
            view.DoAction(damage);
        }
    }
    if (round == 0) {
        // The mage's blast on the enemy front, a burning mark and a shield on the knight.
        ActionPlaySkill cast(P(3));
        cast.TargetCharacterId = E(0);
        view.DoAction(cast);
        ActionActiveSkillAoe blast(P(3));
        blast.MainTargetId = E(0);
        blast.TargetIds = {E(0), E(1)};
        blast.ProjectileMoveTime = 0.6f;
        view.DoAction(blast);
        for (const auto& id : {E(0), E(1)}) {
            ActionAddStatus burn(id);
            burn.StatusId = "STATUS_BURN";
            burn.Stack = 2;
            view.DoAction(burn);
        }
        ActionAddStatus shield(P(0));
        shield.StatusId = "STATUS_SHIELD";
        shield.Stack = 1;
        view.DoAction(shield);
        ActionAddStatus stun(E(4));
        stun.StatusId = "STATUS_STUN";
        stun.Stack = 1;
        view.DoAction(stun);
    } else if (round == 1) {
        ActionPlaySkill mend(P(4));
        mend.ability = AbilityType::Passive;
        view.DoAction(mend);
        ActionHealHP heal(P(1));
        heal.HealIncrease = 320;
        heal.HealPercent = 0.9f;
        heal.TeamId = IdTeam::Player;
        view.DoAction(heal);
        ActionAddModifyStat rally(P(0));
        rally.CharBeAffect = P(0);
        rally.BonusStats = {{StatType::Attack, 0.2f}};
        view.DoAction(rally);
    } else if (round == 2) {
        view.DoAction(ActionDie(E(1)));
    }
}

}  // namespace Velkar
