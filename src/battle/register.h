#pragma once

namespace engine {
class TypeRegistry;
}

namespace battle {

/// Adds the types of this layer and of all below it.
void RegisterBattle(engine::TypeRegistry& types);

}  // namespace battle
