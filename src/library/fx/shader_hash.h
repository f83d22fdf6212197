/*
 * Holds shader property ids under one shared name each, so that effects need not repeat the
 * strings or build the ids at each use.
 */
#pragma once

#include "engine/rendering/property_block.h"

/// The ids of the shader properties that effects set.
namespace library::ShaderHash {

// Being inline, each id is a single object for the whole program. With const alone, each source
// file that includes this header would construct its own copy.
inline const engine::PropertyId Alpha("_Alpha");
inline const engine::PropertyId Grayscale("_Grayscale");
inline const engine::PropertyId Intensity("_Intensity");
inline const engine::PropertyId MaskTex("_MaskTex");
inline const engine::PropertyId MainTex("_MainTex");
inline const engine::PropertyId Mode("_Mode");
inline const engine::PropertyId OverlayColor("_OverlayColor");
inline const engine::PropertyId Position("_Position");
inline const engine::PropertyId Ramp("_Ramp");
inline const engine::PropertyId Radius("_Radius");
inline const engine::PropertyId RimColor("_RimColor");
inline const engine::PropertyId RimFade("_RimFade");
inline const engine::PropertyId Tint("_Tint");
inline const engine::PropertyId TintColor("_TintColor");
inline const engine::PropertyId DstBlend("_DstBlend");
inline const engine::PropertyId SrcBlend("_SrcBlend");
inline const engine::PropertyId ZWrite("_ZWrite");

}  // namespace library::ShaderHash
