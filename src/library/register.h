#pragma once

namespace engine {
class TypeRegistry;
}

namespace library {

/// Adds the types of this layer and of all below it.
void RegisterLibrary(engine::TypeRegistry& types);

}  // namespace library
