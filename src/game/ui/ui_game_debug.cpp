/*
 * Offers developer commands by name: stopping tweens, switching the camera to a view of the whole
 * map, and wiping the preferences. The map view is a toggle whose state is the camera's own
 * tracking flag, while this class keeps just what it needs for the way back: the old look-at point
 * and the running move.
 */
#include "game/ui/ui_game_debug.h"

#include "engine/core/log.h"
#include "engine/data/type_builder.h"
#include "engine/platform/preferences.h"
#include "engine/rendering/graphics.h"
#include "engine/rendering/mesh_renderer.h"
#include "game/camera/game_camera.h"
#include "game/game.h"
#include "game/map/map.h"
#include "library/camera/target_camera.h"

namespace game {

using namespace engine;

namespace {

constexpr float OverviewDuration = 0.5f;  // seconds
constexpr float OverviewPitch = 64.0f;
constexpr float OverviewDistance = 300.0f;
constexpr float OverviewFOV = 19.0f;

Vector3 GroundCenterOf(const Map& map)
{
    // Starts as an empty box at the map's position, so a map without renderers yields that
    // position. The position always counts: with the map at x = 0 and meshes from 10 to 30, the
    // centre is 15, not 20.
    Bounds bounds{map.GetTransform().Position(), Vectors::Zero};
    for (const Ref<MeshRenderer>& renderer : map.GetComponentsInChildren<MeshRenderer>())
        bounds.Encapsulate(renderer->GetBounds());
    return {bounds.Center.x, 0.0f, bounds.Center.z};
}

}  // namespace

void UIGameDebug::Describe(TypeBuilder<UIGameDebug>& type)
{
    type.Base<library::UIDebugPanel>();
}

void UIGameDebug::ListMethods(MethodTable& table)
{
    table.AddCommand("KillAllTweens", [this] { KillAllTweens(); });
    table.AddCommand("ToggleMap", [this] { ToggleMap(); });
    table.AddCommand("DeleteSave", [this] { DeleteSave(); });
}

void UIGameDebug::KillAllTweens() const
{
    Log::Info("Killed {} tweens", Tweens::KillAll());
}

void UIGameDebug::ToggleMap()
{
    const Ref<GameCamera> camera = GameCamera::Instance();
    auto& rig = library::TargetCamera::Instance();
    if (camera->IsTrackingPlayer()) {
        // Must be read before the move starts, since the way back restores this point.
        _normalTargetPosition = rig.TargetPosition();
        _overviewMove = camera->To(OverviewDuration, GroundCenterOf(Map::RequireCurrent()), OverviewPitch, 0.0f,
                                   OverviewDistance, OverviewFOV);
        Graphics::Environment().Fog = false;
        return;
    }

    // The reset neither stops the move nor brings the look-at point back.
    _overviewMove.Kill();
    camera->ResetPlayerTracking();
    // Empty if the tracking ended by other means than this toggle; the look-at point then stays
    // where it is. Taking the value out keeps an old point from being used twice.
    if (const auto position = std::exchange(_normalTargetPosition, std::nullopt))
        rig.SetTargetPosition(*position);
    Graphics::Environment().Fog = true;  // deliberately, even on a map without fog
}

void UIGameDebug::DeleteSave() const
{
    // The preferences are wiped first, while the game is still running.
    Preferences::DeleteAll();
    Game::Instance().Quit(true);
}

}  // namespace game
