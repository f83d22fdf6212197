/*
 * Animates a label's number towards a new value along a curve over time. The number shown is read
 * from the label's text on enabling and then kept as state, so a change during a transition
 * continues from the value reached.
 */
#include "library/ui/number_transition.h"

#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/math/number_format.h"
#include "engine/ui/label.h"
#include <charconv>

namespace library {

using namespace engine;

namespace {

/// 0 for anything but a number, which may have group separators.
float ParseGrouped(std::string text)
{
    std::erase(text, ',');
    text.erase(text.find_last_not_of(' ') + 1);
    // The leading plus must go, as from_chars does not accept one: " +1,250 " becomes "1250".
    text.erase(0, text.find_first_not_of(" +"));

    float number = 0.0f;
    const char* end = text.data() + text.size();
    return std::from_chars(text.data(), end, number).ptr == end && std::isfinite(number) ? number : 0.0f;
}

}  // namespace

void NumberTransition::Describe(TypeBuilder<NumberTransition>& type)
{
    type.Requires<Label>();
    type.Field("Speed", &NumberTransition::Speed);
    type.Method("Change", &NumberTransition::Change);
}

void NumberTransition::Change(float value)
{
    // DoTransition takes its duration from the last key, so there must be one.
    if (Speed.IsEmpty())
        Fail("The Speed curve of {} needs a key", GetObject().Path());
    Routines::StopAll(*this);
    StartRoutine(DoTransition(value));
}

void NumberTransition::OnCreate()
{
    _text = RequireComponent<Label>();
}

void NumberTransition::OnEnable()
{
    _number = ParseGrouped(_text->Text());
}

Routine NumberTransition::DoTransition(float end)
{
    const float start = _number;
    const float startTime = Time::Now();
    const float duration = Speed.Keys().back().Time;
    float elapsed = 0.0f;
    do {
        elapsed = Time::Now() - startTime;
        // From 100 to 200, a curve value of 0.25 shows 125. The clamp keeps the number between
        // start and end.
        _number = start + (end - start) * Clamp01(Speed.Evaluate(elapsed));
        _text->SetText(FormatGrouped(_number));
        co_await NextStep();
    } while (elapsed < duration);
}

}  // namespace library
