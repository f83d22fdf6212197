/*
 * Turns a held pointer into repeated submits: a press stamps a time ahead of the clock, and the
 * frame hook clicks the subclass's button whenever the interval since that stamp has passed.
 */
#include "library/ui/press_repeater.h"

#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/ui/button.h"

namespace library {

using namespace engine;

void PressRepeater::Describe(TypeBuilder<PressRepeater>& type)
{
    type.Requires<Button>();
    type.Field("_firstTimeDelay", &PressRepeater::_firstTimeDelay);
    type.Field("_timeBetweenCall", &PressRepeater::_timeBetweenCall);
}

void PressRepeater::OnPointerDown(const PointerEvent& /*event*/)
{
    _isHeld = true;
    // With the defaults, a press at 10.0 s stamps 10.5, so the first repeat waits until the clock
    // passes 10.6.
    _lastTriggerEvent = Time::Now() + _firstTimeDelay;
}

void PressRepeater::OnFrame()
{
    if (_isHeld && Time::Now() - _lastTriggerEvent > _timeBetweenCall) {
        // Stamped with the current time rather than advanced by the interval, so a long frame
        // gives one click and no burst afterwards.
        _lastTriggerEvent = Time::Now();
        RepeatedButton().Submit();
    }
}

}  // namespace library
