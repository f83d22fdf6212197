/*
 * Stores three choices in the preferences and applies them to the mixer, the haptics and the
 * screen. OnCreate works out both resolutions before OnFirstFrame sends the stored values through
 * the setters, as SetGraphics depends on those sizes.
 */
#include "game/settings.h"

#include "engine/audio/audio_mixer.h"
#include "engine/data/type_builder.h"
#include "engine/platform/device.h"
#include "engine/platform/haptics.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "engine/rendering/graphics.h"
#include "game/render_resolution.h"

namespace game {

using namespace engine;

namespace {

constexpr std::string_view MasterLevel = "Master";
constexpr float UnmutedLevel = 0.0f;  // decibels

}  // namespace

void Settings::Describe(TypeBuilder<Settings>& type)
{
    type.Field("_audioMixer", &Settings::_audioMixer).Required();
}

bool Settings::UseSounds() const
{
    // On when nothing has been stored yet.
    return Preferences::GetInt(SoundSaveString, 1) != 0;
}

void Settings::SetUseSounds(bool useSounds)
{
    Preferences::SetInt(SoundSaveString, useSounds ? 1 : 0);
}

bool Settings::UseHaptics() const
{
    return Preferences::GetInt(HapticSaveString, 1) != 0;
}

void Settings::SetUseHaptics(bool useHaptics)
{
    Preferences::SetInt(HapticSaveString, useHaptics ? 1 : 0);
}

Settings::GraphicsTypes Settings::UseHdGraphics() const
{
    // The stored number is cast as it is; SetGraphics tests its range.
    return static_cast<GraphicsTypes>(Preferences::GetInt(GraphicSaveString, static_cast<int>(GraphicsTypes::Medium)));
}

void Settings::SetUseHdGraphics(GraphicsTypes type)
{
    Preferences::SetInt(GraphicSaveString, static_cast<int>(type));
}

void Settings::SetSounds(bool useSound, bool save)
{
    // With save false the mixer changes but the stored choice stays, which suits a passing mute.
    if (save)
        SetUseSounds(useSound);
    _audioMixer->SetLevel(MasterLevel, useSound ? UnmutedLevel : AudioMixer::Silence);
}

void Settings::SetHaptic(bool useHaptics)
{
    SetUseHaptics(useHaptics);
    Haptics::SetEnabled(useHaptics);
}

void Settings::SetGraphics(GraphicsTypes type)
{
    // Tested before storing, so that a rejected level is not kept for the next start.
    if (type < GraphicsTypes::Low || type > GraphicsTypes::High)
        Fail("The graphics level {} is not implemented", static_cast<int>(type));

    SetUseHdGraphics(type);
    // Low and Medium share the reduced size and differ only in shadows.
    const Vector2Int size = type == GraphicsTypes::High ? _hdResolution : _sdResolution;
    Screen::SetResolution(size.x, size.y);
    Graphics::Quality().Shadows = type == GraphicsTypes::Low ? ShadowQuality::Off : ShadowQuality::Hard;
}

void Settings::OnCreate()
{
    const Vector2Int screen = Screen::Size();
    // A screen of 1440 x 2880 stays as it is on iOS. Elsewhere it gives 1080 x 2160, and from that
    // the reduced 720 x 1440.
    _hdResolution = Device::Platform() == PlatformKind::IOS ? screen : RenderResolution::LimitWidth(screen);
    _sdResolution = RenderResolution::Reduce(_hdResolution);
}

void Settings::OnFirstFrame()
{
    SetSounds(UseSounds(), true);
    SetHaptic(UseHaptics());
    SetGraphics(UseHdGraphics());
}

}  // namespace game
