/*
 * Builds the bracketed, upper-case object name of a singleton, so a Name of "Battle" gives
 * "[BATTLE]", and loads the original stored under such a name, here "Prefabs/[BATTLE].json".
 */
#include "library/utils/singleton.h"

#include "engine/data/assets.h"
#include "library/extenders/string_extender.h"

namespace library::detail {

std::string SingletonObjectName(const SingletonOptions& options, const std::type_info& type)
{
    const std::string name = options.Name.empty() ? engine::ShortTypeName(type) : std::string(options.Name);
    return fmt::format("[{}]", StringExtender::ToUpper(name));
}

engine::SceneObject& LoadSingletonOriginal(const std::string& objectName)
{
    return engine::Assets::Load<engine::SceneObject>(fmt::format("Prefabs/{}.json", objectName));
}

}  // namespace library::detail
