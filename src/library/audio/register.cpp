/*
 * Adds the audio components to the given registry by type alone, so one call covers them all.
 */
#include "engine/data/type_registry.h"
#include "library/audio/audio.h"
#include "library/audio/audio_from_particle_collision.h"
#include "library/audio/audio_player.h"
#include "library/audio/audio_source_plus.h"

namespace library {

void RegisterAudioHelpers(engine::TypeRegistry& types)
{
    types.Add<Audio>();
    types.Add<AudioFromParticleCollision>();
    types.Add<AudioPlayer>();
    types.Add<AudioSourcePlus>();
}

}  // namespace library
