/*
 * Turns short JSON fragments into projectile originals and groups, fires them from a shooter at
 * the origin and follows the copies. Firing passes the group a shared list to fill, then
 * subscribes to the end of each shot in it. Flying looks at the scene instead, so it does not
 * depend on that list.
 */
#include "support/battle/projectile_test.h"

namespace support {

using namespace battle;
using namespace engine;

namespace {

// Gives the fragment a leading comma, or nothing when it is empty, so that it can follow existing
// members directly.
std::string Further(std::string_view members)
{
    return members.empty() ? std::string() : fmt::format(", {}", members);
}

}  // namespace

// The base has built the battle by now, so the shooter can be spawned in the initialiser list.
ProjectileTest::ProjectileTest(Registration registration)
    : BattleTest(registration), shooter(SpawnActor(Ally, Vectors::Zero, {R"("Radius": 0.5)"}))
{
}

std::string ProjectileTest::GroupData(std::string_view kind, const ShotData& data)
{
    // The number goes up with every call, giving shot1.json, shot2.json and so on, so one test can
    // use several originals side by side.
    const std::string path = fmt::format("shot{}.json", ++_originalCount);
    WriteAsset(path, fmt::format(R"({{"layer": "HitEffectPhysic", "children": {{{}}}, "components": {{
            {}, "CharacterAreaHit": {{"enabled": false, "_hitElement": "Raw"{}}}, "{}": {{{}}}{}}}}})",
                                 data.Children, data.Collider, Further(data.Volume), kind, data.Fields,
                                 Further(data.Components)));
    return fmt::format(R"({{"Projectile": "{}"{}}})", path, Further(data.Group));
}

ProjectileGroup ProjectileTest::MakeGroup(std::string_view kind, const ShotData& data)
{
    ProjectileGroup group;
    DataReader reader;
    ReadValue(group, DataNode::Parse(GroupData(kind, data)), reader);
    return group;
}

ProjectileTest::Shots ProjectileTest::FireAll(ProjectileGroup& group, BattleActor* target, BattleActor* ignored)
{
    HitInfo hit = HitInfo::From(shooter);
    hit.ForceRate = 0.0f;
    const auto shots = std::make_shared<Shots>();
    group.Spawn(&shooter, hit, target, aim, nullptr, ignored, shots);
    for (const Ref<ProjectileBase>& shot : *shots) {
        // A pooled copy can be fired more than once, and a subscription left from its last flight
        // would note the same end twice.
        shot->End.RemoveAll(host);
        shot->End.Add(host, [this](ProjectileBase&, bool premature) { ends.push_back(premature); });
    }
    return *shots;
}

ProjectileBase& ProjectileTest::Fire(ProjectileGroup& group, BattleActor* target, BattleActor* ignored)
{
    // When no shot has left at once, at() throws instead of giving an invalid reference.
    return *FireAll(group, target, ignored).at(0);
}

bool ProjectileTest::Land(const ProjectileBase& shot)
{
    return RunUntil([&shot] { return shot.IsUnspawned(); }, 30.0f);
}

ProjectileTest::Shots ProjectileTest::Flying() const
{
    Shots shots;
    for (const Transform* child : battle.ProjectilesTransform()->Children())
        child->GetObject().AppendComponents(shots);
    return shots;
}

SceneObject& ProjectileTest::AddObstacle(Vector3 center, Vector2 size, std::string_view layer)
{
    // The second part of the size is the depth along z: {4, 1} gives a box of 4 by 2 by 1.
    SceneObject& obstacle = Build(fmt::format(
        R"({{"layer": "{}", "components": {{"BoxCollider": {{"_size": [{}, 2, {}]}}}}}})", layer, size.x, size.y));
    obstacle.GetTransform().SetPosition(center);
    return obstacle;
}

}  // namespace support
