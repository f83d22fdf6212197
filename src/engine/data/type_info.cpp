/*
 * Finds methods along a chain of base types, and shortens C++ type names to the form used as
 * TypeInfo::Name.
 */
#include "engine/data/type_info.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

TypeInfo::TypeInfo(const std::type_info& id) : Id(&id), Name(ShortTypeName(id)) {}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const
{
    // The type's own methods come first, so they hide a base's method of the same name.
    const auto method = std::ranges::find(Methods, name, &MethodInfo::Name);
    if (method != Methods.end())
        return &*method;
    return Base ? Base->FindMethod(name) : nullptr;
}

std::string ShortTypeName(const std::type_info& type)
{
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    const std::string_view name = demangled ? demangled.get() : type.name();
    // Looks for the scope only in front of any template arguments: "engine::Ref<engine::Beacon>"
    // gives "Ref<engine::Beacon>".
    const std::size_t scope = name.rfind("::", name.find('<'));
    return std::string(scope == std::string_view::npos ? name : name.substr(scope + 2));
}

}  // namespace engine
