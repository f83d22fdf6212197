#pragma once

#include "engine/data/type_info.h"

#include <map>
#include <typeindex>

namespace engine {

/// The types that data may name: components, data assets and polymorphic records. Reach it through Types().
class TypeRegistry {
public:
    template <class... T>
    void Add()
    {
        (Add(TypeOf<T>()), ...);
    }

    /// Adding a type again does nothing; two types of one name are an error.
    void Add(const TypeInfo& type);
    /// These two throw for a type that was not added.
    const TypeInfo& Get(std::string_view name) const;
    const TypeInfo& Get(const std::type_info& id) const;

    const std::map<std::string, const TypeInfo*, std::less<>>& All() const { return _byName; }

private:
    std::map<std::string, const TypeInfo*, std::less<>> _byName;
    std::map<std::type_index, const TypeInfo*> _byId;
};

TypeRegistry& Types();

}  // namespace engine
