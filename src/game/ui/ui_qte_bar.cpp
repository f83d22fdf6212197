/*
 * Swings a needle in a looping tween, and on Stop pauses it and flashes the zone that it is in.
 * Needle and zones are measured in the same clockwise quarter turns, so ZoneIndex can compare them
 * directly. Disabling drops the needle's tween, and the next Play builds a new one from the
 * current Speed.
 */
#include "game/ui/ui_qte_bar.h"

#include "engine/core/error.h"
#include "engine/data/type_builder.h"
#include "engine/math/scalar.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "library/extenders/color_extender.h"

namespace game {

using namespace engine;

namespace {

constexpr float SweepAngle = -90.0f;  // degrees about z, clockwise on the screen

/// Clockwise from no rotation, so that nothing unrotated reads as 0.
float QuarterTurns(const Transform& transform)
{
    // A z of 315 degrees gives 45 / 90 = 0.5, and -45 gives the same, as Repeat wraps 405 to 45.
    return Repeat(360.0f - transform.LocalEulerAngles().z, 360.0f) / 90.0f;
}

}  // namespace

void UIQTEBar::Describe(TypeBuilder<UIQTEBar>& type)
{
    type.Field("Speed", &UIQTEBar::Speed);
    type.Field("_cursor", &UIQTEBar::_cursor).Required();
    type.Field("_zones", &UIQTEBar::_zones);
    type.Method("Play", &UIQTEBar::Play);
    type.Method("Stop", &UIQTEBar::Stop);
}

void UIQTEBar::Play()
{
    if (_cursorAnimation.IsActive()) {
        _cursorAnimation.Restart();
        return;
    }
    Transform& cursor = _cursor->GetTransform();
    cursor.SetLocalRotation(NoRotation);
    // Two flashes make each loop a triangle: out to the end of the sweep and straight back.
    _cursorAnimation = Tweens::LocalRotate(cursor, FromEuler({0.0f, 0.0f, SweepAngle}), Speed * SweepTime)
                           .SetEase(Ease::Flash, 2)
                           .SetLoops(-1);
}

void UIQTEBar::Stop()
{
    UIImage& zone = *At(_zones, ZoneIndex());
    const Color color = zone.GetColor();
    const Color bright = library::V(color, library::ToHSV(color).Value * FlashBrightening);
    // An even number of flashes ends on the zone's starting colour: bright, back, bright, back.
    Tweens::Between(zone, color, bright, FlashTime, [&zone](Color value) {
        zone.SetColor(value);
    }).SetEase(Ease::Flash, 4);
    // Paused rather than killed, so that the next Play finds the tween active and restarts it.
    _cursorAnimation.Pause();
}

int UIQTEBar::ZoneIndex() const
{
    const float needle = QuarterTurns(_cursor->GetTransform());
    for (int index = Count(_zones) - 1; index >= 1; --index) {
        const UIImage& zone = *At(_zones, index);
        const float start = QuarterTurns(zone.GetTransform());
        // A zone that starts at 0.4 with a fill of 0.2 holds the needle from 0.4 to 0.6, both ends
        // included.
        if (start <= needle && needle <= start + zone.FillAmount())
            return index;
    }
    return 0;
}

void UIQTEBar::OnDisable()
{
    _cursorAnimation.Kill();
    _cursorAnimation = {};
}

}  // namespace game
