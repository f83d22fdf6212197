/*
 * Feeds the player's position to the material of the map's border line in each frame. The material
 * is shared, so its properties are saved on creation and put back on destruction; otherwise the
 * last position would outlive this component.
 */
#include "battle/ui/map_borders_fx.h"

#include "battle/battle.h"
#include "battle/battle_actor.h"
#include "engine/data/type_builder.h"
#include "engine/rendering/line_renderer.h"
#include "library/fx/shader_hash.h"
#include "library/navigation/navigator.h"

namespace battle {

using namespace engine;

void MapBordersFX::Describe(TypeBuilder<MapBordersFX>& type)
{
    type.Expects<LineRenderer>();
}

void MapBordersFX::OnCreate()
{
    _material = RequireComponent<LineRenderer>().SharedMaterial();
    // Must be taken before the first OnFrame writes the position.
    _savedProperties = _material->Properties();
}

void MapBordersFX::OnFrame()
{
    // Without a player the shader keeps the last position it was given.
    if (const BattleActor* player = Battle::Instance().Player())
        _material->SetVector(library::ShaderHash::Position, {player->GetNavigator().PositionCenter(), 0.0f});
}

void MapBordersFX::OnDestroy()
{
    if (_material)
        _material->SetProperties(_savedProperties);
}

}  // namespace battle
