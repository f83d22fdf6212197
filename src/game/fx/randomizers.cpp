/*
 * Gives objects random variety once, at creation: one component blends a colour, the other picks a
 * sprite and may turn it.
 */
#include "game/fx/randomizers.h"

#include "engine/data/type_builder.h"
#include "engine/math/random.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "library/extenders/array_extender.h"

namespace game {

using namespace engine;

void RandomizeRendererColor::Describe(TypeBuilder<RandomizeRendererColor>& type)
{
    type.Field("_color1", &RandomizeRendererColor::_color1);
    type.Field("_color2", &RandomizeRendererColor::_color2);
}

void RandomizeRendererColor::OnCreate()
{
    // A single random value blends all channels, so the result lies on the line between the two
    // colours.
    RequireComponent<Renderer>().OwnMaterial().SetMainColor(Lerp(_color1, _color2, Random::Value()));
}

void RandomizeTile::Describe(TypeBuilder<RandomizeTile>& type)
{
    type.Requires<SpriteRenderer>();
    type.Field("_tileSprites", &RandomizeTile::_tileSprites);
}

void RandomizeTile::OnCreate()
{
    auto& tile = RequireComponent<SpriteRenderer>();
    // Flipping both axes amounts to a half turn, so the picture is not mirrored.
    if (Random::Value() > 0.5f) {
        tile.SetFlipY(true);
        tile.SetFlipX(true);
    }
    if (!_tileSprites.empty())
        tile.SetSprite(library::ArrayExtender::GetRandom(_tileSprites).Get());
    // This removes the component alone; the tile stays.
    Destroy(*this);
}

}  // namespace game
