#pragma once

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_source.h"
#include "library/navigation/navigator_size.h"
#include "library/utils/singleton.h"

namespace engine {
class MeshRenderer;
}

namespace library {

class CharacterControllerNavigator;
class Navigator;

/// Owns the current map's navigation meshes, and answers every path and position question.
///
/// Each size has a mesh with two layers: the ground, and a copy for flyers FlightAltitude above it. The component is
/// enabled exactly while the meshes are built.
class Navigation final : public Singleton<Navigation> {
public:
    static constexpr SingletonOptions Options{.Name = "NAVIGATION"};
    static constexpr float FlightAltitude = 4.0f;

    /// The areas that a flyer or a walker may use.
    static std::uint32_t AreaMask(bool isFlying);

    /// The parent of the navigators' internal move targets.
    engine::Transform& TargetsTransform() const { return *_targetsTransform; }
    /// The parent of the navigators' carving obstacles.
    engine::Transform& ObstaclesTransform() const { return *_obstaclesTransform; }

    /// Builds from the colliders under `root`, as far as its mesh renderers on the same layers reach. Clear comes
    /// between two builds: without it the first one's meshes can no longer be deactivated.
    void Build(const engine::Transform& root, engine::LayerMask includedLayerMask,
               std::span<const engine::Ref<engine::MeshRenderer>> slowGroundSources = {});
    void Clear();

    float GetAgentRadius(NavigatorSize size) const;

    // A flyer's corners lie on the flight layer. The forms that take a navigator price slow ground at its SlowCost.
    bool CalculatePath(const Navigator& navigationAgent, engine::Vector3 targetPosition, engine::NavPath& path) const;
    bool CalculatePath(engine::Vector3 sourcePosition, engine::Vector3 targetPosition, engine::NavPath& path,
                       NavigatorSize size, bool isFlying) const;
    /// Returns one shared path, which the next call of this form overwrites.
    const engine::NavPath& CalculatePath(const Navigator& navigationAgent, engine::Vector3 targetPosition);

    /// The nearest point of the mesh, or `position` when none is near enough, at height 0. Before a build, `position`
    /// as it is.
    engine::Vector3 SamplePosition(engine::Vector3 position, NavigatorSize size, bool isFlying,
                                   float maxDistance) const;
    /// The hit has height 0; when nothing is found its x and z are infinite.
    bool SamplePosition(engine::Vector3 position, engine::NavHit& hit, NavigatorSize size, bool isFlying,
                        float maxDistance) const;
    // These two search within 20 units.
    engine::Vector3 SamplePosition(engine::Vector3 position, const Navigator& navigationAgent) const;
    bool SamplePosition(engine::Vector3 position, engine::NavHit& hit, const Navigator& navigationAgent) const;

    /// Has the navigator evaluate its path in this component's next frame step, which waits for a build.
    void RequestCalculation(CharacterControllerNavigator& navigationAgent);

protected:
    void OnAwake() override;
    void OnFrame() override;

private:
    static constexpr std::size_t SizeCount = 3;

    engine::NavFilter GetQueryFilter(NavigatorSize agentRadiusType, bool isFlight) const;
    void FindIgnoredTransforms(const engine::SceneObject& root);
    std::vector<engine::NavSource> CollectSources(const engine::Transform& root, engine::LayerMask layers);

    std::array<engine::NavFilter, SizeCount> _groundFilters;
    std::array<engine::NavFilter, SizeCount> _flightFilters;
    int _slowArea = 0;
    std::vector<engine::NavSource> _navMeshBuildSourcesBuffer;
    std::vector<engine::Ref<engine::Transform>> _navMeshBuildMarkupsGround;  // subtrees left out of each layer
    std::vector<engine::Ref<engine::Transform>> _navMeshBuildMarkupsFlight;
    std::vector<engine::NavMesh> _navMeshData;  // one for each agent type, as the next two
    std::vector<engine::NavMeshHandle> _navMeshDataInstances;
    std::vector<float> _agentRadiuses;
    engine::NavPath _navMeshPath;
    std::vector<engine::Ref<CharacterControllerNavigator>> _requestedCalculations;
    engine::Ref<engine::Transform> _targetsTransform;
    engine::Ref<engine::Transform> _obstaclesTransform;
};

}  // namespace library
