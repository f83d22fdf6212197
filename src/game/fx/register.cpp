/*
 * Adds the effect components to the type registry through one function. The calls are grouped by
 * theme, and a new component needs its type in one of these lists as well as its header among the
 * includes.
 */
#include "engine/data/type_registry.h"
#include "game/fx/altitude_modifiers.h"
#include "game/fx/environment_lighting.h"
#include "game/fx/environment_overrides.h"
#include "game/fx/footstep_ground_sfx.h"
#include "game/fx/look_at_target.h"
#include "game/fx/looping_animations.h"
#include "game/fx/portable_drill_fx.h"
#include "game/fx/props.h"
#include "game/fx/randomizers.h"
#include "game/fx/run_smoke_fx.h"
#include "game/fx/see_through.h"
#include "game/fx/skybox_tracker.h"
#include "game/fx/tornado_fx.h"

namespace game {

void RegisterFX(engine::TypeRegistry& types)
{
    types.Add<EnvironmentLighting, EnvironmentOverrides, SkyboxTracker>();
    types.Add<AltitudeModifiable, AltitudeModifierArea, FootstepGroundSFX, RunSmokeFX>();
    types.Add<DirtGround, PropsCulling, PropsFlashFX, PropsRandomizer, RandomizeRendererColor, RandomizeTile>();
    types.Add<ReflectionAnimation, ScaleYoyoAnimation, TileArrowAnimation>();
    // TailAnimator has no include named after it; its declaration comes in with one of the headers
    // above.
    types.Add<LookAtTarget, PortableDrillFX, TailAnimator, TornadoFX>();
    types.Add<SeeThrough, SeeThroughActivator>();
}

}  // namespace game
