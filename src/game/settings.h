#pragma once

#include "engine/scene/component.h"

#include <string_view>

namespace engine {
class AudioMixer;
}

namespace game {

/// The player's choices of sound, haptics and graphics. It keeps them in the preferences, and applies the stored ones
/// in its first frame.
class Settings final : public engine::Component {
public:
    enum class GraphicsTypes { Low = 0, Medium = 1, High = 2 };

    /// It measures the screen before the game has changed the resolution.
    static constexpr int ExecutionOrder = -100;
    static constexpr std::string_view SoundSaveString = "UseSounds";
    static constexpr std::string_view HapticSaveString = "UseHaptics";
    static constexpr std::string_view GraphicSaveString = "GraphicType";

    // These only read and write what is stored.
    bool UseSounds() const;
    void SetUseSounds(bool useSounds);
    bool UseHaptics() const;
    void SetUseHaptics(bool useHaptics);
    GraphicsTypes UseHdGraphics() const;
    void SetUseHdGraphics(GraphicsTypes type);

    // These store a choice and apply it.
    void SetSounds(bool useSound, bool save);
    void SetHaptic(bool useHaptics);
    void SetGraphics(GraphicsTypes type);

    static void Describe(engine::TypeBuilder<Settings>& type);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    engine::Ref<engine::AudioMixer> _audioMixer;
    engine::Vector2Int _sdResolution;
    engine::Vector2Int _hdResolution;
};

}  // namespace game
