#pragma once

#include "battle/hits/character_area_hit.h"
#include "battle/projectiles/projectile_group.h"
#include "library/pooling/pool.h"
#include "support/battle/battle_test.h"

namespace support {

/// What a test projectile has beyond the defaults, each as the members of a JSON map.
struct ShotData {
    std::string_view Fields;      ///< Of the projectile.
    std::string_view Volume;      ///< Of its damage volume.
    std::string_view Components;  ///< Further ones.
    std::string_view Group;
    std::string_view Children;
    std::string_view Collider = R"("BoxCollider": {"_isTrigger": true, "_center": [0, 1, 0], "_size": [0.2, 3, 0.2]})";
};

/// A battle with an ally of radius 0.5 at the origin, facing +z, who fires shots of 10 damage.
class ProjectileTest : public BattleTest {
public:
    using Shots = std::vector<engine::Ref<battle::ProjectileBase>>;

    explicit ProjectileTest(Registration registration = battle::RegisterBattle);

    /// Stores an original of the component type `kind`, and returns the data of a group that fires it.
    std::string GroupData(std::string_view kind, const ShotData& data);
    battle::ProjectileGroup MakeGroup(std::string_view kind, const ShotData& data = {});

    /// Fires at `target` or else at `aim`, and returns the copies that left at once. Their ends are noted in `ends`.
    Shots FireAll(battle::ProjectileGroup& group, battle::BattleActor* target = nullptr,
                  battle::BattleActor* ignored = nullptr);
    battle::ProjectileBase& Fire(battle::ProjectileGroup& group, battle::BattleActor* target = nullptr,
                                 battle::BattleActor* ignored = nullptr);
    /// Runs until the copy is back in the pool.
    bool Land(const battle::ProjectileBase& shot);
    /// The projectiles that are out of the pool.
    Shots Flying() const;

    /// A box that is 2 high, on the layer named.
    engine::SceneObject& AddObstacle(engine::Vector3 center, engine::Vector2 size,
                                     std::string_view layer = "ObstaclePhysic.High");
    static int Lost(const battle::BattleActor& actor) { return actor.MaxHP() - actor.HP(); }
    static engine::Vector3 Where(const engine::Component& thing) { return thing.GetTransform().Position(); }

    battle::BattleActor& shooter;
    engine::Vector3 aim{0.0f, 0.0f, 10.0f};
    /// For each flight that has ended, whether it did so prematurely.
    std::vector<bool> ends;

private:
    int _originalCount = 0;
};

}  // namespace support
