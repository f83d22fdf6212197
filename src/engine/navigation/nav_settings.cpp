/*
 * Maps the navigation settings to their fields, loads them on demand and turns area names into
 * indices and masks. An area's place in the list is its index, its bit in a mask and its slot in a
 * filter's costs, so reordering the list changes what stored indices mean.
 */
#include "engine/navigation/nav_settings.h"

#include "engine/core/per_engine.h"
#include "engine/data/assets.h"
#include "engine/data/type_builder.h"
#include "engine/navigation/nav_filter.h"

namespace engine {

void NavAgentType::Describe(TypeBuilder<NavAgentType>& type)
{
    type.Field("Name", &NavAgentType::Name).Required();
    type.Field("Radius", &NavAgentType::Radius);
    type.Field("Height", &NavAgentType::Height);
    type.Field("Climb", &NavAgentType::Climb);
    type.Field("Slope", &NavAgentType::Slope);
    type.Field("VoxelSize", &NavAgentType::VoxelSize);
    type.Field("TileSize", &NavAgentType::TileSize);
}

void NavArea::Describe(TypeBuilder<NavArea>& type)
{
    type.Field("Name", &NavArea::Name).Required();
    type.Field("Cost", &NavArea::Cost);
}

void NavSettings::Describe(TypeBuilder<NavSettings>& type)
{
    type.Field("_agentTypes", &NavSettings::_agentTypes).Required();
    type.Field("_areas", &NavSettings::_areas).Required();
}

const NavSettings& NavSettings::Get()
{
    // A reference to the engine's own slot, so that the assignment below fills it for later calls.
    Ref<NavSettings>& loaded = PerEngine<Ref<NavSettings>>();
    if (!loaded)
        loaded = Assets::Load<NavSettings>("settings/navigation.json");
    return *loaded;
}

// Of two areas with one name, the first is found.
int NavSettings::AreaIndex(std::string_view name) const
{
    for (int index = 0; index < Count(_areas); ++index) {
        if (_areas[index].Name == name)
            return index;
    }
    Fail("There is no navigation area \"{}\" in {}", name, Path());
}

// Areas at places 0 and 2 give 1 + 4 = 5; no names give 0.
std::uint32_t NavSettings::AreaMask(std::initializer_list<std::string_view> names) const
{
    std::uint32_t mask = 0;
    for (std::string_view name : names)
        mask |= 1u << AreaIndex(name);
    return mask;
}

void NavSettings::OnLoad()
{
    // More areas would overrun the filter's `Costs`.
    if (_areas.empty() || Count(_areas) > MaxNavAreas)
        Fail("There must be 1 to {} navigation areas", MaxNavAreas);
}

}  // namespace engine
