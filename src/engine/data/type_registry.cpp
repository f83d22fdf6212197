/*
 * Files each type under its name, for data, and under its C++ identity, for code. It keeps only
 * pointers, so a TypeInfo must outlive the registry.
 */
#include "engine/data/type_registry.h"

#include "engine/core/error.h"
#include "engine/core/per_engine.h"

namespace engine {

void TypeRegistry::Add(const TypeInfo& type)
{
    // try_emplace leaves an existing entry alone, so a different address here means that another
    // type already has the name.
    if (_byName.try_emplace(type.Name, &type).first->second != &type)
        Fail("Two types are named {}", type.Name);
    _byId.emplace(*type.Id, &type);
}

const TypeInfo& TypeRegistry::Get(std::string_view name) const
{
    const auto type = _byName.find(name);
    if (type == _byName.end())
        Fail("there is no type \"{}\"", name);
    return *type->second;
}

const TypeInfo& TypeRegistry::Get(const std::type_info& id) const
{
    const auto type = _byId.find(id);
    if (type == _byId.end())
        Fail("{} is not registered: add it in its folder's register.cpp", ShortTypeName(id));
    return *type->second;
}

TypeRegistry& Types()
{
    return PerEngine<TypeRegistry>();
}

}  // namespace engine
