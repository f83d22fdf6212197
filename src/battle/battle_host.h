#pragma once

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace battle {

/// All that the battle asks of the game around it. A component implements it: the game's root, or a test's stand-in.
class BattleHost {
public:
    /// Null before the game has woken and after it has been destroyed.
    static BattleHost* Current();
    static bool Exists() { return Current() != nullptr; }
    /// There is a game, and it has quit.
    static bool Quitted();

    virtual bool HasQuitted() const = 0;
    /// The parent of health bars and cursors; null when there is no HUD.
    virtual engine::Transform* WorldSpaceUIParent() const = 0;
    /// The parent of what outlives a dead character, such as its death particles.
    virtual engine::Transform& DeathFXParent() const = 0;
    /// Leaves a copy of the player's character without the player's input, if it has any.
    virtual void RemovePlayerInput(engine::SceneObject& character) = 0;

protected:
    ~BattleHost() = default;

    /// A host calls these as it wakes and as it is destroyed.
    void BeginHosting();
    void EndHosting();
};

}  // namespace battle
