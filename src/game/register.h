#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Adds the types of this layer and of all below it.
void RegisterGame(engine::TypeRegistry& types);

}  // namespace game
