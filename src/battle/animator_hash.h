/*
 * Turns the names of animator parameters, states and tags into integer ids at compile time, so
 * that code passes and compares ints instead of strings. An id comes from its string and not from
 * the constant's name, so the string has to match the controller's spelling exactly. Many action
 * states are hashed a second time from the names in the Slots table of CharacterActionAnimations,
 * and such a state's timing is found only if both strings agree. Nothing in an id tells whether it
 * belongs to a parameter, a state or a tag.
 */
#pragma once

#include "engine/animation/animation_id.h"

/// The ids of the parameters, states and tags that code shares with the animator controllers in data.
namespace battle::AnimatorHash {

inline constexpr int Activated = engine::AnimationId("Activated");
inline constexpr int Blend = engine::AnimationId("Blend");
inline constexpr int Charge = engine::AnimationId("Charge");
inline constexpr int Die = engine::AnimationId("Die");
inline constexpr int Display = engine::AnimationId("Display");
inline constexpr int Empty = engine::AnimationId("Empty");
inline constexpr int Fall = engine::AnimationId("Fall");
inline constexpr int Ground = engine::AnimationId("Ground");
inline constexpr int Hide = engine::AnimationId("Hide");
inline constexpr int Hit = engine::AnimationId("Hit");
inline constexpr int Idle = engine::AnimationId("Idle");
inline constexpr int IsCuttingWood = engine::AnimationId("IsCuttingWood");
inline constexpr int IsMining = engine::AnimationId("IsMining");
inline constexpr int IsMoving = engine::AnimationId("IsMoving");
inline constexpr int IsOpened = engine::AnimationId("IsOpened");
inline constexpr int Low = engine::AnimationId("Low");
inline constexpr int Merge = engine::AnimationId("Merge");
inline constexpr int Move = engine::AnimationId("Move");
// The playback speed of the gait, already corrected for the character's scale and for its walk and
// run multipliers.
inline constexpr int MoveSpeed = engine::AnimationId("MoveSpeed");
inline constexpr int Mining1H = engine::AnimationId("Mining1H");
inline constexpr int Normal = engine::AnimationId("Normal");
inline constexpr int Open = engine::AnimationId("Open");
inline constexpr int Press = engine::AnimationId("Press");
inline constexpr int Roll = engine::AnimationId("Roll");
inline constexpr int Show = engine::AnimationId("Show");
inline constexpr int Speed = engine::AnimationId("Speed");
inline constexpr int Twist = engine::AnimationId("Twist");
inline constexpr int Visible = engine::AnimationId("Visible");
inline constexpr int StrafingX = engine::AnimationId("StrafingX");
inline constexpr int StrafingZ = engine::AnimationId("StrafingZ");
inline constexpr int Zero = engine::AnimationId("Zero");
inline constexpr int Accurate1 = engine::AnimationId("Accurate1");
inline constexpr int Accurate2 = engine::AnimationId("Accurate2");
inline constexpr int Accurate3 = engine::AnimationId("Accurate3");
inline constexpr int AccurateHold = engine::AnimationId("AccurateHold");
// A tag, not a state: CharacterStateMachine tells an action by it, so an action state without this
// or ActionHold gets no pace and is taken for an ordinary one.
inline constexpr int Action = engine::AnimationId("Action");
inline constexpr int ActionHold = engine::AnimationId("ActionHold");
inline constexpr int Aerial = engine::AnimationId("Aerial");
inline constexpr int AerialHold = engine::AnimationId("AerialHold");
// Raised by Stop when an action is to finish; ActionInterrupt is raised instead when it is cut
// off. Both are cleared once an ordinary state ends the action.
inline constexpr int ActionEnd = engine::AnimationId("ActionEnd");
inline constexpr int ActionInterrupt = engine::AnimationId("ActionInterrupt");
// The clip's length divided by the seconds it is to last, so 2 plays it in half the time.
inline constexpr int ActionSpeed = engine::AnimationId("ActionSpeed");
inline constexpr int Blank = engine::AnimationId("Blank");
inline constexpr int CastHold = engine::AnimationId("CastHold");
inline constexpr int Danger = engine::AnimationId("Danger");
inline constexpr int Dash = engine::AnimationId("Dash");
inline constexpr int Flash = engine::AnimationId("Flash");
inline constexpr int GroundHold = engine::AnimationId("GroundHold");
inline constexpr int Heavy1 = engine::AnimationId("Heavy1");
inline constexpr int Heavy2 = engine::AnimationId("Heavy2");
inline constexpr int Heavy3 = engine::AnimationId("Heavy3");
inline constexpr int HeavyHold = engine::AnimationId("HeavyHold");
inline constexpr int Hurt = engine::AnimationId("Hurt");
// True from the entry of an action or hold state until an ordinary state ends it. Stop raises its
// triggers only while it is set.
inline constexpr int IsActing = engine::AnimationId("IsActing");
inline constexpr int IsClimbing = engine::AnimationId("IsClimbing");
// Set by PlayHold before the state is entered and again on entry; while it is true, PlayHold
// starts nothing.
inline constexpr int IsHoldingAction = engine::AnimationId("IsHoldingAction");
inline constexpr int IsGrounded = engine::AnimationId("IsGrounded");
inline constexpr int IsPushing = engine::AnimationId("IsPushing");
inline constexpr int IsStunned = engine::AnimationId("IsStunned");
inline constexpr int IsTurning = engine::AnimationId("IsTurning");
inline constexpr int Jump = engine::AnimationId("Jump");
inline constexpr int JumpAttack = engine::AnimationId("JumpAttack");
inline constexpr int JumpBack = engine::AnimationId("JumpBack");
inline constexpr int Light1 = engine::AnimationId("Light1");
inline constexpr int Light2 = engine::AnimationId("Light2");
inline constexpr int Light3 = engine::AnimationId("Light3");
inline constexpr int LightHold = engine::AnimationId("LightHold");
// 0 is walking and 1 is running. It is also read back as the starting point of the next smoothing
// step.
inline constexpr int MoveLerp = engine::AnimationId("MoveLerp");
inline constexpr int Spawn = engine::AnimationId("Spawn");
inline constexpr int Spin = engine::AnimationId("Spin");
// Has no timing item of its own and uses Spin's.
inline constexpr int SpinChannel = engine::AnimationId("SpinChannel");
inline constexpr int SpinHold = engine::AnimationId("SpinHold");
inline constexpr int Stunned = engine::AnimationId("Stunned");
inline constexpr int ThrowItem = engine::AnimationId("ThrowItem");
inline constexpr int ThrowMagic = engine::AnimationId("ThrowMagic");
inline constexpr int ThrowMagicChannel = engine::AnimationId("ThrowMagicChannel");
inline constexpr int UseItem = engine::AnimationId("UseItem");
inline constexpr int UseItemChannel = engine::AnimationId("UseItemChannel");
inline constexpr int UseMagic = engine::AnimationId("UseMagic");
inline constexpr int UseMagicChannel = engine::AnimationId("UseMagicChannel");

}  // namespace battle::AnimatorHash
