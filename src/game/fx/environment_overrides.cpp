/*
 * Replaces materials on a group of renderers in one pass at creation. The configured pairs become
 * a map from original to replacement, and each renderer's slots are then looked up in it.
 */
#include "game/fx/environment_overrides.h"

#include "engine/data/type_builder.h"
#include "engine/rendering/renderer.h"

namespace game {

using namespace engine;

void EnvironmentOverrides::MaterialOverride::Describe(TypeBuilder<MaterialOverride>& type)
{
    type.Field("Original", &MaterialOverride::Original);
    type.Field("New", &MaterialOverride::New);
}

void EnvironmentOverrides::Describe(TypeBuilder<EnvironmentOverrides>& type)
{
    type.Field("_overrides", &EnvironmentOverrides::_overrides);
}

void EnvironmentOverrides::OnCreate()
{
    std::unordered_map<Ref<Material>, Ref<Material>> replacements;
    for (const MaterialOverride& pair : _overrides) {
        // The emplace returns false for an original that is already in the map, so a duplicate
        // fails just as an empty one does.
        if (!pair.Original || !replacements.emplace(pair.Original, pair.New).second)
            Fail("{}: each material override needs an original of its own", GetObject().Path());
    }

    const Transform* parent = GetTransform().Parent();
    for (const Ref<Renderer>& renderer :
         (parent ? parent->GetObject() : GetObject()).GetComponentsInChildren<Renderer>()) {
        std::vector<Ref<Material>> materials = renderer->SharedMaterials();
        for (Ref<Material>& slot : materials) {
            // Each slot is looked up once: with A to B and B to C, a slot that held A ends with B.
            if (const auto found = replacements.find(slot); found != replacements.end())
                slot = found->second;
        }
        renderer->SetSharedMaterials(std::move(materials));
    }
}

}  // namespace game
