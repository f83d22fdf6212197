#pragma once

#include "engine/rendering/camera.h"

namespace engine {
class Texture;
}

namespace library {

/// Grades the picture of the camera on its object. It writes to its material itself, not to a copy.
class ColorGrading final : public engine::ImageEffect {
public:
    /// The settings that always apply. The defaults change nothing.
    struct MainModule {
        engine::Color Color = engine::Colors::White;
        float ColorIntensity = 1.0f;
        int Hue = 0;  ///< Degrees.
        float Contrast = 0.0f;
        float Brightness = 0.0f;
        float Saturation = 0.0f;

        static void Describe(engine::TypeBuilder<MainModule>& type);
    };

    MainModule Main;
    // Sharpening, blur and the vignette are each off at 0 or less.
    float Sharpness = 0.0f;
    float Blur = 0.0f;
    engine::Ref<engine::Texture> BlurMask;  ///< Published once, before the first frame.
    engine::Color VignetteColor = engine::Colors::Black;
    float VignetteAmount = 0.0f;
    float VignetteSoftness = 0.0001f;
    engine::Ref<engine::Material> Material;

    const engine::Material& PreparePass() override;

    static void Describe(engine::TypeBuilder<ColorGrading>& type);

protected:
    void OnFirstFrame() override;

private:
    void WriteMain(engine::Material& material) const;
    void WriteFocus(engine::Material& material) const;
    void WriteVignette(engine::Material& material) const;
};

}  // namespace library
