#pragma once

#include "engine/scene/component.h"

#include <string_view>

namespace backend {

/// Values decided outside the application. Once its source is ready, it has them applied, once in a run.
class RemoteConfig : public engine::Component {
public:
    static constexpr std::string_view LogPrefix = "REMOTE CONFIG ► ";

    /// The owner of the rating prompt subscribes, and sets its switch to `config.AllowsRatingPrompt(switch)`.
    static engine::Event<const RemoteConfig&>& Applying();

    virtual bool IsReady() const = 0;
    virtual bool GetValue(std::string_view key, bool defaultValue) const = 0;
    virtual std::string GetValue(std::string_view key, const std::string& defaultValue) const = 0;
    /// A literal default would be taken for a bool.
    void GetValue(std::string_view key, const char* defaultValue) const = delete;

    /// Never in the version that is under a store's review.
    bool AllowsRatingPrompt(bool defaultValue) const;

protected:
    void OnFirstFrame() override;

private:
    engine::Routine ApplyWhenReady();
    void ApplyConfig() const;
};

}  // namespace backend
