/*
 * Chooses where an actor goes while it has an aggro target. OnUpdate searches close round a target
 * that is not detected by its enemies, and otherwise draws a spot on a ring round it; without a
 * target it gives the actor's own position. Spots are fitted to the navigation mesh with the
 * navigator of the actor that moves, not the target's.
 */
#include "battle/ai/chase_ai_movement.h"

#include "battle/ai/battle_actor_threat.h"
#include "battle/battle_actor.h"
#include "engine/data/type_builder.h"
#include "engine/math/random.h"
#include "library/navigation/navigation.h"
#include "library/navigation/navigator.h"
#include "library/utils/vector3_utils.h"

namespace battle {

using namespace engine;

using library::Navigation;

Vector3 ChaseAIMovement::GetRandomPositionNearby(const BattleActor& battleActor, const BattleActor& aggroTarget,
                                                 float radius)
{
    constexpr int Steps = 5;
    const Vector3 center = aggroTarget.GetNavigator().PositionCenter();
    const Vector2 offset = Random::InsideUnitCircle() * radius;
    const Vector3 start = center + Vector3(offset.x, 0.0f, offset.y);
    // Draws a spot that misses the mesh towards the centre in fifths: step 2 tries the point 40
    // percent of the way, step 5 the centre itself.
    for (int step = 0; step <= Steps; ++step) {
        NavHit hit;
        const Vector3 position = Lerp(start, center, static_cast<float>(step) / Steps);
        if (Navigation::Instance().SamplePosition(position, hit, battleActor.GetNavigator()))
            return hit.Position;
    }
    return center;
}

void ChaseAIMovement::Describe(TypeBuilder<ChaseAIMovement>& type)
{
    type.Field("_distanceToTarget", &ChaseAIMovement::_distanceToTarget);
    type.Field("_surroundAngleRange", &ChaseAIMovement::_surroundAngleRange);
    type.Field("_searchIfCannotSee", &ChaseAIMovement::_searchIfCannotSee);
}

Vector3 ChaseAIMovement::OnUpdate(BattleActor& battleActor, BattleActorThreat* threat, bool /*force*/)
{
    constexpr float SearchRadius = 2.0f;
    constexpr int Attempts = 4;

    const library::Navigator& navigator = battleActor.GetNavigator();
    const BattleActor* target = threat ? threat->AggroTarget() : nullptr;
    if (!target)
        return navigator.PositionCenter();

    const Navigation& navigation = Navigation::Instance();
    if (_searchIfCannotSee && !target->Detection().IsDetectedByEnemies())
        return navigation.SamplePosition(GetRandomPositionNearby(battleActor, *target, SearchRadius), navigator);

    const Vector3 center = target->GetNavigator().PositionCenter();
    // Points from the target to the actor, so with the default angles, -90 to 90 degrees, the spot
    // is drawn on the actor's side of the target.
    const Vector3 direction = Normalized(navigator.PositionCenter() - center);
    // With the default 2 and 6 this is 1/3, and the draw below runs from 1/9 to 1; a draw of 0.5
    // gives a distance of 6 * 0.707 = 4.24. An outer radius of 0 would otherwise divide by zero.
    const float innerShare = _distanceToTarget.y > 0.0f ? _distanceToTarget.x / _distanceToTarget.y : 0.0f;
    Vector3 spot = center;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        // The square root spreads the spots evenly over the ring's area.
        const float distance = _distanceToTarget.y * std::sqrt(Random::Range(innerShare * innerShare, 1.0f));
        const float angle = Random::Range(_surroundAngleRange.x, _surroundAngleRange.y) - _surroundAngleRange.y / 2.0f;
        spot = navigation.SamplePosition(center + AngleAxis(angle, Vectors::Up) * direction * distance, navigator);
        // Sampling can move the spot inside the inner radius, hence the further draws. The last
        // one is kept even if it is too close.
        if (library::Vector3Utils::DistanceXZ(spot, center) >= _distanceToTarget.x)
            break;
    }
    return spot;
}

}  // namespace battle
