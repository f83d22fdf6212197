/*
 * Waits from the first frame until the source is ready, then raises Applying once with itself as
 * the argument, so that subscribers can read their values.
 */
#include "backend/remote_config.h"

#include "engine/core/log.h"
#include "engine/core/per_engine.h"
#include "engine/platform/application.h"

namespace backend {

using namespace engine;

Event<const RemoteConfig&>& RemoteConfig::Applying()
{
    return PerEngine<Event<const RemoteConfig&>>();
}

bool RemoteConfig::AllowsRatingPrompt(bool defaultValue) const
{
    const bool isEnabled = GetValue("rateme_enabled", defaultValue);
    // A build whose version equals "review_mode" never prompts, even if "rateme_enabled" is true.
    const bool isUnderReview = GetValue("review_mode", std::string()) == Application::Version();
    return isEnabled && !isUnderReview;
}

void RemoteConfig::OnFirstFrame()
{
    StartRoutine(ApplyWhenReady());
}

Routine RemoteConfig::ApplyWhenReady()
{
    while (!IsReady())
        co_await NextStep();
    Log::Info("{}Ready", LogPrefix);
    ApplyConfig();
}

void RemoteConfig::ApplyConfig() const
{
    // Only those already subscribed are told; a later subscriber misses this run's values.
    Applying().Raise(*this);
    Log::Info("{}Config applied", LogPrefix);
}

}  // namespace backend
