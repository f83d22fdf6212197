/*
 * Pushes or pulls an actor, optionally through an arc in the air. OnApplyEffect settles origin and
 * direction and starts a pooled State, whose routine turns intensity into distance, speed and
 * height, adds motion step by step, then removes the effect from the actor. A repeat application
 * restarts the travel in the same state. Flight and altitude are totals on the actor's FX that
 * others may share, so a travel changes them by differences and takes back what it added.
 */
#include "battle/effects/control_effect.h"

#include "battle/battle_actor.h"
#include "battle/battle_actor_effects.h"
#include "battle/fx/battle_actor_fx.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/routines/routine.h"
#include "library/navigation/navigator.h"

#include <algorithm>

namespace battle {

using namespace engine;

namespace {

constexpr float MinFlightHeight = 0.01f;

float SizeFactor(GameCharacterSize size)
{
    switch (size) {
    case GameCharacterSize::Small: return 1.0f;
    case GameCharacterSize::Medium: return 0.7f;
    case GameCharacterSize::Large: return 0.55f;
    case GameCharacterSize::Huge: return 0.4f;
    }
    FailOutOfRange("character size", size);
}

// Gives the clamped share of the way from min to max: 3 between 2 and 6 gives 0.25, and 7 gives 1.
float PlaceBetween(float value, float min, float max)
{
    return value < min ? 0.0f : value > max ? 1.0f : (value - min) / (max - min);
}

void AddFlight(const Ref<BattleActorFX>& fx, int count)
{
    if (fx)
        fx->SetModifierFlight(fx->ModifierFlight() + count);
}

// Deliberately runs its planned time even when the travel ends early.
Routine HoldFlight(Ref<BattleActorFX> fx, float duration)
{
    // No handle is kept for this routine, so Stop cannot cut it short and it has to give its own
    // count back.
    AddFlight(fx, 1);
    co_await Wait(duration > 0.0f ? duration : 0.0f);
    AddFlight(fx, -1);
}

}  // namespace

/// One travel.
class ControlEffect::State final : public EffectState {
public:
    void Start(ControlEffect& effect, BattleActor& target, float intensity, Vector3 origin, Vector3 direction);
    void Stop();

private:
    // The parameters are copies held by the coroutine, so a pull keeps heading for the origin
    // given at its start even if the source moves on.
    Routine Run(Ref<ControlEffect> effect, float intensity, Vector3 origin, Vector3 direction);
    void RequestFlight(float duration);
    void Move(bool isPull, Vector3 origin, Vector3 direction, float step);
    void SetAltitude(float altitude);

    Ref<BattleActor> _target;
    Ref<BattleActorFX> _targetFX;
    float _deltaAltitude = 0.0f;  // this travel's share of the body's altitude
    bool _holdsEndlessFlight = false;
    RoutineHandle _routine;
};

void ControlEffect::State::Start(ControlEffect& effect, BattleActor& target, float intensity, Vector3 origin,
                                 Vector3 direction)
{
    _target = target;
    // May be null; the travel then still moves the actor, without flight or altitude.
    _targetFX = target.GetBattleActorFX();
    if (Approximately(direction, Vectors::Zero))
        direction = target.GetNavigator().PositionCenter() - origin;
    _routine = Routines::Start(Run(effect, intensity, origin, Normalized(direction)), target.GetObject());
}

void ControlEffect::State::Stop()
{
    // Comes before the references are cleared: it takes this travel's altitude out of the body's
    // total, wherever in the arc it was stopped.
    SetAltitude(0.0f);
    if (std::exchange(_holdsEndlessFlight, false))
        AddFlight(_targetFX, -1);
    _routine.Stop();
    _target.Reset();
    _targetFX.Reset();
}

Routine ControlEffect::State::Run(Ref<ControlEffect> effect, float intensity, Vector3 origin, Vector3 direction)
{
    if (intensity > 0.0f) {
        // Two endless bounds give NaN.
        const float distance = LerpUnclamped(effect->_distanceMinForce, effect->_distanceMaxForce, intensity);
        // Unclamped, so an intensity above 1 goes past the maximum: bounds of 2 and 6 give 8 at
        // 1.5.
        const float speed = LerpUnclamped(effect->_speedMinForce, effect->_speedMaxForce, intensity);
        const float maxHeight = LerpUnclamped(effect->_maxHeightMinForce, effect->_maxHeightMaxForce, intensity);
        const float duration = (std::isnan(distance) ? Infinity : distance) / speed;
        if (maxHeight > MinFlightHeight)
            RequestFlight(duration);

        for (float timeLeft = duration; timeLeft > 0.0f;) {
            Move(effect->IsPull(), origin, direction, speed * Time::Delta());
            if (timeLeft < Infinity) {
                // t runs from 1 down towards -1, which makes a parabola: with 2 seconds and a
                // height of 3 the altitude is 0 at the start, 3 after 1 second and 2.25 after 1.5.
                // An endless travel is left out because infinity divided by infinity is NaN.
                const float t = 2.0f * (timeLeft / duration) - 1.0f;
                SetAltitude(maxHeight * (1.0f - t * t));
            }
            timeLeft -= Time::Delta();
            co_await NextStep();
        }
    } else {
        // Waits a step so that the removal below does not come while the effect is still being
        // applied.
        co_await NextStep();
    }
    // Kept last, since the removal can lead to Stop, which clears _target.
    _target->Effects().RemoveAllStack(*effect);
}

void ControlEffect::State::RequestFlight(float duration)
{
    // Remembered because no timer gives this count back; Stop does.
    _holdsEndlessFlight = duration == Infinity;
    if (_holdsEndlessFlight)
        AddFlight(_targetFX, 1);
    else
        Routines::Start(HoldFlight(_targetFX, duration));
}

void ControlEffect::State::Move(bool isPull, Vector3 origin, Vector3 direction, float step)
{
    library::Navigator& navigator = _target->GetNavigator();
    if (isPull) {
        // A pull takes its direction anew at each step and cuts the step to what is left: 0.3 away
        // with a step of 0.5 moves 0.3, so the actor does not overshoot the origin.
        const Vector3 toOrigin = origin - navigator.PositionCenter();
        direction = Normalized(toOrigin);
        step = std::min(Length(toOrigin), step);
    }
    navigator.SetMotion(navigator.Motion() + direction * step);
}

void ControlEffect::State::SetAltitude(float altitude)
{
    // Passes on the difference: going from 1 to 1.5 raises the modifier by 0.5, and other
    // contributions stay.
    const float rise = altitude - std::exchange(_deltaAltitude, altitude);
    if (!_targetFX)
        return;
    _targetFX->SetModifierAltitude(_targetFX->ModifierAltitude() + rise);
    _targetFX->ForceUpdateAltitude();
}

ControlEffect::ControlEffect() = default;
ControlEffect::~ControlEffect() = default;

void ControlEffect::Describe(TypeBuilder<ControlEffect>& type)
{
    type.Base<GenericEffect>();
    type.Field("_forbiddenEffectTags", &ControlEffect::_forbiddenEffectTags);
    type.Field("_useIntensity", &ControlEffect::_useIntensity);
    type.Field("_intensityWeakenedByTargetSize", &ControlEffect::_intensityWeakenedByTargetSize);
    type.Field("_direction", &ControlEffect::_direction);
    type.Field("_distanceMinForce", &ControlEffect::_distanceMinForce);
    type.Field("_distanceMaxForce", &ControlEffect::_distanceMaxForce);
    type.Field("_speedMinForce", &ControlEffect::_speedMinForce);
    type.Field("_speedMaxForce", &ControlEffect::_speedMaxForce);
    type.Field("_maxHeightMinForce", &ControlEffect::_maxHeightMinForce);
    type.Field("_maxHeightMaxForce", &ControlEffect::_maxHeightMaxForce);
    type.Field("_statsModifiers", &ControlEffect::_statsModifiers);
}

float ControlEffect::DistanceToIntensity(float distance) const
{
    return PlaceBetween(distance, _distanceMinForce, _distanceMaxForce);
}

float ControlEffect::SpeedToForce(float speed) const
{
    // Maps the speed range to -1 to 1, with 0 at its middle; NormalizeForce turns such a force
    // back into 0 to 1.
    return 2.0f * PlaceBetween(speed, _speedMinForce, _speedMaxForce) - 1.0f;
}

float ControlEffect::NormalizeForce(float force)
{
    return Clamp01((force + 1.0f) * 0.5f);
}

float ControlEffect::GetActualIntensity(BattleActor& target, BattleActor* source, int, float intensity)
{
    if (_forbiddenEffectTags.Match(target.Effects().GetTagMask(), false))
        return -1.0f;
    // An actor that applies the effect to itself keeps the full intensity; otherwise 0.8 on a
    // Medium target becomes 0.56.
    return _intensityWeakenedByTargetSize && &target != source ? intensity * SizeFactor(target.Stats().Size())
                                                               : intensity;
}

// A damage volume takes back only endless effects, so leaving one ends a pull while a push runs its course.
float ControlEffect::GetActualDuration(BattleActor&, BattleActor*, EffectState*, float)
{
    // Neither value times the travel, which Run ends by its own countdown. The largest float still
    // counts as finite, which sets a push apart from a pull.
    return IsPull() ? Infinity : std::numeric_limits<float>::max();
}

EffectState* ControlEffect::OnApplyEffect(BattleActor& target, BattleActor* source, EffectState* state,
                                          float deltaIntensity, Vector3 origin, Vector3 direction, bool isStart)
{
    // Applied once at full strength, whatever the intensity or the number of applications, to
    // match the single cancel at the end.
    if (isStart)
        target.Stats().ApplyModifiers(_statsModifiers, 1.0f);
    if (source && !source->IsDestroyed() && IsFromSource()) {
        origin = source->GetNavigator().PositionCenter();
        direction = target.GetNavigator().PositionCenter() - origin;
    }
    if (isStart)
        return _statePool.Start(*this, target, deltaIntensity, origin, direction);

    State& travel = EffectState::Cast<State>(state);
    // Stops first, so that the old routine ends and its altitude and endless flight are given back
    // before Start replaces the handle.
    travel.Stop();
    travel.Start(*this, target, deltaIntensity, origin, direction);
    return state;
}

EffectState* ControlEffect::OnCancelEffect(BattleActor& target, EffectState* state, float, bool isEnd)
{
    if (isEnd)
        target.Stats().CancelModifiers(_statsModifiers, 1.0f);
    return _statePool.Cancel(state, isEnd);
}

}  // namespace battle
