#pragma once

#include "engine/data/asset.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

/// A sound, decoded whole into 16-bit mono samples. The asset store makes one of each ".wav" file.
class AudioClip final : public Asset {
public:
    AudioClip(std::vector<std::int16_t> samples, int sampleRate);

    /// Throws the reason when the bytes are no WAV file. Several channels are mixed into one.
    static std::unique_ptr<Asset> Import(std::string_view path, std::string_view bytes);

    std::span<const std::int16_t> Samples() const { return _samples; }
    int SampleRate() const { return _sampleRate; }
    /// In seconds, at pitch 1.
    float Length() const { return static_cast<float>(_samples.size()) / static_cast<float>(_sampleRate); }

private:
    std::vector<std::int16_t> _samples;
    int _sampleRate;
};

}  // namespace engine
