/*
 * Keeps enabled obstacles in the world's list, and raises the world's revision when one comes,
 * goes, moves or changes shape.
 */
#include "engine/navigation/nav_obstacle.h"

#include "engine/data/type_builder.h"
#include "engine/navigation/nav_world.h"

namespace engine {

void NavObstacle::Describe(TypeBuilder<NavObstacle>& type)
{
    type.Field("_center", &NavObstacle::_center);
    type.Field("_radius", &NavObstacle::_radius);
    type.Field("_height", &NavObstacle::_height);
}

// The revision rises even if the value is the same or the obstacle is disabled.
void NavObstacle::SetCenter(Vector3 center)
{
    _center = center;
    ++NavWorld::Get().Revision;
}

void NavObstacle::SetRadius(float radius)
{
    _radius = radius;
    ++NavWorld::Get().Revision;
}

void NavObstacle::SetHeight(float height)
{
    _height = height;
    ++NavWorld::Get().Revision;
}

void NavObstacle::OnEnable()
{
    NavWorld& world = NavWorld::Get();
    world.Obstacles.emplace_back(this);
    ++world.Revision;
    // Watching lasts just as long as the place in the list, so moving a disabled obstacle costs
    // nothing.
    GetTransform().AddWatcher(*this);
}

void NavObstacle::OnDisable()
{
    NavWorld& world = NavWorld::Get();
    std::erase(world.Obstacles, Ref(*this));
    ++world.Revision;
    GetTransform().RemoveWatcher(*this);
}

void NavObstacle::OnTransformChanged()
{
    ++NavWorld::Get().Revision;
}

}  // namespace engine
