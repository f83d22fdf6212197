#pragma once

namespace engine {

class TypeRegistry;

/// Adds the engine's types and importers, and attaches its facilities to the frame. Engine's constructor calls it.
void RegisterEngine(TypeRegistry& types);

}  // namespace engine
