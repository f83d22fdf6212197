/*
 * Adds the text module's InlineSprites and TextRenderer to the given type registry.
 */
#include "engine/data/type_registry.h"
#include "engine/text/inline_sprites.h"
#include "engine/text/text_renderer.h"

namespace engine {

void RegisterText(TypeRegistry& types)
{
    types.Add<InlineSprites, TextRenderer>();
}

}  // namespace engine
