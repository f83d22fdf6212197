/*
 * Makes the rendering module known to the engine: its component and asset types, the importers for
 * two file endings, and the two steps it runs in a frame, visibility and drawing.
 */
#include "engine/core/engine.h"
#include "engine/core/per_engine.h"
#include "engine/data/assets.h"
#include "engine/data/type_registry.h"
#include "engine/rendering/camera.h"
#include "engine/rendering/graphics_backend.h"
#include "engine/rendering/light.h"
#include "engine/rendering/line_renderer.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/rendering/render_scene.h"
#include "engine/rendering/skinned_mesh_renderer.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/rendering/trail_renderer.h"

namespace engine {

void RegisterRendering(TypeRegistry& types)
{
    types.Add<Material, RenderTexture, Camera, Light>();
    types.Add<MeshRenderer, SkinnedMeshRenderer, SpriteRenderer, LineRenderer, TrailRenderer>();
    Assets::AddImporter(".glsl", Shader::Import);
    Assets::AddImporter(".svg", Sprite::Import);
    // The scene is looked up on each run, not once here, so the callback holds no reference to one
    // engine's scene.
    Engine::Attach(FramePhase::Visibility, [] { PerEngine<RenderScene>().UpdateVisibility(); });
    Engine::Attach(FramePhase::Drawing, Graphics::DrawFrame);
}

}  // namespace engine
