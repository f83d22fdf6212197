/*
 * Hands an owner's shake settings to the target camera, which does the shaking; with the default
 * Duration of -1 a shake left unset stays silent.
 */
#include "battle/fx/camera_shake_fx.h"

#include "engine/data/type_builder.h"
#include "library/camera/target_camera.h"

namespace battle {

void CameraShakeFX::Play() const
{
    if (Duration > 0.0f && library::TargetCamera::HasInstance())
        library::TargetCamera::Instance().Shake(Duration, Magnitude, Interval);
}

void CameraShakeFX::Describe(engine::TypeBuilder<CameraShakeFX>& type)
{
    type.Field("Duration", &CameraShakeFX::Duration);
    type.Field("Magnitude", &CameraShakeFX::Magnitude);
    type.Field("Interval", &CameraShakeFX::Interval);
}

}  // namespace battle
