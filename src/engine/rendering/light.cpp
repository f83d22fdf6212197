/*
 * Keeps a light in the engine's RenderScene from OnEnable to OnDisable, and names its four fields
 * to the type builder so that they can be described as data.
 */
#include "engine/rendering/light.h"

#include "engine/core/per_engine.h"
#include "engine/data/type_builder.h"
#include "engine/rendering/render_scene.h"

namespace engine {

void Light::Describe(TypeBuilder<Light>& type)
{
    type.Field("_color", &Light::_color);
    type.Field("_intensity", &Light::_intensity);
    type.Field("_castsShadows", &Light::_castsShadows);
    type.Field("_shadowStrength", &Light::_shadowStrength);
}

void Light::OnEnable()
{
    PerEngine<RenderScene>().Add(*this);
}

void Light::OnDisable()
{
    PerEngine<RenderScene>().Remove(*this);
}

}  // namespace engine
