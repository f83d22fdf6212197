/*
 * Builds a ground layer and a raised flight layer for each agent type, then answers path and
 * position queries against them. OnAwake prepares radii, meshes and filters by agent type index;
 * Build gathers the sources, bakes and activates the meshes, and enables the component last.
 * Queries select a filter by size and by flying or walking, and lift their points to the matching
 * layer first. Requested path evaluations queue up and are worked off in OnFrame, so they wait
 * while the component is disabled.
 */
#include "library/navigation/navigation.h"

#include "engine/core/error.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/navigation/nav_settings.h"
#include "engine/rendering/mesh_renderer.h"
#include "library/navigation/character_controller_navigator.h"
#include "library/navigation/navigation_nav_mesh_ignore.h"
#include "library/navigation/navigation_nav_mesh_pit.h"

#include <algorithm>

namespace library {

using namespace engine;

namespace {

constexpr std::string_view GroundArea = "Ground";
constexpr std::string_view SlowArea = "GroundSlow";
constexpr std::string_view FlightArea = "Flight";
constexpr float VoxelSize = 0.25f;
constexpr int TileSize = 64;
constexpr float AgentSampleDistance = 20.0f;

Vector3 OnLayer(Vector3 position, bool isFlying)
{
    // A flyer at (5, 0, 7) is looked up at (5, 4, 7); a walker's point is left alone.
    if (isFlying)
        position.y += Navigation::FlightAltitude;
    return position;
}

/// Always holds the origin.
Bounds BuildVolume(const SceneObject& root, LayerMask layers)
{
    // Starts as a point at the origin and only grows: a single renderer spanning 10 to 20 on x
    // gives a volume from 0 to 20.
    Bounds volume{Vectors::Zero, Vectors::Zero};
    for (const Ref<MeshRenderer>& renderer : root.GetComponentsInChildren<MeshRenderer>()) {
        if (layers.Contains(renderer->GetObject().Layer()))
            volume.Encapsulate(renderer->GetBounds());
    }
    return volume;
}

}  // namespace

std::uint32_t Navigation::AreaMask(bool isFlying)
{
    const NavSettings& settings = NavSettings::Get();
    // The two masks share no area, which keeps walkers off the flight layer and flyers off the
    // ground although both layers are in one mesh.
    return isFlying ? settings.AreaMask({FlightArea}) : settings.AreaMask({GroundArea, SlowArea});
}

void Navigation::OnAwake()
{
    // Being enabled means "meshes are ready" to the rest of the code, so it must be off until
    // Build has finished.
    SetEnabled(false);
    _targetsTransform = SceneObject::Create("[Targets]").GetTransform();
    _targetsTransform->SetParent(&GetTransform());
    _obstaclesTransform = SceneObject::Create("[Obstacles]").GetTransform();
    _obstaclesTransform->SetParent(&GetTransform());

    const NavSettings& settings = NavSettings::Get();
    const int typeCount = Count(settings.AgentTypes());
    for (int type = 0; type < typeCount; ++type) {
        // The index of an agent type in the settings is also its index in the radii, the meshes
        // and the handles.
        _agentRadiuses.push_back(settings.AgentTypes()[type].Radius);
        _navMeshData.emplace_back(type);
    }
    // Gives every mesh a handle slot now, because Build assigns by index.
    _navMeshDataInstances.resize(_navMeshData.size());

    _slowArea = settings.AreaIndex(SlowArea);
    // The filter arrays are fixed at three slots. With five agent types all five get a mesh and a
    // radius but only three get filters; with two, the third filter keeps its default.
    for (int type = 0; type < std::min(typeCount, Count(_groundFilters)); ++type) {
        _groundFilters[type] = NavFilter(type, AreaMask(false));
        _flightFilters[type] = NavFilter(type, AreaMask(true));
        // The cost from the settings is the default for both filters. CalculatePath replaces it
        // for walkers that bring their own.
        _groundFilters[type].Costs[_slowArea] = _flightFilters[type].Costs[_slowArea] =
            settings.Areas()[_slowArea].Cost;
    }
}

void Navigation::Build(const Transform& root, LayerMask includedLayerMask,
                       std::span<const Ref<MeshRenderer>> slowGroundSources)
{
    // Has to come first, because CollectSources reads the lists that this fills.
    FindIgnoredTransforms(root.GetObject());
    std::vector<NavSource> sources = CollectSources(root, includedLayerMask);
    for (const Ref<MeshRenderer>& slowGround : slowGroundSources) {
        // These come on top of the collected sources, tagged with the slow area. They are not
        // raised, so they affect the ground layer alone.
        sources.push_back({.Shape = NavShape::Mesh,
                           .LocalToWorld = slowGround->GetTransform().LocalToWorld(),
                           .Area = _slowArea,
                           .Geometry = slowGround->GetMesh()});
    }
    const Bounds volume = BuildVolume(root.GetObject(), includedLayerMask);

    for (std::size_t type = 0; type < _navMeshData.size(); ++type) {
        // A copy, so that the voxel and tile sizes set below don't leak into the shared settings.
        NavAgentType settings = NavSettings::Get().AgentTypes()[type];
        settings.VoxelSize = VoxelSize;
        settings.TileSize = TileSize;
        _navMeshData[type].Build(settings, sources, volume);
        // The handle is the means by which Clear takes this mesh out of use again.
        _navMeshDataInstances[type] = _navMeshData[type].Activate();
    }
    // Last, since this is the signal that waiting navigators poll for, and it also starts the
    // queued path evaluations.
    SetEnabled(true);
}

void Navigation::FindIgnoredTransforms(const SceneObject& root)
{
    // Only this list needs clearing; the flight list is overwritten as a whole by the copy below.
    _navMeshBuildMarkupsGround.clear();
    for (const Ref<NavObstacle>& obstacle : root.GetComponentsInChildren<NavObstacle>(Search::IncludeInactive)) {
        // Obstacles that are not static are left for the layers to treat like any other object.
        if (obstacle->GetObject().IsStatic())
            _navMeshBuildMarkupsGround.emplace_back(obstacle->GetTransform());
    }
    for (const auto& marker : root.GetComponentsInChildren<NavigationNavMeshIgnore>(Search::IncludeInactive))
        _navMeshBuildMarkupsGround.emplace_back(marker->GetTransform());
    _navMeshBuildMarkupsFlight = _navMeshBuildMarkupsGround;

    // Runs after the copy because here the lists part. Leaving out the pit's ground makes it a
    // hole for walkers, and leaving out its obstacle keeps it open for flyers.
    for (const auto& pit : root.GetComponentsInChildren<NavigationNavMeshPit>()) {
        _navMeshBuildMarkupsGround.push_back(pit->GroundTransform());
        _navMeshBuildMarkupsFlight.push_back(pit->ObstacleTransform());
    }
}

std::vector<NavSource> Navigation::CollectSources(const Transform& root, LayerMask layers)
{
    const NavSettings& settings = NavSettings::Get();
    CollectNavSources(root, layers, settings.AreaIndex(GroundArea), _navMeshBuildMarkupsGround,
                      _navMeshBuildSourcesBuffer);
    // Copied out because the same buffer is handed over again for the flight layer, where its
    // entries get raised.
    std::vector<NavSource> sources = _navMeshBuildSourcesBuffer;

    // Raised in the source's own frame, deliberately: its scale and tilt change the offset.
    const Matrix4 raise = ComposeMatrix(Vectors::Up * FlightAltitude, NoRotation, Vectors::One);
    CollectNavSources(root, layers, settings.AreaIndex(FlightArea), _navMeshBuildMarkupsFlight,
                      _navMeshBuildSourcesBuffer);
    for (NavSource& source : _navMeshBuildSourcesBuffer) {
        // Multiplying on the right applies the raise before the source's own transform: an upright
        // source with a y scale of 2 goes up 8 units, not 4.
        source.LocalToWorld *= raise;
        sources.push_back(source);
    }
    return sources;
}

void Navigation::Clear()
{
    // Queued path requests are kept and run once a later Build enables the component.
    for (NavMeshHandle& handle : _navMeshDataInstances)
        handle.Deactivate();
    SetEnabled(false);
}

float Navigation::GetAgentRadius(NavigatorSize size) const
{
    // The numeric value of the size is the agent type's index, so the enum and the agent types in
    // the settings must keep the same order.
    return At(_agentRadiuses, static_cast<int>(size));
}

NavFilter Navigation::GetQueryFilter(NavigatorSize agentRadiusType, bool isFlight) const
{
    // The conversion to an unsigned type turns a negative value into a huge one, so a single
    // comparison rejects both kinds of bad size.
    const auto index = static_cast<std::size_t>(agentRadiusType);
    if (index >= SizeCount)
        FailOutOfRange("agentRadiusType", agentRadiusType);
    return isFlight ? _flightFilters[index] : _groundFilters[index];
}

bool Navigation::CalculatePath(const Navigator& navigationAgent, Vector3 targetPosition, NavPath& path) const
{
    const bool isFlying = navigationAgent.IsFlying();
    NavFilter filter = GetQueryFilter(navigationAgent.Size(), isFlying);
    // The filter is a local copy, so one navigator's price doesn't affect the next query. Flyers
    // skip this because their mask excludes slow ground.
    if (!isFlying)
        filter.Costs[_slowArea] = navigationAgent.SlowCost();
    return NavMesh::FindPath(OnLayer(navigationAgent.PositionCenter(), isFlying), OnLayer(targetPosition, isFlying),
                             filter, path);
}

bool Navigation::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, NavPath& path, NavigatorSize size,
                               bool isFlying) const
{
    return NavMesh::FindPath(OnLayer(sourcePosition, isFlying), OnLayer(targetPosition, isFlying),
                             GetQueryFilter(size, isFlying), path);
}

const NavPath& Navigation::CalculatePath(const Navigator& navigationAgent, Vector3 targetPosition)
{
    // This form drops the success flag, so a caller that must know whether a path was found needs
    // the form with an output path.
    CalculatePath(navigationAgent, targetPosition, _navMeshPath);
    return _navMeshPath;
}

Vector3 Navigation::SamplePosition(Vector3 position, NavigatorSize size, bool isFlying, float maxDistance) const
{
    if (!IsEnabled())
        return position;
    NavHit hit;
    // A miss keeps x and z and flattens the height: (3, 2, 5) becomes (3, 0, 5).
    return SamplePosition(position, hit, size, isFlying, maxDistance) ? hit.Position
                                                                      : Vector3(position.x, 0.0f, position.z);
}

bool Navigation::SamplePosition(Vector3 position, NavHit& hit, NavigatorSize size, bool isFlying,
                                float maxDistance) const
{
    const bool isFound = NavMesh::Sample(OnLayer(position, isFlying), maxDistance, GetQueryFilter(size, isFlying), hit);
    // A flyer's hit lies up on the flight layer. Flattening gives callers one height for both
    // kinds, and CalculatePath adds the altitude again for flyers.
    hit.Position.y = 0.0f;
    return isFound;
}

Vector3 Navigation::SamplePosition(Vector3 position, const Navigator& navigationAgent) const
{
    return SamplePosition(position, navigationAgent.Size(), navigationAgent.IsFlying(), AgentSampleDistance);
}

bool Navigation::SamplePosition(Vector3 position, NavHit& hit, const Navigator& navigationAgent) const
{
    return SamplePosition(position, hit, navigationAgent.Size(), navigationAgent.IsFlying(), AgentSampleDistance);
}

void Navigation::RequestCalculation(CharacterControllerNavigator& navigationAgent)
{
    // Duplicates are not filtered out: a navigator that asks twice before the next frame step is
    // evaluated twice.
    _requestedCalculations.emplace_back(navigationAgent);
}

void Navigation::OnFrame()
{
    // An evaluation raises PathChanged, whose handlers may add requests or throw: each entry is spent before it runs.
    for (std::size_t i = 0; i < _requestedCalculations.size(); ++i) {
        // Indexing stays valid when a handler makes the list grow, and since the size is read anew
        // each round, such additions run in the same frame. Emptied entries and navigators that
        // are gone test as null and are skipped.
        if (const auto navigator = std::exchange(_requestedCalculations[i], nullptr))
            navigator->EvaluatePathfinding();
    }
    // Not reached when a handler throws. The spent entries are then null, so the next frame
    // carries on with the rest.
    _requestedCalculations.clear();
}

}  // namespace library
