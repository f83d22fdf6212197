/*
 * Plays the states of a controller's layers. A layer holds a short list of mixed states with the
 * newest last, and a fade moves weight from the older ones to it. EnterDefaultStates gives an
 * empty layer something to play, TakeTransitions carries out requests or finds transitions that
 * are due, Advance moves time and fades on, and Sample lists the clips to mix. What happens on the
 * way is collected as notices instead of being acted on here.
 */
#include "engine/animation/state_machine.h"

#include "engine/core/error.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

constexpr float EmptyStateLength = 1.0f;  // seconds
/// A loop that laps more often than this in one update skips the events of its earlier laps.
constexpr int MaxEventPasses = 8;

// A looping state can leave once in each pass, as the exit point is crossed: with exit time 0.9,
// going from 2.7 to 2.95 raises the floor from 1 to 2, and the next step to 3.1 does not. An exit
// time of 1 or more counts passes from the start instead, and stays reached.
bool HasReachedExit(double previous, double time, float exitTime, bool loops)
{
    if (!loops || exitTime >= 1.0f)
        return time >= exitTime;
    return std::floor(time - exitTime) > std::floor(previous - exitTime);
}

}  // namespace

StateMachine::StateMachine(const AnimatorController& controller, std::vector<const AnimationClip*> clips)
    : _controller(controller), _clips(std::move(clips)), _parameters(controller.Parameters().All.size()),
      _layers(controller.Layers().size())
{
    _usedTriggers.reserve(_parameters.size());
    _notices.reserve(MaxMixedStates * _layers.size());
    Reset();
}

// Drops what each layer plays and requests, without noting any exits. The layers are then empty,
// so EnterDefaultStates starts them anew.
void StateMachine::Reset()
{
    std::ranges::transform(_controller.Parameters().All, _parameters.begin(), &AnimatorParameter::Default);
    for (int i = 0; i < LayerCount(); ++i)
        _layers[i] = {.Weight = _controller.Layers()[i].Weight};
    _notices.clear();
}

float* StateMachine::FindParameter(int id)
{
    const int index = _controller.Parameters().IndexOf(id);
    return index < 0 ? nullptr : &_parameters[index];
}

// A negative layer means the first one that has the state. The request waits for TakeTransitions,
// a later one for the same layer replaces it, and an unknown state is ignored.
void StateMachine::Request(int stateId, int layer, float normalizedTime, float fadeSeconds, float fadeProgress)
{
    for (int i = 0; i < LayerCount(); ++i) {
        const int state = layer < 0 || layer == i ? _controller.Layers()[i].IndexOf(stateId) : -1;
        if (state >= 0) {
            _layers[i].Requested = Change{state, normalizedTime, fadeSeconds, Clamp01(fadeProgress)};
            return;
        }
    }
}

void StateMachine::EnterDefaultStates()
{
    for (int i = 0; i < LayerCount(); ++i) {
        // A state that was asked for outright replaces the default, whose behaviours must then not hear of it.
        const std::optional<Change>& requested = _layers[i].Requested;
        // A request with a fade still gets the default state, to have something to fade from.
        if (_layers[i].MixedCount == 0 && !(requested && requested->FadeSeconds <= 0.0f))
            Enter(i, {});
    }
}

void StateMachine::TakeTransitions()
{
    for (int i = 0; i < LayerCount(); ++i) {
        // Taking the request clears it, and it goes before any transition of its layer.
        if (const std::optional<Change> requested = std::exchange(_layers[i].Requested, std::nullopt)) {
            Enter(i, *requested);
        } else if (const AnimatorTransition* transition = FindTransition(i)) {
            for (const AnimatorCondition& condition : transition->When) {
                if (_controller.Parameters().All[condition.ParameterIndex].IsTrigger)
                    _usedTriggers.push_back(condition.ParameterIndex);
            }
            Enter(i, {.State = transition->Destination, .FadeSeconds = transition->Duration});
        }
    }

    // Only now, so that one trigger can move several layers.
    for (int trigger : _usedTriggers)
        _parameters[trigger] = 0.0f;
    _usedTriggers.clear();
}

const AnimatorTransition* StateMachine::FindTransition(int layer) const
{
    if (_layers[layer].MixedCount == 0)
        return nullptr;

    const Playing& current = _layers[layer].Current();
    const AnimatorState& state = StateOf(layer, current.State);
    const auto holds = [&](const AnimatorCondition& test) { return test.Holds(_parameters[test.ParameterIndex]); };
    // The order of exits is their priority: the first that is due and whose conditions all hold
    // wins. Only the newest state is asked, so a transition can also cut a running fade short.
    for (int exit : state.Exits) {
        const AnimatorTransition& transition = _controller.Layers()[layer].Transitions[exit];
        const bool isDue = !transition.ExitTime ||
                           HasReachedExit(current.PreviousTime, current.Time, *transition.ExitTime, state.Loops);
        if (isDue && std::ranges::all_of(transition.When, holds))
            return &transition;
    }
    return nullptr;
}

void StateMachine::Enter(int layerIndex, const Change& change)
{
    Layer& layer = _layers[layerIndex];

    // A fade that is cut short keeps its present mix, and that mix fades out as one, so the pose never jumps.
    ExitFadingStates(layerIndex);
    // Freezes the present weights as shares that add up to 1. If A has faded to B by 0.25 when C
    // enters, A gets 0.75 and B gets 0.25, and both then shrink together as C grows.
    for (Playing& fading : layer.Fading())
        fading.Share *= 1.0f - layer.FadeProgress;
    if (layer.MixedCount > 0)
        layer.Mixed[layer.MixedCount - 1].Share = layer.FadeProgress;
    // With no slot left, the faintest of the older states goes and the rest are scaled up to fill
    // its share: without a share of 0.1, one of 0.45 becomes 0.5.
    if (layer.MixedCount == MaxMixedStates) {
        Playing& faintest = *std::ranges::min_element(layer.Fading(), {}, &Playing::Share);
        const float remaining = 1.0f - faintest.Share;
        faintest = layer.Mixed[--layer.MixedCount];
        for (Playing& kept : layer.Mixed)
            kept.Share /= remaining;
    }

    // Both times start equal, so the state has not yet passed over any event.
    layer.Mixed[layer.MixedCount++] = {change.State, change.Time, change.Time};
    layer.FadeSeconds = change.FadeSeconds;
    layer.FadeProgress = change.FadeProgress;
    // A fade goes on only with a positive duration, which Advance divides by. The first state of a
    // layer has nothing to fade from and counts in full at once.
    if (!(change.FadeSeconds > 0.0f) || layer.MixedCount == 1)
        FinishFade(layerIndex);
    _notices.push_back({AnimatorNotice::Kind::Enter, layerIndex, change.State, change.Time});
}

void StateMachine::ExitFadingStates(int layer)
{
    for (Playing& fading : _layers[layer].Fading()) {
        // The flag ensures a single exit notice for each entry, whether the fade ends or is cut
        // short first.
        if (!std::exchange(fading.HasExited, true))
            _notices.push_back({AnimatorNotice::Kind::Exit, layer, fading.State, fading.Time});
    }
}

void StateMachine::FinishFade(int layerIndex)
{
    ExitFadingStates(layerIndex);
    Layer& layer = _layers[layerIndex];
    layer.Mixed.front() = layer.Current();
    layer.MixedCount = 1;
    layer.FadeProgress = 1.0f;
}

void StateMachine::Advance(float seconds)
{
    for (int i = 0; i < LayerCount(); ++i) {
        Layer& layer = _layers[i];
        // States that are fading out keep moving too, or they would freeze in the mix.
        for (Playing& playing : std::span(layer.Mixed).first(layer.MixedCount))
            Advance(i, playing, seconds);
        if (!IsInTransition(i))
            continue;
        // The fade goes forward even when time runs backward: 0.1 seconds of a 0.4 second fade add
        // 0.25 either way.
        layer.FadeProgress += std::abs(seconds) / layer.FadeSeconds;
        if (!(layer.FadeProgress < 1.0f))
            FinishFade(i);
    }
}

void StateMachine::Advance(int layer, Playing& playing, float seconds)
{
    const AnimatorState& state = StateOf(layer, playing.State);
    // Time is counted in passes: half a second at speed 2 through a motion of 4 seconds is 0.25.
    // MotionLength never returns zero.
    const float passes = seconds * state.Speed * SpeedMultiplier(state) / MotionLength(state);
    playing.PreviousTime = playing.Time;
    // An infinite or NaN step is left out, since it would spoil the time for good.
    if (std::isfinite(passes))
        playing.Time += passes;
    // A state whose exit was noted still moves in the mix but raises no more events.
    if (playing.HasExited)
        return;

    // The state's own events are timed in passes, hence the length 1, while a clip's are in
    // seconds.
    NoteEvents(state.Events, 1.0f, playing, state.Loops);
    if (state.MotionCount > 0) {
        const Blend blend = BlendOf(state);
        // Only the stronger clip speaks, so that two blended walks do not both report the same
        // step.
        const AnimationClip& strongest = *_clips[blend.Progress > 0.5f ? blend.Second : blend.First];
        NoteEvents(strongest.Events(), strongest.Length(), playing, state.Loops);
    }
}

void StateMachine::NoteEvents(const std::vector<AnimationEvent>& events, float passLength, const Playing& playing,
                              bool loops)
{
    if (events.empty())
        return;

    // Goes through the passes from the oldest to the latest, so events come out in order. Looping
    // from 0.9 to 1.2 notes an event at 0.95 in pass 0 and then one at 0.1 in pass 1.
    const double lastPass = loops ? std::floor(playing.Time) : 0.0;
    for (int back = loops ? MaxEventPasses : 0; back >= 0; --back) {
        const double pass = lastPass - back;
        if (pass < 0.0)
            continue;
        for (const AnimationEvent& event : events) {
            const double moment = pass + (passLength > 0.0f ? event.Time / passLength : 0.0f);
            // The start counts and the end does not, so an event right on the border of two
            // updates is noted once, by the later one. Time that runs backward notes none. The
            // notice points into the event list, which must outlive it.
            if (playing.PreviousTime <= moment && moment < playing.Time)
                _notices.push_back({.What = AnimatorNotice::Kind::Event, .Event = &event});
        }
    }
}

// Finds the two neighbors around the parameter; thresholds must rise. With 0, 2 and 6, a value of
// 3 gives the second and third motion at progress 0.25. Callers must handle a state without
// motions themselves.
StateMachine::Blend StateMachine::BlendOf(const AnimatorState& state) const
{
    if (state.MotionCount < 2)
        return {state.FirstMotion, state.FirstMotion};

    const float value = _parameters[state.BlendParameterIndex];
    int upper = 1;
    while (upper + 1 < state.MotionCount && value > state.Blend[upper].Threshold)
        ++upper;
    const float progress = InverseLerp(state.Blend[upper - 1].Threshold, state.Blend[upper].Threshold, value);
    // A NaN, as from 0/0 between equal thresholds, falls back to the lower motion.
    return {state.FirstMotion + upper - 1, state.FirstMotion + upper, std::isnan(progress) ? 0.0f : progress};
}

float StateMachine::MotionLength(const AnimatorState& state) const
{
    if (state.MotionCount == 0)
        return EmptyStateLength;
    const Blend blend = BlendOf(state);
    // The length is blended like the clips, so that they share one pass: 1 and 2 seconds at
    // progress 0.25 make 1.25.
    const float length = LerpUnclamped(_clips[blend.First]->Length(), _clips[blend.Second]->Length(), blend.Progress);
    return length > 0.0f ? length : EmptyStateLength;
}

float StateMachine::SpeedMultiplier(const AnimatorState& state) const
{
    return state.SpeedParameterIndex < 0 ? 1.0f : _parameters[state.SpeedParameterIndex];
}

AnimatorStateInfo StateMachine::StateInfo(int layer, int stateIndex, double time) const
{
    const AnimatorState& state = StateOf(layer, stateIndex);
    // The state's fixed speed is already in the length and the parameter is reported apart: 3
    // seconds at speed -2 give 1.5.
    return {state.NameId, state.TagId, MotionLength(state) / std::abs(state.Speed), SpeedMultiplier(state),
            static_cast<float>(time)};
}

AnimatorStateInfo StateMachine::CurrentState(int layer) const
{
    if (_layers[layer].MixedCount == 0)
        return {};
    return StateInfo(layer, _layers[layer].Current().State, _layers[layer].Current().Time);
}

// The result is a view into the caller's buffer, which needs room for two samples for each mixed
// state. States without motions add nothing, so the weights can sum to less than 1.
std::span<const ClipSample> StateMachine::Sample(int layerIndex, SampleBuffer& buffer) const
{
    const Layer& layer = _layers[layerIndex];
    std::size_t count = 0;
    for (int i = 0; i < layer.MixedCount; ++i) {
        const Playing& playing = layer.Mixed[i];
        const AnimatorState& state = StateOf(layerIndex, playing.State);
        if (state.MotionCount == 0)
            continue;

        // A looping state uses only the fraction of its time, while others keep counting past 1.
        // Both clips of a blend use the same phase: 0.5 is half a second into a 1 second clip and
        // one second into a 2 second clip.
        const auto phase = static_cast<float>(state.Loops ? playing.Time - std::floor(playing.Time) : playing.Time);
        const auto add = [&](int motion, float weight) {
            if (weight > 0.0f)
                buffer[count++] = {motion, phase * _clips[motion]->Length(), weight};
        };
        const bool isCurrent = i == layer.MixedCount - 1;
        // Older states split what the current one leaves: at progress 0.4, a share of 0.75 weighs
        // 0.45.
        const float weight = isCurrent ? layer.FadeProgress : playing.Share * (1.0f - layer.FadeProgress);
        const Blend blend = BlendOf(state);
        add(blend.First, weight * (1.0f - blend.Progress));
        add(blend.Second, weight * blend.Progress);
    }
    return std::span(buffer).first(count);
}

}  // namespace engine
