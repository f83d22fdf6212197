/*
 * Turns the grading settings into properties and keywords on the effect's material. PreparePass
 * runs the three Write methods in full on each call, so a changed setting shows at the next pass.
 * The blur mask takes another path: OnFirstFrame puts it in the global shader properties. Blur,
 * sharpening and vignette each have a keyword that follows whether their amount is above 0.
 */
#include "library/fx/color_grading.h"

#include "engine/data/type_builder.h"
#include "engine/rendering/graphics.h"
#include "engine/rendering/material.h"
#include "engine/rendering/texture.h"

namespace library {

using namespace engine;

namespace {

const PropertyId IDColor("_Color");
const PropertyId IDHueCos("_HueCos");
const PropertyId IDHueSin("_HueSin");
const PropertyId IDHueVector("_HueVector");
const PropertyId IDContrast("_Contrast");
const PropertyId IDBrightness("_Brightness");
const PropertyId IDSaturation("_Saturation");
const PropertyId IDCentralFactor("_CentralFactor");
const PropertyId IDSideFactor("_SideFactor");
const PropertyId IDBlur("_Blur");
const PropertyId IDBlurMask("_MaskTex");
const PropertyId IDVignetteColorString("_VignetteColor");
const PropertyId IDVignetteAmountString("_VignetteAmount");
const PropertyId IDVignetteSoftnessString("_VignetteSoftness");
constexpr std::string_view BlurKeyword = "BLUR";
constexpr std::string_view SharpenKeyword = "SHARPEN";
constexpr std::string_view VignetteKeyword = "VIGNETTE";

constexpr float GreyAxisComponent = 0.57735f;  // hue turns about the unit vector along (1, 1, 1)

}  // namespace

void ColorGrading::MainModule::Describe(TypeBuilder<MainModule>& type)
{
    type.Field("Color", &MainModule::Color);
    type.Field("ColorIntensity", &MainModule::ColorIntensity);
    type.Field("Hue", &MainModule::Hue);
    type.Field("Contrast", &MainModule::Contrast);
    type.Field("Brightness", &MainModule::Brightness);
    type.Field("Saturation", &MainModule::Saturation);
}

const Material& ColorGrading::PreparePass()
{
    WriteMain(*Material);
    WriteFocus(*Material);
    WriteVignette(*Material);
    return *Material;
}

void ColorGrading::Describe(TypeBuilder<ColorGrading>& type)
{
    type.Field("Main", &ColorGrading::Main);
    type.Field("Sharpness", &ColorGrading::Sharpness);
    type.Field("Blur", &ColorGrading::Blur);
    type.Field("BlurMask", &ColorGrading::BlurMask);
    type.Field("VignetteColor", &ColorGrading::VignetteColor);
    type.Field("VignetteAmount", &ColorGrading::VignetteAmount);
    type.Field("VignetteSoftness", &ColorGrading::VignetteSoftness);
    // Required, because PreparePass dereferences it without a check.
    type.Field("Material", &ColorGrading::Material).Required();
}

void ColorGrading::OnFirstFrame()
{
    // Without a mask, white is published, so that the global name holds a texture either way.
    Graphics::Globals().SetTexture(IDBlurMask, BlurMask ? BlurMask.Get() : &Texture::White());
}

// Each value is shifted or scaled so that the defaults give the neutral setting: hue 0 gives
// cosine 1, sine 0 and a zero vector.
void ColorGrading::WriteMain(engine::Material& material) const
{
    const float hue = static_cast<float>(Main.Hue) * DegreesToRadians;
    material.SetColor(IDColor, Main.Color * Main.ColorIntensity);
    material.SetFloat(IDHueCos, std::cos(hue));
    material.SetFloat(IDHueSin, std::sin(hue));
    // The axis times 1 - cos, which is the part of Rodrigues' rotation formula that needs no pixel
    // colour. At 90 degrees each component is 0.57735, at 180 degrees 1.1547.
    material.SetVector(IDHueVector, {Vector3((1.0f - std::cos(hue)) * GreyAxisComponent), 0.0f});
    // Contrast and saturation are stored as offsets from a factor of 1, so -1 gives 0 and 0.5
    // gives 1.5.
    material.SetFloat(IDContrast, Main.Contrast + 1.0f);
    // Maps -1 to 0, 0 to 0.5 and 1 to 1.
    material.SetFloat(IDBrightness, Main.Brightness * 0.5f + 0.5f);
    material.SetFloat(IDSaturation, Main.Saturation + 1.0f);
}

void ColorGrading::WriteFocus(engine::Material& material) const
{
    // The keywords are written even when off, since the material keeps its state between passes.
    // The amounts are skipped then and keep their last values.
    material.SetKeyword(BlurKeyword, Blur > 0.0f);
    if (Blur > 0.0f)
        material.SetFloat(IDBlur, Blur);

    material.SetKeyword(SharpenKeyword, Sharpness > 0.0f);
    if (Sharpness > 0.0f) {
        // The centre is 1 plus four times the side factor, so the centre less four sides stays 1
        // at any strength: 0.5 gives 2.6 and 0.4.
        material.SetFloat(IDCentralFactor, Sharpness * 3.2f + 1.0f);
        material.SetFloat(IDSideFactor, Sharpness * 0.8f);
    }
}

void ColorGrading::WriteVignette(engine::Material& material) const
{
    const bool isOn = VignetteAmount > 0.0f;
    material.SetKeyword(VignetteKeyword, isOn);
    if (isOn)
        material.SetColor(IDVignetteColorString, VignetteColor);
    // An amount of 0.3 gives 0.7 here and, with a softness of 0.1, 0.6 below. The second value
    // lies under the first by exactly the softness; when off, the pair is 1 and 0.999.
    material.SetFloat(IDVignetteAmountString, isOn ? 1.0f - VignetteAmount : 1.0f);
    material.SetFloat(IDVignetteSoftnessString, isOn ? 1.0f - VignetteSoftness - VignetteAmount : 0.999f);
}

}  // namespace library
