/*
 * Steers an enemy in three stages, chosen at each thought: walk towards the wall's line and fight
 * minions on the way, strike a standing wall and vanish, or hunt cubes once the wall has fallen.
 * The hunt is a coroutine, and while it runs the shared timer starts no further thoughts. Energy
 * is paid through the actor's Unregistered event, not by the code that removes the enemy.
 */
#include "game/battle/enemy_ai.h"

#include "battle/fx/poolable_particle_fx.h"
#include "engine/data/type_builder.h"
#include "game/battle/cube_unit.h"
#include "game/battle/nearest_enemy.h"
#include "game/game.h"
#include "game/map/map.h"
#include "game/map/wall.h"
#include "library/extenders/vector_extenders.h"
#include "library/pooling/pool.h"

namespace game {

using namespace engine;
using namespace library;
using namespace battle;

namespace {

// Compared with squared distances, so the reach itself is about 1.73 units.
constexpr float SqrReach = 3.0f;
constexpr float DeathFXHeight = 0.5f;
constexpr float StrikeDuration = 0.6f;  // seconds

bool IsMinion(const BattleActor& actor)
{
    return !actor.GetComponent<Wall>() && !actor.GetComponent<CubeUnit>();
}

bool IsLivingCube(const BattleActor& actor)
{
    return actor.IsAlive() && actor.GetComponent<CubeUnit>();
}

bool Lives(const Ref<BattleActor>& actor)
{
    return actor && actor->IsAlive();
}

}  // namespace

void EnemyAI::Describe(TypeBuilder<EnemyAI>& type)
{
    type.Base<WaveBrain>();
    type.Field("_energyGain", &EnemyAI::_energyGain);
    type.Field("_deathFX", &EnemyAI::_deathFX);
}

void EnemyAI::OnCreate()
{
    WaveBrain::OnCreate();
    Actor().Unregistered.Add(*this, &EnemyAI::AddEnergy);
}

void EnemyAI::OnEnable()
{
    _wallBattleActor = Map::RequireCurrent().GetWall().GetBattleActor();
    // Keeps the enemy's own position except for z, so it walks straight down its lane instead of
    // converging on the wall's centre.
    _initialDirection = Z(GetTransform().Position(), _wallBattleActor->GetTransform().Position().z);
}

void EnemyAI::UpdateAI()
{
    if (!(Actor().SqrDistanceXZTo(_initialDirection) < SqrReach))
        AttackOrWalk(NearestEnemy(Actor(), SightRange, IsMinion), _initialDirection);
    else if (_wallBattleActor->HP() >= 1)
        Suicide();
    else
        _invadeGridCoroutine = StartRoutine(InvadeGrid());
}

void EnemyAI::Suicide()
{
    BattleActor& actor = Actor();
    // A boss deals a fixed amount; others deal their attack power.
    const int value = actor.Stats().Rank == GameCharacterRank::Boss ? DamageToWallBoss : actor.Stats().AttackPower();
    // The effect takes its position from the actor, so it is played before the actor is unspawned.
    PlayDeathFX(actor);
    _wallBattleActor->ApplyHit(value, 0, HitElement::Raw, 0.0f, &actor, true);
    actor.ForceUnspawn();
}

Routine EnemyAI::InvadeGrid()
{
    while (Actor().IsAlive()) {
        const Ref<BattleActor> cube = NearestEnemy(Actor(), Infinity, IsLivingCube);
        if (!cube) {
            // With no living cube left there is nothing to do, so thinking ends too; otherwise the
            // next thought would start this routine again.
            StopThinking();
            co_return;
        }

        bool isWalking = Actor().MoveTo(cube->GetTransform(), true);
        // Waits until the cube is gone, or until a move has been accepted and the cube is dead or
        // within reach. A refused move is ordered again every 0.2 seconds.
        while (cube && (!isWalking || (Actor().SqrDistanceXZTo(*cube) > SqrReach && cube->IsAlive()))) {
            co_await Wait(AIUpdateCooldown);
            if (!Actor().IsAlive())
                co_return;
            isWalking = isWalking || (cube && Actor().MoveTo(cube->GetTransform(), true));
        }
        if (!Lives(cube))
            continue;

        // The cube goes whether or not the blow lands, and even if this enemy has died meanwhile.
        TryAttack(*cube);
        co_await Wait(StrikeDuration);
        // Checked again because the cube may have died or gone during the wait.
        if (Lives(cube)) {
            PlayDeathFX(*cube);
            cube->ForceUnspawn();
        }
        co_await Wait(AIUpdateCooldown);
    }
}

void EnemyAI::PlayDeathFX(const BattleActor& actor) const
{
    if (!_deathFX)
        return;
    const Vector3 position = actor.GetTransform().Position() + Vectors::Up * DeathFXHeight;
    Pool::Instance().Spawn(*_deathFX, position, NoRotation, &Game::Instance().GetTransform());
}

void EnemyAI::AddEnergy()
{
    // The actor may be unregistered when no game exists, and then the gain is dropped.
    if (Game::HasInstance())
        Game::Instance().SetEnergy(TruncateToInt(static_cast<double>(Game::Instance().Energy()) + _energyGain));
}

}  // namespace game
