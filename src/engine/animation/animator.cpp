/*
 * Runs animators: it steps their state machines, reports state changes and events to behaviours
 * and components, and poses the objects. UpdateAll visits the listed animators, and Update
 * alternates steps of the machine with Deliver, which hands out the notices of each step.
 * Everything tied to a controller lives in Playback, which Rebind builds and Current fetches,
 * after a reset if the object has come or gone in between. Callbacks may reset, rebind or destroy
 * the animator, so Deliver tells whether the update can go on.
 */
#include "engine/animation/animator.h"

#include "engine/animation/animation_rig.h"
#include "engine/animation/model.h"
#include "engine/core/log.h"
#include "engine/core/per_engine.h"
#include "engine/data/type_builder.h"
#include "engine/rendering/renderer.h"

#include <algorithm>

namespace engine {
namespace {

struct RunningAnimators {
    std::vector<Ref<Animator>> InOrderOfWaking;
};

// The result runs parallel to the controller's motions, and the rig looks clips up by motion
// index, so no entry may be skipped. A motion's own clip takes precedence over one from the model.
std::vector<const AnimationClip*> FindClips(const AnimatorController& controller, const Model* model,
                                            const SceneObject& object)
{
    std::vector<const AnimationClip*> clips;
    for (const AnimatorMotion& motion : controller.Motions()) {
        const AnimationClip* clip = motion.Clip.Get();
        if (!clip && model)
            clip = model->FindClip(motion.ModelClip);
        if (!clip) {
            Fail("The controller \"{}\" needs a model with the clip \"{}\" on the animator of \"{}\"",
                 controller.Name(), motion.ModelClip, object.Path());
        }
        clips.push_back(clip);
    }
    return clips;
}

/// One animator's own copy of a behaviour.
struct AttachedBehaviour {
    static constexpr int EveryState = -1;

    int Layer;
    int State;
    std::shared_ptr<StateBehaviour> Behaviour;
};

// A layer's own behaviours are listed before those of its states, and Deliver calls them in that
// order.
std::vector<AttachedBehaviour> CopyBehaviours(const AnimatorController& controller)
{
    std::vector<AttachedBehaviour> copies;
    const auto copy = [&](int layer, int state, const std::vector<std::shared_ptr<StateBehaviour>>& behaviours) {
        for (const std::shared_ptr<StateBehaviour>& behaviour : behaviours)
            copies.push_back({layer, state, CopyOf(behaviour)});
    };
    for (int i = 0; i < Count(controller.Layers()); ++i) {
        const AnimatorLayer& layer = controller.Layers()[i];
        copy(i, AttachedBehaviour::EveryState, layer.Behaviours);
        for (int state = 0; state < Count(layer.States); ++state)
            copy(i, state, layer.States[state].Behaviours);
    }
    return copies;
}

void Call(const AnimationEvent& event, const SceneObject& object)
{
    const DataNode* argument = event.Argument.IsNull() ? nullptr : &event.Argument;
    bool wasReceived = false;
    // By index, since the method may add or destroy components.
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        // The call stands alone on the right of |=, so later components are still called once one
        // has received the event. It is an error only if none has the method.
        wasReceived |= CallDescribedMethod(*object.Components()[i], event.Method, argument);
        // Destruction ends the event quietly, skipping the check for a receiver as well.
        if (object.IsDestroyed())
            return;
    }
    if (!wasReceived)
        Fail("No component of \"{}\" has a method \"{}\" for its animation event", object.Path(), event.Method);
}

}  // namespace

/// All that an animator has while it is bound to a controller.
struct Animator::Playback {
    Playback(SceneObject& object, const AnimatorController& controller, const std::vector<const AnimationClip*>& clips)
        : Machine(controller, clips), Rig(object.GetTransform(), controller, clips),
          Behaviours(CopyBehaviours(controller)),
          Renderers(object.GetComponentsInChildren<Renderer>(Search::IncludeInactive)),
          ActivePeriod(object.ActivePeriod()), WasActive(object.IsActiveInHierarchy())
    {
    }

    // Apply runs with no layers added, which returns the animated properties to rest. The flag
    // stops an update that is under way when a callback leads here.
    void Reset()
    {
        Machine.Reset();
        Rig.Apply();
        WasInterrupted = true;
    }

    bool IsSeen() const
    {
        // An object without renderers counts as seen, or culling would freeze it for good. The
        // renderers are those found at binding; one added later does not count until the next
        // Rebind.
        return Renderers.empty() ||
               std::ranges::any_of(Renderers, [](Ref<Renderer> renderer) { return renderer && renderer->IsVisible(); });
    }

    void Pose()
    {
        StateMachine::SampleBuffer buffer;
        // From layer 0 upwards, since each layer is laid over the result of those below.
        for (int layer = 0; layer < Machine.LayerCount(); ++layer)
            Rig.AddLayer(layer, Machine.LayerWeight(layer), Machine.Sample(layer, buffer));
        Rig.Apply();
    }

    StateMachine Machine;
    AnimationRig Rig;
    std::vector<AttachedBehaviour> Behaviours;
    std::vector<Ref<Renderer>> Renderers;
    std::uint32_t ActivePeriod;
    bool WasActive;
    bool WasInterrupted = false;  // reset since the latest update began
};

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Describe(TypeBuilder<Animator>& type)
{
    type.Field("_controller", &Animator::_controller);
    type.Field("_model", &Animator::_model);
    type.Field("_speed", &Animator::_speed);
    type.Field("_updateMode", &Animator::_updateMode);
    type.Field("_culling", &Animator::_culling);
    type.Method("Play", &Animator::PlayNamed);
    type.Method("SetTrigger", &Animator::SetTriggerNamed);
}

AnimatorController* Animator::Controller() const
{
    return _controller.Get();
}

void Animator::SetController(AnimatorController* controller)
{
    _controller = controller;
    Rebind();
}

void Animator::Rebind()
{
    // Set before anything can fail. If a clip is missing, the animator is left without playback,
    // and later calls do nothing instead of failing again at every use.
    _isBound = true;
    // The old playback goes back to rest before the new rig reads its rest pose; otherwise a
    // half-played pose would be taken for rest.
    if (const std::shared_ptr<Playback> old = std::move(_playback))
        old->Reset();
    if (_controller)
        _playback =
            std::make_shared<Playback>(GetObject(), *_controller, FindClips(*_controller, _model.Get(), GetObject()));
}

// Every access to the playback goes through here, so a pending bind or reset happens first. Null
// means that there is no controller to play.
Animator::Playback* Animator::Current()
{
    if (!_isBound)
        Rebind();
    if (!_playback || !_controller)
        return nullptr;

    // A disabled animator gets no hook when its object comes and goes, so the reset waits for the next use.
    const SceneObject& object = GetObject();
    if (_playback->ActivePeriod != object.ActivePeriod() || _playback->WasActive != object.IsActiveInHierarchy()) {
        // Both marks are brought up to date before the reset, so one change causes one reset. The
        // active flag alone would miss an object that left and returned between two uses.
        _playback->ActivePeriod = object.ActivePeriod();
        _playback->WasActive = object.IsActiveInHierarchy();
        _playback->Reset();
    }
    return _playback.get();
}

// An unknown id, or an animator without playback, reads as 0; SetFloat ignores both.
float Animator::GetFloat(int id)
{
    Playback* playback = Current();
    const float* parameter = playback ? playback->Machine.FindParameter(id) : nullptr;
    return parameter ? *parameter : 0.0f;
}

void Animator::SetFloat(int id, float value)
{
    Playback* playback = Current();
    if (float* parameter = playback ? playback->Machine.FindParameter(id) : nullptr)
        *parameter = value;
}

float Animator::LayerWeight(int layer)
{
    Playback* playback = Current();
    return playback && playback->Machine.HasLayer(layer) ? playback->Machine.LayerWeight(layer) : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight)
{
    if (Playback* playback = Current(); playback && playback->Machine.HasLayer(layer))
        playback->Machine.LayerWeight(layer) = Clamp01(weight);
}

void Animator::Play(int state, int layer, float normalizedTime)
{
    if (Playback* playback = Current())
        playback->Machine.Request(state, layer, normalizedTime, 0.0f, 0.0f);
}

// Uses the same request as Play, but passes a fade time and start progress where Play passes a
// start time.
void Animator::CrossFade(int state, float seconds, int layer, float startProgress)
{
    if (Playback* playback = Current())
        playback->Machine.Request(state, layer, 0.0f, seconds, startProgress);
}

AnimatorStateInfo Animator::CurrentState(int layer)
{
    Playback* playback = Current();
    return playback && playback->Machine.HasLayer(layer) ? playback->Machine.CurrentState(layer) : AnimatorStateInfo();
}

bool Animator::IsInTransition(int layer)
{
    Playback* playback = Current();
    return playback && playback->Machine.HasLayer(layer) && playback->Machine.IsInTransition(layer);
}

void Animator::OnCreate()
{
    // Called for its effect: it binds the controller, and so records the rest pose at creation.
    Current();
}

void Animator::OnEnable()
{
    Current();
    // The flag prevents a second entry when the animator is disabled and enabled again between two
    // passes; with two entries it would advance twice in one pass.
    if (!std::exchange(_isListed, true))
        PerEngine<RunningAnimators>().InOrderOfWaking.push_back(this);
}

void Animator::OnDisable()
{
    // Carries out a reset that is due if the object has become inactive. Disabling just the
    // component leaves the pose as it is.
    Current();
}

void Animator::UpdateAll(AnimatorUpdateMode mode, float seconds)
{
    std::vector<Ref<Animator>>& animators = PerEngine<RunningAnimators>().InOrderOfWaking;
    // Entries are removed only here, never inside the loop, so indices stay valid during
    // callbacks. Clearing _isListed lets OnEnable add the animator again.
    std::erase_if(animators, [](Ref<Animator> animator) {
        if (animator)
            animator->_isListed = animator->IsActiveAndEnabled();
        return !animator || !animator->_isListed;
    });

    // Callbacks may wake further animators, which wait for the next pass.
    for (std::size_t i = 0, count = animators.size(); i < count; ++i) {
        Animator* animator = animators[i].Get();
        // Checked again, since an animator updated earlier in this pass may have disabled or
        // destroyed this one.
        if (animator && animator->_updateMode == mode && animator->IsActiveAndEnabled())
            animator->Update(seconds);
    }
}

void Animator::Update(float seconds)
{
    if (!Current())
        return;
    // This copy keeps the playback alive if a callback rebinds the animator, as Deliver still
    // works on it afterwards.
    const std::shared_ptr<Playback> playback = _playback;
    playback->WasInterrupted = false;

    playback->Machine.EnterDefaultStates();
    if (!Deliver(*playback))
        return;
    // Each step asks again, because the callbacks just delivered may have disabled the animator.
    if (IsEnabled()) {
        playback->Machine.TakeTransitions();
        if (!Deliver(*playback))
            return;
    }
    if (IsEnabled()) {
        playback->Machine.Advance(seconds * _speed);
        if (!Deliver(*playback))
            return;
    }
    // Also after a callback has disabled the animator: it freezes in the state that it has reached.
    if (_culling == AnimatorCulling::AlwaysAnimate || playback->IsSeen())
        playback->Pose();
}

/// False when a callback has reset, rebound or destroyed the animator, which ends its update.
bool Animator::Deliver(Playback& playback)
{
    std::vector<AnimatorNotice>& notices = playback.Machine.Notices();
    if (notices.empty())
        return true;

    // Current also performs a pending reset, so a callback that deactivates the object is noticed
    // here through WasInterrupted. IsDestroyed comes first, because Current needs the object.
    const auto goesOn = [&] { return !IsDestroyed() && Current() == &playback && !playback.WasInterrupted; };
    for (std::size_t i = 0; i < notices.size() && goesOn(); ++i) {
        // Copied, so the notice stays intact if a callback changes the list.
        const AnimatorNotice notice = notices[i];
        if (notice.What == AnimatorNotice::Kind::Event) {
            Log::Guarded([&] { Call(*notice.Event, GetObject()); });
            continue;
        }

        const auto callback =
            notice.What == AnimatorNotice::Kind::Enter ? &StateBehaviour::OnStateEnter : &StateBehaviour::OnStateExit;
        // Built from the notice's own state and time, and once for all listeners, so that an
        // earlier callback cannot alter what later ones are told.
        const AnimatorStateInfo info = playback.Machine.StateInfo(notice.Layer, notice.State, notice.Time);
        for (const AttachedBehaviour& attached : playback.Behaviours) {
            const bool hears = attached.Layer == notice.Layer &&
                               (attached.State == AttachedBehaviour::EveryState || attached.State == notice.State);
            if (hears && goesOn())
                Log::Guarded([&] { (*attached.Behaviour.*callback)(*this, info, notice.Layer); });
        }
    }
    // Notices left over from an interrupted update are dropped, not kept for the next one.
    notices.clear();
    // Asked once more, as the last callback may have been the one that interrupted.
    return goesOn();
}

}  // namespace engine
