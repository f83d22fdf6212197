#pragma once

namespace engine {
class TypeRegistry;
}

namespace backend {

/// Adds the types of this layer and of all below it.
void RegisterBackend(engine::TypeRegistry& types);

}  // namespace backend
