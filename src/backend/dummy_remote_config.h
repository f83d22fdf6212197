#pragma once

#include "backend/remote_config.h"

#include <map>

namespace backend {

/// Answers from a table in its own data, and logs every value that it hands out.
class DummyRemoteConfig final : public RemoteConfig {
public:
    bool IsReady() const override { return true; }
    using RemoteConfig::GetValue;
    bool GetValue(std::string_view key, bool defaultValue) const override;
    std::string GetValue(std::string_view key, const std::string& defaultValue) const override;

    static void Describe(engine::TypeBuilder<DummyRemoteConfig>& type);

private:
    const std::string* LookUp(std::string_view key) const;

    std::map<std::string, std::string, std::less<>> _testConfig;
};

}  // namespace backend
