#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/data/type_builder.h"
#include "engine/scene/component.h"

namespace game {

/// The sounds of steps on the ground that carries it.
class FootstepGroundSFX final : public engine::Component {
public:
    std::vector<engine::Ref<engine::AudioClip>> AudioClips;

    static void Describe(engine::TypeBuilder<FootstepGroundSFX>& type)
    {
        type.Field("AudioClips", &FootstepGroundSFX::AudioClips);
    }
};

}  // namespace game
