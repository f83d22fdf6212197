/*
 * Registers the audio types and the importer for ".wav" files, and attaches the update of the
 * voices to the audio phase of the frame.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/voices.h"
#include "engine/core/engine.h"
#include "engine/core/per_engine.h"
#include "engine/data/assets.h"
#include "engine/data/type_registry.h"

namespace engine {

void RegisterAudio(TypeRegistry& types)
{
    types.Add<AudioSource, AudioMixer, AudioMixerGroup>();
    Assets::AddImporter(".wav", AudioClip::Import);
    Engine::Attach(FramePhase::Audio, [] { PerEngine<Voices>().Update(); });
}

}  // namespace engine
