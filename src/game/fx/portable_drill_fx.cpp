/*
 * Pulses the glow of an overheating drill. SetIsOverheating switches the glow's renderer, whose
 * enabled state is itself the flag that OnFrame tests before it writes a new alpha to the material
 * fetched in OnCreate.
 */
#include "game/fx/portable_drill_fx.h"

#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "library/extenders/color_extender.h"

namespace game {

using namespace engine;

void PortableDrillFX::SetIsOverheating(bool overheating)
{
    _overheatFXRenderer->SetEnabled(overheating);
    if (overheating)
        _startOverheatingTime = Time::Now();
}

void PortableDrillFX::Describe(TypeBuilder<PortableDrillFX>& type)
{
    type.Field("_overheatFXRenderer", &PortableDrillFX::_overheatFXRenderer).Required();
    type.Field("_hitParticleFX", &PortableDrillFX::_hitParticleFX).Required();
}

void PortableDrillFX::OnCreate()
{
    _material = _overheatFXRenderer->OwnMaterial();
}

void PortableDrillFX::OnFrame()
{
    if (!IsOverheating())
        return;
    // Alpha is 0 at the start, 1 after half a second and 0 again after a full one.
    const float alpha = PingPong(2.0f * (Time::Now() - _startOverheatingTime), 1.0f);
    _material->SetMainColor(library::ColorExtender::A(_material->MainColor(), alpha));
}

}  // namespace game
