#pragma once

#include "engine/data/type_builder.h"
#include "engine/data/type_registry.h"
#include "game/characters/game_character.h"
#include "game/interactable/interactable.h"
#include "game/register.h"

#include <fmt/core.h>

#include <string>
#include <string_view>

namespace support {

/// An interactable that notes its interactions in `Log`, with a priority and an opening angle from its data.
class SpyInteractable final : public game::Interactable {
public:
    std::string* Log = nullptr;

    int Priority() const override { return _priority; }
    float MaxAngle() const override { return _maxAngle; }

    void OnBeginInteract(game::GameCharacter& /*character*/) override { Note("begin"); }
    void OnEndInteract(game::GameCharacter& /*character*/) override { Note("end"); }

    static void Describe(engine::TypeBuilder<SpyInteractable>& type)
    {
        type.Base<game::Interactable>();
        type.Field("_priority", &SpyInteractable::_priority);
        type.Field("_maxAngle", &SpyInteractable::_maxAngle);
    }

private:
    void Note(std::string_view what) const
    {
        if (Log)
            *Log += fmt::format("{}{} {}", Log->empty() ? "" : ", ", what, Name());
    }

    int _priority = 0;
    float _maxAngle = 360.0f;
};

/// The game's types and the spy.
inline void RegisterGameWithSpies(engine::TypeRegistry& types)
{
    game::RegisterGame(types);
    types.Add<SpyInteractable>();
}

/// The data of a base-builder character standing at (x, 0, z), facing +z, with an action range that starts switched
/// off. `characterFields` are more fields of its GameCharacter, and `components` more components of its object, each
/// with a leading comma.
///
///     Build<game::GameCharacter>(BaseBuilderCharacter(0, 0));
inline std::string BaseBuilderCharacter(float x, float z, std::string_view characterFields = "",
                                        std::string_view components = "")
{
    return fmt::format(R"({{"name": "Hero", "layer": "CharacterPhysic.Default", "position": [{}, 0, {}],
        "components": {{
            "CharacterController": {{}}, "CharacterControllerNavigator": {{}},
            "GameCharacter": {{"_actionRange": "./Range"{}}}{}
        }},
        "children": {{
            "Model": {{"extends": "models/characters/minion.glb", "components": {{
                "Animator": {{"_controller": "animations/character.json"}},
                "CharacterAnimation": {{"_characterAnimationInfo": "animations/character_info.json"}}
            }}}},
            "Range": {{"components": {{"SphereCollider": {{"_isTrigger": true, "_radius": 1.5}}, "ActionRange": {{"enabled": false}}}}}}
        }}}})",
                       x, z, characterFields, components);
}

}  // namespace support
