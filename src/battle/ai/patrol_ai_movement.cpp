/*
 * Lets an actor wander from spot to spot with rests between. ShouldUpdate decides when a new spot
 * is due and starts and times the rest; OnUpdate picks the spot and clears the start of the rest,
 * so that a new one can follow. Both read _firstTime and _isStuck, which mark the start of a
 * patrol and an actor that has to back out.
 */
#include "battle/ai/patrol_ai_movement.h"

#include "battle/animations/character_animation.h"
#include "battle/battle_actor.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/math/random.h"
#include "library/navigation/navigation.h"
#include "library/navigation/navigator.h"
#include "library/utils/random_utils.h"

namespace battle {

using namespace engine;

using library::Navigation;

Vector3 PatrolAIArea::GetClosestPositionInside(Vector3 position) const
{
    // _bounds.y is the depth along z, and the height passes through unchanged. With a centre at x
    // 10, z 0 and bounds of 8 by 4, x is held to 6..14 and z to -2..2.
    const Vector2 half = _bounds / 2.0f;
    return {Clamp(position.x, _center.x - half.x, _center.x + half.x), position.y,
            Clamp(position.z, _center.z - half.y, _center.z + half.y)};
}

void PatrolAIArea::Describe(TypeBuilder<PatrolAIArea>& type)
{
    type.Field("_bounds", &PatrolAIArea::_bounds);
}

void PatrolAIMovement::OnInitialize(BattleActor& battleActor)
{
    _firstTime = true;
    _area = battleActor.GetComponentInParent<PatrolAIArea>();
    const CharacterAnimation* animation = battleActor.GetCharacterAnimation();
    _playedSpawn = animation && animation->IsPlayingSpawn();
}

void PatrolAIMovement::OnUnstuck(BattleActor& battleActor, BattleActorThreat* threat)
{
    // Must be set before the update, in which OnUpdate reads it to choose a spot behind the actor.
    // OnUpdate does not clear it; ShouldUpdate does, and then skips the rest once.
    _isStuck = true;
    Update(battleActor, threat, true);
}

void PatrolAIMovement::Describe(TypeBuilder<PatrolAIMovement>& type)
{
    type.Field("_isWalking", &PatrolAIMovement::_isWalking);
    type.Field("_restAtStart", &PatrolAIMovement::_restAtStart);
    type.Field("_restDuration", &PatrolAIMovement::_restDuration);
    type.Field("_moveDistance", &PatrolAIMovement::_moveDistance);
}

bool PatrolAIMovement::ShouldUpdate(BattleActor& battleActor, BattleActorThreat* threat)
{
    if (_firstTime) {
        // Deliberately only here: a patrol whose first update is forced never rests.
        if (_restDuration.y > 0.0f)
            _latestRestDuration = Random::Range(_restDuration.x, _restDuration.y);
        return true;
    }
    if (!AIMovement::ShouldUpdate(battleActor, threat))
        return false;
    if (std::exchange(_isStuck, false) || _latestRestDuration <= 0.0f)
        return true;
    // A rest of 3 seconds begun at 20 holds the patrol until the time has passed 23. The call that
    // starts the rest, below, answers false as well.
    if (_latestRestStartTime)
        return Time::Now() - *_latestRestStartTime > _latestRestDuration;

    _latestRestStartTime = Time::Now();
    _latestRestDuration = Random::Range(_restDuration.x, _restDuration.y);
    return false;
}

Vector3 PatrolAIMovement::OnUpdate(BattleActor& battleActor, BattleActorThreat* /*threat*/, bool /*force*/)
{
    if (!Navigation::HasInstance())
        return Vectors::Zero;

    _latestRestStartTime.reset();
    const library::Navigator& navigator = battleActor.GetNavigator();
    // The exchange comes first, so the flag is cleared whatever the other two say. An actor whose
    // spawn animation was playing at initialization does not wait here.
    if (std::exchange(_firstTime, false) && _restAtStart && !_playedSpawn)
        return navigator.PositionCenter();
    if (!_isStuck)
        return DrawPatrolSpot(battleActor);

    const float distance = Random::Range(1.0f, 3.0f);
    const Vector3 backwards = AngleAxis(Random::Range(170.0f, 190.0f), Vectors::Up) * navigator.GetDirection();
    return Navigation::Instance().SamplePosition(navigator.PositionCenter() + backwards * distance, navigator);
}

Vector3 PatrolAIMovement::DrawPatrolSpot(const BattleActor& battleActor) const
{
    constexpr int Attempts = 4;
    Navigation& navigation = Navigation::Instance();
    const library::Navigator& navigator = battleActor.GetNavigator();
    Vector3 spot = Vectors::Zero;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        spot = navigator.PositionCenter() + library::RandomUtils::InsideRingXZ(_moveDistance);
        // Held to the area before it is sampled; the other way round, the clamp could move the
        // spot off the mesh again.
        if (_area)
            spot = _area->GetClosestPositionInside(spot);
        spot = navigation.SamplePosition(spot, navigator);
        // At most four spots have their path tested. If none can be reached completely, the last
        // is used all the same.
        if (navigation.CalculatePath(navigator, spot).Status == NavPathStatus::Complete)
            break;
    }
    return spot;
}

}  // namespace battle
