#pragma once

#include <memory>
#include <vector>

namespace engine {

class DynamicBody;
class Obstacle;
class Rigidbody;
class Simulation;

/// Simulates the dynamic bodies in a Bullet world of their own.
///
/// That world holds copies of only those colliders that a body is near, and is stepped only while there are bodies, so
/// a battle without debris pays nothing for it.
class Dynamics {
public:
    Dynamics();
    ~Dynamics();

    void Add(Rigidbody& rigidbody);
    void Remove(const Rigidbody& rigidbody);
    void Step();

private:
    void UpdateObstacles();

    // Declared first, since the others leave it as they die.
    std::unique_ptr<Simulation> _simulation;
    std::vector<std::unique_ptr<DynamicBody>> _bodies;
    std::vector<std::unique_ptr<Obstacle>> _obstacles;
    std::vector<bool> _isWanted;  // by proxy: whether it needs an obstacle
};

}  // namespace engine
