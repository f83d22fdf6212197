/*
 * Turns the data of a controller into records that can be run by index instead of by name. The
 * Read methods parse parameters and conditions from their short forms, and the Describe methods
 * tell the reader which fields the data may hold. OnLoad then checks each layer and fills in the
 * derived fields, for which the parameters must have been read already. Within a layer every state
 * is prepared before the first transition is connected, because destinations are found by the ids
 * that preparing sets. Inconsistent data ends in Fail, with a message that names the culprit.
 */
#include "engine/animation/animator_controller.h"

#include "engine/animation/animation_id.h"
#include "engine/data/type_builder.h"

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

// Strips spaces only, not tabs or line ends. The result is a view into the same characters, so it
// lives no longer than they do.
std::string_view Trimmed(std::string_view text)
{
    // For text without anything but spaces the search gives npos, and min turns that into removing
    // the whole text.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    // If nothing is left, npos + 1 wraps round to 0 and the result is empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// A linear search that stops at the first match, so of two entries with equal ids only the earlier
// can be found.
template <class List, class Projection>
int IndexOfId(const List& list, int id, Projection projection)
{
    const auto found = std::ranges::find(list, id, projection);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

bool IsCalled(const AnimatorState& state, const std::string& nameOrTag)
{
    return state.Name == nameOrTag || state.Tag == nameOrTag;
}

// An empty list matches no state. Connect therefore handles an empty From itself, where it means
// every state.
bool IsListed(const AnimatorState& state, const std::vector<std::string>& namesOrTags)
{
    return std::ranges::any_of(namesOrTags, [&](const std::string& name) { return IsCalled(state, name); });
}

// Without this check a misspelt name would match no state, and the transition would silently be
// missing or lack its exception.
void RequireStates(const AnimatorLayer& layer, const std::vector<std::string>& namesOrTags)
{
    for (const std::string& name : namesOrTags) {
        if (std::ranges::none_of(layer.States, [&](const AnimatorState& state) { return IsCalled(state, name); }))
            Fail("layer \"{}\" has no state or tag \"{}\"", layer.Name, name);
    }
}

void RequireBehaviours(const std::vector<std::shared_ptr<StateBehaviour>>& behaviours, const std::string& owner)
{
    if (std::ranges::count(behaviours, nullptr) > 0)
        Fail("\"{}\" lists a null behaviour", owner);
}

}  // namespace

int AnimatorParameters::IndexOf(int id) const
{
    return IndexOfId(All, id, &AnimatorParameter::Id);
}

// Replaces what was there before. The position of a parameter in All is what conditions and states
// later keep as their index, so the order must not change after loading.
void AnimatorParameters::Read(const DataNode& node, DataReader&)
{
    All.clear();
    for (const auto& [name, value] : node.Members()) {
        // Default begins at 0, which is also how a trigger starts: not set.
        AnimatorParameter parameter{name, AnimationId(name)};
        if (value.IsNumber())
            parameter.Default = value.AsFloat();
        else if (value.GetKind() == DataNode::Kind::Bool)
            parameter.Default = value.AsBool() ? 1.0f : 0.0f;
        else if (value.IsText() && value.AsText() == "Trigger")
            parameter.IsTrigger = true;
        else
            Fail("parameter \"{}\" must be a number, a bool or \"Trigger\"", name);
        All.push_back(std::move(parameter));
    }
}

void AnimatorMotion::Describe(TypeBuilder<AnimatorMotion>& type)
{
    type.Field("Clip", &AnimatorMotion::Clip);
    type.Field("ModelClip", &AnimatorMotion::ModelClip);
    type.Field("Threshold", &AnimatorMotion::Threshold);
}

// Both comparisons are strict: with a threshold of 0.1, a value of exactly 0.1 is neither Above
// nor Below.
bool AnimatorCondition::Holds(float value) const
{
    switch (Kind) {
    case Test::IsSet: return value != 0.0f;
    case Test::IsClear: return value == 0.0f;
    case Test::Above: return value > Threshold;
    case Test::Below: return value < Threshold;
    }
    return false;
}

// The first '<' or '>' decides the form. In "MoveSpeed > 0.1" it is at index 10, which leaves
// "MoveSpeed" before it and "0.1" after it once the spaces are trimmed. Without a sign the text is
// a bare name, which a leading '!' negates.
void AnimatorCondition::Read(const DataNode& node, DataReader&)
{
    const std::string_view text = Trimmed(node.AsText());
    const std::size_t sign = text.find_first_of("<>");
    if (sign == std::string_view::npos) {
        Kind = text.starts_with('!') ? Test::IsClear : Test::IsSet;
        Parameter = text.substr(Kind == Test::IsClear ? 1 : 0);
        return;
    }

    Kind = text[sign] == '>' ? Test::Above : Test::Below;
    Parameter = Trimmed(text.substr(0, sign));
    // The spaces must go first, since from_chars does not skip them.
    const std::string_view number = Trimmed(text.substr(sign + 1));
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), Threshold);
    // from_chars stops quietly at the first character that it cannot use, so "2x" would pass as 2
    // if the end were not compared too.
    if (error != std::errc() || end != number.data() + number.size())
        Fail("the condition \"{}\" must end in a number", text);
}

// Destination is left out because Connect works it out from To.
void AnimatorTransition::Describe(TypeBuilder<AnimatorTransition>& type)
{
    type.Field("From", &AnimatorTransition::From);
    type.Field("Except", &AnimatorTransition::Except);
    type.Field("To", &AnimatorTransition::To).Required();
    type.Field("When", &AnimatorTransition::When);
    type.Field("ExitTime", &AnimatorTransition::ExitTime);
    type.Field("Duration", &AnimatorTransition::Duration);
}

// The ids, indices, motion range and Exits are left out: they are filled in by Prepare and
// Connect.
void AnimatorState::Describe(TypeBuilder<AnimatorState>& type)
{
    type.Field("Name", &AnimatorState::Name).Required();
    type.Field("Tag", &AnimatorState::Tag);
    type.Field("Clip", &AnimatorState::Clip);
    type.Field("ModelClip", &AnimatorState::ModelClip);
    type.Field("BlendParameter", &AnimatorState::BlendParameter);
    type.Field("Blend", &AnimatorState::Blend);
    type.Field("Loops", &AnimatorState::Loops);
    type.Field("Speed", &AnimatorState::Speed);
    type.Field("SpeedParameter", &AnimatorState::SpeedParameter);
    type.Field("Events", &AnimatorState::Events);
    type.Field("Behaviours", &AnimatorState::Behaviours);
}

// Compares NameId, so it finds only states that have been through Prepare.
int AnimatorLayer::IndexOf(int stateId) const
{
    return IndexOfId(States, stateId, &AnimatorState::NameId);
}

// A path matches a mask entry only at the end of a whole name. The entry "Arm" covers "Arm" and
// "Arm/Hand", but not "Armor", where the character after the match is 'o' and not '/'. The sizes
// are compared first, so that character is read only if it exists.
bool AnimatorLayer::Moves(std::string_view path) const
{
    return Mask.empty() || std::ranges::any_of(Mask, [&](const std::string& top) {
               return path.starts_with(top) && (path.size() == top.size() || path[top.size()] == '/');
           });
}

void AnimatorLayer::Describe(TypeBuilder<AnimatorLayer>& type)
{
    type.Field("Name", &AnimatorLayer::Name);
    type.Field("Weight", &AnimatorLayer::Weight);
    type.Field("IsAdditive", &AnimatorLayer::IsAdditive);
    type.Field("Mask", &AnimatorLayer::Mask);
    type.Field("States", &AnimatorLayer::States).Required();
    type.Field("Transitions", &AnimatorLayer::Transitions);
    type.Field("Behaviours", &AnimatorLayer::Behaviours);
}

// Expects freshly read records, as the motions and exits are appended to what is there. The
// motions of all layers go into one list.
void AnimatorController::OnLoad()
{
    for (AnimatorLayer& layer : _layers)
        Prepare(layer);
}

int AnimatorController::RequireParameter(const std::string& name) const
{
    const int index = _parameters.IndexOf(AnimationId(name));
    if (index < 0)
        Fail("there is no parameter \"{}\"", name);
    return index;
}

// Gives the state a run of consecutive entries in _motions. If the first state has one clip and
// the second blends three, they get FirstMotion 0 with MotionCount 1, and FirstMotion 1 with
// MotionCount 3. A state without clips gets a count of 0.
void AnimatorController::Prepare(AnimatorState& state)
{
    RequireBehaviours(state.Behaviours, state.Name);
    state.NameId = AnimationId(state.Name);
    state.TagId = AnimationId(state.Tag);
    if (!state.SpeedParameter.empty())
        state.SpeedParameterIndex = RequireParameter(state.SpeedParameter);
    // The sort is stable, so events at the same time keep the order in which they were written.
    std::ranges::stable_sort(state.Events, {}, &AnimationEvent::Time);

    // Each term counts as 0 or 1, so the sum is the number of sources given. None at all is
    // allowed.
    if (state.Clip.IsSet() + !state.ModelClip.empty() + !state.Blend.empty() > 1)
        Fail("state \"{}\" may have only one of Clip, ModelClip and Blend", state.Name);
    state.FirstMotion = Count(_motions);
    if (state.Clip || !state.ModelClip.empty())
        _motions.push_back({state.Clip, state.ModelClip});
    // Looked up only for a blend, which must therefore name an existing parameter.
    if (!state.Blend.empty())
        state.BlendParameterIndex = RequireParameter(state.BlendParameter);
    // Has to come before the loop, which copies the motions in this order.
    std::ranges::stable_sort(state.Blend, {}, &AnimatorMotion::Threshold);
    for (const AnimatorMotion& motion : state.Blend) {
        // Equal sides mean that exactly one is given. With both, the test is true != false; with
        // neither, false != true; either way it fails.
        if (motion.Clip.IsSet() != motion.ModelClip.empty())
            Fail("each motion of state \"{}\" needs either a Clip or a ModelClip", state.Name);
        _motions.push_back(motion);
    }
    state.MotionCount = Count(_motions) - state.FirstMotion;
}

void AnimatorController::Prepare(AnimatorLayer& layer)
{
    if (layer.States.empty())
        Fail("layer \"{}\" has no states", layer.Name);
    RequireBehaviours(layer.Behaviours, layer.Name);
    for (AnimatorState& state : layer.States) {
        // Looks among the states prepared so far, so it must run before this state gets its own
        // id, or the state would find itself.
        if (layer.IndexOf(AnimationId(state.Name)) >= 0)
            Fail("layer \"{}\" has two states called \"{}\"", layer.Name, state.Name);
        Prepare(state);
    }
    // Waits for all states, as a transition may lead to one that is written further down.
    for (int i = 0; i < Count(layer.Transitions); ++i)
        Connect(layer, i);
}

// Resolves the names in one transition and adds its index to the Exits of each state that it
// leaves. Since Prepare connects the transitions in ascending order, every Exits list keeps the
// order written.
void AnimatorController::Connect(AnimatorLayer& layer, int transitionIndex) const
{
    AnimatorTransition& transition = layer.Transitions[transitionIndex];
    transition.Destination = layer.IndexOf(AnimationId(transition.To));
    if (transition.Destination < 0)
        Fail("layer \"{}\" has no state \"{}\"", layer.Name, transition.To);
    // With neither, nothing would hold the transition back.
    if (transition.When.empty() && !transition.ExitTime)
        Fail("the transition to \"{}\" needs a condition or an exit time", transition.To);
    RequireStates(layer, transition.From);
    RequireStates(layer, transition.Except);

    bool usesTrigger = false;
    for (AnimatorCondition& condition : transition.When) {
        condition.ParameterIndex = RequireParameter(condition.Parameter);
        // Only a trigger that must be set counts. A condition such as "!Hit" holds for as long as
        // the trigger is unset, so it gives no protection against restarting.
        usesTrigger |=
            _parameters.All[condition.ParameterIndex].IsTrigger && condition.Kind == AnimatorCondition::Test::IsSet;
    }

    // With an empty From, a transition to "Hurt" on the trigger "Hit" also leaves "Hurt", so a
    // second hit restarts it. One to "Dead" on the bool "IsDead" leaves every state but "Dead". A
    // From that names the destination itself is taken at its word.
    for (AnimatorState& state : layer.States) {
        // A condition that stays true would restart its own state in every frame.
        const bool leaves =
            transition.From.empty() ? usesTrigger || state.Name != transition.To : IsListed(state, transition.From);
        // Except is applied last, so it wins over From.
        if (leaves && !IsListed(state, transition.Except))
            state.Exits.push_back(transitionIndex);
    }
}

void AnimatorController::Describe(TypeBuilder<AnimatorController>& type)
{
    type.Field("_parameters", &AnimatorController::_parameters);
    type.Field("_layers", &AnimatorController::_layers).Required();
}

}  // namespace engine
