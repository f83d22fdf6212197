#pragma once

namespace engine {

class Component;
class SceneObject;

/// What an alpha track moves: the object's canvas group, or else the colour of its UI graphic or sprite renderer.
namespace AnimatedAlpha {

/// Null when the object has none of them.
Component* FindOwner(const SceneObject& object);
float Read(Component& owner);
void Write(Component& owner, float alpha);

}  // namespace AnimatedAlpha
}  // namespace engine
