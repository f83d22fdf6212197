/*
 * Decodes the bytes of a WAV file through SDL into 16-bit mono samples at the file's own rate. The
 * importer loads, converts in place and trims, then hands the samples to the constructor, which
 * refuses an empty list or a rate of zero or less, so Length has no zero to divide by.
 */
#include "engine/audio/audio_clip.h"

#include "engine/core/error.h"

#include <SDL.h>

#include <cstring>

namespace engine {

AudioClip::AudioClip(std::vector<std::int16_t> samples, int sampleRate)
    : _samples(std::move(samples)), _sampleRate(sampleRate)
{
    if (_samples.empty() || sampleRate <= 0)
        Fail("A sound needs samples and a rate; this one has {} at {} Hz", _samples.size(), sampleRate);
}

std::unique_ptr<Asset> AudioClip::Import(std::string_view /*path*/, std::string_view bytes)
{
    SDL_AudioSpec format{};
    Uint8* data = nullptr;
    Uint32 size = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), Count(bytes)), SDL_TRUE, &format, &data, &size))
        Fail("Not a WAV file: {}", SDL_GetError());
    // Takes ownership at once, so that SDL's buffer is freed also when a later step throws.
    const std::unique_ptr<Uint8, void (*)(Uint8*)> owned(data, SDL_FreeWAV);
    // SDL keeps only whole frames, so a data chunk shorter than one leaves nothing.
    if (size == 0)
        Fail("A sound needs samples; this one has none");

    SDL_AudioCVT conversion;
    if (SDL_BuildAudioCVT(&conversion, format.format, format.channels, format.freq, AUDIO_S16SYS, 1, format.freq) < 0)
        Fail("The samples cannot be converted: {}", SDL_GetError());

    // SDL converts in place, and needs room for its steps on the way.
    std::vector<std::int16_t> samples(std::size_t{size} * static_cast<std::size_t>(conversion.len_mult) / 2 + 1);
    std::memcpy(samples.data(), data, size);
    conversion.buf = reinterpret_cast<Uint8*>(samples.data());
    conversion.len = static_cast<int>(size);
    if (SDL_ConvertAudio(&conversion) != 0)
        Fail("The samples cannot be converted: {}", SDL_GetError());
    // The converted length is in bytes: two frames of 16-bit stereo, 8 bytes, become 4 bytes and
    // so 2 samples.
    samples.resize(static_cast<std::size_t>(conversion.len_cvt) / 2);
    samples.shrink_to_fit();
    return std::make_unique<AudioClip>(std::move(samples), format.freq);
}

}  // namespace engine
