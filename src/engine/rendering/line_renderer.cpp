/*
 * Names the line's own three fields to the type builder, after those of its base, RibbonRenderer.
 */
#include "engine/rendering/line_renderer.h"

#include "engine/data/type_builder.h"

namespace engine {

void LineRenderer::Describe(TypeBuilder<LineRenderer>& type)
{
    type.Base<RibbonRenderer>();
    type.Field("_points", &LineRenderer::_points);
    type.Field("_loop", &LineRenderer::_loop);
    type.Field("_worldSpace", &LineRenderer::_worldSpace);
}

}  // namespace engine
