/*
 * Averages the frame rate over an interval and shows it in the label. OnFirstFrame has to run
 * before OnFrame, as it finds the label and starts the countdown.
 */
#include "library/debug/ui_fps.h"

#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/math/number_format.h"
#include "engine/platform/application.h"
#include "engine/ui/label.h"

namespace library {

using namespace engine;

void UIFPS::Describe(TypeBuilder<UIFPS>& type)
{
    type.Requires<Label>();
    type.Field("UpdateInterval", &UIFPS::UpdateInterval);
}

void UIFPS::OnFirstFrame()
{
    _timeleft = UpdateInterval;
    _fpsText = RequireComponent<Label>();
    if (!Application::IsDebugBuild())
        GetObject().SetActive(false);
}

// Dividing the scale by the scaled delta cancels slow motion: scale 0.5 with a delta of 0.01 gives
// 50.
void UIFPS::OnFrame()
{
    _timeleft -= Time::Delta();
    // A paused frame deliberately adds 0 / 0, and so its interval is skipped.
    _accum += Time::Scale() / Time::Delta();
    ++_frames;
    if (_timeleft > 0.0f)
        return;

    // A NaN rate leaves the old text standing, and the resets below keep it out of the next
    // interval.
    if (const float rate = _accum / static_cast<float>(_frames); !std::isnan(rate))
        ShowRate(rate);
    _timeleft = UpdateInterval;
    _accum = 0.0f;
    _frames = 0;
}

void UIFPS::ShowRate(float rate) const
{
    constexpr float PoorRate = 10.0f;
    constexpr float FairRate = 30.0f;
    constexpr Color Yellow{1.0f, 0.92156863f, 0.015686275f};

    _fpsText->SetText(fmt::format("FPS: {:0>2}", FormatFixed(rate)));
    // The limits are strict: a rate of exactly 10 is yellow, and one of 30 is white.
    _fpsText->SetColor(rate < PoorRate ? Colors::Red : rate < FairRate ? Yellow : Colors::White);
}

}  // namespace library
