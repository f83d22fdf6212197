/*
 * Looks up sprites by name in the one InlineSprites asset, whose name-to-sprite map is described
 * to the type system as a field.
 */
#include "engine/text/inline_sprites.h"

#include "engine/core/log.h"
#include "engine/data/assets.h"
#include "engine/data/type_builder.h"
#include "engine/rendering/sprite.h"

namespace engine {

void InlineSprites::Describe(TypeBuilder<InlineSprites>& type)
{
    type.Field("_sprites", &InlineSprites::_sprites);
}

const Sprite* InlineSprites::Find(std::string_view name)
{
    const auto& sprites = Assets::Load<InlineSprites>(AssetPath)._sprites;
    // The map's transparent comparison lets a string_view be looked up without building a string.
    if (const auto match = sprites.find(name); match != sprites.end())
        return match->second.Get();
    Log::Warning("{} has no sprite named \"{}\"", AssetPath, name);
    return nullptr;
}

}  // namespace engine
